/*
 * Builds and runs the window that edits occupational-health surveys of one site: a survey list,
 * then three pages holding the survey fields in eleven sections, a grid of risk ratings, and a
 * free-text assessment. `query()` holds the current survey row. Its scroll, open and cancel hooks
 * call `followSurvey`, which loads `grid_` from the encoded "tabla" column and reopens the
 * chemical, psychosocial and equipment lists for that survey's key. Commands on those lists write
 * to the database through `health::` functions and then refresh the list they changed. A rating
 * edits `grid_`, writes it back to "tabla" and repaints the table. `reloading_` holds back that
 * following while the survey list is refreshed.
 */
#include "TFormKockazat_Fogeg.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "HealthSurveyDocument.h"
#include "HealthSurveyStore.h"
#include "Pickers.h"
#include "chemical/ChemicalStore.h"
#include "chemical/Pickers.h"
#include "core/DM.h"
#include "core/StampNow.h"
#include "kit/data/DbError.h"
#include "kit/data/RowValues.h"
#include "kit/data/Transaction.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/ValueLabel.h"

namespace risk {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;
namespace health = risk::health;

namespace {

// Key column of a survey row. It is the value located after a save or copy, the `tkod` parameter
// of the three side lists, and the key passed when a survey is deleted or printed.
const QString kKey = QStringLiteral("kockazat_felmero_kod");
// The new-record hook compares each field's `typeOid` against this value to find the flags it sets
// to false.
constexpr unsigned kBooleanType = 16;  // the server's type of a boolean column

// ---------------------------------------------------------------- the fields, section by section

QStringList hours(int last, const QStringList& before = {QStringLiteral("nincs")}) {
  // The items start with `before`, then one hour entry per step. For example, `hours(4)` gives
  // "nincs", "1 óra", "2 óra", "3 óra", "4 óra", and `hours(4, {"nincs", "nem jellemző"})` puts
  // both given entries before the four hours.
  QStringList items = before;
  for (int h = 1; h <= last; ++h) items << QStringLiteral("%1 óra").arg(h);
  return items;
}

// Shared choice lists for the "measured?" and "available?" combos. `combo` adds the empty first
// entry, so they hold only real answers.
const QStringList kMeasured{"igen", "nem", "nem szükséges"};
const QStringList kAvailability{"van", "nincs", "nem szükséges", "megfelelő", "nem megfelelő"};

// Makes a text combo whose first item is empty, so a field can show no choice. `combo(...,
// kMeasured)` therefore offers four items: "", "igen", "nem", "nem szükséges".
FieldSpec combo(const char* caption, const char* column, const QStringList& items) {
  return {.caption = QString::fromUtf8(caption),
          .column = QLatin1String(column),
          .kind = Kind::ComboText,
          .items = QStringList{QString()} + items};
}
// A check-box field bound to a column. New surveys start it false through the new-record hook.
FieldSpec check(const QString& caption, const QString& column) {
  return {.caption = caption, .column = column, .kind = Kind::Check};
}
// A numeric head-count field: the mask allows up to five digits in a 70-wide box, optionally
// framed under `group`.
FieldSpec count(const QString& caption, const QString& column, const QString& group = {}) {
  return {.caption = caption, .column = column, .mask = "99999", .width = 70, .group = group};
}

// The head-counts of an exposure family, "Közvetve" and "Közvetlenül" by women, men, young
// (and elderly) workers, ordered so that three (four) columns show one line per kind.
std::vector<FieldSpec> headCounts(const QString& prefix, const QString& group = {}, bool elderly = false) {
  // Column names are the prefix, then "k" or "kl", then the person suffix. For prefix "veg_" this
  // gives veg_kno, veg_klno, veg_kferfi, veg_klferfi, veg_kfiatal, veg_klfiatal: six fields, or
  // eight with the elderly pair.
  std::vector<FieldSpec> fields;
  // Display word and column suffix for each kind of worker, in the order the fields are emitted.
  const std::pair<const char*, const char*> people[] = {
      {"nő", "no"}, {"férfi", "ferfi"}, {"fiatalkorú", "fiatal"}, {"időskorú", "idos"}};
  for (const auto& [who, suffix] : people) {
    // The elderly pair is added only when asked for. In the shown sections that is only the
    // psychosocial one ("psz_"), which is laid out in four columns.
    if (QLatin1String(suffix) == QLatin1String("idos") && !elderly) continue;
    fields.push_back(
        count(QStringLiteral("Közvetve %1:").arg(QString::fromUtf8(who)), prefix + "k" + suffix, group));
    fields.push_back(
        count(QStringLiteral("Közvetlenül %1:").arg(QString::fromUtf8(who)), prefix + "kl" + suffix, group));
  }
  return fields;
}

// Turns a labelled list of (column, caption) pairs into check boxes. Captions are trimmed because
// the shared labels may carry surrounding spaces.
std::vector<FieldSpec> checks(const health::Labelled& boxes) {
  std::vector<FieldSpec> fields;
  for (const auto& [column, caption] : boxes) fields.push_back(check(caption.trimmed(), column));
  return fields;
}

// One panel of fields in a number of columns.
struct Panel {
  // Fields of the panel, in the order `addFieldPanel` lays them out.
  std::vector<FieldSpec> fields;
  // Number of columns the panel spreads its fields over. It defaults to one field per line.
  int columns = 1;
};

// A section of the survey page: its title, the caption of its jump button, its panels, and what
// the window adds to it (a command or a list).
enum class Addition { None, Machines, Chemicals, Equipment, Psychosocial };
// `title` heads the section on the page, and `button` is the shorter caption of its jump button.
// An empty `panels` list is allowed: the protective-equipment section shows only its code lists.
struct Section {
  QString title, button;
  std::vector<Panel> panels;
  Addition addition = Addition::None;
};

// Declared here because `sections()` below uses it before its definition.
std::vector<Section> sectionList();

// The sections with their additions: the machines after the activity, the chemicals used before
// the chemical risk factors, the two code lists of their sections.
std::vector<Section> sections() {
  // The indexes below depend on the order of `sectionList()`: 0 is the activity, 3 the chemical
  // exposure, 9 the protective equipment, 10 the psychosocial section. Inserting or moving a
  // section there attaches the additions to the wrong sections.
  std::vector<Section> list = sectionList();
  list[0].addition = Addition::Machines;
  list[3].addition = Addition::Chemicals;
  list[9].addition = Addition::Equipment;
  list[10].addition = Addition::Psychosocial;
  return list;
}

// Each caption ending in a space or colon is shown as is. Strings such as `staff` and `posture`
// are group titles shared by several fields, so those fields are framed together.
std::vector<Section> sectionList() {
  const QString staff = QStringLiteral(" Technológiában foglalkoztatott dolgozók száma ");
  const QString posture = QStringLiteral(" Munkavégzés módja a munkaidő %-ában jelölve ");
  const QString climate = QStringLiteral(" Klímaterhelés (celsius fokban) ");
  const QString combined = QStringLiteral(" Kombinált expozíciónak kitett dolgozói létszám ");
  const QString environment =
      QStringLiteral(" A foglalkozással járó tevékenységek ellátására szolgáló munkakörnyezet jellemzése ");
  // Percent-of-working-time fields: the mask allows at most two digits, and every one of them
  // falls under the `posture` group.
  const auto percent = [&](const char* caption, const char* column) {
    return FieldSpec{.caption = QString::fromUtf8(caption),
                     .column = QLatin1String(column),
                     .mask = "99",
                     .width = 50,
                     .group = posture};
  };
  // The order of this list is the order of the page, of the jump buttons (six per row) and of the
  // indexes used in `sections()`.
  return {
      {"Tevékenység",
       "Tevékenység",
       {{{{.caption = "Tevékenység meghatározása:", .column = "tev_nev"}}},
        {{count("Fizikai munkakör, nő:", "tev_fno", staff), count("Szellemi munkakör, nő:", "tev_sno", staff),
          count("Fizikai munkakör, férfi:", "tev_fferfi", staff),
          count("Szellemi munkakör, férfi:", "tev_sferfi", staff),
          count("Fizikai munkakör, fiatalkorú:", "tev_ffiatal", staff),
          count("Szellemi munkakör, fiatalkorú:", "tev_sfiatal", staff)},
         3},
        {{combo("Kézmosási lehetőség:", "tev_kezmosas",
                {"hideg-meleg vizes", "hideg vizes", "tartályos", "nincs"}),
          combo("Öltözési lehetőség:", "tev_oltozo",
                {"biztosítva", "szekrényes", "vállfás", "férfi-női külön", "nincs", "nem szükséges"}),
          combo("Fűtés módja a területen:", "tev_futes",
                {"központi radiátoros", "konvektoros", "hősugárzó", "padlófűtés", "légbefúvásos",
                 "teljes klímatizált", "gáz infra", "egyéb"}),
          combo("Mesterséges megvilágítás:", "tev_vilagitas", {"megfelelő", "nincs", "nem szükséges"}),
          combo("Megvilágításra von. mérés:", "tev_vmeres", kAvailability),
          combo("Mesterséges szellőztetés:", "tev_mszellozes", kAvailability),
          combo("Természetes szellőztetés:", "tev_tszellozes", kAvailability),
          {.caption = "Munkaidő:", .column = "tev_munkaido", .width = 100},
          combo("Műszakszám:", "tev_muszak", {"1", "2", "3"}),
          {.caption = "Technológiában használt gépek:", .column = "tev_gepek", .kind = Kind::Memo}}}}},
      {"Munkakörnyezet",
       "Munkakörnyezet",
       {{{percent("Álló:", "mk_allo"), percent("Járó:", "mk_jaro"), percent("Térdelő:", "mk_terdelo"),
          percent("Ülő:", "mk_ulo"), percent("Egyéb:", "mk_egyeb")},
         5},
        {{check("Kényszertesthelyzetben végzett munka előfordul-e?", "mk_kenyszertest"),
          check("Egyoldalú ismétlődő mozgást igénylő munka előfordul-e?", "mk_ismetlodo"),
          check("Pszichológiai igénybevétel előfordul-e?", "mk_pszicho"),
          check("Fokozott információterheléssel járó feladat, ismétlés van-e?", "mk_infterh")}},
        {{{.caption = environment,
           .column = "mk_jellemzes",
           .kind = Kind::ComboText,
           .items = {"", "száraz munkakörnyezet", "magas páratartalom, nedves, nyirkos munkakörnyezet",
                     "normál páratartalmú munkakörnyezet", "lokális hideghatással járó munka",
                     "vízben, folyadékban végzett munka"},
           .group = environment},
          combo("Kényszertesthelyzetben történő munkavégzés napi időtartama: ", "mk_idotartam",
                {"Nincs", "1 óra", "2 óra", "3 óra", "4 óra"})}}}},
      {"Klíma - környezeti hőmérséklet",
       "Klíma",
       {{{check("Klímaméréssel rendelkeznek-e?", "kli_meres"),
          {.caption = "Effektív hőmérséklet:", .column = "kli_effektiv", .width = 90, .group = climate},
          {.caption = "Korrigált effektív hőmérséklet:",
           .column = "kli_korrigalt",
           .width = 90,
           .group = climate},
          {.caption = "Mérés időpontjában a külső léghőmérséklet:",
           .column = "kli_kulso",
           .width = 90,
           .group = climate},
          combo("Klímaterhelés napi időtartama:", "kli_napi", hours(4)),
          combo("Foglakozással járó munkaklíma: ", "kli_munkakli",
                {"normál hőmérsékletű", "közömbös", "időjárástól függő", "időjárástól függő szabadtéri",
                 "hideg", "meleg", "különösen meleg", "klimatizált"})}}}},
      {"Vegyi expozicíó",
       "Vegyi expozicíó",
       {{{combo("Foglalkozással összefüggésben vegyi expozíció:", "veg_expozicio",
                {"nincs", "előfordulhat", "van"}),
          check("Veszélyes anyag/tevékenység bejelentés megtörtént?", "veg_jelentes"),
          combo("Vegyi anyagok raktározásának módja:", "veg_raktar",
                {"zárt, fűtött raktár, eredeti csomagolás, polcon",
                 "zárt, fűtött raktár,  eredeti csomagolás, raklapon", "zárt, fűtött raktár, ömlesztve",
                 "zárt, fűtetlen raktár, eredeti csomagolás, polcon",
                 "zárt, fűtetlen raktár, eredeti csomagolás, raklapon", "zárt, fűtetlen raktár, ömlesztve",
                 "fedett raktár, eredeti csomagolás, polcon", "fedett raktár,  eredeti csomagolás, raklapon",
                 "fedett raktár, ömlesztve", "szabadtér eredeti csomagolás",
                 "szabadtér eredeti csomagolás, raklapon", "szabadtér eredeti csomagolás, ömlesztve"}),
          combo(
              "Vegyi anyagok telephelyen belüli szállításának módja:", "veg_szallitas",
              {"kézi anyagmozgatás", "saját jármű", "gyártó, saját járművel", "forgalmazó, saját járművel"}),
          combo("Légtérmérés eredményével rendelkeznek:", "veg_legter", kMeasured),
          combo("Expozícióban töltött munkaidő:", "veg_munkaido", hours(4))}},
        {headCounts("veg_"), 3},
        {checks(health::chemicalRiskFactors()), 3},
        {{{.caption = "Növényvédőszerek:", .column = "veg_novenyv"}}}}},
      {"Biológiai expozicíó",
       "Biológiai expozicíó",
       {{{check("Foglalkozással összefüggésben biológiai expozíció van-e?", "bio_expozicio"),
          combo("Gyakoriság:", "bio_lehetoseg", {"előfordulnak", "lehetnek"}),
          combo("Típus:", "bio_tipus", {"vírusok", "baktériumok", "gombák", "paraziták"})}},
        {checks(health::biologicalAgents()), 4},
        {headCounts("bio_"), 3},
        {{combo("Munkaidő:", "bio_munkaido", hours(12)),
          combo("Műszakszám:", "bio_muszak", {"1", "2", "3"})}}}},
      {"Por expozicíó",
       "Por expozicíó",
       {{{check("Foglalkozással összefüggésben van-e por expozíció lehetősége?", "por_expozicio"),
          combo("Mért eredménnyel rendelkeznek-e?", "por_mert", kMeasured),
          combo("Expozicíóban töltött munkaidő:", "por_munkaido", hours(4))}},
        {headCounts("por_"), 3},
        {checks(health::dustFactors()), 4},
        {{{.caption = "Egyéb porok:", .column = "por_k_egyeb"}}}}},
      {"Zaj expozicíó",
       "Zaj expozicíó",
       {{{check("Foglalkozással összefüggésben van-e zaj expozíció lehetősége?", "zaj_expozicio"),
          combo("Mért eredménnyel rendelkeznek-e?", "zaj_mert", kMeasured),
          combo("Expozicíóban töltött munkaidő:", "zaj_munkaido", hours(4))}},
        {headCounts("zaj_"), 3}}},
      {"Vibráció expozicíó",
       "Vibráció expozicíó",
       {{{check("Foglalkozással összefüggésben van-e vibráció expozíció lehetősége?", "vib_expozicio"),
          combo("Vibráció fajtája:", "vib_fajta", {"kéz, kar", "egésztest"}),
          combo("Mért eredménnyel rendelkeznek-e?", "vib_mert", kMeasured),
          combo("Expozicíóban töltött munkaidő:", "vib_munkaido", hours(4))}},
        {headCounts("vib_"), 3}}},
      {"Sugárzás",
       "Sugárzás",
       {{{check("Sugárzás okozta ártalom van-e?", "sug_expozicio")}},
        {checks(health::radiationTypes()), 4},
        {{combo("Mért eredménnyel rendelkeznek-e?", "sug_mert", kMeasured),
          combo("Expozicíóban töltött munkaidő:", "sug_munkaido", hours(4, {"nincs", "nem jellemző"}))}},
        {headCounts("sug_e_"), 3},
        {headCounts("sug_k_", combined), 3}}},
      {"Egyéni védőeszközök", "Egyéni védőeszk.", {}},
      {"Pszichológiai kockázatok",
       "Pszichológiai",
       {{{check("Előfordul-e pszichoszociális kockázat a vizsgált területen?", "psz_pszicho")}},
        {headCounts("psz_", {}, true), 4}}},
  };
}

// Section heading: bold, two points larger than the default, with 10 pixels above and 2 below to
// separate it from the previous section.
QLabel* sectionTitle(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() + 2);
  label->setFont(f);
  label->setContentsMargins(0, 10, 0, 2);
  return label;
}

}  // namespace

