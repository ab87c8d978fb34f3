/*
 * Builds the template window on the shared list-and-editor form: the basic fields in the editor,
 * then six field pages, two of them tabbed memos. The phrase and statement menus act on the
 * dataset's current row. addSheetCommands creates the shared commands, and the two mark panels
 * toggle independently here. A program-driven show resets pages and tabs to their first. Printing
 * uses a snapshot of the current row. In picking mode takeChoice stores the row's key, which
 * pickChemicalTemplate returns after the modal run.
 */
#include "TFormVegyi_Minta.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include "ChemicalDocuments.h"
#include "ChemicalStore.h"
#include "ChemicalWindowPieces.h"
#include "core/DM.h"
#include "kit/data/RowValues.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/widgets/DBGrid.h"

namespace chemical {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;

namespace {

QString phraseHint() {
  return QStringLiteral(
      "A szövegmezőben jobb egérgombbal kattintva egy felugró helyi menűből lehet választani!");
}

// The editor's own fields, then one check box per entry of templateActivities in one titled group,
// bound in order to tevekenyseg_1 onward. The third activity binds tevekenyseg_3.
std::vector<FieldSpec> basicFields() {
  std::vector<FieldSpec> fields{
      {.caption = "Anyag megnevezése:", .column = "nev"},
      {.caption = "Gyártó, forgalmazó:", .column = "gyarto"},
      {.caption = "Halmazállapota:",
       .column = "halmazallapot",
       .kind = Kind::ComboText,
       .items = templateStates()},
      {.caption = "H mondat:", .column = "h_mondat"},
      {.caption = "P mondat:", .column = "p_mondat"},
      {.caption = "Veszély jelőlése:", .column = "veszely"},
      {.caption = "Veszély jellege:", .column = "veszely_jelleg"},
      {.caption = "Tűzveszélyességi besorolás:",
       .column = "tuzosztaly",
       .kind = Kind::ComboText,
       .items = templateFireClasses()},
  };
  const QStringList activities = templateActivities();
  for (int n = 0; n < activities.size(); ++n)
    fields.push_back({.caption = activities[n],
                      .column = QStringLiteral("tevekenyseg_%1").arg(n + 1),
                      .kind = Kind::Check,
                      .group = QStringLiteral(" Milyen tevékenység során érintkezhet az anyaggal? ")});
  return fields;
}

// A text of several lines in a box whose title says what it holds.
FieldSpec boxedMemo(const QString& title, const QString& column) {
  // Caption and group are the same title.
  return {.caption = title, .column = column, .kind = Kind::Memo, .group = title};
}

// Twenty fields, five per component, with the component number in the prefix: v1_nev, v1_mennyiseg
// ... v4_mk.
std::vector<FieldSpec> componentFields() {
  std::vector<FieldSpec> fields;
  for (int n = 1; n <= 4; ++n) {
    const QString k = QString::number(n), v = QStringLiteral("v%1_").arg(n);
    fields.push_back({.caption = k + ". Megnevezés:", .column = v + "nev"});
    fields.push_back({.caption = k + ". Koncentráció (%):", .column = v + "mennyiseg"});
    fields.push_back({.caption = k + ". AK-érték (mg/m3):", .column = v + "ak"});
    fields.push_back({.caption = k + ". CK-érték (mg/m3):", .column = v + "ck"});
    fields.push_back({.caption = k + ". MK-érték (mg/m3):", .column = v + "mk"});
  }
  return fields;
}

// One check box per entry of pictograms(), bound to its flag column and captioned by the code, a
// space and the trimmed caption.
std::vector<FieldSpec> pictogramFields() {
  std::vector<FieldSpec> fields;
  for (const Pictogram& p : pictograms())
    fields.push_back({.caption = p.code + " " + p.caption.trimmed(), .column = p.flag, .kind = Kind::Check});
  return fields;
}

}  // namespace

TFormVegyi_Minta::TFormVegyi_Minta(core::TDM& dm, QWidget* parent) : TFormSablon02(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormVegyi_Minta"));
  setWindowTitle(QStringLiteral("Vegyi minták"));
  setContentWidth(960);
  setup(chemicalTemplateList(dm.ZConnection), {{"nev", "Vegyianyag megnevezése", 0}}, basicFields(),
        QStringLiteral("nev"), {.searchNames = false});
  ListPanel& l = list();
  l.addFieldPage(QStringLiteral("Alapadatok"), QStringLiteral("Veszélyes összetevők"), componentFields(), 4);
  l.addFieldPage({}, QStringLiteral("Cimkézési elemek"), pictogramFields(), 3);
  l.addFieldPage({}, QStringLiteral("Egyéb adatok"),
                 {boxedMemo(" Kockázatok szöveges meghatározása ", "kockazat_fix"),
                  boxedMemo(" Szervezetbe kerülés, érintkezés formája a testtel ", "erintkezes_fix")});
  // The protective equipment and the measures: one memo on each sub-page.
  const auto subPages = [&l](const QString& caption, const std::vector<std::pair<QString, QString>>& memos) {
    // The page is added with no fields so that a tab widget can fill it. The new page is found as
    // the last one, pageCount() - 1.
    l.addFieldPage({}, caption, {});
    QWidget* page = l.fieldPage(l.FieldPages->pageCount() - 1);
    auto* tabs = new QTabWidget(page);
    tabs->setObjectName(caption);
    for (const auto& [title, column] : memos) {
      // Each memo gets its own field panel inside the tab widget, one tab per column.
      kit::forms::EditPanel* panel = l.addFieldPanel(
          tabs, {{.caption = title + QStringLiteral(":"), .column = column, .kind = Kind::Memo}});
      tabs->addTab(panel, title);
    }
    page->layout()->addWidget(tabs);
  };
  subPages(QStringLiteral("Egyéni védőeszközök"), {{"Szemvédelem", "ev_szem"},
                                                   {"Légzésvédelem", "ev_legzes"},
                                                   {"Kézvédelem", "ev_kez"},
                                                   {"Lábvédelem", "ev_lab"},
                                                   {"Testvédelem", "ev_test"}});
  subPages(QStringLiteral("Intézkedés"), {{"Szemvédelem", "int_szem"},
                                          {"Belégzés esetén", "int_legzes"},
                                          {"Lenyelés esetén", "int_nyeles"},
                                          {"Bőrrel érintkezve", "int_bor"},
                                          {"Munkavégzés", "int_munka"},
                                          {"Raktározás, tárolás", "int_tarol"}});
  l.addFieldPage({}, QStringLiteral("Jellemző tulajdonság"),
                 {{.caption = "Jellemző tulajdonság:", .column = "tulajdonsag", .kind = Kind::Memo}});
  // Pages count from the basic page as 0. Page 3 is "Egyéb adatok", 4 and 5 are the tabbed pages,
  // and 6 is "Jellemző tulajdonság". Adding a page before them moves the hints.
  for (int page : {3, 4, 5, 6}) {
    auto* hint = new QLabel(phraseHint(), l.fieldPage(page));
    hint->setWordWrap(true);
    l.fieldPage(page)->layout()->addWidget(hint);
  }
  enablePicking(
      {QStringLiteral("u_vegyi"), QStringLiteral("Új minta felvétele"), QStringLiteral("Felvétel bezárása")});
  // The list's print command goes through print(), so the editing and empty checks apply.
  l.onPrint = [this] { print(); };

  // The phrase menus of the free texts, the statements of the H and P fields.
  for (const PhraseMenu& menu : templatePhraseMenus())
    for (kit::forms::EditPanel* panel : l.fieldPanels())
      if (QWidget* control = panel->control(menu.column)) addPhraseMenu(control, query(), menu);
  // h_mondat gets the first list of the HP scheme (H and EUH), p_mondat the second (P and combined
  // P).
  for (const auto& [column, caption] :
       {std::pair{"h_mondat", "H mondat"}, std::pair{"p_mondat", "P mondat"}}) {
    const bool precautionary = QLatin1String(column) == QLatin1String("p_mondat");
    // addStatementMenu calls the lambda to get the codes, so the query on dm_.ZConnection runs
    // then, not during construction.
    addStatementMenu(
        editPanel()->control(QLatin1String(column)), query(), QLatin1String(column), QLatin1String(caption),
        [this, precautionary] { return statementsFor(dm_.ZConnection, PhraseScheme::HP, precautionary); });
  }

  // The window's own commands above the list, the panels of marks below it (each on its own).
  const SheetCommands commands =
      addSheetCommands(*this, {QStringLiteral("Veszélyjelek"), templateSymbols()},
                       {QStringLiteral("Veszélyességi osztályok"), templateClasses()});
  // Kept as public members. The information buttons come from addSheetCommands unconnected, hence
  // the two connects below.
  ButtonCopy = commands.copy;
  ButtonPictograms = commands.symbols;
  ButtonClasses = commands.natures;
  ButtonHideEditing = commands.hideEditing;
  ButtonShowEditing = commands.showEditing;
  PanelPictograms = commands.symbolPanel;
  PanelClasses = commands.naturePanel;
  // Each button toggles only its own panel, so both panels may be open at once.
  connect(ButtonPictograms, &QPushButton::clicked, this, [this] { togglePanel(PanelPictograms); });
  connect(ButtonClasses, &QPushButton::clicked, this, [this] { togglePanel(PanelClasses); });
}

void TFormVegyi_Minta::showEvent(QShowEvent* event) {
  TFormSablon02::showEvent(event);
  // Spontaneous shows come from the window system, e.g. restoring a minimized window, and keep the
  // page and tabs the user left.
  if (event->spontaneous()) return;
  if (list().FieldPages) list().FieldPages->setCurrentPage(0);
  // This covers every tab widget of the window, including the two sub-page widgets built in the
  // constructor.
  for (QTabWidget* tabs : findChildren<QTabWidget*>()) tabs->setCurrentIndex(0);
}

void TFormVegyi_Minta::togglePanel(MarkPanel* panel) {
  panel->setVisible(!panel->isVisible());
  if (panel->isVisible()) panel->raise();
}

bool TFormVegyi_Minta::print() {
  // Nothing prints while a row is being edited or when the list is empty; false then.
  if (refuseIfEditing() || query().isEmpty()) return false;
  // The row is copied into a hash first, so the report is built from these values whenever the
  // lambda runs.
  const QVariantHash row = kit::data::rowValues(query());
  return kit::report::produceAndPreview([row] { return kit::report::prepare(templateSheet(row)); }, false);
}

bool TFormVegyi_Minta::takeChoice() {
  // With no row there is no choice, and chosenKey_ keeps its earlier value.
  if (query().isEmpty()) return false;
  chosenKey_ = query().value(QStringLiteral("fixdata_vegyianyag_minta_kod"));
  return true;
}

std::optional<QVariant> pickChemicalTemplate(core::TDM& dm, QWidget* parent) {
  // A local modal window: exec() blocks until the user picks or leaves, and the key is copied out
  // before the window is destroyed.
  TFormVegyi_Minta window(dm, parent);
  window.setPickingMode(true);
  window.exec();
  if (window.cancelled()) return std::nullopt;
  return window.chosenKey();
}

}  // namespace chemical
