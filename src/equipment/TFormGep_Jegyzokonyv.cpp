/*
 * Edits machine inspection protocols: a protocol list with tabbed field pages, above a list of the
 * protocol's points with an evaluation panel. The master query's pkod and tkod parameters are
 * bound to the working context, and context() reads them back for every store call. When the
 * protocol cursor moves, followProtocol shows the serial number and recomputes the next inspection
 * dates from the machine's intervals and history. When the point cursor moves, the evaluation
 * panel and its fault field are shown or hidden. The commands create, duplicate, turn into a
 * template, fill remarks from files, evaluate in bulk, and print. Most of them refuse while a row
 * is in editing, and each reports a refusal or database error as a message.
 */
#include "TFormGep_Jegyzokonyv.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "InspectionTemplateStore.h"
#include "NextInspection.h"
#include "NextInspectionBox.h"
#include "Pickers.h"
#include "ProtocolDocument.h"
#include "ProtocolStore.h"
#include "TFormGepek.h"
#include "core/DM.h"
#include "core/StampNow.h"
#include "kit/data/DbError.h"
#include "kit/forms/FloatingList.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/report/Printing.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/text/Cp1250.h"
#include "kit/text/TextHelpers.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DataControls.h"
#include "kit/widgets/DepthTints.h"
#include "kit/widgets/ValueLabel.h"
#include "maintenance/Pickers.h"
#include "session/DefenceFields.h"
#include "session/DocumentContext.h"