// ---------------------------------------------------------------- building

TFormKockazat_Fogeg::TFormKockazat_Fogeg(core::TDM& dm, QWidget* parent)
    : TFormSablon05(parent),
      dm_(dm),
      chemicals_(health::chemicalList(dm.ZConnection)),
      psychosocial_(health::psychosocialList(dm.ZConnection)),
      equipment_(health::equipmentList(dm.ZConnection)),
      psychosocialCodes_(health::psychosocialCodeList(dm.ZConnection)),
      equipmentCodes_(health::equipmentCodeList(dm.ZConnection)) {
  setObjectName(QStringLiteral("TFormKockazat_Fogeg"));
  setWindowTitle(QStringLiteral("Foglalkozásegészségügyi felmérés"));
  // The list shows the technology name and date. The four fields above the pages are edited on the
  // survey row itself.
  setup(health::surveyList(dm.ZConnection),
        {{"technologia", "Technológia neve", 0}, {"datum_kelt", "Dátum", 110}},
        {{.caption = "Technológia neve:", .column = "technologia"},
         {.caption = "Kelt:", .column = "datum_kelt", .kind = Kind::Date},
         {.caption = "Értékelést végezte:", .column = "nev"},
         {.caption = "Adatokat szolgáltatta:", .column = "adatszolgaltato"}},
        QStringLiteral("technologia"));
  pagesEditTheRow();
  setContentWidth(1040);
  resize(1100, 760);
  ListPanel& l = list();
  l.bindToWorkingContext(QStringLiteral("pkod"), QStringLiteral("tkod"),
                         QStringLiteral("kockazat_felmero_pkod"), QStringLiteral("kockazat_felmero_tkod"));

  // The partner's name above the fields, read only.
  auto* partnerRow = new QHBoxLayout;
  // The partner label is placed just before the list panel's `PanelAlap`, so it sits above the
  // edit fields. It is filled in `beforeShowing`.
  auto* partnerCaption = new QLabel(QStringLiteral("Gazdálkodó szervezet (Partner):"), &l);
  LabelPartner = new kit::ui::ValueLabel(&l);
  LabelPartner->setObjectName(QStringLiteral("LabelPartner"));
  LabelPartner->setAccessibleName(QStringLiteral("Gazdálkodó szervezet (Partner)"));
  partnerCaption->setBuddy(LabelPartner);
  partnerRow->addWidget(partnerCaption);
  partnerRow->addWidget(LabelPartner, 1);
  l.contentLayout()->insertLayout(l.contentLayout()->indexOf(l.PanelAlap), partnerRow);
  // Copying is offered from the list panel. `copySurvey` checks editing state and the existence of
  // surveys before asking which one to copy.
  ButtonCopySurvey = l.addButton(QStringLiteral("Vizsgálat másolása"), "ButtonCopySurvey");
  ButtonCopySurvey->setToolTip(QStringLiteral("Egy már létező vizsgálat másolása"));
  connect(ButtonCopySurvey, &QPushButton::clicked, this, [this] { copySurvey(); });

  // A new survey: dated today, every flag false.
  query().onNewRecord.add([](Dataset& d) {
    // Every boolean field is set to false explicitly rather than left null, so the check boxes of
    // a new survey start unticked.
    for (int f = 0; f < d.fieldCount(); ++f)
      if (d.field(f).typeOid == kBooleanType) d.setValue(d.field(f).name, false);
    d.setValue(QStringLiteral("datum_kelt"), kit::sys::Clock::today());
    // "tabla" stores the rating grid as text. A new row gets a fresh grid encoded, so it is never
    // empty when saved.
    d.setValue(QStringLiteral("tabla"), health::encodeGrid(health::freshGrid()));
  });
  // A new survey shows a fresh sheet and empty lists, not those of the survey shown before.
  query().onNewRecord.add([this](Dataset&) {
    // This runs after the hook above on each new record. It replaces what `followSurvey` would do,
    // because `followSurvey` returns early in Insert state. `followed_` is cleared so that, after
    // the insert, the saved survey counts as another survey and its lists are read.
    grid_ = health::freshGrid();
    showGrid();
    followed_ = QVariant();
    // `reopen` sees the Insert state and sets the lists' parameter to -1 instead of a survey key.
    for (Dataset* list : {chemicals_.get(), psychosocial_.get(), equipment_.get()}) reopen(*list);
  });
  // After a save the list is refreshed and the saved survey is located again by its key, so the
  // same row stays current.
  l.afterSave = [this](bool) { reloadSurveys(query().value(kKey)); };
  l.removeRow = [this](Dataset& d) {
    // The survey is deleted by its key through `health::deleteSurvey`. The reload passes no key,
    // so no row is located afterwards.
    health::deleteSurvey(dm_.ZConnection, site(), d.value(kKey));
    reloadSurveys({});
  };
  // The list panel's print command and the F5 key both lead to `print()`.
  l.onPrint = [this] { print(); };
  // Scrolling to another row, opening the list and cancelling an edit all resynchronise the rating
  // grid and the three side lists with the current row.
  for (auto* hooks : {&query().afterScroll, &query().afterOpen, &query().afterCancel})
    hooks->add([this](Dataset&) { followSurvey(); });

  // The page captions show F9 as their key; the page order here is the order of the tabs.
  addPage(QStringLiteral("Felmérő adatok <F9>"), buildSurveyPage());
  addPage(QStringLiteral("Értékelő lap <F9>"), buildEvaluationPage());
  addPage(QStringLiteral("Szöveges értékelés <F9>"), buildTextPage());
}

