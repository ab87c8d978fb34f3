#pragma once

#include <QDialog>
#include <QVariant>

class QProgressBar;
class QPushButton;

namespace core {
class TDM;
}
namespace kit::forms {
class ListPanel;
}
namespace kit::ui {
class DBGrid;
}

namespace risk {

// "Gép mintajegyzőkönyv konvertálása kockázatelemzési jegyzőkönyvé": the machine inspection
// templates (paged, ordered by the clicked title of group, name or type); "Konvertálás" makes a
// risk template of the current one, its groups of check items becoming the risk points.
class TFormKockazat_GepKonvert : public QDialog {
  Q_OBJECT

 public:
  explicit TFormKockazat_GepKonvert(core::TDM& dm, QWidget* parent = nullptr);

  kit::forms::ListPanel* PanelMinta = nullptr;
  kit::ui::DBGrid* DBGridMinta = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QPushButton* ButtonConvert = nullptr;  // "Konvertálás"
  QPushButton* ButtonClose = nullptr;    // "Bezárás <Esc>"

  // Converts the current machine template; false when there is none or it failed (shown).
  bool convert();
  // The key of the risk template made last in this window (null before any).
  const QVariant& lastConverted() const { return lastConverted_; }

  static QString finishedMessage();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  core::TDM& dm_;
  QVariant lastConverted_;
};

}  // namespace risk
