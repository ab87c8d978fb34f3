/*
 * Edits the risk templates on TFormSablon03: the template list and fields on the master page, and
 * the point tree of the current template on the points page. The constructor sets up both pages
 * and adds the converter button. TemplatePointCommands provides the point tree's commands, and the
 * two copy buttons are added beside them. It also installs a save hook that stamps the owning
 * template and a duplicate hook. copyPoint only works while a point is being edited; copying with
 * sub-points first saves the point so that it has a key, and the subtree is copied under it.
 */
#include "TFormKockazat_Minta.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "Pickers.h"
#include "RiskTemplateStore.h"
#include "core/DM.h"
#include "core/PointTreeStore.h"
#include "core/StampNow.h"
#include "core/TemplatePointCommands.h"
#include "kit/data/DbError.h"
#include "kit/forms/FormPieces.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/DBGrid.h"

namespace risk {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;

namespace {

// The key column of a template; kPointKey is the key column of a point.
const QString kKey = QStringLiteral("kockazat_minta_kod");
const QString kPointKey = QStringLiteral("kockazat_mintapont_kod");

// Where a copied point comes from, and the texts its copies take.
core::PointSource sourceOf(TFormKockazat_Minta::CopySource source,
                           const kit::forms::TemplatePointPicker::Choice& choice) {
  // A machine template source carries only its wording, while a risk template source carries all
  // three texts. copyPoint writes exactly these columns and passes the same list to copySubPoints.
  if (source == TFormKockazat_Minta::CopySource::MachineTemplate)
    return {core::PointTable::machineTemplate(), choice.templateKey, choice.pointKey, {"szoveg"}};
  return {core::PointTable::riskTemplate(),
          choice.templateKey,
          choice.pointKey,
          {"szoveg", "eszrevetel", "javaslat"}};
}

}  // namespace

QString TFormKockazat_Minta::copyOnlyWhileEditingMessage() {
  return QStringLiteral("Csak szerkesztési állapotban lehet pontot másolni!");
}

TFormKockazat_Minta::TFormKockazat_Minta(core::TDM& dm, QWidget* parent) : TFormSablon03(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormKockazat_Minta"));
  setWindowTitle(QStringLiteral("Kockázati minta jegyzőkönyvek"));

  // "tipus" is a required combo whose choices are filled in by beforeShowing.
  Master master;
  master.query = riskTemplateList(dm.ZConnection);
  master.columns = {{"nev", "Jegyzőköny neve", 480}, {"tipus", "Tipusa", 0}};
  master.fields = {
      {.caption = "Elemzés neve:", .column = "nev"},
      {.caption = "Típusa:",
       .column = "tipus",
       .kind = Kind::ComboText,
       .required = true,
       .displayLabel = "Tipusa"},
  };
  master.searchColumn = QStringLiteral("nev");
  master.nameColumn = QStringLiteral("nev");
  master.pageCaption = QStringLiteral("Törzs adatainak felvétele <F9>");

  Points points;
  // "Végpont": X for a point without sub-points.
  points.query = riskTemplatePointList(dm.ZConnection);
  points.columns = {{"ertek", "Sorszám", 90}, {"vegpont", "Végpont", 60}, {"szoveg", "Szöveg", 0}};
  points.fields = {
      {.caption = "Címsor:", .column = "szoveg", .kind = Kind::Memo},
      {.caption = "Észrevétel a kockázattal kapcsolatban:", .column = "eszrevetel", .kind = Kind::Memo},
      {.caption = "Javaslat a kockázat elkerülésére:", .column = "javaslat", .kind = Kind::Memo},
  };
  // Points are searched by their sequence number, not by their text.
  points.searchColumn = QStringLiteral("ertek");
  points.masterParam = QStringLiteral("tkod");
  // Each point names its template in this column; stampTemplate reads the same column to find the
  // template to stamp.
  points.masterColumn = QStringLiteral("kockazat_mintapont_tkod");
  points.pageCaption = QStringLiteral("Jegyzőkönyvi pontok <F9>");
  setup(std::move(master), std::move(points));
  setContentWidth(900);
  this->master().setSortColumns({{QStringLiteral("nev"), riskTemplateOrder(RiskTemplateOrder::Name)},
                                 {QStringLiteral("tipus"), riskTemplateOrder(RiskTemplateOrder::Type)}});
  // button may return null, which is why the check comes before hiding.
  if (QPushButton* print = this->points().button(ListPanel::Command::Print)) print->hide();
  // The three texts of a point share the page with the list of points.
  for (const char* text : {"szoveg", "eszrevetel", "javaslat"})
    this->points().PanelAlap->control(QLatin1String(text))->setMaximumHeight(110);

  // The converter's command on the template page, below the template's fields.
  ButtonConvert = kit::forms::commandButton(&this->master(), QStringLiteral("Gép  konvertálása  kockázattá"),
                                            "ButtonConvert", kit::forms::ButtonFocus::None);
  auto* convertRow = new QHBoxLayout;
  convertRow->addStretch(1);
  convertRow->addWidget(ButtonConvert);
  QVBoxLayout* masterLayout = this->master().contentLayout();
  // Inserted just above the navigator, so the button sits below the template's fields. If the
  // navigator is not in this layout, indexOf gives -1 and insertLayout appends the row at the end.
  masterLayout->insertLayout(masterLayout->indexOf(this->master().DBNavPanel), convertRow);
  connect(ButtonConvert, &QPushButton::clicked, this, [this] { convertMachineTemplate(); });

  // The point tree's commands, and the two copies beside them.
  pointCommands_ = new core::TemplatePointCommands(*this, dm.ZConnection, core::PointTable::riskTemplate());
  // These buttons are created and owned by pointCommands_; the form's members are aliases.
  ButtonMainPoint = pointCommands_->ButtonMainPoint;
  ButtonRepair = pointCommands_->ButtonRepair;
  ButtonCopyPoint = pointCommands_->addCommand(QStringLiteral("Pont másolás"), "ButtonCopyPoint");
  ButtonMachinePoint = pointCommands_->addCommand(QStringLiteral("Gép/eszköz"), "ButtonMachinePoint");
  ButtonMachinePoint->setToolTip(QStringLiteral("Pont átvétele gépvizsgálati minta jegyzőkönyvből"));
  connect(ButtonCopyPoint, &QPushButton::clicked, this, [this] { copyPoint(CopySource::RiskTemplate); });
  connect(ButtonMachinePoint, &QPushButton::clicked, this,
          [this] { copyPoint(CopySource::MachineTemplate); });

  // Saving a point changes its template: its modification stamp is written in the same transaction.
  this->points().postRow = [this](Dataset& d) {
    // The row is posted before stamping, so a failed save writes no stamp, and the stamp uses the
    // template key of the saved row.
    d.post();
    stampTemplate(d);
  };
  // The base form's duplicate command calls this; the bool result is dropped.
  duplicate = [this] { duplicateTemplate(); };

  // A hidden notice inside the client panel; copyPoint shows it only while sub-points are being
  // copied.
  auto* copying = new QFrame(PanelClient);
  copying->setObjectName(QStringLiteral("PanelCopying"));
  copying->setFrameShape(QFrame::Box);
  auto* copyingLayout = new QVBoxLayout(copying);
  copyingLayout->addWidget(
      new QLabel(QStringLiteral("Pont másolása és újra sorszámozása folyamatban!"), copying));
  copying->hide();
  PanelClient->layout()->addWidget(copying);
  PanelCopying = copying;
}

// The type choices are read again before each showing, so newly added types appear in the combo.
void TFormKockazat_Minta::beforeShowing() {
  master().PanelAlap->setChoices(QStringLiteral("tipus"),
                                 kit::forms::lookupValues(dm_.ZConnection, QStringLiteral("kockazat_tipus"),
                                                          QStringLiteral("tipusnev")));
}

void TFormKockazat_Minta::stampTemplate(Dataset& points) {
  stampTemplateChanged(dm_.ZConnection, points.value(QStringLiteral("kockazat_mintapont_tkod")),
                       core::stampNow(dm_));
}

// ---------------------------------------------------------------- copying points

bool TFormKockazat_Minta::copyPoint(CopySource source) {
  // The copied texts overwrite the point's values in its edit buffer, so the point must be in edit
  // or insert state.
  Dataset& p = points().query();
  if (!p.isEditing()) {
    kit::ui::warn(copyOnlyWhileEditingMessage());
    return false;
  }
  const std::optional<kit::ui::PointChoice> choice = kit::ui::pick(
      source == CopySource::RiskTemplate ? pickers::RiskTemplatePoint : pickers::MachineTemplatePoint, dm_);
  // The picker returns nothing when the user leaves it.
  if (!choice) return false;  // "Kilépés": the point keeps its texts
  const core::PointSource from = sourceOf(source, *choice);
  for (const QString& column : from.columns) p.setValue(column, choice->values.value(column));
  // Without sub-points the texts stay unsaved in the buffer, and the user saves or cancels them as
  // usual.
  if (!choice->withSubPoints) return true;

  // The point is saved (and numbered), then the chosen point's sub-points are copied under it.
  PanelCopying->show();
  // repaint paints the notice at once, because the copy runs on the GUI thread without returning
  // to the event loop.
  PanelCopying->repaint();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString refusal;
  bool done = false;
  // If saving fails, nothing is copied and the method returns false without any further message
  // here.
  if (points().commandPost()) {
    // The key is read after saving, so a newly inserted point already has one.
    const QVariant target = p.value(kPointKey);
    try {
      core::copySubPoints(dm_.ZConnection, core::PointTable::riskTemplate(), pointCommands_->owner(), target,
                          from, &refusal);
      // Reading the list again brings in the copied sub-points, and locate returns the cursor to
      // the target point.
      p.refresh();
      p.locate(kPointKey, target);
      done = true;
    } catch (const core::PointRefused& e) {
      refusal = e.message();
    } catch (const kit::data::DbError& e) {
      QApplication::restoreOverrideCursor();
      PanelCopying->hide();
      kit::ui::showError(e);
      return false;
    }
  }
  QApplication::restoreOverrideCursor();
  PanelCopying->hide();
  // A refusal reported through the out-parameter is shown even when the copy succeeded.
  if (!refusal.isEmpty()) kit::ui::warn(refusal);
  return done;
}

// ---------------------------------------------------------------- duplicating and converting

bool TFormKockazat_Minta::duplicateTemplate() {
  Dataset& t = master().query();
  // With no template there is nothing to duplicate.
  if (t.isEmpty()) return false;
  const QVariant source = t.value(kKey);
  if (!kit::ui::runCommand([&] {
        risk::duplicateTemplate(dm_.ZConnection, source, core::stampNow(dm_));
        // The bar jumps to its maximum once the copy has been made.
        ProgressDuplicate->setValue(ProgressDuplicate->maximum());
        // The list is read again and the cursor is moved back to the source template, not to the
        // new copy.
        moveMaster([&] {
          t.refresh();
          t.locate(kKey, source);
        });
      }))
    return false;
  return true;
}

bool TFormKockazat_Minta::convertMachineTemplate() {
  // Refused while the template is being edited, so unsaved changes are not lost when the list is
  // read again.
  if (master().refuseIfEditing()) return false;
  // The converter; the key of the template it made last, null when it made none.
  const QVariant made = kit::ui::pick(pickers::ConvertedTemplate, dm_).value_or(QVariant());
  // The list is read again, on the template made last when there is one.
  Dataset& t = master().query();
  // The list is read again even when nothing was made; the result of runCommand is ignored.
  kit::ui::runCommand([&] {
    moveMaster([&] {
      t.refresh();
      if (!made.isNull()) t.locate(kKey, made);
    });
  });
  // The result depends only on whether the converter made a template, not on whether the list
  // could be read again.
  return !made.isNull();
}

}  // namespace risk
