/*
 * Checks the equipment module's order rules against fixed expectations and against the registers'
 * SQL creation scripts. Each `*_data` slot fills a table of inputs and expected results, and
 * QtTest runs its namesake slot once per row. The other slots assert directly. `scriptColumns`
 * parses a script into a column-to-type map. Two slots use that map to confirm that every column
 * name built from documents, recipients and new-order values exists with the type the rules
 * expect.
 */
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>

#include "equipment/OrderRules.h"

using namespace equipment;

// Registering `OrderPrint` as a metatype lets it serve as a QTest column type and travel through
// the row's QVariant storage.
Q_DECLARE_METATYPE(equipment::OrderPrint)

namespace {

// Every clause begins with this fixed text, so `clause()` prepends it and the data rows only spell
// out the part that varies.
const QString kLead =
    QStringLiteral("Ezen elrendelési nyomtatvány mellékletét képező dokumentumok alapján a ");

// The columns of a register's creation script, name → type ("boolean", "varchar(15)", "date" …).
QMap<QString, QString> scriptColumns(const QString& table) {
  // The path is the compile-time `VAREKO_DIST_DIR` string followed by `/SQL/<table>.sql`; for
  // example, `gep_inditas` reads `SQL/gep_inditas.sql`.
  QFile file(QStringLiteral(VAREKO_DIST_DIR "/SQL/") + table + QStringLiteral(".sql"));
  // An unreadable or missing script yields an empty map, so every later lookup returns an empty
  // type and the comparisons fail instead of passing silently.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QMap<QString, QString> columns;
  // The pattern captures a line's first word and a following lowercase type with an optional
  // length. For example, `"  doksi_tervezoi_j varchar(15),"` gives `doksi_tervezoi_j` and
  // `varchar(15)`. Lines whose second word starts with a capital letter do not match.
  static const QRegularExpression line(QStringLiteral("^\\s*(\\w+)\\s+([a-z]+(?:\\(\\d+\\))?)"));
  for (const QString& l : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = line.match(l);
    // Names are lowercased so that lookups match however the script spells them; a repeated name
    // keeps the type of its last line.
    if (m.hasMatch()) columns.insert(m.captured(1).toLower(), m.captured(2).toLower());
  }
  return columns;
}

}  // namespace

// Each `*_data` slot is paired with the slot of the same name. The others run without a data
// table.
class TestOrderRules : public QObject {
  Q_OBJECT

 private slots:
  void clause_data();
  void clause();
  void permissionTitleByDate_data();
  void permissionTitleByDate();
  void ordersCiteTheSafetyAct();
  void leaderName_data();
  void leaderName();
  void documentsAndRecipientsMatchBothRegisters_data();
  void documentsAndRecipientsMatchBothRegisters();
  void printedCaptionsThatDiffer();
  void signatureCaptionByPrint();
  void fieldFollowUp_data();
  void fieldFollowUp();
  void newOrderStartsUnticked_data();
  void newOrderStartsUnticked();
};

