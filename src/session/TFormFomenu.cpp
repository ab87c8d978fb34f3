/*
 * Builds the main window from shared tables of actions, menus and tool pages, and runs the session
 * around it: the first login, the change of user, the working context and the end of the program.
 * Every entry, whether in a menu or on a tool bar, ends in trigger. trigger checks that the action
 * is enabled and that its guard passes, then carries the action out itself or calls the window
 * hook registered under its name. applyRights sets the enabled state of each action from the
 * current user's flags, and entries with their own caption follow that state through
 * enabledChanged. The first show schedules firstShow, which logs in, reopens the session queries,
 * starts the read-me and about timers and starts the connection watchdog. closeEvent and
 * endProgram share the ended_ flag, so the shutdown work runs at most once.
 */
#include "TFormFomenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ConnectionWatchdog.h"
#include "InfoWindows.h"
#include "Login.h"
#include "Rights.h"
#include "SessionStore.h"
#include "TFormConnect.h"
#include "TFormCsere.h"
#include "TFormTulajdonos.h"
#include "WorkingContext.h"
#include "core/DM.h"
#include "core/Program.h"
#include "core/ProgramVersion.h"
#include "kit/data/DbError.h"
#include "kit/sys/Printers.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/ValueLabel.h"

namespace session {

using kit::data::Dataset;

namespace {

// The actions the main window carries out itself.
const QSet<QString>& ownActions() {
  // These names are handled inside trigger, so isBuilt counts them whatever window hooks are
  // supplied.
  static const QSet<QString> names = {"ActionExit", "ActionConnect", "ActionCsere", "ActionHelp",
                                      "ActionAbout"};
  return names;
}

// Icon theme names of the tool buttons and menu entries.
QString iconName(const QString& action) {
  static const QHash<QString, QString> names = {
      {"ActionExit", "application-exit"},
      {"ActionConnect", "system-users"},
      {"ActionUser", "user-info"},
      {"ActionBackup", "document-save"},
      {"ActionCsere", "view-refresh"},
      {"ActionTulajdonos", "go-home"},
      {"ActionOptions", "preferences-system"},
      {"ActionHelp", "help-contents"},
      {"ActionAbout", "help-about"},
      {"ActionDownload", "software-update-available"},
      {"ActionPartner", "address-book-new"},
      {"ActionDolgozo", "contact-new"},
      {"ActionGepek", "applications-engineering"},
      {"ActionGep_Lista", "document-print-preview"},
      {"ActionSzabvany", "accessories-dictionary"},
      {"ActionJogszabaly", "help-contents"},
      {"ActionAlairas", "accessories-text-editor"},
      {"ActionVegyianyag", "applications-science"},
      {"ActionGep_Minta", "document-new"},
      {"ActionGep_SZJCsere", "edit-find-replace"},
      {"ActionGep_Jegyzokonyv", "document-properties"},
      {"ActionGep_Uzembehelyezes", "system-run"},
      {"ActionGep_Inditas", "media-playback-start"},
      {"ActionGep_Lekerdezes", "system-search"},
      {"ActionGep_Utemterv", "appointment-new"},
      {"ActionKockazat_Minta", "document-new"},
      {"ActionKockazat_PszMinta", "document-new"},
      {"ActionKockazat_Tipusok", "view-sort-ascending"},
      {"ActionVegyiMinta", "applications-science"},
      {"ActionKockazat_Felmerok", "edit-paste"},
      {"ActionKockazat_Elemzes", "dialog-warning"},
      {"ActionKockazat_PszVizsgalat", "user-info"},
      {"ActionKockazat_Fogeg", "security-medium"},
      {"ActionVegyiKockazat", "dialog-warning"},
      {"ActionKockazat_Ertekeles", "task-due"},
      {"ActionBaleset", "dialog-error"},
      {"ActionBaleset2013", "document-new"},
      {"ActionDiakbaleset", "dialog-error"},
      {"ActionKarbantartas_Minta", "document-new"},
      {"ActionKarbantartas", "appointment-new"},
      {"ActionKarbantartas_Knaplo", "preferences-system"},
      {"ActionHulladek", "edit-delete"},
      {"ActionHulladek_Adatlapok", "document-properties"},
      {"ActionEve_Minta", "document-new"},
      {"ActionEve_Felmero", "security-high"},
      {"ActionNyomtat_Tuz", "dialog-warning"},
      {"ActionBeszallas", "document-print"},
  };
  // A name missing from the table falls back by its wording: a name containing Export gets one
  // icon, a name containing Import (or ActionKaq2004) another, and any other name no icon.
  if (const auto it = names.find(action); it != names.end()) return *it;
  if (action.contains(QLatin1String("Export"))) return QStringLiteral("document-send");
  if (action.contains(QLatin1String("Import")) || action == QLatin1String("ActionKaq2004"))
    return QStringLiteral("document-open");
  return {};
}

void useIconTheme() {
  // A theme that already supplies application-exit is kept as it is.
  if (QIcon::hasThemeIcon(QStringLiteral("application-exit"))) return;
  // Desktops without an icon theme of their own (and the test platform) get the system's
  // Adwaita theme from the shared data folders.
  QStringList paths = QIcon::themeSearchPaths();
  const QString dataDirs =
      qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
  // Each folder of XDG_DATA_DIRS adds its icons subfolder once, and empty parts are skipped; for
  // example "/a::/b" adds /a/icons and /b/icons.
  for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
    if (!paths.contains(dir + QStringLiteral("/icons"))) paths.append(dir + QStringLiteral("/icons"));
  QIcon::setThemeSearchPaths(paths);
  QIcon::setThemeName(QStringLiteral("Adwaita"));
}

// The background of the client area: a calm gradient with the program's name.
class BackgroundPicture : public QWidget {
 public:
  using QWidget::QWidget;
  void setPictureShown(bool shown) {
    shown_ = shown;
    update();
  }
  bool pictureShown() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // With the picture off, the area is filled with the plain window colour.
    if (!shown_) {
      p.fillRect(rect(), palette().color(QPalette::Window));
      return;
    }
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, QColor(0xFB, 0xE6, 0xB8));
    g.setColorAt(1, QColor(0xE8, 0x9A, 0x3C));
    p.fillRect(rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    // Text sizes follow the height, with a floor. At 700 px high the title is 100 px (700/7) and
    // the subtitle 21 px (700/32); below 168 px high the title stays at 24 px.
    f.setPixelSize(qMax(24, height() / 7));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 150));
    p.drawText(rect().adjusted(0, 0, -40, -60), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Vareko"));
    QFont small = font();
    small.setPixelSize(qMax(12, height() / 32));
    p.setFont(small);
    p.drawText(rect().adjusted(0, 0, -44, -30), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Munkavédelmi nyilvántartás és dokumentáció"));
  }

 private:
  bool shown_ = true;
};

}  // namespace

