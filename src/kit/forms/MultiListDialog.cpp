/*
 * Keeps several ListPanel lists in one dialog down to a single row in editing at a time. setLists
 * hooks each list's busyElsewhere and beforeEdit, and the main list's beforeScroll, to
 * editingBesides; while another list edits, each hook refuses by throwing a DbError with the
 * pending-edit message. Key presses go to the focused panel's handleKey (found by activeList), and
 * its result decides whether focus moves on, the window closes, or focus returns to the main list.
 * Showing applies the installed colours, and done closes every query.
 */
#include "MultiListDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShowEvent>

#include "ListPanel.h"
#include "kit/data/DbError.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"

namespace kit::forms {

using kit::data::Dataset;

MultiListDialog::MultiListDialog(QWidget* parent, const Frame& frame) : QDialog(parent) {
  setObjectName(QLatin1String(frame.name));
  setWindowTitle(frame.title);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  setMinimumSize(frame.minimum);
  resize(frame.size);
}

// The vector must not be empty, because mainList() and activeList() take its front as the main
// list.
void MultiListDialog::setLists(std::vector<ListPanel*> lists) {
  lists_ = std::move(lists);
  for (ListPanel* list : lists_) {
    list->busyElsewhere = [this, list] { return editingBesides(list); };
    list->query().beforeEdit.add([this, list](Dataset&) {
      if (editingBesides(list)) throw kit::data::DbError(kit::data::pendingEditMessage());
    });
  }
  // Only the main list is guarded against scrolling, because the other lists' rows belong to its
  // current row.
  mainList().query().beforeScroll.add([this](Dataset&) {
    if (editingBesides(&mainList())) throw kit::data::DbError(kit::data::pendingEditMessage());
  });
}

bool MultiListDialog::anyEditing() const {
  return editingBesides(nullptr);
}

// A null list excludes nothing, which is how anyEditing counts every list. With main A and B
// editing, editingBesides(&A) is true and editingBesides(&B) is false.
bool MultiListDialog::editingBesides(const ListPanel* list) const {
  for (const ListPanel* other : lists_)
    if (other != list && other->query().isEditing()) return true;
  return false;
}

ListPanel& MultiListDialog::activeList() const {
  const QWidget* focus = QApplication::focusWidget();
  for (ListPanel* list : lists_)
    if (focus && list != lists_.front() && list->isAncestorOf(focus)) return *list;
  return mainList();
}

void MultiListDialog::backToMainList() {
  mainList().DBGrid->setFocus();
}

void MultiListDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Show events from the system skip repainting; only a show caused by the program applies the
  // colours.
  if (event->spontaneous()) return;
  if (auto* env = kit::ui::installedFormEnvironment()) {
    kit::ui::paintBackground(this, env->colors().form);
    for (ListPanel* list : lists_) list->applyColors();
  }
}

void MultiListDialog::keyPressEvent(QKeyEvent* event) {
  ListPanel& list = activeList();
  switch (list.handleKey(event)) {
    case ListPanel::KeyResult::Handled: return;
    case ListPanel::KeyResult::FocusNext:
      ListPanel::focusNextField(this, [this] { return focusNextChild(); });
      return;
    case ListPanel::KeyResult::CloseWindow:
      // CloseWindow from a secondary list only returns focus to the main grid; only the main list
      // closes the dialog.
      if (&list == &mainList())
        reject();
      else
        backToMainList();
      return;
    // Unhandled keys reach QDialog's own handling, where Esc rejects.
    case ListPanel::KeyResult::NotHandled: QDialog::keyPressEvent(event);
  }
}

void MultiListDialog::done(int result) {
  // The queries are closed before QDialog::done, so accept, reject and Esc all close them the same
  // way.
  for (ListPanel* list : lists_) list->query().close();
  QDialog::done(result);
}

}  // namespace kit::forms
