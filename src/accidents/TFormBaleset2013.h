#pragma once

#include <QVariantHash>
#include <memory>
#include <vector>

#include "AccidentDocuments.h"
#include "kit/forms/TFormSablon02.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace core {
class TDM;
}

namespace kit::forms {
class PageSwitcher;
class PrintChoicePanel;
}  // namespace kit::forms

namespace accidents {

// "Baleset nyilvántartásba vétele 2013-tól": the work accidents of the working site in the
// structure of the 2013 accident report. A new accident copies the employer, the site and the
// injured employee; pickers fill the job and the coded data; the print panel prints the forms.
class TFormBaleset2013 : public kit::forms::TFormSablon02 {
  Q_OBJECT

 public:
  explicit TFormBaleset2013(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormBaleset2013() override;

  // The main pages, in the order F9 shows them.
  enum Page { AccidentData, Statements, Description, OtherInformation, Notification, Immediate };

  // Starts a new accident (Insert, "Új tétel"): false when refused.
  bool newAccident();
  // "Partner adatok frissítése" beside [A], "Dolgozói adatok frissítése" beside [B], "Partner
  // adatok frissítése" beside the employer's representative.
  bool refreshEmployer();
  bool refreshEmployee();
  bool refreshRepresentative();
  // The three copy buttons of the notice page.
  enum class Copy { MailingAddress, DiseasePlace, Job };
  bool copyOnNotice(Copy what);
  // The pickers beside the fields: the job, the body part, the injury type, the geographic code,
  // the [E-1] codes (index into e1Pickers()), the investigator.
  bool pickJob();
  enum class InjuryPick { BodyPart, Type };
  bool pickInjury(InjuryPick which);
  bool pickGeographicCode();
  bool pickE1(int index);
  bool pickInvestigator();
  // "Elismeri" / "Nem ismeri el": stored at once.
  bool setRecognised(bool recognised);

  // The controls' panel that holds a column, and its control or button.
  QWidget* control(const QString& column) const;
  QPushButton* pickerButton(const QString& column) const;

  kit::forms::PageSwitcher* PageControl = nullptr;
  QTabWidget* TabsAccident = nullptr;     // the inner tabs of "Baleset adatai"
  QTabWidget* TabsStatements = nullptr;   // of "Baleset további adatai / vallomások"
  QTabWidget* TabsDescription = nullptr;  // the descriptions of "A baleset leírása, észrevételek"
  QTabWidget* TabsQuestions = nullptr;    // its guiding questions (F7)
  QPushButton* ButtonRefreshEmployer = nullptr;
  QPushButton* ButtonRefreshEmployee = nullptr;
  QPushButton* ButtonRefreshRepresentative = nullptr;
  QPushButton* ButtonCopyAddress = nullptr;
  QPushButton* ButtonCopyPlace = nullptr;
  QPushButton* ButtonCopyJob = nullptr;
  QRadioButton* RadioRecognised = nullptr;
  QRadioButton* RadioNotRecognised = nullptr;
  QLabel* LabelPartnerHeadcount = nullptr;
  QLabel* LabelSiteHeadcount = nullptr;
  QLabel* LabelCitizenship = nullptr;
  kit::forms::PrintChoicePanel* PanelPrint = nullptr;
  QLineEdit* EditYear = nullptr;  // "Lekérdezés éve:"

  // The documents of the print panel.
  using Document = AccidentDocument;
  bool print(Document document);

 protected:
  void beforeShowing() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildPages();
  void buildPrintPanel();
  // A tab of fields, in a titled box when `box` is given.
  QWidget* addTab(QTabWidget* tabs, const QString& caption, const std::vector<kit::forms::FieldSpec>& fields,
                  int columns = 1, const QString& box = {});
  void fieldChanged(const QString& field);
  void beforePost();
  void showRow();
  // Whether a code may be picked: not on an empty list (told).
  bool mayPickCode();
  // Puts the row into editing for a command; `started` tells whether it was not in editing.
  bool startEdit(bool& started);
  bool finishEdit(bool started);
  void setValues(const QVariantHash& values);
  void employeeChosen(const QVariantHash& employee, bool withName);
  kit::forms::EditPanel* panelOf(const QString& column) const;

  core::TDM& dm_;
  bool copying_ = false;
};

}  // namespace accidents
