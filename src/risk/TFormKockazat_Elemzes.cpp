/*
 * Runs the risk analysis window: a list of analyses with their field pages, the points of the
 * current analysis, and, only for a chemical analysis, a list of its substances, all set up on
 * TFormSablon04's master/points frame. Moving in the lists calls followAnalysis and followPoint,
 * which show the pages, panels and class choices that fit the current row and open the substances.
 * Commands call the store functions inside runCommand, then refresh the dataset and find the
 * affected row again by its key. The function-local static returned by remembered() lives for the
 * whole program run and feeds each new or copied analysis; it is refilled from the first analysis
 * shown and from every save. Printing builds an AnalysisPrint from the current analysis and offers
 * four documents, each reachable by its function key or through the print panel.
 */
#include "TFormKockazat_Elemzes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "AnalysisDocuments.h"
#include "Pickers.h"
#include "RiskMatrix.h"
#include "RiskTemplateStore.h"
#include "chemical/ChemicalRules.h"
#include "chemical/ChemicalWindowPieces.h"
#include "chemical/Pickers.h"
#include "chemical/TFormVegyianyag.h"
#include "core/DM.h"
#include "core/StampNow.h"
#include "kit/data/DbError.h"
#include "kit/data/RowValues.h"
#include "kit/forms/FloatingList.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/PrintChoices.h"
#include "kit/forms/TDBSelectData.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/ComboPopup.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DepthTints.h"
#include "kit/widgets/ValueLabel.h"
#include "maintenance/TFormAlairas.h"
#include "session/DefenceFields.h"
#include "session/ReportHeaders.h"

