/*
 * Employee window with a paged employee list and a page switcher below it: the employee's fields
 * on the first page, its jobs beside the FEOR code list on the second, and the options of the
 * referral printout on the third. The jobs list follows the current employee through
 * followEmployee, which reopens it by its dkod parameter when the employee row scrolls, opens or
 * is saved. Overlay panels float over the window for copying an employee from another partner or
 * site and for choosing a printout. An Excel import hands the rows it read to a staging dialog.
 * The partner and site of the working context are read from the employee list's parameters when
 * the window is shown, and adding, copying and importing are refused without them.
 */
#include "TFormDolgozo.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

#include "EmployeeImport.h"
#include "EmployeeRules.h"
#include "EmployeeStore.h"
#include "Pickers.h"
#include "TFormDolgozo_Excel.h"
#include "TFormFeor.h"
#include "core/DM.h"
#include "core/StampNow.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "kit/forms/FloatingList.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/FramedPanel.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/PagingBar.h"
#include "kit/forms/PrintChoices.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sheet/Workbook.h"
#include "kit/sys/Clock.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DataControls.h"
#include "session/DocumentContext.h"

namespace masterdata {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using C = ListPanel::Command;
using Kind = FieldSpec::Kind;
using Part = FieldSpec::AddressPart;

namespace {

const QString phoneMask = QStringLiteral("(99)999-99-99");
const QString tajMask = QStringLiteral("999-999-999");

QString notSavedMessage() {
  return QStringLiteral("Az adatok még nem kerültek mentésre! Előbb mentsen!");
}
QString noEmployeeMessage() {
  return QStringLiteral("Amíg nincs felvéve Dolgozó, addig nem lehet a FEOR-t felvenni!");
}
QString noContextMessage() {
  return QStringLiteral("Nincsen beállítva a bejelentkezett felhasználóhoz Partner/Telephely páros!");
}

std::vector<FieldSpec> personalFields() {
  // Three columns: the person, the home address and examinations, the training and the body
  // measurements.
  return {
      {.caption = "Név:", .column = "nev", .kind = Kind::Name},
      {.caption = "Születési név:", .column = "szuletesinev", .kind = Kind::Name},
      {.caption = "Anyja neve:", .column = "anyjaneve", .kind = Kind::Name},
      {.caption = "Születés helye:", .column = "szuletes_hely"},
      {.caption = "Születés ideje:", .column = "datum_szuletes", .kind = Kind::Date},
      {.caption = "Neme:", .column = "neme", .kind = Kind::ComboText, .items = sexes(), .width = 110},
      {.caption = "TAJ szám:", .column = "taj", .mask = tajMask, .width = 110},
      {.caption = "Adóazonosító:", .column = "adoszam", .width = 130},
      {.caption = "Telefon (xx)xxx-xx-xx:", .column = "telefon", .mask = phoneMask, .width = 130},
      {.caption = "Státusz:",
       .column = "statusz",
       .kind = Kind::ComboText,
       .items = employmentStatuses(),
       .width = 110},
      {.caption = "Belépés:", .column = "datum_belepdat", .kind = Kind::Date},

      {.caption = "Lakcím:", .column = "isz", .width = 60, .address = Part::PostalCode},
      {.caption = "", .column = "telepules", .address = Part::Town},
      {.caption = "", .column = "cim", .address = Part::Street},
      {.caption = "Házszám:", .column = "hsz", .width = 50},
      {.caption = "Épület:", .column = "epulet", .width = 50},
      {.caption = "Lépcsőház:", .column = "lh", .width = 50},
      {.caption = "Emelet:", .column = "emelet", .width = 50},
      {.caption = "Ajtó:", .column = "ajto", .width = 50},
      {.caption = "Kilépés:", .column = "datum_kilepdat", .kind = Kind::Date},
      {.caption = "Orv.vizsg.:", .column = "datum_orvvdat", .kind = Kind::Date},
      {.caption = "Ismétlés időtartama:",
       .column = "orvvism",
       .kind = Kind::ComboText,
       .items = examinationPeriods(),
       .width = 60},

      {.caption = "Munkavédelmi oktatás:", .column = "datum_moktdat", .kind = Kind::Date},
      {.caption = "Oktatás ismétlése:", .column = "moktism", .width = 60},
      {.caption = "Foglalkozás-egészségügyi osztály:",
       .column = "feosztaly",
       .kind = Kind::ComboText,
       .items = healthClasses(),
       .width = 60},
      {.caption = "Magasság:", .column = "testmag", .width = 80},
      {.caption = "Fejméret:", .column = "testfej", .width = 80},
      {.caption = "Lábméret:", .column = "testlab", .width = 80},
      {.caption = "Mellkas:", .column = "testmell", .width = 80},
      {.caption = "Derék:", .column = "testderek", .width = 80},
      {.caption = "Csípő:", .column = "testcsipo", .width = 80},
  };
}

// Both code sets edit the same allampolgar, foglaljell, fogvisztart and munkaidomert columns, each
// with the lists of its own year, so swapping the panels shows the same row values against another
// code list. Only the 2013 set has Jogviszony, stored in foglaljell2017.
std::vector<FieldSpec> codeFields2013() {
  const EmploymentCodes& codes = employmentCodes2013();
  return {
      {.caption = "Állampolgársága:",
       .column = "allampolgar",
       .kind = Kind::ComboText,
       .items = codes.citizenship},
      {.caption = "Foglalkoztatás jellege [13]:",
       .column = "foglaljell",
       .kind = Kind::ComboText,
       .items = codes.nature},
      {.caption = "Jogviszony:",
       .column = "foglaljell2017",
       .kind = Kind::ComboText,
       .items = legalRelations()},
      {.caption = "Foglalkoztatási viszony[12]:",
       .column = "fogvisztart",
       .kind = Kind::ComboText,
       .items = codes.relation},
      {.caption = "Munkaidő mértéke:",
       .column = "munkaidomert",
       .kind = Kind::ComboText,
       .items = codes.workingTime},
  };
}

std::vector<FieldSpec> codeFieldsEarlier() {
  const EmploymentCodes& codes = employmentCodesEarlier();
  return {
      {.caption = "Állampolgársága [37]:",
       .column = "allampolgar",
       .kind = Kind::ComboText,
       .items = codes.citizenship},
      {.caption = "Foglalkoztatás jellege [38]:",
       .column = "foglaljell",
       .kind = Kind::ComboText,
       .items = codes.nature},
      {.caption = "Foglalkoztatási viszony[43]:",
       .column = "fogvisztart",
       .kind = Kind::ComboText,
       .items = codes.relation},
      {.caption = "Munkaidő mértéke [44]:",
       .column = "munkaidomert",
       .kind = Kind::ComboText,
       .items = codes.workingTime},
  };
}

// The FEOR code list painted by the level of the code: main groups, groups and subgroups in
// ever lighter shades, occupations (four characters) plain.
void paintFeorLevels(kit::ui::DBGrid& grid) {
  grid.datasetModel().setRowStyle([](const Dataset& d, int row, int role) -> QVariant {
    // Only the background is styled; every other role gets the default. A list without a szam
    // column stays unpainted.
    if (role != Qt::BackgroundRole) return {};
    const int field = d.fieldIndex(QStringLiteral("szam"));
    if (field < 0) return {};
    // The level is the trimmed length of szam: "7" gets the darkest shade, "72" the middle one,
    // "722" the lightest, and "7223" or any other length no background.
    switch (d.valueAt(row, field).toString().trimmed().size()) {
      case 1: return kit::ui::fromSettingsColor(0x003D97F1);
      case 2: return kit::ui::fromSettingsColor(0x0076C8F3);
      case 3: return kit::ui::fromSettingsColor(0x00A8D9F7);
      default: return {};
    }
  });
}

}  // namespace

TFormDolgozo::TFormDolgozo(core::TDM& dm, QWidget* parent)
    : MultiListDialog(parent, {"TFormDolgozo", QStringLiteral("Dolgozók"), {1060, 760}, {1180, 860}}),
      dm_(dm) {
  // Every panel and list is made in build(), so all members it sets are ready once the constructor
  // returns.
  build();
}

TFormDolgozo::~TFormDolgozo() = default;

void TFormDolgozo::build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  // The bar holds the employee list's navigation panel. It is passed to the list panel and added
  // below the page switcher at the end of build, so those buttons sit under the pages.
  auto* bar = new QWidget(this);