// The clause by document, temporary flag and trial date: wording, date and weight.
void TestOrderRules::clause_data() {
  // The column order here fixes the order of the `<<` values in every row below.
  QTest::addColumn<OrderPrint>("print");
  QTest::addColumn<bool>("ideiglenes");
  QTest::addColumn<QDate>("ujraido");
  QTest::addColumn<QDate>("probauzem");
  QTest::addColumn<QDate>("mviuzem");
  QTest::addColumn<QString>("middle");
  QTest::addColumn<QString>("date");
  QTest::addColumn<bool>("bold");

  // The three dates differ, so the expected date text shows which field a case reads: restart
  // prints "2021. 03. 04.", trial "2020. 11. 02." and safety "2021. 01. 15.".
  const QDate restart(2021, 3, 4), trial(2020, 11, 2), safety(2021, 1, 15);
  const QString restartFinal = " veszélyes gép/munkaeszköz/technológia/létesítmény újraindítását ";
  const QString restartTemp =
      " veszélyes gép/munkaeszköz/technológia/létesítmény ideiglenes (max.: 180 nap) újraindítását ";
  const QString commTrial = " veszélyes gép/munkaeszköz/technológia/létesítmény ideiglenes használatát ";
  const QString commFinal =
      " veszélyes gép/munkaeszköz/technológia/létesítmény végleges használatát (munkavédelmi "
      "üzembehelyezés) ";
  const QString permTrial = " gép/munkaeszköz/technológia/létesítmény ideiglenes használatát ";
  const QString permFinal =
      " gép/munkaeszköz/technológia/létesítmény végleges használatát (használatbavétel) ";

  // A restart order is never bold and reads neither the trial nor the safety date.
  QTest::newRow("restart, temporary") << OrderPrint::RestartOrder << true << restart << trial << safety
                                      << restartTemp << "2021. 03. 04." << false;
  // The trial and safety dates are present but unused; only the restart date reaches the text.
  QTest::newRow("restart, final") << OrderPrint::RestartOrder << false << restart << trial << safety
                                  << restartFinal << "2021. 03. 04." << false;
  // Without a restart date the date text is empty, yet the temporary flag still chooses the
  // 180-day wording.
  QTest::newRow("restart, temporary, no restart date")
      << OrderPrint::RestartOrder << true << QDate() << trial << safety << restartTemp << "" << false;
  QTest::newRow("restart, final, no restart date")
      << OrderPrint::RestartOrder << false << QDate() << QDate() << QDate() << restartFinal << "" << false;
  // The commissioning order and the permission: temporary use from the trial date (bold), else
  // final use from the safety commissioning date; the temporary flag plays no part.
  QTest::newRow("commissioning, trial date") << OrderPrint::CommissioningOrder << false << restart << trial
                                             << safety << commTrial << "2020. 11. 02." << true;
  // The temporary flag is set here, but with no trial date the final wording and the safety date
  // are chosen, showing the flag is ignored.
  QTest::newRow("commissioning, no trial date") << OrderPrint::CommissioningOrder << true << restart
                                                << QDate() << safety << commFinal << "2021. 01. 15." << false;
  QTest::newRow("commissioning, no date at all")
      << OrderPrint::CommissioningOrder << false << QDate() << QDate() << QDate() << commFinal << "" << false;
  // Only the trial date is given, which shows it alone is enough for the temporary, bold wording.
  QTest::newRow("permission, trial date") << OrderPrint::PermissionForUse << false << QDate() << trial
                                          << QDate() << permTrial << "2020. 11. 02." << true;
  QTest::newRow("permission, no trial date") << OrderPrint::PermissionForUse << true << restart << QDate()
                                             << safety << permFinal << "2021. 01. 15." << false;
  QTest::newRow("permission, no date at all")
      << OrderPrint::PermissionForUse << false << QDate() << QDate() << QDate() << permFinal << "" << false;
}

// The expected text is the lead, then the serial number with "számú" and the machine name, then
// the row's middle and date, then " időponttól elrendelem.".
void TestOrderRules::clause() {
  QFETCH(OrderPrint, print);
  QFETCH(bool, ideiglenes);
  QFETCH(QDate, ujraido);
  QFETCH(QDate, probauzem);
  QFETCH(QDate, mviuzem);
  QFETCH(QString, middle);
  QFETCH(QString, date);
  QFETCH(bool, bold);
  OrderClauseFacts facts;
  facts.gyartszam = "GY-4411/B";
  facts.gepnev = "Oszlopos fúrógép";
  facts.ideiglenes = ideiglenes;
  facts.ujraido = ujraido;
  facts.probauzem = probauzem;
  facts.mviuzem = mviuzem;
  const OrderClause clause = orderClause(print, facts);
  QCOMPARE(clause.text,
           kLead + "GY-4411/B számú Oszlopos fúrógép" + middle + date + " időponttól elrendelem.");
  QCOMPARE(clause.bold, bold);
}

// The permission cites the regulation of April 2016 from the first of May 2016 on; a day
// earlier the one of 2004. A missing date counts as today: the regulation in force.
void TestOrderRules::permissionTitleByDate_data() {
  QTest::addColumn<QDate>("today");
  QTest::addColumn<QString>("legalLine");
  // The two citations are compared verbatim, including their differing spacing and punctuation.
  const QString current = "10/2016. (IV. 5.) NGM rendelete 3. §.-ban foglaltak alapján";
  const QString former = "14/2004 ( IV.19.) FFM rendelet 4.§-ban foglaltak alapján";
  // These two rows pin the switch day: 30 April 2016 still cites the 2004 regulation, and 1 May
  // 2016 the 2016 one.
  QTest::newRow("last day of April 2016") << QDate(2016, 4, 30) << former;
  QTest::newRow("first day of May 2016") << QDate(2016, 5, 1) << current;
  QTest::newRow("2010") << QDate(2010, 6, 15) << former;
  QTest::newRow("2026") << QDate(2026, 12, 13) << current;
  // A default-constructed, invalid `QDate` is expected to give the current citation.
  QTest::newRow("invalid date") << QDate() << current;
}

