/*
 * Runs the register of the working site's machines and work equipment: a list filtered to the
 * current site, with edit pages below it and, beside it, the current machine's protocols and its
 * next inspections. The dataset's scroll, open and cancel events call showMachine, which reopens
 * the protocols and refreshes the next inspections, the classification combos, the scrap controls,
 * the picture and the main-group panels from the current row. Combo choices and "Számítás" write
 * into the row through the classification rules; the interval calculation and the picture buttons
 * save at once, while other changes wait for the user's post. F6 and F7 print a data sheet or the
 * site's list, and pickMachine opens the window modally to return one chosen machine.
 */
#include "TFormGepek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "MachineDocuments.h"
#include "MachineRules.h"
#include "MachineStore.h"
#include "NextInspection.h"
#include "NextInspectionBox.h"
#include "Pickers.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/PrintChoices.h"
#include "kit/forms/TDBSelectData.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DataControls.h"
#include "session/DocumentContext.h"

namespace equipment {

using kit::data::Dataset;
using kit::forms::EditPanel;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;
using Part = FieldSpec::AddressPart;

namespace {

// Passed as addressOf to each of the three manufacturer address parts, so they are treated as one
// address.
const QString kManufacturer = QStringLiteral("Gyártó");

// The fixed choices of the energy source combo; the field is editable, so other text can also be
// typed and stored.
QStringList powerSources() {
  return {"Benzin",
          "Gáz",
          "Gázolaj",
          "Hidraulikus",
          "Kézi hajtás",
          "Pneumatikus",
          "Villamos (helyhez kötött)",
          "Villamos (hordozható)",
          "Villamos (üzem közben áthelyezhető)",
          "Villamos kéziszerszám"};
}

// The template's own fields on the first page. Only the name is required. The main-group combo
// gets no items here: readMainGroups fills it from the database each time the window is shown.
std::vector<FieldSpec> basicFields() {
  return {
      {.caption = "Eszköz neve:", .column = "nev", .required = true, .displayLabel = "Gép/munkaeszköz neve"},
      {.caption = "Típus:", .column = "tipus"},
      {.caption = "Gyártási szám:", .column = "gyartasiszam"},
      {.caption = "Gyárt. év:", .column = "gyarttasev", .width = 60},
      {.caption = "Leltári száma:", .column = "leltariszam"},
      {.caption = "Névleges teherbírás:", .column = "teherbiras", .width = 100},
      {.caption = "Beszerzés:", .column = "datum_beszerzes", .kind = Kind::Date, .width = 110},
      {.caption = "Selejt:", .column = "datum_selejtezes", .kind = Kind::Date, .width = 110},
      {.caption = "Telepítés helye:", .column = "telepiteshelye"},
      {.caption = "Státusz:", .column = "statusz", .kind = Kind::ComboText, .items = {"Működik", "Kivonva"}},
      {.caption = "Gépfőcsoport:", .column = "gepfocsoport", .kind = Kind::ComboText},
      {.caption = "Veszélyesség minősítése:",
       .column = "veszelyesseg",
       .kind = Kind::ComboText,
       .items = {"Nem veszélyes", "Veszélyes"}},
      {.caption = "Működtető energiaforrás:",
       .column = "energiaforras",
       .kind = Kind::ComboText,
       .items = powerSources(),
       .editable = true},
      {.caption = "Felépítmény neve:", .column = "felepitmeny_nev"},
      {.caption = "Felépítmény típusszáma:", .column = "felepitmeny_tipszam"},
      {.caption = "Felépítmény gyári száma:", .column = "felepitmeny_gyszam"},
  };
}

// The second page. The postal code, town and street parts share kManufacturer, and the constructor
// pairs the postal code with the town.
std::vector<FieldSpec> manufacturerFields() {
  return {
      {.caption = "Gyártó neve:", .column = "gyarto_neve"},
      {.caption = "Gyártó címe:",
       .column = "gyarto_isz",
       .width = 60,
       .address = Part::PostalCode,
       .addressOf = kManufacturer},
      {.caption = "", .column = "gyarto_telepules", .address = Part::Town, .addressOf = kManufacturer},
      {.caption = "", .column = "gyarto_cime", .address = Part::Street, .addressOf = kManufacturer},
      {.caption = "Gyártó országa:", .column = "gyarto_orszag"},
      {.caption = "Gyártó telefonja:", .column = "gyarto_telefon"},
      {.caption = "Minőségtanúsítási okmány száma:", .column = "mintansz"},
      {.caption = "Megfelelőségi tanúsítvány száma:", .column = "megtansz"},
      {.caption = "Üzemeltetési dokumentáció kiadási éve:", .column = "uzemdoksieve", .width = 60},
      {.caption = "Kezelési utasítás száma / kelte:", .column = "kezelutszam"},
      {.caption = "Rövid technológiai leírás:", .column = "technleir", .kind = Kind::Memo},
      {.caption = "Főbb részei:", .column = "foreszei", .kind = Kind::Memo},
      {.caption = "Főbb műszaki adatok:", .column = "fomuszadat", .kind = Kind::Memo},
      {.caption = "Karbantartás, felújítás:", .column = "karbantartas", .kind = Kind::Memo},
  };
}

// The intervals as the classification gives them; changed by "Számítás".
std::vector<FieldSpec> intervalFields() {
  // The row gets these values from calculate or from a new record's default. mainGroupChosen can
  // empty them. The safety interval is also writable on the separate PanelSafetyInterval.
  return {
      {.caption = "Szerkezeti vizsgálat (hónap):", .column = "idoszerk", .width = 50, .readOnly = true},
      {.caption = "Fővizsgálat (hónap):", .column = "idofov", .width = 50, .readOnly = true},
      {.caption = "Bizt. techn. vizsgálat (hónap):", .column = "idobizt", .width = 50, .readOnly = true},
  };
}

}  // namespace

// Builds the window in a fixed order: the template list and first page, then the protocols panel,
// the pages, the print panel, and finally the dataset hooks that refresh the side panel and
// controls.
TFormGepek::TFormGepek(core::TDM& dm, QWidget* parent) : TFormSablon02(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormGepek"));
  setWindowTitle(QStringLiteral("Gépek / munkaeszközök felvétele"));
  setMinimumSize(1010, 720);
  resize(1100, 820);
  setContentWidth(1000);
  ListPanel::Options options;
  options.fieldColumns = 2;
  options.buttons.push_back(
      {ListPanel::Command::Other, QStringLiteral("Másolás hasonló gépről"), "ButtonCopy"});
  // The grid shows the key, name, type and serial number; the basic fields become PanelAlap, and
  // the extra "copy" button is created by the template from options.
  setup(registerMachines(dm.ZConnection),
        {{"gep_munkaeszkoz_kod", "Azonosító", 80},
         {"nev", "Gép/munkaeszköz neve", 260},
         {"tipus", "Típusa", 120},
         {"gyartasiszam", "Gyártásiszám", 0}},
        basicFields(), "nev", options);
  // The list's pkod and tkod parameters come from the working context and correspond to the row's
  // gep_munkaeszkoz_pkod and gep_munkaeszkoz_tkod columns, which limits the list to one site.
  list().bindToWorkingContext(QStringLiteral("pkod"), QStringLiteral("tkod"),
                              QStringLiteral("gep_munkaeszkoz_pkod"), QStringLiteral("gep_munkaeszkoz_tkod"));
  // Sorting by the name or by the key column uses the register's matching machineOrder clause.
  list().setSortColumns({{"nev", machineOrder(MachineOrder::ByName)},
                         {"gep_munkaeszkoz_kod", machineOrder(MachineOrder::ByKey)}});
  // The button is looked up by the object name given in options.buttons, so the two names must
  // match.
  ButtonCopy = findChild<QPushButton*>(QStringLiteral("ButtonCopy"));
  ButtonCopy->setToolTip(QStringLiteral("Egy másik hasonló gép adatainak az importálása."));
  connect(ButtonCopy, &QPushButton::clicked, this, [this] { copyFromSimilar(); });

  // Withdrawn machines are painted light green.
  DBGrid->datasetModel().setRowStyle(withdrawnMachineStyle());

  // Moves DBGrid into a row together with the protocols panel. This has to happen before the pages
  // are built.
  buildInspectionPanel();

  // The pages below the list: the template's fields are the first page.
  PageControl = new kit::forms::PageSwitcher(PanelClient);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  // The switcher takes PanelAlap's place in the client layout. Adding PanelAlap to basicLayout
  // then re-parents it, which removes it from the client layout.
  clientLayout()->insertWidget(clientLayout()->indexOf(PanelAlap), PageControl, 1);
  // pages_ receives PanelAlap first, then the manufacturer panel, then the intervals panel in
  // buildClassificationPage; fields() indexes follow that order. The "Egyéb adatok" page has no
  // EditPanel.
  pages_.push_back(PanelAlap);
  auto* basicPage = new QWidget;
  auto* basicLayout = new QVBoxLayout(basicPage);
  basicLayout->setContentsMargins(0, 0, 0, 0);
  basicLayout->addWidget(PanelAlap);
  ButtonScrap = kit::forms::commandButton(basicPage, QStringLiteral("Gép/eszköz selejtezése"), "ButtonScrap",
                                          kit::forms::ButtonFocus::None);
  // The button is created without focus and then given StrongFocus, so it can be reached with both
  // Tab and a click.
  ButtonScrap->setFocusPolicy(Qt::StrongFocus);
  basicLayout->addWidget(ButtonScrap, 0, Qt::AlignLeft);
  basicLayout->addStretch(1);
  PageControl->addPage(QStringLiteral("Alapadatok <F9>"), basicPage);
  auto* manufacturer = new EditPanel(query(), manufacturerFields(), nullptr, 2);
  pages_.push_back(manufacturer);
  PageControl->addPage(QStringLiteral("Gyártó, dokumentáció"), manufacturer);
  PageControl->addPage(QStringLiteral("További gép függő adatok"), buildClassificationPage());
  PageControl->addPage(QStringLiteral("Egyéb adatok"), buildOtherPage());
  // F9 and the page buttons: nothing while the list is empty.
  PageControl->mayChange = [this](int) { return !query().isEmpty(); };
  PageControl->switchWithF9(this);
  connect(ButtonScrap, &QPushButton::clicked, this, [this] { startScrapping(); });

  buildPrintPanel();
  // Lets the postal code and the town of the manufacturer fill each other.
  dm.pairPostalCodeAndTown(query(), QStringLiteral("gyarto_isz"), QStringLiteral("gyarto_telepules"));

  // The technological description holds five lines: a sixth moves on to the next field.
  if (auto* memo = qobject_cast<QPlainTextEdit*>(fields(Manufacturer)->control(QStringLiteral("technleir"))))
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] {
      // Only while the memo has focus, so loading a stored text with more lines never moves the
      // focus.
      if (memo->hasFocus() && memo->document()->blockCount() > 5) focusNextChild();
    });

  // Each new row starts with the safety interval, in months, given by safetyIntervalMonths(),
  // written as text.
  query().onNewRecord.add(
      [](Dataset& d) { d.setValue(QStringLiteral("idobizt"), QString::number(safetyIntervalMonths())); });
  // Scrolling, opening and cancelling all rebuild the side panel and every dependent control from
  // the current row.
  query().afterScroll.add([this](Dataset&) { showMachine(); });
  query().afterOpen.add([this](Dataset&) { showMachine(); });
  query().afterCancel.add([this](Dataset&) { showMachine(); });
  // After a post, only the scrap controls and the main-group panels are refreshed; the protocols
  // are not reread.
  query().afterPost.add([this](Dataset&) {
    showScrapControls();
    applyMainGroupPanels();
  });
  // A new row starts on the first page with the name.
  connect(&query(), &Dataset::stateChanged, this, [this] {
    // Runs on every state change, so the scrap controls follow entering and leaving edit mode.
    if (query().state() == Dataset::State::Insert) PageControl->setCurrentPage(BasicData);
    showScrapControls();
  });
  // QComboBox::activated fires only on a user choice, so filling the combo or scrolling never
  // empties the intervals.
  if (auto* group = qobject_cast<QComboBox*>(PanelAlap->control(QStringLiteral("gepfocsoport"))))
    connect(group, &QComboBox::activated, this, [this] { mainGroupChosen(); });
  // Checked before deletion: a machine with protocols is refused with a warning.
  list().mayRemove = [this](Dataset& d) {
    // A machine with protocols (or other rows of its own) stays.
    if (!machineHasProtocols(dm_.ZConnection, d.value(QStringLiteral("gep_munkaeszkoz_kod")))) return true;
    kit::ui::warn(QStringLiteral("Tartoznak még adatok az adott géphez! A törlés nem hajtható végre!"));
    return false;
  };
  // Second line of defence: a foreign-key violation from the delete shows the same warning and
  // becomes kit::data::Abort. Any other DbError is rethrown unchanged.
  list().removeRow = [](Dataset& d) {
    try {
      d.remove();
    } catch (const kit::data::DbError& e) {
      if (!e.isForeignKeyViolation()) throw;
      kit::ui::warn(QStringLiteral("Tartoznak még adatok az adott géphez! A törlés nem hajtható végre!"));
      throw kit::data::Abort();
    }
  };
  // The list's print command opens the F6/F7 choice panel instead of printing directly.
  list().onPrint = [this] { PanelPrint->open(); };

  enablePicking({QStringLiteral("u_munkaeszkoz"), QStringLiteral("Új gép/eszköz felvétele"),
                 QStringLiteral("Felvétel bezárása")});
}

