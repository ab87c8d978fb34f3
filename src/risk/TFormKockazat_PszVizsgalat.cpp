/*
 * Runs the psychosocial examination form. Page one lists the examinations of the working context,
 * which is bound through the "pkod" and "tkod" parameters that site() reads back. Page two lists
 * the points of the current examination. New and copied examinations are written by the psz store
 * functions, and reloadExaminations then refreshes the list and moves the cursor onto the new key.
 * Saving renumbers the site's examinations, and deleting reloads the list. On the point page, a
 * change of harm sets the level. A change of finding, and every scroll, open, post and cancel,
 * calls followPoint, which shows the finding only on endpoints and shows harm and level only when
 * the finding is ticked. Printing first loads a rich-text general text file, then builds the
 * document inside the preview producer.
 */
#include "TFormKockazat_PszVizsgalat.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Pickers.h"
#include "PsychosocialDocuments.h"
#include "PsychosocialRules.h"
#include "PsychosocialStore.h"
#include "core/DM.h"
#include "core/StampNow.h"
#include "kit/data/DbError.h"
#include "kit/data/RowValues.h"
#include "kit/forms/FloatingList.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/richtext/Rtf.h"
#include "kit/sys/Clock.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DepthTints.h"
#include "kit/widgets/ValueLabel.h"

