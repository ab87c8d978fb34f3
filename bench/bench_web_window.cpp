// The online legislation window's start-up: from creating the window to its start page (a local
// file, so that the network is not measured) being loaded and shown. The first window of a run
// also starts the browser engine's processes; the windows after it find them running. Also the
// time until a page that cannot be reached (nothing listening on the port) gives way to the
// window's message, and the memory the process holds once the engine runs.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "core/Settings.h"
#include "masterdata/TFormWeb_Jogszabaly.h"

namespace {

constexpr int kWarmWindows = 10;
constexpr int kTimeoutMs = 30000;

double milliseconds(const QElapsedTimer& timer) {
  return timer.nsecsElapsed() / 1e6;
}

// Milliseconds from creating the window to its first page shown, or to its message; -1 when
// neither came in time.
double startUp(const QString& startPage, bool expectMessage) {
  core::Settings settings;
  settings.webJogszabaly = startPage;
  QElapsedTimer timer;
  timer.start();
  masterdata::TFormWeb_Jogszabaly window(settings);
  QSignalSpy shown(&window, &masterdata::TFormWeb_Jogszabaly::pageShown);
  window.show();
  if (expectMessage) {
    while (window.message().isEmpty() && timer.elapsed() < kTimeoutMs)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return window.message().isEmpty() ? -1 : milliseconds(timer);
  }
  if (shown.isEmpty() && !shown.wait(kTimeoutMs)) return -1;
  return milliseconds(timer);
}

}  // namespace

int main(int argc, char** argv) {
  // Measured without a screen, as in the tests.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString page = dir.filePath("kezdolap.html");
  {
    QFile file(page);
    file.open(QIODevice::WriteOnly);
    file.write(
        "<html><head><meta charset=\"utf-8\"><title>Munkavédelmi jogszabályok</title></head>"
        "<body><h2>Munkavédelmi jogszabályok</h2><ul>"
        "<li>1993. évi XCIII. törvény a munkavédelemről</li></ul></body></html>");
  }
  const QString url = QUrl::fromLocalFile(page).toString();
  const long rssBefore = bench::memoryKb("VmRSS:");

  const double first = startUp(url, false);
  std::vector<double> warm;
  for (int i = 0; i < kWarmWindows; ++i) warm.push_back(startUp(url, false));
  const double unreachable = startUp(QStringLiteral("http://127.0.0.1:9/"), true);
  const long rssAfter = bench::memoryKb("VmRSS:");

  if (first < 0 || unreachable < 0 || std::any_of(warm.begin(), warm.end(), [](double t) { return t < 0; })) {
    std::fprintf(stderr, "a window did not show its page or message within %d s\n", kTimeoutMs / 1000);
    return 1;
  }
  std::sort(warm.begin(), warm.end());
  const double median = warm[warm.size() / 2];
  std::printf("first window, engine started: %.0f ms\n", first);
  std::printf("window with the engine running (median of %d): %.0f ms (fastest %.0f, slowest %.0f)\n",
              kWarmWindows, median, warm.front(), warm.back());
  std::printf("unreachable start page to the message: %.0f ms\n", unreachable);
  std::printf("memory of this process with the engine running: +%ld KiB\n", rssAfter - rssBefore);
  bench::figure("first window to its start page", bench::kNoLink, first, "ms");
  bench::figure("next window to its start page", bench::kNoLink, median, "ms");
  bench::figure("unreachable start page to the message", bench::kNoLink, unreachable, "ms");
  bench::figure("memory with the engine running", bench::kNoLink, double(rssAfter - rssBefore), "KiB");
  return 0;
}