TFormKockazat_Fogeg::~TFormKockazat_Fogeg() = default;

QWidget* TFormKockazat_Fogeg::buildSurveyPage() {
  // The survey page: a grid of jump buttons above a scroll area that holds every section.
  auto* page = new QWidget(PageControl);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* jumps = new QGridLayout;
  layout->addLayout(jumps);
  ScrollSurvey = new QScrollArea(page);
  ScrollSurvey->setObjectName(QStringLiteral("ScrollSurvey"));
  ScrollSurvey->setWidgetResizable(true);
  ScrollSurvey->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The form is as wide as the page: it scrolls down, never sideways.
  ScrollSurvey->viewport()->installEventFilter(this);
  layout->addWidget(ScrollSurvey, 1);
  auto* form = new QWidget(ScrollSurvey);
  auto* formLayout = new QVBoxLayout(form);
  ScrollSurvey->setWidget(form);

  // `index` numbers the sections for the jump buttons' object names and grid positions.
  int index = 0;
  for (const Section& s : sections()) {
    QLabel* title = sectionTitle(s.title, form);
    formLayout->addWidget(title);
    Sections.push_back(title);
    for (const Panel& panel : s.panels)
      formLayout->addWidget(list().addFieldPanel(form, panel.fields, panel.columns));
    if (s.addition == Addition::Machines) {
      ButtonMachines = kit::forms::commandButton(form, QStringLiteral("Géppark frissítése"), "ButtonMachines",
                                                 kit::forms::ButtonFocus::None);
      formLayout->addWidget(ButtonMachines, 0, Qt::AlignRight);
      connect(ButtonMachines, &QPushButton::clicked, this, [this] { refreshMachines(); });
    } else if (s.addition == Addition::Chemicals) {
      // After the chemical section's four panels are added, `count() - 2` is the position before
      // its last two panels: the risk-factor checks and "Növényvédőszerek". The chemicals table
      // therefore sits between the head counts and the risk factors.
      formLayout->insertWidget(formLayout->count() - 2, buildChemicals(form));
    } else if (s.addition == Addition::Equipment) {
      // `GridEquipmentCodes` and `GridEquipment` are passed by reference; `buildCodeListPair`
      // assigns the new grids to them.
      formLayout->addWidget(
          buildCodeListPair(form, *equipmentCodes_, *equipment_, GridEquipmentCodes, GridEquipment, false));
    } else if (s.addition == Addition::Psychosocial) {
      formLayout->addWidget(buildCodeListPair(form, *psychosocialCodes_, *psychosocial_,
                                              GridPsychosocialCodes, GridPsychosocial, true));
    }
    QPushButton* jump =
        kit::forms::commandButton(page, s.button, "ButtonSection", kit::forms::ButtonFocus::None);
    jump->setObjectName(QStringLiteral("ButtonSection%1").arg(index));
    jump->setAccessibleDescription(s.title);
    // Six buttons per row. With eleven sections, the first row holds indexes 0–5 and the second
    // 6–10; for example, index 7 goes to row 1, column 1.
    jumps->addWidget(jump, index / 6, index % 6);
    SectionButtons.push_back(jump);
    connect(jump, &QPushButton::clicked, this,
            [this, title] { ScrollSurvey->verticalScrollBar()->setValue(title->y()); });
    ++index;
  }
  // The stretch keeps the sections packed at the top when the form is taller than its contents.
  formLayout->addStretch(1);
  // The long choices (storage of chemicals, work environment) would widen the form past the
  // window: the closed boxes take the width the form gives them, the open lists stay as wide as
  // their longest item.
  for (QComboBox* box : form->findChildren<QComboBox*>()) {
    // Each closed combo asks only for room for 12 characters instead of its longest item. This
    // lets the fixed form width set in `eventFilter` hold.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
  }

  return page;
}