TFormFomenu::TFormFomenu(core::TDM& dm, Hooks hooks, QWidget* parent)
    : QMainWindow(parent), dm_(dm), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("TFormFomenu"));
  setWindowTitle(QStringLiteral("Vareko ") + core::programVersionText());
  // Hooks that were left empty get defaults, so shutdown and quit can always be called later.
  if (!hooks_.shutdown) hooks_.shutdown = [this] { core::shutdownSession(dm_); };
  if (!hooks_.quit)
    hooks_.quit = [](int code) { QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); }); };
  useIconTheme();
  resize(1320, 760);
  // Every run begins with the lists paged, and on the system's printer when none was chosen.
  dm_.settings.limit = false;
  if (dm_.settings.printer.isEmpty()) dm_.settings.printer = kit::sys::Printers::current();

  auto* background = new BackgroundPicture(this);
  background->setObjectName(QStringLiteral("ImageBG"));
  ImageBG = background;
  setCentralWidget(ImageBG);
  // A picture setting of exactly "1" turns the background picture off; any other value shows it.
  showBackgroundPicture(dm_.settings.picture != QLatin1String("1"));

  createActions();
  createMenus();
  createToolBars();
  createStatusBar();
  createNewsPanel();
  // The buttons Qt adds by itself (the » of a menu or tool bar that does not fit, the arrows of
  // the page tabs) are named in Hungarian like every other control.
  for (QToolButton* more : findChildren<QToolButton*>())
    if (more->objectName() == QLatin1String("qt_toolbar_ext_button") ||
        more->objectName() == QLatin1String("qt_menubar_ext_button"))
      more->setAccessibleName(QStringLiteral("További elemek"));
  // The scroll arrows exist only once createToolBars has built PageControl, which is why this step
  // follows it.
  for (QToolButton* arrow : PageControl->tabBar()->findChildren<QToolButton*>())
    arrow->setAccessibleName(arrow->objectName() == QLatin1String("ScrollLeftButton")
                                 ? QStringLiteral("Görgetés balra")
                                 : QStringLiteral("Görgetés jobbra"));

  // Both timers fire once, one second after firstShow starts them.
  readMeTimer.setSingleShot(true);
  readMeTimer.setInterval(1000);
  connect(&readMeTimer, &QTimer::timeout, this, &TFormFomenu::showReadMe);
  aboutTimer.setSingleShot(true);
  aboutTimer.setInterval(1000);
  connect(&aboutTimer, &QTimer::timeout, this, [this] {
    showAbout();
    selectWorkingContext();
    // From now on, every non-spontaneous show of the main window reselects the working context.
    contextOnShow_ = true;
  });

  watchdog_ = new ConnectionWatchdog(
      dm_,
      [this] {
        reopenSessionQueries();
        selectWorkingContext();
      },
      this);
  // Open dialogs are rejected first, so their own exec loops return before the main window closes.
  connect(watchdog_, &ConnectionWatchdog::endProgramRequested, this, [this] {
    // The program ends from inside whatever windows were open over the main window.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) dialog->reject();
    close();
  });
  applyRights();
}

