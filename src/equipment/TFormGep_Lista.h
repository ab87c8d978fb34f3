#pragma once

#include <QStringList>
#include <QVariant>
#include <functional>

#include "MachineStore.h"
#include "kit/forms/MultiListDialog.h"
#include "kit/report/PreparedDocument.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace core {
class TDM;
}
namespace kit::forms {
class ListPanel;
class PageSwitcher;
}  // namespace kit::forms

namespace equipment {

// "Gépek/eszközök listázása": the machines of every partner, of a partner or of one of its
// sites, queried by the option chosen, selected row by row (or all at once) and printed as
// "Gépek listája". The selection lives in the window alone: printing reads the selected
// machines by their keys and writes nothing into the shared rows.
class TFormGep_Lista : public kit::forms::MultiListDialog {
  Q_OBJECT

 public:
  explicit TFormGep_Lista(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormGep_Lista() override;

  QGroupBox* GroupOptions = nullptr;  // " Lekérdezési szempontok "
  QRadioButton* RadioAll = nullptr;
  QRadioButton* RadioWorkingPartner = nullptr;
  QRadioButton* RadioWorkingSite = nullptr;
  QRadioButton* RadioChosenPartner = nullptr;
  QRadioButton* RadioChosenSite = nullptr;
  QPushButton* ButtonQuery = nullptr;               // "Lekérdezés indítása <F9>"
  QCheckBox* CheckSkipScrapped = nullptr;           // "Selejtezett gépeket ne mutassa"
  QPushButton* ButtonAll = nullptr;                 // "Mind"
  QPushButton* ButtonNone = nullptr;                // "Egyse"
  QPushButton* ButtonPrint = nullptr;               // "Nyomtatás <F5>"
  kit::forms::PageSwitcher* PageControl = nullptr;  // "Partner", "Telephely"

  kit::forms::ListPanel& partners() const { return *partners_; }
  kit::forms::ListPanel& sites() const { return *sites_; }
  kit::forms::ListPanel& machines() const { return *machines_; }

  MachineListOption option() const;
  void setOption(MachineListOption option);
  // "Lekérdezés indítása <F9>".
  void runQuery();
  // "Mind" / "Egyse".
  void selectAll();
  void selectNone();
  // "Nyomtatás <F5>": the selected machines as "Gépek listája"; false when refused or failed.
  bool print();

  static QString nothingSelectedMessage() { return QStringLiteral("Nincsen kijelölve gép a listázáshoz!"); }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build();
  void optionChanged();
  void followPartner();
  QVariant partnerKey() const;
  QVariant siteKey() const;

  core::TDM& dm_;
  kit::forms::ListPanel* partners_ = nullptr;
  kit::forms::ListPanel* sites_ = nullptr;
  kit::forms::ListPanel* machines_ = nullptr;
  QVariant workingPartner_, workingSite_;
};

}  // namespace equipment
