#pragma once

#include <functional>
#include <optional>

#include "kit/forms/TFormSablon03.h"
#include "kit/forms/TemplatePointPicker.h"

class QPushButton;

namespace core {
class TDM;
class TemplatePointCommands;
}  // namespace core

namespace risk {

// "Kockázati minta jegyzőkönyvek": the risk templates (name and type) on the first page, the
// numbered points of the current one on the second, each with its heading, the remark about the
// risk and the proposal for avoiding it. A new point is a sub-point of the current one (or a main
// point with "Fő pont"); saving or deleting one renumbers the tree. A point's texts, with its
// sub-points when asked, can be copied from another risk template or taken over from a machine
// inspection template; a whole machine template can be converted into a new risk template.
class TFormKockazat_Minta : public kit::forms::TFormSablon03 {
  Q_OBJECT

 public:
  explicit TFormKockazat_Minta(core::TDM& dm, QWidget* parent = nullptr);

  QPushButton* ButtonMainPoint = nullptr;     // "Fő pont"
  QPushButton* ButtonRepair = nullptr;        // "Javítás"
  QPushButton* ButtonCopyPoint = nullptr;     // "Pont másolás"
  QPushButton* ButtonMachinePoint = nullptr;  // "Gép/eszköz"
  QPushButton* ButtonConvert = nullptr;       // "Gép  konvertálása  kockázattá"
  QWidget* PanelCopying = nullptr;            // "Pont másolása és újra sorszámozása folyamatban!"

  // The commands behind the buttons; false when nothing was done.
  enum class CopySource { RiskTemplate, MachineTemplate };
  bool copyPoint(CopySource source);
  bool duplicateTemplate();
  bool convertMachineTemplate();

  static QString copyOnlyWhileEditingMessage();

 protected:
  void beforeShowing() override;

 private:
  void stampTemplate(kit::data::Dataset& points);

  core::TDM& dm_;
  core::TemplatePointCommands* pointCommands_ = nullptr;
};

}  // namespace risk
