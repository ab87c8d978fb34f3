#include "TFormFeor.h"

#include <QTreeWidget>

#include "kit/data/Connection.h"

namespace masterdata {

TFormFeor::TFormFeor(kit::data::Connection& connection, QWidget* parent)
    : TFormSablon_08(parent), connection_(connection) {
  setObjectName(QStringLiteral("TFormFeor"));
  setWindowTitle(QStringLiteral("FEOR számok"));
}

void TFormFeor::buildTree() {}

bool TFormFeor::find(const QString& text) {
  return search(text);
}

bool TFormFeor::isSelectable(const QTreeWidgetItem* node) const {
  return node && codeOf(node->text(0)).size() == 4;
}

}  // namespace masterdata
