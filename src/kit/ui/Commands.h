#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace kit::data {
class Dataset;
}

namespace kit::ui {

// The one way a window's command meets the database: the command runs, a database error is
// shown with showError and stops it, and an Abort stops it without a word (whoever threw it has
// told the user why already). True when the command ran to its end.
bool runCommand(const std::function<void()>& body);

// The fields of a row to set, by column name, in their order.
using FieldValues = std::vector<std::pair<QString, QVariant>>;

// Saves a row as the windows' save commands do: into editing when it is not (a new row stays a
// new row), the values set, posted in a transaction of its own. On an error it is shown once,
// the row stays in editing with everything set and typed, and nothing of it is saved. True when
// saved.
bool saveValues(kit::data::Dataset& row, const FieldValues& values);
// The row being edited or added, as it is.
bool saveRow(kit::data::Dataset& row);

}  // namespace kit::ui
