#pragma once

#include <QDialog>
#include <memory>

#include "ListPanel.h"

namespace kit::forms {

class PageSwitcher;

// Template of a list with further pages: the list on the first page "Törzsadatok <F9>" of a
// flat-button page control, the window's own pages after it; F9 goes to the next page.
class TFormSablon05 : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSablon05(QWidget* parent = nullptr);

  void setup(std::unique_ptr<kit::data::Dataset> query, const std::vector<ListPanel::GridColumn>& columns,
             const std::vector<FieldSpec>& fields, const QString& searchColumn);
  // Adds a page after the list; returns its index.
  int addPage(const QString& caption, QWidget* page);
  // The further pages edit the list's current row (a survey laid out on several pages): the
  // command bar stays on every page, a page may be changed while the row is edited, and Esc on
  // a further page undoes the edit before it returns to the list. The further pages open only
  // while the list has a row.
  void pagesEditTheRow();
  // The width of the centred content (a window with more fields side by side takes more).
  void setContentWidth(int width) { contentWidth_ = width; }

  ListPanel& list() const { return *list_; }
  kit::data::Dataset& query() const { return list_->query(); }

  QWidget* PanelClient = nullptr;
  PageSwitcher* PageControl = nullptr;
  QWidget* DBNavPanel = nullptr;

  void showPage(int index);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  virtual void beforeShowing() {}

 private:
  ListPanel* list_ = nullptr;
  bool pagesEditTheRow_ = false;
  int contentWidth_ = 787;
};

// Template of the spreadsheet exchange windows: a list (not paged) with "Exportálás
// indítása" and a hidden "Importálás indítása".
class TFormSablon06 : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSablon06(QWidget* parent = nullptr);
  void setup(std::unique_ptr<kit::data::Dataset> query, const std::vector<ListPanel::GridColumn>& columns);

  ListPanel& list() const { return *list_; }
  kit::data::Dataset& query() const { return list_->query(); }
  QPushButton* ButtonExport = nullptr;  // "Exportálás indítása"
  QPushButton* ButtonImport = nullptr;  // "Importálás indítása", hidden unless the window shows it

  std::function<void()> startExport;
  std::function<void()> startImport;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ListPanel* list_ = nullptr;
};

}  // namespace kit::forms
