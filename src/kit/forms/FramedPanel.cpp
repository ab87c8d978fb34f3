/*
 * Gives a QFrame the boxed, filled look of a floating panel, with a bold heading as the first item
 * of its vertical layout; framedPanel makes a named frame in that look and hides it.
 */
#include "FramedPanel.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace kit::forms {

QFrame* framedPanel(QWidget* parent, const char* name, const QString& title, QVBoxLayout** layout) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  *layout = frameAsPanel(panel, title);
  panel->hide();
  return panel;
}

QVBoxLayout* frameAsPanel(QFrame* panel, const QString& title) {
  panel->setFrameShape(QFrame::Box);
  panel->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(panel);
  auto* heading = new QLabel(title, panel);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  return layout;
}

}  // namespace kit::forms
