/*
 * Checks the protocol store against a live database through the fixture's connection. Each slot
 * builds its own template rows directly in SQL with newTemplate. It then calls the store's
 * functions: createProtocol, duplicateProtocol, deleteProtocol, templateFromProtocol and the list
 * helpers. The resulting rows are read back as pipe-joined text through points, items and scalar.
 * The round-trip counter is reset just before the call under test, so template setup is not
 * counted. All slots share one database, the two machines made in initTestCase and one audit
 * stamp, so row counts are compared against values read before the call rather than as totals.
 */
#include <QtTest>

#include "equipment/ProtocolRules.h"
#include "equipment/ProtocolStore.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "support/TestDataModule.h"

using namespace equipment;

// The stored steps of the inspection protocols: a protocol made from a machine and a template
// in a fixed number of round trips, duplicated in point order, deleted all or nothing, and
// turned back into a template that makes the same protocol again; the protocol list narrowed to
// one machine and widened again in the order chosen.
class TestProtocolStore : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Set once initTestCase has started the module; every helper and store call goes through it, and
  // it is null before then.
  kit::data::Connection* c_ = nullptr;
  // Partner 1, site 1 is the site of machine_ and of every protocol made here. otherSite_ shares
  // the partner but is site 2, where otherMachine_ lives, so calls through it find nothing of site
  // 1.
  const ProtocolContext site_{1, 1};
  const ProtocolContext otherSite_{1, 2};
  // Create, copy and template calls stamp their rows with this user and moment. The header check
  // reads them back as the date 2024-03-05 and the time text "9:05:01".
  const core::AuditStamp stamp_{QStringLiteral("kovacs"), QDateTime(QDate(2024, 3, 5), QTime(9, 5, 1))};
  // Keys returned by the inserts in initTestCase; the store calls take them as QVariant just as
  // the server handed them back.
  QVariant machine_, otherMachine_;

  // Runs one statement and returns the first column of its first row, which is how the inserts
  // with "returning" hand back their new keys.
  QVariant scalar(const QString& sql, const QVariantList& params = {}) {
    return c_->exec(sql, params).value(0, 0);
  }

  // A template of the "Emelőgép" group whose points are numbered as written ("2.3"); each
  // point's wording is "pont " + its number, its way of checking "szemrevételezés " + number (cut
  // to its 40 characters).
  // Every flag is "0", as a template saved without values stores it.
  QVariant newTemplate(const QStringList& numbers, const QString& name = QStringLiteral("Daru minta")) {
    // The header row comes first because its returned key becomes $1 of the point insert, tying
    // every point to this template.
    const QVariant key =
        scalar(QStringLiteral("insert into gep_minta (nev, gepfocsoport, tipus, fajta) values "
                              "($1, 'Emelőgép', 'Időszakos vizsgálat', 'Fővizsgálat') "
                              "returning gep_minta_kod"),
               {name});
    // Splits each number at its last dot: "2.3" gives parent "2" and position "3". "1" has no dot,
    // so lastIndexOf gives -1, the parent is empty, and mid(0) keeps the whole "1" as the
    // position.
    QStringList parents, positions;
    for (const QString& n : numbers) {
      const qsizetype dot = n.lastIndexOf(QLatin1Char('.'));
      parents << (dot < 0 ? QString() : n.left(dot));
      positions << n.mid(dot + 1);
    }
    // Writes every point in one statement by unnesting three parallel arrays. Each parent is
    // quoted in its array literal so an empty one survives as an empty string, which nullif then
    // stores as NULL. melyseg counts the dot-separated parts, so "2.1.2" gets depth 3.
    c_->exec(
        QStringLiteral("insert into gep_mintapont (gep_mintapont_tkod, ertek, szulo, sorszam, szoveg, "
                       "melyseg, engedely, "
                       "jogszab, jogszabszam, jogszabszov, jogszabnev, jogszabpont, vizsgalatm) "
                       "select $1, v.e, nullif(v.s, ''), v.p::smallint, 'pont ' || v.e, "
                       "array_length(string_to_array(v.e, '.'), 1), '0', 'szabvány', 'MSZ ' || v.e, 'Daruk', "
                       "'MSZ ' || v.e || ' Daruk', v.e || '. pont', left('szemrevételezés ' || v.e, 40) "
                       "from unnest($2::text[], $3::text[], $4::text[]) as v(e, s, p)"),
        {key, QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}'),
         QStringLiteral("{\"") + parents.join(QStringLiteral("\",\"")) + QStringLiteral("\"}"),
         QLatin1Char('{') + positions.join(QLatin1Char(',')) + QLatin1Char('}')});
    return key;
  }
  // The points of a protocol in key order as "sorszam|focsop|ertek|kozosp|sor|cimkenev|legal|vizsgm".
  QStringList points(const QVariant& protocol) {
    // concat_ws drops NULL arguments, so the nullable columns are wrapped in coalesce to keep
    // every field in its place. A heading such as "1." then reads "1.|1||...", with its number in
    // focsop and ertek empty.
    const kit::data::Result r = c_->exec(
        QStringLiteral("select concat_ws('|', sorszam, coalesce(focsop, ''), coalesce(ertek, ''), "
                       "coalesce(kozosp, ''), sor, cimkenev, jogszab, jogszabszam, jogszabszov, jogszabnev, "
                       "jogszabpont, vizsgm) from gep_jegyzokonyvpont where gep_jegyzokonyvpont_jkod = $1 "
                       "order by gep_jegyzokonyvpont_kod"),
        {protocol});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString();
    return out;
  }
  // The numbers of the items (points that are evaluated) of a protocol, in key order.
  QStringList items(const QVariant& protocol) {
    // An item is a point whose focsop is NULL or empty, since headings carry their number there.
    // The numbers keep the protocol's closing dot, as in "1.1.".
    const kit::data::Result r =
        c_->exec(QStringLiteral("select sorszam from gep_jegyzokonyvpont where gep_jegyzokonyvpont_jkod = $1 "
                                "and coalesce(focsop, '') = '' order by gep_jegyzokonyvpont_kod"),
                 {protocol});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString();
    return out;
  }
  // Appends the table name to the SQL unbound, so it is only called with this file's fixed table
  // names.
  qlonglong count(const QString& table) {
    return scalar(QStringLiteral("select count(*) from ") + table).toLongLong();
  }

  // Makes the numbers from..to under a parent: ("1", 1, 3) gives "1.1", "1.2", "1.3", and an empty
  // parent gives the bare "1", "2", "3".
  static QStringList numbered(const QString& parent, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
      out << (parent.isEmpty() ? QString::number(i) : parent + '.' + QString::number(i));
    return out;
  }

 private slots:
  // Runs once before all slots. It starts the fixture and runs the delivered scripts in dependency
  // order: machines and templates before their points, protocols before theirs. Then it adds one
  // machine on each of the two sites.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    c_ = &module_.dm->ZConnection;
    for (const char* script : {"gep_munkaeszkoz.sql", "gep_minta.sql", "gep_mintapont.sql",
                               "gep_jegyzokonyv.sql", "gep_jegyzokonyvpont.sql"})
      module_.runDeliveredScript(QString::fromLatin1(script));
    // A name of 80 characters, the machine register's width, with accented letters.
    machine_ =
        scalar(QStringLiteral("insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, "
                              "nev, gepfocsoport) values (1, 1, repeat('Árvíztűrő', 8) || 'Daru1234', "
                              "'Emelőgép') returning gep_munkaeszkoz_kod"));
    // The second machine sits on site 2 of the same partner, so site_ cannot reach it while
    // otherSite_ can.
    otherMachine_ =
        scalar(QStringLiteral("insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, "
                              "nev, gepfocsoport) values (1, 2, 'Targonca', 'Emelőgép') "
                              "returning gep_munkaeszkoz_kod"));
  }

  // Each slot makes its own templates and protocols and leaves them in the database, so later
  // slots see earlier rows; only the list slot clears the protocols first.
  void createCopiesEveryPointInFixedRoundTrips();
  void createIsRefusedOrWhole();
  void sevenLevelNumbersAreCopiedWhole();
  void duplicateKeepsPointOrderAndValues();
  void deleteIsAllOrNothing();
  void templateFromProtocolMakesTheSameProtocol();
  // The _data companion gives the list slot one row per machine choice, and QtTest runs that slot
  // once per row.
  void listNarrowedToOneMachineKeepsItsOrder_data();
  void listNarrowedToOneMachineKeepsItsOrder();
};