TFormFomenu::~TFormFomenu() = default;

// ---------------------------------------------------------------- building the window

void TFormFomenu::createActions() {
  // Each action is created once and kept under its name in actions_; menus and tool bars share
  // these objects through entry.
  for (const MainAction& spec : mainActions()) {
    auto* a = new QAction(spec.caption, this);
    a->setObjectName(spec.name);
    if (!spec.hint.isEmpty()) a->setToolTip(spec.hint);
    if (const QString icon = iconName(spec.name); !icon.isEmpty()) a->setIcon(QIcon::fromTheme(icon));
    // The lambda runs the action through trigger, so every click passes the checks on rights and
    // guards.
    connect(a, &QAction::triggered, this, [this, name = spec.name] { trigger(name); });
    actions_.insert(spec.name, a);
  }
}

QAction* TFormFomenu::entry(const QString& actionName, const QString& caption, QObject* owner) {
  QAction* main = actions_.value(actionName);
  Q_ASSERT(main);
  // An empty or matching caption places the main action itself, so one QAction can appear in
  // several menus and bars.
  if (caption.isEmpty() || caption == main->text()) return main;
  // An entry with its own caption: a second action that follows the main one's state.
  auto* view = new QAction(main->icon(), caption, owner);
  // The object name joins the action name with a hash of the caption, so each differing caption
  // gets its own name.
  view->setObjectName(actionName + QStringLiteral("_") + QString::number(qHash(caption)));
  view->setToolTip(main->toolTip());
  view->setEnabled(main->isEnabled());
  // The view copies the enabled state now and follows later changes made by applyRights; it
  // triggers the same name, so the same guards apply to it.
  connect(main, &QAction::enabledChanged, view, &QAction::setEnabled);
  connect(view, &QAction::triggered, this, [this, actionName] { trigger(actionName); });
  return view;
}

void TFormFomenu::createMenus() {
  // fill is a std::function so that it can call itself for submenus of any depth.
  std::function<void(QMenu*, const std::vector<MenuItem>&)> fill = [&](QMenu* menu,
                                                                       const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
      if (item.isSeparator()) {
        menu->addSeparator();
      } else if (!item.items.empty()) {
        fill(menu->addMenu(item.caption), item.items);
      } else if (!item.enabled) {
        // An entry that never opens anything from the menu.
        QAction* a = menu->addAction(actions_.value(item.action)->icon(), item.caption);
        // Such an entry is a plain action outside actions_, so applyRights never enables it.
        a->setEnabled(false);
      } else {
        menu->addAction(entry(item.action, item.caption, menu));
      }
    }
  };
  // Each top-level item becomes a menu on the menu bar, filled with its children.
  for (const MenuItem& top : menuTree()) fill(menuBar()->addMenu(top.caption), top.items);
}

