/*
 * A modal picker of a point from a template. The template list sits on the left, the points of the
 * current template on the right, and the current point's text columns are shown read-only below.
 * Moving in the templates re-parameterises and reopens the points query, and moving in the points
 * refreshes the memos; both work through the datasets' afterScroll and afterOpen hooks. pick()
 * runs the dialog and returns the chosen keys with every field of the point, or nothing on any
 * other close. Every close records the current template and point under the picker's name, and the
 * next show of a picker with that name returns there.
 */
#include "TemplatePointPicker.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "FormPieces.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/TableStatements.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DepthTints.h"

namespace kit::forms {

using kit::data::Dataset;

namespace {

// The template and point current when a picker last closed, by the picker's name, for the run
// of the program.
struct Position {
  // Both keys are invalid QVariants when nothing has been recorded.
  QVariant templateKey;
  QVariant pointKey;
};
QHash<QString, Position>& positions() {
  // A function-local static: it is built on first use, shared by every picker and emptied only by
  // forgetPositions.
  static QHash<QString, Position> all;
  return all;
}

// Key columns are named after their table, so table "p" keys by "p_kod"; restorePosition also
// reads a point's template key from "p_tkod".
QString keyOf(const QString& table) {
  return table + QStringLiteral("_kod");
}

}  // namespace

TemplatePointPicker::TemplatePointPicker(kit::data::Connection& connection, Description description,
                                         QWidget* parent)
    : QDialog(parent), description_(std::move(description)) {
  const Description& d = description_;
  setObjectName(d.name);
  setWindowTitle(d.title);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  setMinimumSize(900, 560);
  resize(1100, 720);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  templates_ = new ListPanel(kit::data::tableQuery(connection, d.templateTable, d.templateQuery),
                             d.templateColumns, {}, d.searchColumn,
                             {.paged = true, .buttons = {}, .searchNames = false}, nullptr, splitter);
  // The templates' own command bar is hidden; the picker's bar below carries the commands.
  templates_->DBNavPanel->hide();
  PanelMinta = templates_;
  DBGridMinta = templates_->DBGrid;
  DBGridMinta->setObjectName(QStringLiteral("DBGridMinta"));
  DBGridMinta->setAccessibleName(d.templateListName);

  points_ = kit::data::pointsOfTemplate(connection, d.pointTable);
  QList<kit::data::DatasetModel::Column> pointColumns;
  QList<int> widths;
  for (const ListPanel::GridColumn& c : d.pointColumns) {
    pointColumns.append({c.column, c.title});
    widths.append(c.width);
  }
  DBGridPont = new kit::ui::DBGrid(*points_, pointColumns, splitter);
  DBGridPont->setObjectName(QStringLiteral("DBGridPont"));
  DBGridPont->setAccessibleName(d.pointListName);
  DBGridPont->setColumnWidths(widths);
  // Point rows are tinted by the value of their "melyseg" column.
  DBGridPont->datasetModel().setRowStyle(kit::ui::depthTintRowStyle(QStringLiteral("melyseg")));
  splitter->addWidget(templates_);
  splitter->addWidget(DBGridPont);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({500, 600});
  layout->addWidget(splitter, 1);

  // The point's texts, side by side.
  auto* texts = new QHBoxLayout;
  for (const auto& [column, caption] : d.texts) {
    auto* box = new QVBoxLayout;
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo_") + column);
    memo->setReadOnly(true);
    memo->setFixedHeight(110);
    auto* label = new QLabel(caption, this);
    label->setBuddy(memo);
    // The accessible name is the caption without colons and surrounding spaces, so "Text:" becomes
    // "Text".
    memo->setAccessibleName(QString(caption).remove(QLatin1Char(':')).trimmed());
    box->addWidget(label);
    box->addWidget(memo);
    texts->addLayout(box, 1);
    // Memos are appended in the order of d.texts, so showPointTexts can pair Memos[i] with
    // texts[i].
    Memos.push_back(memo);
  }
  layout->addLayout(texts);

  auto* bar = new QHBoxLayout;
  // The box exists only when the description offers it; otherwise CheckSubPoints stays null and
  // every use of it checks for that.
  if (d.offerSubPoints) {
    CheckSubPoints = new QCheckBox(QStringLiteral("Az alpontokat is másolja"), this);
    CheckSubPoints->setObjectName(QStringLiteral("CheckSubPoints"));
    bar->addWidget(CheckSubPoints);
  }
  ButtonPick = commandButton(this, QStringLiteral("Kiválasztás"), "ButtonPick");
  ButtonExit = commandButton(this, QStringLiteral("Kilépés"), "ButtonExit");
  bar->addStretch(1);
  bar->addWidget(ButtonPick);
  bar->addWidget(ButtonExit);
  layout->addLayout(bar);
  connect(ButtonPick, &QPushButton::clicked, this, [this] { choose(); });
  connect(ButtonExit, &QPushButton::clicked, this, [this] { reject(); });

  // The points follow the template under the cursor; the texts the point.
  Dataset& t = templates_->query();
  // afterOpen covers the first open and every reload, and afterScroll covers each row change; both
  // reload the points, which then refresh the texts through the points' own hooks.
  t.afterScroll.add([this](Dataset&) { followTemplate(); });
  t.afterOpen.add([this](Dataset&) { followTemplate(); });
  points_->afterScroll.add([this](Dataset&) { showPointTexts(); });
  points_->afterOpen.add([this](Dataset&) { showPointTexts(); });
  // Enter on a template leads to its points; on a point it chooses the point.
  connect(DBGridMinta, &kit::ui::DBGrid::rowActivated, this, [this] { DBGridPont->setFocus(); });
  connect(DBGridPont, &kit::ui::DBGrid::rowActivated, this, [this] { choose(); });
}

TemplatePointPicker::~TemplatePointPicker() = default;

void TemplatePointPicker::followTemplate() {
  const Dataset& t = templates_->query();
  // An empty template list sets an invalid parameter value, and the points query is still reopened
  // with it.
  points_->setParam(QStringLiteral("tkod"),
                    t.isEmpty() ? QVariant() : t.value(keyOf(description_.templateTable)));
  kit::ui::runCommand([this] { points_->open(); });
}

void TemplatePointPicker::showPointTexts() {
  // An empty points list blanks every memo.
  for (size_t i = 0; i < Memos.size(); ++i)
    Memos[i]->setPlainText(points_->isEmpty() ? QString() : points_->text(description_.texts[i].first));
}

void TemplatePointPicker::restorePosition() {
  const Position last = positions().value(description_.name);
  Dataset& t = templates_->query();
  // If nothing has been recorded yet or there are no templates, both lists stay where openList
  // left them.
  if (!last.templateKey.isValid() || t.isEmpty()) return;
  if (!t.locate(keyOf(description_.templateTable), last.templateKey)) return;
  // The point by its key within its template: a point deleted meanwhile leaves the first one.
  if (last.pointKey.isValid() && !points_->isEmpty()) {
    const int before = points_->currentRow();
    // If the located point's template column differs from the recorded template key, the cursor
    // goes back to the row it was on before the locate.
    if (points_->locate(keyOf(description_.pointTable), last.pointKey) &&
        points_->value(description_.pointTable + QStringLiteral("_tkod")) != last.templateKey)
      points_->moveTo(before);
  }
}

void TemplatePointPicker::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  if (auto* env = kit::ui::installedFormEnvironment()) {
    const kit::ui::FormColors colors = env->colors();
    kit::ui::paintBackground(this, colors.form);
    templates_->applyColors();
    DBGridPont->setColors(colors.grid, colors.gridTitle);
  }
  // Each show starts cancelled and with the sub-point box cleared; only choose() turns cancelled_
  // off.
  cancelled_ = true;
  if (CheckSubPoints) CheckSubPoints->setChecked(false);
  templates_->openList();
  // The position is restored only after openList has opened the templates, which through afterOpen
  // opens their points.
  restorePosition();
  DBGridPont->setFocus();
}

