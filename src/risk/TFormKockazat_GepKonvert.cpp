/*
 * Lists the machine inspection templates in a paged panel and turns the current one into a risk
 * template through convertMachineTemplate on the connection. The constructor builds the list, a
 * progress bar and the two buttons. showEvent opens the list. convert takes the key of the current
 * row, moves the bar from the callback's counts and stores the returned key in lastConverted_,
 * which keeps its old value when a database error ends the conversion.
 */
#include "TFormKockazat_GepKonvert.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "RiskTemplateStore.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/ListPanel.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"

namespace risk {

using kit::forms::ListPanel;

// Static, so the completion text is available without an instance of the dialog.
QString TFormKockazat_GepKonvert::finishedMessage() {
  return QStringLiteral("A gép minta jegyzőkönyv konvertálása befejeződött!");
}

TFormKockazat_GepKonvert::TFormKockazat_GepKonvert(core::TDM& dm, QWidget* parent)
    : QDialog(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormKockazat_GepKonvert"));
  setWindowTitle(QStringLiteral("Gép mintajegyzőkönyv konvertálása kockázatelemzési jegyzőkönyvé"));
  setMinimumSize(760, 480);
  resize(900, 600);
  auto* layout = new QVBoxLayout(this);
  // The list has no command buttons of its own, and its navigator is hidden below, so conversion
  // and closing are the dialog's only commands.
  PanelMinta = new ListPanel(machineTemplateList(dm.ZConnection),
                             {{"csoport", "Csoport", 140},
                              {"nev", "Jegyzőkönyv neve", 320},
                              {"tipus", "Típus", 220},
                              {"fajta", "Fajta", 0}},
                             {}, QStringLiteral("nev"), {.paged = true, .buttons = {}, .searchNames = false},
                             nullptr, this);
  PanelMinta->DBNavPanel->hide();
  // Only these three titles have an ordering; the "fajta" column gets none, so clicking it does
  // not re-sort.
  PanelMinta->setSortColumns({{QStringLiteral("csoport"), machineTemplateOrder(MachineTemplateOrder::Group)},
                              {QStringLiteral("nev"), machineTemplateOrder(MachineTemplateOrder::Name)},
                              {QStringLiteral("tipus"), machineTemplateOrder(MachineTemplateOrder::Type)}});
  // The grid belongs to the panel; this member only points to it.
  DBGridMinta = PanelMinta->DBGrid;
  DBGridMinta->setObjectName(QStringLiteral("DBGridMinta"));
  DBGridMinta->setAccessibleName(QStringLiteral("Gépvizsgálati minta jegyzőkönyvek"));
  layout->addWidget(PanelMinta, 1);

  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setAccessibleName(QStringLiteral("Konvertálás"));
  ProgressBar->setValue(0);
  layout->addWidget(ProgressBar);

  auto* bar = new QHBoxLayout;
  ButtonConvert = kit::forms::commandButton(this, QStringLiteral("Konvertálás"), "ButtonConvert");
  ButtonClose = kit::forms::commandButton(this, QStringLiteral("Bezárás <Esc>"), "ButtonClose");
  bar->addStretch(1);
  bar->addWidget(ButtonConvert);
  bar->addWidget(ButtonClose);
  layout->addLayout(bar);
  // The result of convert is dropped here, since convert already reports its own failures.
  connect(ButtonConvert, &QPushButton::clicked, this, [this] { convert(); });
  connect(ButtonClose, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormKockazat_GepKonvert::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, for example when the window is restored; only
  // shows started by the program repaint the background and read the list again.
  if (event->spontaneous()) return;
  kit::ui::paintBackground(this, kit::ui::formEnvironment().colors().form);
  PanelMinta->applyColors();
  PanelMinta->openList();
  DBGridMinta->setFocus();
}

bool TFormKockazat_GepKonvert::convert() {
  const kit::data::Dataset& templates = PanelMinta->query();
  // An empty list means nothing is converted, and the cursor and button are left as they are.
  if (templates.isEmpty()) return false;
  // Disabled so a second conversion cannot start while this one runs.
  ButtonConvert->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    lastConverted_ = convertMachineTemplate(dm_.ZConnection, templates.value(QStringLiteral("gep_minta_kod")),
                                            [this](int done, int total) {
                                              // qMax keeps the range at 0…1 when total is 0,
                                              // because a 0…0 range would turn the bar into a busy
                                              // indicator.
                                              ProgressBar->setRange(0, qMax(total, 1));
                                              ProgressBar->setValue(done);
                                            });
  } catch (const kit::data::DbError& e) {
    QApplication::restoreOverrideCursor();
    ButtonConvert->setEnabled(true);
    ProgressBar->setValue(0);
    kit::ui::showError(e);
    return false;
  }
  QApplication::restoreOverrideCursor();
  ButtonConvert->setEnabled(true);
  // reset rewinds the bar so that no progress is shown until the next run.
  ProgressBar->reset();
  kit::ui::warn(finishedMessage());
  DBGridMinta->setFocus();
  return true;
}

}  // namespace risk
