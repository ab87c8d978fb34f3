/*
 * A dialog that replaces one cited standard or act with another in template and inspection
 * protocols. The left side lists the items cited, queried by prepareCitedItems with the last
 * filter taken; the read-only fields under it follow the current row. The right side stacks the
 * two catalogues, showing the one for kind_. takeOver copies the current catalogue entry into the
 * new-value fields, and replace() passes the old number and point and the new values to
 * replaceCitations, then runs the cited query again. Widgets are placed by hand in resizeEvent:
 * the content is centred above a fixed bottom bar, and the query panel floats over both. The cited
 * list is first queried only after the user confirms in that panel or picks a kind.
 */
#include "TFormGep_SzJCsere.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "CitationListDocument.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/forms/EditPanel.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/FramedPanel.h"
#include "kit/forms/ListPanel.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"

namespace masterdata {

using kit::data::Dataset;
using kit::forms::ListPanel;

namespace {

// The content's width: the two lists side by side, centred in a wider window.
constexpr int kContentWidth = 1180;
// The height of the command bar at the bottom.
constexpr int kBottomBar = 45;

// Bolds a copy of the label's own font, so the size and family stay as inherited.
QLabel* boldLabel(const QString& text, QWidget* parent, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// Maximum length comes from the citation field constants. The old-value fields are read-only and
// the new-value fields editable.
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength, bool readOnly) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  edit->setReadOnly(readOnly);
  return edit;
}

// A read-only list without fields and commands: a grid with its search field.
ListPanel* readOnlyList(std::unique_ptr<Dataset> query, const std::vector<ListPanel::GridColumn>& columns,
                        const QString& searchColumn, QWidget* parent, const char* name) {
  // No edit fields, no paging, no commands and no name search. The navigation panel is hidden,
  // leaving only the grid and its search field.
  auto* list = new ListPanel(std::move(query), columns, {}, searchColumn,
                             {.paged = false, .buttons = {}, .searchNames = false}, nullptr, parent);
  list->setObjectName(QLatin1String(name));
  list->DBNavPanel->hide();
  return list;
}

// Any kind other than Standard gets the legislation title; catalogueTitle and catalogue() split
// the kinds the same way.
QString citedTitle(CitationKind kind) {
  return kind == CitationKind::Standard ? QStringLiteral("Alkalmazott szabványok")
                                        : QStringLiteral("Alkalmazott jogszabályok");
}

QString catalogueTitle(CitationKind kind) {
  return kind == CitationKind::Standard ? QStringLiteral("Adatbázisban lévő szabványok")
                                        : QStringLiteral("Adatbázisban lévő jogszabályok");
}

}  // namespace

