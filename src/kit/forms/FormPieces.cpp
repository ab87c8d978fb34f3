/*
 * Small steps the windows share: a command button, a captioned form line, putting the current row
 * into editing for a command, and reading a look-up column. The two data steps run their work
 * through kit::ui::runCommand and turn its failure into a false or empty result.
 */
#include "FormPieces.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "EditPanel.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/TableStatements.h"
#include "kit/ui/Commands.h"
#include "kit/ui/Messages.h"

namespace kit::forms {

QPushButton* commandButton(QWidget* parent, const QString& caption, const char* name, ButtonFocus focus) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  if (focus == ButtonFocus::None) b->setFocusPolicy(Qt::NoFocus);
  return b;
}

void addCaptionedLine(QFormLayout* form, const QString& caption, QWidget* control) {
  auto* label = new QLabel(caption, control->parentWidget());
  label->setBuddy(control);
  control->setAccessibleName(captionName(caption));
  form->addRow(label, control);
}

bool editForCommand(kit::data::Dataset& dataset) {
  if (dataset.isEditing()) return true;
  // An empty dataset has no current row to edit, so no command is run and nothing is shown to the
  // user.
  if (dataset.isEmpty()) return false;
  return kit::ui::runCommand([&] { dataset.edit(); });
}

QStringList lookupValues(kit::data::Connection& connection, const QString& table, const QString& column) {
  QStringList values;
  // If columnValues fails, the assignment never happens, so the empty list declared above is
  // returned.
  kit::ui::runCommand([&] { values = kit::data::columnValues(connection, table, column); });
  return values;
}

}  // namespace kit::forms
