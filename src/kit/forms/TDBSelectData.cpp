/*
 * Implements a pick-from-list helper and its dialog. TDBSelectData holds the settings and does the
 * work: painting rows, searching the list and writing the chosen key into the target.
 * TFormSelectData only builds the widgets and routes buttons, grid activation and keys to it.
 * Execute() runs the dialog as a local object, so the row-style lambda, which holds the selector
 * by reference, never outlives it. A choice counts only when chooseCurrent() succeeds; the dialog
 * then sets chosen_ and closes with accept().
 */
#include "TDBSelectData.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/data/DbError.h"
#include "kit/ui/Commands.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"

namespace kit::forms {

using kit::data::Dataset;

// Built by the settings' colour conversion from a fixed value; the dialog's row-style callback
// returns it for the background of painted rows.
QColor TDBSelectData::paintedRowColor() {
  return kit::ui::fromSettingsColor(4036593);
}

bool TDBSelectData::isPainted(int row) const {
  // An unset ListSource or GridField, or a row out of range, gives false, so the grid's style
  // callback may ask about any row.
  if (!ListSource || GridField.isEmpty() || row < 0 || row >= ListSource->recordCount()) return false;
  // A GridField the list lacks gives a negative index and so no painted rows. The match compares
  // text, so a numeric 5 matches a GridFieldValue of "5".
  const int field = ListSource->fieldIndex(GridField);
  return field >= 0 && ListSource->valueAt(row, field).toString() == GridFieldValue;
}

bool TDBSelectData::find(const QString& text) {
  // An empty search never moves the list.
  if (!ListSource || text.isEmpty()) return false;
  try {
    // CaseInsensitive passes only the caseInsensitive option and PartialKey, the default, only
    // partialKey; the two are never combined.
    return FindOptions == FindMode::CaseInsensitive
               ? ListSource->locate(ListField, text, {.caseInsensitive = true})
               : ListSource->locate(ListField, text, {.partialKey = true});
  } catch (const kit::data::DbError&) {
    // A database error while searching is reported as no hit instead of being passed on to the
    // typing handler.
    return false;
  }
}

bool TDBSelectData::chooseCurrent() {
  if (!ListSource || ListSource->isEmpty()) return false;
  // With GridFieldForce a painted row is refused before anything is written.
  if (GridFieldForce && isPainted(ListSource->currentRow())) return false;
  if (!DataSource) return true;  // the caller reads the list's current row itself
  const QString chosen = ListSource->text(KeyField);
  // Remembered so that a target already in editing is neither re-entered nor posted, leaving its
  // saving to the caller.
  const bool wasEditing = DataSource->isEditing();
  // On an error the target stays in editing with the value written.
  return kit::ui::runCommand([&] {
    if (!wasEditing) DataSource->edit();
    const QString value =
        WriteField == WriteMode::wfAdd ? DataSource->text(DataField) + WriteFieldSeparator + chosen : chosen;
    DataSource->setValue(DataField, value);
    if (!wasEditing) DataSource->post();
  });
}

bool TDBSelectData::Execute(QWidget* parent) {
  // Closing by Esc or "Mégsem" leaves chosen() false; it is read before the local dialog is
  // destroyed.
  TFormSelectData dialog(*this, parent);
  dialog.exec();
  return dialog.chosen();
}

// ---------------------------------------------------------------- the dialog

TFormSelectData::TFormSelectData(TDBSelectData& selector, QWidget* parent)
    : QDialog(parent), selector_(selector) {
  setObjectName(QStringLiteral("TFormSelectData"));
  setWindowTitle(selector.DialogCaption);
  resize(560, 460);
  auto* layout = new QVBoxLayout(this);
  auto* findRow = new QHBoxLayout;
  auto* findLabel = new QLabel(QStringLiteral("Keresés:"), this);
  EditFind = new QLineEdit(this);
  EditFind->setObjectName(QStringLiteral("EditFind"));
  EditFind->setAccessibleName(QStringLiteral("Keresés"));
  findLabel->setBuddy(EditFind);
  findRow->addWidget(findLabel);
  findRow->addWidget(EditFind, 1);
  layout->addLayout(findRow);

  // Copied so the fallback can be added without changing the selector; with no columns the grid
  // shows ListField alone.
  QList<kit::data::DatasetModel::Column> columns = selector.GridColumns;
  if (columns.isEmpty()) columns.append({selector.ListField, {}});
  DBGrid = new kit::ui::DBGrid(*selector.ListSource, columns, this);
  DBGrid->setAccessibleName(selector.DialogCaption.isEmpty() ? QStringLiteral("Választható tételek")
                                                             : selector.DialogCaption);
  DBGrid->setColors(selector.ColorGrid, selector.ColorGridFixed);
  // Asked per row and role: only the background role of painted rows gets a value, and everything
  // else gets an empty QVariant.
  DBGrid->datasetModel().setRowStyle([&selector](const Dataset&, int row, int role) -> QVariant {
    if (role == Qt::BackgroundRole && selector.isPainted(row)) return TDBSelectData::paintedRowColor();
    return {};
  });
  layout->addWidget(DBGrid, 1);

  auto* nav = new QWidget(this);
  nav->setObjectName(QStringLiteral("DBNavPanel"));
  // An invalid, default ColorPanelNav keeps the normal palette; auto-fill is what makes the Window
  // colour paint.
  if (selector.ColorPanelNav.isValid()) {
    nav->setAutoFillBackground(true);
    QPalette p = nav->palette();
    p.setColor(QPalette::Window, selector.ColorPanelNav);
    nav->setPalette(p);
  }
  auto* buttons = new QHBoxLayout(nav);
  buttons->addStretch(1);
  ButtonSelect = new QPushButton(QStringLiteral("Kiválasztás"), nav);
  ButtonCancel = new QPushButton(QStringLiteral("Mégsem"), nav);
  for (QPushButton* b : {ButtonSelect, ButtonCancel}) {
    // With no auto-default button, Return is left to keyPressEvent and the search field.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addWidget(nav);

  connect(ButtonSelect, &QPushButton::clicked, this, [this] { select(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(DBGrid, &kit::ui::DBGrid::rowActivated, this, [this] { select(); });
  // setText does not emit textEdited, so the character typed into the grid is searched by calling
  // searchFor directly.
  connect(DBGrid, &kit::ui::DBGrid::searchRequested, this, [this](const QString& c) {
    EditFind->setFocus();
    EditFind->setText(c);
    searchFor(c);
  });
  // textEdited fires only on the user's own edits, so the completion written back by searchFor
  // starts no new search.
  connect(EditFind, &QLineEdit::textEdited, this, [this](const QString& text) { searchFor(text); });
  connect(EditFind, &QLineEdit::returnPressed, this, [this] { select(); });
}

void TFormSelectData::searchFor(const QString& text) {
  // Blocks re-entry while the field is being rewritten with the completion.
  if (completing_) return;
  const QString typed = text;
  if (!selector_.find(typed) || !selector_.AutoComplete) return;
  // The whole found value, with the part not typed selected.
  const QString whole = selector_.ListSource->text(selector_.ListField);
  completing_ = true;
  EditFind->setText(whole);
  // Example: typing "Ko" finds "Kovács"; the field shows "Kovács" with start 2 and length 4
  // selected, so the next key typed replaces the suggested tail.
  EditFind->setSelection(int(typed.size()), int(whole.size() - typed.size()));
  completing_ = false;
}

void TFormSelectData::select() {
  // A refused or failed choice keeps the dialog open on the same row.
  if (!selector_.chooseCurrent()) return;
  chosen_ = true;
  accept();
}

// Esc closes without a choice and Return or Enter chooses the current row for keys that reach the
// dialog; other keys go to QDialog.
void TFormSelectData::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    select();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace kit::forms