void TestOrderRules::permissionTitleByDate() {
  QFETCH(QDate, today);
  QFETCH(QString, legalLine);
  const OrderTitle title = orderTitle(OrderPrint::PermissionForUse, today);
  // The title of the permission stays the same on every date; only the legal line changes.
  QCOMPARE(title.title, QString("Használatbavételi engedély"));
  QCOMPARE(title.legalLine, legalLine);
}

// The two orders keep their citation whatever the date.
void TestOrderRules::ordersCiteTheSafetyAct() {
  const QString act = "(Mvt. 21.§ (1) bekezdése alapján, MSZ 63/4-85)";
  // The dates include the permission's switch day and an invalid date, so neither order may switch
  // citation on either.
  for (const QDate& today : {QDate(2010, 1, 1), QDate(2016, 5, 1), QDate()}) {
    QCOMPARE(orderTitle(OrderPrint::RestartOrder, today),
             (OrderTitle{"Gép/eszköz újraindításának elrendelése", act}));
    QCOMPARE(orderTitle(OrderPrint::CommissioningOrder, today),
             (OrderTitle{"Gép/eszköz üzemeltetésének elrendelése", act}));
  }
}

void TestOrderRules::leaderName_data() {
  QTest::addColumn<QString>("vezeto");
  QTest::addColumn<QString>("vezetomegsz");
  QTest::addColumn<QString>("name");
  QTest::newRow("leader and title") << "Kiss Éva"
                                    << "ügyvezető igazgató"
                                    << "Kiss Éva ügyvezető igazgató";
  // An empty or blank leader gives an empty name even when a title is present.
  QTest::newRow("no leader") << ""
                             << "ügyvezető"
                             << "";
  QTest::newRow("blank leader") << "   "
                                << "ügyvezető"
                                << "";
  // Each repeat is 28 characters, so the name alone is 84. Cutting name, space and title to 80
  // leaves only the name's first 80 characters, and the title disappears entirely.
  const QString longName = QString("Árvíztűrő Tükörfúrógép Ödön ").repeated(3);  // 84 characters
  QTest::newRow("cut to the name column") << longName << "igazgató" << longName.left(80);
  // 70 letters, one space and 9 letters make exactly 80, so nothing is cut. The accented letters
  // show the limit counts characters, not encoded bytes.
  QTest::newRow("exactly 80 characters") << QString(70, QChar(u'É')) << QString(9, QChar(u'ő'))
                                         << QString(70, QChar(u'É')) + " " + QString(9, QChar(u'ő'));
}

void TestOrderRules::leaderName() {
  QFETCH(QString, vezeto);
  QFETCH(QString, vezetomegsz);
  QFETCH(QString, name);
  const QString got = leaderRecipientName(vezeto, vezetomegsz);
  QCOMPARE(got, name);
  // Whatever the row, the result fits the `varchar(80)` name column checked for recipients below.
  QVERIFY(got.size() <= 80);
}

// Every column the documents and recipients name exists in both registers with the type the
// window and the print expect: a misspelt stem would print an empty line for ever.
void TestOrderRules::documentsAndRecipientsMatchBothRegisters_data() {
  QTest::addColumn<OrderVariant>("variant");
  QTest::newRow("restart") << OrderVariant::Restart;
  QTest::newRow("commissioning") << OrderVariant::Commissioning;
}