TFormGepek::~TFormGepek() = default;

// Pages without an EditPanel, or a Page index beyond pages_, give nullptr.
EditPanel* TFormGepek::fields(Page page) const {
  return page < int(pages_.size()) ? pages_[page] : nullptr;
}

// ---------------------------------------------------------------- building

void TFormGepek::buildInspectionPanel() {
  // The list and, beside it, the protocols of the current machine with its next inspections.
  auto* row = new QHBoxLayout;
  // The row layout takes the grid's slot with stretch 2. Adding DBGrid moves it into the row,
  // where grid and panel share the width 3:2.
  clientLayout()->insertLayout(clientLayout()->indexOf(DBGrid), row, 2);
  row->addWidget(DBGrid, 3);
  auto* panel = new QFrame(PanelClient);
  panel->setObjectName(QStringLiteral("PanelVizsgalat"));
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  row->addWidget(panel, 2);
  auto* layout = new QVBoxLayout(panel);
  // One dataset for the protocols of the current machine. showMachine sets its parameters and
  // reopens it at each move.
  protocols_ = registerProtocols(dm_.ZConnection);
  DBGridJegyzokonyv =
      new kit::ui::DBGrid(*protocols_, {{"nev", "Jegyzőkönyv neve"}, {"datum_keltido", "Kelt idő"}}, panel);
  DBGridJegyzokonyv->setObjectName(QStringLiteral("DBGridJegyzokonyv"));
  DBGridJegyzokonyv->setAccessibleName(QStringLiteral("A gép jegyzőkönyvei"));
  DBGridJegyzokonyv->setColumnWidths({200});
  layout->addWidget(DBGridJegyzokonyv, 1);
  GroupNext = new NextInspectionBox(panel);
  layout->addWidget(GroupNext);
  // Shortcuts to the box's own labels, so they can be reached directly from the window.
  LabelStructural = GroupNext->LabelStructural;
  LabelMain = GroupNext->LabelMain;
  LabelSafety = GroupNext->LabelSafety;
  LabelChecking = GroupNext->LabelChecking;
}

