/*
 * Tests, against a test database, how `replaceCitations` rewrites the citations of template points
 * and protocol points and how `prepareCitedItems` and `citedItemsQuery` list the cited items.
 * `initTestCase` runs the table scripts once, and `init` empties the two point tables and both
 * catalogues before every test and data row, so each case starts from nothing. The `addPoint`
 * helper writes point rows. The `points` helper reads them back, in insertion order, as `Cited`
 * values that QCOMPARE can print. The `cited` helper opens a Dataset that `prepareCitedItems` has
 * set up and sorts its rows into strings.
 */
#include <QtTest>

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "masterdata/LegalReferences.h"
#include "support/TestDataModule.h"

using namespace masterdata;

// Registers the filter struct as a metatype so that `citedItems_data` can use it as a column type
// in `addColumn` and `citedItems` can read it back with QFETCH.
Q_DECLARE_METATYPE(masterdata::CitedItemsFilter)

namespace {

// One point's citation as the tests read it back.
struct Cited {
  // The five fields follow the column order that `points` selects: jogszab, jogszabszam,
  // jogszabszov, jogszabnev, jogszabpont.
  QString kind, number, title, name, point;
  // The defaulted comparison checks the fields one by one, which QCOMPARE uses on single values
  // and on lists.
  bool operator==(const Cited&) const = default;
};

// Brackets and pipes keep empty fields visible in failure output, so a point without a section
// prints as "[szabvány|MSZ 1|Cím|MSZ 1 Cím|]".
QString show(const Cited& c) {
  return QStringLiteral("[%1|%2|%3|%4|%5]").arg(c.kind, c.number, c.title, c.name, c.point);
}

}  // namespace

namespace QTest {
// QTest calls this only to print both sides of a failed comparison, and it frees the returned text
// with delete[], hence qstrdup.
template <>
inline char* toString(const Cited& c) {
  return qstrdup(qPrintable(show(c)));
}
template <>
inline char* toString(const QList<Cited>& list) {
  QStringList parts;
  for (const Cited& c : list) parts << show(c);
  return qstrdup(qPrintable(parts.join(QLatin1Char('\n'))));
}
}  // namespace QTest

