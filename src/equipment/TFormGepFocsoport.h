#pragma once

#include <QVariant>
#include <optional>

#include "kit/forms/MultiListDialog.h"

class QPushButton;

namespace core {
class TDM;
}
namespace kit::forms {
class ListPanel;
}

namespace equipment {

// "Gépfőcsoport és pontjainak megadása": the machine main groups (left) and the library of
// standard check-point texts of the current group (right), numbered like template points and
// listed in the order of their numbers. The template editor opens it as a picker on the
// template's group: "Kiválasztás" takes the current point, "Kilépés" leaves without one. The
// roll-down button opens the edit fields and commands of both lists, so that a missing group
// or point can be added on the spot; the roll-up button closes them.
class TFormGepFocsoport : public kit::forms::MultiListDialog {
  Q_OBJECT

 public:
  explicit TFormGepFocsoport(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormGepFocsoport() override;

  // The group to show first (gep_focsoport_kod); none: the first group by name.
  void setPreselectedGroup(const QVariant& groupKey) { preselected_ = groupKey; }
  // The point chosen with "Kiválasztás" (gep_focsoportpont_kod); unchanged by "Kilépés".
  std::optional<int> chosenPoint() const { return chosen_; }

  kit::forms::ListPanel& groups() const { return *groups_; }
  kit::forms::ListPanel& points() const { return *points_; }

  QPushButton* ButtonPick = nullptr;      // "Kiválasztás"
  QPushButton* ButtonExit = nullptr;      // "Kilépés"
  QPushButton* ButtonRollDown = nullptr;  // "Főcsoportok és pontok szerkesztése"
  QPushButton* ButtonRollUp = nullptr;    // "Szerkesztés bezárása"

  void choose();
  void rollDown();
  void rollUp();
  bool rolledDown() const { return rolledDown_; }

  static QString badNumberMessage() {
    return QStringLiteral(
        "A pont sorszáma csak számokból és az azokat elválasztó pontokból állhat (pl. 1.2.10)!");
  }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  kit::forms::ListPanel& activeList() const override;
  void backToMainList() override;

 private:
  void build();
  void followGroup();

  core::TDM& dm_;
  kit::forms::ListPanel* groups_ = nullptr;
  kit::forms::ListPanel* points_ = nullptr;
  QWidget* commandBars_ = nullptr;
  QVariant preselected_;
  std::optional<int> chosen_;
  bool rolledDown_ = false;
};

// Shows the main groups as a picker on group `mainGroupKey` and returns the point chosen;
// none when the user left with "Kilépés".
std::optional<int> pickMainGroupPoint(core::TDM& dm, int mainGroupKey, QWidget* parent = nullptr);

}  // namespace equipment
