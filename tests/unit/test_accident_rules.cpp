/*
 * Tests the accident register's rule functions directly, with data-driven slots and no document or
 * window. Each slot feeds inputs to one function of AccidentRules and compares its result. Where a
 * function in these tests takes today's date, the tests pass a fixed one, so results do not follow
 * the clock. The tree helper flattens a code tree into text|selectable|parent entries, so a whole
 * tree compares as one string.
 */
#include <QtTest>

#include "accidents/AccidentRules.h"

using namespace accidents;

// The accident register's rules without a window: the employment code, weekday, age, the
// report's reference date and layout, the country prefix, the sex code, the summary marks, the
// picker cuts, the code trees, the save check and the copies of the master data.
class TestAccidentRules : public QObject {
  Q_OBJECT

  static QString tree(const std::vector<CodeNode>& nodes) {
    QStringList out;
    for (const CodeNode& n : nodes)
      out << QStringLiteral("%1|%2|%3").arg(n.text).arg(n.selectable).arg(n.parent);
    return out.join(QLatin1Char(';'));
  }

 private slots:
  void employment_data() {
    QTest::addColumn<QString>("nature");
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("workingTime");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // none is the empty expected code or message, for rows that have none.
    const QString none;
    // An empty nature still yields a code, an empty one, together with its message. A missing or
    // non-digit relation or working time yields no code at all.
    QTest::newRow("empty nature") << ""
                                  << "1 - Határozatlan"
                                  << "1 - Teljes" << true << ""
                                  << "A dolgozó [Foglakoztatás jellege] nincsen kitöltve!";
    // Natures 0, 1, 4 and 9 give their digit followed by "00", whatever the other two fields hold.
    // For example, "4 - X" gives "400".
    for (const char* n : {"0", "1", "4", "9"})
      QTest::addRow("nature %s", n) << QString(n) + " - X"
                                    << "x"
                                    << "" << true << QString(n) + "00" << none;
    QTest::newRow("pupil whatever the rest") << "5 - Tanuló"
                                             << "2 - Határozott"
                                             << "A" << true << "500" << none;
    // For natures 2 and 3 the code is the leading digits of nature, relation and working time in
    // turn. So 3, 1 and 1 give "311", and 2, 2 and 3 give "223".
    QTest::newRow("employee, indefinite, full") << "3 - Alkalmazott"
                                                << "1 - Határozatlan"
                                                << "1 - Teljes" << true << "311" << none;
    QTest::newRow("employee, fixed, part") << "2 - X"
                                           << "2 - Határozott"
                                           << "3 - Rész" << true << "223" << none;
    QTest::newRow("relation missing")
        << "3 - Alkalmazott"
        << ""
        << "1 - Teljes" << false << none << "A dolgozó [Foglalkoztatási viszony] nincsen kitöltve!";
    QTest::newRow("relation not a digit")
        << "3 - Alkalmazott"
        << "H - X"
        << "1 - Teljes" << false << none << "A dolgozó [Foglalkoztatási viszony] nem kóddal kezdődik!";
    QTest::newRow("working time missing")
        << "3 - Alkalmazott"
        << "1 - X"
        << "" << false << none << "A dolgozó [Munkaidő mértéke] nincsen kitöltve!";
    QTest::newRow("working time not a digit")
        << "3 - Alkalmazott"
        << "1 - X"
        << "T - Teljes" << false << none << "A dolgozó [Munkaidő mértéke] nem kóddal kezdődik!";
  }
  void employment() {
    QFETCH(QString, nature);
    QFETCH(QString, relation);
    QFETCH(QString, workingTime);
    QFETCH(bool, changes);
    QFETCH(QString, code);
    QFETCH(QString, message);
    const EmploymentCode result = employmentCode(nature, relation, workingTime);
    // changes says whether a code comes back at all. The code is compared only then, and the
    // message always.
    QCOMPARE(result.code.has_value(), changes);
    if (changes) QCOMPARE(*result.code, code);
    QCOMPARE(result.message, message);
  }

