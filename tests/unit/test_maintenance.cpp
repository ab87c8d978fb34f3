/*
 * Tests the maintenance rules and the plan and log-entry documents without a database. Data-driven
 * slots feed values to the rule functions (sort keys, new task numbers, renumbering, duplicated
 * names, remaining characters, which fields show) and compare the results. The document slots
 * build a print from the maintenance sample, prepare it with the report engine and search the
 * prepared pages for exact texts, values beside captions and tick positions. The helpers turn
 * compact "key:number" strings into stored tasks and back, and map ticks to frequency letters by
 * their position under the "Gyakoriság" head.
 */
#include <QtTest>
#include <algorithm>
#include <optional>

#include "kit/report/ReportEngine.h"
#include "maintenance/MaintenanceDocuments.h"
#include "maintenance/MaintenanceRules.h"
#include "support/MaintenanceSample.h"
#include "support/PreparedPages.h"

using namespace kit::report;
using namespace maintenance;

namespace {

// Tasks given as "key:number" ("7:" has no number).
std::vector<StoredTask> tasksOf(const QStringList& given) {
  std::vector<StoredTask> tasks;
  for (const QString& t : given) {
    // section(':', 1) takes everything after the first colon, so "7:1" gives "1" and "7:" gives an
    // empty string, which becomes nullopt.
    const QString number = t.section(':', 1);
    tasks.push_back(
        {t.section(':', 0, 0).toInt(), number.isEmpty() ? std::nullopt : std::optional<int>(number.toInt())});
  }
  return tasks;
}

// The renumbered tasks as "key:number:sort key".
QStringList listed(const std::vector<NumberedTask>& tasks) {
  QStringList out;
  for (const NumberedTask& t : tasks)
    out << QStringLiteral("%1:%2:%3").arg(t.key.toInt()).arg(t.sorszam).arg(t.sorszamszov);
  return out;
}

// The frequencies ticked on the row of a task number ("3."), as the letters N H M F E S of the
// columns under "Gyakoriság" that hold a tick.
QString ticksOfRow(const PreparedPage& page, const QString& number) {
  // A missing number or head yields "<missing>", so the comparison fails visibly instead of
  // dereferencing null.
  const PreparedItem* row = exactText(page, number);
  const PreparedItem* head = exactText(page, "Gyakoriság");
  if (!row || !head) return "<missing>";
  const double left = head->rect.left() - 0.5;  // the head's text stands 0.5 mm inside its cell
  QString letters = "NHMFES", ticks;
  for (const PreparedItem& item : page.items) {
    if (item.kind != PreparedItem::Kind::Text || item.text != tickOf(true)) continue;
    // A tick belongs to the row if its top lies within 1.5 mm of the row number's top.
    if (qAbs(item.rect.top() - row->rect.top()) > 1.5) continue;
    // Each frequency column is taken as 14 mm wide: a tick centred 35 mm right of the column edge
    // gives int(35 / 14) = 2, the letter M. A position outside the six columns gives '?', which
    // fails the comparison.
    const int column = int((item.rect.center().x() - left) / 14);
    ticks += column >= 0 && column < 6 ? letters[column] : QChar('?');
  }
  // Ticks arrive in page item order, so they are sorted into column order, turning "HN" into "NH"
  // to match the frequencies as given.
  std::sort(ticks.begin(), ticks.end(),
            [&](QChar a, QChar b) { return letters.indexOf(a) < letters.indexOf(b); });
  return ticks;
}

}  // namespace

// The rules of the maintenance windows and their two documents, without database.
class TestMaintenance : public QObject {
  Q_OBJECT

