#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QLineEdit;

namespace kit::data {
class Connection;
}
#include <QListWidget>

namespace kit::forms {

// A list that floats under an edit field while the user types into it, positioned on the first
// item that begins with what was typed (in any letter case), as the settlement look-up of a
// place field: Enter or a double click copies the item into the field and hides the list, the
// arrow keys move in it, Esc and leaving the field hide it. The items are read the first time
// the list is needed.
class FloatingList : public QObject {
  Q_OBJECT
 public:
  FloatingList(QLineEdit* edit, std::function<QStringList()> items, const QString& accessibleName);
  ~FloatingList() override;

  // Called with the item chosen, after it was put into the field (a data-bound field writes it
  // into its row here).
  std::function<void(const QString& item)> chosen;

  bool isShown() const;
  // The item the list is positioned on; empty when it is hidden or has none.
  QString currentItem() const;
  // Chooses the item the list is positioned on, as Enter does; false when there is none.
  bool choose();
  void hide();
  QListWidget* list() const { return list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow(const QString& text);
  void place();

  QLineEdit* edit_;
  QPointer<QListWidget> list_;
  std::function<QStringList()> items_;
  bool loaded_ = false;
};

class EditPanel;

// The settlements (`fixdata_helyseg`) floating under the place field `column` of an edit panel,
// read the first time they are needed; the one chosen is written into the panel's row.
FloatingList* settlementList(EditPanel* panel, const QString& column, kit::data::Connection& connection);

}  // namespace kit::forms