void TestProtocolStore::createCopiesEveryPointInFixedRoundTrips() {
  // 1.10 sorts after 1.9; 1 and 2 are headings although every stored flag says "0"; 3 is an item.
  const QStringList small{QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("3")};
  // Three top numbers plus 150 under "1" and 147 under "2": 3 + 150 + 147 = 300.
  QStringList large = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")} +
                      numbered(QStringLiteral("1"), 1, 150) + numbered(QStringLiteral("2"), 1, 147);
  QCOMPARE(large.size(), 300);
  std::reverse(large.begin(), large.end());  // stored out of order on purpose

  // Slot 0 holds the three-point template and slot 1 the 300-point one, so the two trip counts can
  // be compared directly.
  qint64 trips[2] = {};
  QVariant protocols[2];
  const QStringList* templates[2] = {&small, &large};
  for (int t = 0; t < 2; ++t) {
    const QVariant tmpl = newTemplate(*templates[t]);
    // Reset after newTemplate so only the create call's statements are counted.
    c_->resetRoundTrips();
    protocols[t] = createProtocol(*c_, site_, machine_, tmpl, QStringLiteral("Daru 2024"), stamp_);
    trips[t] = c_->roundTrips();
    QCOMPARE(points(protocols[t]).size(), templates[t]->size());
  }
  // Equal counts show the points are written in a fixed number of statements rather than one per
  // point, and at most five in all.
  QCOMPARE(trips[1], trips[0]);
  QVERIFY2(trips[0] <= 5, qPrintable(QString::number(trips[0])));

  // "1" is a heading because "1.1" sits under it, so only "1.1" and "3" are items, each with the
  // protocol's closing dot.
  QCOMPARE(items(protocols[0]), (QStringList{QStringLiteral("1.1."), QStringLiteral("3.")}));
  const QStringList big = points(protocols[1]);
  // Index 0 is heading "1.", indexes 1 to 9 are 1.1 to 1.9, and index 10 is 1.10, so the order is
  // numeric. For an item, ertek holds the parent "1", kozosp the parent plus ".#", and sor the
  // last position.
  QVERIFY(big[0].startsWith(QStringLiteral("1.|1||")));
  QVERIFY(big[1].startsWith(QStringLiteral("1.1.||1|1.#|1|pont 1.1|szabvány|MSZ 1.1|Daruk|")));
  QVERIFY(big[10].startsWith(QStringLiteral("1.10.||1|1.#|10|")));
  // Heading "2." follows "1." and its 150 sub-points, at index 1 + 150 = 151. The last row is the
  // top-level item "3.", whose ertek is empty and kozosp just ".#".
  QVERIFY(big[151].startsWith(QStringLiteral("2.|2||")));
  QCOMPARE(big.last(),
           QStringLiteral("3.|||.#|3|pont 3|szabvány|MSZ 3|Daruk|MSZ 3 Daruk|3. pont|szemrevételezés 3"));

  // Reads the header and, in the last column, a bool_and over all points of the protocol. Each
  // point must start as passed ("Megfelelt"), printable, without a fault, and stamped by the
  // stamp's user.
  const kit::data::Result row = c_->exec(
      QStringLiteral(
          "select gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, gepnev, gepfocsop, "
          "nev, tipus, fajta, korulmenyei, uzmkorulm, dok_adatok or dok_leiras or dok_kezelesi or "
          "dok_uzembehelyez or dok_karbantartas or dok_minoseg or dok_hatosag or dok_megfelel, "
          "c_userid, c_date, c_time, (select bool_and(ertekeles = 'Megfelelt' and nyomtathato and hiba "
          "is null and c_userid = 'kovacs') from gep_jegyzokonyvpont where gep_jegyzokonyvpont_jkod = $1) "
          "from gep_jegyzokonyv where gep_jegyzokonyv_kod = $1"),
      {protocols[0]});
  QCOMPARE(row.value(0, 0).toInt(), 1);
  QCOMPARE(row.value(0, 1).toInt(), 1);
  QCOMPARE(row.value(0, 2), machine_);
  // The machine's 80-character name is cut to the protocol's 60: the nine-letter word six times
  // makes 54, and "Árvízt" adds 6 more.
  QCOMPARE(row.value(0, 3).toString(),
           QString(QStringLiteral("Árvíztűrő").repeated(6) + QStringLiteral("Árvízt")));
  QCOMPARE(row.value(0, 4).toString(), QStringLiteral("Emelőgép"));
  QCOMPARE(row.value(0, 5).toString(), QStringLiteral("Daru 2024"));
  QCOMPARE(row.value(0, 6).toString(), QStringLiteral("Időszakos vizsgálat"));
  QCOMPARE(row.value(0, 7).toString(), QStringLiteral("Fővizsgálat"));
  // The new protocol carries these two circumstance texts, though neither the machine nor the
  // template held them.
  QCOMPARE(row.value(0, 8).toString(), QStringLiteral("üzemi"));
  QCOMPARE(row.value(0, 9).toString(), QStringLiteral("működés közben"));
  // The eight document flags are ORed in the query, so false means none of them is set.
  QCOMPARE(row.value(0, 10).toBool(), false);
  QCOMPARE(row.value(0, 11).toString(), QStringLiteral("kovacs"));
  QCOMPARE(row.value(0, 12).toDate(), QDate(2024, 3, 5));
  // The time reads back as text with no leading zero on the hour.
  QCOMPARE(row.value(0, 13).toString(), QStringLiteral("9:05:01"));
  QCOMPARE(row.value(0, 14).toBool(), true);
}