// The citations of the template and protocol points: their bulk replacement (point mode or the
// whole number, the tables in scope, the counts, one transaction for all tables, a fixed number
// of round trips) and the query of the cited items.
class TestLegalReferences : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Points at the module's own connection, which is set in initTestCase and not owned by the test.
  kit::data::Connection* c_ = nullptr;

  // The flag picks the protocol points table when true and the template points table when false.
  static QString tableOf(bool protocols) {
    return protocols ? QStringLiteral("gep_jegyzokonyvpont") : QStringLiteral("gep_mintapont");
  }
  // A point citing (number, title, point), with the name as the program writes it.
  void addPoint(bool protocols, const QString& number, const QString& point,
                const QString& kind = QStringLiteral("szabvány"), const QString& title = {}) {
    // An empty title defaults to "Cím " plus the number, so "MSZ OLD" gets "Cím MSZ OLD". The
    // expected names in the later tests depend on this default.
    const QString t = title.isEmpty() ? QStringLiteral("Cím ") + number : title;
    // Only the table name is spliced into the SQL and every value travels as a parameter. An empty
    // section is stored as NULL, which `points` turns back into the empty string.
    c_->exec(QStringLiteral("insert into %1 (jogszab, jogszabszam, jogszabszov, jogszabnev, jogszabpont) "
                            "values ($1, $2, $3, $4, $5)")
                 .arg(tableOf(protocols)),
             {kind, number, t, citationName(number, t), point.isEmpty() ? QVariant() : QVariant(point)});
  }
  // Rows come back ordered by key, which is insertion order, so a list index matches the order of
  // the `addPoint` calls.
  QList<Cited> points(bool protocols) {
    const kit::data::Result r = c_->exec(
        QStringLiteral(
            "select jogszab, jogszabszam, jogszabszov, jogszabnev, coalesce(jogszabpont, '') from %1 "
            "order by %1_kod")
            .arg(tableOf(protocols)));
    QList<Cited> list;
    for (int row = 0; row < r.rowCount(); ++row)
      list.append({r.value(row, 0).toString(), r.value(row, 1).toString(), r.value(row, 2).toString(),
                   r.value(row, 3).toString(), r.value(row, 4).toString()});
    return list;
  }
  int count(const QString& sql) { return c_->exec(sql).value(0, 0).toInt(); }
  // The helper leaves the SQL and its parameters entirely to `prepareCitedItems`. It then reads
  // each row as "name / section".
  QStringList cited(const CitedItemsFilter& filter) {
    kit::data::Dataset d(*c_);
    prepareCitedItems(d, filter);
    d.open();
    QStringList names;
    // Each row has to be made current with `moveTo` before its fields can be read with `text`.
    for (int row = 0; row < d.recordCount(); ++row) {
      d.moveTo(row);
      names << d.text(QStringLiteral("jogszabnev")) + QStringLiteral(" / ") +
                   d.text(QStringLiteral("jogszabpont"));
    }
    // Ordered by name only: the sections of one name may come in any order.
    names.sort();
    return names;
  }

 private slots:
  // The scripts run once for the whole class. Rows are cleared per test in `init`, not here.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    c_ = &module_.dm->ZConnection;
    for (const char* script :
         {"fixdata_szabvany.sql", "fixdata_jogszabaly.sql", "gep_minta.sql", "gep_mintapont.sql",
          "gep_munkaeszkoz.sql", "gep_jegyzokonyv.sql", "gep_jegyzokonyvpont.sql"})
      module_.runDeliveredScript(script);
  }
  // QtTest calls this before every test function and before every data row.
  // `fixedRoundTripsWhateverTheRows` also calls it directly to reset between its two sizes.
  void init() {
    c_->execScript(
        "delete from gep_mintapont; delete from gep_jegyzokonyvpont; delete from fixdata_szabvany; "
        "delete from fixdata_jogszabaly");
  }

  void pointModeOnlyWhenBothPointsAreGiven_data();
  void pointModeOnlyWhenBothPointsAreGiven();
  void scopeIsHonoured_data();
  void scopeIsHonoured();
  void countsIncludePointsCitingTheNewOneBefore_data();
  void countsIncludePointsCitingTheNewOneBefore();
  void wholeNumberKeepsEachPointsOwnSectionAndKind();
  void awkwardTextsTravelAsValues_data();
  void awkwardTextsTravelAsValues();
  void longTextsAreCutToTheirColumns();
  void citationWithoutNumberIsRefused();
  void failureInTheSecondTableLeavesTheFirstUnchanged();
  void failureInsideTheCallersTransactionUndoesOnlyItsOwnPart();
  void fixedRoundTripsWhateverTheRows();
  void citedItems_data();
  void citedItems();
  void citedItemsBindTheKind();
};

// Points without any citation share the empty number with a numberless citation: replacing that
// would give them all a citation.
void TestLegalReferences::citationWithoutNumberIsRefused() {
  // The rows are a template point with no citation at all (empty number, section and kind), a
  // numberless template point with a section, and an uncited protocol point.
  addPoint(false, "", "", "");
  addPoint(false, "", "4.1");
  addPoint(true, "", "");
  const auto templatesBefore = points(false), protocolsBefore = points(true);
  // Both a null number and a number of blanks must be refused, so blanks count as no number.
  for (const QString& empty : {QString(), QStringLiteral("  ")}) {
    try {
      replaceCitations(*c_, empty, "4.1", {"MSZ 1", "Cím", "4.2"}, {.templates = true, .protocols = true});
      QFAIL("replaced a citation without a number");
    } catch (const kit::data::DbError& e) {
      // The refusal has to carry exactly the message from `missingOldNumberMessage`, not some
      // other database error.
      QCOMPARE(e.message(), missingOldNumberMessage());
    }
  }
  QCOMPARE(points(false), templatesBefore);
  QCOMPARE(points(true), protocolsBefore);
}

