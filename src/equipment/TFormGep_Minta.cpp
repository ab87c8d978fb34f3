/*
 * Sets up the inspection-template editor on TFormSablon03: a master list of templates with its
 * fields, header text and sort orders, and a points list tied to the current template. Templates
 * get a creation date on insert and a modification date when an edit is posted; putting a point
 * into edit stamps its template at once with one statement. Point tree commands come from
 * TemplatePointCommands, and the window adds its own beside them: taking a main group's standard
 * wording, copying columns from another template point, and picking or pasting a standard or
 * legislation reference into the current point. Duplicating copies the current template with all
 * its points, then puts the cursor back on the source.
 */
#include "TFormGep_Minta.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "InspectionTemplateStore.h"
#include "Pickers.h"
#include "core/DM.h"
#include "core/PointTreeStore.h"
#include "core/StampNow.h"
#include "core/TemplatePointCommands.h"
#include "kit/data/DbError.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DataControls.h"
#include "masterdata/LegalReferences.h"
#include "masterdata/Pickers.h"
#include "masterdata/TFormSzabvany.h"

namespace equipment {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;

namespace {

QStringList inspectionTypes() {
  // Editable combo, so a type outside this list can also be typed in.
  return {"Munkavédelmi szempontú előzetes felülvizsgálat",
          "Időszakos biztonságtechnikai felülvizsgálat",
          "Fővizsgálat",
          "Szerkezeti vizsgálat",
          "Ellenőrző felülvizsgálat",
          "Időszakos ellenőrző felülvizsgálat",
          "Használatba vételt megelőző munkavédelmi szempontú előzetes vizsgálat"};
}

QStringList inspectionKinds() {
  return {"Alapgép vizsgálat",
          "Egyedigép vizsgálat",
          "Egyedigép vizsgálat (első üzembehelyezést megelöző)",
          "Egyedigép vizsgálat (újraindítást megelöző)",
          "Kiegészítőgép vizsgálat",
          "Telepített gép vizsgálat",
          "Nem veszélyes gép",
          "Nem veszélyes berendezés",
          "Nem veszélyes szerszám",
          "Nem veszélyes készülék"};
}

QStringList waysOfChecking() {
  return {"Dinamikai",
          "Mérőeszközös",
          "Mérőműszeres",
          "Statikai",
          "Szemrevételezés",
          "Szemrevételezés, Mérőeszközös",
          "Szemrevételezéses, Mérőműszeres, Mérőeszközös",
          "Szemrevételezéses, Tapintásos, Mérőeszközös",
          "Szemrevételezéses, Üresjárati",
          "Szemrevételezéses, Üresjárati, Mérőeszközös",
          "Szemrevételezéses, Mérőműszeres, Statikai, Tapintásos",
          "SZ, Ü, ÜT, MM, ME",
          "Tapintásos",
          "Túlterheléses",
          "Túlterheléses, Mérőeszközös",
          "Üresjárati (Működési)",
          "Üresjárati, Mérőeszközös",
          "Üzemi terheléses",
          "Üzemi terheléses, Mérőeszközös"};
}

// The two values of the "jogszab" column; the reference commands compare the text exactly, so any
// other value, empty included, turns them off.
const QString kStandard = QStringLiteral("szabvány");
const QString kLegislation = QStringLiteral("jogszabály");

// The points of the templates as the point tree stores them, locked by their template.
const core::PointTable& templatePoints() {
  // Built on first use and shared by every window of this kind for the rest of the run.
  static const core::PointTable table = core::PointTable::machineTemplate();
  return table;
}

// The columns a copied point takes over.
const QStringList& copiedPointColumns() {
  // copyPoint copies exactly these columns; the others, the point's keys and its number among
  // them, keep their values.
  static const QStringList columns{"szoveg",     "jogszab",     "jogszabnev", "jogszabpont",
                                   "vizsgalatm", "jogszabszov", "jogszabszam"};
  return columns;
}

}  // namespace

TFormGep_Minta::TFormGep_Minta(core::TDM& dm, QWidget* parent) : TFormSablon03(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormGep_Minta"));
  setWindowTitle(QStringLiteral("Gépvizsgálati minta jegyzőkönyv felvétele"));

  Master master;
  master.query = inspectionTemplateList(dm.ZConnection);
  master.columns = {{"csoport", "Csoport", 140}, {"nev", "Jegyzőkönyv neve", 360}, {"tipus", "Típus", 0}};
  master.fields = {
      {.caption = "A jegyzőkönyv megnevezése:", .column = "nev"},
      {.caption = "Gép / eszköz főcsoport azonosító:", .column = "gepfocsoport", .kind = Kind::ComboText},
      {.caption = "Jegyzőkönyv típusa:",
       .column = "tipus",
       .kind = Kind::ComboText,
       .items = inspectionTypes(),
       .editable = true},
      {.caption = "Jegyzőkönyv fajtája:",
       .column = "fajta",
       .kind = Kind::ComboText,
       .items = inspectionKinds(),
       .editable = true},
      {.caption = "Csoport:", .column = "csoport", .kind = Kind::ComboText},
      {.caption = "Jegyzőkönyv felvételének dátuma:",
       .column = "c_date",
       .kind = Kind::Date,
       .readOnly = true},
      {.caption = "Jegyzőkönyv módosítási dátuma:", .column = "m_date", .kind = Kind::Date, .readOnly = true},
  };
  master.searchColumn = QStringLiteral("nev");
  master.nameColumn = QStringLiteral("nev");
  // Example: group "3" and name "Daru" give the header "3. Daru".
  master.headerText = [](const Dataset& d) {
    return d.text(QStringLiteral("csoport")) + QStringLiteral(". ") + d.text(QStringLiteral("nev"));
  };
  master.pageCaption = QStringLiteral("Törzs adatainak felvétele <F9>");

  Points points;
  points.query = inspectionTemplatePointList(dm.ZConnection);
  points.columns = {{"sorszamszov", "Sorszám", 110}, {"szoveg", "Jegyzőkönyvi pont szövege", 0}};
  points.fields = {
      {.caption = "Pont szövege:", .column = "szoveg", .kind = Kind::Memo},
      {.caption = "A vizsgálat módja:",
       .column = "vizsgalatm",
       .kind = Kind::ComboText,
       .items = waysOfChecking(),
       .editable = true},
      {.caption = "A vonatkozó szabvány/jogszabály:",
       .column = "jogszab",
       .kind = Kind::ComboText,
       .items = {kStandard, kLegislation},
       .width = 140},
      {.caption = "Szabvány/jogszabály:", .column = "jogszabnev", .readOnly = true, .buttonCaption = "..."},
      {.caption = "A szabvány pontja:", .column = "jogszabpont"},
  };
  points.searchColumn = QStringLiteral("sorszamszov");
  // These name the points query's parameter and the column that tie the points to the current
  // template; the master key is bound through them by setup.
  points.masterParam = QStringLiteral("tkod");
  points.masterColumn = QStringLiteral("gep_mintapont_tkod");
  points.pageCaption = QStringLiteral("Jegyzőkönyvi pontok <F9>");
  setup(std::move(master), std::move(points));
  // Each of these grid columns is tied to one stored order of the template query.
  this->master().setSortColumns({{"nev", inspectionTemplateOrder(InspectionTemplateOrder::ByName)},
                                 {"csoport", inspectionTemplateOrder(InspectionTemplateOrder::ByGroup)},
                                 {"tipus", inspectionTemplateOrder(InspectionTemplateOrder::ByType)}});

  // Template dates: the day it was made, the day it or one of its points last changed.
  Dataset& templates = this->master().query();
  // A new template gets today as its creation day the moment its row is inserted.
  templates.onNewRecord.add(
      [](Dataset& d) { d.setValue(QStringLiteral("datum_felvetel"), kit::sys::Clock::today()); });
  templates.beforePost.add([](Dataset& d) {
    // Only posts of an edited row set the modification day, so a template's first post after
    // insert leaves it unset.
    if (d.state() == Dataset::State::Edit)
      d.setValue(QStringLiteral("datum_modosit"), kit::sys::Clock::today());
  });

  // The point tree's commands, and the window's own beside them; editing a point marks its
  // template changed.
  pointCommands_ = new core::TemplatePointCommands(*this, dm.ZConnection, templatePoints());
  ButtonMainPoint = pointCommands_->ButtonMainPoint;
  ButtonRepair = pointCommands_->ButtonRepair;
  // Registered before a point enters edit, so the template's change day is written even if that
  // edit is later cancelled.
  this->points().query().beforeEdit.add([this](Dataset&) { markTemplateChanged(); });
  // The base window calls this hook for its duplicate command.
  duplicate = [this] { duplicateTemplate(); };
  ButtonMainGroupText = pointCommands_->addCommand(QStringLiteral("Kiválasztás"), "ButtonMainGroupText");
  ButtonMainGroupText->setAccessibleName(QStringLiteral("Főcsoport pontjának kiválasztása"));
  ButtonCopyPoint = pointCommands_->addCommand(QStringLiteral("Pont másolás"), "ButtonCopyPoint");
  ButtonPasteReference =
      pointCommands_->addCommand(QStringLiteral("Szabvány/jogszabály beillesztése"), "ButtonPasteReference");
  ButtonPasteReference->setToolTip(QStringLiteral("Kiválasztott szabvány/jogszabály beillesztése"));
  ButtonPasteReference->setAccessibleName(QStringLiteral("Kiválasztott szabvány/jogszabály beillesztése"));
  // The "..." button that the read-only "jogszabnev" field gets from its buttonCaption.
  ButtonPickReference = this->points().PanelAlap->button(QStringLiteral("jogszabnev"));
  ButtonPickReference->setToolTip(QStringLiteral("Szabvány/Jogszabály kiválasztása"));
  connect(ButtonMainGroupText, &QPushButton::clicked, this, [this] { takeMainGroupText(); });
  connect(ButtonCopyPoint, &QPushButton::clicked, this, [this] { copyPoint(); });
  connect(ButtonPickReference, &QPushButton::clicked, this, [this] { pickReference(); });
  connect(ButtonPasteReference, &QPushButton::clicked, this, [this] { pasteReference(); });
}

void TFormGep_Minta::beforeShowing() {
  // The lookups are read again before every showing, so main groups and groups added elsewhere
  // meanwhile appear in the combos.
  readLookups();
}

void TFormGep_Minta::readLookups() {
  const QString name = QStringLiteral("nev");
  // Main group and group choices are the "nev" values of the gep_focsoport and gep_csoport tables.
  master().PanelAlap->setChoices(
      QStringLiteral("gepfocsoport"),
      kit::forms::lookupValues(dm_.ZConnection, QStringLiteral("gep_focsoport"), name));
  master().PanelAlap->setChoices(
      QStringLiteral("csoport"),
      kit::forms::lookupValues(dm_.ZConnection, QStringLiteral("gep_csoport"), name));
}

// ---------------------------------------------------------------- points

bool TFormGep_Minta::newPoint() {
  // New point, main point, repair and going to the parent are left to the shared tree commands,
  // which work on the template point table.
  return pointCommands_->newPoint();
}

bool TFormGep_Minta::makeMainPoint() {
  return pointCommands_->makeMainPoint();
}

bool TFormGep_Minta::repair() {
  return pointCommands_->repair();
}

bool TFormGep_Minta::goToParent() {
  return pointCommands_->goToParent();
}

void TFormGep_Minta::markTemplateChanged() {
  // Editing a point changes its template: the day of the change is written at once with one
  // statement (the template row may be shown, or edited, meanwhile; only these columns change).
  Dataset& t = master().query();
  // A template still being inserted, or none at all, has no stored row to stamp yet.
  if (t.isEmpty() || t.state() == Dataset::State::Insert) return;
  // The result of runCommand is not checked: the point edit goes ahead whether or not the stamp
  // was written.
  kit::ui::runCommand([&] {
    markInspectionTemplateChanged(dm_.ZConnection, t.value(QStringLiteral("gep_minta_kod")),
                                  core::stampNow(dm_));
  });
}

// ---------------------------------------------------------------- wording and references

bool TFormGep_Minta::takeMainGroupText() {
  Dataset& t = master().query();
  Dataset& p = points().query();
  // A template must exist, and a point row must exist or be in edit, as when a new point is being
  // inserted.
  if (t.isEmpty() || (p.isEmpty() && !p.isEditing())) return false;
  std::optional<int> group;
  try {
    // The template's main group is found by its name text; a database error here is caught below
    // and shown.
    const int key = namedMainGroupKey(dm_.ZConnection, t.text(QStringLiteral("gepfocsoport")));
    const std::optional<int> point = kit::ui::pick(pickers::MainGroupPoint, dm_, key);
    if (!point) return false;  // left without a choice: the point keeps its wording
    const std::optional<QVariant> wording = standardPointWording(dm_.ZConnection, *point);
    // No stored wording, or a point that cannot be put into edit, leaves the point unchanged and
    // returns false.
    if (!wording || !kit::forms::editForCommand(p)) return false;
    p.setValue(QStringLiteral("szoveg"), *wording);
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  return true;
}

bool TFormGep_Minta::copyPoint() {
  Dataset& p = points().query();
  // Unlike the reference commands, copying never puts the point into edit itself; it only works on
  // a row already being edited.
  if (!p.isEditing()) {
    kit::ui::warn(QStringLiteral("Csak szerkesztési állapotban lehet pontot másolni!"));
    return false;
  }
  const std::optional<QVariantHash> chosen = kit::ui::pick(pickers::TemplatePoint, dm_);
  if (!chosen) return false;
  // A column the chosen point does not carry reads as an empty QVariant and is written as null.
  for (const QString& column : copiedPointColumns()) p.setValue(column, chosen->value(column));
  return true;
}

// The reference is written as number, title and a citation name built from both; "jogszabnev" is
// read-only in the fields, so these commands are its only writers here.
void TFormGep_Minta::writeReference(const QString& number, const QString& title) {
  Dataset& p = points().query();
  if (!kit::forms::editForCommand(p)) return;
  p.setValue(QStringLiteral("jogszabszam"), number);
  p.setValue(QStringLiteral("jogszabszov"), title);
  p.setValue(QStringLiteral("jogszabnev"), masterdata::citationName(number, title));
}

bool TFormGep_Minta::pickReference() {
  Dataset& p = points().query();
  if (p.isEmpty() && !p.isEditing()) return false;
  const QString kind = p.text(QStringLiteral("jogszab"));
  // The point's "jogszab" value chooses the catalogue; with any other value no picker opens and
  // false is returned.
  if (kind != kStandard && kind != kLegislation) return false;
  const std::optional<masterdata::CatalogueEntry> chosen = kit::ui::pick(
      masterdata::pickers::CatalogueItem, dm_,
      kind == kStandard ? masterdata::CatalogueKind::Standards : masterdata::CatalogueKind::Legislation);
  if (!chosen) return false;  // "Kilépés": the point keeps its reference
  writeReference(chosen->number, chosen->title);
  return true;
}

bool TFormGep_Minta::pasteReference() {
  Dataset& p = points().query();
  if (p.isEmpty() && !p.isEditing()) return false;
  const QString kind = p.text(QStringLiteral("jogszab"));
  if (kind != kStandard && kind != kLegislation) return false;
  // The catalogue window's last choice of that kind; when both its number and title are empty
  // nothing has been chosen yet, and nothing is pasted.
  const masterdata::CatalogueEntry last = masterdata::CatalogueWindow::lastChoice(
      kind == kStandard ? masterdata::CatalogueKind::Standards : masterdata::CatalogueKind::Legislation);
  if (last.number.isEmpty() && last.title.isEmpty()) return false;
  writeReference(last.number, last.title);
  return true;
}

// ---------------------------------------------------------------- duplicating a template

bool TFormGep_Minta::duplicateTemplate() {
  Dataset& t = master().query();
  // With no template row there is nothing to copy.
  if (t.isEmpty()) return false;
  const QVariant source = t.value(QStringLiteral("gep_minta_kod"));
  if (!kit::ui::runCommand([&] {
        // The template and all its points in one transaction, the points with one statement.
        duplicateInspectionTemplate(dm_.ZConnection, source, core::stampNow(dm_));
        // After the refresh the cursor is located back on the source template, not on the new
        // copy.
        t.refresh();
        t.locate(QStringLiteral("gep_minta_kod"), source);
      }))
    return false;
  return true;
}

}  // namespace equipment
