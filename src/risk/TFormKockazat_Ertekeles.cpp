/*
 * Maintains the risk evaluations of the working site: a list of evaluations, with six field pages
 * beneath it that are reached with F9. The constructor builds the list and then the pages in the
 * order of their indexes. It hooks the list's scroll, open, cancel and post events to
 * followEvaluation, which rereads the evaluation's inclusion sets, reopens the job list on the
 * evaluation's key and repaints the three document grids. Those grids are opened for the site's
 * partner and site in beforeShowing, and a double click on one of their rows links that document
 * to the evaluation or unlinks it. Printing, copying and the pickers each check first that an
 * evaluation exists and that the needed editing state holds.
 */
#include "TFormKockazat_Ertekeles.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "EvaluationDocuments.h"
#include "EvaluationRules.h"
#include "Pickers.h"
#include "TFormKockazatert_Ertekeles_Expozicio.h"
#include "core/DM.h"
#include "core/StampNow.h"
#include "kit/data/DbError.h"
#include "kit/data/RowValues.h"
#include "kit/data/Transaction.h"
#include "kit/forms/FloatingList.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/TDBSelectData.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/ValueLabel.h"
#include "maintenance/TFormAlairas.h"
#include "masterdata/Pickers.h"
#include "session/DocumentContext.h"