// Only the points of the old section change when both sections are given; otherwise every point
// of the old number changes and keeps its section.
void TestLegalReferences::pointModeOnlyWhenBothPointsAreGiven_data() {
  QTest::addColumn<QString>("oldPoint");
  QTest::addColumn<QString>("newPoint");
  QTest::addColumn<QStringList>("pointsAfter");  // number/section of the three points
  QTest::addColumn<int>("counted");
  // Point mode here: only the "MSZ OLD" point with section 4.1 becomes "MSZ NEW" 5.2, so the count
  // is 1.
  QTest::newRow("both sections: only 4.1 changes, to 5.2")
      << "4.1"
      << "5.2" << QStringList{"MSZ NEW/5.2", "MSZ OLD/4.2", "MSZ OLD/"} << 1;
  QTest::newRow("no new section: every point, sections kept")
      << "4.1"
      << "" << QStringList{"MSZ NEW/4.1", "MSZ NEW/4.2", "MSZ NEW/"} << 3;
  QTest::newRow("no old section: every point, sections kept")
      << ""
      << "5.2" << QStringList{"MSZ NEW/4.1", "MSZ NEW/4.2", "MSZ NEW/"} << 3;
  // A new section of blanks counts as empty, so this row falls back to whole-number mode and every
  // section is kept.
  QTest::newRow("blanks are no section")
      << "4.1"
      << "  " << QStringList{"MSZ NEW/4.1", "MSZ NEW/4.2", "MSZ NEW/"} << 3;
  // Point mode with an old section that no point cites writes nothing and counts 0.
  QTest::newRow("a section no point cites: nothing changes")
      << "9.9"
      << "5.2" << QStringList{"MSZ OLD/4.1", "MSZ OLD/4.2", "MSZ OLD/"} << 0;
}

void TestLegalReferences::pointModeOnlyWhenBothPointsAreGiven() {
  QFETCH(QString, oldPoint);
  QFETCH(QString, newPoint);
  QFETCH(QStringList, pointsAfter);
  QFETCH(int, counted);
  addPoint(false, "MSZ OLD", "4.1");
  addPoint(false, "MSZ OLD", "4.2");
  addPoint(false, "MSZ OLD", "");
  addPoint(false, "MSZ OTHER", "4.1");  // another number with the same section: never touched
  const ReplacementCounts counts =
      replaceCitations(*c_, "MSZ OLD", oldPoint, {"MSZ NEW", "Új cím", newPoint}, {.templates = true});
  QCOMPARE(counts.templates, counted);
  QCOMPARE(counts.protocols, -1);
  const QList<Cited> after = points(false);
  QStringList shown;
  // Only the first three points, all "MSZ OLD", are compared here. The fourth is checked on its
  // own below.
  for (int i = 0; i < 3; ++i) shown << after[i].number + QLatin1Char('/') + after[i].point;
  QCOMPARE(shown, pointsAfter);
  for (int i = 0; i < 3; ++i) {
    const bool changed = after[i].number == "MSZ NEW";
    // A changed point takes the new title, and its name is rebuilt from the new number and title.
    // Unchanged points keep both.
    QCOMPARE(after[i].title, changed ? QString("Új cím") : QString("Cím MSZ OLD"));
    QCOMPARE(after[i].name, changed ? QString("MSZ NEW Új cím") : QString("MSZ OLD Cím MSZ OLD"));
  }
  QCOMPARE(after[3], (Cited{"szabvány", "MSZ OTHER", "Cím MSZ OTHER", "MSZ OTHER Cím MSZ OTHER", "4.1"}));
}

