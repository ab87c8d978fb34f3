#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "ListPanel.h"
#include "kit/ui/PointChoice.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace kit::data {
class Connection;
}

namespace kit::forms {

// A modal picker of one point of a numbered template: the templates on the left (paged, searched
// as typed), the points of the template under the cursor on the right in the order of their
// numbers and tinted by depth, the chosen point's texts below in read-only boxes. "Kiválasztás"
// (or Enter on a point) takes the current point; "Kilépés" and Esc leave without one. A picker
// that copies points may offer "Az alpontokat is másolja" (unchecked when it opens). For the run
// of the program each picker remembers the template and point current when it last closed and
// shows them again the next time.
class TemplatePointPicker : public QDialog {
  Q_OBJECT

 public:
  struct Description {
    QString name;           // the window's object name; the remembered position goes by it
    QString title;          // the window title
    QString templateTable;  // its key is "<table>_kod"
    QStringList templateQuery;
    std::vector<ListPanel::GridColumn> templateColumns;
    QString templateListName;  // the template list's accessible name
    QString searchColumn;      // the template column searched as typed
    QString pointTable;        // its key is "<table>_kod", its template "<table>_tkod"
    std::vector<ListPanel::GridColumn> pointColumns;
    QString pointListName;
    // The point's texts shown below the lists: column and caption.
    std::vector<std::pair<QString, QString>> texts;
    bool offerSubPoints = false;
  };

  // The choice: the template and point keys and the values of the point's row.
  using Choice = kit::ui::PointChoice;

  TemplatePointPicker(kit::data::Connection& connection, Description description, QWidget* parent = nullptr);
  ~TemplatePointPicker() override;

  // True unless the last showing ended with "Kiválasztás".
  bool cancelled() const { return cancelled_; }
  const Choice& choice() const { return choice_; }

  kit::data::Dataset& templates() const { return templates_->query(); }
  kit::data::Dataset& points() const { return *points_; }

  ListPanel* PanelMinta = nullptr;
  kit::ui::DBGrid* DBGridMinta = nullptr;
  kit::ui::DBGrid* DBGridPont = nullptr;
  std::vector<QPlainTextEdit*> Memos;   // one for each text of the description
  QCheckBox* CheckSubPoints = nullptr;  // "Az alpontokat is másolja", when offered
  QPushButton* ButtonPick = nullptr;    // "Kiválasztás"
  QPushButton* ButtonExit = nullptr;    // "Kilépés"

  void choose();

  // Shows the picker modally: the choice, or nothing when the user left it.
  std::optional<Choice> pick();

  // Forgets every remembered position (for tests: a new run of the program).
  static void forgetPositions();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  void followTemplate();
  void showPointTexts();
  void restorePosition();

  Description description_;
  ListPanel* templates_ = nullptr;
  std::unique_ptr<kit::data::Dataset> points_;
  Choice choice_;
  bool cancelled_ = true;
};

}  // namespace kit::forms
