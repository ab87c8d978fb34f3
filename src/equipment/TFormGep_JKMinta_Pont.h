#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

class QPlainTextEdit;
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

// The values of a template point that the template editor copies into the point it edits.
struct PickedPoint {
  QString szoveg;       // the wording of the check
  QString jogszab;      // legal reference: "szabvány" or "jogszabály"
  QString jogszabnev;   // number + " " + title
  QString jogszabpont;  // the section cited
  QString vizsgalatm;   // the way of checking
  QString jogszabszov;  // title
  QString jogszabszam;  // number
};

// "Gépvizsgálati mintajegyzőkönyvek pont másolása": every inspection template (left) and the
// points of the template under the cursor (right, in the order of their numbers, tinted by
// depth), to take a point's wording and legal reference into another template. "Kiválasztás"
// (or Enter on a point) takes the current point; "Kilépés" and Esc leave without one. For the
// run of the program the window remembers the template and point current when it last closed
// and shows them again the next time.
class TFormGep_JKMinta_Pont : public QDialog {
  Q_OBJECT

 public:
  explicit TFormGep_JKMinta_Pont(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormGep_JKMinta_Pont() override;

  // True unless the last showing ended with "Kiválasztás".
  bool cancelled() const { return cancelled_; }
  // The point chosen by the last "Kiválasztás".
  const PickedPoint& picked() const { return picked_; }

  kit::data::Dataset& templates() const { return *templates_; }
  kit::data::Dataset& points() const { return *points_; }

  kit::ui::DBGrid* DBGridMinta = nullptr;
  kit::ui::DBGrid* DBGridPont = nullptr;
  QPlainTextEdit* MemoSzoveg = nullptr;
  QPushButton* ButtonPick = nullptr;  // "Kiválasztás"
  QPushButton* ButtonExit = nullptr;  // "Kilépés"

  void choose();

  // Forgets the remembered position (for tests: a new run of the program).
  static void forgetPosition();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void build();
  void followTemplate();
  void showPointText();
  void restorePosition();

  core::TDM& dm_;
  std::unique_ptr<kit::data::Dataset> templates_;
  std::unique_ptr<kit::data::Dataset> points_;
  PickedPoint picked_;
  bool cancelled_ = true;
};

// Shows the point picker modally; the chosen point's values, nothing when the user left it.
std::optional<PickedPoint> pickTemplatePoint(core::TDM& dm, QWidget* parent = nullptr);

}  // namespace equipment
