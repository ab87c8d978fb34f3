// The printed inspection protocol of a large machine: 300 points (headings three deep, items,
// some failed), the merged description of the inspection; the document is built and prepared,
// then written as PDF. Against a baseline of ten protocols of 30 points prepared in the same
// run (the cost should grow with the pages, not faster). The target: well under a second per
// 50 pages.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>

#include "BenchSupport.h"
#include "equipment/ProtocolDocument.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"

using namespace kit::report;
using namespace equipment;

namespace {

// These are the column names of the protocol row. The 16 values appended in Protocol's constructor
// follow this order one to one.
const QStringList kProtocolColumns{
    "gep_jegyzokonyv_kod", "gepfocsop",          "gepnev",          "tipus",        "fajta",    "kelthely",
    "datum_keltido",       "datum_vizsgkezdete", "datum_vizsgvege", "vizsgvegezte", "beosztas", "megjegyzes",
    "korulmenyei",         "uzmkorulm",          "dok_adatok",      "dok_kezelesi"};
// These are the machine row's nine columns, matched in order by the nine values appended in
// Protocol's constructor.
const QStringList kMachineColumns{"nev",       "tipus",    "gyartasiszam", "leltariszam",    "teherbiras",
                                  "technleir", "foreszei", "fomuszadat",   "felepitmeny_nev"};

// Points in groups of 1 main heading, 2 sub-headings, each with a third-level heading and its
// items, until `count` points; every ninth item failed.
std::vector<ProtocolPoint> points(int count) {
  // Each group holds 1 main heading, then for each of 2 sub-headings a heading, a third-level
  // heading and 5 items: 1 + 2 × 7 = 15 points. So 300 points are exactly 20 groups and 30 points
  // exactly 2.
  std::vector<ProtocolPoint> list;
  int items = 0;
  for (int g = 1; int(list.size()) < count; ++g) {
    // Pushes one heading point. ertek is the number without its last section, so "3.2.1" gives
    // "3.2", and sorszam is the number with a trailing dot, as in "3.2.1.".
    const auto head = [&list](const QString& number, const QString& wording) {
      ProtocolPoint p;
      p.focsop = number;
      p.ertek = number.section('.', 0, -2);
      p.sorszam = number + '.';
      p.cimkenev = wording;
      list.push_back(p);
    };
    head(QString::number(g), QString("Főegység %1").arg(g));
    for (int s = 1; s <= 2 && int(list.size()) < count; ++s) {
      const QString sub = QString("%1.%2").arg(g).arg(s);
      head(sub, QString("Részegység %1").arg(sub));
      head(sub + ".1", "Szerkezeti elemek");
      for (int i = 1; i <= 5 && int(list.size()) < count; ++i) {
        ProtocolPoint p;
        // An item's ertek is its third-level heading "g.s.1", and its sorszam extends that with
        // the item index, for example "4.2.1.3.".
        p.ertek = sub + ".1";
        p.kozosp = p.ertek + ".#";
        p.sorszam = QString("%1.%2.").arg(p.ertek).arg(i);
        p.cimkenev = QString(
                         "A(z) %1. elem állapota, rögzítése és működése megfelelő, sérülés, repedés, "
                         "maradó alakváltozás nem látható")
                         .arg(i);
        // Odd items cite a standard and even items cite a regulation.
        p.jogszab = i % 2 ? "szabvány" : "jogszabály";
        p.jogszabszam = QString("Előírás %1").arg(i);
        p.jogszabnev = QString("Előírás %1 címe").arg(i);
        p.jogszabpont = QString("%1.%2.").arg(g).arg(i);
        p.vizsgm = "Szemrevételezés, működtetés";
        // items counts across all groups, so every ninth item of the whole list fails. The 200
        // items of 300 points give 22 failed items.
        if (++items % 9 == 0) {
          p.ertekeles = failedResult();
          p.hiba = "A rögzítőcsavarok meglazultak, két csavar hiányzik";
        }
        list.push_back(p);
      }
    }
  }
  return list;
}

// input holds pointers to this object's own protocol and machine tables. A copy or move would keep
// pointing at the original's tables, so each Protocol is built in place and used where it stands.
struct Protocol {
  TableRows protocol{kProtocolColumns};
  TableRows machine{kMachineColumns};
  ProtocolPrintInput input;

