/*
 * Builds and runs the accident register window: the site's accidents in a list, with the
 * registration fields and field pages of nested tabs, pickers beside read-only code columns,
 * refresh and copy buttons, and a print panel. Every edit goes through the list's Dataset
 * (query()), opened from accidentList and bound to the working partner and site. Its hooks call
 * fieldChanged to recompute the weekday and age when the accident date changes, beforePost to
 * check the row, and showRow to redraw the labels and radios that are not fields. Values the
 * window writes itself go through setValues, which raises copying_ so that fieldChanged skips the
 * recomputation. Row commands run startEdit, setValues and finishEdit, and post only an edit they
 * opened themselves.
 */
#include "TFormBaleset2013.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "AccidentDocuments.h"
#include "AccidentRules.h"
#include "AccidentStore.h"
#include "Pickers.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/data/RowValues.h"
#include "kit/data/Transaction.h"
#include "kit/forms/FloatingList.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/PrintChoices.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/ValueLabel.h"
#include "maintenance/Pickers.h"
#include "masterdata/EmployeeStore.h"
#include "session/DocumentContext.h"

namespace accidents {

using kit::data::Dataset;
using kit::forms::EditPanel;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;
using Address = FieldSpec::AddressPart;

namespace {

// Told when a code or copy command finds an empty list with no row being added.
QString noAccidentYet() {
  return QStringLiteral("Amíg nincs felvéve a Baleset, addig nem lehet a kódokat felvenni!");
}

// A read-only field, for columns the window copies from master data or computes.
FieldSpec shown(const QString& caption, const QString& column, int width = 0) {
  return {.caption = caption, .column = column, .width = width, .readOnly = true};
}
FieldSpec text(const QString& caption, const QString& column, int width = 0) {
  return {.caption = caption, .column = column, .width = width};
}
FieldSpec date(const QString& caption, const QString& column) {
  return {.caption = caption, .column = column, .kind = Kind::Date};
}
FieldSpec choice(const QString& caption, const QString& column, const QStringList& items,
                 bool editable = false) {
  return {
      .caption = caption, .column = column, .kind = Kind::ComboText, .items = items, .editable = editable};
}
FieldSpec memo(const QString& caption, const QString& column) {
  return {.caption = caption, .column = column, .kind = Kind::Memo};
}
// A read-only field with a "..." button. buildPages connects the button by column name, so the
// user changes the column through its picker.
FieldSpec picked(const QString& caption, const QString& column) {
  return {.caption = caption, .column = column, .readOnly = true, .buttonCaption = QStringLiteral("...")};
}
// An address in one line: postal code, town and street, of whom it is when it is not the row's own.
std::vector<FieldSpec> address(const QString& caption, const QString& isz, const QString& town,
                               const QString& street, bool readOnly, const QString& of = {}) {
  // Only the postal code carries the caption and a width of 50. The town and street follow it
  // without captions, and all three share readOnly and addressOf.
  return {
      {.caption = caption,
       .column = isz,
       .width = 50,
       .readOnly = readOnly,
       .address = Address::PostalCode,
       .addressOf = of},
      {.caption = "", .column = town, .readOnly = readOnly, .address = Address::Town, .addressOf = of},
      {.caption = "", .column = street, .readOnly = readOnly, .address = Address::Street, .addressOf = of}};
}
void append(std::vector<FieldSpec>& to, const std::vector<FieldSpec>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// These go to setup together with the list, not onto a tab.
std::vector<FieldSpec> registrationFields() {
  return {text("Nyilvántartási szám:", "nyilvantartas", 160),
          choice("Területi kód:", "teruletikod", countyCodes()),
          choice("Az adatszolgáltatás jellege:", "adatszjelleg", dataSupplyNatures()),
          text("A jegyzőkönyv kelte:", "kelthelyszin"),
          date("Új:", "datum_kelt"),
          date("Módosító:", "datum_mod"),
          date("Törlés:", "datum_torol"),
          date(" Munkaképtelen napok számát közlő:", "datum_napok")};
}

// All employer and site columns are read-only copies from the partner and site rows. The one
// exception is the county of the seat, an editable drop-down over counties().
std::vector<FieldSpec> employerFields() {
  std::vector<FieldSpec> f{shown("Munkáltató neve:", "pnev")};
  append(f, address("Munkáltató címe:", "pisz", "ptelepules", "pcim", true));
  append(f, {shown("Telefon:", "ptelefon"), shown("Fax:", "pfax"), shown("Mobil:", "pmobil"),
             shown("E-mail:", "pemail"), shown("Vezető neve:", "pvezeto"),
             shown("Vezető beosztása:", "pvezmegsz"), shown("KSH szám:", "pksh"),
             shown("Fő tevékenység (TEÁOR):", "pteaor"), shown("Adószám:", "padoszam"),
             shown("Közösségi adószám:", "padoszkozos"), shown("Adóazonosító jel:", "padoazjel"),
             shown("Telephely neve:", "tnev")});
  // Passing "Telephely" tells the site's address apart from the employer's own address above it.
  append(f, address("Telephely címe:", "tisz", "ttelepules", "tcim", true, QStringLiteral("Telephely")));
  append(f, {shown("Telephely telefon:", "ttelefon"), shown("Telephely fax:", "tfax"),
             shown("Telephely TEÁOR:", "tteaor"), shown("Üzemorvos neve:", "porvos_nev"),
             shown("Üzemorvos pecsétszáma:", "porvos_pecsetszam"),
             choice("Munkáltató székhely megye:", "pmegye", counties(), true)});
  return f;
}

// The injured's columns are read-only copies from the employee row. The name and the job title are
// set through pickers, and only the two work-experience counts are typed.
std::vector<FieldSpec> injuredFields() {
  std::vector<FieldSpec> f{
      picked("Neve:", "dnev"),
      shown("Születési neve:", "dszuletesinev"),
      shown("Anyja neve:", "danyjaneve"),
      shown("Születési helye:", "dszuletes_hely"),
      {.caption = "Születési ideje:", .column = "ddatum_szuletes", .kind = Kind::Date, .readOnly = true}};
  append(f, address("Lakcíme:", "disz", "dtelepules", "dcim", true));
  append(f, {shown("Házszám:", "dhsz", 50),
             shown("Épület:", "depulet", 50),
             shown("Lépcsőház:", "dlh", 50),
             shown("Emelet:", "demelet", 50),
             shown("Ajtó:", "dajto", 50),
             shown("Telefonszáma:", "dtelefon"),
             shown("Neme:", "dneme"),
             shown("TAJ száma:", "dtaj"),
             {.caption = "Utolsó orvosi vizsgálat:",
              .column = "ddatum_orvvdat",
              .kind = Kind::Date,
              .readOnly = true},
             {.caption = "Utolsó munkavédelmi oktatás:",
              .column = "ddatum_moktdat",
              .kind = Kind::Date,
              .readOnly = true},
             shown("Állampolgársága:", "dallampolgar"),
             shown("Foglalkoztatás jellege:", "dfoglaljell"),
             shown("Jogviszony:", "dfoglaljell2017"),
             shown("Foglalkoztatási viszony:", "dfogvisztart"),
             shown("Munkaidő mértéke:", "dmunkaidomert"),
             shown("Életkora:", "deletkor", 50),
             shown("Alkalmazotti viszonya:", "dalkalmazotti", 50),
             shown("FEOR:", "dfeor", 80),
             picked("Beosztása:", "dbeosztas"),
             text("Munkatapasztalat (év):", "dmunkaev", 40),
             text("Munkatapasztalat (hó):", "dmunkaho", 40)});
  return f;
}

// The weekday is read-only because fieldChanged derives it from the accident date. The body part,
// injury type and geographic code come from code-tree pickers.
std::vector<FieldSpec> accidentFields() {
  std::vector<FieldSpec> f{
      date("A baleset dátuma (Év, Hó, Nap):", "datum_baleset"),
      text("Idő (24 órás) [2]:", "ido24", 40),
      text("Munkavégzés hányadik órájában:", "idomunkaora", 40),
      shown("Hét melyik napja [3]:", "idohet", 40),
      picked("Sérült testrész [5]:", "serulttest"),
      picked("Sérülés típusa [4]:", "serulestipus"),
      choice("A sérülés súlyosságsa [8]:", "serulessulya", severities()),
      picked("Földrajzi helye (HU00000) [7]:", "kistersegikod"),
      choice("A munkavégzés helye [6]:", "munkvhelye", workPlaces()),
      choice("Munkaképtelenség ideje: [9]:", "munkakeptelenido", incapacityChoices(), true),
      text("Baleset következménye:", "hat_baleset_kov")};
  return f;
}

std::vector<FieldSpec> furtherFields() {
  std::vector<FieldSpec> f{text("A sérülés pontos helyszíne:", "helyszine")};
  // Unlike the copied addresses of the employer and the injured, the accident site's address is
  // editable.
  append(f, address("A baleset helyszínének címe:", "isz", "telepules", "cim", false));
  append(f, {choice("Megye (baleset helyszíne):", "bmegye", counties(), true),
             choice("Sérült ellátására tett int.:", "intezkedes", careGiven()),
             text("Munkaképtelen napok száma:", "munkakepnap", 60),
             text("Előző hónapban:", "eido", 60),
             text("Tárgy hónapban:", "tido", 60),
             date("Keresőképtelenség kezdete:", "datum_kkkezd"),
             date("vége:", "datum_kkveg"),
             {.caption = "Munkáját folytatta:", .column = "munkafolyt", .kind = Kind::Check},
             choice("Munkáját hogyan folytatta:", "mitfolyt", continuedHow()),
             text("Bejegyzést tevő neve:", "bejenev"),
             text("Bejegyzést tevő beosztása:", "bejebeosztas")});
  return f;
}

std::vector<FieldSpec> further2Fields() {
  return {choice("Minősítés:", "minositese", classifications()),
          choice("Mikor történt a baleset:", "mikor", whenHappened()),
          choice("Útibaleset típusa:", "utimbtip", roadAccidentTypes()),
          choice("Közlekedési eszköz:", "uti_jarmu", vehicles()),
          text("Egyéb jármű esetében:", "uti_jarmuegyeb"),
          text("Halál esetén értesíteni:", "halal_ert"),
          choice("Kárigény:", "nyilatkozat", claimDeclarations()),
          date("Kelt:", "datum_nyilatkozat"),
          choice("Baleset mértéke:", "fogeg_orv_nyilat", physicianGravities())};
}

// Two titled groups: first the notice data with the mailing address, then the occupational-disease
// data with its own place of work.
std::vector<FieldSpec> noticeFields() {
  const QString n = QStringLiteral(" Bejelentőlaphoz adatok ");
  const QString d = QStringLiteral(" Foglalkozási megbetegedés/fokozott expozíció ");
  std::vector<FieldSpec> f{date("Bejelentés időpontja:", "bbej_datum"), text("Indoka:", "bindok"),
                           memo("Kifejtés:", "bkifejtes"), text("E-mail címe:", "demail")};
  append(f, address("Levelezési címe:", "dlevelisz", "dleveltelepules", "dlevelcim", false,
                    QStringLiteral("Levelezési")));
  // The group is set before g is appended, so this title covers only the notice fields and the
  // disease fields keep their own.
  for (FieldSpec& s : f) s.group = n;
  std::vector<FieldSpec> g = address("Mv. heye:", "bfogisz", "bfogtelepules", "bfogcim", false,
                                     QStringLiteral("Munkavégzés helyének"));
  append(g, {text("Munkakör:", "bfog_munkakor"), date("Foglalkoztatás időpontja:", "bfog_datum")});
  for (FieldSpec& s : g) s.group = d;
  append(f, g);
  return f;
}

std::vector<FieldSpec> roadFields() {
  const QString m = QStringLiteral(" A balesetet más személy okazta - Adatai ");
  std::vector<FieldSpec> f{text("Neve:", "uti_mnev")};
  append(f, address("Címe:", "uti_misz", "uti_mtelepules", "uti_mcim", false, QStringLiteral("Okozó")));
  append(f, {text("Házszám:", "uti_mhsz", 50), text("Telefon:", "uti_mtelefon"),
             text("Tulaj neve:", "uti_tnev")});
  append(f, address("Telephelye:", "uti_tisz", "uti_ttelepules", "uti_tcim", false,
                    QStringLiteral("Tulajdonos")));
  append(f, {text("Telephely házszáma:", "uti_thsz", 50)});
  append(f, address("Lakcíme:", "uti_lisz", "uti_ltelepules", "uti_lcim", false,
                    QStringLiteral("Tulajdonos lakcímének")));
  append(f, {text("Lakcím házszáma:", "uti_lhsz", 50), text("Tulaj telefonja:", "uti_ltelefon")});
  // The other party's and the owner's data all go into one box. The road-scene fields appended
  // after this loop get no group.
  for (FieldSpec& s : f) s.group = m;
  append(f, {choice("Baleset helyszíne:", "uti_balesethelyszine", roadScenes()),
             text("Egyéb esetben:", "uti_balesethelyszine_egyeb")});
  return f;
}

// The three groups are built separately and joined at the end, so each box keeps its own title.
std::vector<FieldSpec> investigationFields() {
  const QString v = QStringLiteral(" Vizsgálatot végző adatai ");
  std::vector<FieldSpec> f{picked("Vizsgálatot végző neve:", "i_vvneve"), text("Irat száma:", "i_vvoklevel"),
                           date("Vizsgálat dátuma:", "i_vvdatum")};
  for (FieldSpec& s : f) s.group = v;
  const QString k = QStringLiteral(" Munkavállalók munkavédelmi képviselője ");
  std::vector<FieldSpec> g{text("Képviselő neve:", "i_mkvneve"),
                           choice("Képviselő véleménye:", "i_mvkvelemenye", representativeOpinions()),
                           date("Képviselő dátum:", "i_mkvdatum")};
  for (FieldSpec& s : g) s.group = k;
  const QString e = QStringLiteral(" Munkáltató képviselője ");
  std::vector<FieldSpec> h{text("Munkáltató képviselőjének neve:", "i_mkkneve"),
                           text("Munkáltató képviselőjének beosztása:", "i_mkkbeosztas"),
                           date("Munkáltató képviselője dátum:", "i_mkkdatum")};
  for (FieldSpec& s : h) s.group = e;
  append(f, g);
  append(f, h);
  return f;
}

// The column names carry the witness number. For example, n = 2 gives tanunev2, tanuan2 and
// tanu_datum_szul2 under captions that begin "2. tanú"; buildPages calls this for 1 to 3.
std::vector<FieldSpec> witnessFields(int n) {
  const QString k = QString::number(n);
  std::vector<FieldSpec> f{text(k + ". tanú neve:", "tanunev" + k),
                           text(k + ". tanú anyja neve:", "tanuan" + k),
                           text(k + ". tanú születési helye:", "tanu_szulhely" + k),
                           date(k + ". tanú születési ideje:", "tanu_datum_szul" + k)};
  append(f, address(k + ". tanú lakcíme:", "tanuisz" + k, "tanutelepules" + k, "tanucim" + k, false,
                    k + QStringLiteral(". tanú")));
  f.push_back(memo(k + ". tanú vallomása:", "tanuvallomas" + k));
  return f;
}

// The twelve guiding questions of the description.
QStringList guidingQuestions() {
  return {"Hol dolgozott a sérült a baleset idején",
          "Milyen munkát végzett a sérült a baleset idején?",
          "Milyen munkaeszközzel, anyaggal dolgozott?",
          "Ki adta a munkát, ki volt a közvetlen felettese?",
          "Milyen volt a munkakörnyezet (világítás, zaj, rend, időjárás)?",
          "Mi történt közvetlenül a baleset előtt?",
          "Hogyan következett be a baleset?",
          "Milyen sérülést szenvedett a sérült?",
          "Milyen védőeszközt használt, alkalmas volt-e?",
          "Ki nyújtott elsősegélyt, hová szállították a sérültet?",
          "Mi volt a baleset oka?",
          "Hogyan lett volna elkerülhető a baleset?"};
}

// Each [E-1] picker shows only its text column, read-only with a button. pickE1 writes both the
// code column and the text column from the chosen line.
std::vector<FieldSpec> otherFields() {
  std::vector<FieldSpec> f;
  const QString e1 = QStringLiteral(" [E-1] ");
  for (const E1Picker& p : e1Pickers()) {
    f.push_back({.caption = p.caption,
                 .column = p.textColumn,
                 .readOnly = true,
                 .buttonCaption = QStringLiteral("..."),
                 .group = e1});
  }
  const QString e7 = QStringLiteral(" [E-7] ");
  // The five [E-7] columns share the items of protectionSuitability().
  const std::pair<const char*, const char*> guards[] = {{"Védőburkolat [1]:", "e7_vedoburkolat"},
                                                        {"Védőberendezés [2]:", "e7_vedober"},
                                                        {"Jelzőberendezés [3]:", "e7_jelzober"},
                                                        {"Egyéni védőeszköz [4]:", "e7_egyenived"},
                                                        {"Egyéb védelmi m. [5]:", "e7_egyeb"}};
  for (const auto& [caption, column] : guards) {
    // The captions hold accented letters and are decoded as UTF-8; the ASCII column names are
    // taken as Latin-1.
    FieldSpec s = choice(QString::fromUtf8(caption), QLatin1String(column), protectionSuitability());
    s.group = e7;
    f.push_back(s);
  }
  const QString e6 = QStringLiteral(" [E-6] ");
  // The two columns under the [E-6] title share the items of personalFactors().
  for (const auto& [caption, column] :
       {std::pair{"Sérült [S]:", "e7_serult"}, std::pair{"Más személy [M]:", "e7_mas"}}) {
    FieldSpec s = choice(QString::fromUtf8(caption), QLatin1String(column), personalFactors());
    s.group = e6;
    f.push_back(s);
  }
  return f;
}

// The evidence memo uses its caption as its group, so it sits in a box of its own below the other
// decision fields.
std::vector<FieldSpec> decisionFields() {
  return {text("Kelt:", "hat_kelt"),
          date("Kelt ideje:", "hat_datum_kelt"),
          text("Dolgozó munkaideje - Kezdés (óra):", "hat_mk_ora", 40),
          text("Kezdés (perc):", "hat_mk_perc", 40),
          text("Befejezés (óra):", "hat_mb_ora", 40),
          text("Befejezés (perc):", "hat_mb_perc", 40),
          choice("Milyen esemény közben történt a baleset:", "hat_esemeny", decisionEvents()),
          choice("Alkohol:", "hat_alkohol", decisionAlcohol()),
          choice("Egészségkárosodás a balesetből:", "hat_egeszseg", decisionHealth()),
          choice("Kormányhivatal:", "hat_megye", governmentOffices()),
          text("Szerv címe:", "hat_kormh_cim"),
          text("Postai cím:", "hat_kormh_level"),
          {.caption = " A tényállást bizonyító eszközök, megjegyzés ",
           .column = "hat_bizonyitek",
           .kind = Kind::Memo,
           .group = " A tényállást bizonyító eszközök, megjegyzés "}};
}

// teruletikod is also among the registration fields, so both drop-downs edit the same column. This
// one offers only immediateCountyCodes().
std::vector<FieldSpec> immediateFields() {
  return {choice("Jelentést adó megye:", "teruletikod", immediateCountyCodes()),
          text("Iktatószám:", "be_iktatoszam"),
          text("Ügyintéző:", "be_ugyintezo"),
          text("Ügyintéző telefonja:", "be_ugyintezo_telefon"),
          choice("A baleset súlyossága [45]:", "balesetmert", seriousSeverities()),
          text("Bejelentő neve:", "be_bejelentoneve"),
          text("Bejelentő címe:", "be_bejelentocime"),
          date("Bejelentés dátuma:", "be_datum_bejelentes"),
          text("Bejelentés órája:", "be_bejelentesora", 40),
          text("Bejelentés perce:", "be_bejelentesperc", 40),
          text("Baleset órája:", "be_balesetora", 40),
          text("Baleset perce:", "be_balesetperc", 40),
          memo("A baleset rövid leírása:", "be_balesetleiras"),
          text("A veszély elhárítására tett intézkedések:", "be_intezkedes")};
}

}  // namespace

// ---------------------------------------------------------------- building

TFormBaleset2013::TFormBaleset2013(core::TDM& dm, QWidget* parent) : TFormSablon02(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormBaleset2013"));
  setWindowTitle(QStringLiteral("Baleset nyilvántartásba vétele 2013-tól"));
  setMinimumSize(1010, 760);
  resize(1100, 820);
  setContentWidth(1060);
  // Two field columns for the registration fields handed to setup.
  ListPanel::Options options;
  options.fieldColumns = 2;
  // The list shows four columns. The Dataset from accidentList becomes query(), the row that every
  // command below works on.
  setup(accidentList(dm.ZConnection),
        {{"nyilvantartas", "Nyilvántartási szám", 140},
         {"datum_baleset", "Baleset dátuma", 110},
         {"dnev", "Sérült neve", 260},
         {"danyjaneve", "Anyja", 0}},
        registrationFields(), QStringLiteral("dnev"), options);
  // Binds the list's :pkod and :tkod to the working partner and site, paired with the row columns
  // baleset2013_pkod and baleset2013_tkod. The d.param reads further down depend on this.
  list().bindToWorkingContext(QStringLiteral("pkod"), QStringLiteral("tkod"),
                              QStringLiteral("baleset2013_pkod"), QStringLiteral("baleset2013_tkod"));
  // Pages and print panel come before the hooks below, because showRow and the print command use
  // the labels, radios and panel created here.
  buildPages();
  buildPrintPanel();

  Dataset& d = query();
  // Returning false keeps the list from appending a row of its own. By then newAccident has either
  // appended and filled the row, or given up.
  list().mayAdd = [this](Dataset&) {
    newAccident();
    return false;  // the accident is started by newAccident itself
  };
  list().onPrint = [this] { PanelPrint->open(); };
  // Every column change reaches fieldChanged, whether the user typed it or setValues wrote it.
  d.fieldChanged.add([this](Dataset&, const QString& field) { fieldChanged(field); });
  d.beforePost.add([this](Dataset&) { beforePost(); });
  d.afterScroll.add([this](Dataset&) { showRow(); });
  d.afterOpen.add([this](Dataset&) { showRow(); });
  list().afterCancel = [this] { showRow(); };
  // The delete in a transaction; a refusal of the server is told in the register's own words
  // (an aborted connection has told the user already).
  list().removeRow = [](Dataset& row) {
    try {
      kit::data::Transaction transaction(row.connection());
      row.remove();
      // Commit runs only after remove returns; an exception skips it.
      transaction.commit();
    } catch (const kit::data::DbError& e) {
      if (!e.message().contains(QLatin1String("aborted")))
        kit::ui::warn(QStringLiteral("Hiba az adatok törlése során!"));
      // Every database error ends in Abort, so the list treats the delete as not done.
      throw kit::data::Abort();
    }
  };
}

TFormBaleset2013::~TFormBaleset2013() = default;

// Builds one inner tab: the field panel either directly on the page or inside a titled box, then a
// stretch that keeps the fields at the top. The page's layout is a QVBoxLayout, which lets
// buildPages insert buttons and label rows around the fields.
QWidget* TFormBaleset2013::addTab(QTabWidget* tabs, const QString& caption,
                                  const std::vector<FieldSpec>& fields, int columns, const QString& box) {
  auto* page = new QWidget(tabs);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  if (box.isEmpty()) {
    layout->addWidget(list().addFieldPanel(page, fields, columns));
  } else {
    // The fields of one group of the form in one titled box, however many columns they take.
    auto* group = new QGroupBox(box, page);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(list().addFieldPanel(group, fields, columns));
    layout->addWidget(group);
  }
  layout->addStretch(1);
  tabs->addTab(page, caption);
  return page;
}

void TFormBaleset2013::buildPages() {
  ListPanel& l = list();
  // Adds a page without fields and returns its widget, the last page of FieldPages.
  const auto page = [&l](const QString& first, const QString& caption) {
    l.addFieldPage(first, caption, {});
    return l.fieldPage(l.FieldPages->pageCount() - 1);
  };
  // The tab widget is added to the host's layout, so the host must already have one.
  const auto tabsOn = [](QWidget* host, const QString& name) {
    auto* tabs = new QTabWidget(host);
    tabs->setObjectName(name);
    tabs->setAccessibleName(name);
    host->layout()->addWidget(tabs);
    return tabs;
  };

  // Main page 1: the registration above, the inner tabs below.
  l.addFieldPage(QStringLiteral("Baleset adatai"), QStringLiteral("Baleset további adatai / vallomások"), {});
  // Pages are looked up by the enum values AccidentData, Statements and Notification. The order of
  // the addFieldPage calls therefore fixes which widget each value names.
  QWidget* first = l.fieldPage(AccidentData);
  TabsAccident = tabsOn(first, QStringLiteral("Baleset adatai"));
  QWidget* employer = addTab(TabsAccident, QStringLiteral("[A] Munkáltató"), employerFields(), 2,
                             QStringLiteral(" [A] A munkáltató adatai "));
  ButtonRefreshEmployer = kit::forms::commandButton(employer, QStringLiteral("Partner adatok frissítése"),
                                                    "ButtonRefreshEmployer");
  // Index 0 puts the refresh button above the titled box. The cast holds because addTab gave the
  // page a QVBoxLayout.
  static_cast<QVBoxLayout*>(employer->layout())->insertWidget(0, ButtonRefreshEmployer, 0, Qt::AlignLeft);
  auto* counts = new QHBoxLayout;
  // Each pair holds the address of the member to fill, so one loop creates both headcount labels.
  for (auto [label, caption] : {std::pair{&LabelPartnerHeadcount, "Munkáltató létszámkategória:"},
                                std::pair{&LabelSiteHeadcount, "Telephely létszámkategória:"}}) {
    auto* name = new QLabel(QString::fromUtf8(caption), employer);
    *label = new kit::ui::ValueLabel(employer);
    (*label)->setAccessibleName(kit::forms::captionName(QString::fromUtf8(caption)));
    name->setBuddy(*label);
    counts->addWidget(name);
    counts->addWidget(*label);
    counts->addSpacing(20);
  }
  counts->addStretch(1);
  // After the button insert the layout holds the button at 0, the box at 1 and the stretch at 2.
  // Inserting at 2 puts the headcount row below the box and above the stretch.
  static_cast<QVBoxLayout*>(employer->layout())->insertLayout(2, counts);

  QWidget* injured = addTab(TabsAccident, QStringLiteral("[B] Sérült"), injuredFields(), 3,
                            QStringLiteral(" [B] A sérült (munkavállaló) adatai "));
  ButtonRefreshEmployee = kit::forms::commandButton(injured, QStringLiteral("Dolgozói adatok frissítése"),
                                                    "ButtonRefreshEmployee");
  static_cast<QVBoxLayout*>(injured->layout())->insertWidget(0, ButtonRefreshEmployee, 0, Qt::AlignLeft);
  auto* citizenship = new QHBoxLayout;
  auto* citizenshipName = new QLabel(QStringLiteral("Állampolgárság kódja:"), injured);
  LabelCitizenship = new kit::ui::ValueLabel(injured);
  LabelCitizenship->setAccessibleName(QStringLiteral("Állampolgárság kódja"));
  citizenshipName->setBuddy(LabelCitizenship);
  citizenship->addWidget(citizenshipName);
  citizenship->addWidget(LabelCitizenship);
  citizenship->addStretch(1);
  // Same index as the headcounts: the citizenship row goes below the [B] box and above the
  // stretch.
  static_cast<QVBoxLayout*>(injured->layout())->insertLayout(2, citizenship);

  addTab(TabsAccident, QStringLiteral("A munkabaleset adatai (F8)"), accidentFields(), 2,
         QStringLiteral(" [C] A munkabaleset adatai "));
  addTab(TabsAccident, QStringLiteral("További adatok"), furtherFields(), 2,
         QStringLiteral(" További adatok a nyilvántartáshoz "));
  addTab(TabsAccident, QStringLiteral("További adatok 2."), further2Fields(), 1);
  addTab(TabsAccident, QStringLiteral("Foglalkozás-eü. orvos"),
         {date("Kivizsgálás lezárásának a dátuma:", "porvos_datum")});
  QWidget* notice = addTab(TabsAccident, QStringLiteral("Bejelentőlap"), noticeFields(), 2);
  auto* copies = new QHBoxLayout;
  ButtonCopyAddress = kit::forms::commandButton(notice, QStringLiteral("Lakcím másolása a levelezési címbe"),
                                                "ButtonCopyAddress");
  ButtonCopyPlace =
      kit::forms::commandButton(notice, QStringLiteral("Baleset helyszínének másolása"), "ButtonCopyPlace");
  ButtonCopyJob = kit::forms::commandButton(notice, QStringLiteral("Beosztás másolása"), "ButtonCopyJob");
  for (QPushButton* b : {ButtonCopyAddress, ButtonCopyPlace, ButtonCopyJob}) copies->addWidget(b);
  copies->addStretch(1);
  // The three copy buttons go at index 0, above the notice fields.
  static_cast<QVBoxLayout*>(notice->layout())->insertLayout(0, copies);
  addTab(TabsAccident, QStringLiteral("Üzemi baleset 1."), roadFields(), 2);

  // Main page 2: the investigation and the statements.
  QWidget* second = l.fieldPage(Statements);
  TabsStatements = tabsOn(second, QStringLiteral("Baleset további adatai / vallomások"));
  QWidget* investigation = addTab(TabsStatements, QStringLiteral("Vizsgálat"), investigationFields(), 1);
  ButtonRefreshRepresentative = kit::forms::commandButton(
      investigation, QStringLiteral("Partner adatok frissítése"), "ButtonRefreshRepresentative");
  ButtonRefreshRepresentative->setAccessibleName(
      QStringLiteral("Munkáltató képviselője: Partner adatok frissítése"));
  // Added after addTab's stretch, so the button sits at the bottom of the investigation tab.
  investigation->layout()->addWidget(ButtonRefreshRepresentative);
  addTab(TabsStatements, QStringLiteral("Sérült vallomása (F8)"),
         {memo("Sérült vallomása:", "serultvallomas")});
  for (int n = 1; n <= 3; ++n) addTab(TabsStatements, QStringLiteral("%1. tanú").arg(n), witnessFields(n), 1);
  addTab(TabsStatements, QStringLiteral("Tárgy"), {memo("Tárgy:", "tanu_targy")});
  addTab(TabsStatements, QStringLiteral("Jelen vannak"), {memo("Jelen vannak:", "tanu_jelenvan")});

  // Main page 3: the guiding questions above the descriptions.
  QWidget* third = page({}, QStringLiteral("A baleset leírása, észrevételek"));
  // The question tabs are capped at 80 pixels high above the description tabs.
  TabsQuestions = tabsOn(third, QStringLiteral("Segítő kérdések"));
  const QStringList questions = guidingQuestions();
  for (int i = 0; i < questions.size(); ++i) {
    auto* label = new QLabel(questions[i], TabsQuestions);
    label->setWordWrap(true);
    // Only the first tab names F7, the key keyPressEvent uses to step through these tabs.
    TabsQuestions->addTab(label, i == 0 ? QStringLiteral("1. (F7)") : QStringLiteral("%1.").arg(i + 1));
  }
  TabsQuestions->setMaximumHeight(80);
  TabsDescription = tabsOn(third, QStringLiteral("A baleset leírása"));
  // Each tab holds a short memo and an unlimited memo, each in a box titled by its own caption.
  const auto twoTexts = [this](const QString& tab, const QString& shortCaption, const QString& shortColumn,
                               const QString& longCaption, const QString& longColumn) {
    addTab(TabsDescription, tab,
           {{.caption = shortCaption, .column = shortColumn, .kind = Kind::Memo, .group = shortCaption},
            {.caption = longCaption, .column = longColumn, .kind = Kind::Memo, .group = longCaption}});
  };
  twoTexts(QStringLiteral("[D] Leírás"), QStringLiteral(" Baleset részletes leírása (10 sor) "),
           QStringLiteral("d_leiras"), QStringLiteral(" Baleset leírásának folytatása (korlátlan) "),
           QStringLiteral("d_leiras_folyt"));
  twoTexts(QStringLiteral("[F] Okok"), QStringLiteral(" A balesethez vezető ok/okok (4 sor) "),
           QStringLiteral("f_ok"), QStringLiteral(" A balesethez vezető ok/okok (korlátlan) "),
           QStringLiteral("f_okfolyt"));
  twoTexts(QStringLiteral("[G] Intézkedések"), QStringLiteral(" A munkáltató intézkedései (4 sor) "),
           QStringLiteral("g_intezked"), QStringLiteral(" A munkáltató intézkedései (korlátlan) "),
           QStringLiteral("g_intezkedfolyt"));
  twoTexts(QStringLiteral("[H] Mellékletek"), QStringLiteral(" Mellékletek, észrevételek (4 sor) "),
           QStringLiteral("h_mellek"), QStringLiteral(" Mellékletek, észrevételek (korlátlan) "),
           QStringLiteral("h_mellekfolyt"));

  // Main pages 4 to 6.
  l.addFieldPage({}, QStringLiteral("Egyéb információk"), otherFields(), 1);
  l.addFieldPage({}, QStringLiteral("Értesítés"), decisionFields(), 2);
  // The recognition radios are not fields. They sit below the decision fields, showRow sets them
  // and setRecognised writes them.
  QWidget* decision = l.fieldPage(Notification);
  auto* group = new QGroupBox(QStringLiteral(" Munkáltató üzemi balesetnek "), decision);
  auto* groupLayout = new QHBoxLayout(group);
  RadioRecognised = new QRadioButton(QStringLiteral("Elismeri"), group);
  RadioNotRecognised = new QRadioButton(QStringLiteral("Nem ismeri el"), group);
  groupLayout->addWidget(RadioRecognised);
  groupLayout->addWidget(RadioNotRecognised);
  groupLayout->addStretch(1);
  decision->layout()->addWidget(group);
  // clicked fires on user clicks, not on the setChecked calls in showRow, so redrawing a row never
  // writes hat_elismeri.
  connect(RadioRecognised, &QRadioButton::clicked, this, [this] { setRecognised(true); });
  connect(RadioNotRecognised, &QRadioButton::clicked, this, [this] { setRecognised(false); });
  l.addFieldPage({}, QStringLiteral("Azonnali"), immediateFields(), 2);

  PageControl = l.FieldPages;
  PageControl->setObjectName(QStringLiteral("PageControl"));
  // F9 and the page buttons: with an empty list the first page stays in front.
  PageControl->mayChange = [this](int index) {
    return index == AccidentData || !query().isEmpty() || query().isEditing();
  };
  PageControl->switchWithF9(this);

  // The pickers beside the fields.
  const auto onButton = [this](const QString& column, auto&& action) {
    if (QPushButton* b = pickerButton(column)) connect(b, &QPushButton::clicked, this, action);
  };
  // The name button acts only while a new accident is being inserted; on a saved accident it does
  // nothing.
  onButton(QStringLiteral("dnev"), [this] {
    if (query().state() == Dataset::State::Insert) employeeChosen({}, true);
  });
  onButton(QStringLiteral("dbeosztas"), [this] { pickJob(); });
  onButton(QStringLiteral("serulttest"), [this] { pickInjury(InjuryPick::BodyPart); });
  onButton(QStringLiteral("serulestipus"), [this] { pickInjury(InjuryPick::Type); });
  onButton(QStringLiteral("kistersegikod"), [this] { pickGeographicCode(); });
  // Each [E-1] button captures its picker's index, which pickE1 uses to find the table and
  // columns.
  for (int i = 0; i < int(e1Pickers().size()); ++i)
    onButton(e1Pickers()[size_t(i)].textColumn, [this, i] { pickE1(i); });
  onButton(QStringLiteral("i_vvneve"), [this] { pickInvestigator(); });
  connect(ButtonRefreshEmployer, &QPushButton::clicked, this, [this] { refreshEmployer(); });
  connect(ButtonRefreshEmployee, &QPushButton::clicked, this, [this] { refreshEmployee(); });
  connect(ButtonRefreshRepresentative, &QPushButton::clicked, this, [this] { refreshRepresentative(); });
  connect(ButtonCopyAddress, &QPushButton::clicked, this, [this] { copyOnNotice(Copy::MailingAddress); });
  connect(ButtonCopyPlace, &QPushButton::clicked, this, [this] { copyOnNotice(Copy::DiseasePlace); });
  connect(ButtonCopyJob, &QPushButton::clicked, this, [this] { copyOnNotice(Copy::Job); });

  // The settlement look-ups of the place fields.
  for (const char* column :
       {"kelthelyszin", "telepules", "tanu_szulhely1", "tanu_szulhely2", "tanu_szulhely3"})
    if (EditPanel* panel = panelOf(QLatin1String(column)))
      kit::forms::settlementList(panel, QLatin1String(column), dm_.ZConnection);
}

void TFormBaleset2013::buildPrintPanel() {
  using kit::forms::PrintChoice;
  // Each choice calls print with its document. Only the registration and the official report
  // entries get keys, F5 and F6.
  const auto item = [this](const QString& caption, Document document, int key = 0) {
    return PrintChoice{caption, key, [this, document] { return print(document); }};
  };
  std::vector<PrintChoice> choices{
      item(QStringLiteral("Baleset nyilvántartásba vételének nyomtatása <F5>"), Document::Registration,
           Qt::Key_F5),
      item(QStringLiteral("Tanúvallomások nyomtatása (egyben)"), Document::Statements),
      item(QStringLiteral("Sérült vallomása jegyzőkönyv nyomtatása"), Document::StatementInjured),
      item(QStringLiteral("Tanú 1. jegyzőkönyv nyomtatása"), Document::StatementWitness1),
      item(QStringLiteral("Tanú 2. jegyzőkönyv nyomtatása"), Document::StatementWitness2),
      item(QStringLiteral("Tanú 3. jegyzőkönyv nyomtatása"), Document::StatementWitness3),
      item(QStringLiteral("Munkabaleseti azonnali bejelentő nyomtatása"), Document::ImmediateNotice),
      item(QStringLiteral("Munkabaleseti jegyzőkönyv nyomtatása <F6>"), Document::OfficialReport, Qt::Key_F6),
      item(QStringLiteral("Nyilatkozat nyomtatása"), Document::Declaration),
      item(QStringLiteral("Felhívás kárigény bejelentésére nyomtatása"), Document::ClaimNotice),
      item(QStringLiteral("Munkáltatói határozat nyomtatása"), Document::EmployerDecision),
      item(QStringLiteral("OEP határozat nyomtatása"), Document::InsuranceDecision),
      item(QStringLiteral("Foglalkozás-egészségügyi orvosi nyilatkozat"), Document::PhysicianDeclaration),
      item(QStringLiteral("Bejelentőlap nyomtatása"), Document::Notice),
      item(QStringLiteral("PEO24 munkabaleseti bejelentőlap nyomtatása"), Document::Peo24),
      item(QStringLiteral("Úti üzemi baleset bejelentőlap nyomtatása"), Document::RoadAccident),
      item(QStringLiteral("Munkabaleseti összesítő nyomtatása"), Document::Summary)};
  kit::forms::PrintChoicePanel::Look look;
  look.keys = kit::forms::PrintChoicePanel::Keys::Always;
  PanelPrint = new kit::forms::PrintChoicePanel(this, look, std::move(choices));
  auto* year = new QHBoxLayout;
  auto* caption = new QLabel(QStringLiteral("Lekérdezés éve:"), PanelPrint);
  EditYear = new QLineEdit(PanelPrint);
  EditYear->setObjectName(QStringLiteral("EditYear"));
  EditYear->setAccessibleName(QStringLiteral("Lekérdezés éve"));
  // A four-digit mask. print reads this year only for the summary, and a blank or zero year prints
  // nothing.
  EditYear->setInputMask(QStringLiteral("9999"));
  EditYear->setMaximumWidth(60);
  caption->setBuddy(EditYear);
  year->addWidget(caption);
  year->addWidget(EditYear);
  year->addStretch(1);
  PanelPrint->addBelow(16, year);
  // Stays hidden until the list's print command opens it.
  PanelPrint->hide();
}

void TFormBaleset2013::beforeShowing() {
  // Each showing starts on the first page and the first inner tabs, with the summary year set to
  // the current year and the print panel closed.
  PageControl->setCurrentPage(AccidentData);
  for (QTabWidget* tabs : {TabsAccident, TabsStatements, TabsDescription, TabsQuestions})
    tabs->setCurrentIndex(0);
  EditYear->setText(QString::number(kit::sys::Clock::today().year()));
  PanelPrint->hide();
}

EditPanel* TFormBaleset2013::panelOf(const QString& column) const {
  // Returns the first field panel holding a control for the column, or null. control and
  // pickerButton pass that null on.
  for (EditPanel* panel : list().fieldPanels())
    if (panel->control(column)) return panel;
  return nullptr;
}

QWidget* TFormBaleset2013::control(const QString& column) const {
  EditPanel* panel = panelOf(column);
  return panel ? panel->control(column) : nullptr;
}

QPushButton* TFormBaleset2013::pickerButton(const QString& column) const {
  EditPanel* panel = panelOf(column);
  return panel ? panel->button(column) : nullptr;
}

// ---------------------------------------------------------------- the row

void TFormBaleset2013::showRow() {
  const Dataset& d = query();
  // An empty list with no row being added counts as no row: nothing is read from the Dataset, and
  // the headcount labels show "-".
  const auto count = [&d](const char* column) {
    const QString value = d.isEmpty() && !d.isEditing() ? QString() : d.text(QLatin1String(column));
    return value.isEmpty() ? QStringLiteral("-") : value;
  };
  LabelPartnerHeadcount->setText(count("pletszamkategoria"));
  LabelSiteHeadcount->setText(count("tletszamkategoria"));
  const QString citizen = d.isEmpty() && !d.isEditing() ? QString() : d.text(QStringLiteral("dallampolgar"));
  // Only the first character of the citizenship is shown.
  LabelCitizenship->setText(citizen.left(1));
  const bool continued =
      !d.isEmpty() || d.isEditing() ? d.value(QStringLiteral("munkafolyt")).toBool() : false;
  // The how-continued drop-down is visible only while the continued box is set, and is hidden when
  // there is no row.
  if (EditPanel* panel = panelOf(QStringLiteral("mitfolyt")))
    panel->setFieldVisible(QStringLiteral("mitfolyt"), continued);
  const bool recognised =
      !d.isEmpty() || d.isEditing() ? d.value(QStringLiteral("hat_elismeri")).toBool() : false;
  RadioRecognised->setChecked(recognised);
  // With no row neither radio is checked; with a row exactly one is, chosen by hat_elismeri.
  RadioNotRecognised->setChecked(!recognised && (!d.isEmpty() || d.isEditing()));
}

void TFormBaleset2013::setValues(const QVariantHash& values) {
  // copying_ marks these writes as the window's own, so fieldChanged does not recompute the
  // weekday and age from them. A throwing setValue leaves copying_ raised, and newAccident lowers
  // it again in its handler.
  copying_ = true;
  for (auto it = values.cbegin(); it != values.cend(); ++it) query().setValue(it.key(), it.value());
  copying_ = false;
}

void TFormBaleset2013::fieldChanged(const QString& field) {
  // Names are compared in lower case. A change of the continued box, the citizenship, the
  // recognition or either headcount column redraws the controls that are not fields.
  const QString name = field.toLower();
  if (name == QLatin1String("munkafolyt") || name == QLatin1String("dallampolgar") ||
      name == QLatin1String("hat_elismeri") || name.endsWith(QLatin1String("letszamkategoria")))
    showRow();
  // Only a date the user sets leads to a recomputation, because copies arrive with copying_
  // raised.
  if (copying_ || name != QLatin1String("datum_baleset")) return;
  Dataset& d = query();
  const QDate date = d.value(QStringLiteral("datum_baleset")).toDate();
  QVariantHash values;
  const QString weekday = weekdayCode(date);
  // The weekday is written only when it differs, so a new date on the same weekday writes nothing.
  if (d.text(QStringLiteral("idohet")) != weekday) values.insert(QStringLiteral("idohet"), weekday);
  // ageText counts completed years up to the accident date, or up to today when the date was
  // cleared. For example, years 40 apart with the birthday one day after the accident's month and
  // day give "39".
  const QString age =
      ageText(d.value(QStringLiteral("ddatum_szuletes")).toDate(), date, kit::sys::Clock::today());
  // Without a birth date the age column is left as it is, not emptied.
  if (!d.isNull(QStringLiteral("ddatum_szuletes"))) values.insert(QStringLiteral("deletkor"), age);
  // Both computed values are written in one setValues call, under copying_.
  setValues(values);
}

void TFormBaleset2013::beforePost() {
  const QVariantHash row = kit::data::rowValues(query());
  // The first empty required column stops the post with a warning that names it.
  if (const QString missing = missingRequired(row); !missing.isEmpty()) {
    kit::ui::warnRequiredField(missing);
    throw kit::data::Abort();
  }
  // A future accident date is kept only if the user confirms; declining also stops the post.
  if (isFutureDate(row.value(QStringLiteral("datum_baleset")).toDate(), kit::sys::Clock::today()) &&
      !kit::ui::ask(QStringLiteral("A baleset dátuma jövőbe mutató! Maradjon így?")))
    throw kit::data::Abort();
}

bool TFormBaleset2013::startEdit(bool& started) {
  Dataset& d = query();
  // started tells finishEdit whether this command opened the edit. When the row was already in
  // edit, the command joins the user's edit; a false return means the row could not be edited and
  // nothing is written.
  started = !d.isEditing();
  return kit::forms::editForCommand(d);
}

bool TFormBaleset2013::finishEdit(bool started) {
  showRow();
  // Redraws, then posts only an edit this command opened, so beforePost runs its checks then. An
  // edit that was already open stays open for the user to save or cancel.
  return started ? commandPost() : true;
}

// ---------------------------------------------------------------- a new accident

void TFormBaleset2013::employeeChosen(const QVariantHash& given, bool withName) {
  Dataset& d = query();
  QVariantHash employee = given;
  // With no given row the user picks: the site's employees are opened with the list's own pkod and
  // tkod and searched by name. A failed open or a cancelled pick changes nothing.
  if (employee.isEmpty()) {
    std::unique_ptr<Dataset> employees = masterdata::employeeList(dm_.ZConnection);
    employees->setParam(QStringLiteral("pkod"), d.param(QStringLiteral("pkod")));
    employees->setParam(QStringLiteral("tkod"), d.param(QStringLiteral("tkod")));
    if (!kit::ui::runCommand([&] { employees->open(); })) return;
    const std::optional<QVariantHash> chosen = kit::ui::pick(
        pickers::ListRow, QStringLiteral("Dolgozó kiválasztása"), *employees, QStringLiteral("nev"));
    if (!chosen) return;
    employee = *chosen;
  }
  // The copied columns are written together with the employee key baleset2013_dkod, which
  // refreshEmployee and pickJob read back later.
  QVariantHash values = employeeColumns(employee, withName);
  values.insert(QStringLiteral("baleset2013_dkod"), employee.value(QStringLiteral("dolgozo_kod")));
  const QDate birth = employee.value(QStringLiteral("datum_szuletes")).toDate();
  // The age is written only for a valid birth date. It is counted to the accident date, or to
  // today while the accident has no date yet.
  if (birth.isValid())
    values.insert(
        QStringLiteral("deletkor"),
        ageText(birth, d.value(QStringLiteral("datum_baleset")).toDate(), kit::sys::Clock::today()));
  setValues(values);
  // The employment code comes from three items of the employee. An unset code keeps the column as
  // it is, and a message is shown only after the copy is written.
  const EmploymentCode code = employmentCode(employee.value(QStringLiteral("foglaljell")).toString(),
                                             employee.value(QStringLiteral("fogvisztart")).toString(),
                                             employee.value(QStringLiteral("munkaidomert")).toString());
  if (code.code) setValues({{QStringLiteral("dalkalmazotti"), *code.code}});
  if (!code.message.isEmpty()) kit::ui::warn(code.message);
  showRow();
}

bool TFormBaleset2013::newAccident() {
  // An open edit blocks a new accident. The view moves to the first inner tab of the data page
  // before anything is read.
  if (refuseIfEditing()) return false;
  Dataset& d = query();
  PageControl->setCurrentPage(AccidentData);
  TabsAccident->setCurrentIndex(0);
  session::HeaderRows header;
  // The partner and site rows are read before append, so a failed read leaves no half-made row.
  if (!kit::ui::runCommand([&] {
        header = session::readHeaderRows(dm_.ZConnection, d.param(QStringLiteral("pkod")),
                                         d.param(QStringLiteral("tkod")));
      }))
    return false;
  try {
    d.append();
    QVariantHash values = employerColumns(header.partner, header.site);
    const QVariantHash defaults = newAccidentDefaults(header.partner);
    // The defaults are inserted over the copies, so a key present in both takes the default's
    // value.
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) values.insert(it.key(), it.value());
    setValues(values);
  } catch (const kit::data::DbError& e) {
    copying_ = false;
    if (d.state() == Dataset::State::Insert) d.cancel();
    kit::ui::showError(e);
    return false;
  }
  // The injured employee: the picker writes the name, the rest is copied.
  employeeChosen({}, true);
  // A cancelled employee pick still leaves the new row in insert with the employer columns, and
  // missingRequired then names the injured first at save. Index 1 is the [B] tab.
  TabsAccident->setCurrentIndex(1);
  showRow();
  return true;
}

// ---------------------------------------------------------------- refreshes and copies

bool TFormBaleset2013::refreshEmployer() {
  Dataset& d = query();
  // Needs a row: a saved accident or one being added.
  if (d.isEmpty() && !d.isEditing()) return false;
  session::HeaderRows header;
  // The current partner and site rows are read before the edit starts, so a failed read leaves the
  // row untouched.
  if (!kit::ui::runCommand([&] {
        header = session::readHeaderRows(dm_.ZConnection, d.param(QStringLiteral("pkod")),
                                         d.param(QStringLiteral("tkod")));
      }))
    return false;
  bool started = false;
  if (!startEdit(started)) return false;
  // Only the [A] columns are overwritten; the defaults of a new accident are not applied again.
  setValues(employerColumns(header.partner, header.site));
  return finishEdit(started);
}

bool TFormBaleset2013::refreshEmployee() {
  Dataset& d = query();
  if (d.isEmpty() && !d.isEditing()) return false;
  QVariantHash employee;
  if (!kit::ui::runCommand([&] {
        // The employee is read again by the key stored in the accident, within the list's partner
        // and site.
        employee = readEmployee(dm_.ZConnection, d.value(QStringLiteral("baleset2013_dkod")),
                                d.param(QStringLiteral("pkod")), d.param(QStringLiteral("tkod")));
      }))
    return false;
  // An employee no longer found, or an accident without an employee key, ends the refresh without
  // a message or a change.
  if (employee.isEmpty()) return false;
  bool started = false;
  if (!startEdit(started)) return false;
  // Passing the row makes employeeChosen skip the picker and copy the columns, name included.
  employeeChosen(employee, true);
  return finishEdit(started);
}

bool TFormBaleset2013::refreshRepresentative() {
  Dataset& d = query();
  if (d.isEmpty() && !d.isEditing()) return false;
  session::HeaderRows header;
  // Only the partner row is used, so an empty value is passed for the site.
  if (!kit::ui::runCommand(
          [&] { header = session::readHeaderRows(dm_.ZConnection, d.param(QStringLiteral("pkod")), {}); }))
    return false;
  bool started = false;
  if (!startEdit(started)) return false;
  // The partner's manager name and title become the employer's representative on the investigation
  // tab.
  setValues({{QStringLiteral("i_mkkneve"), header.partner.value(QStringLiteral("vezeto"))},
             {QStringLiteral("i_mkkbeosztas"), header.partner.value(QStringLiteral("vezetomegsz"))}});
  return finishEdit(started);
}

bool TFormBaleset2013::copyOnNotice(Copy what) {
  Dataset& d = query();
  // Unlike the refreshes, an empty list gets a message explaining why nothing happens.
  if (d.isEmpty() && !d.isEditing()) {
    kit::ui::warn(noAccidentYet());
    return false;
  }
  bool started = false;
  if (!startEdit(started)) return false;
  // The snapshot is taken after startEdit, so unsaved changes to the source columns are copied
  // too.
  const QVariantHash row = kit::data::rowValues(d);
  switch (what) {
    case Copy::MailingAddress:
      // The postal code and town are copied as they are; mailingStreet assembles the street line
      // from the separate house-number columns.
      setValues({{QStringLiteral("dlevelisz"), row.value(QStringLiteral("disz"))},
                 {QStringLiteral("dleveltelepules"), row.value(QStringLiteral("dtelepules"))},
                 {QStringLiteral("dlevelcim"), mailingStreet(row)}});
      break;
    case Copy::DiseasePlace:
      setValues({{QStringLiteral("bfogisz"), row.value(QStringLiteral("isz"))},
                 {QStringLiteral("bfogtelepules"), row.value(QStringLiteral("telepules"))},
                 {QStringLiteral("bfogcim"), row.value(QStringLiteral("cim"))}});
      break;
    case Copy::Job:
      setValues({{QStringLiteral("bfog_munkakor"), row.value(QStringLiteral("dbeosztas"))}});
      break;
  }
  return finishEdit(started);
}

// ---------------------------------------------------------------- pickers

bool TFormBaleset2013::mayPickCode() {
  // Pickers need a saved accident or one being added; otherwise the user is told and no picker
  // opens.
  if (!query().isEmpty() || query().isEditing()) return true;
  kit::ui::warn(noAccidentYet());
  return false;
}

bool TFormBaleset2013::pickJob() {
  if (!mayPickCode()) return false;
  Dataset& d = query();
  std::unique_ptr<Dataset> jobs = masterdata::employeeJobList(dm_.ZConnection);
  // The listed jobs are those of the employee stored in baleset2013_dkod.
  jobs->setParam(QStringLiteral("dkod"), d.value(QStringLiteral("baleset2013_dkod")));
  if (!kit::ui::runCommand([&] { jobs->open(); })) return false;
  const std::optional<QVariantHash> job = kit::ui::pick(
      pickers::ListRow, QStringLiteral("Dolgozó beosztásának kiválasztása"), *jobs, QStringLiteral("feor"));
  if (!job) return false;
  // The edit starts only after a choice, so a cancelled pick leaves the row as it was. Unlike the
  // refreshes, the pickers do not post, and saving is left to the user.
  if (!kit::forms::editForCommand(d)) return false;
  // The FEOR code is copied whole, and jobTitle cuts the title to 40 characters.
  setValues({{QStringLiteral("dfeor"), job->value(QStringLiteral("feor"))},
             {QStringLiteral("dbeosztas"), jobTitle(job->value(QStringLiteral("beosztas")).toString())}});
  return true;
}

bool TFormBaleset2013::pickInjury(InjuryPick which) {
  if (!mayPickCode()) return false;
  std::vector<InjuryRow> rows;
  const bool body = which == InjuryPick::BodyPart;
  // One method serves both lists: which selects the table, the title and the column written.
  if (!kit::ui::runCommand(
          [&] { rows = readInjuryCodes(dm_.ZConnection, body ? InjuryList::BodyPart : InjuryList::Type); }))
    return false;
  const std::optional<QString> chosen = kit::ui::pick(
      pickers::CodeTree, body ? QStringLiteral("Sérült testrész") : QStringLiteral("Sérülés típusa"),
      injuryTree(rows));
  if (!chosen || !kit::forms::editForCommand(query())) return false;
  // The whole text of the chosen node is stored, as the tree shows it.
  setValues({{body ? QStringLiteral("serulttest") : QStringLiteral("serulestipus"), *chosen}});
  return true;
}

bool TFormBaleset2013::pickGeographicCode() {
  if (!mayPickCode()) return false;
  QStringList lines;
  if (!kit::ui::runCommand([&] { lines = settlementCodeLines(dm_.ZConnection); })) return false;
  std::vector<CodeNode> nodes;
  nodes.reserve(size_t(lines.size()));
  // The settlement register is shown flat: every line is a selectable top node.
  for (const QString& line : lines) nodes.push_back({line, true, -1});
  const std::optional<QString> chosen =
      kit::ui::pick(pickers::CodeTree, QStringLiteral("Földrajzi helye"), nodes);
  if (!chosen || !kit::forms::editForCommand(query())) return false;
  // Only the first five characters of the chosen line are stored.
  setValues({{QStringLiteral("kistersegikod"), geographicCode(*chosen)}});
  return true;
}

bool TFormBaleset2013::pickE1(int index) {
  if (!mayPickCode()) return false;
  // at() throws for an index outside e1Pickers(); the buttons pass only the indices of the loop in
  // buildPages.
  const E1Picker& picker = e1Pickers().at(size_t(index));
  std::vector<E1Row> rows;
  if (!kit::ui::runCommand([&] { rows = readE1Codes(dm_.ZConnection, picker.table); })) return false;
  // The title comes from the picker's caption through captionName, and the tree comes from the
  // picker's own table.
  const std::optional<QString> chosen =
      kit::ui::pick(pickers::CodeTree, kit::forms::captionName(picker.caption), e1Tree(rows));
  if (!chosen || !kit::forms::editForCommand(query())) return false;
  // The chosen line is split by the picker's code length and text position, and both parts are
  // written in one call.
  const CodeChoice cut = cutChoice(*chosen, picker.codeLength, picker.textFrom);
  setValues({{picker.codeColumn, cut.code}, {picker.textColumn, cut.text}});
  return true;
}

bool TFormBaleset2013::pickInvestigator() {
  if (!mayPickCode()) return false;
  const std::optional<maintenance::SignatoryChoice> chosen =
      kit::ui::pick(maintenance::pickers::Signatory, dm_);
  if (!chosen || !kit::forms::editForCommand(query())) return false;
  // The chosen signatory's name goes to i_vvneve and the position to i_vvoklevel.
  setValues({{QStringLiteral("i_vvneve"), chosen->name}, {QStringLiteral("i_vvoklevel"), chosen->position}});
  return true;
}

bool TFormBaleset2013::setRecognised(bool recognised) {
  Dataset& d = query();
  if (d.isEmpty() && !d.isEditing()) {
    // The clicked radio has already changed its check, so showRow puts both radios back to the
    // row's value whenever nothing can be written.
    showRow();
    return false;
  }
  bool started = false;
  if (!startEdit(started)) {
    showRow();
    return false;
  }
  setValues({{QStringLiteral("hat_elismeri"), recognised}});
  // The write also reaches fieldChanged, which redraws the radios from hat_elismeri.
  return finishEdit(started);
}

// ---------------------------------------------------------------- printing

bool TFormBaleset2013::print(Document document) {
  // No document is printed while a row is in edit.
  if (refuseIfEditing()) return false;
  Dataset& d = query();
  if (document == Document::Summary) {
    // The summary ignores the current row and takes its year from the print panel; a blank or zero
    // year prints nothing.
    const int year = EditYear->text().trimmed().toInt();
    if (year <= 0) return false;
    std::vector<QVariantHash> found;
    session::DocumentContext context;
    // The document context and the year's rows are read in one command, so a failure of either
    // stops the print.
    if (!kit::ui::runCommand([&] {
          context = session::readDocumentContext(dm_, d.param(QStringLiteral("pkod")),
                                                 d.param(QStringLiteral("tkod")));
          found = readSummaryRows(dm_.ZConnection, d.param(QStringLiteral("pkod")),
                                  d.param(QStringLiteral("tkod")), year);
        }))
      return false;
    SummaryRows rows(std::move(found));
    return kit::report::produceAndPreview(
        [&] { return kit::report::prepare(summaryDocument(rows, year, context)); }, true);
  }
  // Every other document needs a row, except the employer's decision, which prints even from an
  // empty list.
  if (d.isEmpty() && document != Document::EmployerDecision) return false;
  const QVariantHash row = kit::data::rowValues(d);
  session::DocumentContext context;
  if (!kit::ui::runCommand([&] {
        context = session::readDocumentContext(dm_, d.param(QStringLiteral("pkod")),
                                               d.param(QStringLiteral("tkod")));
      }))
    return false;
  // The codes flag starts false and takes the user's o_ommfkod only when the current user's row
  // can be positioned.
  AccidentPrint input{row, context, kit::sys::Clock::today(), false};
  if (dm_.positionCurrentUser()) input.codes = dm_.ZQueryUser().value(QStringLiteral("o_ommfkod")).toBool();
  return kit::report::produceAndPreview(
      [&] { return kit::report::prepare(accidentDocument(document, input)); }, true);
}

// ---------------------------------------------------------------- keys

void TFormBaleset2013::keyPressEvent(QKeyEvent* event) {
  // The print panel sees the key first, so F5 and F6 print before the page keys below.
  if (PanelPrint->handleKey(event->key())) return;
  const auto nextTab = [](QTabWidget* tabs) {
    // Steps to the next tab and wraps round: with the eight tabs of the data page, index 7 goes
    // back to 0.
    tabs->setCurrentIndex((tabs->currentIndex() + 1) % tabs->count());
  };
  switch (event->key()) {
    case Qt::Key_F8:
      // F8 cycles the inner tabs of whichever of the three tabbed pages is in front. On other
      // pages it does nothing and is not passed on.
      if (PageControl->currentPage() == AccidentData) nextTab(TabsAccident);
      if (PageControl->currentPage() == Statements) nextTab(TabsStatements);
      if (PageControl->currentPage() == Description) nextTab(TabsDescription);
      return;
    case Qt::Key_F7:
      // F7 steps through the guiding questions on the description page only.
      if (PageControl->currentPage() == Description) nextTab(TabsQuestions);
      return;
    default: break;
  }
  // Every key not handled above goes to TFormSablon02.
  TFormSablon02::keyPressEvent(event);
}

}  // namespace accidents
