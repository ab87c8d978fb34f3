/*
 * Renders every printed form of the accident register to page pictures in the screens folder. The
 * slot first sets the folder, then prints twelve forms from one sample row and the official report
 * a second time as an amendment. Last, it prints a yearly summary built from twelve rows.
 */
#include <QtTest>

#include "accidents/AccidentDocuments.h"
#include "accidents/AccidentRules.h"
#include "kit/report/ReportEngine.h"
#include "support/AccidentSample.h"
#include "support/PagePictures.h"

using namespace kit::report;
using namespace accidents;
using namespace accident_sample;

// The pages of the printed forms of the accident register as pictures for docs/screens/, through
// the PDF as printed.
class AccidentPictures : public QObject {
  Q_OBJECT

  QString folder_;

 private slots:
  // Qt Test runs this before the other slots, so every picture written later goes to this folder.
  void initTestCase() { folder_ = screensFolder(); }

  void documents() {
    // Each form is paired with the base name its pictures are saved under.
    const std::pair<AccidentDocument, const char*> forms[] = {
        {AccidentDocument::Registration, "baleset_helyszini_jegyzokonyv"},
        {AccidentDocument::Statements, "baleset_tanuvallomasok"},
        {AccidentDocument::ImmediateNotice, "baleset_azonnali_bejelento"},
        {AccidentDocument::OfficialReport, "baleset_munkabaleseti_jegyzokonyv_3_melleklet"},
        {AccidentDocument::Declaration, "baleset_nyilatkozat"},
        {AccidentDocument::ClaimNotice, "baleset_karigeny"},
        {AccidentDocument::EmployerDecision, "baleset_munkaltatoi_hatarozat"},
        {AccidentDocument::InsuranceDecision, "baleset_oep_hatarozat"},
        {AccidentDocument::PhysicianDeclaration, "baleset_orvosi_nyilatkozat"},
        {AccidentDocument::Notice, "baleset_bejelentolap"},
        {AccidentDocument::Peo24, "baleset_peo24"},
        {AccidentDocument::RoadAccident, "baleset_uti_uzemi"}};
    // Every form gets a fresh default sample print, so changes made to one form's row never reach
    // another.
    for (const auto& [document, name] : forms)
      writePagePictures(prepare(accidentDocument(document, print())), folder_, QString::fromLatin1(name));
    // A copy of the sample row becomes an amendment with its own amendment date. It is printed as
    // the official report again under the annex 4a name, next to the annex 3 pictures made in the
    // loop.
    QVariantHash later = accidentRow();
    later["adatszjelleg"] = "2 - Módosító";
    later["datum_mod"] = QDate(2019, 2, 1);
    writePagePictures(prepare(accidentDocument(AccidentDocument::OfficialReport, print(later))), folder_,
                      "baleset_munkabaleseti_jegyzokonyv_4a_melleklet", 1);

    std::vector<QVariantHash> rows;
    const QStringList items = severities();
    // Twelve rows get numbers 2013/01 to 2013/12, padded to two digits. Row i falls on month 1+i,
    // day 3+i, so the last row (i = 11) is dated 2013-12-14. Severities repeat in turn whenever
    // the list is shorter than twelve.
    for (int i = 0; i < 12; ++i) {
      QVariantHash r = accidentRow();
      r["nyilvantartas"] = QString("2013/%1").arg(i + 1, 2, 10, QChar('0'));
      r["datum_baleset"] = QDate(2013, 1 + i, 3 + i);
      r["serulessulya"] = items[i % items.size()];
      rows.push_back(r);
    }
    SummaryRows source(rows);
    // The summary is built for the year 2013, the year every row above is dated in.
    writePagePictures(prepare(summaryDocument(source, 2013, context())), folder_, "baleset_osszesito");
  }
};

QTEST_MAIN(AccidentPictures)
#include "accident_pictures.moc"
