#pragma once

#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "LiftingClassification.h"
#include "MachineRules.h"
#include "kit/forms/TFormSablon02.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace core {
class TDM;
}
namespace kit::forms {
class PageSwitcher;
class PrintChoicePanel;
class TDBSelectData;
}  // namespace kit::forms
namespace kit::report {
struct PreparedDocument;
}

namespace equipment {

class NextInspectionBox;

// The machines and tools of the working context's partner and site: the list with the
// protocols of the current machine and the dates of its next inspections beside it, and below
// four pages switched by F9: the basic data (with the scrapping), the manufacturer and the
// documentation, the lifting classification with the inspection intervals, and the photograph.
// Also the machine picker of the protocol, order, operating and maintenance windows
// (setPickingMode): "Kiválasztás" gives the machine's key, name, main group and serial number.
class TFormGepek : public kit::forms::TFormSablon02 {
  Q_OBJECT

 public:
  explicit TFormGepek(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormGepek() override;

  // What the picker chose (valid when cancelled() is false).
  struct Choice {
    QVariant key;  // gep_munkaeszkoz_kod
    QString name, mainGroup, serialNumber;
  };
  const Choice& choice() const { return choice_; }

  // --- Pages
  enum Page { BasicData, Manufacturer, Classification, Other };
  kit::forms::PageSwitcher* PageControl = nullptr;
  kit::forms::EditPanel* fields(Page page) const;

  // --- The protocols of the current machine and its next inspections
  kit::ui::DBGrid* DBGridJegyzokonyv = nullptr;
  kit::data::Dataset& protocols() const { return *protocols_; }
  NextInspectionBox* GroupNext = nullptr;
  QLabel* LabelStructural = nullptr;  // "Szerkezeti vizsgálat:"
  QLabel* LabelMain = nullptr;        // "Fővizsgálat:"
  QLabel* LabelSafety = nullptr;      // "Bizt. techn. vizsgálat:"
  QLabel* LabelChecking = nullptr;    // "Ellenörző vizsgálat:"
  // Shows the current machine: its protocols and next inspections, classification, scrapping
  // controls, photograph and main-group panels. Writes nothing.
  void showMachine();

  // --- Scrapping
  QPushButton* ButtonScrap = nullptr;  // "Gép/eszköz selejtezése"
  // The button: the scrap date field takes its place, in an edit of the machine. The Delete
  // key empties a date field and, unless the row is new, saves it at once.
  void startScrapping();

  // --- Copy from a similar machine
  QPushButton* ButtonCopy = nullptr;
  // Chooses a similar machine (equipment::pickers::SimilarMachine) and copies it into the row
  // being edited; false when nothing was copied.
  bool copyFromSimilar();

  // --- Classification
  struct SchemeControls {
    QGroupBox* box = nullptr;
    QComboBox* operatingTime = nullptr;
    QComboBox* characteristic = nullptr;
    QComboBox* operatingClass = nullptr;
    QComboBox* loadClass = nullptr;
    QComboBox* group = nullptr;
    QPushButton* calculate = nullptr;  // "Számítás"
  };
  SchemeControls appliances, trucks;
  QWidget* PanelSafetyInterval = nullptr;  // "Biztonságtechnikai felülvizsgálat (Ellenőrző felülvizsg.):"
  // "Számítás": the intervals of the operating group; saved at once when it began the edit.
  bool calculate(LiftingScheme scheme);

  // --- Photograph
  QListWidget* FileListPictures = nullptr;
  QLabel* ImagePicture = nullptr;
  QPushButton* ButtonPictureTake = nullptr;    // "Felvétel"
  QPushButton* ButtonPictureRemove = nullptr;  // "Törlés"
  bool takePicture(const QString& path);
  bool removePicture();
  // The picture file of a stored path (machinePictureFile).
  static QString pictureFile(const QString& stored) { return machinePictureFile(stored); }

  // --- Printing
  kit::forms::PrintChoicePanel* PanelPrint = nullptr;  // "Nyomtatási vezérlő"
  QRadioButton* RadioDataSheet = nullptr;
  QRadioButton* RadioList = nullptr;
  QCheckBox* CheckSkipScrapped = nullptr;  // "Selejtezett gépek kihagyása"
  bool printDataSheet();
  bool printList();

 protected:
  void beforeShowing() override;
  bool takeChoice() override;
  void showEditing(bool shown) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildInspectionPanel();
  QWidget* buildClassificationPage();
  QWidget* buildOtherPage();
  void buildPrintPanel();
  SchemeControls buildScheme(LiftingScheme scheme, QWidget* parent);
  void schemeChosen(LiftingScheme scheme, ClassificationList list, int position);
  void showClassification();
  void applyMainGroupPanels();
  void mainGroupChosen();
  void showPicture();
  // Writes the picture's path (empty: none) and saves the machine at once.
  bool storePicture(const QVariant& path);
  void readMainGroups();
  void showScrapControls();
  bool saveRowNow();
  bool preview(const std::function<kit::report::PreparedDocument()>& build);

  core::TDM& dm_;
  std::unique_ptr<kit::data::Dataset> protocols_;
  std::vector<kit::forms::EditPanel*> pages_;
  Choice choice_;
  bool showing_ = false;    // filling the classification combos from the row
  bool scrapping_ = false;  // the scrap date asked for, in the edit the button began
};

// The machine picker of the protocol, order, operating and maintenance windows: the register of
// the working site in picking mode. Nothing (cancelled) when the user left with "Kilépés".
std::optional<TFormGepek::Choice> pickMachine(core::TDM& dm, QWidget* parent = nullptr);

}  // namespace equipment