// Building order matters: the titles read kind_, the bottom bar and query panel need content_ to
// exist, and the final showKind() sets titles, marks and the shown catalogue for the starting
// kind.
TFormGep_SzJCsere::TFormGep_SzJCsere(core::TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormGep_SzJCsere"));
  setWindowTitle(QStringLiteral("Szabvány - Jogszabály csere"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  setMinimumSize(795, 498);
  resize(1200, 760);
  // The window opens maximized; the resize sets the size it takes when restored.
  setWindowState(Qt::WindowMaximized);

  // content_ is a plain child with no dialog layout; resizeEvent gives it its geometry, as it does
  // the bottom bar.
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("PanelClient"));
  auto* layout = new QVBoxLayout(content_);
  layout->setContentsMargins(4, 6, 4, 4);
  auto* header =
      boldLabel(QStringLiteral("Szabványok és jogszabályok cserélye minta- és vizsgálati jegyzőkönyvekben"),
                content_, "LabelHeader");
  QFont large = header->font();
  // The header is 1.3 times the inherited point size.
  large.setPointSizeF(large.pointSizeF() * 1.3);
  header->setFont(large);
  header->setAlignment(Qt::AlignHCenter);
  layout->addWidget(header);
  layout->addWidget(buildKindBar());
  auto* sides = new QHBoxLayout;
  sides->setSpacing(12);
  sides->addWidget(buildCitedSide(), 1);
  sides->addWidget(buildCatalogueSide(), 1);
  layout->addLayout(sides, 1);
  buildBottomBar();
  buildQueryPanel();
  showKind();
}

TFormGep_SzJCsere::~TFormGep_SzJCsere() = default;

// ---------------------------------------------------------------- building

QWidget* TFormGep_SzJCsere::buildKindBar() {
  auto* bar = new QWidget(content_);
  bar->setObjectName(QStringLiteral("PanelKind"));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 4, 0, 4);
  // Each button with the mark under it that shows the kind listed.
  const auto kindButton = [&](const QString& caption, const char* name, QFrame** mark) {
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    QPushButton* button = kit::forms::commandButton(bar, caption, name, kit::forms::ButtonFocus::None);
    button->setMinimumWidth(140);
    *mark = new QFrame(bar);
    (*mark)->setFixedHeight(4);
    // The mark uses the palette's highlight colour; showKind shows only the mark of the current
    // kind.
    kit::ui::paintBackground(*mark, palette().color(QPalette::Highlight));
    // The mark keeps its place while hidden, so that the buttons do not move.
    QSizePolicy policy = (*mark)->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    (*mark)->setSizePolicy(policy);
    column->addWidget(button);
    column->addWidget(*mark);
    layout->addLayout(column);
    return button;
  };
  ButtonJogszabaly = kindButton(QStringLiteral("Jogszabály"), "ButtonJogszabaly", &markJogszabaly_);
  ButtonSzabvany = kindButton(QStringLiteral("Szabvány"), "ButtonSzabvany", &markSzabvany_);
  layout->addStretch(1);
  // Choosing a kind runs the cited query again, taking the filter from the query panel's current
  // settings.
  connect(ButtonJogszabaly, &QPushButton::clicked, this, [this] { chooseKind(CitationKind::Legislation); });
  connect(ButtonSzabvany, &QPushButton::clicked, this, [this] { chooseKind(CitationKind::Standard); });
  return bar;
}

QWidget* TFormGep_SzJCsere::buildCitedSide() {
  auto* side = new QWidget(content_);
  side->setObjectName(QStringLiteral("PanelCited"));
  auto* layout = new QVBoxLayout(side);
  layout->setContentsMargins(0, 0, 0, 0);
  LabelCitedTitle = boldLabel(citedTitle(kind_), side, "LabelCitedTitle");
  layout->addWidget(LabelCitedTitle);
  cited_ = readOnlyList(citedItemsList(dm_.ZConnection),
                        {{QStringLiteral("jogszabnev"), QStringLiteral("Szabvány - Jogszabály neve"), 0}},
                        QStringLiteral("jogszabnev"), side, "PanelCitedList");
  cited_->DBGrid->setObjectName(QStringLiteral("DBGridCited"));
  layout->addWidget(cited_, 1);

  auto* count = new QHBoxLayout;
  count->addWidget(new QLabel(QStringLiteral("Tételek száma:"), side));
  LabelCitedCount = new QLabel(QStringLiteral("0"), side);
  LabelCitedCount->setObjectName(QStringLiteral("LabelCitedCount"));
  count->addWidget(LabelCitedCount);
  count->addStretch(1);
  layout->addLayout(count);

  auto* form = new QFormLayout;
  // The old number, point and text are read-only. followCitedItem fills them from the current
  // cited row.
  EditOldNumber = lineEdit(side, "EditOldNumber", kCitationNumberLength, true);
  EditOldPoint = lineEdit(side, "EditOldPoint", kCitationPointLength, true);
  MemoOldTitle = new QPlainTextEdit(side);
  MemoOldTitle->setObjectName(QStringLiteral("MemoOldTitle"));
  MemoOldTitle->setReadOnly(true);
  // Tab leaves the memo instead of inserting a tab character.
  MemoOldTitle->setTabChangesFocus(true);
  MemoOldTitle->setFixedHeight(64);
  kit::forms::addCaptionedLine(form, QStringLiteral("Szám:"), EditOldNumber);
  kit::forms::addCaptionedLine(form, QStringLiteral("Pont:"), EditOldPoint);
  kit::forms::addCaptionedLine(form, QStringLiteral("Szöveg:"), MemoOldTitle);
  layout->addLayout(form);

  auto* buttons = new QHBoxLayout;
  ButtonRefresh = kit::forms::commandButton(side, QStringLiteral("Frissítés"), "ButtonRefresh",
                                            kit::forms::ButtonFocus::None);
  ButtonPrintList = kit::forms::commandButton(side, QStringLiteral("Lista nyomtatása"), "ButtonPrintList",
                                              kit::forms::ButtonFocus::None);
  buttons->addWidget(ButtonRefresh);
  buttons->addWidget(ButtonPrintList);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  // Refresh repeats the query with lastFilter_. Panel settings changed since then take effect only
  // through "Igen" or a kind button.
  connect(ButtonRefresh, &QPushButton::clicked, this, [this] { refreshCitedItems(); });
  connect(ButtonPrintList, &QPushButton::clicked, this, [this] { printList(); });

  Dataset& items = cited_->query();
  // Both a row change and a reset of the query update the old-value fields, so they never show
  // values from a closed or replaced result.
  connect(&items, &Dataset::currentRowChanged, this, [this] { followCitedItem(); });
  connect(&items, &Dataset::reset, this, [this] { followCitedItem(); });
  return side;
}