  // The three Other buttons are found later by their object names (the third item of each button
  // spec). The list is paged, and each use of its paging bar Panel_SzuresSav first checks it for
  // null.
  employees_ = new ListPanel(employeeList(dm_.ZConnection),
                             {{"nev", "Dolgozó neve", 300},
                              {"anyjaneve", "Anyja neve", 240},
                              {"datum_szuletes", "Születés ideje", 110},
                              {"taj", "TAJ szám", 110},
                              {"statusz", "Státusz", 0}},
                             personalFields(), "nev",
                             {.paged = true,
                              .buttons = {{C::New, "Új tétel <Insert>", "ButtonNew"},
                                          {C::Post, "Rögzítés <F2>", "ButtonPost"},
                                          {C::Delete, "Törlés <Delete>", "ButtonDelete"},
                                          {C::Cancel, "Visszavonás <Esc>", "ButtonCancel"},
                                          {C::Print, "Nyomtatás <F5>", "ButtonPrint"},
                                          {C::Help, "Súgó", "ButtonHelp"},
                                          {C::Refresh, "Tábla frissítése", "ButtonRefresh"},
                                          {C::Other, "Másolás", "ButtonCopy"},
                                          {C::Other, "Importálás Excelből", "ButtonImport"},
                                          {C::Other, "Excel tábla", "ButtonTemplate"}},
                              .fieldColumns = 3},
                             bar, this);
  employees_->setObjectName(QStringLiteral("PanelDolgozo"));
  employees_->DBGrid->setObjectName(QStringLiteral("DBGridDolgozo"));
  employees_->DBGrid->setAccessibleName(windowTitle());
  employees_->setSearchColumns({{QStringLiteral("nev"), QStringLiteral("Keresés:")}});
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(0, 0, 0, 0);
  barLayout->addWidget(employees_->DBNavPanel);
  layout->addWidget(employees_, 2);

  // The pages must be built before the code below: jobs_ is made by buildJobsPage, and
  // buildPersonalPage moves the employee's edit panel onto the first page.
  PageControl = new kit::forms::PageSwitcher(this);
  layout->addWidget(PageControl, 3);
  PageControl->addPage(QStringLiteral("A dolgozó adatai <F9>"), buildPersonalPage());
  PageControl->addPage(QStringLiteral("A dolgozó munkakörének megadása"), buildJobsPage());
  PageControl->addPage(QStringLiteral("Beutalás munk. orv. alk. vizsg."), buildReferralPage());
  layout->addWidget(bar);
  // Pages other than the first open only while the list has an employee. No page change is allowed
  // while the employee or a job is being edited, so unsaved typing is never left on a hidden page.
  PageControl->mayChange = [this](int page) {
    if (page != PersonalData && employees_->query().isEmpty()) return false;
    if (employees_->query().isEditing() || jobs_->query().isEditing()) {
      kit::ui::warn(notSavedMessage());
      return false;
    }
    return true;
  };
  PageControl->switchWithF9(this);
  connect(PageControl, &kit::forms::PageSwitcher::pageChanged, this, [this](int page) {
    if (page == Jobs) {
      // The code list is read when the page is first shown; the jobs are read again.
      if (!feor_->query().isOpen()) feor_->openList();
      followEmployee(true);
      jobs_->DBGrid->setFocus();
    }
  });

  Dataset& e = employees_->query();
  Dataset& j = jobs_->query();
  dm_.pairPostalCodeAndTown(e, QStringLiteral("isz"), QStringLiteral("telepules"));

