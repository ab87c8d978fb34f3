#pragma once

#include <QString>
#include <QVariantHash>
#include <vector>

#include "AccidentRules.h"
#include "kit/ui/Pickers.h"

namespace kit::data {
class Dataset;
}

// The pickers of the accident register (kit/ui/Pickers.h); the windows that pick are installed
// by accidents::installPickerWindows().
namespace accidents::pickers {

// A code from a code tree ("Kiválasztás" on a node that can be chosen): the node's whole text.
// The title names the list.
inline constexpr kit::ui::PickerKey<QString, const QString&, const std::vector<CodeNode>&> CodeTree{
    "accidents::pickers::CodeTree"};

// A row of an open list chosen by a pick-from-list dialog with the title and the column searched
// (the employees of the site, the jobs of the injured): the list stays on the row chosen, whose
// values are returned.
inline constexpr kit::ui::PickerKey<QVariantHash, const QString&, kit::data::Dataset&, const QString&>
    ListRow{"accidents::pickers::ListRow"};

}  // namespace accidents::pickers
