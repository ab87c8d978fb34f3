/*
 * Adds tree-shaped point editing to a master/points form. The constructor puts a command bar above
 * the point fields, hooks the points dataset's before-post, add, save, cancel and remove callbacks
 * and the form's renumbering hook, and filters the point grid's keys. Insert goes through
 * newPoint, which appends a sub-point of the current point. Saving a new point, or the form's own
 * renumbering, runs renumberPoints for the current template's key. "Fő pont" is enabled only after
 * newPoint has started a point, and a save, a cancel or a repair disables it again.
 */
#include "TemplatePointCommands.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/data/DbError.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/TFormSablon03.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DepthTints.h"

namespace core {

using kit::data::Dataset;

TemplatePointCommands::TemplatePointCommands(kit::forms::MasterPointsForm& form,
                                             kit::data::Connection& connection, PointTable table)
    : QObject(&form), form_(form), connection_(connection), table_(std::move(table)) {
  kit::forms::ListPanel& points = form.points();
  // The bar shares the field panel's parent and goes into the points' content layout just before
  // that panel, so it stands above the fields.
  auto* bar = new QWidget(points.PanelAlap->parentWidget());
  bar->setObjectName(QStringLiteral("PanelPontParancsok"));
  bar_ = new QHBoxLayout(bar);
  bar_->setContentsMargins(0, 0, 0, 0);
  // The stretch is the bar's only item here, and addCommand counts on it staying the last one.
  bar_->addStretch(1);
  QVBoxLayout* pointLayout = points.contentLayout();
  pointLayout->insertWidget(pointLayout->indexOf(points.PanelAlap), bar);
  ButtonMainPoint = addCommand(QStringLiteral("Fő pont"), "ButtonMainPoint");
  ButtonRepair = addCommand(QStringLiteral("Javítás"), "ButtonRepair");
  // It stays disabled until newPoint has appended a point.
  ButtonMainPoint->setEnabled(false);
  connect(ButtonMainPoint, &QPushButton::clicked, this, [this] { makeMainPoint(); });
  connect(ButtonRepair, &QPushButton::clicked, this, [this] { repair(); });

  // A point saved without an endpoint flag gets "0"; the renumbering sets the true one.
  points.query().beforePost.add([](Dataset& d) {
    if (d.text(QStringLiteral("engedely")).isEmpty())
      d.setValue(QStringLiteral("engedely"), QStringLiteral("0"));
  });
  // Returning false keeps the list from appending a row of its own, because newPoint has either
  // appended and prepared the point already or refused.
  points.mayAdd = [this](Dataset&) {
    newPoint();
    return false;  // the point is started by newPoint itself
  };
  // Only an inserted point triggers renumbering. Its key is passed on so the reloaded list comes
  // back to it.
  points.afterSave = [this](bool inserted) {
    ButtonMainPoint->setEnabled(false);
    // A new point becomes the last child of its parent and is numbered with the others.
    if (inserted) renumber(form_.points().query().value(table_.keyColumn));
  };
  points.afterCancel = [this] { ButtonMainPoint->setEnabled(false); };
  // A point with no number, or one with no sub-points under the same owner, may be deleted.
  // Otherwise the warning is shown and the deletion is refused.
  points.mayRemove = [this](Dataset& d) {
    const QString number = d.text(QStringLiteral("ertek"));
    if (number.isEmpty() || !hasSubPoints(connection_, table_, d.value(table_.ownerColumn), number))
      return true;
    kit::ui::warn(PointTree::hasChildrenMessage());
    return false;
  };
  // The dataset argument is ignored. Unlike renumber, this neither refreshes the point list nor
  // repositions it.
  form.renumberPoints = [this](Dataset&) { renumberPoints(connection_, table_, owner(), true); };
  form.DBGridPont->datasetModel().setRowStyle(kit::ui::depthTintRowStyle(QStringLiteral("melyseg")));
  form.DBGridPont->installEventFilter(this);
}

QPushButton* TemplatePointCommands::addCommand(const QString& caption, const char* name) {
  QWidget* bar = bar_->parentWidget();
  QPushButton* b = kit::forms::commandButton(bar, caption, name, kit::forms::ButtonFocus::None);
  // Each command goes to the stretch's index, so the commands keep the order in which they were
  // added.
  bar_->insertWidget(bar_->count() - 1, b);  // before the stretch
  return b;
}

QVariant TemplatePointCommands::owner() const {
  const Dataset& t = form_.master().query();
  // This is null when the master query is closed or has no row, and renumbering then gets a null
  // owner.
  return t.isOpen() && !t.isEmpty() ? t.value(table_.ownerKeyColumn) : QVariant();
}

bool TemplatePointCommands::newPoint() {
  Dataset& p = form_.points().query();
  Dataset& t = form_.master().query();
  // A pending edit of a point is refused first, then a pending edit of the template. An empty
  // template gets no point.
  if (form_.points().refuseIfEditing()) return false;
  if (t.isEditing()) {
    kit::ui::refusePendingEdit();  // the template is being edited: saved first
    return false;
  }
  if (t.isEmpty()) return false;
  // A new point is a sub-point of the current one; in an empty template a main point.
  const QString parent = p.isEmpty() ? QString() : p.text(QStringLiteral("ertek"));
  const int depth = p.isEmpty() ? 0 : p.value(QStringLiteral("melyseg")).toInt();
  // PointTree judges the current depth against the table's limit. An empty text means another
  // level is allowed.
  const QString refusal = PointTree::subPointRefusal(depth, table_.depthLimit);
  if (!refusal.isEmpty()) {
    kit::ui::warn(refusal);
    return false;
  }
  // The append and its two values run as one command. If it fails, the button stays disabled and
  // the focus does not move.
  if (!kit::ui::runCommand([&] {
        p.append();
        p.setValue(QStringLiteral("szulo"), parent.isEmpty() ? QVariant() : QVariant(parent));
        p.setValue(QStringLiteral("melyseg"), depth + 1);
      }))
    return false;
  ButtonMainPoint->setEnabled(true);
  // The focus moves only when the field panel has a control named "szoveg".
  if (QWidget* text = form_.points().PanelAlap->control(QStringLiteral("szoveg"))) text->setFocus();
  return true;
}

bool TemplatePointCommands::makeMainPoint() {
  Dataset& p = form_.points().query();
  // Only a point still being inserted is turned. It gets depth 1 and no parent before its save
  // triggers the renumbering.
  if (p.state() != Dataset::State::Insert) return false;
  p.setValue(QStringLiteral("melyseg"), 1);
  p.setValue(QStringLiteral("szulo"), QVariant());
  return true;
}

bool TemplatePointCommands::renumber(const QVariant& returnTo) {
  Dataset& p = form_.points().query();
  if (!kit::ui::runCommand([&] {
        renumberPoints(connection_, table_, owner(), true);
        p.refresh();
        // With a null or invalid key, the list stays wherever refresh leaves it.
        if (returnTo.isValid() && !returnTo.isNull()) p.locate(table_.keyColumn, returnTo);
      }))
    return false;
  return true;
}

bool TemplatePointCommands::repair() {
  Dataset& p = form_.points().query();
  if (form_.master().query().isEmpty() || form_.points().refuseIfEditing()) return false;
  // The current point's key is kept so the repaired list returns to the same point.
  const QVariant current = p.isEmpty() ? QVariant() : p.value(table_.keyColumn);
  const bool done = renumber(current);
  ButtonMainPoint->setEnabled(false);
  form_.DBGridPont->setFocus();
  return done;
}

bool TemplatePointCommands::goToParent() {
  Dataset& p = form_.points().query();
  // Nothing happens on an empty list or during an edit. A point with an empty "szulo" has no
  // parent to go to.
  if (p.isEmpty() || p.isEditing()) return false;
  const QString parent = p.text(QStringLiteral("szulo"));
  if (parent.isEmpty()) return false;
  try {
    // The parent is found by its number in the "ertek" column. A database error is shown and gives
    // false.
    return p.locate(QStringLiteral("ertek"), parent);
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
}

bool TemplatePointCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form_.DBGridPont && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
    goToParent();
    // Backspace on the grid is always consumed, even when goToParent cannot move.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace core
