/*
 * Sets up the two-page risk-estimate window: estimates of the working context on the master page,
 * their substances on the points page, then adds the partner-refresh and substance-refresh buttons
 * and routes new rows, copying and printing to the commands below. Most commands first refuse
 * while the other page is editing, show a DbError and return false, and post only an edit they
 * opened themselves. A new substance starts as a blank row with its flags false and then takes the
 * non-empty columns of a picked chemical template, whose key is kept so refreshSubstance() can
 * copy it again.
 */
#include "TFormVegyianyag_Kockazat.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ChemicalDocuments.h"
#include "ChemicalStore.h"
#include "ChemicalWindowPieces.h"
#include "Pickers.h"
#include "TFormVegyi_Minta.h"
#include "core/DM.h"
#include "core/StampNow.h"
#include "kit/data/DatasetModel.h"
#include "kit/data/DbError.h"
#include "kit/data/RowValues.h"
#include "kit/forms/FloatingList.h"
#include "kit/forms/FormPieces.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/DataControls.h"

namespace chemical {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;

namespace {

// The estimate's key column: copyEstimate() copies by it and relocates on the copy's key, print()
// reads the estimate's substances by it.
const QString kKey = QStringLiteral("vegyianyag_kockazat_kod");
const QString kSubstanceKey = QStringLiteral("vegyianyag_kockazat_pont_kod");
// The substance's column holding the key of the template it was copied from; written only on a new
// row, read back by refreshSubstance().
const QString kTemplateKey = QStringLiteral("vegyianyag_kockazat_pont_mkod");
// Both exposed-person counts carry this same group text.
const QString kExposedGroup = QStringLiteral(" Expozíciónak kitett munkavállalók száma ");

// The substance page's fields: six fixed ones, then two per risk level in the order riskLevels()
// gives them.
std::vector<FieldSpec> substanceFields() {
  std::vector<FieldSpec> fields{
      {.caption = "Vegyianyag neve:", .column = "nev", .readOnly = true},
      {.caption = "Éves mennyiség:", .column = "exp_mennyiseg", .width = 120},
      {.caption = "Mértékegység:",
       .column = "exp_me",
       .kind = Kind::ComboText,
       .items = quantityUnits(),
       .width = 120},
      {.caption = "Közvetlenül:",
       .column = "exp_kozvetlen",
       .mask = "99999",
       .width = 80,
       .group = kExposedGroup},
      {.caption = "Közvetve:",
       .column = "exp_kozvetve",
       .mask = "99999",
       .width = 80,
       .group = kExposedGroup},
      {.caption = "Expozicíós idő:", .column = "exp_ido", .kind = Kind::ComboText, .items = exposureTimes()},
  };
  const QStringList levels = riskLevels();
  // Column names follow the 1-based position: the third level gives kb3_valoszinuseg (a check box)
  // and kb3_kovetkezmeny (a consequence combo).
  for (int n = 1; n <= levels.size(); ++n) {
    // Line breaks are removed from the level text so the check box caption stays on one line.
    fields.push_back({.caption = QString(levels[n - 1]).replace(QLatin1Char('\n'), QString()),
                      .column = QStringLiteral("kb%1_valoszinuseg").arg(n),
                      .kind = Kind::Check});
    fields.push_back({.caption = QStringLiteral("%1. szint következménye:").arg(n),
                      .column = QStringLiteral("kb%1_kovetkezmeny").arg(n),
                      .kind = Kind::ComboText,
                      .items = QStringList{QString()} + consequences()});
  }
  return fields;
}

}  // namespace

QString TFormVegyianyag_Kockazat::noTemplateMessage() {
  return QStringLiteral("Nincsen felvéve mintajegyzőkönyv!");
}

QString TFormVegyianyag_Kockazat::nothingToCopyMessage() {
  return QStringLiteral("Nincsen másolható jegyzőkönyv");
}

TFormVegyianyag_Kockazat::TFormVegyianyag_Kockazat(core::TDM& dm, QWidget* parent)
    : TFormSablon03(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormVegyianyag_Kockazat"));
  setWindowTitle(QStringLiteral("Vegyianyag kockázatelemzése"));

  Master master;
  master.query = estimateList(dm.ZConnection);
  master.columns = {{"datum_keltido", "Dátum", 0}};
  master.fields = {
      {.caption = "Kelt helye:", .column = "kelthely"},
      {.caption = "Kelt időpontja:", .column = "datum_keltido", .kind = Kind::Date},
      {.caption = "Adatokat szolgáltatta:", .column = "adatszolg"},
      {.caption = "A vizsgálatot végezte:", .column = "munkavedelmis"},
      {.caption = "Foglalkozáseu. orvos:", .column = "vegezte"},
      {.caption = "Vezető:", .column = "vezeto", .readOnly = true},
      {.caption = "Vezető megszólítása:", .column = "vezetomegsz", .readOnly = true},
  };
  master.searchColumn = QStringLiteral("kelthely");
  master.nameColumn = QStringLiteral("kelthely");
  // The header reads the place, a comma and a space, then the date as the dataset model displays
  // it.
  master.headerText = [](const Dataset& d) {
    return d.text(QStringLiteral("kelthely")) + QStringLiteral(", ") +
           kit::data::DatasetModel::displayText(d.value(QStringLiteral("datum_keltido")));
  };
  master.pageCaption = QStringLiteral("Kockázatbecslések <F9>");

  Points points;
  points.query = estimateSubstanceList(dm.ZConnection);
  points.columns = {{"nev", "Vegyianyag neve", 0}};
  points.fields = substanceFields();
  points.searchColumn = QStringLiteral("nev");
  points.masterParam = QStringLiteral("tkod");
  points.masterColumn = QStringLiteral("vegyianyag_kockazat_pont_tkod");
  points.pageCaption = QStringLiteral("Vegyianyagok <F9>");
  setup(std::move(master), std::move(points));
  // The pkod and tkod parameters tied here are read later: pkod by partnerRow(), tkod by print()
  // for the site row.
  this->master().bindToWorkingContext(QStringLiteral("pkod"), QStringLiteral("tkod"),
                                      QStringLiteral("vegyianyag_kockazat_pkod"),
                                      QStringLiteral("vegyianyag_kockazat_tkod"));
  setContentWidth(900);

  // The duplicate panel names the estimate by its place and date.
  LabelDuplicateKey->hide();
  // The date label takes the place of the hidden key label, at position 2 of the duplicate panel's
  // layout.
  auto* date =
      new kit::ui::TDBInfoLabel(this->master().query(), QStringLiteral("datum_keltido"), PanelDuplicate);
  date->setFrameShape(QFrame::Box);
  static_cast<QVBoxLayout*>(PanelDuplicate->layout())->insertWidget(2, date);
  duplicate = [this] { copyEstimate(); };

  // A new estimate: only when templates exist; the working site's, dated today, with the
  // partner's manager and physician.
  Dataset& estimates = this->master().query();
  // Adding an estimate needs at least one chemical template; a failed check shows the DbError and
  // refuses too, and a substance being edited also blocks the new estimate.
  this->master().mayAdd = [this](Dataset&) {
    try {
      if (!anyChemicalTemplate(dm_.ZConnection)) {
        kit::ui::warn(noTemplateMessage());
        return false;
      }
    } catch (const kit::data::DbError& e) {
      kit::ui::showError(e);
      return false;
    }
    return !this->points().refuseIfEditing();
  };
  // A new estimate is dated today; if partnerRow() fails it returns an empty hash, and the three
  // partner columns get empty QVariants.
  estimates.onNewRecord.add([this](Dataset& d) {
    d.setValue(QStringLiteral("datum_keltido"), kit::sys::Clock::today());
    const QVariantHash partner = partnerRow();
    d.setValue(QStringLiteral("vezeto"), partner.value(QStringLiteral("vezeto")));
    d.setValue(QStringLiteral("vezetomegsz"), partner.value(QStringLiteral("vezetomegsz")));
    d.setValue(QStringLiteral("vegezte"), partner.value(QStringLiteral("orvos_nev")));
  });
  // Each page reports the other page's open edit, so one page cannot start a change while the
  // other is mid-edit.
  this->master().busyElsewhere = [this] { return this->points().query().isEditing(); };
  this->points().busyElsewhere = [this] { return this->master().query().isEditing(); };

  // A new substance is taken from a template (newSubstance); booleans start unticked.
  this->points().mayAdd = [this](Dataset&) {
    // The list's own append is always refused; newSubstance() appends and fills the row itself.
    newSubstance();
    return false;
  };
  this->points().onPrint = [this] { print(); };

  TownList = kit::forms::settlementList(this->master().PanelAlap, QStringLiteral("kelthely"), dm.ZConnection);
  ButtonPartnerData = kit::forms::commandButton(&this->master(), QStringLiteral("Partner adatok frissítése"),
                                                "ButtonPartnerData", kit::forms::ButtonFocus::None);
  ButtonRefreshSubstance =
      kit::forms::commandButton(&this->points(), QStringLiteral("Vegyianyagok adatainak frissítése"),
                                "ButtonRefreshSubstance", kit::forms::ButtonFocus::None);
  // Each button goes right-aligned directly above its list's navigator panel.
  for (auto [list, button] :
       {std::pair{&this->master(), ButtonPartnerData}, std::pair{&this->points(), ButtonRefreshSubstance}}) {
    QVBoxLayout* layout = list->contentLayout();
    layout->insertWidget(layout->indexOf(list->DBNavPanel), button, 0, Qt::AlignRight);
  }
  connect(ButtonPartnerData, &QPushButton::clicked, this, [this] { refreshPartnerData(); });
  connect(ButtonRefreshSubstance, &QPushButton::clicked, this, [this] { refreshSubstance(); });
}

void TFormVegyianyag_Kockazat::beforeShowing() {
  // Runs before each showing, so the duplicate panel starts hidden every time.
  PanelDuplicate->hide();
}

QVariantHash TFormVegyianyag_Kockazat::partnerRow() const {
  try {
    // The partner is the one named by the estimate list's pkod parameter.
    return chemical::partnerRow(dm_.ZConnection, master().query().param(QStringLiteral("pkod")));
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    // An empty hash tells callers there is no partner; refreshPartnerData() then does nothing.
    return {};
  }
}

// ---------------------------------------------------------------- estimates

bool TFormVegyianyag_Kockazat::refreshPartnerData() {
  Dataset& d = master().query();
  // An empty list has nothing to refresh unless a new row is already being inserted.
  if (d.isEmpty() && !d.isEditing()) return false;
  if (points().refuseIfEditing()) return false;
  // Taken before editForCommand(): a row the user was already editing stays in edit for them, and
  // only an edit opened here is posted at the end.
  const bool wasEditing = d.isEditing();
  const QVariantHash partner = partnerRow();
  if (partner.isEmpty() || !kit::forms::editForCommand(d)) return false;
  d.setValue(QStringLiteral("vezeto"), partner.value(QStringLiteral("vezeto")));
  d.setValue(QStringLiteral("vezetomegsz"), partner.value(QStringLiteral("vezetomegsz")));
  d.setValue(QStringLiteral("vegezte"), partner.value(QStringLiteral("orvos_nev")));
  return wasEditing || master().commandPost();
}

// Copies the current estimate with its substances as a new estimate dated today and moves the list
// to the copy.
bool TFormVegyianyag_Kockazat::copyEstimate() {
  Dataset& d = master().query();
  if (master().refuseIfEditing() || points().refuseIfEditing()) return false;
  if (d.isEmpty()) {
    kit::ui::warn(nothingToCopyMessage());
    return false;
  }
  if (!kit::ui::runCommand([&] {
        // The copy is made with today's date and the current user's audit stamp; made is the new
        // estimate's key.
        const QVariant made = chemical::copyEstimate(dm_.ZConnection, d.value(kKey), kit::sys::Clock::today(),
                                                     core::stampNow(dm_));
        ProgressDuplicate->setValue(ProgressDuplicate->maximum());
        moveMaster([&] {
          // Reloading first is needed so locate() can find the new key.
          d.refresh();
          d.locate(kKey, made);
        });
      }))
    return false;
  // The progress bar is reset only after a successful copy.
  ProgressDuplicate->setValue(0);
  return true;
}

// ---------------------------------------------------------------- substances

bool TFormVegyianyag_Kockazat::newSubstance() {
  Dataset& p = points().query();
  if (points().refuseIfEditing() || master().refuseIfEditing()) return false;
  // A substance belongs to an estimate, so without a current estimate nothing is added.
  if (master().query().isEmpty()) return false;  // no estimate at this site: nothing to add to
  if (!kit::ui::runCommand([&] {
        p.append();
        // The flags are set to false so they start unticked rather than null: five level flags,
        // seven activity flags and one per pictogram.
        for (int n = 1; n <= 5; ++n) p.setValue(QStringLiteral("kb%1_valoszinuseg").arg(n), false);
        for (int n = 1; n <= 7; ++n) p.setValue(QStringLiteral("tevekenyseg_%1").arg(n), false);
        for (const Pictogram& pictogram : pictograms()) p.setValue(pictogram.flag, false);
      }))
    return false;
  // Focus moves to the yearly quantity before the template picker opens, so it is there when the
  // picker closes.
  if (QWidget* quantity = points().PanelAlap->control(QStringLiteral("exp_mennyiseg"))) quantity->setFocus();
  const std::optional<QVariant> chosen = kit::ui::pick(pickers::ChemicalTemplate, dm_);
  if (chosen) copyFromTemplate(*chosen);  // left with "Kilépés": the new row stays empty for the user
  return true;
}

// Copies a template's row into the current substance, opening an edit when needed but never
// posting; false when the template is gone, the edit cannot start, or the database fails.
bool TFormVegyianyag_Kockazat::copyFromTemplate(const QVariant& templateKey) {
  Dataset& p = points().query();
  try {
    const QVariantHash source = chemicalTemplateRow(dm_.ZConnection, templateKey);
    if (source.isEmpty()) return false;  // the template is gone: the substance keeps its values
    if (!kit::forms::editForCommand(p)) return false;
    // Only the template columns nonEmptyValues() keeps from templateCopyColumns() are written, so
    // values the template lacks are not overwritten.
    const QVariantHash values = nonEmptyValues(source, templateCopyColumns());
    for (auto it = values.begin(); it != values.end(); ++it) p.setValue(it.key(), it.value());
    // Only a new row records its template; an existing row keeps the link it already had.
    if (p.state() == Dataset::State::Insert) p.setValue(kTemplateKey, templateKey);
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  return true;
}

// Copies the current substance's own template again and posts unless the user was already editing.
bool TFormVegyianyag_Kockazat::refreshSubstance() {
  Dataset& p = points().query();
  if (p.isEmpty() && !p.isEditing()) return false;
  const bool wasEditing = p.isEditing();
  // A template deleted since leaves the substance unchanged and the command reports false.
  if (!copyFromTemplate(p.value(kTemplateKey))) return false;
  return wasEditing || points().commandPost();
}

// ---------------------------------------------------------------- printing

bool TFormVegyianyag_Kockazat::print() {
  Dataset& d = master().query();
  // Printing needs a saved current estimate: nothing is printed while either page edits or the
  // list is empty.
  if (master().refuseIfEditing() || points().refuseIfEditing() || d.isEmpty()) return false;
  EstimatePrint input;
  // All reading happens before the preview, so a DbError stops the print with no document shown.
  if (!kit::ui::runCommand([&] {
        input.estimate = kit::data::rowValues(d);
        input.partner = partnerRow();
        input.site = siteRow(dm_.ZConnection, d.param(QStringLiteral("tkod")));
        input.substances = estimateSubstances(dm_.ZConnection, d.value(kKey));
        // The H and P statements are read for the print's texts.
        input.statements = readStatements(dm_.ZConnection, PhraseScheme::HP);
      }))
    return false;
  // The lambda keeps its own copy of the gathered input for preparing the document.
  return kit::report::produceAndPreview([input] { return kit::report::prepare(estimateDocument(input)); },
                                        true);
}

void TFormVegyianyag_Kockazat::keyPressEvent(QKeyEvent* event) {
  // The estimate is printed from either page.
  if (event->key() == Qt::Key_F5) {
    print();
    return;
  }
  // Every other key goes to the base form.
  TFormSablon03::keyPressEvent(event);
}

}  // namespace chemical
