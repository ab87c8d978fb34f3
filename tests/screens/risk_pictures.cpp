#include <QImage>
#include <QPainter>
#include <QtTest>

#include "kit/report/ReportEngine.h"
#include "support/AnalysisSample.h"
#include "support/PagePictures.h"

using namespace kit::report;
using namespace risk;
using namespace analysis_sample;

// The pages of the printed risk analysis documents as pictures for docs/screens/, through the
// PDF as printed.
class RiskPictures : public QObject {
  Q_OBJECT

  QString folder_;

 private slots:
  void initTestCase() { folder_ = screensFolder(); }

  // Every page of a full analysis document (substances, Defence Forces), the job sheet, the first
  // pages of both chemical versions and the simplified document.
  void analysisDocuments() {
    AnalysisPrint print = sample();
    print.military = true;
    print.doctor = true;
    print.stamp = QImage(300, 120, QImage::Format_RGB32);
    print.stamp.fill(Qt::white);
    {
      QPainter painter(&print.stamp);
      painter.setPen(QPen(Qt::darkBlue, 4));
      painter.drawEllipse(10, 10, 280, 100);
      painter.drawText(QRect(10, 10, 280, 100), Qt::AlignCenter, "Kovács Béla");
    }
    Row extra = assessed("1.2");
    extra["javaslat"] = "Az elszívó berendezés rendszeres tisztítása.\nA hegesztők védőpajzsának cseréje.";
    extra["hataridoszov"] = "6 évente";
    extra["kovetkezmeny"] = 5;
    extra["valoszinuseg"] = 4;
    extra["kritikussag"] = "9";
    extra["sullyozas"] = 4;
    extra["intezkedes"] = "A kockázat olyan mértékű, hogy sürgős intézkedést igényel";
    print.points.insert(print.points.begin() + 3, extra);
    Row deep = point("1.2.1", true);
    deep["eszrevetel"] = "A védőkesztyűk állapota megfelelő.";
    print.points.insert(print.points.begin() + 4, deep);
    print.substances = {substance("Aceton"), substance("Toluol")};
    print.analysis["datum_keltido"] = QDate(2021, 9, 14);
    print.statements = delivered("fixdata_hp_mondat.sql");
    writePagePictures(prepare(analysisDocument(print)), folder_, "kockazatelemzes-dokumentum");
    writePagePictures(prepare(risk::jobDataSheet(print)), folder_, "kockazatelemzes-adatlap");
    writePagePictures(prepare(chemicalDocument(print)), folder_, "kockazatelemzes-vegyi-hp", 4);
    print.analysis["datum_keltido"] = QDate(2016, 3, 7);
    print.statements = delivered("fixdata_rs_mondat.sql");
    writePagePictures(prepare(chemicalDocument(print)), folder_, "kockazatelemzes-vegyi-rs", 5);
    print.military = false;
    writePagePictures(prepare(risk::simplifiedDocument(print)), folder_, "kockazatelemzes-egyszerusitett");
  }
};

QTEST_MAIN(RiskPictures)
#include "risk_pictures.moc"