  // A new employee belongs to the working context.
  employees_->mayAdd = [this](Dataset&) { return !refuseWithoutContext(); };
  // showEvent applies this context and then reads partner_ and site_ from the pkod and tkod
  // parameters named here.
  employees_->bindToWorkingContext(QStringLiteral("pkod"), QStringLiteral("tkod"),
                                   QStringLiteral("dolgozo_pkod"), QStringLiteral("dolgozo_tkod"));
  // saved_ is set only after post() returns, so afterChange locates only a row that was actually
  // saved. A missing partner or site aborts before anything is posted.
  employees_->postRow = [this](Dataset& d) {
    // The partner and the site are filled by the program; without them the row has no place.
    for (auto [column, label] :
         {std::pair{"dolgozo_pkod", "Partner"}, std::pair{"dolgozo_tkod", "Telephely"}}) {
      if (d.value(QLatin1String(column)).isNull()) {
        kit::ui::warnRequiredField(QLatin1String(label));
        throw kit::data::Abort();
      }
    }
    d.post();
    saved_ = d.value(QStringLiteral("dolgozo_kod"));
  };
  // saved_ is taken and cleared before use, so a later change that saved nothing does not locate
  // the last saved row again. showEmployee turns to the saved employee's page, and then the jobs
  // are read again.
  employees_->afterChange = [this] {
    const QVariant key = saved_;
    saved_ = QVariant();
    if (!key.isNull()) showEmployee(key, employees_->query().value(QStringLiteral("nev")));
    followEmployee(true);
  };
  // The delete runs in a transaction of its own. On a foreign-key violation the transaction is
  // left uncommitted and the user is warned with the referencing table before the Abort. Any other
  // database error goes on to the caller.
  employees_->removeRow = [this](Dataset& d) {
    try {
      kit::data::Transaction transaction(dm_.ZConnection);
      d.remove();
      transaction.commit();
    } catch (const kit::data::DbError& error) {
      if (!error.isForeignKeyViolation()) throw;
      kit::ui::warn(employeeReferencedMessage(error.table()));
      throw kit::data::Abort();
    }
  };
  employees_->onPrint = [this] { openPrintPanel(); };

  // These calls are without reload, so followEmployee returns early while the same employee is
  // still followed and its jobs are open.
  e.afterScroll.add([this](Dataset&) { followEmployee(); });
  e.afterOpen.add([this](Dataset&) { followEmployee(); });
  // A new job row gets the current employee's key. jobs_->mayAdd below refuses a new job while the
  // employee list is empty.
  j.onNewRecord.add([this](Dataset& job) {
    job.setValue(QStringLiteral("dolgozo_feor_dkod"),
                 employees_->query().value(QStringLiteral("dolgozo_kod")));
  });
  jobs_->mayAdd = [this](Dataset&) {
    if (!employees_->query().isEmpty()) return true;
    kit::ui::warn(noEmployeeMessage());
    return false;
  };
  // After a change in the job list, the list is refreshed.
  jobs_->afterChange = [this] { jobs_->commandRefresh(); };

  connect(employees_->DBGrid, &kit::ui::DBGrid::rowActivated, this, [this] {
    // Enter or a double click edits the employee on the first page.
    if (employees_->refuseIfEditing() || employees_->query().isEmpty()) return;
    // runCommand returns false when edit() fails, and then the page is not switched.
    if (!kit::ui::runCommand([&] { employees_->query().edit(); })) return;
    PageControl->setCurrentPage(PersonalData);
    employees_->PanelAlap->firstControl()->setFocus();
  });
  // An employee being edited or added is shown on the first page, where its fields are.
  connect(&e, &Dataset::stateChanged, this, [this] {
    if (employees_->query().isEditing() && PageControl->currentPage() != PersonalData)
      PageControl->setCurrentPage(PersonalData);
  });

  const auto button = [this](const char* name) {
    return employees_->DBNavPanel->findChild<QPushButton*>(QLatin1String(name));
  };
  connect(button("ButtonCopy"), &QPushButton::clicked, this, [this] { openCopy(); });
  connect(button("ButtonImport"), &QPushButton::clicked, this, [this] { importFromWorkbook(); });
  QPushButton* templateButton = button("ButtonTemplate");
  templateButton->setToolTip(QStringLiteral("Excel tábla betöltése szerkesztésre"));
  templateButton->setAccessibleName(QStringLiteral("Excel tábla betöltése szerkesztésre"));
  connect(templateButton, &QPushButton::clicked, this, [this] { openImportTemplate(); });
  // Copying, importing and opening the template are disabled while the employee row is being
  // edited. Each connection has its button as context object, so it ends together with the button.
  for (const char* name : {"ButtonCopy", "ButtonImport", "ButtonTemplate"})
    connect(&e, &Dataset::stateChanged, button(name),
            [this, b = button(name)] { b->setEnabled(!employees_->query().isEditing()); });

  // These must come before setLists, because copyList_ is made by buildCopyPanels.
  buildCopyPanels();
  buildPrintPanel();
  // One row in editing at a time across the employee, its jobs and the code list.
  setLists({employees_, jobs_, feor_, copyList_});
}

QWidget* TFormDolgozo::buildPersonalPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("PagePersonalData"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  // The employee's fields live on this page, below the list.
  employees_->contentLayout()->removeWidget(employees_->PanelAlap);
  employees_->PanelAlap->setParent(page);
  layout->addWidget(employees_->PanelAlap);

  Dataset& e = employees_->query();
  auto* codes = new QWidget(page);
  codes->setObjectName(QStringLiteral("PanelCodes"));
  codes->setAutoFillBackground(true);
  auto* codesLayout = new QHBoxLayout(codes);
  codesLayout->setContentsMargins(10, 0, 10, 6);
  PanelCodes2013 = new QGroupBox(QStringLiteral("Munkabaleseti jegyzőkönyv kódjai (2013)"), codes);
  PanelCodes2013->setObjectName(QStringLiteral("PanelCodes2013"));
  auto* box2013 = new QVBoxLayout(PanelCodes2013);
  box2013->setContentsMargins(0, 0, 0, 0);
  box2013->addWidget(new kit::forms::EditPanel(e, codeFields2013(), PanelCodes2013, 2));
  PanelCodesEarlier = new QGroupBox(QStringLiteral("Munkabaleseti jegyzőkönyv kódjai (korábbi)"), codes);
  PanelCodesEarlier->setObjectName(QStringLiteral("PanelCodesEarlier"));
  auto* boxEarlier = new QVBoxLayout(PanelCodesEarlier);
  boxEarlier->setContentsMargins(0, 0, 0, 0);
  boxEarlier->addWidget(new kit::forms::EditPanel(e, codeFieldsEarlier(), PanelCodesEarlier, 2));
  // A minimum of 20 characters keeps the code combos of both panels equally wide.
  for (auto* panel : PanelCodes2013->findChildren<QComboBox*>()) panel->setMinimumContentsLength(20);
  for (auto* panel : PanelCodesEarlier->findChildren<QComboBox*>()) panel->setMinimumContentsLength(20);
  ButtonSwap = new QPushButton(QStringLiteral("Csere"), codes);
  ButtonSwap->setObjectName(QStringLiteral("ButtonSwap"));
  // With no auto-default and no focus, Enter in a field never swaps the panels and tabbing skips
  // the button.
  ButtonSwap->setAutoDefault(false);
  ButtonSwap->setFocusPolicy(Qt::NoFocus);
  codesLayout->addWidget(PanelCodes2013, 1);
  codesLayout->addWidget(PanelCodesEarlier, 1);
  codesLayout->addWidget(ButtonSwap, 0, Qt::AlignTop);
  layout->addWidget(codes);
  layout->addStretch(1);
  connect(ButtonSwap, &QPushButton::clicked, this, [this] { swapCodePanels(); });
  // The panel of the accident report form in force: the 2013 one from that year on.
  const bool current = uses2013Codes(kit::sys::Clock::today());
  PanelCodes2013->setVisible(current);
  PanelCodesEarlier->setVisible(!current);

  // The place of birth from the settlements, as it is typed.
  auto* birthPlace =
      qobject_cast<kit::ui::DBEdit*>(employees_->PanelAlap->control(QStringLiteral("szuletes_hely")));
  // The settlement names are read once, on first use, by settlements().
  birthPlaces_ = new kit::forms::FloatingList(
      birthPlace, [this] { return settlements(); }, QStringLiteral("Települések"));
  // The chosen name is written through the edit's data binding, not only into the widget's text.
  birthPlaces_->chosen = [birthPlace](const QString& item) { birthPlace->binding().write(item); };
  return page;
}