namespace equipment {

using kit::data::Dataset;
using kit::forms::EditPanel;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;

namespace {

// These key columns are used to locate rows after store calls and to pass the current protocol or
// point to the store.
const QString kKey = QStringLiteral("gep_jegyzokonyv_kod");
const QString kPointKey = QStringLiteral("gep_jegyzokonyvpont_kod");

// Four of these fields are read-only, so on the first tab only the protocol's name can be edited.
std::vector<FieldSpec> dataFields() {
  return {
      {.caption = "Gép neve:", .column = "gepnev", .readOnly = true},
      {.caption = "Gép / eszköz főcsoport:", .column = "gepfocsop", .readOnly = true},
      {.caption = "Vizsgálat típusa:", .column = "tipus", .readOnly = true},
      {.caption = "Vizsgálat fajtája:", .column = "fajta", .readOnly = true},
      {.caption = "Jegyzőkönyv neve:", .column = "nev"},
  };
}

std::vector<FieldSpec> inspectionFields() {
  return {
      {.caption = "Kelt helye:", .column = "kelthely"},
      {.caption = "Kelt ideje:", .column = "datum_keltido", .kind = Kind::Date},
      {.caption = "A vizsgálat kezdete:", .column = "datum_vizsgkezdete", .kind = Kind::Date},
      {.caption = "Vége:", .column = "datum_vizsgvege", .kind = Kind::Date},
      {.caption = "Mvi. üzembehelyezés:", .column = "datum_mviuzem", .kind = Kind::Date},
      {.caption = "A vizsgálat körülményei:", .column = "korulmenyei"},
      {.caption = "Üzemi körülmények:", .column = "uzmkorulm"},
      {.caption = "Érintésvédelmi jk. sz.:", .column = "erintesvedelem"},
  };
}

// The "..." button on beosztas is connected to pickSignatory in buildInspectionTab, which fills
// both fields at once.
std::vector<FieldSpec> signatoryFields() {
  return {
      {.caption = "Név:", .column = "vizsgvegezte", .displayLabel = "Vizsgálatot végezte"},
      {.caption = "Bizonyítvány szám:", .column = "beosztas", .buttonCaption = "..."},
  };
}

std::vector<FieldSpec> documentFields() {
  return {
      {.caption = "Műszaki adatok", .column = "dok_adatok", .kind = Kind::Check},
      {.caption = "Műszaki leírás", .column = "dok_leiras", .kind = Kind::Check},
      {.caption = "Kezelési utasítás", .column = "dok_kezelesi", .kind = Kind::Check},
      {.caption = "Üzembehelyezési utasítás", .column = "dok_uzembehelyez", .kind = Kind::Check},
      {.caption = "Karbantartási utasítás", .column = "dok_karbantartas", .kind = Kind::Check},
      {.caption = "Minőségtanúsítás, műbizonylat(ok)", .column = "dok_minoseg", .kind = Kind::Check},
      {.caption = "Hatósági engedélyek", .column = "dok_hatosag", .kind = Kind::Check},
      {.caption = "Megfelelőségi tanúsítvány (munkavédelmi minősítő bizonyítvány)",
       .column = "dok_megfelel",
       .kind = Kind::Check},
      {.caption = "Megjegyzés:", .column = "megjegyzes", .kind = Kind::Memo},
  };
}

// Only the result, the fault text and the print flag can be edited. followPoint and resultChosen
// compare the result text with failedResult(), so the combo must offer that exact text.
std::vector<FieldSpec> evaluationFields() {
  return {
      {.caption = "Sorszám:", .column = "sorszam", .width = 120, .readOnly = true},
      {.caption = "A vonatkozó szabvány/jogszabály:", .column = "jogszabnev", .readOnly = true},
      {.caption = "A szabvány/jogszabály pontja:", .column = "jogszabpont", .readOnly = true},
      {.caption = "Vizsgálat módja:", .column = "vizsgm", .readOnly = true},
      {.caption = "Vizsgálati pont:", .column = "cimkenev", .kind = Kind::Memo, .readOnly = true},
      {.caption = "Vizsgálat eredménye:",
       .column = "ertekeles",
       .kind = Kind::ComboText,
       .items = {passedResult(), failedResult(), dataMissingResult()},
       .width = 180},
      {.caption = "Hiba esetén:", .column = "hiba", .kind = Kind::Memo},
      {.caption = "Nyomtatandó?", .column = "nyomtathato", .kind = Kind::Check},
  };
}

}  // namespace

// Order matters: setup builds the lists, the tabs are then added in tabs_ index order, and only
// after that are the callbacks and point hooks attached.
TFormGep_Jegyzokonyv::TFormGep_Jegyzokonyv(core::TDM& dm, QWidget* parent) : TFormSablon04(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormGep_Jegyzokonyv"));
  setWindowTitle(QStringLiteral("Gépvizsgálati jegyzőkönyvek"));
  setMinimumSize(960, 660);
  resize(1024, 780);
  setContentWidth(950);

  Master master;
  master.query = protocolList(dm.ZConnection);
  master.columns = {{"gep_jegyzokonyv_kod", "Nyilv. szám", 80},
                    {"gepnev", "Gép neve", 220},
                    {"gep_gyartasiszam", "Gyári szám", 110},
                    {"nev", "Jegyzőkönyv neve", 240},
                    {"datum_keltido", "Kelt idő", 0}};
  master.fields = dataFields();
  master.searchColumn = QStringLiteral("nev");
  master.nameColumn = QStringLiteral("gepnev");
  // Example: a machine "Prés" with serial "A12" and type "P3" gives the header "Prés - GYsz.: A12
  // - Tip.: P3".
  master.headerText = [](const Dataset& d) {
    return d.text(QStringLiteral("gepnev")) + QStringLiteral(" - GYsz.: ") +
           d.text(QStringLiteral("gep_gyartasiszam")) + QStringLiteral(" - Tip.: ") +
           d.text(QStringLiteral("gep_tipus"));
  };
  master.pageCaption = QStringLiteral("Jegyzőkönyvek <F9>");

  Points points;
  points.query = protocolPointList(dm.ZConnection);
  points.columns = {{"sorszam", "Sorszám", 110}, {"cimkenev", "Vizsgálati pont", 0}};
  points.fields = evaluationFields();
  points.searchColumn = QStringLiteral("sorszam");
  points.masterParam = QStringLiteral("jkod");
  points.masterColumn = QStringLiteral("gep_jegyzokonyvpont_jkod");
  points.pageCaption = QStringLiteral("Vizsgálati pontok értékelése <F9>");
  setup(std::move(master), std::move(points));
  // After this binding, context() and beforeShowing read pkod and tkod from the master query's
  // parameters.
  this->master().bindToWorkingContext(QStringLiteral("pkod"), QStringLiteral("tkod"));
  // Each of these three columns is mapped to its own stored order, which the master list sorts by.
  this->master().setSortColumns({{"gep_jegyzokonyv_kod", protocolListOrder(ProtocolOrder::ByKey)},
                                 {"gepnev", protocolListOrder(ProtocolOrder::ByName)},
                                 {"datum_keltido", protocolListOrder(ProtocolOrder::ByDate)}});
  // The tint depth is the number of dots in the point number plus one. For example, "3" gives 1
  // and "1.2" gives 2.
  DBGridPont->datasetModel().setRowStyle(kit::ui::depthTintRowStyle([](const Dataset& d, int row) {
    // Painted by the "." characters of the number with one more appended: "1." as "1..".
    return int(d.valueAt(row, d.fieldIndex(QStringLiteral("sorszam"))).toString().trimmed().count(u'.')) + 1;
  }));

  // A single machine query is created once and reused. beforeShowing sets its context parameters,
  // and showNextInspections sets its key.
  machine_ = protocolMachine(dm.ZConnection);

  // The index into tabs_ must match the Tab value that fields() and fieldPage() are given. That is
  // why the tabs are built in this order: Data 0, InspectionData 1, Documents 2, then the defence
  // page as 3 only when settings.mh is set.
  tabs_.push_back(this->master().PanelAlap);
  buildDataTab();
  buildInspectionTab();
  buildDocumentsTab();
  if (dm_.settings.mh)
    tabs_.push_back(this->master().addFieldPage({}, QStringLiteral("Honvédségi adatok <F10>"),
                                                session::defenceForcesFields(), 2));
  buildEvaluationBar();
  buildFilterPanel();

  masterFollowed = [this] { followProtocol(); };
  // Returning false stops the base's own insert every time. newProtocol creates the row in the
  // store and moves the cursor to it.
  this->master().mayAdd = [this](Dataset&) {
    newProtocol();
    return false;  // the protocol is made by newProtocol itself
  };
  // The store deletes the protocol by key in the current context. A false return means the row was
  // not found. The list is refreshed in both cases, so a row already gone disappears.
  this->master().removeRow = [this](Dataset& d) {
    if (!deleteProtocol(dm_.ZConnection, context(), d.value(kKey))) {
      kit::ui::warn(protocolNotFoundMessage());
    }
    d.refresh();
  };
  this->master().onPrint = [this] { print(); };
  this->points().onPrint = [this] { print(); };
  recordAsTemplate = [this] { recordAsTemplateCommand(); };
  // The filter command toggles the filter panel, putting the focus in its combo when shown.
  filter = [this] {
    PanelFilter->setVisible(!PanelFilter->isVisible());
    if (PanelFilter->isVisible()) ComboFilter->setFocus();
  };

  // The wording and the fault take a few lines each: the points list keeps the rest.
  this->points().PanelAlap->control(QStringLiteral("cimkenev"))->setMaximumHeight(64);
  this->points().PanelAlap->control(QStringLiteral("hiba"))->setMaximumHeight(90);
  // Enter or a double click on a point starts its evaluation.
  connect(DBGridPont, &kit::ui::DBGrid::rowActivated, this, [this] { evaluateCurrentPoint(); });
  // Cancel is hooked as well as scroll and open, so after Esc the panel and the fault field match
  // the stored result again.
  Dataset& p = this->points().query();
  p.afterScroll.add([this](Dataset&) { followPoint(); });
  p.afterOpen.add([this](Dataset&) { followPoint(); });
  p.afterCancel.add([this](Dataset&) { followPoint(); });
  p.fieldChanged.add([this](Dataset&, const QString& field) {
    // The field name is compared without case, so a result change is noticed however the column
    // name is spelled.
    if (field.compare(QStringLiteral("ertekeles"), Qt::CaseInsensitive) == 0) resultChosen();
  });
}

TFormGep_Jegyzokonyv::~TFormGep_Jegyzokonyv() = default;

ProtocolContext TFormGep_Jegyzokonyv::context() const {
  const Dataset& d = master().query();
  // The context is read from the master query's parameters rather than from any row, so it is
  // valid even on an empty list.
  return {d.param(QStringLiteral("pkod")), d.param(QStringLiteral("tkod"))};
}

EditPanel* TFormGep_Jegyzokonyv::fields(Tab tab) const {
  // A tab that was never built gives nullptr. An example is the defence tab when settings.mh is
  // off.
  return tab < int(tabs_.size()) ? tabs_[tab] : nullptr;
}

// ---------------------------------------------------------------- building

void TFormGep_Jegyzokonyv::buildDataTab() {
  // The constructor's fields are the first tab; the other tabs follow.
  ListPanel& list = master();
  // This creates the inspection-data page. Pushed second, it becomes index 1, which
  // buildInspectionTab reads as InspectionData.
  EditPanel* inspection = list.addFieldPage(QStringLiteral("Adatok <F10>"),
                                            QStringLiteral("Vizsgálati adatok <F10>"), inspectionFields(), 2);
  tabs_.push_back(inspection);
  // The cast assumes the field page is laid out with a QVBoxLayout.
  auto* page = static_cast<QVBoxLayout*>(list.fieldPage(Data)->layout());
  auto* row = new QHBoxLayout;
  auto* serial = new QFormLayout;
  LabelSerialNumber = new kit::ui::ValueLabel(list.fieldPage(Data));
  LabelSerialNumber->setObjectName(QStringLiteral("LabelSerialNumber"));
  kit::forms::addCaptionedLine(serial, QStringLiteral("Gyári szám:"), LabelSerialNumber);
  row->addLayout(serial);
  ButtonDuplicateProtocol = kit::forms::commandButton(
      list.fieldPage(Data), QStringLiteral("Meglévő jegyzőkönyv duplikálása"), "ButtonDuplicateProtocol");
  ButtonRefreshNext =
      kit::forms::commandButton(list.fieldPage(Data), QStringLiteral("Frissítés"), "ButtonRefreshNext");
  ButtonRefreshNext->setAccessibleName(QStringLiteral("Következő felülvizsgálatok frissítése"));
  row->addWidget(ButtonDuplicateProtocol);
  row->addWidget(ButtonRefreshNext);
  row->addStretch(1);
  // Inserted at index 1, the serial number and button row sits just after the page's first item,
  // with the next-inspection box below it at index 2.
  page->insertLayout(1, row);
  auto* next = new NextInspectionBox(list.fieldPage(Data));
  page->insertWidget(2, next);
  // The box's four labels are kept as members so that showNextInspections can clear and fill them.
  LabelStructural = next->LabelStructural;
  LabelMain = next->LabelMain;
  LabelSafety = next->LabelSafety;
  LabelChecking = next->LabelChecking;
  connect(ButtonDuplicateProtocol, &QPushButton::clicked, this, [this] { duplicateProtocol(); });
  connect(ButtonRefreshNext, &QPushButton::clicked, this, [this] { showNextInspections(); });
}

void TFormGep_Jegyzokonyv::buildInspectionTab() {
  // This depends on buildDataTab having already pushed the inspection page as index 1.
  EditPanel* inspection = tabs_[InspectionData];
  QWidget* pageWidget = master().fieldPage(InspectionData);
  auto* page = static_cast<QVBoxLayout*>(pageWidget->layout());
  auto* group = new QGroupBox(
      QStringLiteral(" A vizsgálatot végezte (A jogosultságot igazoló bizonyítvány számmal együtt) "),
      pageWidget);
  group->setObjectName(QStringLiteral("GroupSignatory"));
  auto* groupLayout = new QVBoxLayout(group);
  // The signatory fields edit the same master row as the tab; they are only framed inside a group
  // box.
  EditPanel* signatory = master().addFieldPanel(group, signatoryFields());
  signatory->setObjectName(QStringLiteral("PanelSignatory"));
  groupLayout->addWidget(signatory);
  page->insertWidget(1, group);
  ButtonSignatory = signatory->button(QStringLiteral("beosztas"));
  ButtonSignatory->setToolTip(QStringLiteral("Aláíró kiválasztása"));
  ButtonSignatory->setAccessibleName(QStringLiteral("Aláíró kiválasztása"));
  connect(ButtonSignatory, &QPushButton::clicked, this, [this] { pickSignatory(); });

  // "Kelt helye:" offers the towns as it is typed.
  TownList = kit::forms::settlementList(inspection, QStringLiteral("kelthely"), dm_.ZConnection);
}

void TFormGep_Jegyzokonyv::buildDocumentsTab() {
  EditPanel* documents =
      master().addFieldPage({}, QStringLiteral("Dokumentációk <F10>"), documentFields(), 2);
  tabs_.push_back(documents);
  auto* page = static_cast<QVBoxLayout*>(master().fieldPage(Documents)->layout());
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Megjegyzés szövege:"), master().fieldPage(Documents)));
  // Each button's caption comes from remarkFile with a null date, because only the caption is read
  // here. fillRemarks passes the protocol's own date when it picks the file.
  const auto remarkButton = [&](RemarkButton which, const char* name) {
    QPushButton* b =
        kit::forms::commandButton(master().fieldPage(Documents), remarkFile(which, QDate()).caption, name);
    b->setAccessibleName(QStringLiteral("Megjegyzés: ") + b->text());
    connect(b, &QPushButton::clicked, this, [this, which] { fillRemarks(which); });
    row->addWidget(b);
    return b;
  };
  ButtonRemarkCommissioning = remarkButton(RemarkButton::Commissioning, "ButtonRemarkCommissioning");
  ButtonRemarkPeriodic = remarkButton(RemarkButton::Periodic, "ButtonRemarkPeriodic");
  ButtonRemarkChecking = remarkButton(RemarkButton::Checking, "ButtonRemarkChecking");
  row->addStretch(1);
  page->insertLayout(1, row);
}

void TFormGep_Jegyzokonyv::buildEvaluationBar() {
  // The bulk buttons above the evaluation of the point.
  auto* bar = new QWidget(points().PanelAlap->parentWidget());
  bar->setObjectName(QStringLiteral("PanelBulkEvaluation"));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  // The bulk buttons are placed above the evaluation panel: each is inserted at the panel's index
  // in the point page's layout.
  const auto add = [&](BulkEvaluation which, const char* name) {
    QPushButton* b =
        kit::forms::commandButton(bar, bulkEvaluationCaption(which), name, kit::forms::ButtonFocus::None);
    connect(b, &QPushButton::clicked, this, [this, which] { applyBulk(which); });
    layout->addWidget(b);
    return b;
  };
  ButtonAllPassed = add(BulkEvaluation::AllPassed, "ButtonAllPassed");
  ButtonNonePassed = add(BulkEvaluation::NonePassed, "ButtonNonePassed");
  ButtonAllMarked = add(BulkEvaluation::AllMarked, "ButtonAllMarked");
  ButtonNoneMarked = add(BulkEvaluation::NoneMarked, "ButtonNoneMarked");
  ButtonInverseMarks = add(BulkEvaluation::InverseMarks, "ButtonInverseMarks");
  layout->addStretch(1);
  QVBoxLayout* pointLayout = points().contentLayout();
  pointLayout->insertWidget(pointLayout->indexOf(points().PanelAlap), bar);
}

void TFormGep_Jegyzokonyv::buildFilterPanel() {
  // The filter panel is inserted just above the protocol grid and stays hidden until the filter
  // command shows it.
  PanelFilter = new QFrame(master().DBGrid->parentWidget());
  PanelFilter->setObjectName(QStringLiteral("PanelFilter"));
  static_cast<QFrame*>(PanelFilter)->setFrameShape(QFrame::StyledPanel);
  auto* form = new QFormLayout(PanelFilter);
  ComboFilter = new QComboBox(PanelFilter);
  ComboFilter->setObjectName(QStringLiteral("ComboFilter"));
  kit::forms::addCaptionedLine(form, QStringLiteral("Gép gyáriszáma szerinti szűrés:"), ComboFilter);
  QVBoxLayout* layout = master().contentLayout();
  layout->insertWidget(layout->indexOf(master().DBGrid), PanelFilter);
  PanelFilter->hide();
  // The first item carries no data, so choosing it passes an invalid QVariant. That lists the
  // protocols of all machines, as newProtocol does too.
  connect(ComboFilter, &QComboBox::activated, this, [this](int index) {
    if (!master().refuseIfEditing()) filterByMachine(ComboFilter->itemData(index));
  });
}

void TFormGep_Jegyzokonyv::fillFilterChoices() {
  // The choices are rebuilt from the current context every time the form is about to show. The
  // first item, "(minden gép)", carries no data.
  ComboFilter->clear();
  ComboFilter->addItem(QStringLiteral("(minden gép)"));
  kit::ui::runCommand([&] {
    for (const FilterMachine& machine : protocolFilterMachines(dm_.ZConnection, context()))
      ComboFilter->addItem(machine.gyartasiszam + QStringLiteral(" - ") + machine.tipus, machine.key);
  });
}

void TFormGep_Jegyzokonyv::filterByMachine(const QVariant& machine) {
  // The order the title clicks chose stays.
  listProtocolsOfMachine(master().query(), machine);
  // The chosen machine is remembered, so newProtocol can tell whether a filter is hiding the
  // protocol it just made.
  filterMachine_ = machine;
  master().openList();
}

void TFormGep_Jegyzokonyv::beforeShowing() {
  const Dataset& d = master().query();
  // The machine query takes the same context as the protocol list, so showNextInspections reads
  // the machine in the right context.
  machine_->setParam(QStringLiteral("pkod"), d.param(QStringLiteral("pkod")));
  machine_->setParam(QStringLiteral("tkod"), d.param(QStringLiteral("tkod")));
  fillFilterChoices();
  const kit::ui::FormColors colors = kit::ui::formEnvironment().colors();
  kit::ui::paintBackground(PanelFilter, colors.panel);
}

// ---------------------------------------------------------------- following the cursor

void TFormGep_Jegyzokonyv::followProtocol() {
  const Dataset& d = master().query();
  const bool has = d.isOpen() && !d.isEmpty();
  // With no protocol shown, the serial number is cleared instead of being read from no row.
  LabelSerialNumber->setText(has ? d.text(QStringLiteral("gep_gyartasiszam")) : QString());
  showNextInspections();
}

void TFormGep_Jegyzokonyv::showNextInspections() {
  // The labels are cleared first, so each early return and each database error leaves them blank
  // instead of showing another protocol's dates.
  for (QLabel* label : {LabelStructural, LabelMain, LabelSafety, LabelChecking}) label->clear();
  const Dataset& d = master().query();
  // A row being inserted is skipped, since it has not been stored and has no inspection history of
  // its own yet.
  if (!d.isOpen() || d.isEmpty() || d.state() == Dataset::State::Insert) return;
  try {
    machine_->setParam(QStringLiteral("kod"), d.value(QStringLiteral("gep_jegyzokonyv_gkod")));
    machine_->open();
    // With no machine found for the protocol, the labels stay blank.
    if (machine_->isEmpty()) return;
    const MachineIntervals machine{machine_->text(QStringLiteral("idobizt")),
                                   machine_->text(QStringLiteral("idoszerk")),
                                   machine_->text(QStringLiteral("idofov")),
                                   machine_->value(QStringLiteral("datum_selejtezes")).toDate(),
                                   machine_->text(QStringLiteral("veszelyesseg"))};
    const InspectionHistory history = readInspectionHistory(dm_.ZConnection, d.param(QStringLiteral("pkod")),
                                                            d.param(QStringLiteral("tkod")),
                                                            d.value(QStringLiteral("gep_jegyzokonyv_gkod")));
    const ProtocolFacts facts{d.text(QStringLiteral("tipus")), d.text(QStringLiteral("fajta")),
                              d.text(QStringLiteral("gepfocsop")),
                              d.value(QStringLiteral("datum_keltido")).toDate()};
    const NextInspections next = nextInspections(history, machine, facts, RuleVariant::ProtocolWindow);
    LabelStructural->setText(next.structural);
    LabelMain->setText(next.main);
    LabelSafety->setText(next.safety);
    LabelChecking->setText(next.checking);
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
  }
}

void TFormGep_Jegyzokonyv::followPoint() {
  const Dataset& p = points().query();
  // Only a row with an empty focsop is an evaluable point. A row with focsop text is a heading,
  // and for it the panel is hidden.
  const bool item = p.isOpen() && !p.isEmpty() && p.text(QStringLiteral("focsop")).isEmpty();
  points().PanelAlap->setVisible(item);
  if (!item) return;
  const QString kind = p.text(QStringLiteral("jogszab"));
  // Example: jogszab "szabvány" gives the caption "A vonatkozó szabvány:". An empty jogszab gives
  // the general caption.
  points().PanelAlap->setCaption(QStringLiteral("jogszabnev"),
                                 kind.isEmpty()
                                     ? QStringLiteral("A vonatkozó szabvány/jogszabály:")
                                     : QStringLiteral("A vonatkozó ") + kind + QStringLiteral(":"));
  // The fault field is shown only when the stored result is the failed one.
  points().PanelAlap->setFieldVisible(QStringLiteral("hiba"),
                                      p.text(QStringLiteral("ertekeles")) == failedResult());
}

void TFormGep_Jegyzokonyv::resultChosen() {
  Dataset& p = points().query();
  // The change is handled only while a point is being edited. settingResult_ marks the write of
  // hiba below, so that a fieldChanged raised by that write does not run this again.
  if (settingResult_ || !p.isEditing()) return;
  // The fault description follows the result: the wording to edit for a failure, none else.
  ProtocolPoint point;
  point.cimkenev = p.text(QStringLiteral("cimkenev"));
  point.hiba = p.text(QStringLiteral("hiba"));
  // setResult decides the fault text for the chosen result. The row is written only when that text
  // differs, and an empty text is stored as null.
  equipment::setResult(point, p.text(QStringLiteral("ertekeles")));
  settingResult_ = true;
  if (point.hiba != p.text(QStringLiteral("hiba")))
    p.setValue(QStringLiteral("hiba"), point.hiba.isEmpty() ? QVariant() : QVariant(point.hiba));
  settingResult_ = false;
  points().PanelAlap->setFieldVisible(QStringLiteral("hiba"), point.ertekeles == failedResult());
}

bool TFormGep_Jegyzokonyv::evaluateCurrentPoint() {
  Dataset& p = points().query();
  // An empty list or a heading cannot be evaluated, and the caller gets false.
  if (p.isEmpty()) return false;
  if (!p.text(QStringLiteral("focsop")).isEmpty()) {
    points().PanelAlap->hide();  // a heading is not evaluated
    return false;
  }
  points().PanelAlap->show();
  // If the row cannot be put into editing, the focus is not moved and the result is false.
  if (!kit::forms::editForCommand(p)) return false;
  if (QWidget* result = points().PanelAlap->control(QStringLiteral("ertekeles"))) result->setFocus();
  return true;
}

// ---------------------------------------------------------------- protocols

bool TFormGep_Jegyzokonyv::newProtocol() {
  // The sources are checked before any picker opens, so the user is not asked for a machine when
  // nothing could be created.
  if (master().refuseIfEditing()) return false;
  Dataset& d = master().query();
  const ProtocolContext context = this->context();
  try {
    const ProtocolSources found = protocolSources(dm_.ZConnection, context);
    if (!found.machines) {
      kit::ui::warn(QStringLiteral("Nincsen felvehető gép/eszköz!"));
      return false;
    }
    if (!found.templates) {
      kit::ui::warn(QStringLiteral("Nincsen felvéve mintajegyzőkönyv!"));
      return false;
    }
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }

  // The machine, then a template of its main group; leaving either stores nothing.
  const std::optional<QVariant> machine = kit::ui::pick(pickers::Machine, dm_);
  if (!machine) return false;
  std::optional<QVariant> templateKey;
  try {
    // The machine's main group limits the template picker to templates of that group.
    const QString mainGroup = newProtocolMainGroup(dm_.ZConnection, *machine);
    templateKey = kit::ui::pick(pickers::ProtocolTemplate, dm_, mainGroup);
    if (!templateKey) return false;

    const QVariant key =
        createProtocol(dm_.ZConnection, context, *machine, *templateKey, QString(), core::stampNow(dm_));
    // Example: if the list is filtered to machine A and the new protocol is for machine B, the
    // first locate fails. The filter is then cleared and the new row is located among all
    // protocols.
    moveMaster([&] {
      d.refresh();
      if (!d.locate(kKey, key) && filterMachine_.isValid()) {
        // Another machine's protocols are listed: all of them, from the start.
        filterByMachine(QVariant());
        d.locate(kKey, key);
      }
    });
  } catch (const ProtocolRefused& refused) {
    // A refusal from the store is shown as its own message, and the cursor stays where it was.
    kit::ui::warn(refused.message());
    return false;
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  // The name comes next.
  if (QWidget* name = master().PanelAlap->control(QStringLiteral("nev"))) {
    master().FieldPages->setCurrentPage(Data);
    name->setFocus();
  }
  return true;
}

bool TFormGep_Jegyzokonyv::duplicateProtocol() {
  Dataset& d = master().query();
  // Duplicating needs a protocol under the cursor and no edit in progress. The copy is made in the
  // store and then located.
  if (master().refuseIfEditing() || d.isEmpty()) return false;
  try {
    const QVariant copy =
        equipment::duplicateProtocol(dm_.ZConnection, context(), d.value(kKey), core::stampNow(dm_));
    moveMaster([&] {
      d.refresh();
      d.locate(kKey, copy);
    });
  } catch (const ProtocolRefused& refused) {
    kit::ui::warn(refused.message());
    return false;
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  return true;
}

bool TFormGep_Jegyzokonyv::recordAsTemplateCommand() {
  Dataset& d = master().query();
  if (d.isEmpty()) return false;
  try {
    // The store builds the template from the protocol under the cursor, in the current context.
    templateFromProtocol(dm_.ZConnection, context(), d.value(kKey), core::stampNow(dm_));
  } catch (const ProtocolRefused& refused) {
    kit::ui::warn(refused.message());
    return false;
  } catch (const kit::data::DbError&) {
    // A database error here is reported with the fixed template-failure message, not with the
    // error's own text.
    kit::ui::warn(templateFromProtocolFailedMessage());
    return false;
  }
  kit::ui::warn(QStringLiteral("A jegyzőkönyv felkerült a minták közé: ") + d.text(QStringLiteral("nev")) +
                    QStringLiteral(" (Import)"),
                QStringLiteral("Felvétel mintának"));
  return true;
}

bool TFormGep_Jegyzokonyv::pickSignatory() {
  Dataset& d = master().query();
  // A signatory can be picked for a stored protocol or for a row being inserted, but not on an
  // empty list.
  if (d.isEmpty() && !d.isEditing()) return false;
  const std::optional<maintenance::SignatoryChoice> chosen =
      kit::ui::pick(maintenance::pickers::Signatory, dm_);
  // Both leaving the picker and a choice marked cancelled change nothing.
  if (!chosen || chosen->cancelled) return false;
  if (!kit::forms::editForCommand(d)) return false;
  // protocolSignatory builds both stored values from the chosen name and position, and they are
  // written together.
  const Signatory s = protocolSignatory(chosen->name, chosen->position);
  d.setValue(QStringLiteral("vizsgvegezte"), s.vizsgvegezte);
  d.setValue(QStringLiteral("beosztas"), s.beosztas);
  return true;
}

bool TFormGep_Jegyzokonyv::fillRemarks(RemarkButton button) {
  Dataset& d = master().query();
  if (d.isEmpty() && !d.isEditing()) return false;
  const RemarkFile file = remarkFile(button, d.value(QStringLiteral("datum_keltido")).toDate());
  QFile text(kit::sys::programFile(file.folder + QLatin1Char('/') + file.fileName));
  // A missing or unreadable file is reported with the message for that button, and the row is left
  // alone.
  if (!text.exists() || !text.open(QIODevice::ReadOnly)) {
    kit::ui::warn(file.missingMessage);
    return false;
  }
  // The delivered texts are written in the Windows code page of the program's files.
  const QString content = kit::text::fromCp1250(text.readAll());
  // The row is put into editing only after the file has been read, so a missing file never starts
  // an edit. The content then replaces the whole remark.
  if (!kit::forms::editForCommand(d)) return false;
  d.setValue(QStringLiteral("megjegyzes"), content);
  return true;
}

// ---------------------------------------------------------------- evaluation

bool TFormGep_Jegyzokonyv::applyBulk(BulkEvaluation button) {
  Dataset& p = points().query();
  // Bulk changes are refused while a point is in editing, since the refresh below would discard
  // it. With no points there is nothing to change.
  if (points().refuseIfEditing() || p.isEmpty()) return false;
  const QVariant protocol = p.param(QStringLiteral("jkod"));
  const QVariant current = p.value(kPointKey);
  // If runCommand reports a failure, the result is false.
  if (!kit::ui::runCommand([&] {
        // The points read, changed and written back with one statement each; only those that
        // changed are written.
        StoredPoints stored = readProtocolPoints(dm_.ZConnection, protocol);
        // applyBulkEvaluation changes the points in memory and returns the indexes of those it
        // changed. Only these are written back, with one time stamp.
        const std::vector<int> changed = applyBulkEvaluation(stored.points, button);
        writeEvaluations(dm_.ZConnection, stored, changed, core::stampNow(dm_));
        p.refresh();
        // "Inverz kijelölés" returns to the point it was started on; the others to the first.
        if (button == BulkEvaluation::InverseMarks)
          p.locate(kPointKey, current);
        else
          p.first();
      }))
    return false;
  return true;
}

// ---------------------------------------------------------------- printing

kit::report::PreparedDocument TFormGep_Jegyzokonyv::protocolPages() {
  // The print reads the protocol and its machine again from the store, with its own queries,
  // instead of using the rows on screen.
  const Dataset& d = master().query();
  const QVariant key = d.value(kKey);
  // The protocol and its machine as stored, for the rows and the markers of the description.
  const std::unique_ptr<Dataset> protocol = printedProtocol(dm_.ZConnection, context(), key);
  // A protocol that no longer exists ends the preparation with a database error carrying the
  // not-found message.
  if (protocol->isEmpty()) throw kit::data::DbError(protocolNotFoundMessage());
  const std::unique_ptr<Dataset> machine =
      printedMachine(dm_.ZConnection, context(), protocol->value(QStringLiteral("gep_jegyzokonyv_gkod")));

  ProtocolPrintInput input;
  kit::report::DatasetRows protocolRows(*protocol), machineRows(*machine);
  input.protocol = &protocolRows;
  input.machine = &machineRows;
  input.points = readProtocolPoints(dm_.ZConnection, key).points;
  const session::DocumentContext printing =
      session::readDocumentContext(dm_, d.param(QStringLiteral("pkod")), d.param(QStringLiteral("tkod")));
  // The site and partner name are filled only when the document context yields a printed site.
  if (const std::optional<PrintedSite> site = printedSite(printing)) {
    input.site = site->site;
    input.partnerName = site->partnerName;
  }
  input.owner = printing.owner;
  input.options = {printing.switches.logo, printing.switches.taxNumber, printing.switches.military};
  const Dataset& user = dm_.ZQueryUser();
  input.stamp = session::signaturePicture(user.value(QStringLiteral("u_stempli")).toBool(),
                                          user.text(QStringLiteral("stempli_nev")));
  if (!machine->isEmpty()) {
    // The photo is read only when a machine row exists and its picture file name resolves to a
    // path. QImageReader gives a null image if the file cannot be read.
    const QString photo = TFormGepek::pictureFile(machine->text(QStringLiteral("kepfile")));
    if (!photo.isEmpty()) input.photo = QImageReader(photo).read();
  }
  // The description's markers name the data module's queries ("Gep_Jegyzokonyv.nev" for
  // ZQueryGep_Jegyzokonyv); the protocol and its machine are the ones printed.
  const auto lookup = [&](const QString& query, const QString& column) -> std::optional<QString> {
    // A marker naming "ZQuery" plus one of the two printed queries is answered from that query. A
    // missing column gives no value, and an empty query gives an empty string. Any other marker
    // falls back to the data module.
    for (const Dataset* printed : {protocol.get(), machine.get()}) {
      if (printed->name().compare(QStringLiteral("ZQuery") + query, Qt::CaseInsensitive) != 0) continue;
      if (!printed->hasField(column)) return std::nullopt;
      return printed->isEmpty() ? QString() : kit::data::DatasetModel::displayText(printed->value(column));
    }
    return dm_.markerValue(query, column);
  };
  // The description file is chosen by the protocol's main group and inspection type.
  const QString file =
      descriptionFile(protocol->text(QStringLiteral("gepfocsop")), protocol->text(QStringLiteral("tipus")));
  // A fault in the description is recorded in input.descriptionError instead of stopping the
  // print.
  input.description = protocolDescription(file, lookup, &input.descriptionError);
  return kit::report::prepare(protocolDocument(input));
}

bool TFormGep_Jegyzokonyv::print() {
  // Printing is refused while either list is editing, and when there is no protocol to print.
  if (master().refuseIfEditing() || points().refuseIfEditing() || master().query().isEmpty()) return false;
  // The pages are prepared inside the callback, so produceAndPreview runs the whole preparation,
  // including its database reads.
  return kit::report::produceAndPreview([this] { return protocolPages(); }, true);
}

// ---------------------------------------------------------------- keys

void TFormGep_Jegyzokonyv::keyPressEvent(QKeyEvent* event) {
  // The protocol is printed from either page.
  if (event->key() == Qt::Key_F5) {
    // F5 prints from any page, before the base sees the key.
    print();
    return;
  }
  // On the first page, F10 steps through the protocol's field pages. Everywhere else it goes to
  // the base's handling.
  if (event->key() == Qt::Key_F10 && PageControl->currentPage() == 0) {
    master().FieldPages->nextPage();
    return;
  }
  TFormSablon04::keyPressEvent(event);
}

}  // namespace equipment