// Refusals write nothing, and a failure while the points are written leaves no protocol.
void TestProtocolStore::createIsRefusedOrWhole() {
  // Two points: the heading "1" and its item "1.1", which is the last point in number order.
  const QVariant tmpl = newTemplate({QStringLiteral("1"), QStringLiteral("1.1")});
  // A template deeper than the editor allows (an older import) whose last number fills the
  // template's column: with its closing dot it does not fit the protocol's.
  QStringList deep{QStringLiteral("10")};
  while (deep.size() < 9) deep << deep.last() + QStringLiteral(".10");
  // Nine "10" parts give "10.10.10.10.10.10.10.10.10". Ending with ".100" makes a 30-character
  // number, which needs 31 with the protocol's closing dot.
  deep << deep.last() + QStringLiteral(".100");
  const QVariant longNumbers = newTemplate(deep);
  // Each row holds a refusal case: the machine and template keys, the protocol name (empty unless
  // the name is the point), and the message ProtocolRefused must carry. A machine on another site
  // gets the same message as a key that does not exist, and 61 characters pass the name limit of
  // 60.
  const struct {
    const char* name;
    QVariant machine, tmpl;
    QString protocolName, message;
  } cases[] = {
      {"machine of another site", otherMachine_, tmpl, {}, machineNotFoundMessage()},
      {"no such machine", 999999, tmpl, {}, machineNotFoundMessage()},
      {"no such template", machine_, 999999, {}, templateNotFoundMessage()},
      {"name too long", machine_, tmpl, QString(61, QLatin1Char('x')),
       QStringLiteral("A jegyzőkönyv neve legfeljebb 60 karakter lehet!")},
      {"number too long for the protocol",
       machine_,
       longNumbers,
       {},
       QStringLiteral("A mintajegyzőkönyv 10.10.10.10.10.10.10.10.10.100 pontjának száma túl hosszú, a "
                      "jegyzőkönyvbe nem másolható!")},
  };
  // Counted before the refusals, so the checks hold whatever earlier slots left behind.
  const qlonglong protocolsBefore = count(QStringLiteral("gep_jegyzokonyv"));
  const qlonglong pointsBefore = count(QStringLiteral("gep_jegyzokonyvpont"));
  // A call that returns instead of throwing fails at QFAIL with the case's name. Any exception
  // other than ProtocolRefused escapes the catch and fails the slot.
  for (const auto& c : cases) {
    try {
      createProtocol(*c_, site_, c.machine, c.tmpl, c.protocolName, stamp_);
      QFAIL(c.name);
    } catch (const ProtocolRefused& e) {
      QCOMPARE(e.message(), c.message);
    }
  }
  QCOMPARE(count(QStringLiteral("gep_jegyzokonyv")), protocolsBefore);

  // The server refuses the last point: the protocol row goes with the points.
  c_->exec(QStringLiteral(
               "update gep_mintapont set szoveg = 'HIBA' where gep_mintapont_tkod = $1 and ertek = '1.1'"),
           {tmpl});
  // Point text is copied into cimkenev ("pont 1.1" in the protocol), so after the update above
  // this check refuses only point "1.1". The protocol row and point "1" must vanish with it.
  c_->exec(
      QStringLiteral("alter table gep_jegyzokonyvpont add constraint no_hiba check (cimkenev <> 'HIBA')"));
  // Any std::exception is accepted, since the refusal comes from the server rather than from the
  // store's own checks.
  QVERIFY_THROWS_EXCEPTION(std::exception, createProtocol(*c_, site_, machine_, tmpl, {}, stamp_));
  // Dropped right away so the other slots can create points with any text.
  c_->exec(QStringLiteral("alter table gep_jegyzokonyvpont drop constraint no_hiba"));
  // Both counts are back at their values from before the cases, so the failed create left neither
  // the header nor any point.
  QCOMPARE(count(QStringLiteral("gep_jegyzokonyv")), protocolsBefore);
  QCOMPARE(count(QStringLiteral("gep_jegyzokonyvpont")), pointsBefore);
}

