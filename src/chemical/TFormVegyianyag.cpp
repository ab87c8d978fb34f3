/*
 * Builds the substance catalogue window on the shared list-and-editor form: the basic fields with
 * read-only creation and change dates, three more field pages, two sort orders and the shared
 * sheet commands. The grid tints rows by their dates. The captions and statement menus of r_mondat
 * and s_mondat follow the phrase scheme of the current row, recomputed on each move, open, new row
 * and save. Printing builds the catalogue sheet from a snapshot of the row with today's date.
 * Picking returns the row's texts and its full row.
 */
#include "TFormVegyianyag.h"

#include <QPushButton>

#include "ChemicalDocuments.h"
#include "ChemicalStore.h"
#include "ChemicalWindowPieces.h"
#include "core/DM.h"
#include "kit/data/RowValues.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/widgets/DBGrid.h"

namespace chemical {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;

namespace {

// Reads a date of any grid row by column name. A missing column gives a null date rather than an
// invalid field index.
QDate dateOf(const Dataset& d, int row, const char* column) {
  const int field = d.fieldIndex(QLatin1String(column));
  return field < 0 ? QDate() : d.valueAt(row, field).toDate();
}

// The four hazardous components, "1. Megnevezés:" ... one column of the panel each.
std::vector<FieldSpec> componentFields() {
  // Twelve fields, three per component, with the number last: v_nev_1, v_mennyiseg_1, v_ak_1 ...
  // v_ak_4.
  std::vector<FieldSpec> fields;
  for (int n = 1; n <= 4; ++n) {
    const QString k = QString::number(n);
    fields.push_back({.caption = k + ". Megnevezés:", .column = "v_nev_" + k});
    fields.push_back({.caption = k + ". Koncentráció (%):", .column = "v_mennyiseg_" + k});
    fields.push_back({.caption = k + ". AK-érték (mg/m3):", .column = "v_ak_" + k});
  }
  return fields;
}

// Seven combos, tevekenyseg1 ... tevekenyseg7, in one titled group. Each list starts with an empty
// entry so that a chosen activity can be cleared.
std::vector<FieldSpec> activityFields() {
  std::vector<FieldSpec> fields;
  for (int n = 1; n <= 7; ++n)
    fields.push_back({.caption = QStringLiteral("%1. tevékenység:").arg(n),
                      .column = QStringLiteral("tevekenyseg%1").arg(n),
                      .kind = Kind::ComboText,
                      .items = QStringList{QString()} + catalogueActivities(),
                      .group = QStringLiteral(" Tevékenység, mely során érintkezhetnek az anyaggal ")});
  return fields;
}

}  // namespace

TFormVegyianyag::TFormVegyianyag(core::TDM& dm, QWidget* parent) : TFormSablon02(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormVegyianyag"));
  setWindowTitle(QStringLiteral("Vegyianyagok"));
  setContentWidth(960);
  setup(catalogueList(dm.ZConnection), {{"vegyianyag_kod", "Sorszám", 80}, {"nev", "Megnevezés", 0}},
        {
            {.caption = "Biztonsági adatlap szerinti megnevezés:", .column = "nev"},
            {.caption = "CAS-szám:", .column = "cas", .width = 160},
            {.caption = "EU-szám:", .column = "euszam", .width = 160},
            {.caption = "Veszély jelőlése:", .column = "veszely"},
            {.caption = "Veszély jellege:", .column = "veszely_jelleg"},
            {.caption = "Gyártó, forgalmazó:", .column = "gyarto"},
            {.caption = "Fizikai megjelenítési forma:",
             .column = "halmazallapot",
             .kind = Kind::ComboText,
             .items = catalogueStates()},
            {.caption = "Tűzveszélyességi besorolás:",
             .column = "tuzosztaly",
             .kind = Kind::ComboText,
             .items = catalogueFireClasses()},
            {.caption = "R mondat:", .column = "r_mondat"},
            {.caption = "S mondat:", .column = "s_mondat"},
            {.caption = "Létrehozás dátuma:", .column = "c_date", .kind = Kind::Date, .readOnly = true},
            {.caption = "Módosítás dátuma:", .column = "m_date", .kind = Kind::Date, .readOnly = true},
        },
        QStringLiteral("nev"), {.searchNames = false});
  // The contact page holds the two risk texts, followed by the seven activity combos.
  std::vector<FieldSpec> contact{{.caption = "Kockázat szöveges meghatározása:", .column = "kockazat"},
                                 {.caption = "Szervezetbe kerülése?", .column = "erintkezes"}};
  for (FieldSpec& activity : activityFields()) contact.push_back(activity);
  list().addFieldPage(QStringLiteral("Alapadatok"), QStringLiteral("Kockázat, tevékenységek"), contact);
  list().addFieldPage({}, QStringLiteral("Veszélyes összetevők"), componentFields(), 4);
  list().addFieldPage({}, QStringLiteral("Védőeszköz, intézkedés"),
                      {{.caption = "Egyéni véd.:", .column = "egyenivedoeszkoz", .kind = Kind::Memo},
                       {.caption = "Intézkedés:", .column = "intezkedes", .kind = Kind::Memo}});
  // The list sorts either by name or by number, each with the catalogue's order for it.
  list().setSortColumns({{QStringLiteral("nev"), catalogueOrder(CatalogueOrder::Name)},
                         {QStringLiteral("vegyianyag_kod"), catalogueOrder(CatalogueOrder::Number)}});
  enablePicking({QStringLiteral("u_vegyi"), QStringLiteral("Új vegyianyag felvétele"),
                 QStringLiteral("Felvétel bezárása")});

  // Rows of the later scheme tinted; the phrase captions follow the current row.
  DBGrid->datasetModel().setRowStyle([](const Dataset& d, int row, int role) -> QVariant {
    // Only the background is styled; an invalid QVariant for any other role leaves the default.
    if (role != Qt::BackgroundRole) return {};
    // RGB(159, 253, 208) when tintedInList accepts the row's two dates, otherwise the default
    // background.
    return tintedInList(dateOf(d, row, "c_date"), dateOf(d, row, "m_date")) ? QVariant(QColor(159, 253, 208))
                                                                            : QVariant();
  });
  Dataset& d = query();
  // The captions are recomputed whenever the current row can change: scrolling, opening, starting
  // a new row and after saving.
  d.afterScroll.add([this](Dataset&) { followScheme(); });
  d.afterOpen.add([this](Dataset&) { followScheme(); });
  d.onNewRecord.add([this](Dataset&) { followScheme(); });
  list().afterSave = [this](bool) { followScheme(); };
  list().onPrint = [this] { print(); };

  // The window's own commands above the list, the panels of marks below it (one at a time).
  const SheetCommands commands = addSheetCommands(*this, {QStringLiteral("Veszélyjelek"), catalogueSymbols()},
                                                  {QStringLiteral("Veszély jellege"), catalogueNatures()});
  ButtonCopy = commands.copy;
  ButtonSymbols = commands.symbols;
  ButtonNatures = commands.natures;
  ButtonHideEditing = commands.hideEditing;
  ButtonShowEditing = commands.showEditing;
  PanelSymbols = commands.symbolPanel;
  PanelNatures = commands.naturePanel;
  // Unlike the template window, this toggle refuses to open a panel while the other one is open.
  connect(ButtonSymbols, &QPushButton::clicked, this, [this] { togglePanel(PanelSymbols); });
  connect(ButtonNatures, &QPushButton::clicked, this, [this] { togglePanel(PanelNatures); });

  // The statements of the row's scheme on a right click into the phrase fields.
  for (const char* column : {"r_mondat", "s_mondat"}) {
    // s_mondat takes the second list of the scheme, r_mondat the first. The caption names the
    // field in the message when a code is cut.
    const bool second = QLatin1String(column) == QLatin1String("s_mondat");
    addStatementMenu(editPanel()->control(QLatin1String(column)), query(), QLatin1String(column),
                     second ? QStringLiteral("S mondat") : QStringLiteral("R mondat"), [this, second] {
                       // The scheme is read from the current row's dates each time the menu asks,
                       // so each row gets the statements of its own scheme.
                       return statementsFor(dm_.ZConnection,
                                            editorScheme(query().value(QStringLiteral("c_date")).toDate(),
                                                         query().value(QStringLiteral("m_date")).toDate()),
                                            second);
                     });
  }
}

void TFormVegyianyag::followScheme() {
  const Dataset& d = query();
  // A row counts when one is being edited (a new one included) or the list is not empty. Otherwise
  // the captions fall back to the RS scheme.
  const bool row = d.isEditing() || !d.isEmpty();
  const PhraseScheme scheme = row ? editorScheme(d.value(QStringLiteral("c_date")).toDate(),
                                                 d.value(QStringLiteral("m_date")).toDate())
                                  : PhraseScheme::RS;
  // One scheme captions both fields: false picks the first field's caption, true the second's.
  editPanel()->setCaption(QStringLiteral("r_mondat"), editorCaption(scheme, false));
  editPanel()->setCaption(QStringLiteral("s_mondat"), editorCaption(scheme, true));
}

void TFormVegyianyag::togglePanel(MarkPanel* panel) {
  // The other panel of the pair. Any panel other than PanelSymbols is taken as PanelNatures here.
  MarkPanel* other = panel == PanelSymbols ? PanelNatures : PanelSymbols;
  // Closing still works: this toggle never opens a panel while its partner is visible, so an open
  // panel's partner is hidden.
  if (other->isVisible()) return;  // one panel at a time
  panel->setVisible(!panel->isVisible());
}

bool TFormVegyianyag::print() {
  // Nothing prints while a row is being edited or when the list is empty.
  if (refuseIfEditing() || query().isEmpty()) return false;
  const QVariantHash row = kit::data::rowValues(query());
  return kit::report::produceAndPreview(
      [row] { return kit::report::prepare(catalogueSheet(row, kit::sys::Clock::today())); }, false);
}

bool TFormVegyianyag::takeChoice() {
  const Dataset& d = query();
  // An empty list gives no choice, and choice_ keeps its earlier value.
  if (d.isEmpty()) return false;
  // The named texts for callers, plus the whole row by column name, which the substance picker
  // passes on.
  choice_ = {.nev = d.text(QStringLiteral("nev")),
             .euszam = d.text(QStringLiteral("euszam")),
             .cas = d.text(QStringLiteral("cas")),
             .veszely = d.text(QStringLiteral("veszely")),
             .r_mondat = d.text(QStringLiteral("r_mondat")),
             .s_mondat = d.text(QStringLiteral("s_mondat")),
             .row = kit::data::rowValues(d)};
  return true;
}

std::optional<TFormVegyianyag::Choice> pickSubstance(core::TDM& dm, QWidget* parent) {
  // A local modal window: exec() blocks until the user picks or leaves, and the choice is copied
  // out before the window goes.
  TFormVegyianyag window(dm, parent);
  window.setPickingMode(true);
  window.exec();
  if (window.cancelled()) return std::nullopt;
  return window.choice();
}

}  // namespace chemical
