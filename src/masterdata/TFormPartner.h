#pragma once

#include <functional>
#include <memory>

#include "PartnerStore.h"
#include "kit/forms/ListPanel.h"
#include "kit/forms/MultiListDialog.h"

class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace core {
class TDM;
}
namespace kit::forms {
class PageSwitcher;
class PrintChoicePanel;
}  // namespace kit::forms

namespace masterdata {

class TFormTeaor;

// The partners (client companies) with their sites and contact persons: the partner list on
// top, and below it five pages switched by F9: the partner's data, its notes, its sites, the
// site notes and its contacts. The first site of a partner is its seat, kept equal to the
// partner's own data by every save of the partner.
class TFormPartner : public kit::forms::MultiListDialog {
  Q_OBJECT
 public:
  explicit TFormPartner(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormPartner() override;

  kit::forms::ListPanel& partners() const { return *partners_; }
  kit::forms::ListPanel& sites() const { return *sites_; }
  kit::forms::ListPanel& contacts() const { return *contacts_; }

  kit::forms::PageSwitcher* PageControl = nullptr;
  QPushButton* ButtonCheck = nullptr;  // "Feladatok ellenőrzése"
  QMenu* PopupSort = nullptr;
  QFrame* PanelOktatas = nullptr;  // training date of a site
  QFrame* PanelCheck = nullptr;    // "Elvégzendő feladatok ellenőrzése"
  QProgressBar* ProgressCheck = nullptr;
  kit::forms::PrintChoicePanel* PanelPrint = nullptr;  // "Nyomtatási vezérlő"
  QRadioButton* RadioPartnerData = nullptr;
  QRadioButton* RadioPartnerList = nullptr;
  QRadioButton* RadioTraining = nullptr;
  QRadioButton* RadioGdpr = nullptr;
  QCheckBox* CheckAllPartners = nullptr;     // "Minden partner szerepeljen"
  QCheckBox* CheckContractedOnly = nullptr;  // "Csak szerződéses partnerek"

  // Called after every change, so that the main window shows the working context again.
  std::function<void()> workingContextChanged;

  // The pages, in their order.
  enum Page { PartnerData, PartnerNotes, SiteData, SiteNotes, Contacts };
  void showPage(int page);
  // The pop-up menu's orders: by name, contracted partners only, by number.
  using Order = PartnerOrder;
  void sortBy(Order order);
  // Reopens the three lists on the rows selected before, and the working context.
  void refreshAll();
  // "Feladatok ellenőrzése" over the loaded partners.
  void runDueCheck();
  // Picks the partner's or the site's activity code.
  void pickActivity(kit::forms::ListPanel& list);
  void openTrainingPanel();
  void saveTraining();
  void cancelTraining();
  // The print panel and its documents; false when refused or nothing was shown.
  enum class PartnerPrint { PartnerData, PartnerList, TrainingDue, Gdpr };
  void openPrintPanel();
  bool print();  // the document chosen on the panel
  bool print(PartnerPrint document);
  TFormTeaor& activityPicker();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  kit::forms::ListPanel& activeList() const override;
  void backToMainList() override;

 private:
  void build();
  // Loads the sites and contacts of the selected partner, unless they are loaded already.
  void followPartner(bool reload = false);
  bool isSeat() const;

  core::TDM& dm_;
  kit::forms::ListPanel* partners_ = nullptr;
  kit::forms::ListPanel* sites_ = nullptr;
  kit::forms::ListPanel* contacts_ = nullptr;
  std::unique_ptr<TFormTeaor> teaor_;
  bool seatBypass_ = false;
  bool holdFollowing_ = false;  // the due check walks the list without loading sites
  QVariant followed_;           // the partner whose sites and contacts are loaded
};

}  // namespace masterdata
