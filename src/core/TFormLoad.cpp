/*
 * Shows a frameless splash window during startup: a painted banner above a two-column grid of
 * captions, each beside a status label or a progress bar. The constructor adds the rows in display
 * order through addLine. Labels that are returned are kept as members and changed by the setters,
 * and each setter repaints at once, so a change shows even while startup work holds up the event
 * loop. The window and print bars start with fixed maxima and grow when a step would pass them.
 * The schema and upgrade bars start with an empty range until setSchemaRange and setUpgradeRange
 * give them one.
 */
#include "TFormLoad.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

#include "ProgramVersion.h"

namespace core {
namespace {

// The gradient fill covers the whole pixmap, whose contents start undefined. The version text is
// appended directly to the subtitle.
QPixmap programPicture() {
  QPixmap picture(460, 110);
  QPainter p(&picture);
  QLinearGradient gradient(0, 0, 460, 110);
  gradient.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
  gradient.setColorAt(1, QColor(0x2e, 0x86, 0xc1));
  p.fillRect(picture.rect(), gradient);
  p.setPen(Qt::white);
  QFont title(QStringLiteral("Sans Serif"), 30, QFont::Bold);
  p.setFont(title);
  p.drawText(QRect(20, 10, 420, 55), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vareko"));
  QFont subtitle(QStringLiteral("Sans Serif"), 11);
  p.setFont(subtitle);
  p.drawText(QRect(22, 62, 420, 40), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Munkavédelmi nyilvántartás") + programVersionText());
  return picture;
}

}  // namespace

// Closing only hides the window and keeps the object, because delete-on-close is turned off.
TFormLoad::TFormLoad(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("TFormLoad"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 12);
  auto* picture = new QLabel(this);
  picture->setPixmap(programPicture());
  grid->addWidget(picture, 0, 0, 1, 2);
  // The banner spans both columns. The status column takes any spare width.
  grid->setColumnStretch(1, 1);

  // A range of 0 to 0, as the DB and upgrade bars get here, makes Qt show a busy indicator until a
  // real range is set.
  const auto bar = [this](const char* name, int maximum) {
    auto* b = new QProgressBar(this);
    b->setObjectName(QLatin1String(name));
    b->setRange(0, maximum);
    b->setValue(0);
    b->setTextVisible(false);
    b->setFixedHeight(12);
    return b;
  };
  ProgressBarWindow = bar("ProgressBarWindow", 100);
  ProgressBarPrint = bar("ProgressBarPrint", 125);
  ProgressBarDB = bar("ProgressBarDB", 0);
  ProgressBarUpdate = bar("ProgressBarUpdate", 0);

  // Only rows without a given widget return a label; the bar rows return nullptr, which is
  // discarded.
  host_ = addLine(QStringLiteral("Adatbázis:"));
  connection_ = addLine(QStringLiteral("Csatlakozás az adatbázishoz:"));
  printer_ = addLine(QStringLiteral("Nyomtató ellenőrzése:"));
  version_ = addLine(QStringLiteral("Új verzió ellenőrzése:"));
  version_->setText(QStringLiteral("..."));
  addLine(QStringLiteral("Ablakrendszer felépítése:"), ProgressBarWindow);
  addLine(QStringLiteral("Nyomtatási képek felépítése:"), ProgressBarPrint);
  addLine(QStringLiteral("Adatbázis ellenőrzése és felépítése:"), ProgressBarDB);
  script_ = addLine(QStringLiteral("Update script(ek) futtatása:"));
  // An empty caption puts the upgrade bar on its own row, under the script name it belongs to.
  addLine(QString(), ProgressBarUpdate);
  // The bars are named by the captions beside them; the last one by the line above it.
  ProgressBarWindow->setAccessibleName(QStringLiteral("Ablakrendszer felépítése"));
  ProgressBarPrint->setAccessibleName(QStringLiteral("Nyomtatási képek felépítése"));
  ProgressBarDB->setAccessibleName(QStringLiteral("Adatbázis ellenőrzése és felépítése"));
  ProgressBarUpdate->setAccessibleName(QStringLiteral("Update script(ek) futtatása"));
  // The width matches the 460-pixel banner.
  setFixedWidth(460);
}

// Each call appends a row below the existing ones. A created status label is named after its
// caption, which is how statusText finds it again.
QLabel* TFormLoad::addLine(const QString& caption, QWidget* status) {
  auto* grid = static_cast<QGridLayout*>(layout());
  const int row = grid->rowCount();
  auto* label = new QLabel(caption, this);
  label->setContentsMargins(12, 0, 6, 0);
  grid->addWidget(label, row, 0);
  QLabel* statusLabel = nullptr;
  if (!status) {
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(caption);
    status = statusLabel;
  }
  status->setContentsMargins(0, 0, 12, 0);
  grid->addWidget(status, row, 1);
  return statusLabel;
}

// Only created status labels carry the caption as their object name. A bar caption such as
// "Ablakrendszer felépítése:" therefore finds nothing and gives an empty string.
QString TFormLoad::statusText(const QString& caption) const {
  const auto* label = findChild<QLabel*>(caption);
  return label ? label->text() : QString();
}

// adjustSize runs first, so rect() already holds the final size when the window is centred. The
// centring is skipped when there is no primary screen.
void TFormLoad::showAndPaint() {
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  show();
  repaint();
}

void TFormLoad::setHost(const QString& host) {
  host_->setText(host);
  repaint();
}

void TFormLoad::setConnected(bool connected) {
  connection_->setText(connected ? QStringLiteral("Sikerült!") : QStringLiteral("Nem sikerült!"));
  repaint();
}

void TFormLoad::setPrinterFound(bool found) {
  printer_->setText(found ? QStringLiteral("Rendben") : QStringLiteral("Nincsen nyomtató telepítve!"));
  repaint();
}

void TFormLoad::setVersionCheckRunning() {
  version_->setText(QStringLiteral("...folyamatban!"));
  repaint();
}

// The maximum grows instead of the value being clamped. With the print bar at 120 of 125 and a
// step of 10, the maximum becomes 130 and the value 130, and 130 is a multiple of 10, so it
// repaints. A step that jumps past a multiple, such as 7 to 12, does not repaint.
void TFormLoad::stepAndMaybeRepaint(QProgressBar* bar, int count) {
  if (bar->value() + count > bar->maximum()) bar->setMaximum(bar->value() + count);
  bar->setValue(bar->value() + count);
  if (bar->value() % 10 == 0) repaint();
}

void TFormLoad::windowStep() {
  stepAndMaybeRepaint(ProgressBarWindow, 1);
}

void TFormLoad::printStep(int count) {
  stepAndMaybeRepaint(ProgressBarPrint, count);
}

// Resets the position too, so a new range always starts from 0.
void TFormLoad::setSchemaRange(int maximum) {
  ProgressBarDB->setRange(0, maximum);
  ProgressBarDB->setValue(0);
}

void TFormLoad::setSchemaPosition(int position) {
  ProgressBarDB->setValue(position);
  if (position % 10 == 0) repaint();
}

void TFormLoad::setUpgradeRange(int maximum) {
  ProgressBarUpdate->setRange(0, maximum);
  ProgressBarUpdate->setValue(0);
}

// Does not repaint itself; the bar shows its new position at the next paint, for example the one
// from setUpgradeScript.
void TFormLoad::setUpgradePosition(int position) {
  ProgressBarUpdate->setValue(position);
}

void TFormLoad::setUpgradeScript(const QString& script) {
  script_->setText(script);
  repaint();
}

}  // namespace core
