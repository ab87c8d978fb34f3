#pragma once

class QComboBox;

namespace kit::ui {

// Makes the drop-down list of a combo box at least as wide as its longest item, so that every
// choice is read whole when the list is open, while the box itself keeps the width its line
// gives it. The width follows the items as they are replaced and the font as it changes.
void fitPopupToItems(QComboBox* combo);

// The width the drop-down list of a combo box needs to show its longest item whole.
int popupWidthForItems(const QComboBox& combo);

}  // namespace kit::ui