namespace risk {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using Kind = FieldSpec::Kind;
using evaluation::Included;

namespace {

// Key column of an evaluation row, read by evaluationKey, by deletion and by the print queries.
const QString kKey = QStringLiteral("kockazat_ertekeles_kod");
// Key column of a job row, used to delete a job and to find the new row after copyJob.
const QString kJobKey = QStringLiteral("kockazat_ertekelesosztaly_kod");
// Fields whose typeOid equals this value are the ones the new-record hook sets to false.
constexpr unsigned kBooleanType = 16;
// Background of document rows that the current evaluation includes.
const QColor kIncluded(241, 151, 61);
// Shared group caption, so the examiner's name and certificate number fields sit in one group.
const QString kExaminerGroup =
    QStringLiteral(" A vizsgálatot végezte (A jogosultságot igazoló bizonyítvány számmal együtt) ");

// The rows of a list that the evaluation includes, painted.
void paintIncluded(kit::ui::DBGrid* grid, const QString& keyColumn,
                   std::function<const QSet<int>&()> included) {
  // The style callback answers only the background role and looks up the key column on every call;
  // if the column is missing, fieldIndex gives a negative index and the row keeps its default
  // colour. Because included is a function, painting always reads the inclusion set held at that
  // moment, so replacing inclusions_ and updating the viewport is enough to recolour.
  grid->datasetModel().setRowStyle([keyColumn, included](const Dataset& d, int row, int role) -> QVariant {
    if (role != Qt::BackgroundRole) return {};
    const int field = d.fieldIndex(keyColumn);
    return field >= 0 && included().contains(d.valueAt(row, field).toInt()) ? QVariant(kIncluded)
                                                                            : QVariant();
  });
}

}  // namespace

// The three document datasets are created here from the connection but opened only in
// beforeShowing, once the site is known.
TFormKockazat_Ertekeles::TFormKockazat_Ertekeles(core::TDM& dm, QWidget* parent)
    : TFormSablon02(parent),
      dm_(dm),
      analyses_(evaluation::siteAnalyses(dm.ZConnection)),
      surveys_(evaluation::siteSurveys(dm.ZConnection)),
      psychosocial_(evaluation::sitePsychosocialExaminations(dm.ZConnection)) {
  setObjectName(QStringLiteral("TFormKockazat_Ertekeles"));
  setWindowTitle(QStringLiteral("Kockázatértékelés"));
  // The list asks no confirmation of its own; the mayRemove hook set below asks the deletion
  // question.
  ListPanel::Options options{.askBeforeDelete = false};
  // The grid shows the name and date; the data page edits the listed fields, and the "..." button
  // caption on vizsgvegezte creates the button that pickExaminer serves.
  setup(evaluation::evaluationList(dm.ZConnection),
        {{"nev", "Értékelés neve", 700}, {"datum_keltido", "Kelt idő", 0}},
        {{.caption = "Értékelés neve:", .column = "nev"},
         {.caption = "Kelt helye:", .column = "kelthely"},
         {.caption = "Ideje:", .column = "datum_keltido", .kind = Kind::Date},
         {.caption = "Következő vizsgálat ideje:", .column = "datum_kovetkezoido", .kind = Kind::Date},
         {.caption = "Elöző vizsgálat ideje:", .column = "datum_elozoido", .kind = Kind::Date},
         {.caption = "Felülvizsgálat?", .column = "felulvizsg", .kind = Kind::Check},
         {.caption = "Név:", .column = "vizsgvegezte", .buttonCaption = "...", .group = kExaminerGroup},
         {.caption = "Bizonyítvány szám:", .column = "beosztas", .group = kExaminerGroup}},
        QStringLiteral("nev"), options);
  setContentWidth(980);
  ListPanel& l = list();
  // The list's pkod and tkod parameters follow the working partner and site; site() reads them
  // back from the query.
  l.bindToWorkingContext(QStringLiteral("pkod"), QStringLiteral("tkod"),
                         QStringLiteral("kockazat_ertekeles_pkod"),
                         QStringLiteral("kockazat_ertekeles_tkod"));
  // Attaches a settlement list to the kelthely field of the data page.
  TownList = kit::forms::settlementList(PanelAlap, QStringLiteral("kelthely"), dm.ZConnection);
  // The button exists because the field spec for vizsgvegezte has a buttonCaption.
  ButtonExaminer = PanelAlap->button(QStringLiteral("vizsgvegezte"));
  ButtonExaminer->setToolTip(QStringLiteral("Vizsgáló személy kiválasztása"));
  ButtonExaminer->setAccessibleName(QStringLiteral("Vizsgáló személy kiválasztása"));
  connect(ButtonExaminer, &QPushButton::clicked, this, [this] { pickExaminer(); });

  // A new evaluation: every flag false, the site's occupational doctor.
  query().onNewRecord.add([this](Dataset& d) {
    // Every field whose typeOid matches kBooleanType is set to false, so a new evaluation's flags
    // start false rather than empty.
    for (int f = 0; f < d.fieldCount(); ++f)
      if (d.field(f).typeOid == kBooleanType) d.setValue(d.field(f).name, false);
    // The doctor is looked up for the site taken from the list's current tkod parameter.
    kit::ui::runCommand(
        [&] { d.setValue(QStringLiteral("orvos"), evaluation::siteDoctor(dm_.ZConnection, site().site)); });
  });
  // The two documents by their keys, from either page, or chosen in the print panel.
  const auto choice = [this](const char* caption, int key, Print document) {
    // Each choice carries its caption, its shortcut key, a print action for its document and an
    // availability test that always answers true.
    return kit::forms::PrintChoice{QString::fromUtf8(caption), key,
                                   [this, document] { return print(document); }, [] { return true; }};
  };
  // keyPressEvent finds F5 and F6 in this list, and openPrintPanel offers the same two choices.
  printChoices_ = {choice("Kockázatértékelés nyomtatása <F5>", Qt::Key_F5, Print::Evaluation),
                   choice("Intézkedési terv nyomtatása <F6>", Qt::Key_F6, Print::ActionPlan)};
  // The list's print command opens the choice panel instead of printing one document.
  l.onPrint = [this] { openPrintPanel(); };
  // Deletion goes ahead only when the user confirms this question.
  l.mayRemove = [](Dataset&) {
    return kit::ui::ask(QStringLiteral("Végrehajtható a KOCKÁZATÉRTÉKELÉS törlése?"));
  };
  // Deletion runs through deleteEvaluation with the site and the row's key; refresh then reloads
  // the list without the removed row.
  l.removeRow = [this](Dataset& d) {
    evaluation::deleteEvaluation(dm_.ZConnection, site(), d.value(kKey));
    d.refresh();
  };
  // After any of these four events the current evaluation may be a different one, so the
  // inclusions and job list are reloaded for it.
  for (auto* hooks : {&query().afterScroll, &query().afterOpen, &query().afterCancel, &query().afterPost})
    hooks->add([this](Dataset&) { followEvaluation(); });

  // The builders reach pages by fixed index through fieldPage(n), so they must run in this order,
  // which matches the Page enum: identification 1, jobs 2, analyses 3, other documents 4,
  // signatures 5.
  buildIdentificationPage();
  buildJobsPage();
  buildDocumentPages();
  buildSignaturesPage();
  // F9 steps through the field pages.
  l.FieldPages->switchWithF9(this);
  // The further pages open only with an evaluation.
  l.FieldPages->mayChange = [this](int index) {
    // Page 0 is always reachable; the rest need an existing evaluation or one being entered.
    return index == 0 || !query().isEmpty() || query().isEditing();
  };
}

TFormKockazat_Ertekeles::~TFormKockazat_Ertekeles() = default;

// Builds page 1 from read-only labels, filled later by beforeShowing.
void TFormKockazat_Ertekeles::buildIdentificationPage() {
  // The page has no editable fields; its content is the form of labels added below.
  list().addFieldPage(QStringLiteral("Értékelés felvétele (F9)"), QStringLiteral("Azonosítás"), {});
  auto* form = new QFormLayout;
  // The "p." prefix marks a partner column and "t." a site column; beforeShowing splits the prefix
  // off to choose the source.
  const std::pair<const char*, const char*> lines[] = {{"Partner neve:", "p.nev"},
                                                       {"Irányítószám:", "p.isz"},
                                                       {"Település:", "p.telepules"},
                                                       {"Cím:", "p.cim"},
                                                       {"Felelős vezető:", "p.vezeto"},
                                                       {"Telephely neve:", "t.nev"},
                                                       {"Telephely irányítószáma:", "t.isz"},
                                                       {"Telephely települése:", "t.telepules"},
                                                       {"Telephely címe:", "t.cim"}};
  for (const auto& [caption, column] : lines) {
    auto* value = new kit::ui::ValueLabel(this);
    kit::forms::addCaptionedLine(form, QString::fromUtf8(caption), value);
    // Each column is kept with its label so beforeShowing can refill it on every showing.
    identification_.push_back({QLatin1String(column), value});
  }
  // The cast relies on each field page having a QVBoxLayout; the later builders rely on the same
  // for pages 2 to 5.
  static_cast<QVBoxLayout*>(list().fieldPage(1)->layout())->addLayout(form);
}

void TFormKockazat_Ertekeles::buildJobsPage() {
  // The jobs panel is first parented to the owner of the pages; adding it to page 2's layout then
  // reparents it onto that page, as Qt layouts do.
  QWidget* page = list().fieldPage(0)->parentWidget();  // the pages' owner
  // Page 2 starts with the four head-count fields of the evaluation itself, above the job list.
  list().addFieldPage({}, QStringLiteral("További azonosítás"),
                      {{.caption = "A telephely létszáma:",
                        .column = "telepszam",
                        .mask = "9999",
                        .width = 70,
                        .group = " Létszám meghatározása "},
                       {.caption = "Teljes létszám:",
                        .column = "teljesszam",
                        .mask = "9999",
                        .width = 70,
                        .group = " Létszám meghatározása "},
                       {.caption = "Ebből férfi:",
                        .column = "ferfiszam",
                        .mask = "9999",
                        .width = 70,
                        .group = " Létszám meghatározása "},
                       {.caption = "Ebből nő:",
                        .column = "noszam",
                        .mask = "9999",
                        .width = 70,
                        .group = " Létszám meghatározása "}},
                      1);
  using C = ListPanel::Command;
  // The job list is an unpaged list panel with its own five buttons and a two-column field area;
  // the class combo offers an empty value or A to D.
  jobs_ =
      new ListPanel(evaluation::jobList(dm_.ZConnection), {{"feor", "FEOR", 70}, {"munkakor", "Munkakör", 0}},
                    {{.caption = "Munkakör:", .column = "munkakor", .required = true},
                     {.caption = "Létszám:", .column = "letszam", .mask = "9999", .width = 70},
                     {.caption = "Ebből férfi:", .column = "ferfi", .mask = "9999", .width = 70},
                     {.caption = "nő:", .column = "nok", .mask = "9999", .width = 70},
                     {.caption = "Osztály:",
                      .column = "osztaly",
                      .kind = Kind::ComboText,
                      .items = {"", "A", "B", "C", "D"},
                      .width = 70}},
                    QStringLiteral("munkakor"),
                    {.paged = false,
                     .buttons = {{C::New, QStringLiteral("Új tétel"), "ButtonNew"},
                                 {C::Post, QStringLiteral("Rögzítés"), "ButtonPost"},
                                 {C::Delete, QStringLiteral("Törlés"), "ButtonDelete"},
                                 {C::Cancel, QStringLiteral("Mégsem"), "ButtonCancel"},
                                 {C::Refresh, QStringLiteral("Tábla frissítése"), "ButtonRefresh"}},
                     .fieldColumns = 2,
                     .searchNames = false},
                    nullptr, page);
  jobs_->setObjectName(QStringLiteral("PanelJobs"));
  jobs_->DBGrid->setMinimumHeight(110);
  jobs_->DBGrid->setAccessibleName(QStringLiteral("Munkakörök osztályozása"));
  jobs_->PanelAlap->control(QStringLiteral("osztaly"))
      ->setToolTip(QStringLiteral("Foglalkozás-egészségi osztály"));
  jobs_->PanelAlap->control(QStringLiteral("osztaly"))
      ->setAccessibleDescription(QStringLiteral("Foglalkozás-egészségi osztály"));
  // A caption placed at the top of the panel's content.
  auto* caption = new QLabel(QStringLiteral("Munkakörök osztályozása"), jobs_);
  jobs_->contentLayout()->insertWidget(0, caption);
  // Three extra buttons, wired to the copy, job title and exposure commands.
  ButtonCopyJob = jobs_->addButton(QStringLiteral("Munkaköri adatok másolása"), "ButtonCopyJob");
  ButtonExposure = jobs_->addButton(QStringLiteral("Expozicíó"), "ButtonExposure");
  ButtonJobTitle = jobs_->addButton(QStringLiteral("Munkakör módosítása"), "ButtonJobTitle");
  connect(ButtonCopyJob, &QPushButton::clicked, this, [this] { copyJob(); });
  connect(ButtonJobTitle, &QPushButton::clicked, this, [this] { chooseJobTitle(); });
  connect(ButtonExposure, &QPushButton::clicked, this, [this] { editExposures(); });
  // Stretch 1 lets the job list take the page's spare height.
  static_cast<QVBoxLayout*>(list().fieldPage(2)->layout())->addWidget(jobs_, 1);

  Dataset& j = jobs_->query();
  // A new job is linked to the current evaluation by its key.
  j.onNewRecord.add(
      [this](Dataset& d) { d.setValue(QStringLiteral("kockazat_ertekelesosztaly_tkod"), evaluationKey()); });
  // Jobs can be added only under a saved evaluation that is not being edited, so evaluationKey
  // never yields null here.
  jobs_->mayAdd = [this](Dataset&) { return !query().isEmpty() && !query().isEditing(); };
  // A job is deleted by its own key, then the job list is reloaded.
  jobs_->removeRow = [this](Dataset& d) {
    evaluation::deleteJob(dm_.ZConnection, d.value(kJobKey));
    d.refresh();
  };
  // No list is left while the other is being edited.
  list().busyElsewhere = [this] { return jobs_->query().isEditing(); };
  // Each panel checks the other's dataset, so neither list can move while the other holds a
  // pending edit.
  jobs_->busyElsewhere = [this] { return query().isEditing(); };
}

// Builds page 3, the analyses with the summary check boxes, and page 4, the surveys and
// psychosocial examinations.
void TFormKockazat_Ertekeles::buildDocumentPages() {
  // The analyses, with the classes the summary shows.
  kit::forms::EditPanel* classes = list().addFieldPage({}, QStringLiteral("Kockázatelemzési dokumentumok"),
                                                       {{.caption = "Nincsen kockázatérték",
                                                         .column = "k_nincsen",
                                                         .kind = Kind::Check,
                                                         .group = " Mi szerepeljen az összesítésben "},
                                                        {.caption = "Alacsony kockázatérték",
                                                         .column = "k_alacsony",
                                                         .kind = Kind::Check,
                                                         .group = " Mi szerepeljen az összesítésben "},
                                                        {.caption = "Közepes kockázatérték",
                                                         .column = "k_kozepes",
                                                         .kind = Kind::Check,
                                                         .group = " Mi szerepeljen az összesítésben "},
                                                        {.caption = "Jelentős kockázatérték",
                                                         .column = "k_jelentos",
                                                         .kind = Kind::Check,
                                                         .group = " Mi szerepeljen az összesítésben "},
                                                        {.caption = "Nagy kockázatérték",
                                                         .column = "k_nagy",
                                                         .kind = Kind::Check,
                                                         .group = " Mi szerepeljen az összesítésben "}});
  // The grid reads the analyses dataset opened in beforeShowing and is parented to the pages'
  // owner before joining page 3's layout.
  GridAnalyses = new kit::ui::DBGrid(*analyses_,
                                     {{"sorszam", "Sorszám"},
                                      {"nev", "Vizsgálat neve"},
                                      {"minta_nev", "Kockázatelemzési minta neve"},
                                      {"datum_keltido", "Vizsgálat időpontja"}},
                                     classes->parentWidget());
  GridAnalyses->setObjectName(QStringLiteral("GridAnalyses"));
  GridAnalyses->setAccessibleName(QStringLiteral("Kockázatelemzési dokumentumok"));
  GridAnalyses->setColumnWidths({60, 300, 250, 120});
  auto* analysesLayout = static_cast<QVBoxLayout*>(list().fieldPage(3)->layout());
  // Index 0 puts the grid above the group of class check boxes, and stretch 1 gives it the spare
  // height.
  analysesLayout->insertWidget(0, GridAnalyses, 1);
  // The lambda returns a reference to the member, so the colours always follow the latest
  // inclusions_.
  paintIncluded(GridAnalyses, QStringLiteral("kockazat_elemzes_kod"),
                [this]() -> const QSet<int>& { return inclusions_.analyses; });
  // Both a double click and row activation toggle the grid's current row; toggle reads that row
  // from the dataset.
  connect(GridAnalyses, &QAbstractItemView::doubleClicked, this, [this] { toggle(Included::Analysis); });
  connect(GridAnalyses, &kit::ui::DBGrid::rowActivated, this, [this] { toggle(Included::Analysis); });

  // The surveys and the psychosocial examinations.
  list().addFieldPage({}, QStringLiteral("További dokumentumok"), {});
  auto* other = static_cast<QVBoxLayout*>(list().fieldPage(4)->layout());
  // Each call adds a caption and a grid to page 4, paints its included rows and wires both toggle
  // signals for its kind; it returns the grid for naming.
  const auto addGrid = [&](const QString& title, Dataset& rows,
                           const QList<kit::data::DatasetModel::Column>& columns, const QString& keyColumn,
                           Included kind, std::function<const QSet<int>&()> included) {
    auto* label = new QLabel(title, this);
    auto* grid = new kit::ui::DBGrid(rows, columns, this);
    // The titles carry group-box spaces, which the accessible name drops.
    grid->setAccessibleName(title.trimmed());
    // The label's buddy is the grid, so the label's mnemonic moves focus to it.
    label->setBuddy(grid);
    other->addWidget(label);
    other->addWidget(grid, 1);
    paintIncluded(grid, keyColumn, std::move(included));
    connect(grid, &QAbstractItemView::doubleClicked, this, [this, kind] { toggle(kind); });
    connect(grid, &kit::ui::DBGrid::rowActivated, this, [this, kind] { toggle(kind); });
    return grid;
  };
  // The key column given here must match the one toggle reads for Survey, or toggled rows would
  // not be coloured.
  GridSurveys = addGrid(QStringLiteral(" Foglalkozás-egészségügyi dokumentumok "), *surveys_,
                        {{"technologia", "Technológia neve"}, {"datum_kelt", "Dátum"}},
                        QStringLiteral("kockazat_felmero_kod"), Included::Survey,
                        [this]() -> const QSet<int>& { return inclusions_.surveys; });
  GridSurveys->setObjectName(QStringLiteral("GridSurveys"));
  // The key column given here must match the one toggle reads for Psychosocial.
  GridPsychosocial =
      addGrid(QStringLiteral(" Pszichoszociális dokumentumok "), *psychosocial_,
              {{"sorszam", "Sorszám"}, {"nev", "Vizsgálat neve"}}, QStringLiteral("kockazat_pszelemzes_kod"),
              Included::Psychosocial, [this]() -> const QSet<int>& { return inclusions_.psychosocial; });
  GridPsychosocial->setObjectName(QStringLiteral("GridPsychosocial"));
}

// Builds page 5: the four signature memos and the company manager's read-only line.
void TFormKockazat_Ertekeles::buildSignaturesPage() {
  kit::forms::EditPanel* panel = list().addFieldPage(
      {}, QStringLiteral("Aláírások és záradék"),
      {{.caption = "Foglalkozás egészségügyi orvos:", .column = "orvos", .kind = Kind::Memo},
       {.caption = "Záradék:", .column = "zaradek", .kind = Kind::Memo},
       {.caption = "Műszaki vezető:", .column = "muszvezeto", .kind = Kind::Memo},
       {.caption = "Munkavédelmi vezető:",
        .column = "mvvezeto",
        .kind = Kind::Memo,
        .buttonCaption = "..."}});
  // Caps each memo at 60 pixels, so all four fit on the page.
  for (const char* memo : {"orvos", "zaradek", "muszvezeto", "mvvezeto"})
    panel->control(QLatin1String(memo))->setMaximumHeight(60);
  // Only mvvezeto has a "..." caption, so only it gets a picker button.
  ButtonSafetyManager = panel->button(QStringLiteral("mvvezeto"));
  connect(ButtonSafetyManager, &QPushButton::clicked, this, [this] { pickSafetyManager(); });
  auto* form = new QFormLayout;
  LabelManager = new kit::ui::ValueLabel(this);
  kit::forms::addCaptionedLine(form, QStringLiteral("A cég vezetője:"), LabelManager);
  // Index 1 places the manager's line after the first item of page 5's layout.
  static_cast<QVBoxLayout*>(list().fieldPage(5)->layout())->insertLayout(1, form);
}

// ---------------------------------------------------------------- following

void TFormKockazat_Ertekeles::beforeShowing() {
  // Each showing starts on page 0.
  list().FieldPages->setCurrentPage(0);
  // The site is read once, so all three datasets and the labels use the same partner and site.
  const AnalysisSite s = site();
  kit::ui::runCommand([&] {
    // Each document dataset is bound to the partner and site and opened again on every showing.
    for (Dataset* rows : {analyses_.get(), surveys_.get(), psychosocial_.get()}) {
      rows->setParam(QStringLiteral("pkod"), s.partner);
      rows->setParam(QStringLiteral("tkod"), s.site);
      rows->open();
    }
    // One context read fills every identification label.
    const session::DocumentContext context = session::readDocumentContext(dm_, s.partner, s.site);
    for (const auto& [column, label] : identification_) {
      // The prefix chooses the map and mid(2) drops it: "t.cim" reads "cim" from the site map,
      // "p.nev" reads "nev" from the partner map.
      const bool ofPartner = column.startsWith(QLatin1String("p."));
      label->setText((ofPartner ? context.partner : context.site).value(column.mid(2)).toString());
    }
    // The manager comes from the partner alone.
    LabelManager->setText(evaluation::partnerManager(dm_.ZConnection, s.partner));
  });
}

AnalysisSite TFormKockazat_Ertekeles::site() const {
  // The site is whatever partner and site the list query currently has as parameters.
  return {query().param(QStringLiteral("pkod")), query().param(QStringLiteral("tkod"))};
}

QVariant TFormKockazat_Ertekeles::evaluationKey() const {
  // A row being inserted has no key yet, so it counts like an empty list; browsing or editing a
  // saved row gives its kKey value.
  return query().isEmpty() || query().state() == Dataset::State::Insert ? QVariant() : query().value(kKey);
}

void TFormKockazat_Ertekeles::followEvaluation() {
  // While a new row is being inserted the reload is skipped; afterPost or afterCancel reruns it
  // once the insert ends.
  if (query().state() == Dataset::State::Insert) return;
  const QVariant key = evaluationKey();
  Dataset& j = jobs_->query();
  kit::ui::runCommand([&] {
    // With no evaluation the sets are empty, so no document row is painted.
    inclusions_ = key.isNull() ? evaluation::Inclusions{} : evaluation::readInclusions(dm_.ZConnection, key);
    // A job row being edited is left alone rather than having the list reopened under it.
    if (!j.isEditing()) {
      // With no evaluation the job list is opened with -1 in place of a key.
      j.setParam(QStringLiteral("tkod"), key.isNull() ? QVariant(-1) : key);
      j.open();
    }
  });
  // The grids repaint so their row styles read the new inclusion sets.
  for (kit::ui::DBGrid* grid : {GridAnalyses, GridSurveys, GridPsychosocial}) grid->viewport()->update();
}

bool TFormKockazat_Ertekeles::refuseWhileEditing() {
  // When the evaluation list refuses, the job list is not asked.
  return list().refuseIfEditing() || jobs_->refuseIfEditing();
}

// ---------------------------------------------------------------- keys

void TFormKockazat_Ertekeles::keyPressEvent(QKeyEvent* event) {
  // F5 and F6 print directly, F12 opens the panel, the job list gets its keys next, and only then
  // the base form.
  if (const kit::forms::PrintChoice* choice = kit::forms::choiceForKey(printChoices_, event->key())) {
    choice->print();
    return;
  }
  if (event->key() == Qt::Key_F12) {
    openPrintPanel();
    return;
  }
  // The keys of the job list go to it while the focus is in it.
  QWidget* focus = QApplication::focusWidget();
  // The job list handles keys only while the focus is on it or inside it.
  if (focus && jobs_->isAncestorOf(focus)) {
    switch (jobs_->handleKey(event)) {
      case ListPanel::KeyResult::Handled: return;
      case ListPanel::KeyResult::FocusNext:
        // The job list asked for the next field, so focus moves on from this form.
        ListPanel::focusNextField(this, [this] { return focusNextChild(); });
        return;
      // Closing the job list returns focus to the evaluation grid instead of closing the form.
      case ListPanel::KeyResult::CloseWindow: DBGrid->setFocus(); return;
      case ListPanel::KeyResult::NotHandled: break;
    }
  }
  TFormSablon02::keyPressEvent(event);
}

// ---------------------------------------------------------------- commands

bool TFormKockazat_Ertekeles::toggle(Included kind) {
  // Any kind other than Analysis or Survey uses the psychosocial list.
  Dataset& rows = kind == Included::Analysis ? *analyses_
                  : kind == Included::Survey ? *surveys_
                                             : *psychosocial_;
  // There is nothing to link without a document row, or without an evaluation either saved or
  // being entered.
  if (rows.isEmpty() || (query().isEmpty() && !query().isEditing())) return false;
  // A pending job edit blocks linking and is reported to the user.
  if (jobs_->query().isEditing()) {
    kit::ui::refusePendingEdit();
    return false;
  }
  // An evaluation being entered is saved first: a document is linked only to a saved one.
  if (query().isEditing() && !list().commandPost()) return false;
  // These key columns match those given to paintIncluded, so a linked document shows at once.
  const QString keyColumn = kind == Included::Analysis ? QStringLiteral("kockazat_elemzes_kod")
                            : kind == Included::Survey ? QStringLiteral("kockazat_felmero_kod")
                                                       : QStringLiteral("kockazat_pszelemzes_kod");
  // The document is the current row of the chosen list.
  const QVariant document = rows.value(keyColumn);
  return kit::ui::runCommand([&] {
    // After the save above, evaluationKey is the saved key; the link is flipped with a time stamp,
    // then the sets are reread and the grids repainted.
    evaluation::toggleInclusion(dm_.ZConnection, evaluationKey(), kind, document, core::stampNow(dm_));
    inclusions_ = evaluation::readInclusions(dm_.ZConnection, evaluationKey());
    for (kit::ui::DBGrid* grid : {GridAnalyses, GridSurveys, GridPsychosocial}) grid->viewport()->update();
  });
}

// Both pickers fill their fields from the signatory chosen in the maintenance picker.
bool TFormKockazat_Ertekeles::pickExaminer() {
  Dataset& d = query();
  // Needs an evaluation, either saved or being entered.
  if (d.isEmpty() && !d.isEditing()) return false;
  // If the row was already being edited, the new values stay part of that edit; otherwise the edit
  // opened here is posted at once.
  const bool wasEditing = d.isEditing();
  const maintenance::SignatoryChoice chosen = maintenance::pickSignatory(dm_, this);
  // A cancelled choice, or a row that cannot enter editing, changes nothing.
  if (chosen.cancelled || !kit::forms::editForCommand(d)) return false;
  d.setValue(QStringLiteral("vizsgvegezte"), chosen.name);
  d.setValue(QStringLiteral("beosztas"), chosen.position);
  // The result is the post's success when this command opened the edit.
  return wasEditing || list().commandPost();
}

bool TFormKockazat_Ertekeles::pickSafetyManager() {
  // The same steps as pickExaminer, writing one memo field instead of two.
  Dataset& d = query();
  if (d.isEmpty() && !d.isEditing()) return false;
  const bool wasEditing = d.isEditing();
  const maintenance::SignatoryChoice chosen = maintenance::pickSignatory(dm_, this);
  if (chosen.cancelled || !kit::forms::editForCommand(d)) return false;
  // The name over the certificate number, as printed.
  d.setValue(QStringLiteral("mvvezeto"), chosen.name + QLatin1Char('\n') + chosen.position);
  // The result is the post's success when this command opened the edit.
  return wasEditing || list().commandPost();
}

bool TFormKockazat_Ertekeles::editExposures() {
  // Needs a job row, and an evaluation not being edited.
  if (jobs_->query().isEmpty() || query().isEditing()) return false;
  // The exposure editor is shown modally over the job list's current row.
  TFormKockazatert_Ertekeles_Expozicio editor(dm_, *jobs_, this);
  editor.exec();
  return true;
}

bool TFormKockazat_Ertekeles::chooseJobTitle() {
  // Without an evaluation the user is warned, since a job title belongs to an evaluation's job.
  if (query().isEmpty()) {
    kit::ui::warn(QStringLiteral("Előbb a kockázatértékelés kell felvenni!"));
    return false;
  }
  Dataset& j = jobs_->query();
  // Needs a job, saved or being entered.
  if (j.isEmpty() && !j.isEditing()) return false;
  const std::optional<QString> chosen = kit::ui::pick(masterdata::pickers::Occupation, dm_);
  // A cancelled pick, or a job that cannot enter editing, changes nothing.
  if (!chosen || !kit::forms::editForCommand(j)) return false;
  // Both the FEOR code and the job title come from the chosen occupation.
  const JobTitle title = jobTitleOf(*chosen);
  j.setValue(QStringLiteral("feor"), title.feor);
  j.setValue(QStringLiteral("munkakor"), title.munkakor);
  // The job is posted at once, even if it was already being edited.
  return jobs_->commandPost();
}

bool TFormKockazat_Ertekeles::copyJob() {
  // Copying waits until neither list has a pending edit and needs a saved evaluation.
  if (refuseWhileEditing() || query().isEmpty()) return false;
  const std::optional<QVariant> chosen = kit::ui::pick(pickers::EvaluationJobToCopy, dm_);
  if (!chosen) return false;
  Dataset& j = jobs_->query();
  return kit::ui::runCommand([&] {
    // copyJob copies the chosen job under this evaluation and returns the new job's key; the list
    // is refreshed and moved onto it.
    const QVariant made = evaluation::copyJob(dm_.ZConnection, evaluationKey(), *chosen, core::stampNow(dm_));
    j.refresh();
    j.locate(kJobKey, made);
  });
}

// ---------------------------------------------------------------- printing

kit::report::PreparedDocument TFormKockazat_Ertekeles::printed(Print document) {
  // Builds the print input of the current evaluation.
  const Dataset& d = query();
  const AnalysisSite s = site();
  EvaluationPrint input;
  // The current evaluation row's values go in as they are.
  input.evaluation = kit::data::rowValues(d);
  input.today = kit::sys::Clock::today();
  const session::DocumentContext context = session::readDocumentContext(dm_, s.partner, s.site);
  input.partner = context.partner;
  input.site = context.site;
  input.owner = context.owner;
  input.taxNumberSwitch = context.switches.taxNumber;
  input.doctor = context.switches.doctor;
  input.logo = context.switches.logo;
  // The jobs, document names, psychosocial rows, surveys and types all come from one read by the
  // evaluation's key.
  evaluation::EvaluationPrintRows rows = evaluation::readEvaluationPrintRows(dm_.ZConnection, d.value(kKey));
  input.jobs = std::move(rows.jobs);
  input.analysisNames = std::move(rows.analysisNames);
  input.psychosocial = std::move(rows.psychosocial);
  input.surveys = std::move(rows.surveys);
  input.types = std::move(rows.types);
  input.analyses = evaluation::readIncludedAnalyses(dm_.ZConnection, d.value(kKey));
  // A stamp picture is added only when the current user can be positioned and that user's
  // o_alairas flag is false.
  if (dm_.positionCurrentUser()) {
    const Dataset& user = dm_.ZQueryUser();
    if (!user.value(QStringLiteral("o_alairas")).toBool())
      input.stamp = session::signaturePicture(user.value(QStringLiteral("u_stempli")).toBool(),
                                              user.text(QStringLiteral("stempli_nev")));
  }
  // The same input serves both documents; the choice only picks the layout.
  return kit::report::prepare(document == Print::Evaluation ? evaluationDocument(input)
                                                            : actionPlanDocument(input));
}

bool TFormKockazat_Ertekeles::print(Print document) {
  // Printing needs an evaluation and no pending edit in either list.
  if (refuseWhileEditing() || query().isEmpty()) return false;
  // The document is built inside produceAndPreview, by calling printed.
  return kit::report::produceAndPreview([this, document] { return printed(document); }, true);
}

bool TFormKockazat_Ertekeles::openPrintPanel() {
  // The same precondition as print, checked once before the panel opens.
  if (refuseWhileEditing() || query().isEmpty()) return false;
  return kit::forms::choosePrintInDialog(this, QStringLiteral("Nyomtatás előkészítése"), printChoices_);
}

}  // namespace risk