QWidget* TFormGep_SzJCsere::buildCatalogueSide() {
  auto* side = new QWidget(content_);
  side->setObjectName(QStringLiteral("PanelCatalogue"));
  auto* layout = new QVBoxLayout(side);
  layout->setContentsMargins(0, 0, 0, 0);
  LabelCatalogueTitle = boldLabel(catalogueTitle(kind_), side, "LabelCatalogueTitle");
  layout->addWidget(LabelCatalogueTitle);

  catalogues_ = new QStackedWidget(side);
  // Both catalogues share the same columns and search on "szam"; only the query's kind differs.
  const auto catalogueList = [this](CitationKind kind, const char* name) {
    ListPanel* list = readOnlyList(citationCatalogue(dm_.ZConnection, kind),
                                   {{QStringLiteral("szam"), QStringLiteral("Szám"), 170},
                                    {QStringLiteral("szoveg"), QStringLiteral("Szöveg"), 0}},
                                   QStringLiteral("szam"), catalogues_, name);
    list->setSearchColumns({{QStringLiteral("szam"), QStringLiteral("Keresés számra:")}});
    // Numbers of standards and acts are looked up from their first letter: a letter typed into
    // the list opens the search field, other keys do not.
    disconnect(list->DBGrid, &kit::ui::DBGrid::searchRequested, list, nullptr);
    // Only text whose first character has a code above 64 opens the search. "M" (77) and lowercase
    // letters open it, while "1" (49) or a space (32) does not, so digits and blanks stay with the
    // grid.
    connect(list->DBGrid, &kit::ui::DBGrid::searchRequested, list, [list](const QString& typed) {
      if (!typed.isEmpty() && typed.at(0).unicode() > 64) list->openSearch(typed);
    });
    // Both lists live in the stack; showKind selects the page for kind_.
    catalogues_->addWidget(list);
    return list;
  };
  standards_ = catalogueList(CitationKind::Standard, "PanelStandards");
  standards_->DBGrid->setObjectName(QStringLiteral("DBGridStandards"));
  standards_->DBGrid->setAccessibleName(catalogueTitle(CitationKind::Standard));
  legislation_ = catalogueList(CitationKind::Legislation, "PanelLegislation");
  legislation_->DBGrid->setObjectName(QStringLiteral("DBGridLegislation"));
  legislation_->DBGrid->setAccessibleName(catalogueTitle(CitationKind::Legislation));
  layout->addWidget(catalogues_, 1);

  auto* count = new QHBoxLayout;
  count->addWidget(new QLabel(QStringLiteral("Tételek száma:"), side));
  LabelCatalogueCount = new QLabel(QStringLiteral("0"), side);
  LabelCatalogueCount->setObjectName(QStringLiteral("LabelCatalogueCount"));
  count->addWidget(LabelCatalogueCount);
  count->addStretch(1);
  ButtonTake =
      kit::forms::commandButton(side, QStringLiteral("Átvétel"), "ButtonTake", kit::forms::ButtonFocus::None);
  ButtonClear =
      kit::forms::commandButton(side, QStringLiteral("Törlés"), "ButtonClear", kit::forms::ButtonFocus::None);
  ButtonTake->setToolTip(QStringLiteral("A kijelölt elem átvétele új szabványnak vagy jogszabálynak"));
  // The tooltip matches clearReplacement(), which leaves the new text untouched.
  ButtonClear->setToolTip(QStringLiteral("Az új szám és az új pont törlése"));
  count->addWidget(ButtonTake);
  count->addWidget(ButtonClear);
  layout->addLayout(count);
  connect(ButtonTake, &QPushButton::clicked, this, [this] { takeOver(); });
  connect(ButtonClear, &QPushButton::clicked, this, [this] { clearReplacement(); });

  auto* form = new QFormLayout;
  EditNewNumber = lineEdit(side, "EditNewNumber", kCitationNumberLength, false);
  EditNewTitle = lineEdit(side, "EditNewTitle", kCitationTitleLength, false);
  EditNewPoint = lineEdit(side, "EditNewPoint", kCitationPointLength, false);
  kit::forms::addCaptionedLine(form, QStringLiteral("Új szám:"), EditNewNumber);
  kit::forms::addCaptionedLine(form, QStringLiteral("Új szöveg:"), EditNewTitle);
  kit::forms::addCaptionedLine(form, QStringLiteral("Új pont:"), EditNewPoint);
  layout->addLayout(form);
  // Lines up with the buttons under the list of cited items.
  layout->addSpacing(ButtonRefresh->sizeHint().height());
  return side;
}