void TFormFomenu::createToolBars() {
  auto* row = new QToolBar(QStringLiteral("Eszköztár"), this);
  row->setObjectName(QStringLiteral("ToolBarRow"));
  row->setMovable(false);
  row->setFloatable(false);
  // The system bar and the tab pages sit side by side in one holder widget, inside a single tool
  // bar row that cannot be moved.
  auto* holder = new QWidget(row);
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(6);
  const auto makeBar = [this](QWidget* parent, const QString& name) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    bar->setMovable(false);
    return bar;
  };
  ToolBarSystem = makeBar(holder, QStringLiteral("ToolBarSystem"));
  for (const ToolButton& b : systemToolButtons())
    ToolBarSystem->addAction(entry(b.action, b.caption, ToolBarSystem));
  // Placed at the bottom of the row, level with the page bars below the tab headers.
  layout->addWidget(ToolBarSystem, 0, Qt::AlignBottom);
  PageControl = new QTabWidget(holder);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setDocumentMode(true);
  PageControl->setUsesScrollButtons(true);
  PageControl->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 9px; }"));
  for (const ToolPage& page : toolPages()) {
    // Each page is its own tool bar, named ToolBar_ followed by the page caption.
    QToolBar* bar = makeBar(PageControl, QStringLiteral("ToolBar_") + page.caption);
    for (const ToolButton& b : page.buttons) bar->addAction(entry(b.action, b.caption, bar));
    PageControl->addTab(bar, page.caption);
  }
  // The tabs take whatever width the system bar leaves.
  layout->addWidget(PageControl, 1);
  row->addWidget(holder);
  addToolBar(Qt::TopToolBarArea, row);
}

void TFormFomenu::createStatusBar() {
  QStatusBar* bar = statusBar();
  const auto panel = [bar](const QString& name) {
    auto* label = new kit::ui::ValueLabel(bar);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setContentsMargins(4, 0, 4, 0);
    return label;
  };
  PanelPartner = panel(QStringLiteral("PanelPartner"));
  PanelTelephely = panel(QStringLiteral("PanelTelephely"));
  PanelUser = panel(QStringLiteral("PanelUser"));
  PanelPartner->setMinimumWidth(220);
  PanelTelephely->setMinimumWidth(160);
  PanelUser->setMaximumWidth(96);
  PanelMsg = panel(QStringLiteral("PanelMsg"));
  PanelMsg->setMaximumWidth(160);
  PanelPartner->setToolTip(QStringLiteral("Partner"));
  PanelTelephely->setToolTip(QStringLiteral("Telephely"));
  PanelUser->setToolTip(QStringLiteral("Felhasználó"));
  // A panel is named by what it is; the reader reads what it shows (the partner's name) as its value.
  for (QLabel* shown : {PanelPartner, PanelTelephely, PanelUser}) shown->setAccessibleName(shown->toolTip());
  PanelMsg->setAccessibleName(QStringLiteral("Üzenet"));
  auto* icons = new QWidget(bar);
  icons->setObjectName(QStringLiteral("PanelIcons"));
  auto* iconLayout = new QHBoxLayout(icons);
  iconLayout->setContentsMargins(2, 0, 2, 0);
  ImageVerzio = new QLabel(icons);
  ImageVerzio->setObjectName(QStringLiteral("ImageVerzio"));
  ImageVerzio->setPixmap(QIcon::fromTheme(QStringLiteral("software-update-available")).pixmap(16, 16));
  ImageVerzio->setToolTip(QStringLiteral("Új verzió információ"));
  ImageChat = new QLabel(icons);
  ImageChat->setObjectName(QStringLiteral("ImageChat"));
  ImageChat->setPixmap(QIcon::fromTheme(QStringLiteral("mail-unread")).pixmap(16, 16));
  ImageChat->setToolTip(QStringLiteral("Hírek"));
  for (QLabel* image : {ImageVerzio, ImageChat}) {
    image->setAccessibleName(image->toolTip());  // a picture without text: its hint
    image->hide();
    image->setCursor(Qt::PointingHandCursor);
    // The filter turns a click on either image into opening the news panel; both images stay
    // hidden until showNews.
    image->installEventFilter(this);
    iconLayout->addWidget(image);
  }
  // These 44 px are the width layOutStatusBar counts for the icons.
  icons->setFixedWidth(44);
  bar->addWidget(PanelPartner, 3);
  bar->addWidget(PanelTelephely, 2);
  bar->addWidget(PanelUser);
  bar->addWidget(PanelMsg, 1);
  bar->addWidget(icons);
}

