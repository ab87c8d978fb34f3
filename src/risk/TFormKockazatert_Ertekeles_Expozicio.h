#pragma once

#include <QDialog>
#include <memory>

class QPushButton;

namespace core {
class TDM;
}
namespace kit::data {
class Dataset;
}
namespace kit::forms {
class ListPanel;
}
namespace kit::ui {
class DBGrid;
}

namespace risk {

// "Kockázatértékelés - Munkaköri expozicíók": the exposures of one job of an evaluation beside
// the catalogue they are chosen from, and the job's proposal for avoiding them.
class TFormKockazatert_Ertekeles_Expozicio : public QDialog {
  Q_OBJECT

 public:
  // `jobs` is the evaluation window's job list, positioned on the job edited here.
  TFormKockazatert_Ertekeles_Expozicio(core::TDM& dm, kit::forms::ListPanel& jobs, QWidget* parent = nullptr);
  ~TFormKockazatert_Ertekeles_Expozicio() override;

  kit::data::Dataset& exposures() const { return *exposures_; }
  kit::data::Dataset& catalogue() const { return *catalogue_; }
  kit::ui::DBGrid* GridExposures = nullptr;
  kit::ui::DBGrid* GridCatalogue = nullptr;
  QPushButton* ButtonAdd = nullptr;      // "Ártalom felvétele az adott munkakörhöz"
  QPushButton* ButtonRemove = nullptr;   // "Ártalom törlése az adott munkakörből"
  QPushButton* ButtonSimilar = nullptr;  // "Hasonló javaslat"
  QPushButton* ButtonClose = nullptr;    // "Bezárás <Esc>"

  bool addExposure();
  bool removeExposure();
  bool takeSimilarProposal();

 protected:
  void reject() override;  // closing saves the job's proposal when it is being edited

 private:
  core::TDM& dm_;
  kit::forms::ListPanel& jobs_;
  std::unique_ptr<kit::data::Dataset> exposures_, catalogue_;
};

}  // namespace risk