QWidget* TFormDolgozo::buildJobsPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("PageJobs"));
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  // A job is deleted without a question, and the jobs list is not paged.
  jobs_ = new ListPanel(employeeJobList(dm_.ZConnection),
                        {{"feor", "Feor szám", 80}, {"beosztas", "Megnevezés", 0}},
                        {{.caption = "Feor szám:", .column = "feor", .width = 80},
                         {.caption = "Megnevezés:", .column = "beosztas"}},
                        "feor",
                        {.paged = false,
                         .buttons = {{C::New, "Új tétel", "ButtonJobNew"},
                                     {C::Post, "Rögzítés", "ButtonJobPost"},
                                     {C::Cancel, "Mégsem", "ButtonJobCancel"},
                                     {C::Delete, "Törlés", "ButtonJobDelete"}},
                         .askBeforeDelete = false,
                         .searchNames = false},
                        nullptr, page);
  jobs_->setObjectName(QStringLiteral("PanelJobs"));
  jobs_->DBGrid->setObjectName(QStringLiteral("DBGridJobs"));
  jobs_->DBGrid->setAccessibleName(QStringLiteral("A dolgozó munkakörei"));
  layout->addWidget(jobs_, 2);

  // The code list has no edit fields and two Other buttons, found below by their object names. It
  // is opened only when the jobs page is first shown.
  feor_ = new ListPanel(
      feorCodeList(dm_.ZConnection), {{"szam", "Feor szám", 80}, {"szoveg", "Megnevezés", 0}}, {}, "szam",
      {.paged = false,
       .buttons = {{C::Other, "Felvétel", "ButtonFeorAdd"},
                   {C::Other, "FEOR hozzáadása (alternatív lehetőség)", "ButtonFeorPicker"}},
       .searchNames = false},
      nullptr, page);
  feor_->setObjectName(QStringLiteral("PanelFeor"));
  feor_->DBGrid->setObjectName(QStringLiteral("DBGridFeor"));
  feor_->DBGrid->setAccessibleName(QStringLiteral("FEOR számok"));
  feor_->setSearchColumns({{QStringLiteral("szam"), QStringLiteral("Keresés számra:")},
                           {QStringLiteral("szoveg"), QStringLiteral("Keresés szövegre:")}});
  paintFeorLevels(*feor_->DBGrid);
  layout->addWidget(feor_, 3);
  ButtonFeorAdd = feor_->DBNavPanel->findChild<QPushButton*>(QStringLiteral("ButtonFeorAdd"));
  ButtonFeorPicker = feor_->DBNavPanel->findChild<QPushButton*>(QStringLiteral("ButtonFeorPicker"));
  connect(ButtonFeorAdd, &QPushButton::clicked, this, [this] { addListedFeor(); });
  connect(ButtonFeorPicker, &QPushButton::clicked, this, [this] { addFeorFromPicker(); });
  // Enter or a double click on a code adds it, just like the Felvétel button.
  connect(feor_->DBGrid, &kit::ui::DBGrid::rowActivated, this, [this] { addListedFeor(); });
  return page;
}

// The referral options are plain widgets bound to no row. referralOptions() reads them when the
// referral is printed.
QWidget* TFormDolgozo::buildReferralPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("PanelReferral"));
  page->setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  form->setContentsMargins(10, 10, 10, 10);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  outer->addLayout(form);
  outer->addStretch(1);
  ComboReason = new QComboBox(page);
  ComboReason->setObjectName(QStringLiteral("ComboReason"));
  ComboReason->addItems(referralReasons());
  ComboType = new QComboBox(page);
  ComboType->setObjectName(QStringLiteral("ComboType"));
  ComboType->addItems(referralTypes());
  EditPlace = new QLineEdit(page);
  EditPlace->setObjectName(QStringLiteral("EditPlace"));
  EditPlace->setMaxLength(60);
  EditPlace->setFixedWidth(300);
  kit::forms::addCaptionedLine(form, QStringLiteral("Vizsgálat oka:"), ComboReason);
  kit::forms::addCaptionedLine(form, QStringLiteral("Vizsgálat tipusa:"), ComboType);
  kit::forms::addCaptionedLine(form, QStringLiteral("Kelt helye:"), EditPlace);
  // Kelt helye is offered the same cached settlement list.
  places_ = new kit::forms::FloatingList(
      EditPlace, [this] { return settlements(); }, QStringLiteral("Települések"));
  return page;
}

