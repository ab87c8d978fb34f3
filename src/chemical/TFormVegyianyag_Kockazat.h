#pragma once

#include <QVariant>
#include <functional>
#include <optional>

#include "kit/forms/TFormSablon03.h"
#include "kit/report/PreparedDocument.h"

class QPushButton;

namespace core {
class TDM;
}
namespace kit::forms {
class FloatingList;
}

namespace chemical {

// "Vegyianyag kockázatelemzése": the dated chemical risk estimates of the working site on the
// first page, the substances of the current one on the second. A substance is a copy of a
// chemical template, completed with the exposed persons, the exposure time, the yearly quantity
// and the qualitative estimate (five levels, each ticked or not, each with a consequence). The
// estimate prints as "Veszélyes anyagok kockázatbecslése".
class TFormVegyianyag_Kockazat : public kit::forms::TFormSablon03 {
  Q_OBJECT

 public:
  explicit TFormVegyianyag_Kockazat(core::TDM& dm, QWidget* parent = nullptr);

  QPushButton* ButtonPartnerData = nullptr;       // "Partner adatok frissítése"
  QPushButton* ButtonRefreshSubstance = nullptr;  // "Vegyianyagok adatainak frissítése"
  kit::forms::FloatingList* TownList = nullptr;

  // The commands behind the buttons; false when nothing was done.
  bool newSubstance();
  bool refreshPartnerData();
  bool refreshSubstance();
  bool copyEstimate();
  bool print();

  static QString noTemplateMessage();     // "Nincsen felvéve mintajegyzőkönyv!"
  static QString nothingToCopyMessage();  // "Nincsen másolható jegyzőkönyv"

 protected:
  void beforeShowing() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The template's non-empty columns into the substance being edited.
  bool copyFromTemplate(const QVariant& templateKey);
  QVariantHash partnerRow() const;

  core::TDM& dm_;
};

}  // namespace chemical
