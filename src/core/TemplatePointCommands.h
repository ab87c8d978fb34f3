#pragma once

#include <QObject>
#include <QVariant>

#include "core/PointTreeStore.h"

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace kit::forms {
class MasterPointsForm;
}

namespace core {

// The point commands of a template editor whose points form a numbered tree (machine, risk and
// psychosocial templates): a new point is a sub-point of the current one (Insert), "Fő pont"
// turns the point being entered into a main point, saving a new point or deleting one renumbers
// the tree through the point tree store (under the template's lock), "Javítás" repairs the
// numbering, Backspace on the point list goes to the parent, and a point with sub-points is not
// deleted; the point list is tinted by depth. The buttons stand in a bar above the point's fields, where the
// window adds its own.
class TemplatePointCommands : public QObject {
  Q_OBJECT

 public:
  TemplatePointCommands(kit::forms::MasterPointsForm& form, kit::data::Connection& connection,
                        PointTable table);

  QPushButton* ButtonMainPoint = nullptr;  // "Fő pont"
  QPushButton* ButtonRepair = nullptr;     // "Javítás"
  // Adds a command of the window's own to the bar.
  QPushButton* addCommand(const QString& caption, const char* name);

  // The current template's key (null without one).
  QVariant owner() const;

  bool newPoint();
  bool makeMainPoint();
  bool repair();
  bool goToParent();
  // Renumbers the template's points and reloads them, on the point `returnTo` when given.
  bool renumber(const QVariant& returnTo);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  kit::forms::MasterPointsForm& form_;
  kit::data::Connection& connection_;
  PointTable table_;
  QHBoxLayout* bar_ = nullptr;
};

}  // namespace core