// The list of chemicals used in the current survey, with add and delete buttons below the table,
// right aligned.
QWidget* TFormKockazat_Fogeg::buildChemicals(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(QStringLiteral("Felhasznált vegyi anyagok"), box);
  layout->addWidget(caption);
  GridChemicals =
      new kit::ui::DBGrid(*chemicals_, {{"nev", "Vegyianyag neve"}, {"veszely", "Veszély jel"}}, box);
  GridChemicals->setObjectName(QStringLiteral("GridChemicals"));
  GridChemicals->setAccessibleName(QStringLiteral("Felhasznált vegyi anyagok"));
  GridChemicals->setMinimumHeight(120);
  // Widths match the two columns given above: the name, then the hazard sign.
  GridChemicals->setColumnWidths({420, 200});
  caption->setBuddy(GridChemicals);
  layout->addWidget(GridChemicals);
  auto* bar = new QHBoxLayout;
  ButtonAddChemical = kit::forms::commandButton(box, QStringLiteral("Új anyag felvétele"),
                                                "ButtonAddChemical", kit::forms::ButtonFocus::None);
  ButtonDeleteChemical = kit::forms::commandButton(box, QStringLiteral("Anyagok törlése"),
                                                   "ButtonDeleteChemical", kit::forms::ButtonFocus::None);
  bar->addStretch(1);
  bar->addWidget(ButtonAddChemical);
  bar->addWidget(ButtonDeleteChemical);
  layout->addLayout(bar);
  connect(ButtonAddChemical, &QPushButton::clicked, this, [this] { addChemical(); });
  connect(ButtonDeleteChemical, &QPushButton::clicked, this, [this] { deleteChemical(); });
  return box;
}