void TestLegalReferences::scopeIsHonoured_data() {
  QTest::addColumn<bool>("templates");
  QTest::addColumn<bool>("protocols");
  QTest::newRow("templates only") << true << false;
  QTest::newRow("protocols only") << false << true;
  QTest::newRow("both") << true << true;
  QTest::newRow("neither") << false << false;
}

void TestLegalReferences::scopeIsHonoured() {
  QFETCH(bool, templates);
  QFETCH(bool, protocols);
  // Each table gets two points of "MSZ OLD", with sections 1 and 2.
  for (bool protocol : {false, true}) {
    addPoint(protocol, "MSZ OLD", "1");
    addPoint(protocol, "MSZ OLD", "2");
  }
  c_->resetRoundTrips();
  // An empty old section selects whole-number mode, and the scope comes from the data row.
  const ReplacementCounts counts = replaceCitations(*c_, "MSZ OLD", {}, {"MSZ NEW", "Új", {}},
                                                    {.templates = templates, .protocols = protocols});
  QCOMPARE(c_->roundTrips(), templates || protocols ? 2 : 0);  // nothing to do: nothing sent
  // A count of 2 is both points of a table in scope, and -1 marks a table left out.
  QCOMPARE(counts.templates, templates ? 2 : -1);
  QCOMPARE(counts.protocols, protocols ? 2 : -1);
  QCOMPARE(count("select count(*) from gep_mintapont where jogszabszam = 'MSZ NEW'"), templates ? 2 : 0);
  QCOMPARE(count("select count(*) from gep_jegyzokonyvpont where jogszabszam = 'MSZ NEW'"),
           protocols ? 2 : 0);
}

// The counts are the points citing the new number afterwards: those changed and those that
// cited it already (in point mode: with the new section).
void TestLegalReferences::countsIncludePointsCitingTheNewOneBefore_data() {
  QTest::addColumn<QString>("oldPoint");
  QTest::addColumn<QString>("newPoint");
  QTest::addColumn<int>("templates");
  QTest::addColumn<int>("protocols");
  // Templates: OLD 1, OLD 2, NEW 1, NEW 3; protocols: OLD 1, NEW 1, NEW 1, NEW 3, OTHER 1.
  QTest::newRow("whole number") << ""
                                << "" << 4 << 4;
  // Templates: OLD 1 becomes NEW 1, which joins the existing NEW 1 for 2. Protocols: OLD 1 joins
  // the two NEW 1 points for 3.
  QTest::newRow("section 1 to section 1") << "1"
                                          << "1" << 2 << 3;
  // Templates: OLD 2 becomes NEW 3, which joins the existing NEW 3 for 2. Protocols have no OLD 2,
  // so only their NEW 3 counts, giving 1.
  QTest::newRow("section 2 to section 3") << "2"
                                          << "3" << 2 << 1;
  // Nothing changes, yet each table still counts its one existing NEW 3.
  QTest::newRow("a section cited nowhere to section 3") << "7"
                                                        << "3" << 1 << 1;
}

void TestLegalReferences::countsIncludePointsCitingTheNewOneBefore() {
  QFETCH(QString, oldPoint);
  QFETCH(QString, newPoint);
  QFETCH(int, templates);
  QFETCH(int, protocols);
  addPoint(false, "OLD", "1");
  addPoint(false, "OLD", "2");
  addPoint(false, "NEW", "1", "jogszabály");  // the kind does not matter
  addPoint(false, "NEW", "3");
  addPoint(true, "OLD", "1");
  addPoint(true, "NEW", "1");
  addPoint(true, "NEW", "1");
  addPoint(true, "NEW", "3");
  addPoint(true, "OTHER", "1");
  const ReplacementCounts counts =
      replaceCitations(*c_, "OLD", oldPoint, {"NEW", "Új", newPoint}, {.templates = true, .protocols = true});
  QCOMPARE(counts.templates, templates);
  QCOMPARE(counts.protocols, protocols);
  // The counts say what the tables hold.
  const QString where = newPoint.isEmpty() ? QString() : QString(" and jogszabpont = '%1'").arg(newPoint);
  QCOMPARE(count("select count(*) from gep_mintapont where jogszabszam = 'NEW'" + where), templates);
  QCOMPARE(count("select count(*) from gep_jegyzokonyvpont where jogszabszam = 'NEW'" + where), protocols);
}

