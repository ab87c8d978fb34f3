#include "Commands.h"

#include "Messages.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"

namespace kit::ui {

bool runCommand(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const kit::data::DbError& e) {
    showError(e);
  } catch (const kit::data::Abort&) {
  }
  return false;
}

bool saveValues(kit::data::Dataset& row, const FieldValues& values) {
  return runCommand([&] {
    if (!row.isEditing()) row.edit();
    for (const auto& [field, value] : values) row.setValue(field, value);
    // A post refused, or a commit that fails, returns the row to editing (see Dataset::post).
    kit::data::Transaction transaction(row.connection());
    row.post();
    transaction.commit();
  });
}

bool saveRow(kit::data::Dataset& row) {
  return saveValues(row, {});
}

}  // namespace kit::ui