void TemplatePointPicker::keyPressEvent(QKeyEvent* event) {
  // Esc in the search field closes the search, not the picker.
  if (event->key() == Qt::Key_Escape && templates_->EditFind->hasFocus()) {
    templates_->closeSearch();
    DBGridMinta->setFocus();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TemplatePointPicker::choose() {
  // With no point there is nothing to pick, and the dialog stays open.
  if (points_->isEmpty()) return;
  choice_ = {};
  const Dataset& t = templates_->query();
  choice_.templateKey = t.value(keyOf(description_.templateTable));
  choice_.pointKey = points_->value(keyOf(description_.pointTable));
  for (int f = 0; f < points_->fieldCount(); ++f)
    choice_.values.insert(points_->field(f).name, points_->valueAt(points_->currentRow(), f));
  // This is false when the box is not offered.
  choice_.withSubPoints = CheckSubPoints && CheckSubPoints->isChecked();
  cancelled_ = false;
  accept();
}

std::optional<TemplatePointPicker::Choice> TemplatePointPicker::pick() {
  exec();
  // Any close other than through choose(), such as Kilépés, Esc or the window's close button,
  // leaves cancelled_ true and yields nullopt.
  if (cancelled_) return std::nullopt;
  return choice_;
}

void TemplatePointPicker::done(int result) {
  // Both accept and reject pass through done(), so the position is saved on every close. The keys
  // are read while the datasets are still open.
  const Dataset& t = templates_->query();
  if (t.isOpen() && !t.isEmpty()) {
    Position& last = positions()[description_.name];
    last.templateKey = t.value(keyOf(description_.templateTable));
    // A template with no points saves an invalid point key, and the next show then leaves the
    // points at the row they open on.
    last.pointKey = points_->isOpen() && !points_->isEmpty() ? points_->value(keyOf(description_.pointTable))
                                                             : QVariant();
  }
  // Both datasets are closed here; showEvent reopens the templates on the next show.
  points_->close();
  templates_->query().close();
  QDialog::done(result);
}

void TemplatePointPicker::forgetPositions() {
  // This clears the remembered positions of every picker name, not only this picker's.
  positions().clear();
}

}  // namespace kit::forms
