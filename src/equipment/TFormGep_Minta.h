#pragma once

#include <QVariantHash>
#include <functional>
#include <optional>

#include "kit/forms/TFormSablon03.h"

class QComboBox;
class QPushButton;

namespace core {
class TDM;
class TemplatePointCommands;
}  // namespace core

namespace equipment {

// The inspection templates: on the first page the templates (name, main group, inspection type
// and kind, template group), on the second the numbered check points of the current one, each
// with its wording, way of checking and one legal reference. A new point is a sub-point of the
// current one (or a main point with "Fő pont"), and saving it or deleting one renumbers the
// tree. The wording can be taken from the main group's standard points or copied from a point of
// another template; the legal reference from the standards and legislation catalogues.
class TFormGep_Minta : public kit::forms::TFormSablon03 {
  Q_OBJECT

 public:
  explicit TFormGep_Minta(core::TDM& dm, QWidget* parent = nullptr);

  QPushButton* ButtonMainPoint = nullptr;       // "Fő pont"
  QPushButton* ButtonRepair = nullptr;          // "Javítás"
  QPushButton* ButtonMainGroupText = nullptr;   // "Kiválasztás": a standard wording of the main group
  QPushButton* ButtonCopyPoint = nullptr;       // "Pont másolás"
  QPushButton* ButtonPickReference = nullptr;   // "Szabvány/Jogszabály kiválasztása"
  QPushButton* ButtonPasteReference = nullptr;  // "Kiválasztott szabvány/jogszabály beillesztése"

  // The commands behind the buttons; false when nothing was done.
  bool newPoint();
  bool makeMainPoint();
  bool repair();
  bool goToParent();
  bool takeMainGroupText();
  bool copyPoint();
  bool pickReference();
  bool pasteReference();
  bool duplicateTemplate();

 protected:
  void beforeShowing() override;

 private:
  void readLookups();
  void writeReference(const QString& number, const QString& title);
  void markTemplateChanged();

  core::TDM& dm_;
  core::TemplatePointCommands* pointCommands_ = nullptr;
};

}  // namespace equipment