QWidget* TFormGep_SzJCsere::buildBottomBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("DBNavPanel"));
  bottomBar_ = bar;
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->addStretch(1);
  ButtonNewQuery = kit::forms::commandButton(bar, QStringLiteral("Új lekérdezés indítása"), "ButtonNewQuery",
                                             kit::forms::ButtonFocus::None);
  ButtonReplace = kit::forms::commandButton(bar, QStringLiteral("Csere indítása"), "ButtonReplace",
                                            kit::forms::ButtonFocus::None);
  // By default the replacement touches template protocols only.
  CheckTemplates = new QCheckBox(QStringLiteral("Mintajegyzőkönyvekben"), bar);
  CheckTemplates->setObjectName(QStringLiteral("CheckTemplates"));
  CheckTemplates->setChecked(true);
  CheckProtocols = new QCheckBox(QStringLiteral("Vizsgálati jegyzőkönyvekben"), bar);
  CheckProtocols->setObjectName(QStringLiteral("CheckProtocols"));
  CheckProtocols->setChecked(false);
  // A framed, right-aligned counter starting at "0"; replace() writes the counts reported for each
  // scope into it.
  const auto counter = [bar](const char* name, const QString& hint) {
    auto* label = new QLabel(QStringLiteral("0"), bar);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(50);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setToolTip(hint);
    return label;
  };
  LabelTemplatesCount = counter("LabelTemplatesCount",
                                QStringLiteral("Az új hivatkozást tartalmazó mintajegyzőkönyv-pontok száma"));
  LabelProtocolsCount =
      counter("LabelProtocolsCount",
              QStringLiteral("Az új hivatkozást tartalmazó vizsgálati jegyzőkönyv-pontok száma"));
  layout->addWidget(ButtonNewQuery);
  layout->addSpacing(8);
  layout->addWidget(ButtonReplace);
  layout->addSpacing(16);
  layout->addWidget(CheckTemplates);
  layout->addWidget(LabelTemplatesCount);
  layout->addSpacing(16);
  layout->addWidget(CheckProtocols);
  layout->addWidget(LabelProtocolsCount);
  layout->addStretch(1);
  connect(ButtonNewQuery, &QPushButton::clicked, this, [this] { showQueryPanel(); });
  connect(ButtonReplace, &QPushButton::clicked, this, [this] { replace(); });
  return bar;
}

