/*
 * Supplies the windows behind the two pickers declared in Pickers.h: a tree dialog built from a
 * CodeNode list, and a search dialog over an open Dataset. installPickerWindows registers both
 * through kit::ui::installPicker, and from then on kit::ui::pick with pickers::CodeTree or
 * pickers::ListRow opens these windows.
 */
#include "PickerWindows.h"

#include <QApplication>

#include "Pickers.h"
#include "kit/data/RowValues.h"
#include "kit/forms/TDBSelectData.h"

namespace accidents {

TFormBaleset_Kod::TFormBaleset_Kod(const QString& title, const std::vector<CodeNode>& nodes, QWidget* parent)
    : TFormSablon_08(parent) {
  setObjectName(QStringLiteral("TFormBaleset_Kod"));
  setWindowTitle(title);
  std::vector<QTreeWidgetItem*> items;
  items.reserve(nodes.size());
  // A node's parent is looked up among the items already built, so each parent index must be
  // smaller than the node's own index; -1 puts the node at the top level.
  for (const CodeNode& node : nodes)
    items.push_back(
        addNode(node.parent >= 0 ? items[size_t(node.parent)] : nullptr, node.text, node.selectable));
}

void installPickerWindows() {
  kit::ui::installPicker(
      pickers::CodeTree,
      [](const QString& title, const std::vector<CodeNode>& nodes) -> std::optional<QString> {
        TFormBaleset_Kod window(title, nodes, QApplication::activeWindow());
        window.exec();
        // A cancelled window and an empty chosen value both give no choice, so the caller leaves
        // its row unchanged.
        if (window.cancelled() || window.chosenValue().isEmpty()) return std::nullopt;
        return window.chosenValue();
      });
  kit::ui::installPicker(pickers::ListRow,
                         [](const QString& title, kit::data::Dataset& list,
                            const QString& column) -> std::optional<QVariantHash> {
                           // The same column serves as the listed field and as the key, searched
                           // by partial key.
                           kit::forms::TDBSelectData select;
                           select.DialogCaption = title;
                           select.ListSource = &list;
                           select.ListField = column;
                           select.KeyField = column;
                           select.FindOptions = kit::forms::TDBSelectData::FindMode::PartialKey;
                           // An accepted dialog over an empty list still gives no choice.
                           // Otherwise the values come from the row the list stands on after the
                           // dialog.
                           if (!select.Execute(QApplication::activeWindow()) || list.isEmpty())
                             return std::nullopt;
                           return kit::data::rowValues(list);
                         });
}

}  // namespace accidents
