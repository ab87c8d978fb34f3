#pragma once

#include <QColor>

#include "kit/ui/Pickers.h"

// The pickers of the core windows (kit/ui/Pickers.h); the windows that pick are installed by
// core::installPickerWindows().
namespace core::pickers {

// A colour of the settings, starting from the one shown, from the colour dialog.
inline constexpr kit::ui::PickerKey<QColor, const QColor&> Color{"core::pickers::Color"};

}  // namespace core::pickers