void TestOrderRules::documentsAndRecipientsMatchBothRegisters() {
  QFETCH(OrderVariant, variant);
  const QString table = orderTable(variant);
  // Each variant maps to its own register, and the scripts are looked up under these names.
  QCOMPARE(table, variant == OrderVariant::Restart ? QString("gep_inditas") : QString("gep_uzemeltetes"));
  const QMap<QString, QString> columns = scriptColumns(table);
  // The `<table>_kod` column must exist, which also fails the row at once when the script could
  // not be read.
  QVERIFY2(columns.contains(table + "_kod"), qPrintable(table));

  const auto& documents = orderDocuments();
  // There are 13 documents, numbered in list order: index 0 must start with "1. " and index 12
  // with "13. ", both on screen and in print.
  QCOMPARE(documents.size(), size_t(13));
  for (size_t i = 0; i < documents.size(); ++i) {
    const OrderDocument& d = documents[i];
    QVERIFY2(d.caption.startsWith(QString::number(i + 1) + ". "), qPrintable(d.caption));
    QVERIFY2(d.printedCaption.startsWith(QString::number(i + 1) + ". "), qPrintable(d.printedCaption));
    // Each document owns three columns: a boolean presence flag, a `varchar(15)` verdict and a
    // date.
    QCOMPARE(columns.value(d.presentColumn()), QString("boolean"));
    QCOMPARE(columns.value(d.verdictColumn()), QString("varchar(15)"));
    QCOMPARE(columns.value(d.dateColumn()), QString("date"));
  }
  // The first and last documents pin the actual column names, so a wrong prefix or suffix cannot
  // hide behind a type check.
  QCOMPARE(documents.front().presentColumn(), QString("doksi_tervezoi"));
  QCOMPARE(documents.back().dateColumn(), QString("doksi_mkepviseloi_d"));
  // Both verdicts fit the verdict column.
  QVERIFY(documentFailed().size() <= 15 && documentPassed().size() <= 15);

  // Each recipient owns a boolean flag column and an 80-character name column, which matches the
  // cut in `leaderRecipientName`.
  const auto& recipients = orderRecipients();
  QStringList captions, leaders;
  for (const OrderRecipient& r : recipients) {
    captions << r.caption;
    // Flag columns of recipients marked as leader are collected in list order, so the comparison
    // below also fixes their order.
    if (r.leader) leaders << r.flagColumn();
    QCOMPARE(columns.value(r.flagColumn()), QString("boolean"));
    QCOMPARE(columns.value(r.nameColumn()), QString("varchar(80)"));
  }
  QCOMPARE(captions,
           (QStringList{"1. Felelős üzemeltető", "2. Felelős karbantartó", "3. Munkavédelmi vezető (előadó)",
                        "4. Tűzvédelmi vezető (előadó)", "5. Munkavédelmi képviselő", "6. Elrendelő"}));
  // The operator and the one who orders it are named after the partner's leader.
  QCOMPARE(leaders, (QStringList{"kapjak_uzemelteto", "kapjak_elrendelo"}));
}

// The printed order words three documents otherwise than the window; the rest are the same.
void TestOrderRules::printedCaptionsThatDiffer() {
  // The map is keyed by document stem, so only the set of differing documents matters, not their
  // order.
  QMap<QString, QPair<QString, QString>> differing;
  for (const OrderDocument& d : orderDocuments())
    if (d.caption != d.printedCaption) differing.insert(d.stem, {d.caption, d.printedCaption});
  // Exactly three documents differ; any other caption that changes on one side only would fail
  // here.
  QCOMPARE(differing.size(), 3);
  QCOMPARE(differing.value("kivitelezoi"),
           (QPair<QString, QString>{"2. Kivitelezői munkavédelmi nyilatozat",
                                    "2. Kivitelezői munkavédelmi nyilatkozat"}));
  QCOMPARE(differing.value("megfelelosegi"),
           (QPair<QString, QString>{"5. Megfelelőségi tanúsítvány", "5. Megfelelőségi tanúsítás"}));
  QCOMPARE(differing.value("mkepviseloi"),
           (QPair<QString, QString>{"13. Munkavédelmi bizottsági/képviselői nyilatkozat",
                                    "13. Munkavédelmi bizottsági (képviselői) nyilatkozat"}));
}

void TestOrderRules::signatureCaptionByPrint() {
  QCOMPARE(signatureCaption(OrderPrint::RestartOrder), QString("Újraindítást elrendelő neve, beosztása"));
  QCOMPARE(signatureCaption(OrderPrint::CommissioningOrder),
           QString("Üzemeltetést elrendelő neve, beosztása"));
  // The permission for use shares the commissioning order's signature caption.
  QCOMPARE(signatureCaption(OrderPrint::PermissionForUse), QString("Üzemeltetést elrendelő neve, beosztása"));
}