void TFormFomenu::createNewsPanel() {
  // The panel is a child of the background, and placeNewsPanel positions it by hand instead of a
  // layout.
  PanelInfo = new QFrame(ImageBG);
  PanelInfo->setObjectName(QStringLiteral("PanelInfo"));
  PanelInfo->setFrameShape(QFrame::Panel);
  PanelInfo->setFrameShadow(QFrame::Raised);
  PanelInfo->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(PanelInfo);
  layout->setContentsMargins(6, 4, 6, 6);
  auto* titleRow = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("Új verzió információ"), PanelInfo);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* close = new QToolButton(PanelInfo);
  close->setObjectName(QStringLiteral("ButtonInfoClose"));
  close->setAccessibleName(QStringLiteral("Bezárás"));
  close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close->setAutoRaise(true);
  // Closing only hides the panel; a click on either image shows it again.
  connect(close, &QToolButton::clicked, PanelInfo, &QWidget::hide);
  titleRow->addWidget(title, 1);
  titleRow->addWidget(close);
  layout->addLayout(titleRow);
  MemoInfo = new QPlainTextEdit(PanelInfo);
  MemoInfo->setObjectName(QStringLiteral("MemoInfo"));
  MemoInfo->setAccessibleName(title->text());
  MemoInfo->setReadOnly(true);
  layout->addWidget(MemoInfo);
  PanelInfo->resize(320, 200);
  PanelInfo->hide();
}

// ---------------------------------------------------------------- rights and guards

bool TFormFomenu::isBuilt(const QString& name) const {
  // An action counts as built when the main window handles it itself or a hook window is
  // registered under its name.
  return ownActions().contains(name) || hooks_.windows.contains(name);
}

void TFormFomenu::applyRights() {
  bool superuser = false;
  // By default every flag reads false.
  std::function<bool(const QString&)> flag = [](const QString&) { return false; };
  try {
    if (!dm_.currentUser.isEmpty() && dm_.positionCurrentUser()) {
      const Dataset& user = dm_.ZQueryUser();
      superuser = user.value(QStringLiteral("superuser")).toBool();
      // The flag reads the current user row, which stays positioned while enabledActions runs
      // below.
      flag = [&user](const QString& column) { return user.value(column).toBool(); };
    }
  } catch (const kit::data::DbError&) {
    // No user row to read: only the actions no right governs stay enabled.
  }
  const EnabledActions governed = enabledActions(superuser, flag);
  forbidden_ = QSet<QString>(governed.disabled.begin(), governed.disabled.end());
  // An action is enabled only when it is built and allowed, so an action with no window hook stays
  // disabled whatever the user's rights.
  for (auto it = actions_.begin(); it != actions_.end(); ++it)
    it.value()->setEnabled(isBuilt(it.key()) && allowedByRights(it.key()));
}

bool TFormFomenu::hasPartners() {
  const Dataset& partners = dm_.ZQueryPartner();
  // An open, non-empty shared list answers at once, without a query.
  if (partners.isOpen() && !partners.isEmpty()) return true;
  // The list may be older than a partner recorded since (also on another workstation).
  try {
    return anyPartner(dm_.ZConnection);
  } catch (const kit::data::DbError& e) {
    kit::ui::warn(e.message());
    // A database error is shown as a warning and counts as having no partner.
    return false;
  }
}

bool TFormFomenu::hasMachines() {
  try {
    QVariant partner, site;
    // Without a current user row, both parameters stay null.
    if (dm_.positionCurrentUser()) {
      partner = dm_.ZQueryUser().value(QStringLiteral("partner_kod"));
      site = dm_.ZQueryUser().value(QStringLiteral("telephely_kod"));
    }
    Dataset& machines = *dm_.query(QStringLiteral("ZQueryGep_Munkaeszkoz"));
    machines.setParam(QStringLiteral("pkod"), partner);
    machines.setParam(QStringLiteral("tkod"), site);
    machines.open();
    // When machines are found, the action is allowed with no message; an empty result gets the
    // warning below, and a database error gets its own message instead.
    if (!machines.isEmpty()) return true;
  } catch (const kit::data::DbError& e) {
    kit::ui::warn(e.message());
    return false;
  }
  kit::ui::warn(QStringLiteral("Nincsen felvéve gép/eszköz!"));
  return false;
}