// The panel is not placed in any layout. placeQueryPanel centres it over the dialog each time it
// is shown and on resize.
void TFormGep_SzJCsere::buildQueryPanel() {
  QVBoxLayout* layout = nullptr;
  PanelQuery =
      kit::forms::framedPanel(this, "PanelQuery", QStringLiteral("Figyelmeztetés a felhasználónak"), &layout);
  layout->setContentsMargins(12, 10, 12, 10);
  auto* text = new QLabel(QStringLiteral("Az alkalmazott szabványok lekérdezése több percig is\n"
                                         "eltarthat. Szeretné folytatni a folyamatot?"),
                          PanelQuery);
  text->setObjectName(QStringLiteral("LabelQueryText"));
  layout->addWidget(text);
  RadioQuick = new QRadioButton(QStringLiteral("Gyors keresés - kimaradhatnak elemek (1-2 sec)"), PanelQuery);
  RadioQuick->setObjectName(QStringLiteral("RadioQuick"));
  RadioSlow = new QRadioButton(QStringLiteral("Lassú keresés - minden elem szerepel (2-5 perc)"), PanelQuery);
  RadioSlow->setObjectName(QStringLiteral("RadioSlow"));
  // The quick search is the default choice.
  RadioQuick->setChecked(true);
  layout->addWidget(RadioQuick);
  layout->addWidget(RadioSlow);
  auto* filters = new QGroupBox(QStringLiteral(" Szűrési feltételek "), PanelQuery);
  filters->setObjectName(QStringLiteral("GroupFilters"));
  auto* filterLayout = new QVBoxLayout(filters);
  CheckNotInForce = new QCheckBox(QStringLiteral("Már nem hatályos elemekre szűrés"), filters);
  CheckNotInForce->setObjectName(QStringLiteral("CheckNotInForce"));
  CheckEnglish = new QCheckBox(QStringLiteral("Angol nyelvű elemekre szűrés"), filters);
  CheckEnglish->setObjectName(QStringLiteral("CheckEnglish"));
  filterLayout->addWidget(CheckNotInForce);
  filterLayout->addWidget(CheckEnglish);
  layout->addWidget(filters);
  auto* buttons = new QHBoxLayout;
  ButtonYes = new QPushButton(QStringLiteral("Igen"), PanelQuery);
  ButtonYes->setObjectName(QStringLiteral("ButtonYes"));
  ButtonNo = new QPushButton(QStringLiteral("Nem"), PanelQuery);
  ButtonNo->setObjectName(QStringLiteral("ButtonNo"));
  buttons->addStretch(1);
  buttons->addWidget(ButtonYes);
  buttons->addWidget(ButtonNo);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  connect(ButtonYes, &QPushButton::clicked, this, [this] { startQuery(); });
  // "Nem" closes the whole dialog, not just the panel.
  connect(ButtonNo, &QPushButton::clicked, this, [this] { reject(); });
}

// ---------------------------------------------------------------- lists

ListPanel& TFormGep_SzJCsere::catalogue(CitationKind kind) const {
  return kind == CitationKind::Standard ? *standards_ : *legislation_;
}

ListPanel& TFormGep_SzJCsere::catalogue() const {
  return catalogue(kind_);
}

// Read from the widgets at the moment of the call; runCitedItems keeps the result for later
// refreshes.
CitedItemsFilter TFormGep_SzJCsere::filter() const {
  return {.kind = kind_,
          .slowSearch = RadioSlow->isChecked(),
          .notInForceOnly = CheckNotInForce->isChecked(),
          .englishOnly = CheckEnglish->isChecked()};
}

void TFormGep_SzJCsere::chooseKind(CitationKind kind) {
  kind_ = kind;
  runCitedItems();
}

// The panel is sized and centred for the current window before showing. raise() keeps it above the
// content and bottom bar.
void TFormGep_SzJCsere::showQueryPanel() {
  placeQueryPanel();
  PanelQuery->show();
  PanelQuery->raise();
  ButtonYes->setFocus();
}

void TFormGep_SzJCsere::startQuery() {
  PanelQuery->hide();
  runCitedItems();
  cited_->DBGrid->setFocus();
}

// The filter is snapshotted here, so refreshCitedItems repeats exactly this query.
void TFormGep_SzJCsere::runCitedItems() {
  lastFilter_ = filter();
  refreshCitedItems();
}

