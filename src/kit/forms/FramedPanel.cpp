#include "FramedPanel.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace kit::forms {

QFrame* framedPanel(QWidget* parent, const char* name, const QString& title, QVBoxLayout** layout) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameShape(QFrame::Box);
  panel->setAutoFillBackground(true);
  *layout = new QVBoxLayout(panel);
  auto* heading = new QLabel(title, panel);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  (*layout)->addWidget(heading);
  panel->hide();
  return panel;
}

}  // namespace kit::forms
