#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <vector>

namespace kit::forms {

class ListPanel;

// The template of a window that shows several lists (a partner with its sites and contacts, an
// employee with its jobs, main groups with their points, the machine list with its partner and
// site choosers), the main list first. One row is in editing at a time across them: a list
// refuses its commands while another has a row in editing, no row is put into editing then, and
// the main list does not move away from the row the others belong to. The keys go to the list
// the user works in (`activeList`); Esc from another list goes back to the main list
// (`backToMainList`), from the main list it closes the window. The lists take the settings'
// colours as the window shows, and their queries close with it.
class MultiListDialog : public QDialog {
  Q_OBJECT

 public:
  // A window of the program: its class name (for the tests and the saved placement), title,
  // smallest and first size; it can be maximised and minimised.
  struct Frame {
    const char* name;
    QString title;
    QSize minimum;
    QSize size;
  };
  MultiListDialog(QWidget* parent, const Frame& frame);

  // Whether any of the lists has a row in editing.
  bool anyEditing() const;

 protected:
  // The window's lists, the main list first; called once, when they are built.
  void setLists(std::vector<ListPanel*> lists);
  ListPanel& mainList() const { return *lists_.front(); }

  // The list the keys go to: the one holding the keyboard focus, the main list when none does.
  virtual ListPanel& activeList() const;
  // Esc in another list than the main one: its grid takes the focus.
  virtual void backToMainList();

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  bool editingBesides(const ListPanel* list) const;

  std::vector<ListPanel*> lists_;
};

}  // namespace kit::forms
