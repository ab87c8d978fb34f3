/*
 * Checks how the rows found by a due search become printed lists, CSV text and the chosen-machines
 * sheet. The row helper builds every test row with the same fixed dates and addresses, so each
 * slot can compare whole strings. printedDates picks which dated lines a row shows from the query
 * mode and the row's hazard and group. searchedPeriod names the searched span, and dueListDocument
 * places it between the title and the count. dueListCsv quotes any field that holds a separator, a
 * quote or a line break.
 */
#include <QtTest>

#include "equipment/DueListDocuments.h"
#include "kit/report/PreparedDocument.h"
#include "kit/report/ReportEngine.h"

using equipment::DueRow;
using equipment::QueryMode;

// The printed due lists and their text form, made from the rows the due searches return.
class TestDueListDocuments : public QObject {
  Q_OBJECT

  static DueRow row(const QString& name, const QString& hazard, const QString& group) {
    // Each row gets all four dates, so one row serves every mode in datesByList_data. The partner
    // name holds a semicolon and double quotes, which csvQuotesWhatNeedsIt expects to be quoted.
    DueRow r;
    r.kod = 1;
    r.gepneve = name;
    r.veszelyesseg = hazard;
    r.gepfocsoport = group;
    // The dates are given as year, month, day. They print as "2024. 09. 10." on paper and as
    // "2024-09-10" in the CSV.
    r.idoszakos = {2024, 9, 10};
    r.szerkezeti = {2024, 3, 1};
    r.fovizsgalat = {2025, 3, 1};
    r.gepvizsgalat = {2024, 10, 1};
    r.pnev = "Szerződött; \"Kft.\"";
    r.tnev = "Üzem";
    r.tisz = "6720";
    r.ttelepules = "Szeged";
    return r;
  }

 private slots:
  // Each _data slot fills the table that QtTest runs its namesake slot over, once per row.
  void datesByList_data();
  void datesByList();
  void printedLists();
  void periodSearchedInTheTitle_data();
  void periodSearchedInTheTitle();
  void csvQuotesWhatNeedsIt();
};

void TestDueListDocuments::datesByList_data() {
  // The mode is stored as a plain int and turned into a QueryMode in datesByList.
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("hazard");
  QTest::addColumn<QString>("group");
  QTest::addColumn<QStringList>("expected");
  const QString safety = "Időszakos biztonságtechnikai felülvizsgálat ideje: 2024. 09. 10.";
  const QString structural = "Szerkezeti vizsgálat ideje: 2024. 03. 01.";
  const QString main = "Fővizsgálat ideje: 2025. 03. 01.";
  const QString checking = "Ellenörző felülvizsgálat ideje: 2024. 10. 01.";
  // In mode 3, a hazardous crane shows the safety, structural and main dates in that order. The
  // harmless crane swaps the safety line for the checking line and keeps the rest.
  QTest::newRow("search, hazardous crane") << 3 << "Veszélyes"
                                           << "Emelőgépek" << QStringList{safety, structural, main};
  QTest::newRow("search, harmless crane") << 3 << "Nem veszélyes"
                                          << "Emelőgépek" << QStringList{checking, structural, main};
  // A technological machine in mode 2 shows the safety date alone.
  QTest::newRow("search, technological") << 2 << "Veszélyes"
                                         << "Technológiai gép" << QStringList{safety};
  // In mode 1, the checking date replaces the safety date even for a hazardous crane, and it comes
  // last.
  QTest::newRow("chosen: checking date hides the safety date")
      << 1 << "Veszélyes"
      << "Emelőgépek" << QStringList{structural, main, checking};
}

void TestDueListDocuments::datesByList() {
  QFETCH(int, mode);
  QFETCH(QString, hazard);
  QFETCH(QString, group);
  QFETCH(QStringList, expected);
  // QStringList comparison checks order as well as content, so the order of the dated lines is
  // part of the contract.
  QCOMPARE(equipment::printedDates(row("Daru", hazard, group), QueryMode(mode)), expected);
}

