/*
 * Ties one control to one dataset field. Dataset signals show the value again through the show
 * callback, and write() puts the row into edit state and stores a value. A writing_ flag, held
 * during write(), stops those signals sending the value back into the control that is producing
 * it.
 */
#include "FieldBinding.h"

#include "kit/data/DbError.h"
#include "kit/ui/Messages.h"

namespace kit::ui {

using kit::data::Dataset;

// The binding is a child of the control and is deleted with it; a changed field is matched to
// field_ without regard to case.
FieldBinding::FieldBinding(QObject* control, Dataset& dataset, const QString& field,
                           std::function<void(const QVariant&)> show)
    : QObject(control), dataset_(dataset), field_(field), show_(std::move(show)) {
  const auto refreshAll = [this] { refresh(); };
  connect(&dataset_, &Dataset::reset, this, refreshAll);
  connect(&dataset_, &Dataset::currentRowChanged, this, refreshAll);
  connect(&dataset_, &Dataset::stateChanged, this, refreshAll);
  connect(&dataset_, &Dataset::rowChanged, this, refreshAll);
  connect(&dataset_, &Dataset::valueChanged, this, [this](const QString& changed) {
    if (!writing_ && changed.compare(field_, Qt::CaseInsensitive) == 0) refresh();
  });
}

QVariant FieldBinding::value() const {
  if (!fieldExists()) return {};
  return dataset_.value(field_);
}

int FieldBinding::maxLength() const {
  if (!fieldExists()) return -1;
  return dataset_.field(dataset_.fieldIndex(field_)).maxLength;
}

bool FieldBinding::write(const QVariant& value) {
  if (!fieldExists()) return false;
  writing_ = true;
  try {
    if (!dataset_.isEditing()) dataset_.edit();
    dataset_.setValue(field_, value);
  } catch (const kit::data::DbError& e) {
    writing_ = false;
    showError(e);
    // Calling refresh after writing_ is cleared puts the value the row still holds back over what
    // the user entered.
    refresh();
    return false;
  } catch (const kit::data::Abort&) {
    writing_ = false;  // refused by the window, which told the user why
    refresh();
    return false;
  }
  writing_ = false;
  return true;
}

void FieldBinding::refresh() {
  if (!writing_) show_(value());
}

}  // namespace kit::ui