// A point seven levels deep under parents of a hundred and more sub-points keeps its number in
// the protocol.
void TestProtocolStore::sevenLevelNumbersAreCopiedWhole() {
  // Builds "100", "100.101" and so on, adding the part 100 + current size each time up to seven
  // levels. The last is "100.101.102.103.104.105.106", 27 characters.
  QStringList chain{QStringLiteral("100")};
  while (chain.size() < 7) chain << chain.last() + '.' + QString::number(100 + chain.size());
  const QVariant protocol = createProtocol(*c_, site_, machine_, newTemplate(chain), {}, stamp_);
  QCOMPARE(items(protocol), QStringList{QStringLiteral("100.101.102.103.104.105.106.")});
  // vizsgm is the template's vizsgalatm, cut to 40 characters when the template was built.
  // "szemrevételezés " is 16 and the number 27, so 43 becomes 40, ending at "105.".
  QCOMPARE(points(protocol).last(),
           QStringLiteral("100.101.102.103.104.105.106.||100.101.102.103.104.105|100.101.102.103.104.105.#|"
                          "106|pont 100.101.102.103.104.105.106|szabvány|MSZ 100.101.102.103.104.105.106|"
                          "Daruk|MSZ 100.101.102.103.104.105.106 Daruk|100.101.102.103.104.105.106. pont|"
                          "szemrevételezés 100.101.102.103.104.105."));
}