// Builds one group box for a lifting scheme, with five combos filled from schemeTexts. Every combo
// starts with nothing selected (index -1). A choice reports its 1-based position: picking the
// first item calls schemeChosen with position 1.
TFormGepek::SchemeControls TFormGepek::buildScheme(LiftingScheme scheme, QWidget* parent) {
  const SchemeTexts& texts = schemeTexts(scheme);
  SchemeControls c;
  c.box = new QGroupBox(texts.title, parent);
  auto* form = new QFormLayout(c.box);
  const auto combo = [&](const QString& caption, const QStringList& items) {
    auto* box = new QComboBox(c.box);
    box->addItems(items);
    box->setCurrentIndex(-1);
    kit::forms::addCaptionedLine(form, caption, box);
    return box;
  };
  c.operatingTime = combo(texts.operatingTimeCaption, texts.operatingTimes);
  c.characteristic = combo(texts.characteristicCaption, texts.characteristics);
  // Keeps the characteristic combo at least 40 characters wide, however short its items are.
  c.characteristic->setMinimumContentsLength(40);
  c.characteristic->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c.operatingClass = combo(QStringLiteral("Működési fokozat:"), texts.operatingClasses);
  c.loadClass = combo(QStringLiteral("Terhelési fokozat:"), texts.loadClasses);
  c.group = combo(texts.groupCaption, texts.groups);
  c.calculate = kit::forms::commandButton(c.box, QStringLiteral("Számítás"), "ButtonCalculate",
                                          kit::forms::ButtonFocus::None);
  c.calculate->setAccessibleName(texts.title + QStringLiteral(": Számítás"));
  form->addRow(c.calculate);
  // The combos keep the accessible names of their captions; the scheme tells them apart.
  for (QComboBox* box : {c.operatingTime, c.characteristic, c.operatingClass, c.loadClass, c.group})
    box->setAccessibleDescription(texts.title);
  using List = ClassificationList;
  // Each combo is linked to its classification list. The scheme is captured as well, since both
  // boxes use the same lists.
  for (const auto& [box, list] :
       {std::pair{c.operatingTime, List::OperatingTime}, std::pair{c.characteristic, List::Characteristic},
        std::pair{c.operatingClass, List::OperatingClass}, std::pair{c.loadClass, List::LoadClass},
        std::pair{c.group, List::Group}})
    connect(box, &QComboBox::activated, this,
            [this, scheme, list](int i) { schemeChosen(scheme, list, i + 1); });
  // The button calculates from the stored group position of its own scheme.
  connect(c.calculate, &QPushButton::clicked, this, [this, scheme] { calculate(scheme); });
  return c;
}

