/*
 * Routes prepared documents to printers. printDocument settles the page range, clamping a range
 * asked for a composite document, and sends it as one job or as one job per page through
 * printJobs(). printJobs() returns the installed PrintJobs, or else a built-in system one. The
 * system job copies out the chosen pages and either writes them to a timestamped PDF in the PDF
 * printer folder or paints each page, at its own paper size, on a QPrinter.
 */
#include "Printing.h"

#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "kit/sys/Clock.h"
#include "kit/sys/Printers.h"
#include "kit/sys/ProgramFolder.h"

namespace kit::report {
namespace {

// Characters that file names may not contain become underscores, and a blank title falls back to a
// fixed name.
QString safeFileName(QString text) {
  for (QChar& c : text)
    if (QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
  return text.trimmed().isEmpty() ? QStringLiteral("nyomtatas") : text.trimmed();
}

class SystemPrintJobs : public PrintJobs {
 public:
  bool print(const PreparedDocument& document, int from, int to, const QString& printer) override {
    // Reversed or out-of-document ranges are refused before any pages are copied.
    if (from < 0 || to >= document.pageCount() || from > to) return false;
    PreparedDocument part{document.title, {document.pages.begin() + from, document.pages.begin() + to + 1}};
    if (printer == kit::sys::Printers::pdfPrinterName()) {
      QDir().mkpath(pdfPrinterFolder());
      // The millisecond timestamp keeps two prints of one title from writing the same file.
      const QString name = safeFileName(document.title) +
                           kit::sys::Clock::now().toString(QStringLiteral("_yyyyMMdd_HHmmss_zzz")) +
                           QStringLiteral(".pdf");
      return writePdf(part, pdfPrinterFolder() + name);
    }
    QPrinter device(QPrinterInfo::printerInfo(printer), QPrinter::HighResolution);
    device.setDocName(document.title);
    device.setFullPage(true);
    QPainter painter;
    for (size_t i = 0; i < part.pages.size(); ++i) {
      const PreparedPage& page = part.pages[i];
      // The layout is set before begin() or newPage(), so each page gets its own paper size.
      device.setPageLayout(
          QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
      if (i == 0) {
        if (!painter.begin(&device)) return false;
      } else if (!device.newPage()) {
        return false;
      }
      // The scale is dots per millimetre: a device reporting 1200 dpi paints at about 47.2 dots
      // per mm.
      paintPage(painter, page, device.resolution() / 25.4);
    }
    return painter.end();
  }
};

PrintJobs*& installed() {
  static PrintJobs* jobs = nullptr;
  return jobs;
}

}  // namespace

void useSystemPrinters() {
  kit::sys::Printers::setSystemSource({[] { return QPrinterInfo::availablePrinterNames(); },
                                       [] { return QPrinterInfo::defaultPrinterName(); }});
}

QString pdfPrinterFolder() {
  return kit::sys::programFile(QStringLiteral("Nyomtatás")) + QLatin1Char('/');
}

PrintJobs& printJobs() {
  static SystemPrintJobs system;
  return installed() ? *installed() : system;
}

void setPrintJobs(PrintJobs* jobs) {
  installed() = jobs;
}

bool printDocument(const PreparedDocument& document, bool composite, bool pageByPage,
                   const std::function<std::optional<PageRange>(const PreparedDocument&)>& askRange) {
  if (document.pages.empty()) return false;
  PageRange range{0, document.pageCount() - 1};
  if (composite && askRange) {
    const std::optional<PageRange> chosen = askRange(document);
    if (!chosen) return true;  // cancelled in the printer settings: nothing to print
    range = *chosen;
    // Example: a 5-page document asked for pages 3 to 9 prints 3 to 4, and `to` is never left
    // below `from`.
    range.from = std::clamp(range.from, 0, document.pageCount() - 1);
    range.to = std::clamp(range.to, range.from, document.pageCount() - 1);
  }
  const QString printer = kit::sys::Printers::current();
  if (composite && pageByPage) {
    for (int page = range.from; page <= range.to; ++page)
      if (!printJobs().print(document, page, page, printer)) return false;
    return true;
  }
  return printJobs().print(document, range.from, range.to, printer);
}

}  // namespace kit::report