void TFormGep_SzJCsere::refreshCitedItems() {
  Dataset& items = cited_->query();
  // The query is closed before prepareCitedItems changes it for the new filter.
  items.close();
  prepareCitedItems(items, lastFilter_);
  cited_->openList();  // shows the server's message when it fails
  // Titles and counts are shown again after every query, so the count matches the result just
  // opened.
  showKind();
}

// Brings titles, accessible name, kind marks, the shown catalogue and both counts in line with
// kind_. The catalogue count is for the current kind only.
void TFormGep_SzJCsere::showKind() {
  const bool standard = kind_ == CitationKind::Standard;
  LabelCitedTitle->setText(citedTitle(kind_));
  cited_->DBGrid->setAccessibleName(citedTitle(kind_));
  LabelCatalogueTitle->setText(catalogueTitle(kind_));
  markSzabvany_->setVisible(standard);
  markJogszabaly_->setVisible(!standard);
  catalogues_->setCurrentWidget(&catalogue());
  LabelCitedCount->setText(QString::number(cited_->query().recordCount()));
  LabelCatalogueCount->setText(QString::number(catalogue().query().recordCount()));
}

// With a closed or empty list all three old-value fields are emptied.
void TFormGep_SzJCsere::followCitedItem() {
  const Dataset& items = cited_->query();
  const bool row = items.isOpen() && !items.isEmpty();
  EditOldNumber->setText(row ? items.text(QStringLiteral("jogszabszam")) : QString());
  EditOldPoint->setText(row ? items.text(QStringLiteral("jogszabpont")) : QString());
  MemoOldTitle->setPlainText(row ? items.text(QStringLiteral("jogszabszov")) : QString());
}

// ---------------------------------------------------------------- replacement

void TFormGep_SzJCsere::takeOver() {
  // All three new fields are cleared first, so taking from an empty catalogue leaves them blank.
  // The point is never filled from the catalogue.
  EditNewNumber->clear();
  EditNewTitle->clear();
  EditNewPoint->clear();
  const Dataset& list = catalogue().query();
  if (!list.isOpen() || list.isEmpty()) return;
  EditNewNumber->setText(list.text(QStringLiteral("szam")));
  EditNewTitle->setText(list.text(QStringLiteral("szoveg")));
  // The cursor goes to position 0, so the start of a long text is visible.
  EditNewTitle->setCursorPosition(0);
}

void TFormGep_SzJCsere::clearReplacement() {
  EditNewNumber->clear();
  EditNewPoint->clear();
}

bool TFormGep_SzJCsere::replace() {
  // The counters are reset first, so an early return or failure never leaves counts from an
  // earlier run.
  LabelTemplatesCount->setText(QStringLiteral("0"));
  LabelProtocolsCount->setText(QStringLiteral("0"));
  Dataset& items = cited_->query();
  // Without a current cited row there is nothing to replace, and no message is shown.
  if (!items.isOpen() || items.isEmpty()) return false;
  const QString number = EditNewNumber->text().trimmed();
  if (number.isEmpty()) {
    kit::ui::warn(missingNumberMessage());
    EditNewNumber->setFocus();
    return false;
  }
  const ReplacementScope scope{.templates = CheckTemplates->isChecked(),
                               .protocols = CheckProtocols->isChecked()};
  // If neither scope is checked, the method returns false without a message.
  if (!scope.templates && !scope.protocols) return false;
  ReplacementCounts counts;
  if (!kit::ui::runCommand([&] {
        counts =
            replaceCitations(dm_.ZConnection, items.text(QStringLiteral("jogszabszam")),
                             items.text(QStringLiteral("jogszabpont")),
                             {number, EditNewTitle->text().trimmed(), EditNewPoint->text().trimmed()}, scope);
      }))
    return false;
  // A negative count leaves its label at 0.
  if (counts.templates >= 0) LabelTemplatesCount->setText(QString::number(counts.templates));
  if (counts.protocols >= 0) LabelProtocolsCount->setText(QString::number(counts.protocols));
  // The list shows the citations as they are now.
  refreshCitedItems();
  return true;
}

// ---------------------------------------------------------------- printing