// Puts the two scheme boxes side by side above the interval fields. applyMainGroupPanels later
// shows or hides the boxes and the safety panel depending on the machine's main group.
QWidget* TFormGepek::buildClassificationPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* schemes = new QHBoxLayout;
  appliances = buildScheme(LiftingScheme::Appliances, page);
  trucks = buildScheme(LiftingScheme::MachinesAndTrucks, page);
  schemes->addWidget(appliances.box, 1);
  schemes->addWidget(trucks.box, 1);
  layout->addLayout(schemes);
  // Three fields per line; the third entry of pages_.
  auto* intervals = new EditPanel(query(), intervalFields(), page, 3);
  pages_.push_back(intervals);
  layout->addWidget(intervals);
  // An editable safety interval field on the same idobizt column that the intervals panel shows
  // read-only.
  auto* safety = new EditPanel(query(),
                               {{.caption = "Biztonságtechnikai felülvizsgálat (Ellenőrző felülvizsg.):",
                                 .column = "idobizt",
                                 .width = 50}},
                               page);
  PanelSafetyInterval = safety;
  PanelSafetyInterval->setObjectName(QStringLiteral("PanelSafetyInterval"));
  layout->addWidget(PanelSafetyInterval);
  layout->addStretch(1);
  return page;
}

// Lists the picture files with take and remove buttons beside a preview of the machine's stored
// photograph.
QWidget* TFormGepek::buildOtherPage() {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* files = new QVBoxLayout;
  auto* filesLabel = new QLabel(QStringLiteral("Képek:"), page);
  FileListPictures = new QListWidget(page);
  FileListPictures->setObjectName(QStringLiteral("FileListPictures"));
  FileListPictures->setAccessibleName(QStringLiteral("Képek"));
  filesLabel->setBuddy(FileListPictures);
  files->addWidget(filesLabel);
  files->addWidget(FileListPictures, 1);
  auto* buttons = new QHBoxLayout;
  ButtonPictureTake = kit::forms::commandButton(page, QStringLiteral("Felvétel"), "ButtonPictureTake",
                                                kit::forms::ButtonFocus::None);
  ButtonPictureRemove = kit::forms::commandButton(page, QStringLiteral("Törlés"), "ButtonPictureRemove",
                                                  kit::forms::ButtonFocus::None);
  ButtonPictureTake->setAccessibleName(QStringLiteral("Kép felvétele"));
  ButtonPictureRemove->setAccessibleName(QStringLiteral("Kép törlése"));
  buttons->addWidget(ButtonPictureTake);
  buttons->addWidget(ButtonPictureRemove);
  files->addLayout(buttons);
  layout->addLayout(files, 1);
  auto* frame = new QGroupBox(
      QStringLiteral(" A gép, munkaeszköz fényképe (a kép mérete maximum 600x300 lehet) "), page);
  auto* frameLayout = new QVBoxLayout(frame);
  ImagePicture = new QLabel(frame);
  ImagePicture->setObjectName(QStringLiteral("ImagePicture"));
  ImagePicture->setAccessibleName(QStringLiteral("A gép, munkaeszköz fényképe"));
  ImagePicture->setAlignment(Qt::AlignCenter);
  ImagePicture->setMinimumSize(300, 150);
  frameLayout->addWidget(ImagePicture, 1);
  layout->addWidget(frame, 2);
  connect(ButtonPictureTake, &QPushButton::clicked, this, [this] {
    // beforeShowing stores each item's absolute path under Qt::UserRole. Without a current item
    // nothing happens.
    if (QListWidgetItem* item = FileListPictures->currentItem())
      takePicture(item->data(Qt::UserRole).toString());
  });
  connect(ButtonPictureRemove, &QPushButton::clicked, this, [this] { removePicture(); });
  return page;
}