void TestProtocolStore::duplicateKeepsPointOrderAndValues() {
  // Heading "1" and items 1.1 to 1.12 make 13 points, enough for 1.10 to 1.12 to sort differently
  // by number and by text.
  const QVariant tmpl = newTemplate(QStringList{QStringLiteral("1")} + numbered(QStringLiteral("1"), 1, 12));
  // Sixty characters fill the name's limit, so the copy's name must be shortened to make room for
  // its suffix.
  const QString longName = QStringLiteral("Ő").repeated(60);
  const QVariant source = createProtocol(*c_, site_, machine_, tmpl, longName, stamp_);
  // Header fields are filled after creation, so the copy is checked to carry over edits, not just
  // what createProtocol wrote.
  c_->exec(
      QStringLiteral("update gep_jegyzokonyv set kelthely = 'Szeged', datum_keltido = '2024-03-06', "
                     "dok_adatok = true, megjegyzes = 'Rendben', vizsgvegezte = 'Nagy Éva', mh_kapjak = 'MH' "
                     "where gep_jegyzokonyv_kod = $1"),
      {source});
  // One point gets a failed result, a fault text and its printable mark cleared; the rest stay as
  // created.
  c_->exec(
      QStringLiteral("update gep_jegyzokonyvpont set ertekeles = 'Nem felelt meg', hiba = 'Kopott kötél', "
                     "nyomtathato = false where gep_jegyzokonyvpont_jkod = $1 and sorszam = '1.10.'"),
      {source});
  // A second stamp with another user and date, so the copy's stamps can be told from the source's.
  const core::AuditStamp later{QStringLiteral("szabo"), QDateTime(QDate(2024, 4, 1), QTime(14, 0, 0))};
  c_->resetRoundTrips();
  const QVariant copy = duplicateProtocol(*c_, site_, source, later);
  // Header and points take at most three round trips, regardless of the 13 points.
  QVERIFY(c_->roundTrips() <= 3);
  QVERIFY(copy != source);

  // Every column but the key, the name and the stamps is the source's.
  const QString rowText = QStringLiteral(
      "select (to_jsonb(j) - 'gep_jegyzokonyv_kod' - 'nev' - 'c_userid' - 'c_date' - 'c_time')::text, nev, "
      "c_userid, c_date from gep_jegyzokonyv j where gep_jegyzokonyv_kod = $1");
  // Both rows are read as jsonb with the key, name and stamp columns removed, so one text
  // comparison covers every other column.
  const kit::data::Result a = c_->exec(rowText, {source}), b = c_->exec(rowText, {copy});
  QCOMPARE(b.value(0, 0).toString(), a.value(0, 0).toString());
  // duplicatedProtocolName is the store's own naming rule; the length check below shows its result
  // still fits 60 characters.
  QCOMPARE(b.value(0, 1).toString(), duplicatedProtocolName(longName));
  QCOMPARE(b.value(0, 1).toString().size(), 60);
  QCOMPARE(b.value(0, 2).toString(), QStringLiteral("szabo"));
  QCOMPARE(b.value(0, 3).toDate(), QDate(2024, 4, 1));

  // The points in key order, 1.10 after 1.9 (not after 1.1 as the text order has it), with
  // the results, marks and fault descriptions.
  const QString pointText = QStringLiteral(
      "select (to_jsonb(p) - 'gep_jegyzokonyvpont_kod' - 'gep_jegyzokonyvpont_jkod' - 'c_userid' - 'c_date' "
      "- "
      "'c_time')::text from gep_jegyzokonyvpont p where gep_jegyzokonyvpont_jkod = $1 "
      "order by gep_jegyzokonyvpont_kod");
  const kit::data::Result pa = c_->exec(pointText, {source}), pb = c_->exec(pointText, {copy});
  // The loop compares each source point with the copy's point at the same key rank, so both values
  // and order have to match.
  QCOMPARE(pb.rowCount(), 13);
  for (int i = 0; i < pa.rowCount(); ++i) QCOMPARE(pb.value(i, 0).toString(), pa.value(i, 0).toString());
  // Index 10 follows heading "1." and 1.1 to 1.9, so it must be "1.10.", the point that was given
  // the fault text.
  QCOMPARE(points(copy)[10].left(6), QStringLiteral("1.10.|"));
  QVERIFY(pb.value(10, 0).toString().contains(QStringLiteral("Kopott kötél")));

  // A protocol of another site is not copied.
  const qlonglong before = count(QStringLiteral("gep_jegyzokonyv"));
  // The source exists but on site 1; through otherSite_ the store reports it as not found and
  // writes no row.
  try {
    duplicateProtocol(*c_, otherSite_, source, later);
    QFAIL("copied from another site");
  } catch (const ProtocolRefused& e) {
    QCOMPARE(e.message(), protocolNotFoundMessage());
  }
  QCOMPARE(count(QStringLiteral("gep_jegyzokonyv")), before);
}

