#include <QFile>
#include <QtTest>

#include "kit/data/Connection.h"
#include "risk/EvaluationStore.h"
#include "support/TestDataModule.h"

using risk::AnalysisSite;
using risk::evaluation::Included;
namespace evaluation = risk::evaluation;

// The risk evaluations against the database: each evaluation's own inclusion lists (two
// workstations on two evaluations of one site), the delete with everything that belongs to the
// evaluation, the included analyses read with a fixed number of statements, and the upgrade that
// lists the surveys marked before in the evaluations of their sites.
class TestEvaluationStore : public QObject {
  Q_OBJECT

  TestDataModule module_;
  kit::data::Connection* c_ = nullptr;
  const core::AuditStamp stamp_{QStringLiteral("kovacs"), QDateTime(QDate(2026, 12, 13), QTime(9, 5, 1))};
  const AnalysisSite site_{71, 72};
  int jobType_ = 0;  // the key of the delivered type "Munkakör"

  QString one(const QString& sql, const QVariantList& params = {}) {
    return c_->exec(sql, params).value(0, 0).toString();
  }
  QVariant newEvaluation(const QString& name, const AnalysisSite& site) {
    return c_
        ->exec(
            "insert into kockazat_ertekeles (kockazat_ertekeles_pkod, kockazat_ertekeles_tkod, nev) values "
            "($1, "
            "$2, $3) returning kockazat_ertekeles_kod",
            {site.partner, site.site, name})
        .value(0, 0);
  }
  // An analysis of the site with `points` printable points of class 4 under one group point.
  QVariant newAnalysis(int number, const QString& type, int points) {
    const QVariant key =
        c_->exec(
              "insert into kockazat_elemzes (kockazat_elemzes_pkod, kockazat_elemzes_tkod, nev, "
              "sorszam, minta_tipus) values ($1, $2, 'Elemzés', $3, $4) returning "
              "kockazat_elemzes_kod",
              {site_.partner, site_.site, number, type})
            .value(0, 0);
    c_->exec(
        "insert into kockazat_elemzespont (kockazat_elemzespont_tkod, ertek, sorszamszov, szoveg, engedely, "
        "nyomtathato, sullyozas) select $1, '1.' || n, '01.' || lpad(n::text, 2, '0') || '.', 'Pont ' || n, "
        "'1', "
        "true, 4 from generate_series(1, $2::int) n",
        {key, points});
    return key;
  }
  QString inclusions(const evaluation::Inclusions& i) {
    const auto sorted = [](const QSet<int>& set) {
      QList<int> list = set.values();
      std::sort(list.begin(), list.end());
      QStringList out;
      for (int k : list) out << QString::number(k);
      return out.join(',');
    };
    return sorted(i.analyses) + "|" + sorted(i.psychosocial) + "|" + sorted(i.surveys);
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    c_ = &module_.dm->ZConnection;
    for (const char* script :
         {"kockazat_tipus.sql", "kockazat_elemzes.sql", "kockazat_elemzespont.sql", "kockazat_ertekeles.sql",
          "kockazat_ertekelesosztaly.sql", "kockazat_ertekelespontok.sql", "kockazat_ertekelespszpontok.sql",
          "fixdata_expozicio.sql", "kockazat_ertekelesexpozicio.sql", "kockazat_felmero.sql",
          "kockazat_ertekelesfelmero.sql"})
      module_.runDeliveredScript(QString::fromLatin1(script));
    jobType_ = one("select kockazat_tipus_kod from kockazat_tipus where tipusnev = 'Munkakör'").toInt();
    QVERIFY(jobType_ > 0);
  }

  // Two workstations, each on its own evaluation of the same site: what one includes or leaves
  // out is never seen in, nor undone by, the other's lists.
  void twoWorkstationsKeepTheirOwnInclusions() {
    kit::data::Connection other;
    module_.db->connect(other);
    const QVariant a = newEvaluation("A", site_), b = newEvaluation("B", site_);
    const QVariant analysis = newAnalysis(1, "Gép", 1), second = newAnalysis(2, "Gép", 1);
    QVERIFY(evaluation::toggleInclusion(*c_, a, Included::Analysis, analysis, stamp_));
    QVERIFY(evaluation::toggleInclusion(other, b, Included::Analysis, second, stamp_));
    QVERIFY(evaluation::toggleInclusion(other, b, Included::Survey, 40, stamp_));
    QVERIFY(evaluation::toggleInclusion(*c_, a, Included::Psychosocial, 30, stamp_));
    QCOMPARE(inclusions(evaluation::readInclusions(other, a)), QString("%1|30|").arg(analysis.toInt()));
    QCOMPARE(inclusions(evaluation::readInclusions(*c_, b)), QString("%1||40").arg(second.toInt()));
    // Left out again by a second toggle, in one round trip.
    c_->resetRoundTrips();
    QVERIFY(!evaluation::toggleInclusion(*c_, a, Included::Analysis, analysis, stamp_));
    QCOMPARE(c_->roundTrips(), 1);
    QCOMPARE(inclusions(evaluation::readInclusions(*c_, a)), QString("|30|"));
    QCOMPARE(inclusions(evaluation::readInclusions(*c_, b)), QString("%1||40").arg(second.toInt()));
  }