// A centred panel with two choices: F6 prints the data sheet and F7 the list. The keys work even
// while the panel is closed, and the panel hides when printing starts.
void TFormGepek::buildPrintPanel() {
  using kit::forms::PrintChoice;
  using Look = kit::forms::PrintChoicePanel::Look;
  Look look;
  look.placement = kit::forms::PrintChoicePanel::Placement::Centred;
  look.keys = kit::forms::PrintChoicePanel::Keys::Always;
  look.hideOnPrint = true;
  look.closeButton = false;
  PanelPrint =
      new kit::forms::PrintChoicePanel(this, look,
                                       {PrintChoice{QStringLiteral("Gép adatainak nyomtatása <F6>"),
                                                    Qt::Key_F6, [this] { return printDataSheet(); }},
                                        PrintChoice{QStringLiteral("Gépek listájának nyomtatása <F7>"),
                                                    Qt::Key_F7, [this] { return printList(); }}});
  // Choice buttons are addressed by their order in the list above: 0 is the data sheet, 1 the
  // list.
  RadioDataSheet = PanelPrint->choiceButton(0);
  RadioList = PanelPrint->choiceButton(1);
  CheckSkipScrapped = new QCheckBox(QStringLiteral("Selejtezett gépek kihagyása"), PanelPrint);
  PanelPrint->addOption(CheckSkipScrapped);
  // Leaving out the scrapped machines is an option of the list.
  connect(CheckSkipScrapped, &QCheckBox::toggled, this, [this](bool on) {
    // Ticking the option selects the list; unticking leaves the current choice.
    if (on) RadioList->setChecked(true);
  });
}

// ---------------------------------------------------------------- showing

void TFormGepek::beforeShowing() {
  // The main groups are reread on every showing, so newly added groups appear.
  readMainGroups();
  // The pictures delivered with the program and those the users add.
  FileListPictures->clear();
  // The file names of the program's Picture folder, sorted by name; each item keeps its full path
  // for takePicture.
  const QDir folder(kit::sys::programFile(QStringLiteral("Picture")));
  for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name)) {
    auto* item = new QListWidgetItem(file.fileName(), FileListPictures);
    item->setData(Qt::UserRole, file.absoluteFilePath());
  }
  // Every showing opens on the first page and with the print panel hidden, and repaints the grid
  // and side panel in the environment's colours.
  PageControl->setCurrentPage(BasicData);
  const kit::ui::FormColors colors = kit::ui::formEnvironment().colors();
  DBGridJegyzokonyv->setColors(colors.grid, colors.gridTitle);
  kit::ui::paintBackground(findChild<QFrame*>(QStringLiteral("PanelVizsgalat")), colors.panel);
  PanelPrint->hide();
}

