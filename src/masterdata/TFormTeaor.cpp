/*
 * Shows activity codes as a tree built from one flat list: a two-character code opens a division,
 * a three-character code opens a group under it, and a four-character code becomes a leaf. Only
 * leaves can be selected, judged by the code before the first space of the node's text. Accepting
 * the dialog stores chosenValue into lastChoice_.
 */
#include "TFormTeaor.h"

#include <QLineEdit>
#include <QTreeWidget>

#include "CatalogueStore.h"
#include "kit/data/Connection.h"
#include "kit/data/DbError.h"
#include "kit/ui/Commands.h"
#include "kit/ui/Messages.h"

namespace masterdata {

TFormTeaor::TFormTeaor(kit::data::Connection& connection, QWidget* parent)
    : TFormSablon_08(parent), connection_(connection) {
  setObjectName(QStringLiteral("TFormTeaor"));
  setWindowTitle(QStringLiteral("TEÁOR adatai"));
  // Leaving the search field searches, as "Keresés" does.
  connect(EditSearch, &QLineEdit::editingFinished, this, [this] { search(EditSearch->text()); });
  connect(this, &QDialog::accepted, this, [this] { lastChoice_ = chosenValue(); });
  buildTree();
}

void TFormTeaor::buildTree() {
  clearTree();
  kit::ui::runCommand([&] {
    // The list's own order: divisions, each followed by its groups and their classes.
    QTreeWidgetItem* division = nullptr;
    QTreeWidgetItem* group = nullptr;
    for (const CodeListEntry& entry : activityCodes(connection_)) {
      const QString c = entry.code.trimmed();
      const QString text = c + QLatin1Char(' ') + entry.name;
      // A new division clears the current group, so its classes do not land under the previous
      // division's group.
      if (c.size() == 2) {
        division = addNode(nullptr, text, false);
        group = nullptr;
      } else if (c.size() == 3) {
        group = addNode(division, text, false);
      } else if (c.size() == 4) {
        // After "01" and "011", the code "0111" goes under "011"; right after "01", it goes under
        // "01". A code of any other length is skipped.
        addNode(group ? group : division, text, true);
      }
    }
  });
}

bool TFormTeaor::isSelectable(const QTreeWidgetItem* node) const {
  // The first word of the text is the trimmed code, because buildTree writes the code and then a
  // space.
  return node && node->text(0).section(QLatin1Char(' '), 0, 0).size() == 4;
}

}  // namespace masterdata
