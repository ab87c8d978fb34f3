#include "TFormVegyianyag.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ChemicalDocuments.h"
#include "ChemicalWindowPieces.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/forms/FormEnvironment.h"
#include "kit/forms/FormPieces.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/Messages.h"

namespace chemical {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;

namespace {

QDate dateOf(const Dataset& d, int row, const char* column) {
  const int field = d.fieldIndex(QLatin1String(column));
  return field < 0 ? QDate() : d.valueAt(row, field).toDate();
}

// The four hazardous components, "1. Megnevezés:" ... one column of the panel each.
std::vector<FieldSpec> componentFields() {
  std::vector<FieldSpec> fields;
  for (int n = 1; n <= 4; ++n) {
    const QString k = QString::number(n);
    fields.push_back({.caption = k + ". Megnevezés:", .column = "v_nev_" + k});
    fields.push_back({.caption = k + ". Koncentráció (%):", .column = "v_mennyiseg_" + k});
    fields.push_back({.caption = k + ". AK-érték (mg/m3):", .column = "v_ak_" + k});
  }
  return fields;
}

std::vector<FieldSpec> activityFields() {
  std::vector<FieldSpec> fields;
  for (int n = 1; n <= 7; ++n)
    fields.push_back({.caption = QStringLiteral("%1. tevékenység:").arg(n),
                      .column = QStringLiteral("tevekenyseg%1").arg(n),
                      .kind = Kind::ComboText,
                      .items = QStringList{QString()} + catalogueActivities()});
  return fields;
}

}  // namespace

TFormVegyianyag::TFormVegyianyag(core::TDM& dm, QWidget* parent) : TFormSablon02(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormVegyianyag"));
  setWindowTitle(QStringLiteral("Vegyianyagok"));
  setContentWidth(960);
  auto substances = ListPanel::tableQuery(dm.ZConnection, QStringLiteral("fixdata_vegyianyag"),
                                          {"select *", "from fixdata_vegyianyag", "order by nev"});
  substances->setKeyField(QStringLiteral("vegyianyag_kod"));
  setup(std::move(substances), {{"vegyianyag_kod", "Sorszám", 80}, {"nev", "Megnevezés", 0}},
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
  std::vector<FieldSpec> contact{{.caption = "Kockázat szöveges meghatározása:", .column = "kockazat"},
                                 {.caption = "Szervezetbe kerülése?", .column = "erintkezes"}};
  for (FieldSpec& activity : activityFields()) contact.push_back(activity);
  list().addFieldPage(QStringLiteral("Alapadatok"), QStringLiteral("Kockázat, tevékenységek"), contact);
  list().addFieldPage({}, QStringLiteral("Veszélyes összetevők"), componentFields(), 4);
  list().addFieldPage({}, QStringLiteral("Védőeszköz, intézkedés"),
                      {{.caption = "Egyéni véd.:", .column = "egyenivedoeszkoz", .kind = Kind::Memo},
                       {.caption = "Intézkedés:", .column = "intezkedes", .kind = Kind::Memo}});
  list().setSortColumns({{"nev", "order by nev"}, {"vegyianyag_kod", "order by vegyianyag_kod"}});
  enablePicking({QStringLiteral("u_vegyi"), QStringLiteral("Új vegyianyag felvétele"),
                 QStringLiteral("Felvétel bezárása")});

  // Rows of the later scheme tinted; the phrase captions follow the current row.
  DBGrid->datasetModel().setRowStyle([](const Dataset& d, int row, int role) -> QVariant {
    if (role != Qt::BackgroundRole) return {};
    return tintedInList(dateOf(d, row, "c_date"), dateOf(d, row, "m_date")) ? QVariant(QColor(159, 253, 208))
                                                                            : QVariant();
  });
  Dataset& d = query();
  d.afterScroll.add([this](Dataset&) { followScheme(); });
  d.afterOpen.add([this](Dataset&) { followScheme(); });
  d.onNewRecord.add([this](Dataset&) { followScheme(); });
  list().afterSave = [this](bool) { followScheme(); };
  list().onPrint = [this] { print(); };

  // The window's own commands above the list, the panels of marks beside the fields.
  auto* bar = new QHBoxLayout;
  const auto add = [this, bar](const QString& caption, const char* name) {
    QPushButton* b = kit::forms::commandButton(this, caption, name, kit::forms::ButtonFocus::None);
    bar->addWidget(b);
    return b;
  };
  ButtonCopy = add(QStringLiteral("Vegyianyag másolása"), "ButtonCopy");
  ButtonSymbols = add(QStringLiteral("Veszélyjelek"), "ButtonSymbols");
  ButtonNatures = add(QStringLiteral("Veszély jellege"), "ButtonNatures");
  for (QPushButton* info : {ButtonSymbols, ButtonNatures})
    info->setToolTip(QStringLiteral("Az információs gombra kattintva megjeleníthető a veszélyjel tábla!"));
  bar->addStretch(1);
  ButtonHideEditing = add(QStringLiteral("Szerkesztő mező elrejtése"), "ButtonHideEditing");
  ButtonShowEditing = add(QStringLiteral("Szerkesztő mező felfedése"), "ButtonShowEditing");
  clientLayout()->insertLayout(0, bar);
  PanelSymbols =
      new MarkPanel(QStringLiteral("Veszélyjelek"),
                    QStringLiteral("A veszélyjelre a bal egér gombbal kettőt kattintva felvehető az adott "
                                   "jelölés!"),
                    catalogueSymbols(), this);
  PanelNatures =
      new MarkPanel(QStringLiteral("Veszély jellege"),
                    QStringLiteral("Megnevezésre a bal egér gombbal kettőt kattintva felvehető az adott "
                                   "szöveg!"),
                    catalogueNatures(), this);
  for (MarkPanel* panel : {PanelSymbols, PanelNatures}) {
    panel->hide();
    panel->setMaximumHeight(220);
    clientLayout()->insertWidget(clientLayout()->indexOf(DBGrid) + 1, panel);
  }
  PanelSymbols->chosen = [this](const QString& text) {
    appendMarkTo(query(), QStringLiteral("veszely"), QStringLiteral("Veszély jelőlése"), text);
  };
  PanelNatures->chosen = [this](const QString& text) {
    appendMarkTo(query(), QStringLiteral("veszely_jelleg"), QStringLiteral("Veszély jellege"), text);
  };
  connect(ButtonCopy, &QPushButton::clicked, this, [this] { duplicateCurrentRow(list()); });
  connect(ButtonSymbols, &QPushButton::clicked, this, [this] { togglePanel(PanelSymbols); });
  connect(ButtonNatures, &QPushButton::clicked, this, [this] { togglePanel(PanelNatures); });
  const auto editing = [this](bool shown) {
    if (pickingMode() || !kit::forms::formEnvironment().hasRight(QStringLiteral("u_kockazat"))) return;
    if (!shown && refuseIfEditing()) return;
    showEditing(shown);
  };
  connect(ButtonHideEditing, &QPushButton::clicked, this, [editing] { editing(false); });
  connect(ButtonShowEditing, &QPushButton::clicked, this, [editing] { editing(true); });

  // The statements of the row's scheme on a right click into the phrase fields.
  for (const char* column : {"r_mondat", "s_mondat"}) {
    const bool second = QLatin1String(column) == QLatin1String("s_mondat");
    addStatementMenu(
        editPanel()->control(QLatin1String(column)), query(), QLatin1String(column),
        second ? QStringLiteral("S mondat") : QStringLiteral("R mondat"), [this, second] {
          const PhraseScheme scheme = editorScheme(query().value(QStringLiteral("c_date")).toDate(),
                                                   query().value(QStringLiteral("m_date")).toDate());
          std::vector<Statement> wanted;
          try {
            for (const Statement& s : readStatements(dm_.ZConnection, scheme)) {
              const bool isSecond = s.tipus == QLatin1String("S") || s.tipus == QLatin1String("P") ||
                                    s.tipus == QLatin1String("kombinalt");
              if (isSecond == second) wanted.push_back(s);
            }
          } catch (const kit::data::DbError& e) {
            kit::ui::showError(e);
          }
          return wanted;
        });
  }
}

void TFormVegyianyag::followScheme() {
  const Dataset& d = query();
  const bool row = d.isEditing() || !d.isEmpty();
  const PhraseScheme scheme = row ? editorScheme(d.value(QStringLiteral("c_date")).toDate(),
                                                 d.value(QStringLiteral("m_date")).toDate())
                                  : PhraseScheme::RS;
  editPanel()->setCaption(QStringLiteral("r_mondat"), editorCaption(scheme, false));
  editPanel()->setCaption(QStringLiteral("s_mondat"), editorCaption(scheme, true));
}

void TFormVegyianyag::togglePanel(MarkPanel* panel) {
  MarkPanel* other = panel == PanelSymbols ? PanelNatures : PanelSymbols;
  if (other->isVisible()) return;  // one panel at a time
  panel->setVisible(!panel->isVisible());
}

bool TFormVegyianyag::print() {
  if (refuseIfEditing() || query().isEmpty()) return false;
  const QVariantHash row = rowValues(query());
  return kit::report::produceAndPreview(
      [row] { return kit::report::prepare(catalogueSheet(row, kit::sys::Clock::today())); }, false,
      showDocument);
}

bool TFormVegyianyag::takeChoice() {
  const Dataset& d = query();
  if (d.isEmpty()) return false;
  choice_ = {.nev = d.text(QStringLiteral("nev")),
             .euszam = d.text(QStringLiteral("euszam")),
             .cas = d.text(QStringLiteral("cas")),
             .veszely = d.text(QStringLiteral("veszely")),
             .r_mondat = d.text(QStringLiteral("r_mondat")),
             .s_mondat = d.text(QStringLiteral("s_mondat")),
             .row = rowValues(d)};
  return true;
}

std::optional<TFormVegyianyag::Choice> pickSubstance(core::TDM& dm, QWidget* parent) {
  TFormVegyianyag window(dm, parent);
  window.setPickingMode(true);
  window.exec();
  if (window.cancelled()) return std::nullopt;
  return window.choice();
}

}  // namespace chemical