void TFormGepek::readMainGroups() {
  // A failure is shown and leaves no choices.
  QStringList names;
  // runCommand handles the failure, so setChoices still runs.
  kit::ui::runCommand([&] { names = mainGroupNames(dm_.ZConnection); });
  PanelAlap->setChoices(QStringLiteral("gepfocsoport"), names);
}

// Clears the next-inspection box first, so an empty list or a read failure leaves it empty.
void TFormGepek::showMachine() {
  GroupNext->clear();
  const QVariant key = query().isEmpty() ? QVariant() : query().value(QStringLiteral("gep_munkaeszkoz_kod"));
  try {
    protocols_->setParam(QStringLiteral("pkod"), query().param(QStringLiteral("pkod")));
    protocols_->setParam(QStringLiteral("tkod"), query().param(QStringLiteral("tkod")));
    // The protocols are filtered by the list's own site parameters and the machine key, or by -1
    // when there is no current row.
    protocols_->setParam(QStringLiteral("gkod"), key.isNull() ? QVariant(-1) : key);
    protocols_->open();
    if (!protocols_->isEmpty()) {
      // The rule runs on the newest protocol, the first of the list.
      const auto valueAt = [this](const char* column) {
        // Row 0 of the protocols dataset is taken as the newest.
        return protocols_->valueAt(0, protocols_->fieldIndex(QLatin1String(column)));
      };
      const ProtocolFacts newest{valueAt("tipus").toString(), valueAt("fajta").toString(),
                                 valueAt("gepfocsop").toString(), valueAt("datum_keltido").toDate()};
      // The machine's intervals as stored text, its scrap date and its danger rating, as the rule
      // expects them.
      const MachineIntervals machine{
          query().text(QStringLiteral("idobizt")), query().text(QStringLiteral("idoszerk")),
          query().text(QStringLiteral("idofov")), query().value(QStringLiteral("datum_selejtezes")).toDate(),
          query().text(QStringLiteral("veszelyesseg"))};
      // The history comes from the protocols just listed: no second question to the server.
      InspectionHistory history;
      const int tipus = protocols_->fieldIndex(QStringLiteral("tipus"));
      const int issued = protocols_->fieldIndex(QStringLiteral("datum_keltido"));
      // One entry per protocol row: its type and the date it was issued.
      for (int row = 0; row < protocols_->recordCount(); ++row)
        history.add(protocols_->valueAt(row, tipus).toString(), protocols_->valueAt(row, issued).toDate());
      // The register's rule variant picks the inspections shown in the box.
      GroupNext->show(nextInspections(history, machine, newest, RuleVariant::MachineRegister));
    }
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
  }
  // These refreshes run after a database error too, since the catch only shows it.
  showClassification();
  showScrapControls();
  showPicture();
  applyMainGroupPanels();
}

void TFormGepek::showScrapControls() {
  const bool hasMachine = !query().isEmpty();
  // The date and the button depend on four facts: whether there is a row, whether it has a scrap
  // date, whether scrapping was started, and whether the row is being edited.
  const ScrapControls shown =
      scrapControls(hasMachine, hasMachine && !query().isNull(QStringLiteral("datum_selejtezes")), scrapping_,
                    query().isEditing());
  QWidget* date = PanelAlap->control(QStringLiteral("datum_selejtezes"));
  date->setVisible(shown.dateShown);
  // The date's caption is found through its buddy and follows the date's visibility.
  for (QLabel* label : PanelAlap->findChildren<QLabel*>())
    if (label->buddy() == date) label->setVisible(shown.dateShown);
  ButtonScrap->setVisible(shown.buttonShown);
  // Cleared only after the controls have been computed, so a post or a cancel ends the scrapping
  // started with the button.
  if (!query().isEditing()) scrapping_ = false;
}

void TFormGepek::startScrapping() {
  if (query().isEmpty()) return;
  // Set before the edit begins: the stateChanged handler then calls showScrapControls with the row
  // in edit and the flag already on.
  scrapping_ = true;
  if (!kit::ui::runCommand([&] {
        if (!query().isEditing()) query().edit();
      }))
    return;
  showScrapControls();
  // The date becomes visible through showScrapControls and takes the focus.
  PanelAlap->control(QStringLiteral("datum_selejtezes"))->setFocus();
}

// ---------------------------------------------------------------- classification

