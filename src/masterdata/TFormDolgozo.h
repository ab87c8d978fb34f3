#pragma once

#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "EmployeeDocuments.h"
#include "kit/forms/ListPanel.h"
#include "kit/forms/MultiListDialog.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QUrl;

namespace core {
class TDM;
}
namespace kit::forms {
class FloatingList;
class PageSwitcher;
class PrintChoicePanel;
}  // namespace kit::forms
namespace kit::ui {
class DBGrid;
}

namespace masterdata {

class TFormDolgozo_Excel;
class TFormFeor;

// The employees of the working context's partner and site: the paged list on top, and below it
// three pages switched by F9: the personal data with the employment codes of the accident
// report forms, the jobs (FEOR occupations) of the employee, and the choices of the referral
// to the occupational fitness examination. Employees are also copied from another site and
// imported from a workbook.
class TFormDolgozo : public kit::forms::MultiListDialog {
  Q_OBJECT
 public:
  explicit TFormDolgozo(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormDolgozo() override;

  kit::forms::ListPanel& employees() const { return *employees_; }
  kit::forms::ListPanel& jobs() const { return *jobs_; }
  kit::forms::ListPanel& feorCodes() const { return *feor_; }

  // The working context the window shows (the current user's partner and site).
  const QVariant& partnerKey() const { return partner_; }
  const QVariant& siteKey() const { return site_; }

  // --- Pages
  enum Page { PersonalData, Jobs, Referral };
  kit::forms::PageSwitcher* PageControl = nullptr;
  // Shows a page as F9 or its button does: not while the list is empty, and refused with
  // "Az adatok még nem kerültek mentésre! Előbb mentsen!" while a row is edited. False then.
  bool showPage(int page);

  // --- Employment codes: the panel of the 2013 accident report form or of the earlier one
  QGroupBox* PanelCodes2013 = nullptr;
  QGroupBox* PanelCodesEarlier = nullptr;
  QPushButton* ButtonSwap = nullptr;  // "Csere"
  void swapCodePanels();
  bool shows2013Codes() const;

  // --- Jobs
  QPushButton* ButtonFeorAdd = nullptr;     // "Felvétel"
  QPushButton* ButtonFeorPicker = nullptr;  // "FEOR hozzáadása (alternatív lehetőség)"
  // "Felvétel" (or Enter in the code list): gives the current employee the occupation the code
  // list is on; false when nothing was added.
  bool addListedFeor();
  // "FEOR hozzáadása (alternatív lehetőség)": the same through the FEOR picker.
  bool addFeorFromPicker();
  TFormFeor& feorPicker();

  // --- Referral
  QComboBox* ComboReason = nullptr;  // "Vizsgálat oka:"
  QComboBox* ComboType = nullptr;    // "Vizsgálat tipusa:"
  QLineEdit* EditPlace = nullptr;    // "Kelt helye:"
  ReferralOptions referralOptions() const;
  kit::forms::FloatingList* birthPlaceList() const { return birthPlaces_; }
  kit::forms::FloatingList* placeList() const { return places_; }

  // --- Copying an employee from another site into this one
  QFrame* PanelCopyInfo = nullptr;            // the explanation, "Tovább" / "Mégsem"
  QFrame* PanelCopy = nullptr;                // "Dolgozó másolása"
  QRadioButton* RadioAllEmployees = nullptr;  // "Minden dolgozó megjelenítése"
  QRadioButton* RadioBySite = nullptr;        // "Dolgozók szűrése Telephely szerint"
  kit::ui::DBGrid* GridCopyPartner = nullptr;
  kit::ui::DBGrid* GridCopySite = nullptr;
  kit::forms::ListPanel& copySource() const { return *copyList_; }
  void openCopy();
  void showCopyPanel();  // "Tovább"
  void closeCopy();
  // "Kiválasztott dolgozó másolása": false when nothing was copied.
  bool copyChosenEmployee();

  // --- Import from a workbook
  // Shows the staging window (modally by default); tests drive it instead.
  std::function<void(TFormDolgozo_Excel&)> showStaging;
  void importFromWorkbook();
  // Reads the workbook and shows its rows in the staging window; false (after a message) when
  // the workbook cannot be imported.
  bool importWorkbook(const QString& path);
  // The button "Excel tábla betöltése szerkesztésre": writes the template workbook into the
  // program folder when it is missing and opens it with the desktop's spreadsheet program.
  bool openImportTemplate();
  // Opens a document with the desktop's program for it; tests replace it.
  static std::function<bool(const QUrl&)>& documentOpener();

  // --- Printing
  kit::forms::PrintChoicePanel* PanelPrint = nullptr;  // "Nyomtatási vezérlő"
  QRadioButton* RadioDataSheet = nullptr;
  QRadioButton* RadioByFeor = nullptr;
  QRadioButton* RadioOneFeor = nullptr;
  QRadioButton* RadioReferral = nullptr;
  QComboBox* ComboFeor = nullptr;
  void openPrintPanel();
  // The panel's documents; false when refused or nothing was printed.
  enum class EmployeePrint { DataSheet, ByFeor, OneFeor, Referral };
  bool print();  // the document chosen on the panel
  bool print(EmployeePrint document);

  // The settlements of the place look-ups, read once.
  const QStringList& settlements();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build();
  QWidget* buildPersonalPage();
  QWidget* buildJobsPage();
  QWidget* buildReferralPage();
  void buildCopyPanels();
  void buildPrintPanel();
  bool refuseWithoutContext();
  // Loads the jobs of the current employee, unless they are loaded already.
  void followEmployee(bool reload = false);
  // Reopens the list on the employee with the key: on the page that holds it.
  void showEmployee(const QVariant& key, const QVariant& name);
  bool addJobToEmployee(const QString& code, const QString& title);
  QStringList employeeColumns();
  void placePanel(QFrame* panel, QSize size);

  core::TDM& dm_;
  kit::forms::ListPanel* employees_ = nullptr;
  kit::forms::ListPanel* jobs_ = nullptr;
  kit::forms::ListPanel* feor_ = nullptr;
  kit::forms::ListPanel* copyList_ = nullptr;
  std::unique_ptr<kit::data::Dataset> copyPartners_;
  std::unique_ptr<kit::data::Dataset> copySites_;
  std::unique_ptr<TFormFeor> feorPicker_;
  kit::forms::FloatingList* birthPlaces_ = nullptr;
  kit::forms::FloatingList* places_ = nullptr;
  QVariant partner_, site_;
  QVariant followed_;  // the employee whose jobs are loaded
  QVariant saved_;     // the employee just saved
  std::optional<QStringList> settlements_;
};

}  // namespace masterdata