void TestProtocolStore::deleteIsAllOrNothing() {
  // Three points each, so the counts below show whether a protocol's points went with it.
  const QVariant tmpl = newTemplate({QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("1.2")});
  const QVariant doomed = createProtocol(*c_, site_, machine_, tmpl, QStringLiteral("Törlendő"), stamp_);
  const QVariant kept = createProtocol(*c_, site_, machine_, tmpl, QStringLiteral("Marad"), stamp_);

  // Another site's protocol is not deleted, its points neither.
  QVERIFY(!deleteProtocol(*c_, otherSite_, doomed));
  // deleteProtocol returns false when the key is not on the given site, and the points of doomed
  // stay untouched.
  QCOMPARE(points(doomed).size(), 3);

  // The server refuses the protocol row: its points stay too.
  c_->exec(QStringLiteral("create table hivatkozo (jkod integer references gep_jegyzokonyv)"));
  c_->exec(QStringLiteral("insert into hivatkozo values ($1)"), {doomed});
  // Had the points been deleted apart from the header, they would be gone though the header
  // stayed. The three points found afterwards show both deletes are undone together.
  QVERIFY_THROWS_EXCEPTION(std::exception, deleteProtocol(*c_, site_, doomed));
  c_->exec(QStringLiteral("drop table hivatkozo"));
  QCOMPARE(points(doomed).size(), 3);
  QCOMPARE(
      scalar(QStringLiteral("select count(*) from gep_jegyzokonyv where gep_jegyzokonyv_kod = $1"), {doomed})
          .toInt(),
      1);

  // With the reference gone the delete succeeds and returns true. Points and header both vanish,
  // while kept, made from the same template, keeps its three points.
  QVERIFY(deleteProtocol(*c_, site_, doomed));
  QCOMPARE(points(doomed).size(), 0);
  QCOMPARE(
      scalar(QStringLiteral("select count(*) from gep_jegyzokonyv where gep_jegyzokonyv_kod = $1"), {doomed})
          .toInt(),
      0);
  QCOMPARE(points(kept).size(), 3);
  // Deleting a key that no longer exists returns false instead of throwing.
  QVERIFY(!deleteProtocol(*c_, site_, doomed));
}

