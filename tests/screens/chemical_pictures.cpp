/*
 * Renders the printed chemical documents to page pictures in the screens folder. It draws three
 * things: a full risk estimate built on the sample with extra marks on its substances, a template
 * sheet with chosen flags, and a catalogue sheet filled from a literal row.
 */
#include <QtTest>

#include "kit/report/ReportEngine.h"
#include "support/ChemicalSample.h"
#include "support/PagePictures.h"

using namespace kit::report;
using namespace chemical;
using namespace chemical_sample;

// The pages of the printed chemical documents as pictures for docs/screens/, through the PDF as
// printed.
class ChemicalPictures : public QObject {
  Q_OBJECT

  QString folder_;

 private slots:
  void initTestCase() { folder_ = screensFolder(); }

  // Every page of a full estimate document, a template sheet and a catalogue sheet.
  void documents() {
    // The sample's own statements are replaced with the delivered ones before printing.
    EstimatePrint print = estimate();
    print.statements = deliveredStatements();
    // A reference is taken, so each assignment below changes the substance held in the print
    // itself.
    Row& first = print.substances[0];
    // Some flags get true and others get the string "t", so both kinds of stored value reach the
    // printed estimate.
    first["cimkezes_2"] = true;
    first["cimkezes_7"] = "t";
    first["tevekenyseg_1"] = true;
    first["tevekenyseg_4"] = "t";
    first["kb2_valoszinuseg"] = true;
    first["kb2_kovetkezmeny"] = "C. Nem valószínű, de előfordulhat";
    first["kb3_kovetkezmeny"] = "B. Lehetséges";
    first["dozis_elemzes"] = "A mért koncentráció a határérték alatt marad.";
    first["dozis_ertek"] = "120";
    first["dozis_hatarertek"] = "Nincs";
    first["v2_nev"] = "Metil-etil-keton (bután-2-on) nyomokban";
    first["v2_mennyiseg"] = "< 0,5";
    // Indexes 1 and 2 require the sample estimate to hold at least three substances.
    print.substances[1]["cimkezes_2"] = true;
    print.substances[2]["cimkezes_2"] = true;
    print.substances[2]["cimkezes_7"] = true;
    print.substances[2]["cimkezes_8"] = true;
    writePagePictures(prepare(estimateDocument(print)), folder_, "vegyianyag_kockazatbecsles");

    Row t = templateRow();
    // Sets cimkezes_1, _2, _5, _7, _8 and _9 together. The other label flags keep the template
    // row's values.
    for (int i : {1, 2, 5, 7, 8, 9}) t[QString("cimkezes_%1").arg(i)] = true;
    t["tevekenyseg_3"] = true;
    t["tevekenyseg_6"] = "t";
    writePagePictures(prepare(templateSheet(t)), folder_, "vegyi_minta_adatlap");

    // The row is built inline and not from a sample, so each printed field carries a distinct,
    // recognisable text.
    const Row c{
        {"nev", "Sósav 30%"},
        {"gyarto", "Vegyiművek Kft."},
        {"halmazallapot", "folyadék"},
        {"r_mondat", "H290, H314, H335"},
        {"s_mondat", "P260, P280, P303+P361+P353"},
        {"veszely", "C, Xi, "},
        {"veszely_jelleg", "Maró, Irritatív, "},
        {"tuzosztaly", "\"E\" Nem tűzveszélyes"},
        {"kockazat", "Égési sérülést okoz, a gőzei a légutakat izgatják"},
        {"erintkezes", "Bőrrel, szemmel érintkezve, belélegezve"},
        {"tevekenyseg1", "1. Szállítás"},
        {"tevekenyseg2", "2. Anyagmozgatás"},
        {"tevekenyseg4", "4. Felhasználás"},
        {"tevekenyseg6", "6. Csomagoló anyag elszállítása"},
        {"v_nev_1", "Hidrogén-klorid"},
        {"v_mennyiseg_1", "30"},
        {"v_ak_1", "8"},
        {"v_nev_2", "Víz"},
        {"v_mennyiseg_2", "70"},
        {"egyenivedoeszkoz", "Sav-lúg ellen védő, jól záródó szeműveg\nSav-, lúgálló kesztyű\nPVC kötény"},
        {"intezkedes",
         "Szembe kerülve bő vízzel kimosni (15 perc), orvoshoz fordulni.\nBőrre kerülve bő vízzel "
         "lemosni."},
        {"c_date", QDate(2015, 2, 1)},
        {"m_date", QDate(2018, 6, 1)}};
    // A fixed date goes in with the row, so each run passes the sheet the same date.
    writePagePictures(prepare(catalogueSheet(c, QDate(2024, 5, 6))), folder_, "vegyianyag_adatlap");
  }
};

QTEST_MAIN(ChemicalPictures)
#include "chemical_pictures.moc"
