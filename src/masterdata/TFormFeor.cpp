#include "TFormFeor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "CatalogueStore.h"
#include "kit/data/Connection.h"
#include "kit/data/DbError.h"
#include "kit/ui/Commands.h"
#include "kit/ui/Messages.h"

namespace masterdata {

TFormFeor::TFormFeor(kit::data::Connection& connection, QWidget* parent)
    : TFormSablon_08(parent), connection_(connection) {
  setObjectName(QStringLiteral("TFormFeor"));
  setWindowTitle(QStringLiteral("FEOR számok"));
  // "Keresés" here also clears the selection when nothing matches, so that a stale node is not
  // taken for the search result.
  disconnect(ButtonSearch, &QPushButton::clicked, this, nullptr);
  connect(ButtonSearch, &QPushButton::clicked, this, [this] { find(EditSearch->text()); });
  connect(EditSearch, &QLineEdit::returnPressed, this, [this] { find(EditSearch->text()); });
  connect(this, &QDialog::accepted, this, [this] { lastChoice_ = chosenValue(); });
  buildTree();
}

void TFormFeor::buildTree() {
  clearTree();
  kit::ui::runCommand([&] {
    // Ordered by code, each group is followed by its subgroups, each subgroup by its
    // occupations. The one-digit main groups are not shown.
    QTreeWidgetItem* group = nullptr;
    QTreeWidgetItem* subgroup = nullptr;
    for (const CodeListEntry& entry : occupationCodes(connection_)) {
      const QString code = entry.code.trimmed();
      const QString text = code + QLatin1Char(' ') + entry.name;
      if (code.size() == 2) {
        group = addNode(nullptr, text, false);
        subgroup = nullptr;
      } else if (code.size() == 3 && group) {
        subgroup = addNode(group, text, false);
      } else if (code.size() == 4 && subgroup) {
        addNode(subgroup, text, true);
      }
    }
  });
}

bool TFormFeor::find(const QString& text) {
  if (search(text)) return true;
  TreeView->clearSelection();
  return false;
}

bool TFormFeor::isSelectable(const QTreeWidgetItem* node) const {
  return node && codeOf(node->text(0)).size() == 4;
}

}  // namespace masterdata
