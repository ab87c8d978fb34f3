/*
 * Runs the psychosocial template form: page one lists the templates, and page two lists the points
 * of the current template, filtered through the point query's "tkod" parameter. The point tree's
 * commands come from core::TemplatePointCommands, and a counter under the point text shows how
 * many of TextWidth characters are left. Saving a point also stamps its owning template.
 * Duplicating a template and printing the blank form run through kit::ui::runCommand and
 * kit::report::produceAndPreview, and F5 prints from either page.
 */
#include "TFormKockazat_PszMinta.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "PsychosocialDocuments.h"
#include "PsychosocialStore.h"
#include "core/DM.h"
#include "core/PointTreeStore.h"
#include "core/StampNow.h"
#include "core/TemplatePointCommands.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/widgets/ValueLabel.h"

namespace risk {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;

namespace {
// The template key column. Duplicate and print read it from the master row, and after a duplicate
// the refreshed list is moved back onto the source template by it.
const QString kKey = QStringLiteral("kockazat_pszminta_kod");
}  // namespace

TFormKockazat_PszMinta::TFormKockazat_PszMinta(core::TDM& dm, QWidget* parent)
    : TFormSablon03(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormKockazat_PszMinta"));
  setWindowTitle(QStringLiteral("Pszichoszociális felmérő minta jegyzőkönyv felvétele"));

  Master master;
  master.query = psychosocial::templateList(dm.ZConnection);
  master.columns = {{"kockazat_pszminta_kod", "Sorszám", 70}, {"nev", "Minta név", 0}};
  master.fields = {{.caption = "Pszichoszociális vizsgálati minta neve:", .column = "nev"}};
  master.searchColumn = QStringLiteral("nev");
  master.nameColumn = QStringLiteral("nev");
  master.pageCaption = QStringLiteral("Törzs adatainak felvétele <F9>");

  Points points;
  points.query = psychosocial::templatePointList(dm.ZConnection);
  points.columns = {{"ertek", "Sorszám", 90}, {"vegpont", "Végpont", 60}, {"szoveg", "Vizsgálati szöveg", 0}};
  points.fields = {{.caption = "Címsor szövege (max. 255):", .column = "szoveg", .kind = Kind::Memo}};
  points.searchColumn = QStringLiteral("ertek");
  // The current template's key is passed to the point query as "tkod". kockazat_pszmintapont_tkod
  // is the point's column holding that key, and postRow reads the same column to find the template
  // to stamp.
  points.masterParam = QStringLiteral("tkod");
  points.masterColumn = QStringLiteral("kockazat_pszmintapont_tkod");
  points.pageCaption = QStringLiteral("Jegyzőkönyvi pontok <F9>");
  // The panels, buttons and layouts used below are built from these specs by setup, so every tweak
  // comes after this call.
  setup(std::move(master), std::move(points));
  setContentWidth(900);
  this->points().PanelAlap->control(QStringLiteral("szoveg"))->setMaximumHeight(110);
  // The point page has no print button of its own; printing goes through the master's onPrint and
  // F5.
  if (QPushButton* print = this->points().button(ListPanel::Command::Print)) print->hide();
  this->master().onPrint = [this] { printBlankForm(); };

  // The point tree's commands: "Fő pont" (the numbering repairs itself at every save).
  pointCommands_ =
      new core::TemplatePointCommands(*this, dm.ZConnection, core::PointTable::psychosocialTemplate());
  ButtonMainPoint = pointCommands_->ButtonMainPoint;
  pointCommands_->ButtonRepair->hide();

  // The characters still free of the point's text, below the text.
  LabelCounter = new kit::ui::ValueLabel(this);
  LabelCounter->setObjectName(QStringLiteral("LabelCounter"));
  LabelCounter->setAccessibleName(QStringLiteral("Még beírható karakterek"));
  auto* counterRow = new QHBoxLayout;
  counterRow->addStretch(1);
  counterRow->addWidget(LabelCounter);
  QVBoxLayout* pointLayout = this->points().contentLayout();
  // The counter row goes directly below the point's edit panel in the point page layout.
  pointLayout->insertLayout(pointLayout->indexOf(this->points().PanelAlap) + 1, counterRow);
  // The counter follows typing only when the "szoveg" control is a QPlainTextEdit; otherwise it
  // keeps the value set by the first call.
  if (auto* text = qobject_cast<QPlainTextEdit*>(this->points().PanelAlap->control(QStringLiteral("szoveg"))))
    connect(text, &QPlainTextEdit::textChanged, this, [this] { showCounter(); });
  // The first call fills the label before anything is typed.
  showCounter();

  // Saving a point changes its template: its modification stamp goes in the same transaction.
  this->points().postRow = [this](Dataset& d) {
    // The row is posted before the stamp is written, so a post that throws leaves the template
    // unstamped.
    d.post();
    core::stampOwner(dm_.ZConnection, core::PointTable::psychosocialTemplate(),
                     d.value(QStringLiteral("kockazat_pszmintapont_tkod")), core::stampNow(dm_));
  };
  duplicate = [this] { duplicateTemplate(); };
}

void TFormKockazat_PszMinta::showCounter() {
  const auto* text = qobject_cast<QPlainTextEdit*>(points().PanelAlap->control(QStringLiteral("szoveg")));
  // For example, 40 characters typed shows 255 - 40 = 215; with no text control it shows 255.
  LabelCounter->setText(QString::number(TextWidth - (text ? text->toPlainText().size() : 0)));
}

bool TFormKockazat_PszMinta::duplicateTemplate() {
  Dataset& t = master().query();
  // With no template there is nothing to copy, so the command reports false.
  if (t.isEmpty()) return false;
  // The source key is taken before the copy is made, because the refresh below moves the cursor.
  const QVariant source = t.value(kKey);
  return kit::ui::runCommand([&] {
    psychosocial::duplicateTemplate(dm_.ZConnection, source, core::stampNow(dm_));
    ProgressDuplicate->setValue(ProgressDuplicate->maximum());
    // After the refresh the cursor returns to the source template, not to the new copy.
    moveMaster([&] {
      t.refresh();
      t.locate(kKey, source);
    });
  });
}

bool TFormKockazat_PszMinta::printBlankForm() {
  // Printing is refused while either page has an unsaved edit, or when there is no template.
  if (master().refuseIfEditing() || points().refuseIfEditing() || master().query().isEmpty()) return false;
  const Dataset& t = master().query();
  psychosocial::BlankFormPrint input;
  input.surveyTemplate = {{kKey, t.value(kKey)}, {QStringLiteral("nev"), t.value(QStringLiteral("nev"))}};
  return kit::report::produceAndPreview(
      [&] {
        // The points are read inside the producer, so they are fetched when the preview is
        // produced.
        input.points = psychosocial::readTemplatePoints(dm_.ZConnection, t.value(kKey));
        return kit::report::prepare(psychosocial::blankSurveyForm(input));
      },
      false);
}

void TFormKockazat_PszMinta::keyPressEvent(QKeyEvent* event) {
  // The blank form is printed from either page.
  if (event->key() == Qt::Key_F5) {
    // F5 is consumed here and is not passed on to the base form.
    printBlankForm();
    return;
  }
  TFormSablon03::keyPressEvent(event);
}

}  // namespace risk