// Two framed panels float over the window: an explanation with Tovább, and then the copy panel,
// where the source employee is chosen from all employees or from those of one partner and site.
void TFormDolgozo::buildCopyPanels() {
  QVBoxLayout* panel = nullptr;
  PanelCopyInfo = kit::forms::framedPanel(this, "PanelCopyInfo", QStringLiteral("Másolás"), &panel);
  auto* text = new QLabel(
      QStringList{QStringLiteral("A dolgozó személyes adatainak másolása történik a kiválasz-"),
                  QStringLiteral("tott partnerhez, telephelyhez. "),
                  QStringLiteral("Erre a módszerre akkor lehet szükség, ha egy dolgozó munkahe-"),
                  QStringLiteral("lyet változtat és így nem kell újra a már rögzített adatait megint"),
                  QStringLiteral("felvenni."),
                  QStringLiteral("Minden más (személyes és vizsgálati) adat megmarad az eredeti"),
                  QStringLiteral("helyén.")}
          .join(QLatin1Char('\n')),
      PanelCopyInfo);
  text->setObjectName(QStringLiteral("LabelCopyInfo"));
  panel->addWidget(text);
  auto* infoButtons = new QHBoxLayout;
  QPushButton* next = kit::forms::commandButton(PanelCopyInfo, QStringLiteral("Tovább"), "ButtonCopyNext");
  QPushButton* cancelInfo =
      kit::forms::commandButton(PanelCopyInfo, QStringLiteral("Mégsem"), "ButtonCopyInfoCancel");
  infoButtons->addStretch(1);
  infoButtons->addWidget(next);
  infoButtons->addWidget(cancelInfo);
  panel->addLayout(infoButtons);
  connect(next, &QPushButton::clicked, this, [this] { showCopyPanel(); });
  connect(cancelInfo, &QPushButton::clicked, this, [this] { closeCopy(); });

  PanelCopy = kit::forms::framedPanel(this, "PanelCopy", QStringLiteral("Dolgozó másolása"), &panel);
  RadioAllEmployees = new QRadioButton(QStringLiteral("Minden dolgozó megjelenítése"), PanelCopy);
  RadioBySite = new QRadioButton(QStringLiteral("Dolgozók szűrése Telephely szerint"), PanelCopy);
  RadioAllEmployees->setChecked(true);
  auto* choice = new QHBoxLayout;
  choice->addWidget(RadioAllEmployees);
  choice->addWidget(RadioBySite);
  choice->addStretch(1);
  panel->addLayout(choice);

  // The source partner and site datasets are kept by the window, and closeCopy closes them again.
  copyPartners_ = copySourcePartners(dm_.ZConnection);
  copySites_ = copySourceSites(dm_.ZConnection);
  // The partner and site lists take room only while the employees are filtered by site.
  auto* siteLists = new QWidget(PanelCopy);
  siteLists->setObjectName(QStringLiteral("PanelCopySites"));
  auto* lists = new QHBoxLayout(siteLists);
  lists->setContentsMargins(0, 0, 0, 0);
  GridCopyPartner = new kit::ui::DBGrid(*copyPartners_,
                                        {{QStringLiteral("nev"), QStringLiteral("Partner neve")}}, siteLists);
  GridCopyPartner->setObjectName(QStringLiteral("GridCopyPartner"));
  GridCopyPartner->setAccessibleName(QStringLiteral("Partner"));
  GridCopySite = new kit::ui::DBGrid(*copySites_, {{QStringLiteral("nev"), QStringLiteral("Telephely neve")}},
                                     siteLists);
  GridCopySite->setObjectName(QStringLiteral("GridCopySite"));
  GridCopySite->setAccessibleName(QStringLiteral("Telephely"));
  lists->addWidget(GridCopyPartner);
  lists->addWidget(GridCopySite);
  panel->addWidget(siteLists, 2);

  copyList_ = new ListPanel(copySourceEmployees(dm_.ZConnection),
                            {{"nev", "Dolgozó neve", 260},
                             {"anyjaneve", "Anyja neve", 200},
                             {"datum_szuletes", "Születés ideje", 0}},
                            {}, "nev", {.paged = false, .buttons = {}}, nullptr, PanelCopy);
  copyList_->setObjectName(QStringLiteral("PanelCopyList"));
  copyList_->DBGrid->setObjectName(QStringLiteral("GridCopyEmployee"));
  copyList_->DBGrid->setAccessibleName(QStringLiteral("Dolgozó"));
  copyList_->DBNavPanel->hide();
  panel->addWidget(copyList_, 3);
  auto* copyButtons = new QHBoxLayout;
  QPushButton* start = kit::forms::commandButton(PanelCopy, QStringLiteral("Kiválasztott dolgozó másolása"),
                                                 "ButtonCopyStart");
  QPushButton* cancel = kit::forms::commandButton(PanelCopy, QStringLiteral("Mégsem"), "ButtonCopyCancel");
  copyButtons->addStretch(1);
  copyButtons->addWidget(start);
  copyButtons->addWidget(cancel);
  panel->addLayout(copyButtons);
  connect(start, &QPushButton::clicked, this, [this] { copyChosenEmployee(); });
  connect(cancel, &QPushButton::clicked, this, [this] { closeCopy(); });

  // The lists follow each other: the partner's sites, the site's employees.
  const auto openEmployees = [this] {
    Dataset& list = copyList_->query();
    const bool bySite = RadioBySite->isChecked();
    list.close();
    list.sqlLines() = copySourceEmployeeLines(bySite);
    if (bySite) {
      const bool site = copySites_->isOpen() && !copySites_->isEmpty();
      list.setParam(QStringLiteral("pkod"),
                    site ? copySites_->value(QStringLiteral("telephely_pkod")) : QVariant());
      list.setParam(QStringLiteral("tkod"),
                    site ? copySites_->value(QStringLiteral("telephely_kod")) : QVariant());
    }
    copyList_->openList();
  };
  // If opening the sites fails, runCommand reports it and the employees are still reopened.
  const auto openSites = [this, openEmployees] {
    kit::ui::runCommand([&] {
      copySites_->setParam(QStringLiteral("pkod"), copyPartners_->isEmpty()
                                                       ? QVariant()
                                                       : copyPartners_->value(QStringLiteral("partner_kod")));
      copySites_->open();
    });
    openEmployees();
  };
  // Moving in the partner grid reopens its sites and, through them, the employees. Moving in the
  // site grid reopens only the employees.
  copyPartners_->afterScroll.add([openSites](Dataset&) { openSites(); });
  copySites_->afterScroll.add([openEmployees](Dataset&) { openEmployees(); });
  connect(RadioBySite, &QRadioButton::toggled, this, [this, openSites, openEmployees](bool bySite) {
    // A toggle while the copy panel is hidden is ignored; showCopyPanel reopens the list itself.
    if (!PanelCopy->isVisible()) return;
    // The partner grid's parent is the siteLists container, so both grids show or hide together.
    GridCopyPartner->parentWidget()->setVisible(bySite);
    if (!bySite) {
      openEmployees();
      return;
    }
    // Site mode opens the partners and then calls openSites explicitly, which opens the sites and
    // the employees.
    kit::ui::runCommand([&] { copyPartners_->open(); });
    openSites();
  });
  // The site lists start hidden, to match the default all-employees choice.
  siteLists->hide();
}