namespace risk {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;

namespace {

// The analysis key: reloads find the current analysis again by it, and new substances take it as
// their parent key.
const QString kKey = QStringLiteral("kockazat_elemzes_kod");
const QString kPointKey = QStringLiteral("kockazat_elemzespont_kod");
// These two are compared with the analysis's "minta_tipus", which decides the substance page, the
// measures button and which documents may be printed.
const QString kChemicalType = QStringLiteral("Veszélyes kémiai anyagok");
const QString kJobType = QStringLiteral("Munkakör");
// The probability classes with the frequency of exposure each stands for, read only.
QTableWidget* probabilityHelpTable(QWidget* parent) {
  // Each row pairs a class with the guidance text at the same index.
  const QStringList classes = probabilityTexts(), guidance = probabilityGuidance();
  auto* table = new QTableWidget(int(classes.size()), 2, parent);
  table->setObjectName(QStringLiteral("PanelProbabilityHelp"));
  table->setAccessibleName(QStringLiteral("Valószínűség és gyakoriság"));
  table->setHorizontalHeaderLabels({QStringLiteral("Valószínűség"), QStringLiteral("Gyakoriság")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setWordWrap(true);
  for (int row = 0; row < classes.size(); ++row) {
    table->setItem(row, 0, new QTableWidgetItem(classes[row]));
    table->setItem(row, 1, new QTableWidgetItem(guidance[row]));
  }
  table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  table->resizeRowsToContents();
  // The table is sized to its header, frame and every row, so all classes show without a scroll
  // bar.
  int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
  for (int row = 0; row < table->rowCount(); ++row) height += table->rowHeight(row);
  table->setFixedHeight(height);
  return table;
}

const QString kExaminerGroup =
    QStringLiteral(" A vizsgálatot végezte (A jogosultságot igazoló bizonyítvány számmal együtt) ");

// What a new analysis takes from the analyses shown or saved before, for the program run.
AnalysisDefaults& remembered() {
  // This single instance is shared by every window of this kind, and rememberDefaults replaces it
  // as a whole.
  static AnalysisDefaults defaults;
  return defaults;
}

// The measure kinds of a point, in the order "Generálás" draws them.
const std::array<std::pair<const char*, const char*>, 6>& measureKinds() {
  // The order matters: generateMeasures writes drawn[k] into the column of entry k, so the k-th
  // draw of generatedMeasures belongs to the k-th kind here.
  static const std::array<std::pair<const char*, const char*>, 6> kinds{
      {{"muszaki", "Műszaki"},
       {"oktatas", "Oktatás"},
       {"szervezes", "Szervezési"},
       {"szabalyozas", "Szabályozási"},
       {"ellenorzes", "Ellenörzés"},
       {"egyenivedeszk", "Egyéni védőeszköz"}}};
  return kinds;
}

// A null value gives no class; anything else is read with toInt, so a value that does not convert
// becomes 0.
std::optional<int> classOf(const Dataset& d, const char* column) {
  const QVariant v = d.value(QLatin1String(column));
  return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

// The reverse of classOf: no class is written back as a null value.
QVariant stored(const std::optional<int>& value) {
  return value ? QVariant(*value) : QVariant();
}

std::vector<FieldSpec> substanceFields() {
  QStringList estimates;
  // Line breaks are taken out so each level reads on one line in the combo, and the empty item
  // added last lets an estimate be cleared.
  for (const QString& level : chemical::riskLevels()) estimates << QString(level).remove(QLatin1Char('\n'));
  estimates << QString();
  return {
      {.caption = "Biztonsági adatlap szerinti megnevezés:",
       .column = "nev",
       .readOnly = true,
       .buttonCaption = "..."},
      {.caption = "CAS-szám:", .column = "cas", .readOnly = true},
      {.caption = "EU-szám:", .column = "eu", .readOnly = true},
      {.caption = "Veszély jelőlése:", .column = "jel", .readOnly = true},
      {.caption = "R mondat:", .column = "rmondat", .readOnly = true},
      {.caption = "S mondat:", .column = "smondat", .readOnly = true},
      {.caption = "Éves becsült mennyiség:", .column = "mennyiseg", .width = 160},
      {.caption = "Exponált munkavállalók száma:", .column = "dolgozoszam", .width = 100},
      {.caption = "Expozicíós idő:",
       .column = "expozicios_ido",
       .kind = Kind::ComboText,
       .items = chemical::exposureTimes()},
      {.caption = "Valószínűség:", .column = "valoszinuseg", .kind = Kind::ComboText, .items = estimates},
      {.caption = "Várható következmény:",
       .column = "kovetkezmeny",
       .kind = Kind::ComboText,
       .items = QStringList{QString()} + chemical::consequences()},
      {.caption = "Egyéni védőeszköz:", .column = "egyenivedoeszkoz", .kind = Kind::Memo},
      {.caption = "Intézkedés:", .column = "intezkedes", .kind = Kind::Memo},
  };
}

}  // namespace

QString TFormKockazat_Elemzes::noResponsibleMessage() {
  return QStringLiteral("A Partner kapcsolati tábla a szűrési feltétel szerint\nnem tartalmaz adatot!");
}

// setup must run before anything calls master() or points(), and the build steps use the panels it
// makes. printChoices_ is made first so the print panel and the keys have their choices from the
// start.
TFormKockazat_Elemzes::TFormKockazat_Elemzes(core::TDM& dm, QWidget* parent)
    : TFormSablon04(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormKockazat_Elemzes"));
  setWindowTitle(QStringLiteral("Kockázatelemzés"));
  printChoices_ = makePrintChoices();

  Master master;
  master.query = analysisList(dm.ZConnection);
  master.columns = {{"sorszam", "Sorszám", 60},
                    {"nev", "Vizsgálat neve", 260},
                    {"minta_nev", "Kockázatelemzési minta neve", 220},
                    {"kelthely", "Kelt helye", 110},
                    {"datum_keltido", "Vizsgálat időpontja", 110},
                    {"beosztas", "Bizonyítvány szám", 0}};
  master.fields = {
      {.caption = "Vizsgálat neve:", .column = "nev"},
      {.caption = "Minta neve:", .column = "minta_nev", .readOnly = true},
      {.caption = "Kelt helye:", .column = "kelthely"},
      {.caption = "Kelt időpontja:", .column = "datum_keltido", .kind = Kind::Date},
      {.caption = "Vizsgálat helye:", .column = "vizsghelye"},
      {.caption = "Adatokat szolgáltatta:", .column = "adatszolg"},
      {.caption = "Felülvizsgálat?", .column = "felulvizsg", .kind = Kind::Check},
      {.caption = "Név:", .column = "vegezte", .buttonCaption = "...", .group = kExaminerGroup},
      {.caption = "Bizonyítvány szám:", .column = "beosztas", .group = kExaminerGroup},
  };
  master.searchColumn = QStringLiteral("nev");
  master.nameColumn = QStringLiteral("nev");
  master.pageCaption = QStringLiteral("Törzs adatainak felvétele <F9>");

  Points points;
  points.query = analysisPointList(dm.ZConnection);
  points.columns = {{"ertek", "Sorszám", 90}, {"szoveg", "Kockázatértékelési pont", 0}};
  points.fields = {
      {.caption = "Észrevétel a kockázattal kapcsolatban:", .column = "eszrevetel", .kind = Kind::Memo},
      {.caption = "Javaslat a kockázat elkerülésére:", .column = "javaslat", .kind = Kind::Memo},
      {.caption = "A végrehajtásért felelős neve:", .column = "felelos", .buttonCaption = "..."},
      {.caption = "Határidő:", .column = "datum_hatarido", .kind = Kind::Date},
      {.caption = "Szöveggel:",
       .column = "hataridoszov",
       .kind = Kind::ComboText,
       .items = {"", "Folyamatos", "Szükség szerint", "1 évente", "3 évente", "6 évente", "Havonta"},
       .editable = true},
      {.caption = "Nyomtatandó?", .column = "nyomtathato", .kind = Kind::Check},
  };
  points.searchColumn = QStringLiteral("ertek");
  points.masterParam = QStringLiteral("tkod");
  points.masterColumn = QStringLiteral("kockazat_elemzespont_tkod");
  points.pageCaption = QStringLiteral("Jegyzőkönyvi pontok <F9>");
  setup(std::move(master), std::move(points));
  // site() later reads these two parameters of the master query, and every store call here takes
  // them as the analysis's place.
  this->master().bindToWorkingContext(QStringLiteral("pkod"), QStringLiteral("tkod"));
  setContentWidth(1000);

  buildMasterPages();
  buildPointPage();
  buildSubstancePage();
  masterFollowed = [this] { followAnalysis(); };
}

// ---------------------------------------------------------------- building

void TFormKockazat_Elemzes::buildMasterPages() {
  // The list's column titles sort by name or by number, each with the order clause that
  // analysisOrder gives.
  ListPanel& m = master();
  m.setSortColumns({{QStringLiteral("nev"), analysisOrder(AnalysisOrder::Name)},
                    {QStringLiteral("sorszam"), analysisOrder(AnalysisOrder::Number)}});
  m.addFieldPage(QStringLiteral("Alap adatok <F10>"), QStringLiteral("Vizsgálat leírása <F10>"),
                 {{.caption = "  A vizsgált gép/munkaeszköz/anyag/technológia leírása ",
                   .column = "bevezeto",
                   .kind = Kind::Memo}});
  // The page of defence forces fields is added only when the "mh" setting is on.
  if (dm_.settings.mh)
    m.addFieldPage({}, QStringLiteral("Honvédségi adatok <F10>"), session::defenceForcesFields(), 2);
  TownList = kit::forms::settlementList(m.PanelAlap, QStringLiteral("kelthely"), dm_.ZConnection);
  ButtonExaminer = m.PanelAlap->button(QStringLiteral("vegezte"));
  ButtonExaminer->setToolTip(
      QStringLiteral("A vizsgálatot végezte (A jogosultságot igazoló bizonyítvány számmal együtt)"));
  connect(ButtonExaminer, &QPushButton::clicked, this, [this] { pickExaminer(); });
  ButtonCopyAnalysis = kit::forms::commandButton(m.fieldPage(0), QStringLiteral("Vizsgálat másolása"),
                                                 "ButtonCopyAnalysis", kit::forms::ButtonFocus::None);
  // The first field page is taken to have a vertical box layout, so the copy button goes at its
  // bottom, aligned right.
  static_cast<QVBoxLayout*>(m.fieldPage(0)->layout())->addWidget(ButtonCopyAnalysis, 0, Qt::AlignRight);
  connect(ButtonCopyAnalysis, &QPushButton::clicked, this, [this] { copyAnalysis(); });
  ButtonToday = m.addButton(QStringLiteral("Aktuális dátum megadása"), "ButtonToday");
  connect(ButtonToday, &QPushButton::clicked, this, [this] { dateToday(); });
  if (ButtonFilter) ButtonFilter->hide();
  recordAsTemplate = [this] { recordTemplate(); };

  // Returning false keeps the panel from adding a row of its own, because newAnalysis writes the
  // analysis and reloads the list itself.
  m.mayAdd = [this](Dataset&) {
    newAnalysis();
    return false;  // the analysis is made by newAnalysis itself
  };
  // After the delete the list is reloaded with no key, so the current row is wherever the refresh
  // leaves it.
  m.removeRow = [this](Dataset& d) {
    deleteAnalysis(dm_.ZConnection, site(), d.value(kKey));
    reloadAnalyses({});
  };
  m.afterSave = [this](bool) {
    // The key is read before renumbering and reloading, because the refresh loses the current row;
    // the reload then finds the same analysis again by this key.
    const QVariant current = master().query().value(kKey);
    rememberDefaults();
    kit::ui::runCommand([&] { renumberAnalyses(dm_.ZConnection, site()); });
    reloadAnalyses(current);
  };
}

void TFormKockazat_Elemzes::buildPointPage() {
  ListPanel& p = points();
  // Depth tints; a point of criticality 4 or more in bold red.
  const auto tint = kit::ui::depthTintRowStyle(QStringLiteral("melyseg"));
  // The background always comes from the depth tint. Only a row whose "kritikussag" isSevere
  // accepts gets red text and a bold font, and a dataset without that column gets no highlight at
  // all.
  DBGridPont->datasetModel().setRowStyle([tint](const Dataset& d, int row, int role) -> QVariant {
    if (role == Qt::BackgroundRole) return tint(d, row, role);
    const int field = d.fieldIndex(QStringLiteral("kritikussag"));
    const bool severe = field >= 0 && isSevere(d.valueAt(row, field).toString());
    if (!severe) return {};
    if (role == Qt::ForegroundRole) return QColor(Qt::red);
    if (role == Qt::FontRole) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  });

  // The bulk commands above the list.
  auto* bulkBar = new QHBoxLayout;
  const auto add = [this](QHBoxLayout* bar, const QString& caption, const char* name) {
    QPushButton* b = kit::forms::commandButton(this, caption, name, kit::forms::ButtonFocus::None);
    bar->addWidget(b);
    return b;
  };
  ButtonAllPrintable = add(bulkBar, QStringLiteral("Minden pont kijelőlve"), "ButtonAllPrintable");
  ButtonNonePrintable = add(bulkBar, QStringLiteral("Egy pont sincs kijelőlve"), "ButtonNonePrintable");
  ButtonLowRisk = add(bulkBar, QStringLiteral("Alacsony kockázat"), "ButtonLowRisk");
  ButtonClearRisk = add(bulkBar, QStringLiteral("Kockázat törlése"), "ButtonClearRisk");
  bulkBar->addStretch(1);
  // The bulk commands go above everything else on the point page, and each applies to every point
  // of the current analysis.
  p.contentLayout()->insertLayout(0, bulkBar);
  connect(ButtonAllPrintable, &QPushButton::clicked, this, [this] { bulk(BulkCommand::AllPrintable); });
  connect(ButtonNonePrintable, &QPushButton::clicked, this, [this] { bulk(BulkCommand::NonePrintable); });
  connect(ButtonLowRisk, &QPushButton::clicked, this, [this] { bulk(BulkCommand::LowRisk); });
  connect(ButtonClearRisk, &QPushButton::clicked, this, [this] { bulk(BulkCommand::ClearRisk); });

  // The assessment: the two classes, the criticality, and the commands of the point.
  PanelAssessment = new QWidget(p.PanelAlap->parentWidget());
  PanelAssessment->setObjectName(QStringLiteral("PanelAssessment"));
  auto* assessment = new QHBoxLayout(PanelAssessment);
  assessment->setContentsMargins(0, 0, 0, 0);
  // Each combo starts with no selection; followPoint sets it from the point's stored class.
  const auto combo = [this, assessment](const QString& caption, const QStringList& items, const char* name) {
    auto* label = new QLabel(caption, PanelAssessment);
    auto* box = new QComboBox(PanelAssessment);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    box->setCurrentIndex(-1);
    kit::ui::fitPopupToItems(box);  // the long classes read whole in the open list
    box->setAccessibleName(kit::forms::captionName(caption));
    label->setBuddy(box);
    assessment->addWidget(label);
    assessment->addWidget(box, 1);
    return box;
  };
  // Item i of these lists stands for class i + 1: chooseConsequence and chooseProbability store
  // index + 1, and followPoint shows class − 1.
  ComboConsequence = combo(QStringLiteral("Következmény:"), consequenceTexts(), "ComboConsequence");
  ComboProbability = combo(QStringLiteral("Valószínűség:"), probabilityTexts(), "ComboProbability");
  ComboProbability->setToolTip(probabilityGuidance().join(QLatin1Char('\n')));
  ButtonProbabilityHelp = kit::forms::commandButton(PanelAssessment, QStringLiteral("Súgó"),
                                                    "ButtonProbabilityHelp", kit::forms::ButtonFocus::None);
  ButtonProbabilityHelp->setCheckable(true);
  ButtonProbabilityHelp->setAccessibleDescription(QStringLiteral("Valószínűség és gyakoriság"));
  assessment->addWidget(ButtonProbabilityHelp);
  LabelCriticality = new kit::ui::ValueLabel(PanelAssessment);
  LabelCriticality->setObjectName(QStringLiteral("LabelCriticality"));
  LabelCriticality->setAccessibleName(QStringLiteral("Kritikusság"));
  LabelCriticality->setMinimumWidth(30);
  assessment->addWidget(LabelCriticality);
  ButtonCopyTexts = kit::forms::commandButton(PanelAssessment, QStringLiteral("Másol"), "ButtonCopyTexts",
                                              kit::forms::ButtonFocus::None);
  ButtonMeasures = kit::forms::commandButton(PanelAssessment, QStringLiteral("Javaslatok intézkedésre"),
                                             "ButtonMeasures", kit::forms::ButtonFocus::None);
  assessment->addWidget(ButtonCopyTexts);
  assessment->addWidget(ButtonMeasures);
  QVBoxLayout* layout = p.contentLayout();
  layout->insertWidget(layout->indexOf(p.PanelAlap), PanelAssessment);
  // The frequency each probability class stands for, shown while "Súgó" is pressed.
  PanelProbabilityHelp = probabilityHelpTable(PanelAssessment->parentWidget());
  layout->insertWidget(layout->indexOf(p.PanelAlap), PanelProbabilityHelp);
  PanelProbabilityHelp->hide();
  connect(ButtonProbabilityHelp, &QPushButton::toggled, PanelProbabilityHelp, &QWidget::setVisible);
  // activated fires only on a user's choice. followPoint also blocks signals while it sets the
  // index, so showing a point never edits it.
  connect(ComboConsequence, &QComboBox::activated, this, [this](int i) { chooseConsequence(i); });
  connect(ComboProbability, &QComboBox::activated, this, [this](int i) { chooseProbability(i); });
  // The filter catches Delete in the two combos; eventFilter turns it into clearing the class.
  for (QComboBox* box : {ComboConsequence, ComboProbability}) box->installEventFilter(this);
  connect(ButtonCopyTexts, &QPushButton::clicked, this, [this] { copyTexts(); });

  // "Intézkedések ": the six kinds of measure and their generation (type "Munkakör").
  PanelMeasures = new QFrame(PanelAssessment->parentWidget());
  PanelMeasures->setObjectName(QStringLiteral("PanelMeasures"));
  auto* measures = new QHBoxLayout(PanelMeasures);
  measures->addWidget(new QLabel(QStringLiteral("Intézkedések "), PanelMeasures));
  std::vector<FieldSpec> kinds;
  for (const auto& [column, caption] : measureKinds())
    kinds.push_back(
        {.caption = QString::fromUtf8(caption), .column = QLatin1String(column), .kind = Kind::Check});
  // The six kinds appear as check fields of the point dataset, laid out in 3 columns.
  kit::forms::EditPanel* kindPanel = p.addFieldPanel(PanelMeasures, kinds, 3);
  measures->addWidget(kindPanel, 1);
  ButtonGenerate = kit::forms::commandButton(PanelMeasures, QStringLiteral("Generálás"), "ButtonGenerate",
                                             kit::forms::ButtonFocus::None);
  measures->addWidget(ButtonGenerate);
  PanelMeasures->hide();
  // The measures panel goes right after the edit panel, hidden until "Javaslatok intézkedésre"
  // toggles it. That button is shown only for a "Munkakör" analysis.
  layout->insertWidget(layout->indexOf(p.PanelAlap) + 1, PanelMeasures);
  connect(ButtonMeasures, &QPushButton::clicked, this,
          [this] { PanelMeasures->setVisible(!PanelMeasures->isVisible()); });
  connect(ButtonGenerate, &QPushButton::clicked, this, [this] { generateMeasures(); });

  // The two texts share the page with the list of points.
  for (const char* text : {"eszrevetel", "javaslat"})
    p.PanelAlap->control(QLatin1String(text))->setMaximumHeight(90);
  ButtonResponsible = p.PanelAlap->button(QStringLiteral("felelos"));
  connect(ButtonResponsible, &QPushButton::clicked, this, [this] { pickResponsible(); });

  // The point bar: the print panel and the title editor.
  if (QPushButton* printButton = p.button(ListPanel::Command::Print))
    printButton->setText(QStringLiteral("Nyomtatás <F12>"));
  p.onPrint = [this] { openPrintPanel(); };
  ButtonEditTitle = p.addButton(QStringLiteral("Vizsgált pont címének módosítása"), "ButtonEditTitle");
  connect(ButtonEditTitle, &QPushButton::clicked, this, [this] { editTitle(); });

  // Saving a point assesses it; the panel follows the point.
  Dataset& points = p.query();
  // Before every save of a point, the classes, criticality, measure and weighting are passed
  // through assessedOnSave. The three derived fields are written back only when the result
  // differs, so an unchanged assessment leaves the row as it is.
  points.beforePost.add([](Dataset& d) {
    Assessment before{classOf(d, "kovetkezmeny"), classOf(d, "valoszinuseg"),
                      d.text(QStringLiteral("kritikussag")), d.text(QStringLiteral("intezkedes")),
                      classOf(d, "sullyozas")};
    const Assessment after = assessedOnSave(before);
    if (after == before) return;
    d.setValue(QStringLiteral("kritikussag"), after.kritikussag);
    d.setValue(QStringLiteral("intezkedes"), after.intezkedes);
    d.setValue(QStringLiteral("sullyozas"), stored(after.sullyozas));
  });
  // Each of these four events may change the current point or its stored values, so the assessment
  // panel is brought up to date after each.
  points.afterScroll.add([this](Dataset&) { followPoint(); });
  points.afterOpen.add([this](Dataset&) { followPoint(); });
  points.afterPost.add([this](Dataset&) { followPoint(); });
  points.afterCancel.add([this](Dataset&) { followPoint(); });
  // Enter edits an endpoint from its remark.
  connect(DBGridPont, &kit::ui::DBGrid::rowActivated, this, [this] {
    Dataset& d = this->points().query();
    // A point whose "engedely" is "0" has no remark to edit, and an empty list has no row; in both
    // cases Enter does nothing here.
    if (d.isEmpty() || d.text(QStringLiteral("engedely")) == QLatin1String("0")) return;
    if (this->points().editCurrentRow())
      this->points().PanelAlap->control(QStringLiteral("eszrevetel"))->setFocus();
  });
  // The grid's filter lets the letter A switch the current point's printing.
  DBGridPont->installEventFilter(this);
}

void TFormKockazat_Elemzes::buildSubstancePage() {
  using C = ListPanel::Command;
  // The substance list is not paged, shows its fields in two columns, lives inside PageControl,
  // and has its own buttons, printing with F7.
  substances_ = new ListPanel(analysisSubstanceList(dm_.ZConnection), {{"nev", "Megnevezés", 0}},
                              substanceFields(), QStringLiteral("nev"),
                              {.paged = false,
                               .buttons = {{C::New, QStringLiteral("Új felvétele <Ins>"), "ButtonNew"},
                                           {C::Post, QStringLiteral("Rögzítése <F2>"), "ButtonPost"},
                                           {C::Delete, QStringLiteral("Törlése <Del>"), "ButtonDelete"},
                                           {C::Cancel, QStringLiteral("Mégsem <Esc>"), "ButtonCancel"},
                                           {C::Print, QStringLiteral("Nyomtatás <F7>"), "ButtonPrint"},
                                           {C::Refresh, QStringLiteral("Tábla frissítése"), "ButtonRefresh"}},
                               .fieldColumns = 2,
                               .searchNames = false},
                              nullptr, PageControl);
  substancePage_ = addListPage(QStringLiteral("Kémiai kockázatelemzés <F9>"), substances_);
  // The page stays hidden until followAnalysis finds a chemical analysis.
  PageControl->setPageShown(substancePage_, false);
  Dataset& s = substances_->query();
  // A new substance takes the current analysis's key as its parent.
  s.onNewRecord.add([this](Dataset& d) {
    d.setValue(QStringLiteral("kockazat_elemzesvegyi_tkod"), master().query().value(kKey));
  });
  // A substance can be added only while an analysis is current.
  substances_->mayAdd = [this](Dataset&) { return !master().query().isEmpty(); };
  substances_->onPrint = [this] { print(Print::Chemical); };
  // No list is left while another is being edited.
  const auto editingElsewhere = [this](const ListPanel* except) {
    // Each list asks about the other two: the one asking is passed as except, so its own editing
    // does not block it.
    for (const ListPanel* l :
         {static_cast<const ListPanel*>(&master()), static_cast<const ListPanel*>(&points()),
          static_cast<const ListPanel*>(substances_)})
      if (l != except && l->query().isEditing()) return true;
    return false;
  };
  master().busyElsewhere = [this, editingElsewhere] { return editingElsewhere(&master()); };
  points().busyElsewhere = [this, editingElsewhere] { return editingElsewhere(&points()); };
  substances_->busyElsewhere = [this, editingElsewhere] { return editingElsewhere(substances_); };

  ButtonCatalogue = substances_->PanelAlap->button(QStringLiteral("nev"));
  connect(ButtonCatalogue, &QPushButton::clicked, this, [this] { takeFromCatalogue(); });
  auto* bar = new QHBoxLayout;
  ButtonCopySubstance = kit::forms::commandButton(substances_, QStringLiteral("Vegyianyag másolása"),
                                                  "ButtonCopySubstance", kit::forms::ButtonFocus::None);
  ButtonSymbols = kit::forms::commandButton(substances_, QStringLiteral("Veszélyjelek"), "ButtonSymbols",
                                            kit::forms::ButtonFocus::None);
  bar->addWidget(ButtonCopySubstance);
  bar->addWidget(ButtonSymbols);
  bar->addStretch(1);
  substances_->contentLayout()->insertLayout(0, bar);
  PanelSymbols = new chemical::MarkPanel(
      QStringLiteral("Veszélyjelek"),
      QStringLiteral("A veszélyjelre a bal egér gombbal kettőt kattintva felvehető az adott jelölés!"),
      chemical::catalogueSymbols(), substances_);
  PanelSymbols->hide();
  PanelSymbols->setMaximumHeight(200);
  substances_->contentLayout()->insertWidget(2, PanelSymbols);
  // A double-clicked symbol is appended to the "jel" field of the current substance by
  // appendMarkTo.
  PanelSymbols->chosen = [this](const QString& text) {
    chemical::appendMarkTo(substances_->query(), QStringLiteral("jel"), QStringLiteral("Veszély jelőlése"),
                           text);
  };
  connect(ButtonSymbols, &QPushButton::clicked, this,
          [this] { PanelSymbols->setVisible(!PanelSymbols->isVisible()); });
  connect(ButtonCopySubstance, &QPushButton::clicked, this, [this] { copySubstance(); });
}

// ---------------------------------------------------------------- following

void TFormKockazat_Elemzes::beforeShowing() {
  // Each showing starts on the first field page with the measures and symbols panels closed.
  // rememberFirst_ lets the first analysis followed fill the defaults, even before anything is
  // saved.
  substances_->applyColors();
  if (master().FieldPages) master().FieldPages->setCurrentPage(0);
  PanelMeasures->hide();
  PanelSymbols->hide();
  rememberFirst_ = true;
}

AnalysisSite TFormKockazat_Elemzes::site() const {
  // The partner comes from "pkod" and the site from "tkod"; pickResponsible uses the partner, and
  // printed uses the site.
  const Dataset& d = master().query();
  return {d.param(QStringLiteral("pkod")), d.param(QStringLiteral("tkod"))};
}

void TFormKockazat_Elemzes::followAnalysis() {
  const Dataset& d = master().query();
  // With no analysis the type is empty, so the substance page and the measures button are hidden.
  const bool any = !d.isEmpty();
  const QString type = any ? d.text(QStringLiteral("minta_tipus")) : QString();
  if (rememberFirst_ && any) {
    rememberDefaults();
    rememberFirst_ = false;
  }
  PageControl->setPageShown(substancePage_, type == kChemicalType);
  ButtonMeasures->setVisible(type == kJobType);
  if (type != kJobType) PanelMeasures->hide();
  // The phrase captions of the substances by the analysis date.
  const bool later = laterLabelling(any ? d.value(QStringLiteral("datum_keltido")).toDate() : QDate(),
                                    kit::sys::Clock::today());
  const chemical::PhraseScheme scheme = later ? chemical::PhraseScheme::HP : chemical::PhraseScheme::RS;
  // The captions are updated even while a substance is being edited, and only the reopening below
  // is skipped.
  substances_->PanelAlap->setCaption(QStringLiteral("rmondat"), chemical::editorCaption(scheme, false));
  substances_->PanelAlap->setCaption(QStringLiteral("smondat"), chemical::editorCaption(scheme, true));
  Dataset& s = substances_->query();
  // Reopening here would throw away the substance being edited, so the list is left as it is.
  if (s.isEditing()) return;
  // Only a chemical analysis has substances: browsing the others reads none.
  if (type != kChemicalType) {
    s.close();
    return;
  }
  s.setParam(QStringLiteral("tkod"), d.value(kKey));
  // The open runs inside runCommand, which reports a failing query instead of letting it escape
  // the scroll event.
  kit::ui::runCommand([&] { s.open(); });
}

void TFormKockazat_Elemzes::followPoint() {
  const Dataset& p = points().query();
  // Only a point whose "engedely" is other than "0" is assessed, and an empty list counts as no
  // endpoint. The panels show only for an endpoint.
  const bool endpoint = !p.isEmpty() && p.text(QStringLiteral("engedely")) != QLatin1String("0");
  PanelAssessment->setVisible(endpoint);
  points().PanelAlap->setVisible(endpoint);
  const auto show = [](QComboBox* box, const std::optional<int>& value) {
    const QSignalBlocker quiet(box);
    // A stored class of 3 selects index 2. A null class, or a value isClass rejects, leaves the
    // combo empty.
    box->setCurrentIndex(value && isClass(*value) ? *value - 1 : -1);
  };
  show(ComboConsequence, endpoint ? classOf(p, "kovetkezmeny") : std::nullopt);
  show(ComboProbability, endpoint ? classOf(p, "valoszinuseg") : std::nullopt);
  // A missing class goes into criticality as 0; the label stays empty when criticality gives no
  // value.
  const std::optional<int> c =
      endpoint ? criticality(classOf(p, "valoszinuseg").value_or(0), classOf(p, "kovetkezmeny").value_or(0))
               : std::nullopt;
  LabelCriticality->setText(c ? QString::number(*c) : QString());
}

void TFormKockazat_Elemzes::rememberDefaults() {
  const Dataset& d = master().query();
  // With no analysis current, the defaults from before are kept.
  if (d.isEmpty()) return;
  remembered() = {.adatszolg = d.text(QStringLiteral("adatszolg")),
                  .vegezte = d.text(QStringLiteral("vegezte")),
                  .beosztas = d.text(QStringLiteral("beosztas")),
                  .vizsghelye = d.text(QStringLiteral("vizsghelye")),
                  .kelthely = d.text(QStringLiteral("kelthely")),
                  .datum = d.value(QStringLiteral("datum_keltido")).toDate()};
}

void TFormKockazat_Elemzes::reloadAnalyses(const QVariant& current) {
  Dataset& d = master().query();
  // The refresh runs inside moveMaster, and the analysis is found again only when a real key is
  // given. A null or invalid key leaves the row where the refresh put it.
  kit::ui::runCommand([&] {
    moveMaster([&] {
      d.refresh();
      if (current.isValid() && !current.isNull()) d.locate(kKey, current);
    });
  });
}

bool TFormKockazat_Elemzes::refuseWhileEditing() {
  // The lists are asked in turn and the first one being edited refuses, so at most one of them
  // reports.
  return master().refuseIfEditing() || points().refuseIfEditing() || substances_->refuseIfEditing();
}

// ---------------------------------------------------------------- analyses

bool TFormKockazat_Elemzes::newAnalysis() {
  // Nothing is made without a template: the picker would be empty. A database error in the check
  // is shown, and the command ends.
  if (refuseWhileEditing()) return false;
  try {
    if (!anyRiskTemplate(dm_.ZConnection)) {
      kit::ui::warn(QStringLiteral("Nincsen felvéve mintajegyzőkönyv!"));
      return false;
    }
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  const std::optional<QVariant> chosen = kit::ui::pick(pickers::AnalysisTemplate, dm_);
  if (!chosen) return false;  // left without a template: nothing is made
  // The new analysis takes the remembered defaults, today's date and a stamp of the current user.
  // The list is reloaded onto it; a failure inside runCommand makes the command return false.
  if (!kit::ui::runCommand([&] {
        const QVariant made = createAnalysis(dm_.ZConnection, site(), *chosen, remembered(),
                                             kit::sys::Clock::today(), core::stampNow(dm_));
        reloadAnalyses(made);
      }))
    return false;
  return true;
}

bool TFormKockazat_Elemzes::copyAnalysis() {
  // The same steps as newAnalysis, but the source is an analysis picked from those already saved.
  if (refuseWhileEditing()) return false;
  try {
    if (!anyAnalysis(dm_.ZConnection)) {
      kit::ui::warn(QStringLiteral("Nincsen másolható jegyzőkönyv"));
      return false;
    }
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  const std::optional<QVariant> chosen = kit::ui::pick(pickers::AnalysisToCopy, dm_);
  if (!chosen) return false;
  if (!kit::ui::runCommand([&] {
        // The namespace is written out because the member function of this window has the same
        // name.
        const QVariant made = risk::copyAnalysis(dm_.ZConnection, site(), *chosen, remembered(),
                                                 kit::sys::Clock::today(), core::stampNow(dm_));
        reloadAnalyses(made);
      }))
    return false;
  return true;
}

bool TFormKockazat_Elemzes::recordTemplate() {
  const Dataset& d = master().query();
  // The template is made from the saved analysis, so an analysis being edited is refused first.
  if (refuseWhileEditing() || d.isEmpty()) return false;
  try {
    // A database error is not shown as it is: the user gets recordAsTemplateFailedMessage, and the
    // command returns false.
    risk::recordAsTemplate(dm_.ZConnection, d.value(kKey), core::stampNow(dm_));
  } catch (const kit::data::DbError&) {
    kit::ui::warn(recordAsTemplateFailedMessage());
    return false;
  }
  // Said, as the inspection protocols say it: a silent success left users guessing.
  kit::ui::warn(QStringLiteral("A jegyzőkönyv felkerült a minták közé: ") + d.text(QStringLiteral("nev")) +
                    QStringLiteral(" (Import)"),
                QStringLiteral("Felvétel mintának"));
  return true;
}

bool TFormKockazat_Elemzes::dateToday() {
  // The date is written by dateAnalysesToday for the analysis's site, and the list is reloaded
  // keeping the current analysis.
  if (refuseWhileEditing() || master().query().isEmpty()) return false;
  if (!kit::ui::runCommand(
          [&] { dateAnalysesToday(dm_.ZConnection, site(), kit::sys::Clock::today(), core::stampNow(dm_)); }))
    return false;
  reloadAnalyses(master().query().value(kKey));
  return true;
}

bool TFormKockazat_Elemzes::pickExaminer() {
  Dataset& d = master().query();
  // A new analysis not yet saved counts too: the dataset is then editing though still empty.
  if (d.isEmpty() && !d.isEditing()) return false;
  // If the row was already being edited, the picked examiner is left for the user to save;
  // otherwise editForCommand opened the edit and it is saved at once.
  const bool wasEditing = d.isEditing();
  const maintenance::SignatoryChoice chosen = maintenance::pickSignatory(dm_, this);
  if (chosen.cancelled || !kit::forms::editForCommand(d)) return false;
  // The texts are cut to the columns (50 and 40 characters) as they are set.
  d.setValue(QStringLiteral("vegezte"), chosen.name);
  d.setValue(QStringLiteral("beosztas"), chosen.position);
  return wasEditing || master().commandPost();
}

// ---------------------------------------------------------------- points

bool TFormKockazat_Elemzes::bulk(BulkCommand command) {
  // The command changes the points in the database, then refreshes the point list and moves to its
  // first point.
  if (refuseWhileEditing() || master().query().isEmpty()) return false;
  Dataset& p = points().query();
  if (!kit::ui::runCommand([&] {
        applyBulk(dm_.ZConnection, master().query().value(kKey), command, core::stampNow(dm_));
        p.refresh();
        p.first();
      }))
    return false;
  return true;
}

// Index 0 stores class 1, and −1 (from Delete) stores null and saves at once. A chosen class
// leaves the row in edit, for beforePost to assess when it is saved.
bool TFormKockazat_Elemzes::chooseConsequence(int index) {
  Dataset& p = points().query();
  if (p.isEmpty() || !kit::forms::editForCommand(p)) return false;
  p.setValue(QStringLiteral("kovetkezmeny"), index < 0 ? QVariant() : QVariant(index + 1));
  if (index < 0) return points().commandPost();  // Delete clears the class and saves
  return true;
}

// The same rule as chooseConsequence, for "valoszinuseg".
bool TFormKockazat_Elemzes::chooseProbability(int index) {
  Dataset& p = points().query();
  if (p.isEmpty() || !kit::forms::editForCommand(p)) return false;
  p.setValue(QStringLiteral("valoszinuseg"), index < 0 ? QVariant() : QVariant(index + 1));
  if (index < 0) return points().commandPost();
  return true;
}

bool TFormKockazat_Elemzes::togglePrintable() {
  // A point being edited is refused, because the flip is saved at once and would save the other
  // changes with it.
  Dataset& p = points().query();
  if (p.isEmpty() || points().refuseIfEditing()) return false;
  if (!kit::forms::editForCommand(p)) return false;
  p.setValue(QStringLiteral("nyomtathato"), !p.value(QStringLiteral("nyomtathato")).toBool());
  return points().commandPost();
}

bool TFormKockazat_Elemzes::pickResponsible() {
  Dataset& p = points().query();
  if (p.isEmpty() && !p.isEditing()) return false;
  // The picker of responsible people is given the analysis's partner.
  const std::optional<QString> chosen = kit::ui::pick(pickers::Responsible, dm_, site().partner);
  if (!chosen || !kit::forms::editForCommand(p)) return false;
  p.setValue(QStringLiteral("felelos"), *chosen);
  return true;
}

bool TFormKockazat_Elemzes::copyTexts() {
  // The remark and proposal are copied from a picked analysis point into the current one and left
  // unsaved for the user.
  Dataset& p = points().query();
  if (p.isEmpty() && !p.isEditing()) return false;
  const std::optional<kit::ui::PointChoice> chosen = kit::ui::pick(pickers::AnalysisPoint, dm_);
  if (!chosen || !kit::forms::editForCommand(p)) return false;
  p.setValue(QStringLiteral("eszrevetel"), chosen->values.value(QStringLiteral("eszrevetel")));
  p.setValue(QStringLiteral("javaslat"), chosen->values.value(QStringLiteral("javaslat")));
  return true;
}

bool TFormKockazat_Elemzes::generateMeasures() {
  // The six measures are drawn before the edit is opened, then written into the six check columns
  // and saved.
  Dataset& p = points().query();
  if (p.isEmpty() && !p.isEditing()) return false;
  const std::array<bool, 6> drawn = generatedMeasures(&kit::sys::RandomDraw::next);
  if (!kit::forms::editForCommand(p)) return false;
  for (size_t k = 0; k < drawn.size(); ++k) p.setValue(QLatin1String(measureKinds()[k].first), drawn[k]);
  return points().commandPost();
}

bool TFormKockazat_Elemzes::editTitle() {
  // The point's current wording is offered for editing, and the new wording is saved at once.
  Dataset& p = points().query();
  if (p.isEmpty() || points().refuseIfEditing()) return false;
  const std::optional<QString> title = kit::ui::pick(pickers::PointTitle, p.text(QStringLiteral("szoveg")));
  if (!title || !kit::forms::editForCommand(p)) return false;
  p.setValue(QStringLiteral("szoveg"), *title);
  return points().commandPost();
}

// ---------------------------------------------------------------- substances

bool TFormKockazat_Elemzes::takeFromCatalogue() {
  // A substance row, or a new one being edited, must be there to take the catalogue values.
  Dataset& s = substances_->query();
  if (master().query().isEmpty() || (s.isEmpty() && !s.isEditing())) return false;
  const std::optional<QVariantHash> row = kit::ui::pick(chemical::pickers::Substance, dm_);
  if (!row) return false;  // left without a choice
  const bool wasEditing = s.isEditing();
  if (!kit::forms::editForCommand(s)) return false;
  // Catalogue columns into the substance's own; the texts are cut to the substance's columns.
  const QList<std::pair<const char*, const char*>> renamed{
      {"eu", "euszam"}, {"jel", "veszely"}, {"rmondat", "r_mondat"}, {"smondat", "s_mondat"}};
  for (const auto& [to, from] : renamed) s.setValue(QLatin1String(to), row->value(QLatin1String(from)));
  QStringList same{"nev",        "cas",      "veszely_jelleg", "gyarto",           "halmazallapot",
                   "tuzosztaly", "kockazat", "erintkezes",     "egyenivedoeszkoz", "intezkedes"};
  // Besides the ten named columns, "tevekenyseg1" to "tevekenyseg7" and four groups of "v_nev_",
  // "v_mennyiseg_" and "v_ak_" are copied under the same names: 29 columns in all.
  for (int n = 1; n <= 7; ++n) same << QStringLiteral("tevekenyseg%1").arg(n);
  for (int n = 1; n <= 4; ++n)
    same << QStringLiteral("v_nev_%1").arg(n) << QStringLiteral("v_mennyiseg_%1").arg(n)
         << QStringLiteral("v_ak_%1").arg(n);
  for (const QString& column : same) s.setValue(column, row->value(column));
  // As with the examiner, an edit the user already had open is left unsaved; otherwise it is saved
  // at once.
  return wasEditing || substances_->commandPost();
}

bool TFormKockazat_Elemzes::copySubstance() {
  // The copy is made under the current analysis and found in the refreshed list by its new key.
  if (master().query().isEmpty() || refuseWhileEditing()) return false;
  const std::optional<QVariant> chosen = kit::ui::pick(pickers::AnalysisSubstance, dm_);
  if (!chosen) return false;
  if (!kit::ui::runCommand([&] {
        const QVariant made = copyAnalysisSubstance(dm_.ZConnection, master().query().value(kKey), *chosen,
                                                    core::stampNow(dm_));
        Dataset& s = substances_->query();
        s.refresh();
        s.locate(QStringLiteral("kockazat_elemzesvegyi_kod"), made);
      }))
    return false;
  return true;
}

// ---------------------------------------------------------------- printing

kit::report::PreparedDocument TFormKockazat_Elemzes::printed(Print document) {
  // The print input is built from the current analysis row, then the partner, doctor, points,
  // substances and types are read for the site and analysis.
  const Dataset& d = master().query();
  AnalysisPrint input;
  input.analysis = kit::data::rowValues(d);
  input.today = kit::sys::Clock::today();
  AnalysisPrintRows rows = readAnalysisPrintRows(dm_.ZConnection, site().site, d.value(kKey));
  input.partnerName = std::move(rows.partnerName);
  input.doctorName = std::move(rows.doctorName);
  input.points = std::move(rows.points);
  input.substances = std::move(rows.substances);
  input.types = std::move(rows.types);
  // Phrase texts are read only for the chemical document, or for the analysis document when it has
  // substances. The scheme is chosen by the analysis date, as the captions are in followAnalysis.
  if (document == Print::Chemical || (document == Print::Analysis && !input.substances.empty()))
    input.statements = chemical::readStatements(
        dm_.ZConnection, laterLabelling(d.value(QStringLiteral("datum_keltido")).toDate(), input.today)
                             ? chemical::PhraseScheme::HP
                             : chemical::PhraseScheme::RS);
  input.military = dm_.settings.mh;
  input.doctor = dm_.settings.orvos;
  // The signature and stamp are set only when positionCurrentUser succeeds, from that user's row.
  if (dm_.positionCurrentUser()) {
    const Dataset& user = dm_.ZQueryUser();
    input.leaveOutSignature = user.value(QStringLiteral("o_alairas")).toBool();
    input.stamp = session::signaturePicture(user.value(QStringLiteral("u_stempli")).toBool(),
                                            user.text(QStringLiteral("stempli_nev")));
  }
  switch (document) {
    case Print::Analysis: return kit::report::prepare(analysisDocument(input));
    case Print::JobSheet: return kit::report::prepare(jobDataSheet(input));
    case Print::Chemical: return kit::report::prepare(chemicalDocument(input));
    case Print::Simplified: return kit::report::prepare(simplifiedDocument(input));
  }
  // This is reached only by a value outside the four documents, and gives an empty prepared
  // document.
  return {};
}

bool TFormKockazat_Elemzes::printable(Print document) const {
  // A job sheet needs a "Munkakör" analysis, and the chemical document needs a chemical analysis
  // with at least one substance. The other two can always be printed.
  const QString type = master().query().text(QStringLiteral("minta_tipus"));
  switch (document) {
    case Print::JobSheet: return type == kJobType;
    case Print::Chemical: return type == kChemicalType && !substances_->query().isEmpty();
    case Print::Analysis:
    case Print::Simplified: break;
  }
  return true;
}

bool TFormKockazat_Elemzes::print(Print document) {
  // The same checks as the panel's, so a key press cannot print a document the panel would refuse.
  if (refuseWhileEditing() || master().query().isEmpty() || !printable(document)) return false;
  return kit::report::produceAndPreview([this, document] { return printed(document); },
                                        document == Print::Analysis || document == Print::Simplified);
}

std::vector<kit::forms::PrintChoice> TFormKockazat_Elemzes::makePrintChoices() {
  using kit::forms::PrintChoice;
  // Each choice keeps its document, so its print and printable calls stay tied to it.
  // keyPressEvent finds the choice by the key given here.
  const auto choice = [this](const char* caption, int key, Print document) {
    return PrintChoice{QString::fromUtf8(caption), key, [this, document] { return print(document); },
                       [this, document] { return printable(document); }};
  };
  return {
      choice("Kockázatelemzés nyomtatása <F5>", Qt::Key_F5, Print::Analysis),
      choice("Munkakör vizsgálati adatlapjának nyomtatása <F6>", Qt::Key_F6, Print::JobSheet),
      choice("Vegyi kockázatelemzés nyomtatása <F7>", Qt::Key_F7, Print::Chemical),
      choice("Kockázatelemzés egyszerűsített vizsgálatának nyomtatása <F8>", Qt::Key_F8, Print::Simplified)};
}

bool TFormKockazat_Elemzes::openPrintPanel() {
  // The panel opens only with an analysis current and no list being edited.
  if (refuseWhileEditing() || master().query().isEmpty()) return false;
  return kit::forms::choosePrintInDialog(this, QStringLiteral("Nyomtatás előkészítése"), printChoices_);
}

// ---------------------------------------------------------------- keys

void TFormKockazat_Elemzes::keyPressEvent(QKeyEvent* event) {
  // The documents print by their keys without the panel.
  if (const kit::forms::PrintChoice* choice = kit::forms::choiceForKey(printChoices_, event->key())) {
    // F5 to F8 print at once through their choices and are not passed on.
    choice->print();
    return;
  }
  switch (event->key()) {
    case Qt::Key_F12: openPrintPanel(); return;
    // F10 steps through the analysis's field pages only while the first page of PageControl is
    // shown; on other pages the key is used up and nothing happens.
    case Qt::Key_F10:
      if (PageControl->currentPage() == 0 && master().FieldPages) master().FieldPages->nextPage();
      return;
    default: TFormSablon04::keyPressEvent(event);
  }
}

// Both keys are consumed here, so the grid and the combos never handle them themselves; other
// events go on to TFormSablon04.
bool TFormKockazat_Elemzes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The letter A on a point switches its printing.
    if (watched == DBGridPont && key == Qt::Key_A) {
      togglePrintable();
      return true;
    }
    // Delete in a class drop-down clears the class and saves the point.
    if (key == Qt::Key_Delete && (watched == ComboConsequence || watched == ComboProbability)) {
      watched == ComboConsequence ? chooseConsequence(-1) : chooseProbability(-1);
      return true;
    }
  }
  return TFormSablon04::eventFilter(watched, event);
}

}  // namespace risk