bool TFormFomenu::guardAllows(Guard guard) {
  switch (guard) {
    case Guard::None: return true;
    case Guard::Partners: return hasPartners();
    case Guard::PartnersOrReadMe:
      if (hasPartners()) return true;
      showReadMe();
      return false;
    case Guard::Machines: return hasMachines();
  }
  // Reached only for a guard value outside the cases above, and such an action is refused.
  return false;
}

bool TFormFomenu::trigger(const QString& name) {
  QAction* a = actions_.value(name);
  const MainAction* spec = mainAction(name);
  // An unknown or disabled action does nothing and returns false, and so does a failed guard after
  // whatever message the guard gave.
  if (!a || !spec || !a->isEnabled()) return false;
  if (!guardAllows(spec->guard)) return false;
  // The names in ownActions are carried out here; every other name goes to its window hook.
  if (name == QLatin1String("ActionExit"))
    close();
  else if (name == QLatin1String("ActionConnect"))
    changeUser();
  else if (name == QLatin1String("ActionCsere"))
    openSwitcher();
  else if (name == QLatin1String("ActionHelp"))
    showHelp(HelpTopic::program);
  else if (name == QLatin1String("ActionAbout"))
    showAbout();
  else {
    // The window could not read its data; the program goes on.
    kit::ui::runCommand([&] { hooks_.windows.value(name)(*this); });
  }
  // true means the guard passed and the action was dispatched.
  return true;
}

// ---------------------------------------------------------------- session

void TFormFomenu::reopenSessionQueries() {
  // A query with a pending edit keeps it: what was typed is saved once the user posts it.
  for (Dataset* query : {&dm_.ZQueryTulajdonos(), &dm_.ZQueryPartner(), &dm_.ZQueryUser()})
    if (!query->isEditing()) query->open();
}

void TFormFomenu::firstShow() {
  // Runs once, and not at all when the database connection failed.
  if (firstShown_ || dm_.connectionFailed) return;
  firstShown_ = true;
  kit::ui::runCommand([&] { reopenSessionQueries(); });
  ensureBuiltInAdministrator(dm_);
  // With no user recorded, no login is asked, and the window goes on with the current user as it
  // stands.
  if (!dm_.ZQueryUser().isEmpty()) {
    TFormConnect login(dm_, Login::Mode::FirstLogin, this);
    login.exec();
    // At the first login, both an end request and a plain rejection end the program.
    if (login.programMustEnd() || login.result() != QDialog::Accepted) {
      endProgram();
      return;
    }
    applyRights();
    kit::ui::runCommand([&] {
      // The current user is positioned again before the owner check that follows the first login.
      dm_.positionCurrentUser();
      checkOwnerAfterFirstLogin(dm_);
    });
  }
  PanelUser->setText(dm_.currentUser);
  // Without any partner, the read-me window is scheduled as well.
  if (!hasPartners()) readMeTimer.start();
  PageControl->setCurrentIndex(0);
  aboutTimer.start();
  PanelMsg->setText(dm_.settings.host);
  PanelMsg->setToolTip(dm_.settings.host);
  // The watchdog starts only here, after the login, so it never runs during the first login
  // dialog.
  watchdog_->start();
}

void TFormFomenu::changeUser() {
  TFormConnect login(dm_, Login::Mode::ChangeOfUser, this);
  login.exec();
  if (login.programMustEnd()) {
    // No attempt left: the program ends in order, so the user still logged in is released.
    close();
    return;
  }
  // A rejected change keeps the previous user and rights.
  if (login.result() == QDialog::Accepted) {
    PanelUser->setText(dm_.currentUser);
    applyRights();
  }
  // The context is reselected even after a cancelled change.
  selectWorkingContext();
}