// Template -> protocol -> template -> protocol keeps the numbering, the headings and the items.
void TestProtocolStore::templateFromProtocolMakesTheSameProtocol() {
  // Headings 1, 2 and 2.1, plus items 2.1.1, 2.1.2, 3 and 1.1 to 1.11, make 17 points, 14 of them
  // items. The 1.x points are inserted after 3, out of number order.
  const QStringList numbers =
      QStringList{QStringLiteral("1"),     QStringLiteral("2"),     QStringLiteral("2.1"),
                  QStringLiteral("2.1.1"), QStringLiteral("2.1.2"), QStringLiteral("3")} +
      numbered(QStringLiteral("1"), 1, 11);
  const QVariant original = newTemplate(numbers, QStringLiteral("Eredeti"));
  // 58 characters, so the template name made from it has to be shortened to fit its suffix.
  const QString name = QStringLiteral("É").repeated(58);
  const QVariant first = createProtocol(*c_, site_, machine_, original, name, stamp_);

  // Reset after the first protocol is made, so only the conversion back to a template is counted,
  // at most eight round trips.
  c_->resetRoundTrips();
  const QVariant made = templateFromProtocol(*c_, site_, first, stamp_);
  QVERIFY(c_->roundTrips() <= 8);

  const kit::data::Result head =
      c_->exec(QStringLiteral("select nev, gepfocsoport, tipus, fajta, masol, datum_felvetel from gep_minta "
                              "where gep_minta_kod = $1"),
               {made});
  // 51 letters plus " (Import)" (9 characters) make 60: the protocol name is cut so the suffix
  // stays whole.
  QCOMPARE(head.value(0, 0).toString(), QStringLiteral("É").repeated(51) + QStringLiteral(" (Import)"));
  QCOMPARE(head.value(0, 1).toString(), QStringLiteral("Emelőgép"));
  QCOMPARE(head.value(0, 2).toString(), QStringLiteral("Időszakos vizsgálat"));
  QCOMPARE(head.value(0, 3).toString(), QStringLiteral("Fővizsgálat"));
  // masol comes out false and datum_felvetel is the stamp's date.
  QCOMPARE(head.value(0, 4).toBool(), false);
  QCOMPARE(head.value(0, 5).toDate(), QDate(2024, 3, 5));

  // The template's points are numbered as the original's: no trailing ".", sort keys, depths,
  // and the flags from the structure.
  const QString templateText = QStringLiteral(
      "select concat_ws('|', ertek, coalesce(szulo, ''), melyseg, sorszam, sorszamszov, engedely, szoveg, "
      "jogszab, jogszabszam, jogszabszov, jogszabnev, jogszabpont, vizsgalatm) from gep_mintapont "
      "where gep_mintapont_tkod = $1 order by sorszamszov collate \"C\"");
  // Rows are in byte order of sorszamszov, where each part is padded to two digits ("01.11."), so
  // text order equals number order: 1, 1.1 to 1.11, 2, 2.1, 2.1.1, 2.1.2, 3.
  const kit::data::Result rows = c_->exec(templateText, {made});
  QCOMPARE(rows.rowCount(), numbers.size());
  // Heading "1" has no parent, depth 1, position 1, sort text "01." and engedely 0. engedely
  // follows from whether a point has sub-points, not from the "0" the original template stored.
  QCOMPARE(rows.value(0, 0).toString(),
           QStringLiteral("1||1|1|01.|0|pont 1|szabvány|MSZ 1|Daruk|MSZ 1 Daruk|1. pont|szemrevételezés 1"));
  // Row 11 is 1.11 (rows 1 to 11 are 1.1 to 1.11), an item with engedely 1; the protocol's
  // trailing dot is gone from ertek.
  QVERIFY(rows.value(11, 0).toString().startsWith(QStringLiteral("1.11|1|2|11|01.11.|1|pont 1.11|")));
  // Rows 12 to 15 are 2, 2.1, 2.1.1 and 2.1.2. The last has parent 2.1, depth 3, position 2 and
  // sort text "02.01.02.".
  QVERIFY(rows.value(15, 0).toString().startsWith(QStringLiteral("2.1.2|2.1|3|2|02.01.02.|1|")));
  // "3" has no sub-points, so although it is top-level it is an item with engedely 1.
  QVERIFY(rows.value(16, 0).toString().startsWith(QStringLiteral("3||1|3|03.|1|")));

  // A protocol made from the rebuilt template must equal the first one point by point.
  const QVariant second = createProtocol(*c_, site_, machine_, made, name, stamp_);
  QCOMPARE(points(second), points(first));
  // 11 under "1", plus 2.1.1, 2.1.2 and 3.
  QCOMPARE(items(second).size(), 14);

  // A protocol of another site is not turned into a template.
  const qlonglong before = count(QStringLiteral("gep_minta"));
  // The other site cannot reach first; the refusal carries the template failure message and adds
  // no template row.
  try {
    templateFromProtocol(*c_, otherSite_, first, stamp_);
    QFAIL("made from another site");
  } catch (const ProtocolRefused& e) {
    QCOMPARE(e.message(), templateFromProtocolFailedMessage());
  }
  QCOMPARE(count(QStringLiteral("gep_minta")), before);
}