  // The merged description is shared between the small and the big protocol, so it is merged only
  // once.
  Protocol(int pointCount, std::shared_ptr<QTextDocument> description) {
    protocol.append({17, "Daru", "Futódaru", "Időszakos biztonságtechnikai felülvizsgálat",
                     "Veszélyes gép felülvizsgálata", "Szeged", QDate(2013, 5, 7), QDate(2013, 5, 2),
                     QDate(2013, 5, 3), "Kovács Péter", "MV-123/2010",
                     "A futópálya kopását fél év múlva ellenőrizni kell.", "üzemi", "működés közben", true,
                     false});
    machine.append({"Futódaru", "FD-5", "GY-2019-77", "L-0042", "5 t", "Anyagmozgatás a csarnokban.",
                    "Híd, futómacska, emelőmű", "Fesztáv: 12 m", "Csörlő"});
    input.protocol = &protocol;
    input.machine = &machine;
    input.points = points(pointCount);
    input.site = {"6720", "Szeged", "Kárász u. 5.", "Dr. Orvos Ottó"};
    input.owner = {"Munkavédelmi Iroda Kft.", "6720",         "Szeged", "Kárász u. 5.",
                   "(62)123-45-67",           "12345678-2-06"};
    input.options.military = true;
    input.description = std::move(description);
  }
};

double msSince(const QElapsedTimer& timer) {
  return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets QGuiApplication, which the fonts and PDF output need, start
  // without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  QString error;
  // Every merge field is answered with its column name in angle brackets, for example "<nev>" for
  // column nev. The description is therefore merged without any database.
  const auto lookup = [](const QString&, const QString& column) -> std::optional<QString> {
    return QString("<%1>").arg(column);
  };
  QElapsedTimer timer;
  timer.start();
  // On failure the error text is written into error and a null result is returned, and that stops
  // the bench with exit code 1 before any timing.
  const auto description = protocolDescription(QString(VAREKO_DIST_DIR) + "/minta/daru2.rtf", lookup, &error);
  const double mergeMs = msSince(timer);
  if (!description) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }

  // The baseline: ten small protocols.
  Protocol small(30, description);
  timer.restart();
  int smallPages = 0;
  // The small protocol is prepared ten times, and smallPages keeps the page count of the last run.
  for (int i = 0; i < 10; ++i) smallPages = prepare(protocolDocument(small.input)).pageCount();
  const double tenSmall = msSince(timer);

  Protocol big(300, description);
  timer.restart();
  const Document document = protocolDocument(big.input);
  const double buildMs = msSince(timer);
  // The timer is not restarted after the build, so prepareMs includes the build time, as the
  // printout says.
  const PreparedDocument prepared = prepare(document);
  const double prepareMs = msSince(timer);
  const int pages = prepared.pageCount();

  QTemporaryDir dir;
  const QString pdf = dir.filePath("jegyzokonyv.pdf");
  timer.restart();
  if (!writePdf(prepared, pdf)) {
    std::fprintf(stderr, "the PDF could not be written\n");
    return 1;
  }
  const double writeMs = msSince(timer);
  const qint64 pdfKb = QFileInfo(pdf).size() / 1024;
  // This is the cost per page scaled to 50 pages. For example, 300 ms to prepare and 300 ms to
  // write 60 pages gives 10 ms a page, or 500 ms per 50 pages.
  const double per50 = (prepareMs + writeMs) / pages * 50;

  std::printf("description merged from daru2.rtf: %.1f ms\n", mergeMs);
  std::printf(
      "protocol of 300 points: %d pages; built %.1f ms, prepared (built included) %.0f ms, "
      "PDF written %.0f ms (%lld KiB)\n",
      pages, buildMs, prepareMs, writeMs, pdfKb);
  std::printf("%.0f ms per 50 pages, prepared and written (target: well under 1000 ms)\n", per50);
  std::printf(
      "baseline 10 x %d pages: %.0f ms; ratio %.2f against %d pages (1.00 = cost grows with the "
      "pages)\n",
      smallPages, tenSmall, prepareMs / (tenSmall * pages / (10.0 * smallPages)), pages);

  const QString measure = QString("protocol of 300 points, %1 pages").arg(pages);
  // No database is involved, so the figures are recorded under kNoLink.
  bench::figure(measure + ": prepare", bench::kNoLink, prepareMs, "ms");
  bench::figure(measure + ": write PDF", bench::kNoLink, writeMs, "ms");
  bench::figure("protocol: 50 pages prepared and written", bench::kNoLink, per50, "ms");
  bench::figure(QString("baseline: 10 x %1 pages").arg(smallPages), bench::kNoLink, tenSmall, "ms");
  return 0;
}