// Replacing a number edits the citation's title too: its points keep their own sections, and
// their kind is neither asked nor changed.
void TestLegalReferences::wholeNumberKeepsEachPointsOwnSectionAndKind() {
  addPoint(false, "MSZ 1", "3.1.2", "szabvány");
  addPoint(false, "MSZ 1", "", "jogszabály");  // a citation of the wrong kind: changed all the same
  addPoint(false, "MSZ 1", "Melléklet", "");
  addPoint(true, "MSZ 1", "12. §", "szabvány");
  // The number stays the same and only the title changes, so each point's section and kind must
  // come through untouched.
  const ReplacementCounts counts = replaceCitations(*c_, "MSZ 1", {}, {"MSZ 1", "Javított cím", {}},
                                                    {.templates = true, .protocols = true});
  // The template count of 3 includes the points with kind "jogszabály" and with an empty kind.
  QCOMPARE(counts.templates, 3);
  QCOMPARE(counts.protocols, 1);
  QCOMPARE(points(false), (QList<Cited>{{"szabvány", "MSZ 1", "Javított cím", "MSZ 1 Javított cím", "3.1.2"},
                                        {"jogszabály", "MSZ 1", "Javított cím", "MSZ 1 Javított cím", ""},
                                        {"", "MSZ 1", "Javított cím", "MSZ 1 Javított cím", "Melléklet"}}));
  QCOMPARE(points(true),
           (QList<Cited>{{"szabvány", "MSZ 1", "Javított cím", "MSZ 1 Javított cím", "12. §"}}));
}

// Each row holds texts with quotes, statement separators, escapes, LIKE wildcards or placeholder
// look-alikes. Splicing any of these into SQL would change what the statement does.
void TestLegalReferences::awkwardTextsTravelAsValues_data() {
  QTest::addColumn<QString>("number");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("point");
  QTest::newRow("apostrophe") << "MSZ 'A'"
                              << "Gépek' biztonsága"
                              << "1'";
  QTest::newRow("quotes") << "MSZ \"B\""
                          << "\"Idézett\" cím"
                          << "\"2\"";
  QTest::newRow("semicolon and a statement") << "MSZ C;"
                                             << "x'; drop table gep_mintapont; --"
                                             << "3;";
  QTest::newRow("backslashes") << "MSZ \\D"
                               << "C:\\szabvány\\cím\\"
                               << "4\\";
  QTest::newRow("percent and underscore") << "MSZ 100%"
                                          << "50% _ feletti"
                                          << "5%";
  // These mimic numbered, named and positional parameter markers.
  QTest::newRow("parameter look-alikes") << "MSZ $1"
                                         << ":jsz $2 ?"
                                         << "$3";
}

void TestLegalReferences::awkwardTextsTravelAsValues() {
  QFETCH(QString, number);
  QFETCH(QString, title);
  QFETCH(QString, point);
  addPoint(false, "MSZ OLD", "1");
  addPoint(false, "MSZ OLD", "2");
  addPoint(true, "MSZ OLD", "1");
  // First the whole number to the awkward one, then one section of it, back by its awkward texts.
  ReplacementCounts counts =
      replaceCitations(*c_, "MSZ OLD", {}, {number, title, {}}, {.templates = true, .protocols = true});
  QCOMPARE(counts.templates, 2);
  QCOMPARE(counts.protocols, 1);
  QCOMPARE(points(false).first(), (Cited{"szabvány", number, title, number + " " + title, "1"}));
  // The second call matches by the awkward number and section "1". That selects one template point
  // and the one protocol point, since both cite section 1.
  counts = replaceCitations(*c_, number, "1", {number, title, point}, {.templates = true, .protocols = true});
  QCOMPARE(counts.templates, 1);
  QCOMPARE(counts.protocols, 1);
  QCOMPARE(points(false), (QList<Cited>{{"szabvány", number, title, number + " " + title, point},
                                        {"szabvány", number, title, number + " " + title, "2"}}));
  // The awkward texts select exactly their own points in the cited items too.
  c_->exec("insert into fixdata_szabvany (szam, szoveg, hatalyos) values ($1, $2, false)", {number, title});
  QCOMPARE(cited({.kind = CitationKind::Standard, .notInForceOnly = true}).size(), 2);
}

