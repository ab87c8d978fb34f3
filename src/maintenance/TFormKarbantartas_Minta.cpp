/*
 * Builds the maintenance plan template window on a two-page master/detail form, with templates as
 * the master and their tasks as the detail. The constructor fills both page specs and passes them
 * to setup(), then hooks callbacks into the panels and the task dataset. mayAdd computes
 * newNumber_, and onNewRecord writes it into the new row. beforePost keeps the sort key in step
 * with the number. postRow saves the task, stamps the template and renumbers, and afterSave
 * reloads both lists on the saved task. Deleting and duplicating go through the maintenance store
 * functions, and each is followed by a reload through moveMaster.
 */
#include "TFormKarbantartas_Minta.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "MaintenanceRules.h"
#include "MaintenanceStore.h"
#include "core/DM.h"
#include "core/StampNow.h"
#include "kit/data/DbError.h"
#include "kit/forms/FormPieces.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/ValueLabel.h"

namespace maintenance {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;

namespace {

// These are the template key, the task key and the task column that holds its template's key.
// Locating rows and renumbering rely on these exact column names.
const QString kKey = QStringLiteral("karbantartas_minta_kod");
const QString kTaskKey = QStringLiteral("karbantartas_mintapont_kod");
const QString kOwner = QStringLiteral("karbantartas_mintapont_tkod");

// The two fixed fields come first, then one check box for each entry of frequencies(), in the
// order it gives them, all under one group caption.
std::vector<FieldSpec> taskFields() {
  std::vector<FieldSpec> fields{
      {.caption = "Sorszám:", .column = "sorszam", .required = true, .width = 80},
      {.caption = "Vizsgált pont:", .column = "szoveg"},
  };
  for (const Frequency& f : frequencies())
    fields.push_back(
        {.caption = f.caption, .column = f.column, .kind = Kind::Check, .group = " Gyakoriság "});
  return fields;
}

}  // namespace

TFormKarbantartas_Minta::TFormKarbantartas_Minta(core::TDM& dm, QWidget* parent)
    : TFormSablon03(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormKarbantartas_Minta"));
  setWindowTitle(QStringLiteral("Karbantartási terv minta készítése"));

  Master master;
  master.query = templateList(dm.ZConnection);
  master.columns = {{"karbantartas_minta_kod", "Sorszám", 70}, {"nev", "Karbantartási terv megnevezése", 0}};
  master.fields = {
      {.caption = "A jegyzőkönyv megnevezése:", .column = "nev", .required = true},
      {.caption = "Jegyzőkönyv felvételének dátuma:",
       .column = "c_date",
       .kind = Kind::Date,
       .readOnly = true},
      {.caption = "Jegyzőkönyv módosítási dátuma:", .column = "m_date", .kind = Kind::Date, .readOnly = true},
  };
  master.searchColumn = QStringLiteral("nev");
  master.nameColumn = QStringLiteral("nev");
  master.pageCaption = QStringLiteral("Karbantartási terv minták <F9>");

  Points points;
  points.query = templateTaskList(dm.ZConnection);
  points.columns = {{"sorszam", "Sorszám", 70}, {"szoveg", "Vizsgált pont", 0}};
  points.fields = taskFields();
  points.searchColumn = QStringLiteral("szoveg");
  // Tasks are tied to the current template through the tkod parameter and the owner column kOwner.
  points.masterParam = QStringLiteral("tkod");
  points.masterColumn = kOwner;
  points.pageCaption = QStringLiteral("Karbantartási pontok <F9>");
  setup(std::move(master), std::move(points));
  setContentWidth(850);
  // button() returns a pointer that may be null, so the print button is hidden only when the task
  // panel has one.
  if (QPushButton* print = this->points().button(ListPanel::Command::Print)) print->hide();

  // The characters the task's text may still take, beside it.
  auto* counter = new QFormLayout;
  // The label is parented beside the edit panel. The form layout holding it is inserted at the
  // index just after PanelAlap, so the counter sits directly below the edit fields.
  LabelRemaining = new kit::ui::ValueLabel(this->points().PanelAlap->parentWidget());
  LabelRemaining->setObjectName(QStringLiteral("LabelRemaining"));
  kit::forms::addCaptionedLine(counter, QStringLiteral("Még beírható karakterek:"), LabelRemaining);
  QVBoxLayout* pointLayout = this->points().contentLayout();
  pointLayout->insertLayout(pointLayout->indexOf(this->points().PanelAlap) + 1, counter);
  // If the szoveg control is not a QLineEdit, qobject_cast yields null, nothing is connected, and
  // the counter label is never updated.
  if (auto* text = qobject_cast<QLineEdit*>(this->points().PanelAlap->control(QStringLiteral("szoveg"))))
    connect(text, &QLineEdit::textChanged, this, [this] { showRemaining(); });

  // One row in editing at a time: a template and its tasks wait for each other.
  this->master().busyElsewhere = [this] { return this->points().query().isEditing(); };
  this->points().busyElsewhere = [this] { return this->master().query().isEditing(); };

  // A new task goes after the current one, with no frequency ticked.
  Dataset& p = this->points().query();
  // Adding is refused while there is no template. Otherwise newTaskNumber gets whether the list is
  // empty and the current task's number (0 for an empty list), and its result waits in newNumber_
  // for onNewRecord.
  this->points().mayAdd = [this](Dataset& tasks) {
    if (this->master().query().isEmpty()) return false;
    newNumber_ =
        newTaskNumber(tasks.isEmpty(), tasks.isEmpty() ? 0 : tasks.value(QStringLiteral("sorszam")).toInt());
    return true;
  };
  // This reads newNumber_ as mayAdd last left it (1 before any add). The number and its sort key
  // are written together, and every frequency flag starts false rather than null.
  p.onNewRecord.add([this](Dataset& task) {
    task.setValue(QStringLiteral("sorszam"), newNumber_);
    task.setValue(QStringLiteral("sorszamszov"), taskSortKey(newNumber_));
    for (const Frequency& f : frequencies()) task.setValue(f.column, false);
  });
  // A task with no number keeps its sort key. Otherwise the key is rewritten only when it differs,
  // so an unchanged number adds no modified field.
  p.beforePost.add([](Dataset& task) {
    if (task.isNull(QStringLiteral("sorszam"))) return;
    const QString sortKey = taskSortKey(task.value(QStringLiteral("sorszam")).toInt());
    if (task.text(QStringLiteral("sorszamszov")) != sortKey)
      task.setValue(QStringLiteral("sorszamszov"), sortKey);
  });
  // Saved with its template's change stamp; a new task, or one given another number, numbers
  // the tasks afresh: all in the save's transaction.
  this->points().postRow = [this](Dataset& task) {
    // Both the move test and the owner are read before post(), while the row still shows the
    // edit's state and changed fields. A new row always counts as moved.
    const bool moved = task.state() == Dataset::State::Insert ||
                       task.modifiedFields().contains(QStringLiteral("sorszam"), Qt::CaseInsensitive);
    const QVariant owner = task.value(kOwner);
    task.post();
    stampTemplateChanged(dm_.ZConnection, owner, core::stampNow(dm_));
    // Renumbering gets the saved task's key along with the template, and runs only for a new or
    // renumbered task. The stamp is written on every save.
    if (moved) renumberTemplateTasks(dm_.ZConnection, owner, task.value(kTaskKey));
  };
  // The bool passed to afterSave is ignored. The reload is done on the key the task dataset holds
  // after the save.
  this->points().afterSave = [this](bool) { showSavedTask(this->points().query().value(kTaskKey)); };
  // A deleted task leaves no gap (in the delete's transaction).
  renumberPoints = [this](Dataset&) {
    // Renumbering and stamping use the template that is current when the task is deleted, not a
    // value read from the deleted row.
    const QVariant owner = this->master().query().value(kKey);
    renumberTemplateTasks(dm_.ZConnection, owner);
    stampTemplateChanged(dm_.ZConnection, owner, core::stampNow(dm_));
  };
  // A template goes with its tasks, in one transaction.
  this->master().removeRow = [this](Dataset& t) {
    // A range of 0..0 makes the QProgressBar a busy indicator. repaint() draws the panel at once,
    // before the delete blocks the event loop.
    PanelProgress->show();
    ProgressDelete->setRange(0, 0);
    PanelProgress->repaint();
    try {
      deleteTemplate(dm_.ZConnection, t.value(kKey));
    } catch (...) {
      PanelProgress->hide();
      throw;
    }
    PanelProgress->hide();
    // The master list is refreshed through moveMaster, so the task list follows the row the master
    // lands on.
    moveMaster([&t] { t.refresh(); });
  };
  duplicate = [this] { duplicateTemplate(); };
}

// A missing or non-QLineEdit text control counts as empty text when the remaining characters are
// computed.
void TFormKarbantartas_Minta::showRemaining() {
  auto* text = qobject_cast<QLineEdit*>(points().PanelAlap->control(QStringLiteral("szoveg")));
  LabelRemaining->setText(QString::number(remainingTaskCharacters(text ? text->text() : QString())));
}

// The template key is captured before the refresh. After the refresh the master is relocated to
// that key, then the task list is relocated to the saved task, all inside one runCommand.
void TFormKarbantartas_Minta::showSavedTask(const QVariant& task) {
  // The template's change stamp and the tasks' numbers are read again, on the task saved.
  Dataset& t = master().query();
  Dataset& p = points().query();
  const QVariant owner = t.value(kKey);
  kit::ui::runCommand([&] {
    moveMaster([&] {
      t.refresh();
      t.locate(kKey, owner);
    });
    p.locate(kTaskKey, task);
  });
}

// Returns false without doing anything while a row is in edit or there is no template. A refusal
// shows a warning and a database error shows the error dialog, both returning false. Any other
// exception propagates.
bool TFormKarbantartas_Minta::duplicateTemplate() {
  Dataset& t = master().query();
  if (master().refuseIfEditing() || t.isEmpty()) return false;
  const QVariant source = t.value(kKey);
  try {
    maintenance::duplicateTemplate(dm_.ZConnection, source, core::stampNow(dm_));
  } catch (const MaintenanceRefused& refused) {
    kit::ui::warn(refused.message());
    return false;
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  // The progress bar is filled to its maximum once the store call has returned without an
  // exception.
  ProgressDuplicate->setValue(ProgressDuplicate->maximum());
  // Both lists again, on the source template.
  return kit::ui::runCommand([&] {
    moveMaster([&] {
      t.refresh();
      t.locate(kKey, source);
    });
  });
}

}  // namespace maintenance