 private slots:
  // The sort key pads to two digits and adds a dot; three digits are kept whole.
  void sortKeyOfATask_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("sortKey");
    QTest::newRow("one digit") << 5 << "05.";
    QTest::newRow("first") << 1 << "01.";
    QTest::newRow("two digits") << 12 << "12.";
    QTest::newRow("three digits") << 100 << "100.";
  }
  void sortKeyOfATask() {
    QFETCH(int, number);
    QFETCH(QString, sortKey);
    QCOMPARE(taskSortKey(number), sortKey);
  }

  // An empty template starts at 1; otherwise the new task follows the current one.
  void numberOfANewTask_data() {
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("number");
    QTest::newRow("empty template") << true << 0 << 1;
    QTest::newRow("after task 3") << false << 3 << 4;
    QTest::newRow("after the last of 99") << false << 99 << 100;
  }
  void numberOfANewTask() {
    QFETCH(bool, empty);
    QFETCH(int, current);
    QFETCH(int, number);
    QCOMPARE(newTaskNumber(empty, current), number);
  }

  // Tasks as "key:number"; the fresh task's key (0: none); the list order with the new numbers.
  void renumbering_data() {
    QTest::addColumn<QStringList>("tasks");
    QTest::addColumn<int>("fresh");
    QTest::addColumn<QStringList>("numbered");
    QTest::newRow("a new task in an empty template") << QStringList{"7:1"} << 7 << QStringList{"7:1:01."};
    // The fresh task 6 shares number 4 with task 4; it takes 4 itself and the tasks from there on
    // move down by one.
    QTest::newRow("inserted while 3 of 5 is current")
        << QStringList{"1:1", "2:2", "3:3", "4:4", "5:5", "6:4"} << 6
        << QStringList{"1:1:01.", "2:2:02.", "3:3:03.", "6:4:04.", "4:5:05.", "5:6:06."};
    // Placement goes by which task is fresh, not by key: key 3 comes before key 8 although it is
    // smaller.
    QTest::newRow("the new task has a smaller key than the task it meets")
        << QStringList{"9:1", "8:2", "3:2"} << 3 << QStringList{"9:1:01.", "3:2:02.", "8:3:03."};
    // Without a fresh task the gap left by a deleted task closes.
    QTest::newRow("task 2 of 4 deleted")
        << QStringList{"1:1", "3:3", "4:4"} << 0 << QStringList{"1:1:01.", "3:2:02.", "4:3:03."};
    // Numbers are ordered as integers, so 9, 10, 11, 100, 101 stay in that order.
    QTest::newRow("three-digit numbers keep their order")
        << QStringList{"1:100", "2:11", "3:10", "4:9", "5:101"} << 0
        << QStringList{"4:1:01.", "3:2:02.", "2:3:03.", "1:4:04.", "5:5:05."};
    // With equal numbers and no fresh task, the smaller key comes first.
    QTest::newRow("equal numbers by the order they were made")
        << QStringList{"5:2", "2:2", "9:1"} << 0 << QStringList{"9:1:01.", "2:2:02.", "5:3:03."};
    QTest::newRow("a task without a number goes last")
        << QStringList{"1:", "2:2", "3:1"} << 0 << QStringList{"3:1:01.", "2:2:02.", "1:3:03."};
  }
  void renumbering() {
    QFETCH(QStringList, tasks);
    QFETCH(int, fresh);
    QFETCH(QStringList, numbered);
    // A fresh key of 0 is passed as a null QVariant, meaning no fresh task.
    QCOMPARE(listed(renumberedTasks(tasksOf(tasks), fresh ? QVariant(fresh) : QVariant())), numbered);
  }

  // A long template keeps its numbers in order past 99 (the text of the sort key would put
  // "100." between "10." and "11.").
  void longTemplateRenumbered() {
    std::vector<StoredTask> tasks;
    for (int n = 1; n <= 120; ++n) tasks.push_back({n, n});
    // Key 500 meets the existing task 100 and is the fresh one, so it takes number 100 and tasks
    // 100 to 120 become 101 to 121.
    tasks.push_back({500, 100});  // new, after task 99
    const std::vector<NumberedTask> numbered = renumberedTasks(tasks, 500);
    QCOMPARE(int(numbered.size()), 121);
    for (int i = 0; i < 121; ++i) QCOMPARE(numbered[size_t(i)].sorszam, i + 1);
    QCOMPARE(numbered[98].key.toInt(), 99);
    // Index 99 holds number 100, the fresh task; the old task 100 follows at index 100.
    QCOMPARE(numbered[99].key.toInt(), 500);
    QCOMPARE(numbered[100].key.toInt(), 100);
    QCOMPARE(numbered[120].sorszamszov, QString("121."));
  }

  void duplicateName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("duplicate");
    QTest::newRow("short") << "Targonca"
                           << "Targonca - Duplikálva";
    QTest::newRow("empty") << ""
                           << " - Duplikálva";
    // 87 characters plus the 13 of " - Duplikálva" make 100.
    QTest::newRow("exactly fits") << QString(87, QChar(u'ő')) << QString(87, QChar(u'ő')) + " - Duplikálva";
    QTest::newRow("cut to the column")
        << QString(100, QChar(u'ő')) << QString(87, QChar(u'ő')) + " - Duplikálva";
    // A character outside the basic plane is one character of the column.
    QTest::newRow("emoji counted once")
        << QString(86, 'a') + QString::fromUtf8("\xF0\x9F\x94\xA7") + "b"
        << QString(86, 'a') + QString::fromUtf8("\xF0\x9F\x94\xA7") + " - Duplikálva";
  }
  void duplicateName() {
    QFETCH(QString, name);
    QFETCH(QString, duplicate);
    QCOMPARE(duplicatedTemplateName(name), duplicate);
    // toUcs4 counts characters outside the basic plane once, as the column does.
    QVERIFY(duplicate.toUcs4().size() <= TemplateNameWidth);
  }

  void remainingCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("remaining");
    // Characters left count down from 150: "Kenés" leaves 145, and the emoji takes one.
    QTest::newRow("nothing typed") << "" << 150;
    QTest::newRow("some") << "Kenés" << 145;
    QTest::newRow("full") << QString(150, 'x') << 0;
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x94\xA7") << 149;
  }
  void remainingCharacters() {
    QFETCH(QString, text);
    QFETCH(int, remaining);
    QCOMPARE(remainingTaskCharacters(text), remaining);
  }

  void faultFieldsShown_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shown");
    // Every log kind gets a row named after itself; only "meghibásodás utáni" shows the fault
    // fields.
    for (const QString& kind : logKinds())
      QTest::newRow(qPrintable(kind)) << kind << (kind == "meghibásodás utáni");
    QTest::newRow("none yet") << "" << false;
  }
  void faultFieldsShown() {
    QFETCH(QString, kind);
    QFETCH(bool, shown);
    QCOMPARE(showsFaultFields(kind), shown);
  }

  void logLists() {
    // The kinds are compared in full and in order; the types only by count, both ends and one
    // member.
    QCOMPARE(logKinds(), (QStringList{"tervszerű", "időszakos", "meghibásodás utáni", "egyéb"}));
    QCOMPARE(logTypes().size(), 14);
    QCOMPARE(logTypes().first(), QString("Ellenőrzés"));
    QCOMPARE(logTypes().last(), QString("Nagyjavítás"));
    QVERIFY(logTypes().contains("Kiegészítő biztonsági berendezés felszerelése"));
  }

  // ---------------------------------------------------------------- the plan

  // A tick under each frequency that is true, nothing under the others (NULL is not ticked).
  void planTicks_data() {
    QTest::addColumn<QString>("frequencies");
    // Each string lists the frequencies set true; the empty string, named "none", ticks nothing.
    for (const char* f : {"N", "H", "M", "F", "E", "S", "NH", "NHMFES", ""})
      QTest::newRow(*f ? f : "none") << f;
  }
  void planTicks() {
    QFETCH(QString, frequencies);
    PlanPrint print = maintenance_sample::plan();
    // Task 4 is given only its number and text, so its frequencies are absent and its row must
    // stay empty.
    print.tasks = {maintenance_sample::task(3, "Kenés", frequencies), {{"sorszam", 4}, {"szoveg", "Üres"}}};
    const PreparedDocument doc = prepare(planDocument(print));
    QCOMPARE(doc.pageCount(), 1);
    // ticksOfRow returns letters in column order, so the data strings are written in NHMFES order.
    QCOMPARE(ticksOfRow(doc.pages[0], "3."), frequencies);
    QCOMPARE(ticksOfRow(doc.pages[0], "4."), QString());
  }

  void planPage() {
    const PreparedDocument doc = prepare(planDocument(maintenance_sample::plan()));
    QCOMPARE(doc.title, QString("Gépkarbantartási terv"));
    QCOMPARE(doc.pageCount(), 1);
    const PreparedPage& page = doc.pages[0];
    QVERIFY(page.size.width() > page.size.height());  // landscape
    for (const char* text :
         {"Gépkarbantartási terv", "Alfa Kft. Központi telephely", "Sorszám", "Karbantartás megnevezése",
          "Gyakoriság", "Naponta", "Hetente", "Havonta", "Évente", "Üzemóra", "Karbantartást végzi",
          "készítette", "jóváhagyta", "Karbantartó Károly", "műszakvezető", "Főnök Ferenc", "üzemvezető"})
      QVERIFY2(exactText(page, text), text);
    // find matches part of an item's text, so these two heads need not stand alone.
    QVERIFY(page.find("Fél"));
    QVERIFY(page.find("Szükség"));
    // The expected address line keeps two spaces before "Tel.".
    QVERIFY(exactText(page, "Cím: 6720, Szeged, Fő u. 1.,  Tel.: (62)123-456"));
    QCOMPARE(valueBeside(page, "Munkagép megnevezése:"), QString("Híddaru 5 t"));
    QCOMPARE(valueBeside(page, "Gyártásiszáma:"), QString("HD-2019-044"));
    QCOMPARE(valueBeside(page, "Kelt:"), QString("Szeged, 2026. 12. 14."));
    // Every task in task order, the worker and the hours on its row.
    double previous = 0;
    // Each number's top must lie strictly below the previous one.
    for (int n = 1; n <= 7; ++n) {
      const PreparedItem* number = exactText(page, QString::number(n) + ".");
      QVERIFY(number);
      QVERIFY(number->rect.top() > previous);
      previous = number->rect.top();
    }
    QCOMPARE(valueBeside(page, "3."), QString("Végálláskapcsolók próbája"));
    QCOMPARE(ticksOfRow(page, "2."), QString("NH"));
    // The long text of task 4 takes two lines and pushes task 5 down by them.
    const double row4 = exactText(page, "4.")->rect.top(), row5 = exactText(page, "5.")->rect.top();
    const double row3 = exactText(page, "3.")->rect.top();
    // The 1.5 mm margin keeps rounding of row positions from passing for an extra line.
    QVERIFY(row5 - row4 > (row4 - row3) + 1.5);
  }

  // A long plan continues on further pages, each with the column heads, the signatures once at
  // the end.
  void longPlanRepeatsItsHeads() {
    PlanPrint print = maintenance_sample::plan();
    print.tasks.clear();
    // Eighty one-line tasks, each ticked monthly, are expected to need at least three pages.
    for (int n = 1; n <= 80; ++n)
      print.tasks.push_back(maintenance_sample::task(n, QString("Feladat %1").arg(n), "M"));
    const PreparedDocument doc = prepare(planDocument(print));
    QVERIFY(doc.pageCount() >= 3);
    int signatures = 0;
    for (const PreparedPage& page : doc.pages) {
      QVERIFY(exactText(page, "Karbantartás megnevezése"));
      QVERIFY(exactText(page, "Gyakoriság"));
      // Pages carrying the signature are counted; exactly one must, and it must be the last.
      if (exactText(page, "készítette")) ++signatures;
    }
    QCOMPARE(signatures, 1);
    QVERIFY(exactText(doc.pages.back(), "készítette"));
    QVERIFY(std::any_of(doc.pages.begin(), doc.pages.end(),
                        [](const PreparedPage& p) { return exactText(p, "80."); }));
    // The footer of the last page reads "n. / n oldal" with n the page count.
    QVERIFY(exactText(doc.pages.back(), QString("%1. / %2 oldal").arg(doc.pageCount()).arg(doc.pageCount())));
  }

  // ---------------------------------------------------------------- the log entry

  void logPage() {
    const PreparedDocument doc = prepare(logDocument(maintenance_sample::logEntry()));
    QCOMPARE(doc.title, QString("Gép / munkaeszköz karbantartási jegyzőkönyv"));
    QCOMPARE(doc.pageCount(), 1);
    const PreparedPage& page = doc.pages[0];
    QVERIFY(page.size.width() < page.size.height());  // portrait
    for (const char* heading : {"Gép / munkaeszköz karbantartási jegyzőkönyv", "Üzembentartó adatai",
                                "A gép/munkaeszköz alapadatai", "Karbantartási adatok",
                                "Karbantartási feladat rövid leírása", "karbantartó aláírása"})
      QVERIFY2(exactText(page, heading), heading);
    // Captions paired with the value expected beside them; the scrap date is expected empty.
    const std::pair<const char*, const char*> values[] = {
        {"Neve:", "Alfa Kft. Központi telephely"},
        {"Címe:", "6720, Szeged, Fő u. 1."},
        {"Telefon:", "(62)123-456"},
        {"Telepítés fizikai helye:", "Szerelőcsarnok"},
        {"Megnevezése:", "Híddaru 5 t"},
        {"Típusa:", "HD-5"},
        {"Gyáriszáma:", "HD-2019-044"},
        {"Gyártási éve:", "2019"},
        {"Névleges teherbírása:", "5 t"},
        {"Leltári száma:", "L-0042"},
        {"Beszerzés dátuma:", "2019. 06. 01."},
        {"Selejtezés dátuma:", ""},
        {"Fajtája:", "meghibásodás utáni, Közepes javítás"},
        {"Ideje - Kezdés:", "2026. 12. 10."},
        {"Befejezés:", "2026. 12. 11."},
        {"Karbantartó neve:", "Karbantartó Károly"},
        {"Beosztása", "műszakvezető"},
        {"Összes üzemóra:", "12500"},
        {"Gépkezelő:", "Daru Dániel"},
        {"Észlelt hiba:", "A fék csúszik, a teher megereszkedik"},
        {"Kelt:", "Szeged, 2026. 12. 11."},
    };
    for (const auto& [caption, value] : values) QCOMPARE(valueBeside(page, caption), QString(value));
    // find is used because the task text is matched as part of a longer item.
    QVERIFY(page.find("A futómacska fékbetéteinek cseréje"));
  }

  // A description longer than a page goes on to the next page; the signature follows it.
  void longDescriptionContinues() {
    LogPrint print = maintenance_sample::logEntry();
    QStringList lines;
    // 120 numbered lines joined by newlines become the description, more than one page holds.
    for (int i = 1; i <= 120; ++i)
      lines << QString("%1. lépés: a csavarok meghúzása nyomatékkulccsal.").arg(i);
    print.entry["megjegyzes"] = lines.join('\n');
    const PreparedDocument doc = prepare(logDocument(print));
    QVERIFY(doc.pageCount() >= 2);
    QVERIFY(std::any_of(doc.pages.begin(), doc.pages.end(),
                        [](const PreparedPage& p) { return p.find("120. lépés"); }));
    QVERIFY(exactText(doc.pages.back(), "karbantartó aláírása"));
  }
};

// QTEST_MAIN creates a Qt application object before the slots run, unlike the application-less
// main of the machine rules test.
QTEST_MAIN(TestMaintenance)
#include "test_maintenance.moc"