void TFormDolgozo::buildPrintPanel() {
  using kit::forms::PrintChoice;
  const auto choice = [this](const char* caption, int key, EmployeePrint document) {
    return PrintChoice{QString::fromUtf8(caption), key, [this, document] { return print(document); }};
  };
  // Four printouts, each with its key and a handler that calls print(document). Their radio
  // buttons are taken below by position 0 to 3, in this order.
  PanelPrint = new kit::forms::PrintChoicePanel(
      this, {},
      {choice("Dolgozó adatainak nyomtatása <F5>", Qt::Key_F5, EmployeePrint::DataSheet),
       choice("Dolgozók FEOR szerinti rendezése és nyomtatása <F6>", Qt::Key_F6, EmployeePrint::ByFeor),
       choice("Dolgozók FEOR szám szerint nyomtatása <F7>", Qt::Key_F7, EmployeePrint::OneFeor),
       choice("Beutalás munkaköri orvosi alkalmassági vizsgálatra <F8>", Qt::Key_F8,
              EmployeePrint::Referral)});
  RadioDataSheet = PanelPrint->choiceButton(0);
  RadioByFeor = PanelPrint->choiceButton(1);
  RadioOneFeor = PanelPrint->choiceButton(2);
  RadioReferral = PanelPrint->choiceButton(3);
  // The code the third list is printed for, under its choice.
  auto* feorLine = new QHBoxLayout;
  auto* feorLabel = new QLabel(QStringLiteral("FEOR szám:"), PanelPrint);
  ComboFeor = new QComboBox(PanelPrint);
  ComboFeor->setObjectName(QStringLiteral("ComboFeor"));
  ComboFeor->setAccessibleName(QStringLiteral("FEOR szám"));
  feorLabel->setBuddy(ComboFeor);
  feorLine->addSpacing(24);
  feorLine->addWidget(feorLabel);
  feorLine->addWidget(ComboFeor, 1);
  // The FEOR combo goes below choice 2, the list for one code, which is the only printout that
  // reads it.
  PanelPrint->addBelow(2, feorLine);
}

// ---------------------------------------------------------------- context and lists

bool TFormDolgozo::refuseWithoutContext() {
  // Both keys come from showEvent. Until the window is shown, or when either key is missing from
  // the context, adding, copying and importing are refused with a warning.
  if (!partner_.isNull() && !site_.isNull()) return false;
  kit::ui::warn(noContextMessage());
  return true;
}

void TFormDolgozo::followEmployee(bool reload) {
  Dataset& e = employees_->query();
  // An empty list or a row being inserted has no key yet, so its jobs are opened with a null dkod.
  const QVariant key = e.isEmpty() || e.state() == Dataset::State::Insert
                           ? QVariant()
                           : e.value(QStringLiteral("dolgozo_kod"));
  Dataset& j = jobs_->query();
  // Without reload, the reopen is skipped while the same employee stays followed and the jobs are
  // open. cancel() first drops any job being edited.
  if (!reload && j.isOpen() && key == followed_) return;
  followed_ = key;
  kit::ui::runCommand([&] {
    j.cancel();
    j.setParam(QStringLiteral("dkod"), key);
    j.open();
  });
}

void TFormDolgozo::showEmployee(const QVariant& key, const QVariant& name) {
  Dataset& e = employees_->query();
  kit::forms::PagingBar* paging = employees_->Panel_SzuresSav;
  try {
    // With paging on, the employees before the given one in list order are counted to find its
    // page. For example, 45 before it at 20 rows a page gives 45/20+1, page 3. std::max guards
    // against zero rows per page.
    if (paging && !kit::ui::formEnvironment().pagingOff()) {
      // The page that holds it in the list's order.
      const int before = employeesBefore(dm_.ZConnection, partner_, site_, name, key);
      const int page = before / std::max(1, kit::ui::formEnvironment().rowsPerPage()) + 1;
      // On another page the list turns there and locates the row. When the row is on the current
      // page, the list is refreshed in place instead.
      if (page != paging->pageNumber()) {
        paging->goToPage(page);
        e.locate(QStringLiteral("dolgozo_kod"), key);
        return;
      }
    }
    e.refresh();
    e.locate(QStringLiteral("dolgozo_kod"), key);
  } catch (const kit::data::DbError& error) {
    kit::ui::showError(error);
  }
}

bool TFormDolgozo::showPage(int page) {
  return PageControl->requestPage(page);
}

void TFormDolgozo::swapCodePanels() {
  const bool to2013 = !shows2013Codes();
  PanelCodes2013->setVisible(to2013);
  PanelCodesEarlier->setVisible(!to2013);
}

bool TFormDolgozo::shows2013Codes() const {
  // isHidden reads the panel's own state, so the answer is right even while the window itself is
  // not visible.
  return !PanelCodes2013->isHidden();
}

const QStringList& TFormDolgozo::settlements() {
  // The cache is set to an empty list before the read. A failed read is therefore not retried, and
  // an empty list is offered for the rest of the window's life.
  if (!settlements_) {
    settlements_ = QStringList();
    kit::ui::runCommand([&] { settlements_ = settlementNames(dm_.ZConnection); });
  }
  return *settlements_;
}

ReferralOptions TFormDolgozo::referralOptions() const {
  return {ComboReason->currentText(), ComboType->currentText(), EditPlace->text().trimmed()};
}

// ---------------------------------------------------------------- jobs

TFormFeor& TFormDolgozo::feorPicker() {
  // The picker is made on first use and kept, so each later pick reuses the same window.
  if (!feorPicker_) feorPicker_ = std::make_unique<TFormFeor>(dm_.ZConnection, this);
  return *feorPicker_;
}

