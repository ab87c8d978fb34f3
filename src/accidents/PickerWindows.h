#pragma once

#include <QString>
#include <vector>

#include "AccidentRules.h"
#include "kit/forms/TFormSablon_08.h"

namespace accidents {

// The code-list picker of the accident register: a tree of code nodes (TFormSablon_08) of which
// only the nodes marked selectable can be chosen; the chosen node's whole text is the choice.
class TFormBaleset_Kod : public kit::forms::TFormSablon_08 {
  Q_OBJECT
 public:
  TFormBaleset_Kod(const QString& title, const std::vector<CodeNode>& nodes, QWidget* parent = nullptr);
};

// Installs the accident register's pickers: the code trees and the pick-from-list dialog.
void installPickerWindows();

}  // namespace accidents
