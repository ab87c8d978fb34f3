#pragma once

#include <QString>
#include <QVariant>
#include <QVariantHash>

#include "kit/ui/Pickers.h"

namespace core {
class TDM;
}
namespace kit::data {
class Dataset;
}

// The pickers of the work equipment windows (kit/ui/Pickers.h); the windows that pick are
// installed by equipment::installPickerWindows().
namespace equipment::pickers {

// A machine of the working site (its key), from the register in picking mode.
inline constexpr kit::ui::PickerKey<QVariant, core::TDM&> Machine{"equipment::pickers::Machine"};
// The inspection template a new protocol is made from (its key), among the templates of the
// machine's main group; nothing is asked when the group has none.
inline constexpr kit::ui::PickerKey<QVariant, core::TDM&, const QString&> ProtocolTemplate{
    "equipment::pickers::ProtocolTemplate"};
// A standard point of a main group (its key), for the wording of a template point.
inline constexpr kit::ui::PickerKey<int, core::TDM&, int> MainGroupPoint{
    "equipment::pickers::MainGroupPoint"};
// A point of any inspection template: the columns a copied point takes (szoveg, jogszab,
// jogszabnev, jogszabpont, vizsgalatm, jogszabszov, jogszabszam).
inline constexpr kit::ui::PickerKey<QVariantHash, core::TDM&> TemplatePoint{
    "equipment::pickers::TemplatePoint"};
// The machine whose data a machine takes, in the list of similar machines: the picker leaves
// the list on the chosen row and gives its key.
inline constexpr kit::ui::PickerKey<QVariant, kit::data::Dataset&> SimilarMachine{
    "equipment::pickers::SimilarMachine"};

}  // namespace equipment::pickers