void TestLegalReferences::longTextsAreCutToTheirColumns() {
  addPoint(false, "MSZ OLD", "1");
  const QString number(60, QChar(u'N'));  // jogszabszam holds 50
  const QString title(300, QChar(u'ő'));  // jogszabszov and jogszabnev hold 250
  const QString point(100, QChar(u'P'));  // jogszabpont holds 80
  // The default braced scope is expected to cover the template points, as the template count of 1
  // shows.
  const ReplacementCounts counts = replaceCitations(*c_, "MSZ OLD", "1", {number, title, point}, {});
  QCOMPARE(counts.templates, 1);
  const Cited after = points(false).first();
  QCOMPARE(after.number, number.left(50));
  QCOMPARE(after.title, title.left(250));
  // The name is cut so that number, space and title fit 250 characters: 50 + 1 + 199 = 250. So the
  // title inside the name is shorter than the title column's 250.
  QCOMPARE(after.name, number.left(50) + " " + title.left(199));
  QCOMPARE(after.point, point.left(80));
}

void TestLegalReferences::failureInTheSecondTableLeavesTheFirstUnchanged() {
  addPoint(false, "MSZ OLD", "1");
  addPoint(true, "MSZ OLD", "1");
  const QList<Cited> templatesBefore = points(false), protocolsBefore = points(true);
  // The constraint is only on the protocol table, so the template update would succeed on its own
  // and only the second table fails.
  c_->exec("alter table gep_jegyzokonyvpont add constraint tiltott_cim check (jogszabszov <> 'Tiltott cím')");
  try {
    replaceCitations(*c_, "MSZ OLD", {}, {"MSZ NEW", "Tiltott cím", {}},
                     {.templates = true, .protocols = true});
    c_->exec("alter table gep_jegyzokonyvpont drop constraint tiltott_cim");
    QFAIL("the refused title was written");
  } catch (const kit::data::DbError& e) {
    // The error is expected to report the name of the constraint that refused the row.
    QCOMPARE(e.constraint(), QString("tiltott_cim"));
  }
  c_->exec("alter table gep_jegyzokonyvpont drop constraint tiltott_cim");
  // No transaction may stay open after the failure.
  QCOMPARE(c_->transactionDepth(), 0);
  // The template table is unchanged even though its own update would have passed, which shows both
  // tables were written in one transaction.
  QCOMPARE(points(false), templatesBefore);
  QCOMPARE(points(true), protocolsBefore);
  // The connection is usable afterwards, and the same replacement goes through.
  const ReplacementCounts counts = replaceCitations(*c_, "MSZ OLD", {}, {"MSZ NEW", "Tiltott cím", {}},
                                                    {.templates = true, .protocols = true});
  QCOMPARE(counts.templates, 1);
  QCOMPARE(counts.protocols, 1);
}

