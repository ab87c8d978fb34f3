#include "DBDateEdit.h"

#include <QKeyEvent>
#include <QPointer>

#include "Colors.h"
#include "MaskWhileEditing.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "kit/ui/Messages.h"

namespace kit::ui {

using kit::data::Dataset;

namespace {

QDate dateOf(const QString& text) {
  return QDate::fromString(text, QStringLiteral("yyyy.MM.dd."));
}

bool hasDigits(const QString& text) {
  return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

DBDateEdit::DBDateEdit(Dataset& dataset, const QString& field, QWidget* parent) : QLineEdit(parent) {
  // Digits that make no date yet stay as typed, blanks and all, until the save refuses them.
  mask_ = new MaskWhileEditing(this, QStringLiteral("9999.99.99.;_"), [](const QString& text) {
    return hasDigits(text) && !dateOf(text).isValid();
  });
  binding_ = new FieldBinding(this, dataset, field, [this](const QVariant& v) { show(v); });
  binding_->refresh();
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    // A field emptied by hand empties the date; a date not yet whole is checked at the save.
    const QDate date = dateOf(text);
    if (date.isValid())
      binding_->write(date);
    else if (!hasDigits(text) && !binding_->value().isNull())
      binding_->write(QVariant());
  });
  // What was typed and is no date is not saved as if it had not been typed.
  QPointer<DBDateEdit> self(this);
  dataset.beforePost.add([self](Dataset&) {
    if (self) self->refuseUnfinishedDate();
  });
}

void DBDateEdit::refuseUnfinishedDate() {
  if (!isEnabled() || isReadOnly() || !hasDigits(text()) || dateOf(text()).isValid()) return;
  const QString label = accessibleName();
  const QString problem = QStringLiteral("„%1” nem érvényes dátum.").arg(displayText());
  setFocus();
  throw kit::data::DbError(label.isEmpty() ? problem : label + QStringLiteral(": ") + problem);
}

void DBDateEdit::show(const QVariant& value) {
  const QDate date = value.toDate();
  mask_->show(date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd.")) : QString());
  setCursorPosition(0);  // typing starts at the year
  QPalette p = palette();
  p.setColor(QPalette::Base, date.isValid() ? filledDateColor() : QPalette().color(QPalette::Base));
  setPalette(p);
}

void DBDateEdit::clearAndSave() {
  Dataset& dataset = binding_->dataset();
  if (!binding_->fieldExists()) return;
  const bool newRow = dataset.state() == Dataset::State::Insert || dataset.isEmpty();
  if (!binding_->write(QVariant())) return;
  clear();  // nothing left over for the check before the save
  if (newRow) return;
  try {
    kit::data::Transaction transaction(dataset.connection());
    if (beforeImmediatePost) beforeImmediatePost(dataset);
    dataset.post();
    transaction.commit();
  } catch (const kit::data::DbError& e) {
    showError(e);  // the row stays in editing with the date emptied
  } catch (const kit::data::Abort&) {
  }
  binding_->refresh();
}

void DBDateEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && !isReadOnly()) {
    clearAndSave();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace kit::ui