void TestDueListDocuments::printedLists() {
  std::vector<DueRow> rows{row("Híddaru", "Veszélyes", "Emelőgépek")};
  // The result of dueListRows is used through a dereference, as the table that the document is
  // built from.
  auto table = equipment::dueListRows(rows, QueryMode::DueInMonthAnywhere);
  const kit::report::PreparedDocument list = kit::report::prepare(
      equipment::dueListDocument(*table, QueryMode::DueInMonthAnywhere, "2024. március"));
  // A single row must fit on one page, and the footer then reads "1 / 1".
  QCOMPARE(list.pageCount(), 1);
  const QStringList texts = list.pages[0].texts();
  // Each expected string must be one whole printed text. The partner line is the name with the
  // site in parentheses, and the address is postcode and town.
  for (const QString& expected :
       {QString("Következő gépvizsgálatok listája"),
        QString("Az adott hónapban mely partnernél (telephelyen) kell vizsgálni gépeket"),
        QString("Szerződött; \"Kft.\" (Üzem)"), QString("6720, Szeged"), QString("Híddaru"),
        QString("1 / 1")})
    QVERIFY2(texts.contains(expected), qPrintable(expected + "\n" + texts.join('\n')));
  // The date is searched in the joined text, so it may sit inside a longer printed item.
  QVERIFY(texts.join('\n').contains("Szerkezeti vizsgálat ideje: 2024. 03. 01."));

  // The chosen-machines sheet prints the partner name and address passed to it, not the ones in
  // the row.
  auto chosen = equipment::dueListRows(rows, QueryMode::NextOfMachines);
  const kit::report::PreparedDocument first = kit::report::prepare(
      equipment::chosenMachinesDocument(*chosen, "Gépész Kft.", "6720, Szeged, Fő u. 1."));
  const QStringList footer = first.pages[0].texts();
  QVERIFY(footer.contains("Partner neve:") && footer.contains("Gépész Kft."));
  QVERIFY(footer.contains("6720, Szeged, Fő u. 1."));
}

// A list printed from a search names the period it searched, under the title; the number found
// follows below it.
void TestDueListDocuments::periodSearchedInTheTitle_data() {
  // The searched month is given as a number, 1 to 12. Modes 2 and 5 print no month, so their month
  // has no effect.
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("month");
  QTest::addColumn<QString>("period");
  QTest::newRow("this year") << 2 << 5 << "2024. év";
  QTest::newRow("a month anywhere") << 3 << 3 << "2024. március";
  QTest::newRow("a month at the site") << 4 << 12 << "2024. december";
  // Mode 5 gives the years before today's year, so today, 2024, yields "2024 előtti évek".
  QTest::newRow("earlier years") << 5 << 5 << "2024 előtti évek";
}

void TestDueListDocuments::periodSearchedInTheTitle() {
  QFETCH(int, mode);
  QFETCH(int, month);
  QFETCH(QString, period);
  equipment::DueSearch search;
  search.mode = QueryMode(mode);
  search.month = month;
  // Every expected period takes its year, 2024, from this date.
  search.today = {2024, 5, 17};
  QCOMPARE(equipment::searchedPeriod(search), period);

  std::vector<DueRow> rows{row("Híddaru", "Veszélyes", "Emelőgépek")};
  auto table = equipment::dueListRows(rows, search.mode);
  const kit::report::PreparedDocument list = kit::report::prepare(
      equipment::dueListDocument(*table, search.mode, equipment::searchedPeriod(search)));
  const kit::report::PreparedPage& page = list.pages[0];
  // The period is printed as one text after the "Vizsgált időszak: " caption.
  const kit::report::PreparedItem* searched = page.find("Vizsgált időszak: " + period);
  QVERIFY2(searched, qPrintable(page.texts().join('\n')));
  // Page coordinates grow downward. The title must end above the period, the count may touch it,
  // and the first machine must start below the count.
  QVERIFY(searched->rect.top() > page.find("Következő gépvizsgálatok listája")->rect.bottom());
  QVERIFY(page.find("1 db")->rect.top() >= searched->rect.bottom());
  QVERIFY(page.find("Híddaru")->rect.top() > page.find("1 db")->rect.bottom());
}

void TestDueListDocuments::csvQuotesWhatNeedsIt() {
  const QStringList lines =
      equipment::dueListCsv({row("Daru\nkettő", "Veszélyes", "Emelőgépek")}).split("\r\n");
  // The header line starts with the same three columns as a data line: Sorszám, Partner and
  // Telephely.
  QVERIFY(lines[0].startsWith("Sorszám;Partner;Telephely;"));
  // The partner field holds ';' and '"', so it is wrapped in quotes and its inner quotes are
  // doubled. The name holds a line break, so it is quoted too. The empty field between the town
  // and the name stays empty.
  QVERIFY2(lines[1].startsWith("1;\"Szerződött; \"\"Kft.\"\"\";Üzem;6720;Szeged;;\"Daru\nkettő\";"),
           qPrintable(lines[1]));
  // The four dates close the line in ISO form, in the order idoszakos, szerkezeti, fovizsgalat,
  // gepvizsgalat.
  QVERIFY(lines[1].endsWith(";2024-09-10;2024-03-01;2025-03-01;2024-10-01"));
  QCOMPARE(lines.last(), QString());  // the last line ends like the others
}

// QTEST_MAIN provides main, which runs every private slot of the class.
QTEST_MAIN(TestDueListDocuments)
#include "test_due_list_documents.moc"
