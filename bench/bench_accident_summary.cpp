// The annual accident summary of a large site: 2000 accidents of one year (a line each, every
// severity, long names and remarks in some), prepared and written as PDF. Against a baseline of
// ten summaries of 100 accidents prepared in the same run (the cost should grow with the lines,
// not faster). The target: well under a second per 50 pages.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "accidents/AccidentDocuments.h"
#include "accidents/AccidentRules.h"
#include "kit/report/ReportEngine.h"

using namespace kit::report;
using namespace accidents;

namespace {

// Fields vary with different periods, so long names (every 7th row), long job titles (every 5th)
// and remarks (every 11th) fall on different lines; the number after the slash is i + 1 padded to
// four digits, e.g. 0042 for i = 41.
std::vector<QVariantHash> accidentsOfAYear(int count) {
  std::vector<QVariantHash> rows;
  // The severity cycles through this list by i modulo its size, so every severity occurs.
  const QStringList items = severities();
  // i * 365 / count spreads the accidents evenly over the year: with count 2000, i = 1000 lands
  // 182 days after the first day.
  for (int i = 0; i < count; ++i)
    rows.push_back(
        {{"nyilvantartas", QString("2013/%1").arg(i + 1, 4, 10, QChar('0'))},
         {"datum_baleset", QDate(2013, 1, 1).addDays(i * 365 / count)},
         {"dnev",
          i % 7 ? QString("Dolgozó %1").arg(i) : QString("Nagy-Kovácsné Szabó Erzsébet Mária %1").arg(i)},
         {"ddatum_szuletes", QDate(1960 + i % 40, 1 + i % 12, 1 + i % 28)},
         {"dfeor", "7322"},
         {"dbeosztas", i % 5 ? "Esztergályos" : "Forgácsoló gépkezelő és karbantartó szakmunkás"},
         {"serulessulya", items[i % items.size()]},
         {"eido", i % 3},
         {"tido", 5 + i % 20},
         {"munkakepnap", 5 + i % 23},
         {"datum_kkkezd", QDate(2013, 1, 2).addDays(i * 365 / count)},
         {"datum_kkveg", QDate(2013, 1, 20).addDays(i * 365 / count)},
         {"megjegyzes", i % 11 ? QString() : QString("Munkaképtelenség folyamatban, ellenőrzés")}});
  return rows;
}

double msSince(const QElapsedTimer& timer) {
  return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets QGuiApplication start without a display; it has to be set before
  // the application object is constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  session::DocumentContext context;
  context.partner = {{"nev", "Alföldi Gépgyártó Kft."}};
  context.site = {{"nev", "Tápéi üzem"}, {"isz", "6753"}, {"telepules", "Szeged"}};

  SummaryRows small(accidentsOfAYear(100));
  QElapsedTimer timer;
  timer.start();
  int smallPages = 0;
  // Only the last of the ten page counts is kept; all ten prepare the same rows.
  for (int i = 0; i < 10; ++i) smallPages = prepare(summaryDocument(small, 2013, context)).pageCount();
  const double tenSmall = msSince(timer);

  SummaryRows big(accidentsOfAYear(2000));
  timer.restart();
  // Timed apart from the PDF writing below.
  const PreparedDocument prepared = prepare(summaryDocument(big, 2013, context));
  const double prepareMs = msSince(timer);
  const int pages = prepared.pageCount();
  // The temporary directory and the PDF in it are removed when main returns.
  QTemporaryDir dir;
  const QString pdf = dir.filePath("osszesito.pdf");
  timer.restart();
  if (!writePdf(prepared, pdf)) {
    std::fprintf(stderr, "the PDF could not be written\n");
    return 1;
  }
  const double writeMs = msSince(timer);
  // 400 ms prepared plus 200 ms written over 60 pages gives 600 / 60 × 50 = 500 ms.
  const double per50 = (prepareMs + writeMs) / pages * 50;

  std::printf("summary of 2000 accidents: %d pages; prepared %.0f ms, PDF written %.0f ms (%lld KiB)\n",
              pages, prepareMs, writeMs, QFileInfo(pdf).size() / 1024);
  std::printf("%.0f ms per 50 pages, prepared and written (target: well under 1000 ms)\n", per50);
  // The ratio scales the ten small preparations to the big page count: 3 small pages in 300 ms and
  // 60 big pages expect 300 × 60 / 30 = 600 ms, so 660 ms prepared gives 1.10; only preparation is
  // compared.
  std::printf(
      "baseline 10 x %d pages: %.0f ms; ratio %.2f against %d pages (1.00 = cost grows with the pages)\n",
      smallPages, tenSmall, prepareMs / (tenSmall * pages / (10.0 * smallPages)), pages);
  // The page count is part of the measure's name, so a layout change that alters it starts a new
  // row in the table.
  const QString measure = QString("summary of 2000 accidents, %1 pages").arg(pages);
  bench::figure(measure + ": prepare", bench::kNoLink, prepareMs, "ms");
  bench::figure(measure + ": write PDF", bench::kNoLink, writeMs, "ms");
  bench::figure("accident summary: 50 pages prepared and written", bench::kNoLink, per50, "ms");
  bench::figure(QString("baseline: 10 x %1 pages").arg(smallPages), bench::kNoLink, tenSmall, "ms");
  return 0;
}
