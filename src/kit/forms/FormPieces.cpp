#include "FormPieces.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "EditPanel.h"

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

}  // namespace kit::forms