// Inside a transaction of the caller (the standards window saving the standard it edits) a
// failed replacement is undone alone: what the caller did before stays and can be committed.
void TestLegalReferences::failureInsideTheCallersTransactionUndoesOnlyItsOwnPart() {
  addPoint(false, "MSZ OLD", "1");
  // This time the constraint is on the template table, so the replacement fails on its first
  // table.
  c_->exec("alter table gep_mintapont add constraint tiltott_cim check (jogszabszov <> 'Tiltott cím')");
  {
    // The outer transaction stands for the caller's work, which must survive the failed
    // replacement nested inside it.
    kit::data::Transaction outer(*c_);
    c_->exec("insert into fixdata_szabvany (szam, szoveg) values ('MSZ NEW', 'Tiltott cím')");
    QVERIFY_THROWS_EXCEPTION(kit::data::DbError,
                             replaceCitations(*c_, "MSZ OLD", {}, {"MSZ NEW", "Tiltott cím", {}}, {}));
    // A depth of 1 means the caller's transaction is still open after the failure.
    QCOMPARE(c_->transactionDepth(), 1);
    // Committing keeps the catalogue insert made before the failure.
    outer.commit();
  }
  c_->exec("alter table gep_mintapont drop constraint tiltott_cim");
  QCOMPARE(count("select count(*) from fixdata_szabvany where szam = 'MSZ NEW'"), 1);
  // The template point still cites the old number, so nothing of the failed replacement remains.
  QCOMPARE(count("select count(*) from gep_mintapont where jogszabszam = 'MSZ OLD'"), 1);
}

void TestLegalReferences::fixedRoundTripsWhateverTheRows() {
  // Records the round trips for 1 row and for 1000 rows per table.
  QList<qint64> trips;
  for (int rows : {1, 1000}) {
    init();
    for (bool protocols : {false, true})
      c_->exec(QStringLiteral("insert into %1 (jogszab, jogszabszam, jogszabszov, jogszabnev, jogszabpont) "
                              "select 'szabvány', 'MSZ OLD', 'Régi', 'MSZ OLD Régi', i::text "
                              "from generate_series(1, $1) i")
                   .arg(tableOf(protocols)),
               {rows});
    c_->resetRoundTrips();
    const ReplacementCounts counts =
        replaceCitations(*c_, "MSZ OLD", {}, {"MSZ NEW", "Új", {}}, {.templates = true, .protocols = true});
    trips << c_->roundTrips();
    QCOMPARE(counts.templates, rows);
    QCOMPARE(counts.protocols, rows);
  }
  // Equal counts show that the number of round trips does not grow with the number of rows.
  QCOMPARE(trips[1], trips[0]);
  QCOMPARE(trips[0], 2);  // the statement with its BEGIN, and the COMMIT
}

// The cited items: distinct citations of the kind, from the template points (quick) or the
// protocol points (slow), narrowed to the catalogue's rows no longer in force or in English.
void TestLegalReferences::citedItems_data() {
  QTest::addColumn<CitedItemsFilter>("filter");
  QTest::addColumn<QStringList>("items");
  using K = CitationKind;
  // The quick search reads template points only, so MSZ C, cited only in a protocol, is missing.
  // The duplicate MSZ A section 1 is listed once.
  QTest::newRow("standards, quick") << CitedItemsFilter{.kind = K::Standard}
                                    << QStringList{"MSZ A Cím MSZ A / 1", "MSZ A Cím MSZ A / 2",
                                                   "MSZ B Cím MSZ B / "};
  // The slow search reads the protocol points instead, which cite only MSZ A section 1 and MSZ C
  // section 4.
  QTest::newRow("standards, slow: the one cited only in protocols too")
      << CitedItemsFilter{.kind = K::Standard, .slowSearch = true}
      << QStringList{"MSZ A Cím MSZ A / 1", "MSZ C Cím MSZ C / 4"};
  // Only MSZ B is marked not in force in the catalogue.
  QTest::newRow("standards no longer in force")
      << CitedItemsFilter{.kind = K::Standard, .notInForceOnly = true} << QStringList{"MSZ B Cím MSZ B / "};
  // Only MSZ A is marked English.
  QTest::newRow("standards in English") << CitedItemsFilter{.kind = K::Standard, .englishOnly = true}
                                        << QStringList{"MSZ A Cím MSZ A / 1", "MSZ A Cím MSZ A / 2"};
  // No standard is both not in force and English, so the list is empty.
  QTest::newRow("both filters") << CitedItemsFilter{.kind = K::Standard,
                                                    .notInForceOnly = true,
                                                    .englishOnly = true}
                                << QStringList{};
  QTest::newRow("legislation, quick")
      << CitedItemsFilter{.kind = K::Legislation}
      << QStringList{"1993. évi XCIII. Cím 1993. évi XCIII. / 2. §", "2/2016. NGM Cím 2/2016. NGM / "};
  QTest::newRow("legislation no longer in force")
      << CitedItemsFilter{.kind = K::Legislation, .notInForceOnly = true}
      << QStringList{"2/2016. NGM Cím 2/2016. NGM / "};
  // The English flag does not narrow legislation, so this lists the same rows as the quick
  // legislation search.
  QTest::newRow("legislation: the English filter is ignored")
      << CitedItemsFilter{.kind = K::Legislation, .englishOnly = true}
      << QStringList{"1993. évi XCIII. Cím 1993. évi XCIII. / 2. §", "2/2016. NGM Cím 2/2016. NGM / "};
}

