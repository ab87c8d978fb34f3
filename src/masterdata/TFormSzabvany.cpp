/*
 * Builds one catalogue window for either standards or legislation from per-kind grid columns, edit
 * fields and sort orders, then wires the dataset hooks, the group assignment buttons, the picking
 * bar and two floating panels. When an edit begins it records the row's stored number and key;
 * after an existing standard is saved, the question panel offers the propagation, which reads the
 * row again by that key and calls replaceCitations with the remembered old number. In picking mode
 * the group column is hidden and the list is filtered by the group combo. takeChoice stores the
 * current row in a per-kind static, which lastChoice and the two free picker functions read after
 * exec returns.
 */
#include "TFormSzabvany.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CatalogueDocuments.h"
#include "CatalogueStore.h"
#include "LegalReferences.h"
#include "core/DM.h"
#include "core/StampNow.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/FramedPanel.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DataControls.h"
#include "kit/widgets/ValueLabel.h"

namespace masterdata {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;

namespace {

// One static entry per kind lasts for the whole run, and any kind other than Standards uses the
// legislation slot. Both start default-constructed, and forgetChoices sets them back to that.
CatalogueEntry& rememberedChoice(CatalogueKind kind) {
  static CatalogueEntry standard, legislation;
  return kind == CatalogueKind::Standards ? standard : legislation;
}

// The series of the Hungarian standards, offered for csoporta; another may be typed.
QStringList standardSeries() {
  return {"MSZ",    "MSZ EN", "MSZ EN ISO", "MSZ ISO", "MSZ 04", "MSZ 05",
          "MSZ 06", "MSZ 07", "MSZ 08",     "MSZ 09",  "MSZ IEC"};
}

// The caption of the button beside each group combo. assignedColumns must name exactly the columns
// whose field has this button, because the constructor looks up editPanel()->button(column) for
// each of them.
const QString kAssign = QStringLiteral("Csoportos értékadás");

std::vector<ListPanel::GridColumn> gridColumns(CatalogueKind kind) {
  // In both kinds the group column comes first, because beforeShowing hides grid column 0 in
  // picking mode, where the group filter already shows the group.
  if (kind == CatalogueKind::Standards)
    return {{"csoportb", "Csoport", 110},
            {"szam", "Szabvány száma", 150},
            {"szoveg", "Szabvány neve", 360},
            {"csoporta", "Szabvány csoport", 0}};
  return {{"csoport", "Csoport", 110}, {"szam", "Jogszabály szám", 150}, {"szoveg", "Jogszabály szöveg", 0}};
}

// Only szam is marked required in either kind, and checkRequired is asked before a group
// assignment that saves a pending edit.
std::vector<FieldSpec> fields(CatalogueKind kind) {
  if (kind == CatalogueKind::Standards)
    return {
        {.caption = "A szabvány száma:", .column = "szam", .required = true},
        {.caption = "A szabvány neve:", .column = "szoveg"},
        {.caption = "Típus csoport:",
         .column = "csoportb",
         .kind = FieldSpec::Kind::ComboText,
         .buttonCaption = kAssign},
        {.caption = "Szabvány csoport:",
         .column = "csoporta",
         .kind = FieldSpec::Kind::ComboText,
         .items = standardSeries(),
         .editable = true,
         .buttonCaption = kAssign},
        {.caption = "Megjegyzés:", .column = "megjegyzes"},
        {.caption = "Hatályos?", .column = "hatalyos", .kind = FieldSpec::Kind::Check},
        {.caption = "Angol nyelvű", .column = "angol", .kind = FieldSpec::Kind::Check},
    };
  return {
      {.caption = "A jogszabály száma:", .column = "szam", .required = true},
      {.caption = "A jogszabály neve:", .column = "szoveg"},
      {.caption = "Csoport:",
       .column = "csoport",
       .kind = FieldSpec::Kind::ComboText,
       .buttonCaption = kAssign},
      {.caption = "Hatályos?", .column = "hatalyos", .kind = FieldSpec::Kind::Check},
  };
}

// The orders of the list's column titles, as the list offers them.
std::vector<ListPanel::SortColumn> sortColumns(CatalogueKind kind, bool byGroup) {
  std::vector<ListPanel::SortColumn> columns;
  // byGroup is true for the full list (beforeShowing) and false once the list is filtered by one
  // group (filterByGroup).
  for (const CatalogueOrder& order : catalogueOrders(kind, byGroup))
    columns.push_back({order.column, order.orderBy});
  return columns;
}

// The columns a group assignment button writes, in the order of the fields.
QStringList assignedColumns(CatalogueKind kind) {
  // For standards there are two assignable columns, each with its own button and its own combo, so
  // the two can be assigned separately.
  if (kind == CatalogueKind::Standards) return {"csoportb", "csoporta"};
  return {"csoport"};
}

}  // namespace

CatalogueWindow::CatalogueWindow(core::TDM& dm, CatalogueKind kind, QWidget* parent)
    : TFormSablon02(parent), dm_(dm), kind_(kind) {
  const bool standards = kind == CatalogueKind::Standards;
  setObjectName(standards ? QStringLiteral("TFormSzabvany") : QStringLiteral("TFormJogszabaly"));
  setWindowTitle(standards ? QStringLiteral("Szabványok") : QStringLiteral("Jogszabályok felvétele"));

  setup(catalogueList(dm.ZConnection, kind), gridColumns(kind), fields(kind), QStringLiteral("szam"),
        {.searchNames = false});
  // The whole catalogue is loaded once here; beforeShowing later reloads it or filters it,
  // depending on the mode.
  listAll();

  // The number of the row as the points cite it, taken when its edit begins.
  query().beforeEdit.add([this](Dataset& d) {
    // Taken in beforeEdit, so this is the stored number before the user changes it, which is the
    // number the citing points still hold.
    numberBeforeEdit_ = d.text(QStringLiteral("szam"));
    keyEdited_ = d.value(catalogueTables(kind_).key);
  });
  list().afterSave = [this](bool inserted) {
    // An inserted row is not cited by any point yet, and an empty old number would match nothing,
    // so the question is skipped in both cases.
    if (!inserted && kind_ == CatalogueKind::Standards && !numberBeforeEdit_.isEmpty()) askAboutPropagation();
  };
  list().onPrint = [this] { print(); };
  // Each lambda captures its column by value, so each button writes only its own column.
  for (const QString& column : assignedColumns(kind))
    connect(editPanel()->button(column), &QPushButton::clicked, this,
            [this, column] { assignToSelected(column); });

  enablePicking(
      {standards ? QStringLiteral("u_szabvany") : QStringLiteral("u_jogszabaly"),
       standards ? QStringLiteral("Új szabvány felvétele") : QStringLiteral("Új jogszabály felvétele"),
       QStringLiteral("Felvétel bezárása")});
  ComboGroupFilter = new QComboBox(PanelPick);
  ComboGroupFilter->setObjectName(QStringLiteral("ComboGroupFilter"));
  ComboGroupFilter->setMinimumWidth(160);
  LabelGroupHint = new QLabel(standards ? QStringLiteral("<- válassza ki a megfelelő szabvány csoportot!")
                                        : QStringLiteral("<- válassza ki a megfelelő jogszabály csoportot!"),
                              PanelPick);
  // The hint beside the combo says what it chooses.
  ComboGroupFilter->setAccessibleName(standards ? QStringLiteral("Szabvány csoport")
                                                : QStringLiteral("Jogszabály csoport"));
  ComboGroupFilter->setAccessibleDescription(LabelGroupHint->text());
  // Indexes 0 and 1 put the combo and its hint in front of whatever enablePicking placed in the
  // bar.
  pickBarLayout->insertWidget(0, ComboGroupFilter);
  pickBarLayout->insertWidget(1, LabelGroupHint);
  // activated fires only on a user's choice, not on setCurrentIndex in readGroups, so
  // beforeShowing calls filterByGroup itself.
  connect(ComboGroupFilter, &QComboBox::activated, this, [this] { filterByGroup(); });

  // The question after an existing standard was saved.
  QVBoxLayout* panel = nullptr;
  // framedPanel returns the frame and writes the frame's inner layout through the pointer; the
  // same variable is reused for the progress panel below.
  PanelPropagate = kit::forms::framedPanel(this, "PanelPropagate", kit::ui::warningTitle(), &panel);
  PanelPropagate->setStyleSheet(QStringLiteral("QFrame#PanelPropagate { background: white; }"));
  panel->addWidget(
      new QLabel(QStringLiteral("A változtatásokat érvényesítsük a Minta és a már kész"), PanelPropagate));
  panel->addWidget(new QLabel(QStringLiteral("jegyzőkönyvekben?"), PanelPropagate));
  auto* answers = new QHBoxLayout;
  ButtonPropagateYes = new QPushButton(QStringLiteral("Igen"), PanelPropagate);
  ButtonPropagateYes->setObjectName(QStringLiteral("ButtonPropagateYes"));
  ButtonPropagateNo = new QPushButton(QStringLiteral("Nem"), PanelPropagate);
  ButtonPropagateNo->setObjectName(QStringLiteral("ButtonPropagateNo"));
  answers->addWidget(ButtonPropagateYes);
  answers->addWidget(ButtonPropagateNo);
  panel->addLayout(answers);
  connect(ButtonPropagateYes, &QPushButton::clicked, this, [this] { propagate(); });
  connect(ButtonPropagateNo, &QPushButton::clicked, this, [this] {
    PanelPropagate->hide();
    DBGrid->setFocus();
  });

  // The progress of the propagation, with the counts of points that cite the new number.
  PanelProgress =
      kit::forms::framedPanel(this, "PanelProgress", QStringLiteral("Szabvány csere folyamatban"), &panel);
  // The lambda captures panel by reference, so it must only run after panel points at the progress
  // panel's layout.
  const auto countLine = [&](const QString& caption, const char* name) {
    auto* line = new QHBoxLayout;
    auto* label = new QLabel(caption, PanelProgress);
    auto* count = new kit::ui::ValueLabel(PanelProgress);
    count->setText(QStringLiteral("..."));
    count->setObjectName(QLatin1String(name));
    count->setAccessibleName(kit::forms::captionName(caption));
    label->setBuddy(count);
    line->addWidget(label);
    line->addWidget(count);
    line->addStretch(1);
    panel->addLayout(line);
    return count;
  };
  LabelTemplateCount =
      countLine(QStringLiteral("Mintajegyzőkönyvben cserélt sorok száma:"), "LabelTemplateCount");
  LabelProtocolCount = countLine(QStringLiteral("Jegyzőkönyvben cserélt sorok száma:"), "LabelProtocolCount");
  ButtonProgressOk = new QPushButton(QStringLiteral("Rendben"), PanelProgress);
  ButtonProgressOk->setObjectName(QStringLiteral("ButtonProgressOk"));
  panel->addWidget(ButtonProgressOk, 0, Qt::AlignHCenter);
  connect(ButtonProgressOk, &QPushButton::clicked, this, [this] {
    PanelProgress->hide();
    DBGrid->setFocus();
  });
}

// Returns a copy, so a caller cannot change the entry that is remembered.
CatalogueEntry CatalogueWindow::lastChoice(CatalogueKind kind) {
  return rememberedChoice(kind);
}

void CatalogueWindow::forgetChoices() {
  rememberedChoice(CatalogueKind::Standards) = {};
  rememberedChoice(CatalogueKind::Legislation) = {};
}

// ---------------------------------------------------------------- the list

void CatalogueWindow::listAll() {
  listWholeCatalogue(query(), kind_);
}

void CatalogueWindow::beforeShowing() {
  // Groups are read first, so that the combo has its current text before filterByGroup reads it.
  readGroups();
  const bool picking = pickingMode();
  DBGrid->setColumnHidden(0, picking);  // the group column: the filter shows the group
  if (picking) {
    filterByGroup();
  } else {
    listAll();
    list().setSortColumns(sortColumns(kind_, true));
  }
  PanelPropagate->hide();
  PanelProgress->hide();
}

void CatalogueWindow::readGroups() {
  QStringList names =
      kit::forms::lookupValues(dm_.ZConnection, catalogueTables(kind_).groupTable, QStringLiteral("nev"));
  ComboGroupFilter->clear();
  ComboGroupFilter->addItems(names);
  // With no groups the index is -1, and currentText is then empty when filterByGroup passes it on.
  ComboGroupFilter->setCurrentIndex(names.isEmpty() ? -1 : 0);
  // A row belongs to a group of its own; "*" only stands for all of them in the filter.
  names.removeAll(QStringLiteral("*"));
  editPanel()->setChoices(catalogueTables(kind_).groupColumn, names);
}

void CatalogueWindow::filterByGroup() {
  // While the window is hidden (from beforeShowing), the editing check and openList are both
  // skipped, and only the query's filter and sort orders are set.
  if (isVisible() && refuseIfEditing()) return;
  filterCatalogue(query(), kind_, ComboGroupFilter->currentText());
  list().setSortColumns(sortColumns(kind_, false));
  if (isVisible()) list().openList();
}

void CatalogueWindow::showEditing(bool shown) {
  TFormSablon02::showEditing(shown);
  // Multi-selection is on only while the edit fields are shown, which is when the group assignment
  // buttons are available.
  list().setMultiSelect(shown);
}

bool CatalogueWindow::takeChoice() {
  // With an empty list the remembered choice is left as it was, and false is returned.
  if (query().isEmpty()) return false;
  rememberedChoice(kind_) = {query().text(QStringLiteral("szam")), query().text(QStringLiteral("szoveg"))};
  return true;
}

// ---------------------------------------------------------------- group assignment

void CatalogueWindow::assignToSelected(const QString& column) {
  // The keys are read before anything is saved; the first one is used afterwards to find the
  // cursor's row again.
  const QVariantList keys = list().selectedKeys();
  if (keys.isEmpty()) return;
  auto* combo = qobject_cast<QComboBox*>(editPanel()->control(column));
  const QString value = combo ? combo->currentText() : QString();
  const bool editing = query().isEditing();
  // An incomplete pending edit stops the whole assignment before any transaction starts.
  if (editing && !editPanel()->checkRequired()) return;
  // If the save and assignment fail, runCommand returns false and the refresh and refocus below
  // are skipped.
  if (!kit::ui::runCommand([&] {
        // The current row's pending edit is saved with the others: all of it or nothing.
        kit::data::Transaction transaction(dm_.ZConnection);
        if (editing) query().post();
        assignToRows(dm_.ZConnection, kind_, column, value, keys, core::stampNow(dm_));
        transaction.commit();
      }))
    return;
  // The refresh shows the values that assignToRows wrote. It runs after the commit, so a failure
  // here does not undo the assignment.
  kit::ui::runCommand([&] {
    query().refresh();
    query().locate(catalogueTables(kind_).key, keys.first());
  });
  DBGrid->setFocus();
}

// ---------------------------------------------------------------- propagation

void CatalogueWindow::placePanel(QFrame* panel) {
  // The panel is sized before it is moved, so the centring uses its final size: for example, a
  // window 800 wide and a panel 300 wide give x = 250.
  panel->adjustSize();
  panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
  panel->show();
  panel->raise();
}

void CatalogueWindow::askAboutPropagation() {
  placePanel(PanelPropagate);
  ButtonPropagateYes->setFocus();
}

void CatalogueWindow::propagate() {
  PanelPropagate->hide();
  // The saved row is read again by its key: on another page of the list, or renumbered by
  // another workstation meanwhile, it is still the one the user saved.
  std::optional<CatalogueEntry> saved;
  // A failed read leaves the question hidden and starts nothing.
  if (!kit::ui::runCommand([&] { saved = storedEntry(dm_.ZConnection, kind_, keyEdited_); })) return;
  if (!saved) {
    kit::ui::warn(QStringLiteral("A cserélni kívánt szabvány nem található!"));
    DBGrid->setFocus();
    return;
  }
  // The counts go back to "..." and the OK button is hidden, so neither the button nor Esc (see
  // keyPressEvent) closes the panel while the replacement runs.
  LabelTemplateCount->setText(QStringLiteral("..."));
  LabelProtocolCount->setText(QStringLiteral("..."));
  ButtonProgressOk->hide();
  placePanel(PanelProgress);
  // replaceCitations runs synchronously on this thread, so the panel is painted now, before the
  // work starts, instead of after it.
  PanelProgress->repaint();
  ReplacementCounts counts;
  try {
    // The old number comes from the start of the edit, and the new number and title come from the
    // row just re-read.
    counts = replaceCitations(dm_.ZConnection, numberBeforeEdit_, {}, {saved->number, saved->title, {}},
                              {.templates = true, .protocols = true});
  } catch (const kit::data::DbError& e) {
    PanelProgress->hide();
    kit::ui::showError(e);  // nothing was changed
    DBGrid->setFocus();
    return;
  }
  // The remembered number now follows the rewrite, so it again names what the points cite.
  numberBeforeEdit_ = saved->number;  // the points cite this number now
  LabelTemplateCount->setText(QString::number(counts.templates));
  LabelProtocolCount->setText(QString::number(counts.protocols));
  ButtonProgressOk->show();
  ButtonProgressOk->setFocus();
}

// ---------------------------------------------------------------- printing

void CatalogueWindow::print() {
  // DatasetRows reads through the query itself, so the current row is saved here and restored
  // after the preview.
  const int home = query().currentRow();
  kit::report::DatasetRows rows(query());
  kit::report::produceAndPreview([&] { return kit::report::prepare(catalogueListDocument(kind_, rows)); },
                                 false);
  query().moveTo(home);
}

void CatalogueWindow::keyPressEvent(QKeyEvent* event) {
  // Esc answers the open question with no.
  if (event->key() == Qt::Key_Escape && PanelPropagate->isVisible()) {
    // Esc on the open question acts as the "Nem" button.
    ButtonPropagateNo->click();
    return;
  }
  if (event->key() == Qt::Key_Escape && PanelProgress->isVisible()) {
    // While the replacement runs the OK button is hidden and Esc is swallowed; once it is shown,
    // Esc acts as the OK button.
    if (ButtonProgressOk->isVisible()) ButtonProgressOk->click();
    return;
  }
  TFormSablon02::keyPressEvent(event);
}

// The window lives on the stack only for the exec, and the result is read from the static
// afterwards. If the user leaves without choosing, this returns the previous choice, or a default
// entry before any choice was made.
CatalogueEntry pickFromCatalogue(core::TDM& dm, CatalogueKind kind, QWidget* parent) {
  CatalogueWindow window(dm, kind, parent);
  window.setPickingMode(true);
  window.exec();
  return CatalogueWindow::lastChoice(kind);
}

std::optional<CatalogueEntry> chooseFromCatalogue(core::TDM& dm, CatalogueKind kind, QWidget* parent) {
  CatalogueWindow window(dm, kind, parent);
  window.setPickingMode(true);
  window.exec();
  // Leaving with a cancel gives nothing here, even when an earlier choice of the run is still
  // remembered.
  if (window.cancelled()) return std::nullopt;
  return CatalogueWindow::lastChoice(kind);
}

}  // namespace masterdata