namespace risk {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;
namespace psz = risk::psychosocial;

namespace {

const QString kKey = QStringLiteral("kockazat_pszelemzes_kod");
const QString kFinding = QStringLiteral("megallapitas");
const QString kHarm = QStringLiteral("artalom");
const QString kLevel = QStringLiteral("kockazat");

// An empty list is not an endpoint. Otherwise any "engedely" text other than "0" makes one, so a
// row whose text is "0" is a group point, and followPoint hides all three assessment fields for
// it.
bool isEndpoint(const Dataset& points) {
  return !points.isEmpty() && points.text(QStringLiteral("engedely")) != QLatin1String("0");
}

// The five levels with their harm categories and definitions, read only.
QTableWidget* levelTable(QWidget* parent) {
  // There is one row for each entry of riskLevels, and the row index is used as the level number
  // for harmsOfLevel and levelDefinition.
  auto* table = new QTableWidget(int(psz::riskLevels().size()), 3, parent);
  table->setObjectName(QStringLiteral("TableLevels"));
  table->setAccessibleName(QStringLiteral("Kockázati szintek"));
  table->setHorizontalHeaderLabels({QStringLiteral("Súlyosság, ártalom hatása"),
                                    QStringLiteral("Kockázat szintje"), QStringLiteral("Definiálás")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setWordWrap(true);
  for (int level = 0; level < table->rowCount(); ++level) {
    // All harms of a level share one cell, one per line.
    table->setItem(level, 0, new QTableWidgetItem(psz::harmsOfLevel(level).join(QLatin1Char('\n'))));
    table->setItem(level, 1, new QTableWidgetItem(psz::riskLevels().at(level)));
    table->setItem(level, 2, new QTableWidgetItem(psz::levelDefinition(level)));
  }
  table->setColumnWidth(0, 200);
  table->setColumnWidth(1, 130);
  table->horizontalHeader()->setStretchLastSection(true);
  // Rows are sized after the column widths are set, so the wrapped definitions grow their rows.
  table->resizeRowsToContents();
  return table;
}

}  // namespace

QString TFormKockazat_PszVizsgalat::helpLines() {
  // buildPointPage splits this text on '\n' and makes one label per piece, so the break decides
  // where the panel's two lines divide.
  return QStringLiteral(
             "Ha a Megállapítás jelölőnégyzetében nincs pipa (nincs bejelölve), akkor azzal a kérdéssel nem "
             "foglalkozik a program, nyomtatásban sem jelenik") +
         QLatin1Char('\n') +
         QStringLiteral(
             "meg. Az értelmezése annyi, hogy a vizsgált területen kizárt annak előfordulása, jelenléte.");
}

TFormKockazat_PszVizsgalat::TFormKockazat_PszVizsgalat(core::TDM& dm, QWidget* parent)
    : TFormSablon04(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormKockazat_PszVizsgalat"));
  setWindowTitle(QStringLiteral("Pszichoszociális vizsgálat"));

  Master master;
  master.query = psz::examinationList(dm.ZConnection);
  master.columns = {{"sorszam", "Sorszám", 70}, {"nev", "Vizsgálat neve", 0}};
  master.fields = {
      {.caption = "Vizsgálati minta neve:", .column = "nev"},
      {.caption = "Kelt helye:", .column = "kelthely"},
      {.caption = "Kelt időpontja:", .column = "datum_kelt", .kind = Kind::Date},
      {.caption = "Következő felülvizsgálat:", .column = "datum_ujvizsg", .kind = Kind::Date},
      {.caption = "Vizsgálatot végezte (orvos):", .column = "vegezte"},
      {.caption = "Beosztása:", .column = "beosztas"},
      {.caption = "Vizsgálatot végezte (mv):", .column = "vegeztemv"},
      {.caption = "Beosztása:", .column = "beosztasmv"},
      {.caption = "Dolgozó neve:", .column = "dolgozonev", .buttonCaption = "..."},
      {.caption = "Munkakör/tevékenység:", .column = "munkakor"},
      {.caption = "Érintett személyek száma:", .column = "letszam", .width = 60},
      {.caption = "Dolgozó neve:", .column = "printdolgozo", .kind = Kind::Check},
      {.caption = "Általános szöveg ne legyen nyomtatásban", .column = "printszoveg", .kind = Kind::Check},
      {.caption = "Javaslat:", .column = "javaslat", .kind = Kind::Memo},
  };
  master.searchColumn = QStringLiteral("nev");
  master.nameColumn = QStringLiteral("nev");
  master.pageCaption = QStringLiteral("Törzs adatainak felvétele <F9>");

  Points points;
  points.query = psz::examinationPointList(dm.ZConnection);
  points.columns = {{"ertek", "Sorszám", 90}, {"szoveg", "Vizsgálati szöveg", 0}};
  points.fields = {
      {.caption = "Megállapítás", .column = "megallapitas", .kind = Kind::Check},
      {.caption = "Súlyosság, ártalom:",
       .column = "artalom",
       .kind = Kind::ComboText,
       .items = QStringList{QString()} + psz::harmCategories()},
      {.caption = "Kockázati szint:", .column = "kockazat", .readOnly = true},
  };
  points.searchColumn = QStringLiteral("ertek");
  points.masterParam = QStringLiteral("tkod");
  points.masterColumn = QStringLiteral("kockazat_pszelemzespont_tkod");
  points.pageCaption = QStringLiteral("Jegyzőkönyvi pontok <F9>");
  setup(std::move(master), std::move(points));
  setContentWidth(900);

  ListPanel& m = this->master();
  // The master query's "pkod" and "tkod" parameters follow the working context. site() and the
  // renumber, delete, create and copy calls all depend on them.
  m.bindToWorkingContext(QStringLiteral("pkod"), QStringLiteral("tkod"));
  // Sorting by name or by number uses the store's own order expressions.
  m.setSortColumns({{QStringLiteral("nev"), psz::examinationOrder(psz::ExaminationOrder::Name)},
                    {QStringLiteral("sorszam"), psz::examinationOrder(psz::ExaminationOrder::Number)}});
  m.PanelAlap->control(QStringLiteral("javaslat"))->setMaximumHeight(120);
  // Attaches the settlement list to the "kelthely" field.
  TownList = kit::forms::settlementList(m.PanelAlap, QStringLiteral("kelthely"), dm_.ZConnection);
  ButtonEmployee = m.PanelAlap->button(QStringLiteral("dolgozonev"));
  ButtonEmployee->setEnabled(false);
  // The hints of the two print switches, shown on hovering and read by a screen reader.
  const auto hint = [&m](const char* column, const QString& text) {
    QWidget* control = m.PanelAlap->control(QLatin1String(column));
    control->setToolTip(text);
    control->setAccessibleDescription(text);
  };
  hint("printdolgozo", QStringLiteral("A dolgozó neve csak a négyzet bejelőlésével jelenik a nyomtatásban!"));
  hint("printszoveg",
       QStringLiteral("Az általános szöveg a négyzet bejelölésével nyomtatásban nem jelenik meg!"));
  // The two positions share their caption: a screen reader tells them apart by whose they are.
  m.PanelAlap->control(QStringLiteral("beosztas"))
      ->setAccessibleDescription(QStringLiteral("A vizsgálatot végző orvos beosztása"));
  m.PanelAlap->control(QStringLiteral("beosztasmv"))
      ->setAccessibleDescription(QStringLiteral("A vizsgálatot végző munkavédelmi szakember beosztása"));

  ButtonCopyExamination = m.addButton(QStringLiteral("Vizsgálat másolása"), "ButtonCopyExamination");
  ButtonCopyExamination->setToolTip(QStringLiteral("Egy már létező vizsgálat másolása"));
  connect(ButtonCopyExamination, &QPushButton::clicked, this, [this] { copyExamination(); });
  // Both base buttons are hidden only when the base form created them.
  if (ButtonFilter) ButtonFilter->hide();
  if (ButtonRecordAsTemplate) ButtonRecordAsTemplate->hide();

  // Returning false stops the list from inserting a row of its own; newExamination writes the row
  // and reloads the list.
  m.mayAdd = [this](Dataset&) {
    newExamination();
    return false;  // the examination is made by newExamination itself
  };
  m.removeRow = [this](Dataset& d) {
    // An empty key is passed, so the list is refreshed without locating any row.
    psz::deleteExamination(dm_.ZConnection, site(), d.value(kKey));
    reloadExaminations({});
  };
  m.afterSave = [this](bool) {
    // The key is taken before renumbering so the cursor can return to the saved examination after
    // the reload.
    const QVariant current = this->master().query().value(kKey);
    kit::ui::runCommand([&] { psz::renumberExaminations(dm_.ZConnection, site()); });
    reloadExaminations(current);
  };
  m.onPrint = [this] { print(); };

  // This comes after setup, because the point page uses points() and DBGridPont.
  buildPointPage();
}

void TFormKockazat_PszVizsgalat::buildPointPage() {
  ListPanel& p = points();
  // Rows are tinted by their "melyseg" depth.
  DBGridPont->datasetModel().setRowStyle(kit::ui::depthTintRowStyle(QStringLiteral("melyseg")));
  if (QPushButton* printButton = p.button(ListPanel::Command::Print)) printButton->hide();

  // Above the list: the current point's text, the two bulk commands and the two helps.
  auto* headingRow = new QHBoxLayout;
  auto* caption = new QLabel(QStringLiteral("Címsor:"), this);
  LabelHeading = new kit::ui::ValueLabel(this);
  LabelHeading->setObjectName(QStringLiteral("LabelHeading"));
  LabelHeading->setAccessibleName(QStringLiteral("Címsor"));
  LabelHeading->setWordWrap(true);
  caption->setBuddy(LabelHeading);
  headingRow->addWidget(caption);
  headingRow->addWidget(LabelHeading, 1);
  auto* commandRow = new QHBoxLayout;
  const auto add = [this, commandRow](const QString& text, const char* name) {
    QPushButton* b = kit::forms::commandButton(this, text, name, kit::forms::ButtonFocus::None);
    commandRow->addWidget(b);
    return b;
  };
  ButtonAllFindings = add(QStringLiteral("Minden vizsgálati kérdés kijelölve"), "ButtonAllFindings");
  ButtonNoFindings = add(QStringLiteral("Egy vizsgálati kérdés sincs kijelölve"), "ButtonNoFindings");
  commandRow->addStretch(1);
  ButtonHelp = add(QStringLiteral("Magyarázat"), "ButtonHelp");
  ButtonHelp->setCheckable(true);
  ButtonHelp->setAccessibleDescription(QStringLiteral("A Megállapítás jelölőnégyzet értelmezése"));
  ButtonLevels = add(QStringLiteral("Kockázati szintek"), "ButtonLevels");
  ButtonLevels->setAccessibleDescription(
      QStringLiteral("Kockázati szintek meghatározása és a hozzájuk tartozó értékelés"));
  PanelHelp = new QFrame(this);
  PanelHelp->setObjectName(QStringLiteral("PanelHelp"));
  static_cast<QFrame*>(PanelHelp)->setFrameShape(QFrame::Box);
  auto* helpLayout = new QVBoxLayout(PanelHelp);
  for (const QString& line : helpLines().split(QLatin1Char('\n')))
    helpLayout->addWidget(new QLabel(line, PanelHelp));
  PanelHelp->hide();
  QVBoxLayout* layout = p.contentLayout();
  layout->insertLayout(0, commandRow);
  // Both rows are inserted at index 0, so the heading row ends at 0 and the command row at 1.
  // PanelHelp at 2 then follows them, ahead of the page's original content.
  layout->insertLayout(0, headingRow);
  layout->insertWidget(2, PanelHelp);
  // The panel starts hidden and the button starts unchecked, so toggling keeps the two in step.
  connect(ButtonHelp, &QPushButton::toggled, PanelHelp, &QWidget::setVisible);
  connect(ButtonLevels, &QPushButton::clicked, this, [this] { showLevels(); });
  connect(ButtonAllFindings, &QPushButton::clicked, this, [this] { markEveryPoint(true); });
  connect(ButtonNoFindings, &QPushButton::clicked, this, [this] { markEveryPoint(false); });

  // The harm gives the level at once; the finding shows the harm and the level.
  Dataset& points = p.query();
  connect(&points, &Dataset::valueChanged, this, [this](const QString& field) {
    Dataset& d = this->points().query();
    // The level is set only while the row is being edited. A harm value that changes outside an
    // edit leaves the level as it was.
    if (field.compare(kHarm, Qt::CaseInsensitive) == 0 && d.isEditing())
      d.setValue(kLevel, psz::levelOfHarm(d.text(kHarm)));
    // Ticking or unticking the finding shows or hides harm and level at once, without waiting for
    // a post.
    if (field.compare(kFinding, Qt::CaseInsensitive) == 0) followPoint();
  });
  // These hooks keep the visible fields matching the current row after moves, reopens, saves and
  // cancelled edits.
  for (auto* hooks : {&points.afterScroll, &points.afterOpen, &points.afterPost, &points.afterCancel})
    hooks->add([this](Dataset&) { followPoint(); });
  // Enter edits an endpoint from its finding; a group point is not assessed.
  connect(DBGridPont, &kit::ui::DBGrid::rowActivated, this, [this] {
    if (!isEndpoint(this->points().query())) return;
    // Focus goes to the finding only when the row actually entered editing.
    if (this->points().editCurrentRow()) this->points().PanelAlap->control(kFinding)->setFocus();
  });
  // The first call sets the fields for the row that is current when the page is built.
  followPoint();
}

// ---------------------------------------------------------------- following

AnalysisSite TFormKockazat_PszVizsgalat::site() const {
  const Dataset& d = master().query();
  // Both values come from the master query's parameters set by the working context binding.
  return {d.param(QStringLiteral("pkod")), d.param(QStringLiteral("tkod"))};
}

void TFormKockazat_PszVizsgalat::followPoint() {
  const Dataset& p = points().query();
  const bool endpoint = isEndpoint(p);
  // The finding counts only on an endpoint, so a ticked group point never shows harm or level.
  const bool finding = endpoint && p.value(kFinding).toBool();
  LabelHeading->setText(p.isEmpty() ? QString() : p.text(QStringLiteral("szoveg")));
  kit::forms::EditPanel* fields = points().PanelAlap;
  fields->setFieldVisible(kFinding, endpoint);
  fields->setFieldVisible(kHarm, finding);
  fields->setFieldVisible(kLevel, finding);
}

void TFormKockazat_PszVizsgalat::reloadExaminations(const QVariant& current) {
  Dataset& d = master().query();
  kit::ui::runCommand([&] {
    moveMaster([&] {
      d.refresh();
      // An invalid or null key only refreshes the list, and the cursor stays wherever the refresh
      // leaves it.
      if (current.isValid() && !current.isNull()) d.locate(kKey, current);
    });
  });
}

bool TFormKockazat_PszVizsgalat::refuseWhileEditing() {
  return master().refuseIfEditing() || points().refuseIfEditing();
}

// ---------------------------------------------------------------- examinations

bool TFormKockazat_PszVizsgalat::newExamination() {
  if (refuseWhileEditing()) return false;
  try {
    // A database error in this check is shown to the user and counts as nothing done.
    if (!psz::anyTemplate(dm_.ZConnection)) {
      kit::ui::warn(QStringLiteral("Nincsen felvéve mintajegyzőkönyv!"));
      return false;
    }
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  const std::optional<QVariant> chosen = kit::ui::pick(pickers::PsychosocialTemplate, dm_);
  if (!chosen) return false;  // left without a template: nothing is made
  return kit::ui::runCommand([&] {
    // The new examination's key comes back from the store, and the list is reloaded onto it.
    const QVariant made = psz::createExamination(dm_.ZConnection, site(), *chosen, core::stampNow(dm_));
    reloadExaminations(made);
  });
}

bool TFormKockazat_PszVizsgalat::copyExamination() {
  if (refuseWhileEditing()) return false;
  try {
    // The examination is copied only if at least one exists; the picker then chooses the source.
    if (!psz::anyExamination(dm_.ZConnection)) {
      kit::ui::warn(QStringLiteral("Nincsen másolható jegyzőkönyv"));
      return false;
    }
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  const std::optional<QVariant> chosen = kit::ui::pick(pickers::PsychosocialExaminationToCopy, dm_);
  if (!chosen) return false;
  return kit::ui::runCommand([&] {
    const QVariant made = psz::copyExamination(dm_.ZConnection, site(), *chosen, core::stampNow(dm_));
    reloadExaminations(made);
  });
}

bool TFormKockazat_PszVizsgalat::markEveryPoint(bool finding) {
  // An examination is required, because all its points are marked with its key.
  if (refuseWhileEditing() || master().query().isEmpty()) return false;
  Dataset& p = points().query();
  return kit::ui::runCommand([&] {
    psz::markEveryPoint(dm_.ZConnection, master().query().value(kKey), finding, core::stampNow(dm_));
    // The points are refreshed and the cursor moves to the first one, since the bulk update
    // changes rows outside the dataset.
    p.refresh();
    p.first();
  });
}

void TFormKockazat_PszVizsgalat::showLevels() {
  // The window is built once and kept as a child of the form, so later calls only show it again.
  if (!LevelsWindow) {
    LevelsWindow = new QDialog(this);
    LevelsWindow->setObjectName(QStringLiteral("LevelsWindow"));
    LevelsWindow->setWindowTitle(
        QStringLiteral("Kockázati szintek meghatározása és a hozzájuk tartozó értékelés"));
    auto* layout = new QVBoxLayout(LevelsWindow);
    layout->addWidget(levelTable(LevelsWindow));
    QPushButton* close =
        kit::forms::commandButton(LevelsWindow, QStringLiteral("Bezárás <Esc>"), "ButtonClose");
    layout->addWidget(close, 0, Qt::AlignRight);
    // Closing only hides the dialog, which lets the next showLevels reuse it.
    connect(close, &QPushButton::clicked, LevelsWindow, &QDialog::close);
    LevelsWindow->resize(820, 560);
  }
  LevelsWindow->show();
  // Raising and activating bring an already open window back to the front.
  LevelsWindow->raise();
  LevelsWindow->activateWindow();
}

// ---------------------------------------------------------------- printing

bool TFormKockazat_PszVizsgalat::print() {
  if (refuseWhileEditing() || master().query().isEmpty()) return false;
  // The general text is read before anything is prepared: without it nothing is printed.
  auto generalText = std::make_shared<QTextDocument>();
  QString why;
  // On failure the loader's reason is shown, and nothing is prepared.
  if (!kit::richtext::loadRtfFile(kit::sys::programFile(psz::generalTextFile()), *generalText, &why)) {
    kit::ui::warn(why);
    return false;
  }
  generalText->setDocumentMargin(0);
  const Dataset& d = master().query();
  psz::ExaminationPrint input;
  // The master row's values are captured when printing is asked for, before the producer runs.
  input.examination = kit::data::rowValues(d);
  input.generalText = generalText;
  return kit::report::produceAndPreview(
      [&] {
        psz::ExaminationPrintRows rows =
            psz::readExaminationPrintRows(dm_.ZConnection, site().site, d.value(kKey));
        input.site = std::move(rows.site);
        input.points = std::move(rows.points);
        return kit::report::prepare(psz::examinationDocument(input));
      },
      true);
}

void TFormKockazat_PszVizsgalat::keyPressEvent(QKeyEvent* event) {
  // The examination is printed from either page.
  if (event->key() == Qt::Key_F5) {
    // F5 prints from either page and is not passed on to the base form.
    print();
    return;
  }
  TFormSablon04::keyPressEvent(event);
}

}  // namespace risk
