#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QTextStream>

#include "BuiltWindows.h"
#include "InstallPickers.h"
#include "core/Program.h"
#include "core/ProgramVersion.h"
#include "equipment/DueListCommand.h"
#include "kit/sys/Clock.h"
#include "kit/widgets/Application.h"
#include "session/TFormFomenu.h"

namespace {

QString usageText() {
  return QStringLiteral(
             "Használat: vareko [--help | --version]\n"
             "  kapcsoló nélkül: a program indítása (bejelentkezés, főablak)\n"
             "  --help:     ez a leírás\n"
             "  --version:  a program változata\n"
             "\n") +
         equipment::dueListUsage() + QLatin1Char('\n');
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // What the command line asks for itself is answered without a window or a display.
  if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
    QTextStream(stdout) << usageText();
    return 0;
  }
  if (arguments.contains(QStringLiteral("--version"))) {
    QTextStream(stdout) << QStringLiteral("vareko %1\n").arg(core::programFileVersion());
    return 0;
  }
  // The due and overdue lists from the command line (cron): no window, no display needed.
  if (equipment::isDueListCommand(arguments)) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vareko"));
    QTextStream out(stdout), err(stderr);
    return equipment::runDueListCommand(app.arguments(), kit::sys::Clock::today(), out, err);
  }

  // The legislation window's browser draws with OpenGL contexts shared with the windows; Qt
  // wants that said before the application exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  kit::ui::Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vareko"));
  // The icon the package installs into the desktop's icon theme.
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vareko")));
  // The windows that pick and the preview window, which the windows reach by name.
  app::installPickers();

  std::unique_ptr<session::TFormFomenu> mainWindow;
  core::Program program({.createWindows = [&](core::Program& p) {
    mainWindow = std::make_unique<session::TFormFomenu>(
        p.dm(),
        session::TFormFomenu::Hooks{.windows = app::builtWindows(), .shutdown = [&p] { p.shutdown(); }});
    p.windowStep();
  }});
  if (const int code = program.start()) return code;

  // The first showing runs the login; the program ends when the main window closes.
  mainWindow->show();
  return app.exec();
}
