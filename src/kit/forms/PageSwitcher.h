#pragma once

#include <QWidget>
#include <functional>

class QButtonGroup;
class QHBoxLayout;
class QStackedWidget;

namespace kit::forms {

// Pages of a window switched by flat buttons above them (and by F9 where the window lets the
// switcher take it, switchWithF9): the button of the page in front is drawn pressed.
class PageSwitcher : public QWidget {
  Q_OBJECT
 public:
  explicit PageSwitcher(QWidget* parent = nullptr);
  int addPage(const QString& caption, QWidget* page);
  int currentPage() const;
  // Shows a page unconditionally (the window's own decision).
  void setCurrentPage(int index);
  // Shows a page the user asked for: the window's mayChange decides; false when refused.
  bool requestPage(int index);

  // Asked before a page the user chose (its button, or requestPage) is shown: false (after
  // telling the user why) keeps the page in front. Unset, every change is allowed.
  std::function<bool(int index)> mayChange;
  // The next page shown, after the last the first again.
  void nextPage();
  // The index of the page that nextPage() would show.
  int nextPageIndex() const;
  // The next page the user asks for (F9): the next page shown, after the last the first, when
  // mayChange allows it; false when refused or there is no other page.
  bool requestNextPage();
  // F9 pressed anywhere in `window` (not in the dialogs it opens) is taken by the switcher:
  // requestNextPage(), whether or not mayChange allows it; the window's own key handling never
  // sees F9. A window where F9 means something else does not call it.
  void switchWithF9(QWidget* window);
  // Hides a page with its button (a page that applies only to some rows); a hidden page is not
  // shown by the user's choice or by nextPage(). The first page is always shown.
  void setPageShown(int index, bool shown);
  bool isPageShown(int index) const;
  int pageCount() const;
  QWidget* page(int index) const;

 signals:
  void pageChanged(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QHBoxLayout* buttons_;
  QButtonGroup* group_;
  QStackedWidget* stack_;
  QWidget* f9Window_ = nullptr;
};

}  // namespace kit::forms