// What a changed field of an order writes besides it: the verdict of a document, the leader's
// name for the two recipients named after the leader; nothing for the rest.
void TestOrderRules::fieldFollowUp_data() {
  QTest::addColumn<QString>("column");
  QTest::addColumn<bool>("ticked");
  QTest::addColumn<QString>("follows");  // the column written; empty: nothing
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<bool>("leaderName");
  // A default QVariant stands for rows whose follow-up carries no value to write.
  const QVariant none;
  QTest::newRow("document ticked passes")
      << "doksi_tervezoi" << true << "doksi_tervezoi_j" << QVariant(documentPassed()) << false;
  QTest::newRow("document cleared has no verdict")
      << "doksi_mkepviseloi" << false << "doksi_mkepviseloi_j" << none << false;
  // A column given in capitals is still recognised, and the follow-up column comes back lowercase.
  QTest::newRow("column named in capitals")
      << "DOKSI_HATOSAGI" << true << "doksi_hatosagi_j" << QVariant(documentPassed()) << false;
  // The verdict and date columns trigger nothing, so only a document's presence flag has a
  // follow-up.
  QTest::newRow("the verdict itself") << "doksi_tervezoi_j" << true << "" << none << false;
  QTest::newRow("a document's date") << "doksi_tervezoi_d" << true << "" << none << false;
  QTest::newRow("operator ticked") << "kapjak_uzemelteto" << true << "kapjak_uzemelteto_s" << none << true;
  QTest::newRow("the one who orders ticked")
      << "kapjak_elrendelo" << true << "kapjak_elrendelo_s" << none << true;
  // Clearing a leader recipient's flag produces no follow-up, so the name already written stays.
  QTest::newRow("operator cleared keeps the name") << "kapjak_uzemelteto" << false << "" << none << false;
  // A recipient not marked as leader gets no name follow-up even when ticked.
  QTest::newRow("maintainer is not the leader") << "kapjak_karbantarto" << true << "" << none << false;
  QTest::newRow("another field") << "gepnev" << true << "" << none << false;
}

void TestOrderRules::fieldFollowUp() {
  QFETCH(QString, column);
  QFETCH(bool, ticked);
  QFETCH(QString, follows);
  const std::optional<OrderFollowUp> followUp = orderFollowUp(column, ticked);
  // A row with an empty `follows` expects no follow-up at all. Otherwise the column must match,
  // and `QTEST` reads `value` and `leaderName` straight from the current row.
  QCOMPARE(followUp.has_value(), !follows.isEmpty());
  if (!followUp) return;
  QCOMPARE(followUp->column, follows);
  QTEST(followUp->value, "value");
  QTEST(followUp->leaderName, "leaderName");
}

// A new order starts with every box of the register unticked (a restart order not temporary):
// columns of the register's creation script, each boolean.
void TestOrderRules::newOrderStartsUnticked_data() {
  QTest::addColumn<OrderVariant>("variant");
  // A new restart order also writes its `ideiglenes` box; the commissioning register gets only the
  // document and recipient boxes.
  QTest::addColumn<bool>("temporaryFlag");
  QTest::newRow("restart") << OrderVariant::Restart << true;
  QTest::newRow("commissioning") << OrderVariant::Commissioning << false;
}

void TestOrderRules::newOrderStartsUnticked() {
  QFETCH(OrderVariant, variant);
  QFETCH(bool, temporaryFlag);
  const QMap<QString, QString> columns = scriptColumns(orderTable(variant));
  QStringList written;
  // Every value written for a new order must be `false` and go to a boolean column the script
  // defines.
  for (const auto& [column, value] : newOrderValues(variant)) {
    QCOMPARE(value, QVariant(false));
    QVERIFY2(columns.value(column) == "boolean", qPrintable(column));
    written << column;
  }
  QStringList boxes;
  // The expected set is every boolean `doksi_` or `kapjak_` column of the script, so a box added
  // to the script but not to `newOrderValues` fails here.
  for (const auto& [column, type] : columns.asKeyValueRange())
    if (type == "boolean" && (column.startsWith("doksi_") || column.startsWith("kapjak_"))) boxes << column;
  if (temporaryFlag) boxes << "ideiglenes";
  // Both lists are sorted so that the order of `newOrderValues` does not matter; a duplicate or
  // missing column still makes them differ.
  std::sort(written.begin(), written.end());
  std::sort(boxes.begin(), boxes.end());
  QCOMPARE(written, boxes);
}

// The test runs without an application object. The `.moc` include supplies the meta-object code
// for the `Q_OBJECT` class declared in this file.
QTEST_APPLESS_MAIN(TestOrderRules)
#include "test_order_rules.moc"
