#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "kit/report/PreparedDocument.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace core {
class TDM;
}
namespace kit::data {
class Dataset;
}
namespace kit::ui {
class DBGrid;
}

namespace equipment {

// "Ellenőrzési ütemterv készítése": the stored inspection plan, the machines and, under the one
// at the cursor, its year rows of month codes with the machine's data and the legend. "Vizsgálat
// indítása <F9>" rebuilds the plan from the working site's machines and protocols; "Lista
// nyomtatása <F5>" prints the plan of the machine at the cursor.
class TFormGep_Utemterv : public QDialog {
  Q_OBJECT

 public:
  explicit TFormGep_Utemterv(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormGep_Utemterv() override;

  kit::ui::DBGrid* DBGridGep = nullptr;
  kit::ui::DBGrid* DBGridEv = nullptr;
  QPushButton* ButtonStart = nullptr;       // "Vizsgálat indítása <F9>"
  QPushButton* ButtonPrint = nullptr;       // "Lista nyomtatása <F5>"
  QProgressBar* ProgressSearch = nullptr;   // "Keresés:"
  QProgressBar* ProgressPrepare = nullptr;  // "Előkészítés:"
  QWidget* PanelWarning = nullptr;          // "Figyelmeztetés a felhasználónak"
  QPushButton* ButtonWarningOk = nullptr;   // "Rendben"
  QLabel* LabelName = nullptr;              // the machine's data beside the year rows
  kit::data::Dataset& machines() const { return *machines_; }
  kit::data::Dataset& years() const { return *years_; }

  // Rebuilds the plan; false when there was nothing to plan (the warning is shown) or it failed.
  bool rebuild();
  // Prints the plan of the machine at the cursor; false when it has no year rows.
  bool print();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void followMachine();

  core::TDM& dm_;
  std::unique_ptr<kit::data::Dataset> machines_, years_;
  std::vector<std::pair<QString, QLabel*>> data_;
};

}  // namespace equipment