void TFormFomenu::selectWorkingContext() {
  const WorkingContext context = session::selectWorkingContext(dm_);
  // The panels show the names returned, and their tooltips repeat them for text that does not fit.
  PanelPartner->setText(context.partnerName);
  PanelTelephely->setText(context.siteName);
  PanelPartner->setToolTip(context.partnerName);
  PanelTelephely->setToolTip(context.siteName);
}

void TFormFomenu::openSwitcher() {
  TFormCsere switcher(dm_, this);
  // The status bar changes only when the switcher has saved.
  if (switcher.exec() == QDialog::Accepted) selectWorkingContext();
}

void TFormFomenu::showReadMe() {
  std::unique_ptr<TFormInfo> readMe(createReadMe(this));
  readMe->exec();
}

void TFormFomenu::showAbout() {
  // Only one about window exists at a time: a later call raises it. WA_DeleteOnClose deletes it
  // when it closes, and the destroyed signal clears the pointer, so the next call creates a new
  // one.
  if (!aboutWindow_) {
    aboutWindow_ = createAbout(this);
    aboutWindow_->setAttribute(Qt::WA_DeleteOnClose);
    connect(aboutWindow_, &QObject::destroyed, this, [this] { aboutWindow_ = nullptr; });
  }
  aboutWindow_->show();
  aboutWindow_->raise();
}

void TFormFomenu::showHelp(int topic) {
  std::unique_ptr<TFormInfo> help(createHelp(topic, this));
  help->exec();
}

void TFormFomenu::showBackgroundPicture(bool shown) {
  // The cast holds because the constructor made ImageBG a BackgroundPicture.
  static_cast<BackgroundPicture*>(ImageBG)->setPictureShown(shown);
}

void TFormFomenu::showNews(const QStringList& lines, const QString& message) {
  MemoInfo->setPlainText(lines.join(QLatin1Char('\n')));
  // An empty message keeps the panel's current text, which firstShow set to the host.
  if (!message.isEmpty()) PanelMsg->setText(message);
  ImageVerzio->show();
  ImageChat->show();
}

void TFormFomenu::endProgram() {
  // ended_ makes a later closeEvent skip the shutdown hook, and the quit hook then ends the
  // program.
  ended_ = true;
  watchdog_->stop();
  dm_.ZQueryUser().close();
  hide();
  hooks_.quit(0);
}

// ---------------------------------------------------------------- events

void TFormFomenu::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!firstShown_) {
    // The login comes over the window already on the screen.
    QTimer::singleShot(0, this, &TFormFomenu::firstShow);
  } else if (contextOnShow_ && !event->spontaneous()) {
    selectWorkingContext();
  }
}

void TFormFomenu::closeEvent(QCloseEvent* event) {
  // ended_ makes the shutdown run at most once, and not at all after endProgram.
  if (!ended_) {
    ended_ = true;
    watchdog_->stop();
    if (aboutWindow_) aboutWindow_->close();
    hooks_.shutdown();
  }
  // The close is always accepted.
  event->accept();
}

void TFormFomenu::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  layOutStatusBar();
  placeNewsPanel();
}

void TFormFomenu::layOutStatusBar() {
  // The message field takes what the other fields leave, less a margin, up to its maximum.
  const int others =
      PanelPartner->minimumWidth() + PanelTelephely->minimumWidth() + PanelUser->maximumWidth() + 44;
  // For example, others is 220 + 160 + 96 + 44 = 520. At 800 px wide the message field would get
  // 800 - 520 - 80 = 200, capped at 160; at 640 px it gets 40, and at 600 px or less it gets 0.
  PanelMsg->setFixedWidth(qBound(0, width() - others - 80, 160));
}

void TFormFomenu::placeNewsPanel() {
  // Does nothing until createNewsPanel has made the panel.
  if (!PanelInfo) return;
  // The panel is kept 8 px inside the lower right corner of the background.
  PanelInfo->move(ImageBG->width() - PanelInfo->width() - 8, ImageBG->height() - PanelInfo->height() - 8);
}

bool TFormFomenu::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == ImageVerzio || watched == ImageChat) && event->type() == QEvent::MouseButtonPress) {
    placeNewsPanel();
    PanelInfo->show();
    PanelInfo->raise();
    // The click is consumed, so the image gets no press event of its own.
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace session
