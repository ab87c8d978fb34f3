/*
 * Shows the stored inspection plan and lets the user rebuild and print it. The constructor builds
 * two grids, one over the machine list (`machines_`) and one over the year rows (`years_`), plus
 * caption labels, a legend, two progress bars and a hidden warning panel. Each time `machines_`
 * scrolls or reopens, `followMachine` fills the labels from the current row and reopens `years_`
 * with that machine's plan key. `rebuild` regenerates the plan for the user's partner and site and
 * then reopens `machines_`. `print` previews the current machine's year rows under a header taken
 * from that row and from its plan's partner and site.
 */
#include "TFormGep_Utemterv.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ScheduleDocument.h"
#include "ScheduleStore.h"
#include "core/DM.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/forms/FormPieces.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/ValueLabel.h"
#include "session/DocumentContext.h"

namespace equipment {

using kit::data::Dataset;

TFormGep_Utemterv::TFormGep_Utemterv(core::TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormGep_Utemterv"));
  setWindowTitle(QStringLiteral("Ellenőrzési ütemterv készítése"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  setMinimumSize(1000, 680);
  resize(1100, 760);

  // Both lists are created here, but `machines_` is only opened in `showEvent`; the grids below
  // are built over them, so they must exist first.
  machines_ = scheduledMachineList(dm.ZConnection);
  years_ = scheduleYearList(dm.ZConnection);

  auto* layout = new QVBoxLayout(this);
  DBGridGep = new kit::ui::DBGrid(*machines_,
                                  {{"gepnev", "Gép neve"},
                                   {"tipus", "Tipusa"},
                                   {"gyartasiszam", "Gyártásiszáma"},
                                   {"gyarttasev", "Gyártás éve"},
                                   {"leltariszam", "Leltáriszáma"},
                                   {"telepiteshelye", "Telepítés helye"},
                                   {"teherbiras", "Teherbírás"},
                                   {"uzmcsop", "Üzemi csoportszám"}},
                                  this);
  DBGridGep->setObjectName(QStringLiteral("DBGridGep"));
  DBGridGep->setAccessibleName(QStringLiteral("Ütemezett gépek"));
  layout->addWidget(DBGridGep, 2);

  auto* middle = new QHBoxLayout;
  QList<kit::data::DatasetModel::Column> yearColumns{{"vizsgaltev", "Vizsgált év"}};
  static const QStringList names{"Január", "Február",   "Március",    "Április", "Május",    "Június",
                                 "Július", "Augusztus", "Szeptember", "Október", "November", "December"};
  // Column 0 is the year, and columns 1–12 pair `scheduleMonthColumns()[m]` with the month name of
  // the same index, so that list must hold at least twelve entries in calendar order.
  for (int m = 0; m < 12; ++m) yearColumns.append({scheduleMonthColumns()[m], names[m]});
  DBGridEv = new kit::ui::DBGrid(*years_, yearColumns, this);
  DBGridEv->setObjectName(QStringLiteral("DBGridEv"));
  DBGridEv->setAccessibleName(QStringLiteral("A gép vizsgálati évei"));
  // The year and its twelve codes side by side, all in view.
  const QFontMetrics metrics(DBGridEv->font());
  // Each column is its caption's width plus 14 pixels, and each month column is at least 44. For
  // example, a 25-pixel name gives max(44, 39) = 44, while a 35-pixel one gives 49.
  QList<int> widths{metrics.horizontalAdvance(QStringLiteral("Vizsgált év")) + 14};
  for (const QString& name : names) widths << std::max(44, metrics.horizontalAdvance(name) + 14);
  DBGridEv->setColumnWidths(widths);
  middle->addWidget(DBGridEv, 5);
  auto* data = new QFormLayout;
  // The order of these captions must match the `columns` array in `followMachine`, because
  // `data_[i]` is filled from `columns[i]`. For example, caption 4 "Gyártási év:" shows
  // "gyarttasev".
  for (const char* caption : {"Gép neve:", "Típusa:", "Gyártási szám:", "Leltáriszám:", "Gyártási év:",
                              "Üzemi csoportszám:", "Telepítés helye:", "Teherbírás:"}) {
    auto* value = new kit::ui::ValueLabel(this);
    kit::forms::addCaptionedLine(data, QString::fromUtf8(caption), value);
    data_.emplace_back(QString::fromUtf8(caption), value);
  }
  // `data_` was filled in caption order, so its first label is the one captioned "Gép neve:".
  LabelName = data_.front().second;
  middle->addLayout(data, 1);
  layout->addLayout(middle, 2);

  auto* legend = new QLabel(
      QStringLiteral("Sz - Szerkezeti vizsgálat      FV - Fővizsgálat     IB - Időszakos biztonságtechnikai "
                     "vizsgálat     ÜH - Üzembehelyezés     e - elmaradt     v - van     k - következik"),
      this);
  legend->setObjectName(QStringLiteral("LabelLegend"));
  legend->setWordWrap(true);
  layout->addWidget(legend);

  auto* bottom = new QHBoxLayout;
  auto* progress = new QFormLayout;
  ProgressSearch = new QProgressBar(this);
  kit::forms::addCaptionedLine(progress, QStringLiteral("Keresés:"), ProgressSearch);
  ProgressPrepare = new QProgressBar(this);
  kit::forms::addCaptionedLine(progress, QStringLiteral("Előkészítés:"), ProgressPrepare);
  bottom->addLayout(progress, 1);
  ButtonStart = kit::forms::commandButton(this, QStringLiteral("Vizsgálat indítása <F9>"), "ButtonStart",
                                          kit::forms::ButtonFocus::None);
  ButtonPrint = kit::forms::commandButton(this, QStringLiteral("Lista nyomtatása <F5>"), "ButtonPrint",
                                          kit::forms::ButtonFocus::None);
  bottom->addWidget(ButtonStart);
  bottom->addWidget(ButtonPrint);
  layout->addLayout(bottom);

  // The white warning over the window when the site has nothing to plan.
  auto* warning = new QFrame(this);
  // The panel is a child of the dialog but in no layout, so it floats over the grids; `rebuild`
  // sizes and centres it before showing it.
  PanelWarning = warning;
  warning->setObjectName(QStringLiteral("PanelWarning"));
  warning->setFrameShape(QFrame::Box);
  warning->setAutoFillBackground(true);
  warning->setPalette(QPalette(Qt::white));
  auto* warningLayout = new QVBoxLayout(warning);
  auto* warningTitle = new QLabel(QStringLiteral("Figyelmeztetés a felhasználónak"), warning);
  QFont bold = warningTitle->font();
  bold.setBold(true);
  warningTitle->setFont(bold);
  warningLayout->addWidget(warningTitle);
  warningLayout->addWidget(
      new QLabel(QStringLiteral("Nincsen olyan gép (emelőberendezés, emelőszerkezet, targonca, ...), amely\n"
                                "az ellenőrzési ütemterv elkészítését igényelné!"),
                 warning));
  ButtonWarningOk = kit::forms::commandButton(warning, QStringLiteral("Rendben"), "ButtonWarningOk");
  warningLayout->addWidget(ButtonWarningOk, 0, Qt::AlignHCenter);
  warning->hide();

  // Both hooks are needed. `afterOpen` covers the first row after each (re)open, and `afterScroll`
  // covers cursor moves, so the labels and year rows always belong to the machine at the cursor.
  machines_->afterScroll.add([this](Dataset&) { followMachine(); });
  machines_->afterOpen.add([this](Dataset&) { followMachine(); });
  connect(ButtonStart, &QPushButton::clicked, this, [this] { rebuild(); });
  connect(ButtonPrint, &QPushButton::clicked, this, [this] { print(); });
  connect(ButtonWarningOk, &QPushButton::clicked, this, [this] {
    PanelWarning->hide();
    DBGridGep->setFocus();
  });
}

TFormGep_Utemterv::~TFormGep_Utemterv() = default;

void TFormGep_Utemterv::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shows coming from the window system, such as restoring from minimised, skip this. Only an
  // application-requested show repaints the colours and re-reads the machine list.
  if (event->spontaneous()) return;
  const kit::ui::FormColors colors = kit::ui::formEnvironment().colors();
  kit::ui::paintBackground(this, colors.form);
  for (kit::ui::DBGrid* grid : {DBGridGep, DBGridEv}) grid->setColors(colors.grid, colors.gridTitle);
  // Opening `machines_` fires `afterOpen`, so `followMachine` runs and opens `years_` as well.
  kit::ui::runCommand([&] { machines_->open(); });
  DBGridGep->setFocus();
}

void TFormGep_Utemterv::followMachine() {
  // With an empty list, the labels are cleared and `ukod` is set to -1 instead of keeping the
  // previous machine's key.
  const bool has = !machines_->isEmpty();
  static const char* const columns[] = {"gepnev",     "tipus",   "gyartasiszam",   "leltariszam",
                                        "gyarttasev", "uzmcsop", "telepiteshelye", "teherbiras"};
  for (size_t i = 0; i < data_.size(); ++i)
    data_[i].second->setText(has ? machines_->text(QLatin1String(columns[i])) : QString());
  years_->setParam(QStringLiteral("ukod"),
                   has ? machines_->value(QStringLiteral("gep_utemterv_kod")) : QVariant(-1));
  kit::ui::runCommand([&] { years_->open(); });
}

bool TFormGep_Utemterv::rebuild() {
  // Both bars are two-state (0..1). Search reaches 1 once `rebuildSchedule` returns, and Prepare
  // reaches 1 only when machines were found, so Search full with Prepare empty marks the
  // nothing-to-plan case.
  ProgressSearch->setRange(0, 1);
  ProgressPrepare->setRange(0, 1);
  ProgressSearch->setValue(0);
  ProgressPrepare->setValue(0);
  const Dataset& user = dm_.ZQueryUser();
  ScheduleRebuild result;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    // The plan is built for the logged-in user's partner and site as of today. Only a `DbError` is
    // caught, and the wait cursor is restored on both the failure and the success path.
    result = rebuildSchedule(dm_.ZConnection, user.value(QStringLiteral("partner_kod")),
                             user.value(QStringLiteral("telephely_kod")), kit::sys::Clock::today());
  } catch (const kit::data::DbError& e) {
    QApplication::restoreOverrideCursor();
    kit::ui::showError(e);
    return false;
  }
  QApplication::restoreOverrideCursor();
  ProgressSearch->setValue(1);
  if (result.machinesRead == 0) {
    PanelWarning->adjustSize();
    // The warning is centred over the dialog. For example, a 1100-pixel-wide dialog and a
    // 400-pixel panel give x = (1100 - 400) / 2 = 350.
    PanelWarning->move((width() - PanelWarning->width()) / 2, (height() - PanelWarning->height()) / 2);
    PanelWarning->show();
    PanelWarning->raise();
    ButtonWarningOk->setFocus();
    return false;
  }
  ProgressPrepare->setValue(1);
  // Reopening shows the rebuilt plan, and through `afterOpen` it also refreshes the labels and
  // year rows.
  kit::ui::runCommand([&] { machines_->open(); });
  return true;
}

bool TFormGep_Utemterv::print() {
  // Nothing is printed without a current machine and at least one year row.
  if (machines_->isEmpty() || years_->isEmpty()) return false;
  // Aggregate initialisation is positional, so this order follows `ScheduleHeader`'s members, not
  // the grid or label order. The last three members start empty and are set from the document
  // context below.
  ScheduleHeader header{machines_->text(QStringLiteral("gepnev")),
                        machines_->text(QStringLiteral("tipus")),
                        machines_->text(QStringLiteral("gyartasiszam")),
                        machines_->text(QStringLiteral("gyarttasev")),
                        machines_->text(QStringLiteral("teherbiras")),
                        machines_->text(QStringLiteral("leltariszam")),
                        machines_->text(QStringLiteral("uzmcsop")),
                        machines_->text(QStringLiteral("telepiteshelye")),
                        machines_->value(QStringLiteral("gep_utemterv_kod")).toInt(),
                        {},
                        {},
                        {}};
  // Whose plan it is: the partner and the site the plan was made for, and the day of printing.
  session::DocumentContext context;
  // The context uses the plan's own partner and site (`gep_utemterv_pkod`/`tkod`), not the user's.
  // If reading it fails, no preview is made.
  if (!kit::ui::runCommand([&] {
        context = session::readDocumentContext(dm_, machines_->value(QStringLiteral("gep_utemterv_pkod")),
                                               machines_->value(QStringLiteral("gep_utemterv_tkod")));
      }))
    return false;
  header.partner = context.partnerText(QStringLiteral("nev"));
  header.site = context.siteNameAndAddress();
  header.printed = context.stamp.now.date();
  // The current year row is saved and restored after the report is produced, so the grid's cursor
  // ends where the user left it.
  const int current = years_->currentRow();
  kit::report::DatasetRows rows(*years_);
  const bool shown = kit::report::produceAndPreview(
      [&] { return kit::report::prepare(scheduleDocument(header, rows)); }, false);
  years_->moveTo(current);
  return shown;
}

void TFormGep_Utemterv::keyPressEvent(QKeyEvent* event) {
  QWidget* focus = QApplication::focusWidget();
  // F9 and F5 work wherever the focus is. Esc closes the dialog only from a grid; elsewhere it
  // sends the focus back to the machine list. Enter outside the grids moves to the next control,
  // while inside a grid it falls through to `QDialog`.
  const bool inGrid = focus == DBGridGep || focus == DBGridEv;
  switch (event->key()) {
    case Qt::Key_F9: rebuild(); return;
    case Qt::Key_F5: print(); return;
    case Qt::Key_Escape:
      // From a list the window closes; elsewhere the machine list takes the focus.
      if (inGrid)
        reject();
      else
        DBGridGep->setFocus();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!inGrid) {
        focusNextChild();
        return;
      }
      break;
    default: break;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace equipment
