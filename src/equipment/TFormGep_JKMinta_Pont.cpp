#include "TFormGep_JKMinta_Pont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/DM.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/forms/FormEnvironment.h"
#include "kit/forms/FormPieces.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DepthTints.h"
#include "kit/widgets/Messages.h"

namespace equipment {

using kit::data::Dataset;

namespace {

// The template and point current when the picker last closed, for the run of the program.
struct Position {
  QVariant templateKey;
  QVariant pointKey;
};
Position& lastPosition() {
  static Position position;
  return position;
}

}  // namespace

TFormGep_JKMinta_Pont::TFormGep_JKMinta_Pont(core::TDM& dm, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      templates_(std::make_unique<Dataset>(dm.ZConnection, QStringLiteral("ZQueryGep_Minta"))),
      points_(std::make_unique<Dataset>(dm.ZConnection, QStringLiteral("ZQueryGep_Mintapont"))) {
  setObjectName(QStringLiteral("TFormGep_JKMinta_Pont"));
  setWindowTitle(QStringLiteral("Gépvizsgálati mintajegyzőkönyvek pont másolása"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  setMinimumSize(900, 560);
  resize(1100, 700);
  templates_->setSql(QStringLiteral("select *\nfrom gep_minta\norder by nev"));
  points_->setSql(
      QStringLiteral("select *\nfrom gep_mintapont\nwhere (gep_mintapont_tkod=:tkod)\norder by sorszamszov"));
  build();
}

TFormGep_JKMinta_Pont::~TFormGep_JKMinta_Pont() = default;

void TFormGep_JKMinta_Pont::build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  DBGridMinta = new kit::ui::DBGrid(*templates_,
                                    {{QStringLiteral("csoport"), QStringLiteral("Csoport")},
                                     {QStringLiteral("nev"), QStringLiteral("Jegyzőkönyv neve")},
                                     {QStringLiteral("c_userid"), QStringLiteral("Felvette")},
                                     {QStringLiteral("c_date"), QStringLiteral("Felvétel dátuma")},
                                     {QStringLiteral("c_time"), QStringLiteral("Felvétel ideje")},
                                     {QStringLiteral("m_userid"), QStringLiteral("Módosította")},
                                     {QStringLiteral("m_date"), QStringLiteral("Módosítás dátuma")},
                                     {QStringLiteral("m_time"), QStringLiteral("Módosítás ideje")}},
                                    splitter);
  DBGridMinta->setObjectName(QStringLiteral("DBGridMinta"));
  DBGridMinta->setAccessibleName(QStringLiteral("Minta jegyzőkönyvek"));
  DBGridMinta->setColumnWidths({120, 260, 90, 100, 80, 90, 100, 80});

  DBGridPont = new kit::ui::DBGrid(*points_,
                                   {{QStringLiteral("sorszamszov"), QStringLiteral("Sorszám")},
                                    {QStringLiteral("szoveg"), QStringLiteral("Jegyzőkönyvi pont szövege")}},
                                   splitter);
  DBGridPont->setObjectName(QStringLiteral("DBGridPont"));
  DBGridPont->setAccessibleName(QStringLiteral("A minta jegyzőkönyv pontjai"));
  DBGridPont->setColumnWidths({120, 400});
  DBGridPont->datasetModel().setRowStyle(kit::ui::depthTintRowStyle(QStringLiteral("melyseg")));
  splitter->addWidget(DBGridMinta);
  splitter->addWidget(DBGridPont);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 1);
  layout->addWidget(splitter, 1);

  auto* memoLabel = new QLabel(QStringLiteral("A kiválasztott pont szövege:"), this);
  MemoSzoveg = new QPlainTextEdit(this);
  MemoSzoveg->setObjectName(QStringLiteral("MemoSzoveg"));
  MemoSzoveg->setReadOnly(true);
  MemoSzoveg->setAccessibleName(QStringLiteral("A kiválasztott pont szövege"));
  MemoSzoveg->setFixedHeight(110);
  memoLabel->setBuddy(MemoSzoveg);
  layout->addWidget(memoLabel);
  layout->addWidget(MemoSzoveg);

  auto* bar = new QHBoxLayout;
  ButtonPick = kit::forms::commandButton(this, QStringLiteral("Kiválasztás"), "ButtonPick");
  ButtonExit = kit::forms::commandButton(this, QStringLiteral("Kilépés"), "ButtonExit");
  bar->addStretch(1);
  bar->addWidget(ButtonPick);
  bar->addWidget(ButtonExit);
  layout->addLayout(bar);
  connect(ButtonPick, &QPushButton::clicked, this, [this] { choose(); });
  connect(ButtonExit, &QPushButton::clicked, this, [this] { reject(); });

  // The points follow the template under the cursor; the memo the point.
  templates_->afterScroll.add([this](Dataset&) { followTemplate(); });
  templates_->afterOpen.add([this](Dataset&) { followTemplate(); });
  points_->afterScroll.add([this](Dataset&) { showPointText(); });
  points_->afterOpen.add([this](Dataset&) { showPointText(); });
  // Enter on a template leads to its points; on a point it chooses the point.
  connect(DBGridMinta, &kit::ui::DBGrid::rowActivated, this, [this] { DBGridPont->setFocus(); });
  connect(DBGridPont, &kit::ui::DBGrid::rowActivated, this, [this] { choose(); });
}

void TFormGep_JKMinta_Pont::followTemplate() {
  points_->setParam(QStringLiteral("tkod"),
                    templates_->isEmpty() ? QVariant() : templates_->value(QStringLiteral("gep_minta_kod")));
  try {
    points_->open();
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
  }
}

void TFormGep_JKMinta_Pont::showPointText() {
  MemoSzoveg->setPlainText(points_->isEmpty() ? QString() : points_->text(QStringLiteral("szoveg")));
}

void TFormGep_JKMinta_Pont::restorePosition() {
  const Position& last = lastPosition();
  if (!last.templateKey.isValid() || templates_->isEmpty()) return;
  if (!templates_->locate(QStringLiteral("gep_minta_kod"), last.templateKey)) return;
  // The point by its key within its template: a point deleted meanwhile leaves the first one.
  if (last.pointKey.isValid() && !points_->isEmpty()) {
    const int before = points_->currentRow();
    if (points_->locate(QStringLiteral("gep_mintapont_kod"), last.pointKey) &&
        points_->value(QStringLiteral("gep_mintapont_tkod")) != last.templateKey)
      points_->moveTo(before);
  }
}

void TFormGep_JKMinta_Pont::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  if (auto* env = kit::forms::installedFormEnvironment()) {
    const kit::forms::FormColors colors = env->colors();
    kit::ui::paintBackground(this, colors.form);
    for (kit::ui::DBGrid* grid : {DBGridMinta, DBGridPont}) grid->setColors(colors.grid, colors.gridTitle);
  }
  cancelled_ = true;
  try {
    templates_->open();
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
  }
  restorePosition();
  DBGridPont->setFocus();
}

void TFormGep_JKMinta_Pont::choose() {
  if (points_->isEmpty()) return;
  const Dataset& p = *points_;
  picked_ = {.szoveg = p.text(QStringLiteral("szoveg")),
             .jogszab = p.text(QStringLiteral("jogszab")),
             .jogszabnev = p.text(QStringLiteral("jogszabnev")),
             .jogszabpont = p.text(QStringLiteral("jogszabpont")),
             .vizsgalatm = p.text(QStringLiteral("vizsgalatm")),
             .jogszabszov = p.text(QStringLiteral("jogszabszov")),
             .jogszabszam = p.text(QStringLiteral("jogszabszam"))};
  MemoSzoveg->setPlainText(picked_.szoveg);
  cancelled_ = false;
  accept();
}

void TFormGep_JKMinta_Pont::done(int result) {
  Position& last = lastPosition();
  if (templates_->isOpen() && !templates_->isEmpty()) {
    last.templateKey = templates_->value(QStringLiteral("gep_minta_kod"));
    last.pointKey = points_->isOpen() && !points_->isEmpty()
                        ? points_->value(QStringLiteral("gep_mintapont_kod"))
                        : QVariant();
  }
  points_->close();
  templates_->close();
  QDialog::done(result);
}

void TFormGep_JKMinta_Pont::forgetPosition() {
  lastPosition() = {};
}

std::optional<PickedPoint> pickTemplatePoint(core::TDM& dm, QWidget* parent) {
  TFormGep_JKMinta_Pont window(dm, parent);
  window.exec();
  if (window.cancelled()) return std::nullopt;
  return window.picked();
}

}  // namespace equipment