void TFormGepek::showClassification() {
  // While showing_ is set, schemeChosen returns at once and writes nothing.
  showing_ = true;
  const auto show = [this](QComboBox* box, ClassificationList list) {
    // An empty list gives an empty text. shownEntry turns the stored text and the item count into
    // the index to show.
    const QString stored = query().isEmpty() ? QString() : query().text(classificationColumn(list));
    box->setCurrentIndex(shownEntry(stored, box->count()));
  };
  // Both boxes read the same columns for each list, so each scheme shows the same stored
  // classification.
  for (SchemeControls* c : {&appliances, &trucks}) {
    show(c->operatingTime, ClassificationList::OperatingTime);
    show(c->characteristic, ClassificationList::Characteristic);
    show(c->operatingClass, ClassificationList::OperatingClass);
    show(c->loadClass, ClassificationList::LoadClass);
    show(c->group, ClassificationList::Group);
  }
  showing_ = false;
}

// Starts an edit if needed and applies the writes returned by classificationChoice for this
// scheme, list and position, given the stored operating and load class positions. Nothing is saved
// here. An Abort is silent, and the combos are redrawn from the row in every case.
void TFormGepek::schemeChosen(LiftingScheme scheme, ClassificationList list, int position) {
  if (showing_ || query().isEmpty()) return;
  Dataset& d = query();
  try {
    if (!d.isEditing()) d.edit();
    const auto stored = [&d](ClassificationList l) {
      return storedPosition(d.text(classificationColumn(l)));
    };
    for (const ColumnWrite& write :
         classificationChoice(scheme, list, position, stored(ClassificationList::OperatingClass),
                              stored(ClassificationList::LoadClass)))
      d.setValue(write.column, write.value);
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
  } catch (const kit::data::Abort&) {
  }
  showClassification();
}

// Looks up the intervals for the stored "uzmcsop" group position in the given scheme. Without a
// matching group it only warns. Otherwise it writes the intervals into the row.
bool TFormGepek::calculate(LiftingScheme scheme) {
  if (query().isEmpty()) return false;
  Dataset& d = query();
  const std::optional<InspectionIntervals> intervals =
      intervalsOfGroup(scheme, storedPosition(d.text(QStringLiteral("uzmcsop"))));
  if (!intervals) {
    kit::ui::warn(missingGroupMessage());
    return false;
  }
  // Recorded before any edit begins, so the return line knows whether to save.
  const bool began = !d.isEditing();
  if (!kit::ui::runCommand([&] {
        if (began) d.edit();
        for (const ColumnWrite& write : intervalWrites(*intervals)) d.setValue(write.column, write.value);
      }))
    return false;
  // An edit the button began is its own: saved at once. Within the user's edit it waits for F2.
  return began ? saveRowNow() : true;
}

// Posts the current row inside its own transaction. A failure is handled by runCommand and the
// result is false.
bool TFormGepek::saveRowNow() {
  // The row stays in editing.
  if (!kit::ui::runCommand([&] {
        kit::data::Transaction transaction(dm_.ZConnection);
        query().post();
        transaction.commit();
      }))
    return false;
  return true;
}

// ---------------------------------------------------------------- main group

void TFormGepek::applyMainGroupPanels() {
  const std::optional<MainGroupPanels> panels =
      mainGroupPanels(query().isEmpty() ? QString() : query().text(QStringLiteral("gepfocsoport")));
  // Without panels for the group text, visibility stays as it is.
  if (!panels) return;
  PanelSafetyInterval->setVisible(panels->safetyInterval);
  appliances.box->setVisible(panels->applianceScheme);
  trucks.box->setVisible(panels->truckScheme);
}

void TFormGepek::mainGroupChosen() {
  // Emptied in the edit the choice began, and saved with it.
  if (query().isEditing())
    for (const QString& column : intervalsEmptiedBy(query().text(QStringLiteral("gepfocsoport"))))
      query().setValue(column, QVariant());
  applyMainGroupPanels();
}

// ---------------------------------------------------------------- photograph

