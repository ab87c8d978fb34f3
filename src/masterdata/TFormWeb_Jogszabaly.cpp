#include "TFormWeb_Jogszabaly.h"

#include <unistd.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "core/Settings.h"
#include "kit/widgets/Colors.h"

namespace masterdata {

namespace {

const QString kTitle = QStringLiteral("Jogszabályok - Csak élő  internet kapcsolat esetén működik!");
const QString kCannotLoad =
    QStringLiteral("Az oldal nem tölthető be. Csak élő internet kapcsolat esetén működik!");

// The browser engine refuses to start its sandbox for root and would end the program; as root
// (a service account, the test machines) the pages run without it.
void allowBrowserForRoot() {
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}  // namespace

QUrl TFormWeb_Jogszabaly::startPageOf(const QString& setting) {
  const QString text = setting.trimmed();
  const QUrl url =
      QUrl::fromUserInput(text.isEmpty() ? QString::fromLatin1(core::kDefaultWebJogszabaly) : text);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || !(scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                          scheme == QLatin1String("file")))
    return {};
  if (scheme != QLatin1String("file") && url.host().isEmpty()) return {};
  return url;
}

TFormWeb_Jogszabaly::TFormWeb_Jogszabaly(const core::Settings& settings, QWidget* parent)
    : QDialog(parent), setting_(settings.webJogszabaly), startPage_(startPageOf(settings.webJogszabaly)) {
  setObjectName(QStringLiteral("TFormWeb_Jogszabaly"));
  setWindowTitle(kTitle);
  setModal(true);
  resize(1024, 720);
  setSizeGripEnabled(true);
  kit::ui::paintBackground(this, kit::ui::fromSettingsColor(settings.colorForm));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  allowBrowserForRoot();
  Pages = new QStackedWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  Browser = new QWebEngineView(Pages);
  Browser->setObjectName(QStringLiteral("Browser"));
  // The page has no caption beside it: it is read as the collection it shows.
  Browser->setAccessibleName(QStringLiteral("Jogszabályok"));
  LabelMessage = new QLabel(Pages);
  LabelMessage->setObjectName(QStringLiteral("LabelMessage"));
  LabelMessage->setAlignment(Qt::AlignCenter);
  LabelMessage->setWordWrap(true);
  LabelMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
  LabelMessage->setMargin(24);
  QFont bigger = LabelMessage->font();
  bigger.setPointSizeF(bigger.pointSizeF() * 1.3);
  LabelMessage->setFont(bigger);
  Pages->addWidget(Browser);
  Pages->addWidget(LabelMessage);
  layout->addWidget(Pages, 1);

  PanelCommand = new QWidget(this);
  PanelCommand->setObjectName(QStringLiteral("PanelCommand"));
  kit::ui::paintBackground(PanelCommand, kit::ui::fromSettingsColor(settings.colorPanel));
  auto* bar = new QHBoxLayout(PanelCommand);
  bar->setContentsMargins(8, 6, 8, 6);
  ButtonHelp = new QPushButton(QStringLiteral("Súgó"), PanelCommand);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  ButtonHome = new QPushButton(QStringLiteral("Vissza a főoldalra"), PanelCommand);
  ButtonHome->setObjectName(QStringLiteral("ButtonHome"));
  ButtonExit = new QPushButton(QStringLiteral("Kilépés"), PanelCommand);
  ButtonExit->setObjectName(QStringLiteral("ButtonExit"));
  for (QPushButton* b : {ButtonHelp, ButtonHome, ButtonExit}) {
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
  }
  bar->addWidget(ButtonHelp);
  bar->addStretch(1);
  bar->addWidget(ButtonHome);
  bar->addWidget(ButtonExit);
  layout->addWidget(PanelCommand);

  connect(ButtonHelp, &QPushButton::clicked, this, [this] { emit helpRequested(helpTopic); });
  connect(ButtonHome, &QPushButton::clicked, this, [this] { goToStartPage(); });
  connect(ButtonExit, &QPushButton::clicked, this, [this] { reject(); });
  // The page takes the keys while it has the focus, Esc with them: Esc closes the window
  // wherever the focus is, as in every window of the program.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] { reject(); });

  QWebEnginePage* page = Browser->page();
  connect(page, &QWebEnginePage::loadingChanged, this,
          [this](const QWebEngineLoadingInfo& info) { loadingChanged(info); });
  // A link that asks for a window of its own (a document opened on a new tab of the
  // collection) opens here: the window has one page, and "Vissza a főoldalra" leads back.
  connect(page, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& request) { Browser->load(request.requestedUrl()); });
}

TFormWeb_Jogszabaly::~TFormWeb_Jogszabaly() {
  // The page goes before the rest of the window, while its signals still reach a whole window.
  Browser->page()->disconnect(this);
}

void TFormWeb_Jogszabaly::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  goToStartPage();
}

void TFormWeb_Jogszabaly::goToStartPage() {
  if (!startPage_.isValid()) {
    showMessage(
        QStringLiteral("A jogszabályok kezdőlapjának címe nem megnyitható internetcím: „%1”.\n"
                       "A címet a Beállítások ablak „Online jogszabályok kezdőlapja” mezője adja meg.")
            .arg(setting_.trimmed()));
    return;
  }
  Browser->load(startPage_);
}

QString TFormWeb_Jogszabaly::message() const {
  return Pages->currentWidget() == LabelMessage ? LabelMessage->text() : QString();
}

void TFormWeb_Jogszabaly::showMessage(const QString& text) {
  LabelMessage->setText(text);
  Pages->setCurrentWidget(LabelMessage);
}

void TFormWeb_Jogszabaly::loadingChanged(const QWebEngineLoadingInfo& info) {
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      Pages->setCurrentWidget(Browser);
      emit pageShown(info.url());
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      // A page the server answered with an error status is the server's own page, and is shown.
      if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
        Pages->setCurrentWidget(Browser);
        break;
      }
      showMessage(kCannotLoad + QStringLiteral("\n\n") + info.url().toDisplayString());
      break;
    default:  // started, or stopped by another navigation
      break;
  }
}

}  // namespace masterdata