void TestProtocolStore::listNarrowedToOneMachineKeepsItsOrder_data() {
  // oneMachine decides whether the slot swaps in machine_ before the second filter.
  QTest::addColumn<bool>("oneMachine");
  QTest::addColumn<QVariant>("machine");  // when not one machine: the "all machines" choice
  QTest::addColumn<QStringList>("names");
  QTest::newRow("one machine") << true << QVariant() << QStringList{"B", "A"};
  QTest::newRow("all, no key") << false << QVariant() << QStringList{"B", "C", "A"};
  // The key has type Int but no value given, unlike the default QVariant of the row before; both
  // must list all machines.
  QTest::newRow("all, a null key") << false << QVariant(QMetaType(QMetaType::Int))
                                   << QStringList{"B", "C", "A"};
}

// The machine filter rewrites only its condition: the order a title click chose stays, and
// choosing all machines after one lists them all again.
void TestProtocolStore::listNarrowedToOneMachineKeepsItsOrder() {
  QFETCH(bool, oneMachine);
  QFETCH(QVariant, machine);
  QFETCH(QStringList, names);
  // Clears every protocol point and protocol, points first, so only the four rows below can be
  // listed.
  c_->execScript(QStringLiteral("delete from gep_jegyzokonyvpont; delete from gep_jegyzokonyv"));
  // A second machine on site 1, so narrowing has to tell apart two machines of the same site.
  const QVariant second =
      scalar(QStringLiteral("insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev) "
                            "values (1, 1, 'Emelőkosár') returning gep_munkaeszkoz_kod"));
  // By date the order is B (2024-01-10), C (02-01), A (03-01); D is on site 2, and the pkod/tkod
  // params drop it. All machines give B, C, A, and machine_ alone gives B, A.
  c_->exec(QStringLiteral("insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, "
                          "gep_jegyzokonyv_gkod, nev, datum_keltido) values "
                          "(1, 1, $1, 'A', '2024-03-01'), (1, 1, $1, 'B', '2024-01-10'), "
                          "(1, 1, $2, 'C', '2024-02-01'), (1, 2, $3, 'D', '2024-01-01')"),
           {machine_, second, otherMachine_});
  // The one-machine row asks for machine_, whose protocols are A and B.
  if (oneMachine) machine = machine_;

  // The list comes without parameter values; the partner and site are bound before opening.
  const std::unique_ptr<kit::data::Dataset> list = protocolList(*c_);
  list->setParam(QStringLiteral("pkod"), site_.partner);
  list->setParam(QStringLiteral("tkod"), site_.site);
  // The order clause is the last SQL line, so replacing it stands for a date title click, and the
  // machine filter must leave it alone.
  list->sqlLines().last() = protocolListOrder(ProtocolOrder::ByDate);  // as the date title chooses it
  // First narrowed to the second machine, which has only C. The next call must replace this
  // condition, not add to it, or an all-machines choice would still show C alone.
  listProtocolsOfMachine(*list, second);
  list->open();
  QCOMPARE(list->recordCount(), 1);

  // For the all-machines rows the empty key must drop the condition again and list all three.
  listProtocolsOfMachine(*list, machine);
  list->open();
  QStringList listed;
  for (int row = 0; row < list->recordCount(); ++row) {
    list->moveTo(row);
    listed << list->text(QStringLiteral("nev"));
  }
  // The same order the date clause gives, so the filter rewrite kept the order line.
  QCOMPARE(listed, names);
}

// Builds main with a QCoreApplication, without a GUI, and runs the slots.
QTEST_GUILESS_MAIN(TestProtocolStore)
#include "test_protocol_store.moc"