  // The delete takes the jobs, their exposures and the three lists, and only this site's.
  void deleteTakesEverything() {
    const QVariant e = newEvaluation("Törlendő", site_);
    const QVariant job =
        c_->exec(
              "insert into kockazat_ertekelesosztaly (kockazat_ertekelesosztaly_tkod, feor, "
              "munkakor) values ($1, '7223', 'Lakatos') returning kockazat_ertekelesosztaly_kod",
              {e})
            .value(0, 0);
    c_->exec(
        "insert into kockazat_ertekelesexpozicio (kockazat_ertekelesexpozicio_tkod, "
        "kockazat_ertekelesexpozicio_okod, "
        "expozicio) values ($1, $2, 'Zaj')",
        {e, job});
    for (const Included kind : {Included::Analysis, Included::Psychosocial, Included::Survey})
      evaluation::toggleInclusion(*c_, e, kind, 5, stamp_);
    evaluation::deleteEvaluation(*c_, {site_.partner, 999}, e);
    QCOMPARE(one("select count(*) from kockazat_ertekeles where kockazat_ertekeles_kod = $1", {e}),
             QString("1"));
    c_->resetRoundTrips();
    evaluation::deleteEvaluation(*c_, site_, e);
    QCOMPARE(c_->roundTrips(), 2);
    QCOMPARE(one("select (select count(*) from kockazat_ertekeles where kockazat_ertekeles_kod = $1) + "
                 "(select count(*) "
                 "from kockazat_ertekelesosztaly where kockazat_ertekelesosztaly_tkod = $1) + (select "
                 "count(*) from "
                 "kockazat_ertekelesexpozicio where kockazat_ertekelesexpozicio_tkod = $1) + (select "
                 "count(*) from "
                 "kockazat_ertekelespontok where kockazat_ertekelespontok_tkod = $1) + (select count(*) from "
                 "kockazat_ertekelespszpontok where kockazat_ertekelespszpontok_tkod = $1) + (select "
                 "count(*) from "
                 "kockazat_ertekelesfelmero where kockazat_ertekelesfelmero_tkod = $1)",
                 {e}),
             QString("0"));
  }

  // The included analyses with their type codes, numbers and points, in key order: two
  // statements for one analysis as for six of 500 points.
  void includedAnalysesReadWithTwoStatements_data() {
    QTest::addColumn<int>("analyses");
    QTest::addColumn<int>("points");
    QTest::newRow("one analysis of 3 points") << 1 << 3;
    QTest::newRow("six analyses of 500 points") << 6 << 500;
  }
  void includedAnalysesReadWithTwoStatements() {
    QFETCH(int, analyses);
    QFETCH(int, points);
    const QVariant e = newEvaluation("Olvasás", site_);
    QList<int> keys;
    for (int i = 1; i <= analyses; ++i) {
      const QVariant a = newAnalysis(10 + i, i % 2 ? "Munkakör" : "Ismeretlen", points);
      keys << a.toInt();
      evaluation::toggleInclusion(*c_, e, Included::Analysis, a, stamp_);
    }
    newAnalysis(99, "Gép", 4);  // not included
    c_->resetRoundTrips();
    const std::vector<risk::IncludedAnalysis> read = evaluation::readIncludedAnalyses(*c_, e);
    QCOMPARE(c_->roundTrips(), 2);
    QCOMPARE(int(read.size()), analyses);
    for (int i = 0; i < analyses; ++i) {
      QCOMPARE(read[i].key.toInt(), keys[i]);
      QCOMPARE(read[i].number, 11 + i);
      QCOMPARE(read[i].typeCode, (i + 1) % 2 ? jobType_ : 0);
      QCOMPARE(int(read[i].points.size()), points);
    }
    QCOMPARE(read.front().points.at(1).value("ertek").toString(), QString("1.2"));
    // Nothing included: no statement for the points.
    const QVariant empty = newEvaluation("Üres", site_);
    c_->resetRoundTrips();
    QVERIFY(evaluation::readIncludedAnalyses(*c_, empty).empty());
    QCOMPARE(c_->roundTrips(), 1);
  }

  // The upgrade: a survey marked before is listed in every evaluation of its site, once, even
  // when the step runs again; an unmarked one and another site's evaluations are left alone.
  void upgradeListsTheMarkedSurveys() {
    const AnalysisSite site{81, 82}, other{81, 83};
    const QVariant e1 = newEvaluation("E1", site), e2 = newEvaluation("E2", site),
                   e3 = newEvaluation("E3", other);
    const QVariant marked =
        c_->exec(
              "insert into kockazat_felmero (kockazat_felmero_pkod, kockazat_felmero_tkod, "
              "technologia, jeloles) values (81, 82, 'Festés', true) returning kockazat_felmero_kod")
            .value(0, 0);
    c_->exec(
        "insert into kockazat_felmero (kockazat_felmero_pkod, kockazat_felmero_tkod, technologia, jeloles) "
        "values "
        "(81, 82, 'Hegesztés', false)");
    QFile step(QStringLiteral(VAREKO_SOURCE_DIR "/dist/SQLUpdate/ertekeles_felmero.sql"));
    QVERIFY(step.open(QIODevice::ReadOnly));
    const QString sql = QString::fromUtf8(step.readAll());
    c_->execScript(sql);
    c_->execScript(sql);
    for (const QVariant& e : {e1, e2})
      QCOMPARE(inclusions(evaluation::readInclusions(*c_, e)), QString("||%1").arg(marked.toInt()));
    QCOMPARE(inclusions(evaluation::readInclusions(*c_, e3)), QString("||"));
  }
};

QTEST_GUILESS_MAIN(TestEvaluationStore)
#include "test_evaluation_store.moc"