void TFormGepek::showPicture() {
  // Cleared first, so every early return leaves the preview blank: no row, no file, or an image
  // that cannot be read.
  ImagePicture->clear();
  if (query().isEmpty()) return;
  const QString file = pictureFile(query().text(QStringLiteral("kepfile")));
  if (file.isEmpty()) return;
  QImageReader reader(file);
  const QImage image = reader.read();
  if (image.isNull()) return;
  // shownPictureSize decides the shown size. The image is rescaled to exactly that size only when
  // it differs.
  const QSize size = shownPictureSize(image.size());
  ImagePicture->setPixmap(QPixmap::fromImage(
      size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

bool TFormGepek::takePicture(const QString& path) {
  if (path.isEmpty()) return false;
  // pictureToStore turns the chosen path into the value kept in "kepfile".
  return storePicture(pictureToStore(path));
}

bool TFormGepek::removePicture() {
  // An empty value clears the stored picture.
  return storePicture({});
}

bool TFormGepek::storePicture(const QVariant& path) {
  // Refused while the user is editing, so it never saves their unfinished changes. It begins its
  // own edit and saves at once.
  if (query().isEmpty() || refuseIfEditing()) return false;
  if (!kit::ui::runCommand([&] {
        query().edit();
        query().setValue(QStringLiteral("kepfile"), path);
      }))
    return false;
  const bool saved = saveRowNow();
  // Redrawn even when the save failed, from whatever the row then holds.
  showPicture();
  return saved;
}

// ---------------------------------------------------------------- copy from a similar machine

bool TFormGepek::copyFromSimilar() {
  // Opens the list of similar machines for the picker. An empty list or a cancelled pick does
  // nothing.
  const std::unique_ptr<Dataset> similar = similarMachines(dm_.ZConnection);
  Dataset& machines = *similar;
  if (!kit::ui::runCommand([&] { machines.open(); })) return false;
  if (machines.isEmpty()) return false;
  const std::optional<QVariant> chosen = kit::ui::pick(pickers::SimilarMachine, machines);
  // The list is checked again after picking, as well as the picker's result.
  if (!chosen || machines.isEmpty()) return false;
  try {
    // Into the row being edited; a machine in the list is edited for it, a new one stays new.
    if (!query().isEditing()) {
      // Outside an edit, an empty list has no row to fill, so nothing is copied.
      if (query().isEmpty()) return false;
      query().edit();
    }
    // Fills the edited row from the chosen machine; it is not saved, and the combos and panels are
    // then redrawn from it.
    copyMachineInto(dm_.ZConnection, *chosen, query());
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  showClassification();
  applyMainGroupPanels();
  return true;
}

// ---------------------------------------------------------------- printing

bool TFormGepek::preview(const std::function<kit::report::PreparedDocument()>& build) {
  // Every print builds its document through the given function and shows it in the preview.
  return kit::report::produceAndPreview(build, false);
}

namespace {

// What a machine document of the working site is headed with.
session::DocumentContext siteContext(core::TDM& dm, const Dataset& machines) {
  // Headings come from the document context of the site given by the list's tkod parameter.
  return session::readDocumentContext(dm, {}, machines.param(QStringLiteral("tkod")));
}

SheetOptions sheetOptions(const session::DocumentContext& context) {
  // Only the logo and tax-number switches of the context reach the sheet.
  return {context.switches.logo, context.switches.taxNumber};
}

}  // namespace

bool TFormGepek::printDataSheet() {
  // Refused during an edit or on an empty list, so the stored row printed matches the screen.
  if (refuseIfEditing() || query().isEmpty()) return false;
  // The current machine alone, as stored.
  const std::unique_ptr<Dataset> one =
      storedMachine(dm_.ZConnection, query().value(QStringLiteral("gep_munkaeszkoz_kod")));
  session::DocumentContext context;
  try {
    context = siteContext(dm_, query());
    // The site context is read before the machine is opened; a database error in either stops the
    // print.
    one->open();
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  // The rows read from the opened dataset, which must stay open while the document is prepared.
  kit::report::DatasetRows rows(*one);
  return preview([&] {
    return kit::report::prepare(
        machineDataSheet(rows, printedHeader(context.site), context.owner, sheetOptions(context)));
  });
}

// Prints every machine of the site, leaving out scrapped ones when the panel's option is ticked.
bool TFormGepek::printList() {
  if (refuseIfEditing() || query().isEmpty()) return false;
  const std::unique_ptr<Dataset> machines =
      siteMachineList(dm_.ZConnection, query().param(QStringLiteral("pkod")),
                      query().param(QStringLiteral("tkod")), CheckSkipScrapped->isChecked());
  session::DocumentContext context;
  try {
    machines->open();
    context = siteContext(dm_, query());
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  kit::report::DatasetRows rows(*machines);
  return preview([&] {
    return kit::report::prepare(
        machineListDocument(rows, printedHeader(context.site), context.owner, sheetOptions(context)));
  });
}

// ---------------------------------------------------------------- picking and keys

bool TFormGepek::takeChoice() {
  // Records the key, name, main group and serial number of the current row as the picker's result.
  // An empty list gives false.
  if (query().isEmpty()) return false;
  choice_ = {query().value(QStringLiteral("gep_munkaeszkoz_kod")), query().text(QStringLiteral("nev")),
             query().text(QStringLiteral("gepfocsoport")), query().text(QStringLiteral("gyartasiszam"))};
  return true;
}

void TFormGepek::showEditing(bool shown) {
  TFormSablon02::showEditing(shown);
  // Guarded because the template may call this before the constructor has created the page
  // switcher.
  if (PageControl) PageControl->setVisible(shown);
}

void TFormGepek::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // The print panel sees each key first, so F6 and F7 print even while the panel is hidden; other
  // keys go to the template.
  if (PanelPrint->handleKey(key)) return;
  TFormSablon02::keyPressEvent(event);
}

// Runs the window modally in picking mode and returns the choice, or nullopt when it was
// cancelled.
std::optional<TFormGepek::Choice> pickMachine(core::TDM& dm, QWidget* parent) {
  TFormGepek window(dm, parent);
  window.setPickingMode(true);
  window.exec();
  if (window.cancelled()) return std::nullopt;
  return window.choice();
}

}  // namespace equipment