// Builds a two-column block: the catalogue on the left and the items attached to the current
// survey on the right, with a shared button bar below. `codeGrid` and `listGrid` are references to
// the window's pointer members, so the created grids are stored there.
QWidget* TFormKockazat_Fogeg::buildCodeListPair(QWidget* parent, Dataset& codes, Dataset& listed,
                                                kit::ui::DBGrid*& codeGrid, kit::ui::DBGrid*& listGrid,
                                                bool psychosocialTints) {
  auto* box = new QWidget(parent);
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  const QString what =
      psychosocialTints ? QStringLiteral("Pszichoszociális ártalmak") : QStringLiteral("Egyéni védőeszközök");
  auto* codeCaption = new QLabel(what + QStringLiteral(" listája"), box);
  auto* listCaption = new QLabel(QStringLiteral("Az adott munkakör ") + what.toLower(), box);
  codeGrid = new kit::ui::DBGrid(codes, {{"nev", "Megnevezés"}}, box);
  listGrid = new kit::ui::DBGrid(listed, {{"nev", "Megnevezés"}}, box);
  codeGrid->setAccessibleName(codeCaption->text());
  listGrid->setAccessibleName(listCaption->text());
  codeCaption->setBuddy(codeGrid);
  listCaption->setBuddy(listGrid);
  for (kit::ui::DBGrid* grid : {codeGrid, listGrid}) {
    grid->setMinimumHeight(200);
    // Both grids pass through `eventFilter`. In the shown filter, only `GridEquipment` reacts, to
    // Delete.
    grid->installEventFilter(this);
    // Group rows tinted: psychosocial groups by their level, protective-equipment groups.
    grid->datasetModel().setRowStyle([psychosocialTints](const Dataset& d, int row, int role) -> QVariant {
      if (role != Qt::BackgroundRole) return {};
      // Rows are tinted only when the dataset has a "szulo" column; otherwise every row keeps the
      // default background.
      const int field = d.fieldIndex(QStringLiteral("szulo"));
      if (field < 0) return {};
      const QVariant szulo = d.valueAt(row, field);
      if (psychosocialTints) {
        // Psychosocial rows are tinted by their "szulo" text: "1" gets the darker orange, "2" the
        // lighter one, anything else no tint.
        if (szulo.toString() == QLatin1String("1")) return QColor(241, 151, 61);
        if (szulo.toString() == QLatin1String("2")) return QColor(251, 208, 119);
        return {};
      }
      // Equipment rows are tinted when "szulo" converts to true. For example, "1" or a nonzero
      // number gets the darker orange, while null or 0 does not.
      return szulo.toBool() ? QVariant(QColor(241, 151, 61)) : QVariant();
    });
  }
  codeGrid->setObjectName(psychosocialTints ? "GridPsychosocialCodes" : "GridEquipmentCodes");
  listGrid->setObjectName(psychosocialTints ? "GridPsychosocial" : "GridEquipment");
  layout->addWidget(codeCaption, 0, 0);
  layout->addWidget(listCaption, 0, 1);
  layout->addWidget(codeGrid, 1, 0);
  layout->addWidget(listGrid, 1, 1);
  auto* bar = new QHBoxLayout;
  const auto add = [&](const QString& caption, const char* name) {
    QPushButton* b = kit::forms::commandButton(box, caption, name, kit::forms::ButtonFocus::None);
    b->setAccessibleDescription(what);
    bar->addWidget(b);
    return b;
  };
  bar->addStretch(1);
  // The three captions are the same for both lists; only the accessible description, set from
  // `what`, tells the two bars apart.
  QPushButton* addButton = add(QStringLiteral("Ártalom felvétele az adott munkakörhöz"), "ButtonAdd");
  QPushButton* removeButton = add(QStringLiteral("Ártalom törlése az adott munkakörből"), "ButtonRemove");
  QPushButton* removeAll = add(QStringLiteral("Minden ártalom törlése"), "ButtonRemoveAll");
  layout->addLayout(bar, 2, 0, 1, 2);
  if (psychosocialTints) {
    connect(addButton, &QPushButton::clicked, this, [this] { addPsychosocial(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { removePsychosocial(); });
    connect(removeAll, &QPushButton::clicked, this, [this] { removeAllPsychosocial(); });
  } else {
    connect(addButton, &QPushButton::clicked, this, [this] { addEquipment(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { removeEquipment(); });
    connect(removeAll, &QPushButton::clicked, this, [this] { removeAllEquipment(); });
  }
  // Activating a catalogue row does the same as the add button of its block.
  connect(codeGrid, &kit::ui::DBGrid::rowActivated, this,
          [this, psychosocialTints] { psychosocialTints ? addPsychosocial() : addEquipment(); });
  return box;
}

// The rating grid page: read-only cells whose values change only through the right-click menu, the
// menu key or digit keys, all handled in `eventFilter`.
QWidget* TFormKockazat_Fogeg::buildEvaluationPage() {
  auto* page = new QWidget(PageControl);
  auto* layout = new QVBoxLayout(page);
  auto* hint =
      new QLabel(QStringLiteral("Az egyes értékek megváltoztatásahoz kattintson jobb egérgombbal, majd "
                                "válassza ki a  megfelelő kockázati értéket!"),
                 page);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  // One cell per pair of exposure factor (row) and health outcome (column).
  TableEvaluation = new QTableWidget(health::GridRows, health::GridColumns, page);
  TableEvaluation->setObjectName(QStringLiteral("TableEvaluation"));
  TableEvaluation->setAccessibleName(QStringLiteral("Értékelő lap"));
  TableEvaluation->setAccessibleDescription(hint->text());
  TableEvaluation->setVerticalHeaderLabels(health::exposureFactors());
  QStringList heads;
  for (const QString& outcome : health::healthOutcomes())
    heads << QString(outcome).replace(QLatin1Char(' '), QLatin1Char('\n'));
  TableEvaluation->setHorizontalHeaderLabels(heads);
  TableEvaluation->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableEvaluation->setSelectionMode(QAbstractItemView::SingleSelection);
  // Mouse tracking is needed for `cellEntered` to fire on hover without a pressed button.
  TableEvaluation->setMouseTracking(true);
  TableEvaluation->viewport()->installEventFilter(this);
  TableEvaluation->installEventFilter(this);
  TableEvaluation->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  TableEvaluation->setContextMenuPolicy(Qt::DefaultContextMenu);
  // Every cell gets an item up front, so `showGrid` can call `item(r, c)` for each position
  // without meeting a null item.
  for (int r = 0; r < health::GridRows; ++r)
    for (int c = 0; c < health::GridColumns; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      TableEvaluation->setItem(r, c, item);
    }
  connect(TableEvaluation, &QTableWidget::cellEntered, this, [this](int row, int column) {
    // The hovered cell is remembered as a flat grid index and painted in the darker colour by
    // `showGrid`.
    hovered_ = health::cellIndex(row, column);
    showGrid();
  });
  layout->addWidget(TableEvaluation, 1);
  auto* legend =
      new QLabel(QStringLiteral("Jelmagyarázat: ") + health::likelihoods().join(QStringLiteral(";  ")), page);
  legend->setObjectName(QStringLiteral("LabelLegend"));
  legend->setWordWrap(true);
  layout->addWidget(legend);
  // `showGrid` does nothing until `TableEvaluation` exists. This first paint shows whatever
  // `grid_` already holds, for example one set by an earlier open of the list.
  showGrid();
  return page;
}

QWidget* TFormKockazat_Fogeg::buildTextPage() {
  auto* page = new QWidget(PageControl);
  auto* layout = new QVBoxLayout(page);
  // The free-text assessment is bound to the "ertekeles" column through the list panel, like the
  // other fields.
  kit::forms::EditPanel* text = list().addFieldPanel(
      page, {{.caption = "Szöveges értékelés:", .column = "ertekeles", .kind = Kind::Memo}});
  layout->addWidget(text, 1);
  return page;
}

// ---------------------------------------------------------------- following the survey

void TFormKockazat_Fogeg::beforeShowing() {
  // The partner name is read from the `pkod` parameter, and both catalogues are opened each time
  // the window is about to show. The catalogues are not tied to a survey, so they are not reopened
  // in `followSurvey`.
  kit::ui::runCommand([this] {
    LabelPartner->setText(health::partnerName(dm_.ZConnection, query().param(QStringLiteral("pkod"))));
    psychosocialCodes_->open();
    equipmentCodes_->open();
  });
}

// The site is identified by the list query's `pkod` and `tkod` parameters. The delete, copy,
// machine and print commands use it.
AnalysisSite TFormKockazat_Fogeg::site() const {
  return {query().param(QStringLiteral("pkod")), query().param(QStringLiteral("tkod"))};
}

void TFormKockazat_Fogeg::reopen(Dataset& list) {
  // With no current survey, or a survey still being inserted, there is no saved key, so the lists
  // are parameterised with -1 instead.
  const bool none = query().isEmpty() || query().state() == Dataset::State::Insert;
  list.setParam(QStringLiteral("tkod"), none ? QVariant(-1) : query().value(kKey));
  kit::ui::runCommand([&] { list.open(); });
}

void TFormKockazat_Fogeg::followSurvey() {
  // During `reloadSurveys` each row the refresh passes is skipped. In Insert state the new-record
  // hook has already reset the grid and lists.
  if (reloading_ || query().state() == Dataset::State::Insert) return;
  // A survey without a readable sheet shows every cell "1", never the previous survey's.
  grid_ = health::decodeGrid(query().isEmpty() ? QString() : query().text(QStringLiteral("tabla")));
  showGrid();
  // The lists are read again only for another survey: the window's own commands refresh a list
  // they change.
  const QVariant current = query().isEmpty() ? QVariant() : query().value(kKey);
  // On the first call `listsOpen_` is false, so the lists are opened even though `current` and
  // `followed_` are both invalid. After that, the same key returning, for example after a cancel,
  // leaves the lists as they are.
  if (listsOpen_ && current == followed_) return;
  followed_ = current;
  listsOpen_ = true;
  // Each list is reopened with the current survey's key as its `tkod` parameter.
  for (Dataset* list : {chemicals_.get(), psychosocial_.get(), equipment_.get()}) reopen(*list);
}

void TFormKockazat_Fogeg::showGrid() {
  if (!TableEvaluation) return;
  // Paints every cell from `grid_`: the hovered one in the darker orange, the others in the
  // lighter one, with black text.
  for (int r = 0; r < health::GridRows; ++r)
    for (int c = 0; c < health::GridColumns; ++c) {
      const int index = health::cellIndex(r, c);
      QTableWidgetItem* item = TableEvaluation->item(r, c);
      item->setText(QString::number(grid_[index]));
      item->setBackground(index == hovered_ ? QColor(242, 176, 104) : QColor(240, 204, 145));
      item->setForeground(Qt::black);
    }
}

void TFormKockazat_Fogeg::reloadSurveys(const QVariant& current) {
  // The survey shown follows once, where the list ends, not at every row on the way.
  reloading_ = true;
  kit::ui::runCommand([&] {
    query().refresh();
    // An invalid or null key leaves the query wherever the refresh put it.
    if (current.isValid() && !current.isNull()) query().locate(kKey, current);
  });
  reloading_ = false;
  followSurvey();
}

bool TFormKockazat_Fogeg::refuseWhileEditing() {
  // True when the list panel refuses because the survey is being edited. Commands that must not
  // mix with an unsaved edit return at that point.
  return list().refuseIfEditing();
}

bool TFormKockazat_Fogeg::refuseWithoutSurvey() {
  // True when there is no saved survey to attach rows to: the list is empty, or the current row is
  // still being inserted and has no key.
  return query().isEmpty() || query().state() == Dataset::State::Insert;
}

// ---------------------------------------------------------------- commands

bool TFormKockazat_Fogeg::copySurvey() {
  if (refuseWhileEditing()) return false;
  try {
    // `anySurvey` reads the database, so a failure there is shown as a database error and the copy
    // stops before the picker opens.
    if (!health::anySurvey(dm_.ZConnection)) {
      kit::ui::warn(QStringLiteral("Nincsen másolható jegyzőkönyv"));
      return false;
    }
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  const std::optional<QVariant> chosen = kit::ui::pick(pickers::HealthSurveyToCopy, dm_);
  if (!chosen) return false;
  return kit::ui::runCommand([&] {
    // The chosen survey is copied onto this window's site with a fresh stamp. The reload then
    // locates the returned new key, so the copy becomes the current row.
    const QVariant made = health::copySurvey(dm_.ZConnection, site(), *chosen, core::stampNow(dm_));
    reloadSurveys(made);
  });
}

bool TFormKockazat_Fogeg::refreshMachines() {
  // A new survey still being edited may fetch its machines too: refuse only when there is no
  // survey and the row is not being edited.
  if (refuseWithoutSurvey() && !query().isEditing()) return false;
  std::optional<QString> lines;
  if (!kit::ui::runCommand(
          [&] { lines = health::machineLines(health::siteMachines(dm_.ZConnection, site())); }))
    return false;
  // `editForCommand` must succeed before the value is set. The machine text is left in the edited
  // row, unsaved, for the user to save or cancel.
  if (!lines || !kit::forms::editForCommand(query())) return false;  // no machines: nothing changes
  query().setValue(QStringLiteral("tev_gepek"), *lines);
  return true;
}

bool TFormKockazat_Fogeg::addChemical() {
  if (refuseWithoutSurvey()) return false;
  const std::optional<QVariant> chosen = kit::ui::pick(chemical::pickers::ChemicalTemplate, dm_);
  if (!chosen) return false;  // "Kilépés": no row
  Dataset& c = *chemicals_;
  bool saved = false;
  kit::ui::runCommand([&] {
    // The template row is read and converted to the survey's chemical columns before a row is
    // appended. A failure while reading then leaves the list untouched.
    const QVariantHash row =
        health::chemicalFromTemplate(chemical::chemicalTemplateRow(dm_.ZConnection, *chosen));
    c.append();
    // The new chemical row is tied to the current survey through its key.
    c.setValue(QStringLiteral("kockazat_felmerovegyi_tkod"), query().value(kKey));
    for (auto it = row.cbegin(); it != row.cend(); ++it) c.setValue(it.key(), it.value());
  });
  // If the command failed before or during `append`, the dataset is not in edit state and nothing
  // was added.
  if (!c.isEditing()) return false;
  saved = kit::ui::saveRow(c);
  // A failed save cancels the appended row so no half-filled chemical remains in the table.
  if (!saved) c.cancel();
  return saved;
}

bool TFormKockazat_Fogeg::deleteChemical() {
  Dataset& c = *chemicals_;
  if (c.isEmpty() || !kit::ui::confirmDelete()) return false;
  return kit::ui::runCommand([&] {
    // Only the current row of the chemicals table is deleted, by its own key, after confirmation.
    // The table is then read again from the database.
    health::deleteListRows(dm_.ZConnection, health::SurveyList::Chemicals,
                           {c.value(QStringLiteral("kockazat_felmerovegyi_kod"))});
    c.refresh();
  });
}

bool TFormKockazat_Fogeg::addPsychosocial() {
  // Adding needs a saved survey, no open edit and a non-empty catalogue. Nothing else is checked
  // before the rows are computed.
  if (refuseWithoutSurvey() || refuseWhileEditing() || psychosocialCodes_->isEmpty()) return false;
  // `psychosocialRowsToAdd` works out which rows to add from the rows already listed, the selected
  // catalogue row and the whole catalogue.
  const std::vector<health::FactorRow> rows = health::psychosocialRowsToAdd(
      health::factorRows(*psychosocial_), health::currentFactor(*psychosocialCodes_),
      health::factorRows(*psychosocialCodes_));
  // An empty result means there is nothing to add, and the database is not touched.
  if (rows.empty()) return false;
  return kit::ui::runCommand([&] {
    // The rows are inserted in the database under the survey key with a fresh stamp, then the list
    // is read again to show them.
    health::addFactors(dm_.ZConnection, query().value(kKey), rows, core::stampNow(dm_));
    psychosocial_->refresh();
  });
}

bool TFormKockazat_Fogeg::removePsychosocial() {
  if (psychosocial_->isEmpty()) return false;
  // The keys to delete come from the attached rows and the selected one, so one click may remove
  // more than the selected row.
  const std::vector<QVariant> keys = health::psychosocialRowsToRemove(health::factorRows(*psychosocial_),
                                                                      health::currentFactor(*psychosocial_));
  if (keys.empty()) return false;
  return kit::ui::runCommand([&] {
    health::deleteListRows(dm_.ZConnection, health::SurveyList::Psychosocial, keys);
    psychosocial_->refresh();
  });
}

bool TFormKockazat_Fogeg::removeAllPsychosocial() {
  if (refuseWithoutSurvey() || psychosocial_->isEmpty()) return false;
  // Deleting the whole list is confirmed with a yes/no question first; declining returns false
  // with nothing deleted.
  if (!kit::ui::ask(QStringLiteral(
          "Minden adat törlésre kerül a pszichológiai ártalmak közül!\n Végrehajtható a törlés?")))
    return false;
  return kit::ui::runCommand([&] {
    // Every row of the survey's psychosocial list is deleted by the survey key, not row by row.
    health::deleteWholeList(dm_.ZConnection, health::SurveyList::Psychosocial, query().value(kKey));
    psychosocial_->refresh();
  });
}

bool TFormKockazat_Fogeg::addEquipment() {
  if (refuseWithoutSurvey() || refuseWhileEditing() || equipmentCodes_->isEmpty()) return false;
  // Unlike the psychosocial case, only the attached rows and the selected catalogue row are
  // passed; the whole catalogue is not.
  const std::vector<health::EquipmentRow> rows = health::equipmentRowsToAdd(
      health::equipmentRows(*equipment_), health::currentEquipment(*equipmentCodes_));
  if (rows.empty()) return false;
  return kit::ui::runCommand([&] {
    health::addEquipment(dm_.ZConnection, query().value(kKey), rows, core::stampNow(dm_));
    equipment_->refresh();
  });
}

bool TFormKockazat_Fogeg::removeEquipment() {
  if (equipment_->isEmpty()) return false;
  // Works like `removePsychosocial`: keys come from the attached rows and the selected one, are
  // deleted, then the list is refreshed.
  const std::vector<QVariant> keys = health::equipmentRowsToRemove(health::equipmentRows(*equipment_),
                                                                   health::currentEquipment(*equipment_));
  if (keys.empty()) return false;
  return kit::ui::runCommand([&] {
    health::deleteListRows(dm_.ZConnection, health::SurveyList::Equipment, keys);
    equipment_->refresh();
  });
}

bool TFormKockazat_Fogeg::removeAllEquipment() {
  if (refuseWithoutSurvey() || equipment_->isEmpty()) return false;
  // The same yes/no confirmation as for the psychosocial list guards the deletion of every
  // attached item.
  if (!kit::ui::ask(QStringLiteral(
          "Minden adat törlésre kerül az egyénivédőeszközök közül!\n Végrehajtható a törlés?")))
    return false;
  return kit::ui::runCommand([&] {
    health::deleteWholeList(dm_.ZConnection, health::SurveyList::Equipment, query().value(kKey));
    equipment_->refresh();
  });
}

bool TFormKockazat_Fogeg::rateCell(int row, int column, int likelihood) {
  // A rating needs a row to write to: either a current survey or one already being edited, such as
  // a new record.
  if (query().isEmpty() && !query().isEditing()) return false;
  // Out-of-range cells and likelihoods outside 1–4 are ignored, so a stray key or menu entry
  // cannot write past the grid.
  if (row < 0 || row >= health::GridRows || column < 0 || column >= health::GridColumns || likelihood < 1 ||
      likelihood > 4)
    return false;
  // The row must enter edit state first; the rating is written into "tabla" and stays unsaved
  // until the user saves.
  if (!kit::forms::editForCommand(query())) return false;
  // For example, pressing "3" on a cell stores 3 at its flat index. The whole grid is then encoded
  // again into "tabla".
  grid_[health::cellIndex(row, column)] = likelihood;
  query().setValue(QStringLiteral("tabla"), health::encodeGrid(grid_));
  showGrid();
  return true;
}

bool TFormKockazat_Fogeg::print() {
  // Printing is refused during an edit so the sheet matches the saved row, and refused when there
  // is no survey.
  if (refuseWhileEditing() || query().isEmpty()) return false;
  health::SurveyPrint input;
  // The survey's values are taken from the current row before the report runs.
  input.survey = kit::data::rowValues(query());
  return kit::report::produceAndPreview(
      [&] {
        health::SurveyPrintRows rows =
            health::readSurveyPrintRows(dm_.ZConnection, site().site, query().value(kKey));
        input.site = std::move(rows.site);
        input.chemicals = std::move(rows.chemicals);
        input.psychosocial = std::move(rows.psychosocial);
        input.equipment = std::move(rows.equipment);
        return kit::report::prepare(health::surveyDocument(input));
      },
      true);
}

// ---------------------------------------------------------------- keys and mouse

void TFormKockazat_Fogeg::keyPressEvent(QKeyEvent* event) {
  // F5 prints, as the list's print command does; every other key goes to the base form.
  if (event->key() == Qt::Key_F5) {
    print();
    return;
  }
  TFormSablon05::keyPressEvent(event);
}

bool TFormKockazat_Fogeg::eventFilter(QObject* watched, QEvent* event) {
  // Whenever the viewport resizes, the form is fixed to its width. Together with the horizontal
  // bar switched off, this means the form only scrolls vertically.
  if (ScrollSurvey && watched == ScrollSurvey->viewport() && event->type() == QEvent::Resize &&
      ScrollSurvey->widget())
    ScrollSurvey->widget()->setFixedWidth(ScrollSurvey->viewport()->width());
  // The evaluation sheet: the likelihood menu on a right click (or the menu key), a digit typed
  // on a cell, and the hover colour leaving with the mouse.
  if (TableEvaluation && (watched == TableEvaluation->viewport() || watched == TableEvaluation)) {
    // Leaving the viewport clears the hover index (-1 matches no cell), so no cell keeps the
    // darker colour.
    if (event->type() == QEvent::Leave && watched == TableEvaluation->viewport()) {
      hovered_ = -1;
      showGrid();
    } else if (event->type() == QEvent::ContextMenu) {
      auto* menuEvent = static_cast<QContextMenuEvent*>(event);
      // For a mouse click the point is taken in viewport coordinates to find the cell under the
      // pointer. For the menu key the current cell is used.
      const QModelIndex cell =
          menuEvent->reason() == QContextMenuEvent::Mouse
              ? TableEvaluation->indexAt(TableEvaluation->viewport()->mapFrom(
                    watched == TableEvaluation ? TableEvaluation->viewport() : static_cast<QWidget*>(watched),
                    menuEvent->pos()))
              : TableEvaluation->currentIndex();
      // With no cell under the point the event is still consumed, so no default menu appears.
      if (!cell.isValid()) return true;
      QMenu menu(TableEvaluation);
      // Menu entry `i` rates the cell with likelihood `i + 1`: the first entry gives 1, the fourth
      // gives 4. `rateCell` ignores any value above 4.
      for (int i = 0; i < health::likelihoods().size(); ++i)
        menu.addAction(health::likelihoods().at(i), this,
                       [this, cell, i] { rateCell(cell.row(), cell.column(), i + 1); });
      menu.exec(menuEvent->globalPos());
      return true;
    } else if (event->type() == QEvent::KeyPress && watched == TableEvaluation) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // A digit from 1 to 4 on a current cell rates it directly. For example, Key_3 minus Key_0
      // gives 3.
      if (key->key() >= Qt::Key_1 && key->key() <= Qt::Key_4 && TableEvaluation->currentIndex().isValid()) {
        rateCell(TableEvaluation->currentRow(), TableEvaluation->currentColumn(), key->key() - Qt::Key_0);
        return true;
      }
    }
  }
  // Delete in the protective-equipment list removes the item.
  if (watched == GridEquipment && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    // Only the equipment list reacts to Delete here. The same key in the psychosocial grids goes
    // on to the base form.
    removeEquipment();
    return true;
  }
  // Everything not consumed above, including the resize event, reaches the base form's filter.
  return TFormSablon05::eventFilter(watched, event);
}

}  // namespace risk