bool TFormDolgozo::addJobToEmployee(const QString& code, const QString& title) {
  Dataset& e = employees_->query();
  const QVariant employee = e.value(QStringLiteral("dolgozo_kod"));
  JobAdded added = JobAdded::NotAnOccupation;
  // Adds the job through addJob, stamped with the current time. Only JobAdded::Added refreshes the
  // jobs and moves to the new one by its trimmed code, case-insensitively. A failure inside
  // runCommand, or any other result, returns false.
  if (!kit::ui::runCommand([&] {
        added = addJob(dm_.ZConnection, employee, code, title, core::stampNow(dm_));
        if (added == JobAdded::Added) {
          jobs_->query().refresh();
          jobs_->query().locate(QStringLiteral("feor"), code.trimmed(), {.caseInsensitive = true});
        }
      }))
    return false;
  return added == JobAdded::Added;
}

bool TFormDolgozo::addListedFeor() {
  if (employees_->query().isEmpty()) {
    kit::ui::warn(noEmployeeMessage());
    return false;
  }
  // No job is added while a job is being edited.
  if (jobs_->refuseIfEditing()) return false;
  Dataset& codes = feor_->query();
  // A code list that is not open yet (the jobs page never shown) adds nothing.
  if (!codes.isOpen() || codes.isEmpty()) return false;
  // Only an occupation is given to an employee; a group or subgroup is passed over.
  const QString code = codes.text(QStringLiteral("szam")).trimmed();
  if (!isOccupationCode(code)) return false;
  return addJobToEmployee(code, codes.text(QStringLiteral("szoveg")));
}

bool TFormDolgozo::addFeorFromPicker() {
  if (employees_->query().isEmpty()) {
    kit::ui::warn(noEmployeeMessage());
    return false;
  }
  if (jobs_->refuseIfEditing()) return false;
  TFormFeor& picker = feorPicker();
  picker.exec();
  if (picker.cancelled()) return false;
  const QString choice = picker.chosenValue();
  if (choice.isEmpty()) return false;
  // The picker's value is "<code> <name>", as in "7223 Lakatos": the first four characters are the
  // code, and nameOf gives the name.
  return addJobToEmployee(choice.left(4), TFormFeor::nameOf(choice));
}

// ---------------------------------------------------------------- copy

void TFormDolgozo::placePanel(QFrame* panel, QSize size) {
  // The size is cut to 40 pixels less than the window in each direction, and the panel is centred.
  // For example, an 820x560 panel in a 700x500 window becomes 660x460 at (20, 20). raise() puts it
  // above the other children.
  size = size.boundedTo(this->size() - QSize(40, 40));
  panel->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                     size.height());
  panel->show();
  panel->raise();
}

void TFormDolgozo::openCopy() {
  if (employees_->refuseIfEditing() || refuseWithoutContext()) return;
  // Only one of the two copy panels is shown at a time; Tovább leads from the explanation to
  // showCopyPanel.
  PanelCopy->hide();
  placePanel(PanelCopyInfo, PanelCopyInfo->sizeHint().expandedTo(QSize(460, 0)));
  PanelCopyInfo->findChild<QPushButton*>(QStringLiteral("ButtonCopyNext"))->setFocus();
}

void TFormDolgozo::showCopyPanel() {
  PanelCopyInfo->hide();
  placePanel(PanelCopy, QSize(820, 560));
  // It always starts in all-employees mode, with the site lists hidden and the list reopened from
  // its plain lines.
  RadioAllEmployees->setChecked(true);
  GridCopyPartner->parentWidget()->hide();
  Dataset& list = copyList_->query();
  list.close();
  list.sqlLines() = copySourceEmployeeLines(false);
  copyList_->openList();
  copyList_->DBGrid->setFocus();
}

void TFormDolgozo::closeCopy() {
  PanelCopyInfo->hide();
  PanelCopy->hide();
  // The three source lists are closed, so the next copy reads them again.
  copyList_->query().close();
  copyPartners_->close();
  copySites_->close();
  employees_->DBGrid->setFocus();
}

QStringList TFormDolgozo::employeeColumns() {
  QStringList columns;
  const Dataset& e = employees_->query();
  // The columns to copy are the employee list's fields. When it has none (not opened yet), they
  // are read from the table.
  for (int i = 0; i < e.fieldCount(); ++i) columns << e.field(i).name;
  if (!columns.isEmpty()) return columns;
  return employeeTableColumns(dm_.ZConnection);
}

bool TFormDolgozo::copyChosenEmployee() {
  Dataset& source = copyList_->query();
  if (!source.isOpen() || source.isEmpty() || refuseWithoutContext()) return false;
  QVariant key;
  const QVariant name = source.value(QStringLiteral("nev"));
  // The copy runs in its own transaction, committed only after copyEmployee returns the new key.
  if (!kit::ui::runCommand([&] {
        kit::data::Transaction transaction(dm_.ZConnection);
        key = copyEmployee(dm_.ZConnection, employeeColumns(), source.value(QStringLiteral("dolgozo_kod")),
                           partner_, site_, core::stampNow(dm_));
        transaction.commit();
      }))
    return false;
  closeCopy();
  // The paging bar is recounted first so the new employee's page is found in the longer list. A
  // recount error is swallowed, and showEmployee still runs.
  if (employees_->Panel_SzuresSav) {
    try {
      employees_->Panel_SzuresSav->recount();
    } catch (const kit::data::DbError&) {
    }
  }
  showEmployee(key, name);
  return true;
}

// ---------------------------------------------------------------- import

std::function<bool(const QUrl&)>& TFormDolgozo::documentOpener() {
  // This function is static and can be replaced. Until something else is assigned, it opens the
  // URL with the desktop's handler for it.
  static std::function<bool(const QUrl&)> opener = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
  };
  return opener;
}

void TFormDolgozo::importFromWorkbook() {
  if (employees_->refuseIfEditing() || refuseWithoutContext()) return;
  const std::optional<QString> path = kit::ui::pick(pickers::Workbook);
  // The picker gives no value when the dialog is cancelled.
  if (!path || path->isEmpty()) return;
  importWorkbook(*path);
}