  void weekday_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("code");
    // Codes run from 0 for Sunday to 6 for Saturday; 17 March 2013 is a Sunday. An invalid date
    // gives an empty code.
    QTest::newRow("sunday") << QDate(2013, 3, 17) << "0";
    QTest::newRow("monday") << QDate(2013, 3, 18) << "1";
    QTest::newRow("saturday") << QDate(2013, 3, 23) << "6";
    QTest::newRow("no date") << QDate() << "";
  }
  void weekday() {
    QFETCH(QDate, date);
    QFETCH(QString, code);
    QCOMPARE(weekdayCode(date), code);
  }

  void age_data() {
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("accident");
    QTest::addColumn<QString>("age");
    QTest::newRow("on the birthday") << QDate(1980, 5, 10) << QDate(2013, 5, 10) << "33";
    QTest::newRow("the day before") << QDate(1980, 5, 10) << QDate(2013, 5, 9) << "32";
    // On 1 March 2013 a person born on 29 February 1980 is 33, although 2013 has no 29 February.
    QTest::newRow("born on 29 February") << QDate(1980, 2, 29) << QDate(2013, 3, 1) << "33";
    QTest::newRow("no birth date") << QDate() << QDate(2013, 5, 9) << "";
    // A null accident date falls back to the given today, 2026-12-14. The birthday on the 15th is
    // one day off, so the age is 45, not 46.
    QTest::newRow("no accident date: today") << QDate(1980, 12, 15) << QDate() << "45";
    // The result is always two digits: 103 years gives "03", and 8 years gives "08".
    QTest::newRow("past 100 drops the hundreds") << QDate(1910, 1, 1) << QDate(2013, 1, 1) << "03";
    QTest::newRow("young: two digits") << QDate(2005, 1, 1) << QDate(2013, 1, 1) << "08";
  }
  void age() {
    QFETCH(QDate, birth);
    QFETCH(QDate, accident);
    QFETCH(QString, age);
    QCOMPARE(ageText(birth, accident, QDate(2026, 12, 14)), age);
  }

  void reference_data() {
    QTest::addColumn<QString>("nature");
    QTest::addColumn<QDate>("reference");
    QTest::addColumn<bool>("annex3");
    // Each nature picks its own date column: 1 datum_kelt, 2 datum_mod, 3 datum_torol and 4
    // datum_napok. An empty or unknown nature falls back to today.
    const QDate today(2026, 12, 14);
    QTest::newRow("new") << "1 - Új" << QDate(2013, 1, 5) << true;
    QTest::newRow("modifying") << "2 - Módosító" << QDate(2014, 2, 5) << false;
    QTest::newRow("deletion") << "3 - Törlés a nyilvántartásból" << QDate(2015, 3, 5) << false;
    QTest::newRow("incapacity days in 2013")
        << "4 - Munkaképtelen napok számát közlő" << QDate(2013, 12, 31) << true;
    // Today here is in 2026, so the fallback rows take the Annex 4/a layout.
    QTest::newRow("empty nature: today") << "" << today << false;
    QTest::newRow("other nature: today") << "x" << today << false;
  }
  void reference() {
    QFETCH(QString, nature);
    QFETCH(QDate, reference);
    QFETCH(bool, annex3);
    const QVariantHash row{{"adatszjelleg", nature},
                           {"datum_kelt", QDate(2013, 1, 5)},
                           {"datum_mod", QDate(2014, 2, 5)},
                           {"datum_torol", QDate(2015, 3, 5)},
                           {"datum_napok", QDate(2013, 12, 31)}};
    const QDate got = referenceDate(row, QDate(2026, 12, 14));
    QCOMPARE(got, reference);
    // Of these dates, only those in 2013 (2013-01-05 and 2013-12-31) give Annex 3.
    QCOMPARE(reportLayout(got) == ReportLayout::Annex3, annex3);
  }
  // The date of the chosen nature left empty counts as today, not as the year 0.
  void emptyReferenceDateIsToday() {
    // The column exists but holds a null QDate. The fallback gives today, 2013-06-01, and that
    // date selects Annex 3.
    const QVariantHash row{{"adatszjelleg", "1 - Új"}, {"datum_kelt", QVariant(QMetaType(QMetaType::QDate))}};
    QCOMPARE(referenceDate(row, QDate(2013, 6, 1)), QDate(2013, 6, 1));
    QCOMPARE(reportLayout(referenceDate(row, QDate(2013, 6, 1))), ReportLayout::Annex3);
  }

  void countryPrefix_data() {
    QTest::addColumn<QDate>("reference");
    QTest::addColumn<bool>("prints");
    // The prefix prints up to and including 28 February 2018 and is dropped from 1 March 2018 on.
    QTest::newRow("2017") << QDate(2017, 12, 31) << true;
    QTest::newRow("January 2018") << QDate(2018, 1, 15) << true;
    QTest::newRow("last of February 2018") << QDate(2018, 2, 28) << true;
    QTest::newRow("1 March 2018") << QDate(2018, 3, 1) << false;
    QTest::newRow("January 2019") << QDate(2019, 1, 10) << false;
    QTest::newRow("February 2020") << QDate(2020, 2, 10) << false;
  }
  void countryPrefix() {
    QFETCH(QDate, reference);
    QFETCH(bool, prints);
    QCOMPARE(printsCountryPrefix(reference), prints);
  }

  void sex_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("code");
    QTest::newRow("man") << "Férfi"
                         << "1";
    QTest::newRow("woman") << "Nő"
                           << "2";
    QTest::newRow("unknown") << "Ismeretlen"
                             << "9";
    QTest::newRow("empty") << ""
                           << "";
    // Matching is case-sensitive, so "férfi" gives no code.
    QTest::newRow("lower case") << "férfi"
                                << "";
  }
  void sex() {
    QFETCH(QString, sex);
    QFETCH(QString, code);
    QCOMPARE(sexCode(sex), code);
  }

  void summaryMarks_data() {
    QTest::addColumn<QString>("severity");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("incapacity");
    const QStringList items = severities();
    // columns[i] is the mark column for severity item i; for example, item 4 goes to column 3 and
    // item 6 to column 1. Only item 0 shows no incapacity figures. An empty severity gives column
    // -1 and no figures.
    const int columns[] = {0, 1, 2, 2, 3, 1, 1, 1, 1};
    for (int i = 0; i < items.size(); ++i) QTest::addRow("digit %d", i) << items[i] << columns[i] << (i > 0);
    QTest::newRow("empty") << "" << -1 << false;
  }
  void summaryMarks() {
    QFETCH(QString, severity);
    QFETCH(int, column);
    QFETCH(bool, incapacity);
    QCOMPARE(summaryColumn(severity), column);
    QCOMPARE(summaryShowsIncapacity(severity), incapacity);
  }

  void pickerCuts_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("environment") << "Munkahelyi környezet [1]:"
                                 << "01200 Termelési terület"
                                 << "01200"
                                 << "Termelési terület";
    QTest::newRow("process") << "Munkafolyamat [2]:"
                             << "21 Gyártás"
                             << "21"
                             << "Gyártás";
    QTest::newRow("activity") << "Konkrét fizikai tevékenység [3]:"
                              << "11 Kezelés"
                              << "11"
                              << "Kezelés";
    QTest::newRow("agent") << "Anyagi (tárgyi) tényező [3.1]:"
                           << "0101000 Épület"
                           << "0101000"
                           << "Épület";
    QTest::newRow("deviation") << "Balesetet kiváltó kül. esemény [4]:"
                               << "31 Törés"
                               << "31"
                               << "Törés";
    // The environment code field is as wide as "01200", so the shorter "012" comes back without
    // its trailing blanks, and the text after it as "Iroda".
    QTest::newRow("short code: trailing blanks dropped") << "Munkahelyi környezet [1]:"
                                                         << "012   Iroda"
                                                         << "012"
                                                         << "Iroda";
    QTest::newRow("contact") << "A sérülést okozó érintkezés módja [5]:"
                             << "13.1 Áramütés"
                             << "13.1"
                             << "Áramütés";
  }
  void pickerCuts() {
    QFETCH(QString, caption);
    QFETCH(QString, line);
    QFETCH(QString, code);
    QFETCH(QString, text);
    // Each case looks its picker up by caption, so the cut lengths come from e1Pickers and not
    // from the test.
    const auto& pickers = e1Pickers();
    const auto it =
        std::find_if(pickers.begin(), pickers.end(), [&](const E1Picker& p) { return p.caption == caption; });
    // An unknown caption fails here, before it is dereferenced.
    QVERIFY(it != pickers.end());
    const CodeChoice choice = cutChoice(line, it->codeLength, it->textFrom);
    QCOMPARE(choice.code, code);
    QCOMPARE(choice.text, text);
  }
  void otherCuts() {
    // geographicCode keeps at most five characters and returns shorter input whole. jobTitle cuts
    // at 40 characters.
    QCOMPARE(geographicCode("123456 Budapest"), QString("12345"));
    QCOMPARE(geographicCode("12"), QString("12"));
    QCOMPARE(jobTitle(QString(50, 'a')), QString(40, 'a'));
    QCOMPARE(jobTitle("Lakatos"), QString("Lakatos"));
    // The test expects exactly eight pickers.
    QCOMPARE(e1Pickers().size(), std::size_t(8));
  }

  void e1Trees_data() {
    QTest::addColumn<QString>("rows");  // level:copyable per row
    QTest::addColumn<QString>("expected");
    // Each row hangs under the nearest earlier row one level up, and level 1 rows are top nodes.
    // Selectable follows the copyable flag. For example, both level 3 rows hang under A1, which is
    // index 1.
    QTest::newRow("three levels") << "1:0,2:1,3:1,3:1,2:0,1:1"
                                  << "A0|0|-1;A1|1|0;A2|1|1;A3|1|1;A4|0|0;A5|1|-1";
    // A level 3 row after a new level 1 row, with no level 2 in between, hangs under that level 1
    // row, which is index 2.
    QTest::newRow("level 3 after a new level 1 hangs under it") << "1:0,2:1,1:0,3:1"
                                                                << "A0|0|-1;A1|1|0;A2|0|-1;A3|1|2";
    // A level 2 row with no level 1 row before it becomes a top node.
    QTest::newRow("level 2 first is a top node") << "2:1,1:1"
                                                 << "A0|1|-1;A1|1|-1";
  }
  void e1Trees() {
    QFETCH(QString, rows);
    QFETCH(QString, expected);
    std::vector<E1Row> in;
    for (const QString& r : rows.split(',')) {
      const QStringList p = r.split(':');
      // Row i gets the strings "A" and i. The tree text combines the two, and remove(' ') drops
      // the spaces before the comparison.
      in.push_back({"A", QString::number(in.size()), p[0].toInt(), p[1] == "1"});
    }
    QCOMPARE(tree(e1Tree(in)).remove(' '), expected);
  }
  void injuryTrees() {
    // Kind "1" rows become non-selectable top nodes that open a group. Rows of kind "2" or empty
    // kind hang, selectable, under the latest group. Kind "0" becomes a selectable top node. Node
    // texts join code and name with a space.
    const std::vector<InjuryRow> rows{{"10", "Sebek", "1"}, {"11", "Felületi", "2"},
                                      {"12", "Nyílt", ""},  {"00", "Ismeretlen", "0"},
                                      {"20", "Törés", "1"}, {"21", "Zárt", "2"}};
    QCOMPARE(tree(injuryTree(rows)), QString("10 Sebek|0|-1;11 Felületi|1|0;12 Nyílt|1|0;00 Ismeretlen|1|-1;"
                                             "20 Törés|0|-1;21 Zárt|1|4"));
    // Empty input gives an empty tree from both builders.
    QVERIFY(injuryTree({}).empty());
    QVERIFY(e1Tree({}).empty());
  }

  void required_data() {
    QTest::addColumn<QVariantHash>("row");
    QTest::addColumn<QString>("caption");
    const QVariantHash full{{"baleset2013_dkod", 5},
                            {"dbeosztas", "Lakatos"},
                            {"datum_baleset", QDate(2013, 4, 4)},
                            {"adatszjelleg", "1 - Új"}};
    // An empty result means nothing is missing. Otherwise the result names the first missing
    // field: its column, or for the accident date the caption "Baleset dátuma".
    QTest::newRow("full") << full << "";
    QVariantHash r = full;
    r.remove("baleset2013_dkod");
    r.remove("dbeosztas");
    // With both the employee and the job removed, the employee is reported, so the checks run in a
    // fixed order.
    QTest::newRow("no employee first") << r << "baleset2013_dkod";
    r = full;
    // A job made only of blanks counts as missing.
    r["dbeosztas"] = "  ";
    QTest::newRow("blank job") << r << "dbeosztas";
    r = full;
    r["datum_baleset"] = QVariant(QMetaType(QMetaType::QDate));
    QTest::newRow("no date") << r << "Baleset dátuma";
    r = full;
    r["adatszjelleg"] = "";
    QTest::newRow("no nature") << r << "adatszjelleg";
  }
  void required() {
    QFETCH(QVariantHash, row);
    QFETCH(QString, caption);
    QCOMPARE(missingRequired(row), caption);
  }
  void futureDate() {
    // Only a strictly later date is in the future; the same day and an invalid date are not.
    QVERIFY(isFutureDate(QDate(2026, 12, 15), QDate(2026, 12, 14)));
    QVERIFY(!isFutureDate(QDate(2026, 12, 14), QDate(2026, 12, 14)));
    QVERIFY(!isFutureDate(QDate(), QDate(2026, 12, 14)));
  }

  // The copies: the employer from partner and site; the injured with dates only when set and the
  // name only when asked for; dfeor and dbeosztas never.
  void copies() {
    const QVariantHash partner{{"nev", "Kft"},
                               {"vezeto", "Vezető Vilma"},
                               {"vezetomegsz", "ügyvezető"},
                               {"adoazonjel", "X1"},
                               {"letszamkategoria", "3"}};
    const QVariantHash site{{"nev", "Üzem"}, {"orvos_nev", "Dr. Orvos"}, {"teaor", "2511"}};
    // Columns are renamed for the accident row: the partner's nev becomes pnev and adoazonjel
    // becomes padoazjel, while the site's nev becomes tnev and its orvos_nev porvos_nev.
    const QVariantHash a = employerColumns(partner, site);
    QCOMPARE(a.value("pnev").toString(), QString("Kft"));
    QCOMPARE(a.value("padoazjel").toString(), QString("X1"));
    QCOMPARE(a.value("pletszamkategoria").toString(), QString("3"));
    QCOMPARE(a.value("tnev").toString(), QString("Üzem"));
    QCOMPARE(a.value("porvos_nev").toString(), QString("Dr. Orvos"));
    QCOMPARE(a.value("tteaor").toString(), QString("2511"));
    // A field that the inputs do not hold adds no key to the result.
    QVERIFY(!a.contains("tmobil"));

    const QVariantHash employee{{"nev", "Kiss Anna"},
                                {"anyjaneve", "Nagy Éva"},
                                {"datum_szuletes", QDate(1980, 5, 10)},
                                {"datum_orvvdat", QVariant(QMetaType(QMetaType::QDate))},
                                {"feor", "7322"},
                                {"neme", "Nő"}};
    // Employee columns take a d prefix. The null datum_orvvdat is left out, and dnev comes only
    // when the second argument is true. dfeor and dbeosztas never come, although feor is given.
    const QVariantHash b = employeeColumns(employee, false);
    QVERIFY(!b.contains("dnev"));
    QVERIFY(!b.contains("ddatum_orvvdat"));
    QVERIFY(!b.contains("dfeor"));
    QVERIFY(!b.contains("dbeosztas"));
    QCOMPARE(b.value("danyjaneve").toString(), QString("Nagy Éva"));
    QCOMPARE(b.value("ddatum_szuletes").toDate(), QDate(1980, 5, 10));
    QCOMPARE(employeeColumns(employee, true).value("dnev").toString(), QString("Kiss Anna"));

    // A new accident takes the supervisor's name and title from the partner's vezeto and
    // vezetomegsz, and sets hat_elismeri to true.
    const QVariantHash d = newAccidentDefaults(partner);
    QCOMPARE(d.value("minositese").toString(), QString("1 - Munkabaleset"));
    QCOMPARE(d.value("mikor").toString(), QString("4 - Munkahelyen, munkával összefüggésben"));
    QCOMPARE(d.value("i_mkkneve").toString(), QString("Vezető Vilma"));
    QCOMPARE(d.value("i_mkkbeosztas").toString(), QString("ügyvezető"));
    QCOMPARE(d.value("hat_elismeri").toBool(), true);
  }
  void mailing() {
    const QVariantHash row{{"dcim", "Fő u."}, {"dhsz", "1"},    {"depulet", "A"},
                           {"dlh", ""},       {"demelet", "2"}, {"dajto", "3"}};
    // The parts are joined without separators, each after its label. An empty part keeps its
    // label, as "lh.:" shows.
    QCOMPARE(mailingStreet(row), QString("Fő u.hsz.:1ép.:Alh.:em.:2aj.:3"));
  }

  // The lists as the forms print them: the county lists in code order, the immediate notice's
  // short item, the severity items 3 to 8, the choices whose text is longer than the column.
  void lists() {
    QCOMPARE(countyCodes().size(), 21);
    QCOMPARE(countyCodes().at(7), QString("08 - Győr-Moson-Sopron"));
    QCOMPARE(countyCodes().last(), QString("21 - Külföld"));
    // The immediate notice's list is one item shorter and uses short names, as item 08 shows.
    QCOMPARE(immediateCountyCodes().size(), 20);
    QCOMPARE(immediateCountyCodes().at(7), QString("08 - Győr-M-S"));
    // The first county name keeps its trailing blank.
    QCOMPARE(counties().first(), QString("Budapest Főváros "));
    QCOMPARE(counties().last(), QString("Zala Megye"));
    QCOMPARE(governmentOffices().size(), 20);
    QCOMPARE(governmentOffices().at(1), QString("Baranya Megye Kormányhivatal"));
    QCOMPARE(seriousSeverities().first(), QString("3 - Súlyos csonkulás"));
    QCOMPARE(seriousSeverities().size(), 6);
    // The incapacity choices keep their blanks: the first ends with one, and the last starts with
    // two.
    QVERIFY(incapacityChoices().first().endsWith(' '));
    QVERIFY(incapacityChoices().last().startsWith("  A"));
    QCOMPARE(workPlaces().at(1).size(), 32);  // longer than munkvhelye (30): stored cut
  }
};

// QTEST_APPLESS_MAIN runs the slots without creating an application object, since these rules need
// none.
QTEST_APPLESS_MAIN(TestAccidentRules)
#include "test_accident_rules.moc"