bool TFormGep_SzJCsere::printList() {
  Dataset& items = cited_->query();
  if (!items.isOpen() || items.isEmpty()) return false;
  // The current row is kept because the report walks the dataset through DatasetRows; moveTo
  // restores it afterwards.
  const int row = items.currentRow();
  kit::report::DatasetRows rows(items);
  bool shown = false;
  const bool made =
      kit::report::produceAndPreview([&] { return kit::report::prepare(citationListDocument(rows)); }, false,
                                     [&](kit::report::PreparedDocument document, bool composite) {
                                       shown = true;
                                       kit::report::showPreview(std::move(document), composite);
                                     });
  items.moveTo(row);
  // True only if the document was produced and the preview callback ran.
  return made && shown;
}

// ---------------------------------------------------------------- events

void TFormGep_SzJCsere::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events skip everything below, including reopening the catalogues and
  // resetting the kind.
  if (event->spontaneous()) return;
  if (auto* env = kit::ui::installedFormEnvironment()) {
    const kit::ui::FormColors colors = env->colors();
    kit::ui::paintBackground(this, colors.form);
    kit::ui::paintBackground(PanelQuery, colors.panel);
    kit::ui::paintBackground(bottomBar_, colors.dbNav);
    // Each list applies its colours itself.
    for (ListPanel* list : {cited_, standards_, legislation_}) list->applyColors();
  }
  // Both catalogues are opened on every non-spontaneous show, and the kind goes back to Standard.
  standards_->openList();
  legislation_->openList();
  kind_ = CitationKind::Standard;
  showKind();
  // The cited query, which can take minutes, runs only after "Igen" in this panel.
  showQueryPanel();
}

void TFormGep_SzJCsere::placeQueryPanel() {
  // The panel is at least 440 pixels wide and stays 20 pixels smaller than the dialog each way.
  // For a 795×498 dialog and a 380×260 hint, it becomes 440×260 at (177, 119).
  const QSize size = PanelQuery->sizeHint().expandedTo(QSize(440, 0)).boundedTo(this->size() - QSize(20, 20));
  PanelQuery->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                          size.height());
}

void TFormGep_SzJCsere::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The content keeps its width, centred, and fills the height above the command bar.
  const int w = width(), h = height();
  // For example, w = 1920 gives 1180 wide at x = 370, and w = 1000 gives 992 wide at x = 4.
  const int contentWidth = qMin(kContentWidth, w - 8);
  // The content fills the height left above the 45-pixel bar.
  content_->setGeometry((w - contentWidth) / 2, 0, contentWidth, h - kBottomBar);
  bottomBar_->setGeometry(0, h - kBottomBar, w, kBottomBar);
  // A visible panel is centred again for the new size.
  if (PanelQuery->isVisible()) placeQueryPanel();
}

// Returns the list whose grid or search field has focus, or null when focus is elsewhere.
ListPanel* TFormGep_SzJCsere::listOfFocus() const {
  QWidget* focus = QApplication::focusWidget();
  for (ListPanel* list : {cited_, standards_, legislation_})
    if (focus && (focus == list->EditFind || focus == list->DBGrid)) return list;
  return nullptr;
}

void TFormGep_SzJCsere::keyPressEvent(QKeyEvent* event) {
  QWidget* focus = QApplication::focusWidget();
  ListPanel* list = listOfFocus();
  const bool inFind = list && focus == list->EditFind;
  // Esc first closes an open search and only otherwise closes the dialog. Enter closes a search,
  // goes to the base class in a grid, and elsewhere moves focus on instead of pressing a default
  // button. F5 prints the list.
  switch (event->key()) {
    case Qt::Key_Escape:
      if (inFind)
        list->closeSearch();
      else
        reject();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (inFind) {
        list->closeSearch();
        return;
      }
      if (list) break;  // a grid keeps its own Enter
      focusNextChild();
      return;
    case Qt::Key_F5: printList(); return;
    default: break;
  }
  QDialog::keyPressEvent(event);
}

// All three queries are closed on every way out, whether accept, reject or Esc, before the dialog
// finishes.
void TFormGep_SzJCsere::done(int result) {
  for (ListPanel* list : {cited_, standards_, legislation_}) list->query().close();
  QDialog::done(result);
}

}  // namespace masterdata