bool TFormDolgozo::importWorkbook(const QString& path) {
  if (refuseWithoutContext()) return false;
  StagedWorkbook staged;
  try {
    // A read error ends the import with its message. Rows left unread only cause a warning, and
    // the rows that were read still go to the staging dialog.
    staged = readEmployeeWorkbook(path);
  } catch (const ImportError& error) {
    kit::ui::warn(error.message());
    return false;
  }
  if (staged.rowLeftUnread > 0) kit::ui::warn(rowsLeftUnreadMessage(staged.rowLeftUnread));
  TFormDolgozo_Excel staging(dm_.ZConnection, staged.rows, partner_, site_, dm_.currentUser, this);
  // showStaging, when set, shows the staging dialog instead of its own modal exec.
  if (showStaging)
    showStaging(staging);
  else
    staging.exec();
  // The list is refreshed and recounted only when the staging dialog copied at least one row.
  if (staging.copied() > 0) {
    // The new employees are in the list (on its pages).
    kit::ui::runCommand([&] {
      employees_->query().refresh();
      if (employees_->Panel_SzuresSav) employees_->Panel_SzuresSav->recount();
    });
  }
  return true;
}

bool TFormDolgozo::openImportTemplate() {
  const QString path = kit::sys::programFile(importTemplateName());
  // The template is written only when it is missing, so an existing workbook is never overwritten.
  if (!QFileInfo::exists(path)) {
    try {
      writeImportTemplate(path);
    } catch (const kit::sheet::SheetError& error) {
      kit::ui::warn(error.message());
      return false;
    }
  }
  // When no program opens the workbook, the user is warned and the result is false.
  if (documentOpener()(QUrl::fromLocalFile(path))) return true;
  kit::ui::warn(QStringLiteral("A(z) %1 munkafüzet megnyitásához nem található táblázatkezelő program.")
                    .arg(QFileInfo(path).fileName()));
  return false;
}

// ---------------------------------------------------------------- print

void TFormDolgozo::openPrintPanel() {
  // The codes in use at the site, each once.
  const QString chosen = ComboFeor->currentText();
  // The combo is refilled each time with the codes used at the context's site. The previous choice
  // is selected again if it is still listed; otherwise findText gives -1 and nothing is selected.
  ComboFeor->clear();
  kit::ui::runCommand([&] {
    ComboFeor->addItems(feorCodesInUse(dm_.ZConnection, {partner_.toInt(), site_.toInt(), 0, 0}));
  });
  ComboFeor->setCurrentIndex(ComboFeor->findText(chosen));
  PanelPrint->open();
}

bool TFormDolgozo::print() {
  return PanelPrint->printChosen();
}

bool TFormDolgozo::print(EmployeePrint document) {
  // Printing is refused while the employee or a job is being edited, or while the list is empty.
  // The job key is the current job's, or 0 when there are no jobs.
  if (employees_->refuseIfEditing() || jobs_->refuseIfEditing() || employees_->query().isEmpty())
    return false;
  const Dataset& e = employees_->query();
  const Dataset& j = jobs_->query();
  const EmployeeKeys keys{
      partner_.toInt(), site_.toInt(), e.value(QStringLiteral("dolgozo_kod")).toInt(),
      j.isOpen() && !j.isEmpty() ? j.value(QStringLiteral("dolgozo_feor_kod")).toInt() : 0};
  const QString feor = ComboFeor->currentText();
  if (document == EmployeePrint::OneFeor && feor.isEmpty()) {
    kit::ui::warn(noFeorChosenMessage());
    return false;
  }
  session::OwnerData owner;
  if (!kit::ui::runCommand([&] { owner = session::readDocumentContext(dm_, {}, {}).owner; })) return false;
  const ReferralOptions options = referralOptions();
  kit::data::Connection& c = dm_.ZConnection;
  // make runs inside produceAndPreview. A nullopt from the builder means there is nothing to
  // print, so the preview callback does nothing and the result is false.
  const std::function<std::optional<kit::report::PreparedDocument>()> make = [&] {
    switch (document) {
      case EmployeePrint::DataSheet: return employeeDataSheet(c, owner, keys);
      case EmployeePrint::ByFeor: return employeesByFeorList(c, owner, keys);
      case EmployeePrint::OneFeor: return employeesOfFeorList(c, owner, keys, feor);
      case EmployeePrint::Referral: break;
    }
    return referralDocument(c, keys, options);
  };
  // A document with nothing in it (no employee in work with such a job) is not shown.
  bool empty = false;
  bool shown = false;
  const bool made = kit::report::produceAndPreview(
      [&] {
        std::optional<kit::report::PreparedDocument> prepared = make();
        empty = !prepared;
        return prepared ? std::move(*prepared) : kit::report::PreparedDocument{};
      },
      document == EmployeePrint::Referral,
      [&](kit::report::PreparedDocument prepared, bool composite) {
        if (empty) return;
        shown = true;
        kit::report::showPreview(std::move(prepared), composite);
      });
  // True only when a document was both made and shown.
  return made && shown;
}

// ---------------------------------------------------------------- events

void TFormDolgozo::showEvent(QShowEvent* event) {
  MultiListDialog::showEvent(event);
  // Spontaneous show events come from the window system, as when a window is restored. Only the
  // program's own show repaints the panels, reapplies the context and reopens the list.
  if (event->spontaneous()) return;
  if (auto* env = kit::ui::installedFormEnvironment())
    for (QWidget* panel : std::initializer_list<QWidget*>{
             PanelCopyInfo, PanelCopy, findChild<QWidget*>(QStringLiteral("PanelCodes")),
             findChild<QWidget*>(QStringLiteral("PanelReferral"))})
      kit::ui::paintBackground(panel, env->colors().panel);
  // The context is applied before the pkod and tkod parameters are read into partner_ and site_,
  // which every later context check uses.
  employees_->applyWorkingContext();
  const Dataset& e = employees_->query();
  partner_ = e.param(QStringLiteral("pkod"));
  site_ = e.param(QStringLiteral("tkod"));
  PageControl->setCurrentPage(PersonalData);
  employees_->openList();
  employees_->DBGrid->setFocus();
}

void TFormDolgozo::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Keys other than Esc go to the print panel first.
  if (key != Qt::Key_Escape && PanelPrint->handleKey(key)) return;
  // Esc closes an open copy panel, unless the copy list's find field is visible and has the focus;
  // then Esc is passed on.
  if (key == Qt::Key_Escape && (PanelCopyInfo->isVisible() || PanelCopy->isVisible()) &&
      !(copyList_->PanelFind->isVisible() && copyList_->EditFind->hasFocus())) {
    closeCopy();
    return;
  }
  if (PanelPrint->handleKey(key)) return;  // Esc closing the print panel
  // From the jobs and the code list Esc goes back to the employee list; from there it closes.
  MultiListDialog::keyPressEvent(event);
}

}  // namespace masterdata