void TestLegalReferences::citedItems() {
  QFETCH(CitedItemsFilter, filter);
  QFETCH(QStringList, items);
  // Catalogue rows: MSZ A is in force and English, MSZ B is out of force, MSZ C is in force but
  // not English. Of the laws, 1993. évi XCIII. is in force and 2/2016. NGM is not.
  c_->execScript(
      "insert into fixdata_szabvany (szam, szoveg, hatalyos, angol) values "
      "('MSZ A', 'Cím MSZ A', true, true), ('MSZ B', 'Cím MSZ B', false, false), "
      "('MSZ C', 'Cím MSZ C', true, false);"
      "insert into fixdata_jogszabaly (szam, szoveg, hatalyos) values "
      "('1993. évi XCIII.', 'Cím 1993. évi XCIII.', true), ('2/2016. NGM', 'Cím 2/2016. NGM', false)");
  addPoint(false, "MSZ A", "1");
  addPoint(false, "MSZ A", "1");  // the same citation twice: listed once
  addPoint(false, "MSZ A", "2");
  addPoint(false, "MSZ B", "");
  addPoint(false, "1993. évi XCIII.", "2. §", "jogszabály");
  addPoint(false, "2/2016. NGM", "", "jogszabály");
  addPoint(true, "MSZ A", "1");
  addPoint(true, "MSZ C", "4");  // cited only in a protocol
  // The expected lists are written in sorted order, because `cited` sorts its rows.
  QCOMPARE(cited(filter), items);
}

void TestLegalReferences::citedItemsBindTheKind() {
  const CitedItemsFilter filter{
      .kind = CitationKind::Legislation, .slowSearch = true, .notInForceOnly = true};
  // The kind is bound through the :jsz parameter, not written into the text. The slow search reads
  // the protocol points table, and the not-in-force filter reads the legislation catalogue because
  // the kind is legislation.
  QCOMPARE(citedItemsQuery(filter),
           (QStringList{"select distinct jogszabnev, jogszabszam, jogszabszov, jogszabpont",
                        "from gep_jegyzokonyvpont", "where (jogszab=:jsz)",
                        "and (jogszabszam in (select szam from fixdata_jogszabaly where (hatalyos=FALSE)))",
                        "order by jogszabnev"}));
  QCOMPARE(citedItemsParams(filter).value("jsz").toString(), QString("jogszabály"));
  // A default filter binds "szabvány", so its kind is Standard.
  QCOMPARE(citedItemsParams({}).value("jsz").toString(), QString("szabvány"));
}

// Builds a main without a GUI application for this test class. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestLegalReferences)
#include "test_legal_references.moc"
