/*
 * Checks the partner and site report documents against a live test server. initTestCase loads 120
 * generated partners, and every test then opens a Dataset, wraps it in PartnerRows or DatasetRows,
 * builds a document and lays it out with prepare. The checks run on the page texts. The PDF and
 * picture slots call pdftotext or pdftoppm and skip when these are missing, and the picture slots
 * are compiled only with VAREKO_PICTURES.
 */
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "kit/data/Dataset.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "masterdata/PartnerDocuments.h"
#include "support/ScreensFolder.h"
#include "support/TestDataModule.h"

using namespace kit::report;
using kit::data::Dataset;
using namespace masterdata;

// "Partnerek listája" and "Partner adatai" over the partner table.
class TestPartnerDocuments : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // The header, footer and letter texts checked below are built from these fields, for example the
  // first-page line in listOfAllPartners.
  const session::OwnerData owner_{"Munkavédelmi Iroda Kft.", "6720", "Szeged", "Kárász u. 5.",
                                  "(62)123-45-67",           ""};

  // With contractedOnly set, 30 of the 120 partners remain. The caller owns the dataset, and it
  // must outlive any PartnerRows built on it.
  std::unique_ptr<Dataset> list(bool contractedOnly) {
    auto d = std::make_unique<Dataset>(module_.dm->ZConnection);
    d->sqlLines() = masterdata::partnerListQuery(contractedOnly);
    d->open();
    return d;
  }
  // Joins the texts of all pages in page order, so counts and positions span page breaks.
  static QStringList allTexts(const PreparedDocument& doc) {
    QStringList texts;
    for (const PreparedPage& p : doc.pages) texts += p.texts();
    return texts;
  }

  void addTrainedSites();

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    module_.runDeliveredScript("partner.sql");
    module_.runDeliveredScript("telephely.sql");
    // Names are padded to three digits, so name order equals number order. Partners with i
    // divisible by 4 are contracted (4, 8 … 120, which makes 30). Only partner 1 gets the long
    // note; the others get null.
    module_.dm->ZConnection.exec(
        "insert into partner (nev, isz, telepules, cim, szerzodeses, telefon, vezeto, feljegyzes) "
        "select 'Árvíztűrő ' || lpad(i::text, 3, '0') || ' Kft.', '6720', 'Szeged', 'Tisza Lajos krt. ' || "
        "i, "
        "i % 4 = 0, '(62)555-00-' || lpad(i::text, 2, '0'), 'Kovács Péter', "
        "case when i = 1 then repeat('Hosszú feljegyzés a partnerről. ', 400) end from generate_series(1, "
        "120) i");
  }

  void listOfAllPartners();
  void listOfContractedPartners();
  void dataSheetOfOneOrAll();
  void trainingDueSites();
  void gdprLetters();
#ifdef VAREKO_PICTURES
  void pagesOfEachDocument();
#endif
  void pdfOfTheList();
#ifdef VAREKO_PICTURES
  void previewScreenshot();
#endif
};

void TestPartnerDocuments::listOfAllPartners() {
  auto partners = list(false);
  PartnerRows rows(*partners, true);
  const PreparedDocument doc = prepare(partnerListDocument(rows, owner_));
  const QStringList texts = allTexts(doc);
  // 120 partner blocks cannot fit on two pages.
  QVERIFY(doc.pageCount() >= 3);
  QCOMPARE(texts.count("Partner neve:"), 120);
  QVERIFY(texts.contains("1."));
  QVERIFY(texts.contains("120."));
  QVERIFY(texts.contains("Árvíztűrő 001 Kft."));
  QVERIFY(texts.contains("6720, Szeged, Tisza Lajos krt. 1"));
  // The parts of the owner line are separated by a comma and two spaces.
  QVERIFY(
      doc.pages[0].find("Munkavédelmi Iroda Kft.,  Cím: 6720, Szeged, Kárász u. 5.,  Tel.: (62)123-45-67"));
  // The last page carries its own number over the total, for example "3 / 3".
  QVERIFY(doc.pages.back().find(QString("%1 / %1").arg(doc.pageCount())));
  // Numbered in the order printed: 1. is the first partner by name.
  const int one = int(texts.indexOf("1.")), first = int(texts.indexOf("Árvíztűrő 001 Kft."));
  // indexOf gives -1 for a missing text, hence the check that one is not negative.
  QVERIFY(one >= 0 && one < first);
}

void TestPartnerDocuments::listOfContractedPartners() {
  auto partners = list(true);
  PartnerRows rows(*partners, true);
  const QStringList texts = allTexts(prepare(partnerListDocument(rows, owner_)));
  // 120 / 4 = 30 contracted partners.
  QCOMPARE(texts.count("Partner neve:"), 30);
  QVERIFY(texts.contains("Árvíztűrő 004 Kft."));
  // 1 % 4 is not 0, so partner 001 is left out, while 004 is kept.
  QVERIFY(!texts.contains("Árvíztűrő 001 Kft."));
  QVERIFY(texts.contains("30."));
}

void TestPartnerDocuments::dataSheetOfOneOrAll() {
  Dataset partners(module_.dm->ZConnection);
  // Sorted by name, the current row is partner 001, the one with the long notes.
  partners.setSql("select *\nfrom partner\norder by nev");
  partners.open();
  {
    PartnerRows one(partners, false);  // the selected partner: the first, with the long notes
    const PreparedDocument doc = prepare(partnerDataDocument(one, owner_));
    const QStringList texts = allTexts(doc);
    QCOMPARE(texts.count("Partner neve:"), 1);
    QVERIFY(texts.contains("Árvíztűrő 001 Kft."));
    QVERIFY(texts.contains("Kovács Péter"));
    QVERIFY(texts.contains("(62)555-00-01"));
    QVERIFY(doc.pageCount() >= 2);  // the notes continue on the next page
    // The 400 repetitions are wrapped into many lines, and each line is a separate text.
    QVERIFY(texts.filter("Hosszú feljegyzés").size() > 20);
  }
  // The cursor is moved off the first row to show that printing all rows does not depend on where
  // the cursor stands.
  partners.moveTo(5);
  PartnerRows all(partners, true);
  QCOMPARE(allTexts(prepare(partnerDataDocument(all, owner_))).count("Partner neve:"), 120);
  QCOMPARE(partners.currentRow(), 119);  // the dataset followed the printing
}

// Sites trained at different times, seen on 2026-03-05.
void TestPartnerDocuments::addTrainedSites() {
  auto& conn = module_.dm->ZConnection;
  // Deleting all sites first means each caller sees only these four rows, whatever ran before.
  conn.exec("delete from telephely");
  conn.exec(
      "insert into telephely (telephely_pkod, nev, isz, telepules, cim, datum_moktdat) values "
      "(1, 'Üzem', '6720', 'Szeged', 'Fő u. 1.', date '2025-03-01'), "         // a year and more before
      "(1, 'Iroda', '6720', 'Szeged', 'Fő u. 2.', date '2025-03-05'), "        // exactly 365 days before
      "(2, 'Raktár', '6000', 'Kecskemét', 'Ipar u. 3.', date '2025-12-01'), "  // recent
      "(2, 'Műhely', '6000', 'Kecskemét', 'Ipar u. 4.', null)");               // never trained
}

void TestPartnerDocuments::trainingDueSites() {
  addTrainedSites();
  auto& conn = module_.dm->ZConnection;
  Dataset sites(conn);
  sites.sqlLines() = trainingDueQuery();
  // On 2026-03-05, Üzem (369 days) and Iroda (exactly 365 days) are due. Raktár (94 days) is not,
  // and the never-trained site is not counted, which leaves 2 rows.
  sites.setParam("ma", QDate(2026, 3, 5));
  sites.open();
  QCOMPARE(sites.recordCount(), 2);
  DatasetRows rows(sites);
  const PreparedDocument doc = prepare(trainingDueDocument(rows, owner_));
  const QStringList texts = allTexts(doc);
  QVERIFY(texts.contains("Időszakos munkavédelmi oktatás"));
  QCOMPARE(texts.count("Telephely neve:"), 2);
  QVERIFY(texts.contains("Iroda"));  // by name: Iroda before Üzem
  QVERIFY(texts.indexOf("Iroda") < texts.indexOf("Üzem"));
  QVERIFY(texts.contains("6720, Szeged, Fő u. 1."));
  // The training date is printed as "YYYY. MM. DD." with zero padding.
  QVERIFY(texts.contains("2025. 03. 01."));
  // "2." is the number of the second listed site.
  QVERIFY(texts.contains("2."));
  // None due: the window shows its message instead of an empty document.
  sites.setParam("ma", QDate(2025, 6, 1));
  sites.open();
  QVERIFY(sites.isEmpty());
  QCOMPARE(noSiteDueMessage(), QString("Nincsen a lekérdezésnek megfelelő Telephely!"));
}

void TestPartnerDocuments::gdprLetters() {
  Dataset partners(module_.dm->ZConnection);
  partners.setSql(
      "select *\nfrom partner\nwhere nev in ('Árvíztűrő 001 Kft.', 'Árvíztűrő 002 Kft.')\norder by nev");
  partners.open();
  QCOMPARE(partners.recordCount(), 2);
  const QDate date(2026, 3, 4);
  {
    PartnerRows one(partners, false);
    // With one row only, the letter fits on a single page. Its date is printed without zero
    // padding: "Szeged, 2026. 3. 4.".
    const PreparedDocument doc = prepare(gdprLetterDocument(one, owner_, "ügyvezető", date));
    QCOMPARE(doc.pageCount(), 1);
    const QStringList texts = allTexts(doc);
    // These strings are compared verbatim, spelling included. Each is decoded from UTF-8 and also
    // passed as the failure message.
    for (const char* line :
         {"Tárgy: Adatkezelési tájékoztató, hozzájárulás", "Tisztelt Szerződött Partner!",
          "1.\tMunkavállaló neve", "9.\tTelefonszáma", "10. Baleset során elszenvdett sérülések",
          "11. Balesethez kapcsolódó tényállások, tanuvallomások", "Telefon elérhetőség: (62)123-45-67",
          "Kelt:", "Szeged, 2026. 3. 4.", "P.H.", "Munkavédelmi Iroda Kft.", "6720, Szeged, Kárász u. 5.",
          "Árvíztűrő 001 Kft.", "6720, Szeged, Tisza Lajos krt. 1", "Kovács Péter", "Céges aláírás",
          "ügyvezető", "Az adatkezelési tájékoztatót átvettem, az adatkezeléshez hozzájárulok:"})
      QVERIFY2(texts.contains(QString::fromUtf8(line)), line);
    // The texts are joined because a phrase may be split across two wrapped lines.
    QVERIFY(texts.join(" ").contains("2018. május 25-től"));  // the paragraphs, broken into lines
  }
  // One letter per partner, each on its own page with the partner's own address.
  PartnerRows all(partners, true);
  // With all rows there is one letter per partner, so two partners give two pages.
  const PreparedDocument doc = prepare(gdprLetterDocument(all, owner_, "ügyvezető", date));
  QCOMPARE(doc.pageCount(), 2);
  QVERIFY(doc.pages[0].find("6720, Szeged, Tisza Lajos krt. 1"));
  QVERIFY(doc.pages[1].find("Árvíztűrő 002 Kft."));
  QVERIFY(doc.pages[1].find("6720, Szeged, Tisza Lajos krt. 2"));
  // Page 2 must not carry partner 1's address, so each letter takes its address from its own row.
  QVERIFY(!doc.pages[1].find("6720, Szeged, Tisza Lajos krt. 1"));
}

#ifdef VAREKO_PICTURES
// One page of each document as a picture.
void TestPartnerDocuments::pagesOfEachDocument() {
  const QString folder = screensFolder();
  Dataset partners(module_.dm->ZConnection);
  partners.setSql("select *\nfrom partner\norder by nev");
  partners.open();
  PartnerRows one(partners, false);
  addTrainedSites();  // the picture program runs this slot alone
  Dataset sites(module_.dm->ZConnection);
  sites.sqlLines() = trainingDueQuery();
  sites.setParam("ma", QDate(2026, 3, 5));
  sites.open();
  DatasetRows siteRows(sites);
  auto list = this->list(false);
  PartnerRows listRows(*list, true);
  // The documents are laid out before the pdftoppm check, so the layout still runs when the slot
  // is skipped.
  const std::pair<const char*, PreparedDocument> documents[] = {
      {"Partner_adatai", prepare(partnerDataDocument(one, owner_))},
      {"Partnerek_listaja", prepare(partnerListDocument(listRows, owner_))},
      {"Idoszakos_oktatas", prepare(trainingDueDocument(siteRows, owner_))},
      {"GDPR_partnereknek", prepare(gdprLetterDocument(one, owner_, "ügyvezető", QDate(2026, 3, 4)))},
  };
  // Through the PDF, as the consultant gets it.
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftoppm.isEmpty()) QSKIP("pdftoppm is not installed");
  for (const auto& [name, doc] : documents) {
    const QString pdf = QStringLiteral("%1/%2.pdf").arg(folder, name);
    QVERIFY(writePdf(doc, pdf));
    QProcess process;
    // Renders only the first page (-f 1 -l 1) as PNG at 100 dpi, under the prefix folder/name.
    process.start(pdftoppm, {"-png", "-r", "100", "-f", "1", "-l", "1", pdf, folder + "/" + name});
    // The wait gives up after 20 seconds, and the QVERIFY then fails the slot.
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);
    QFile::remove(pdf);  // only the pictures are kept
  }
}
#endif

void TestPartnerDocuments::pdfOfTheList() {
  auto partners = list(false);
  PartnerRows rows(*partners, true);
  const PreparedDocument doc = prepare(partnerListDocument(rows, owner_));
  QTemporaryDir dir;
  const QString path = dir.path() + "/Partnerek_listaja.pdf";
  // The PDF is written before pdftotext is looked up, so writePdf is checked even when the rest is
  // skipped.
  QVERIFY(writePdf(doc, path));
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
  QProcess process;
  // With "-" as the output file, pdftotext writes to standard output.
  process.start(pdftotext, {path, "-"});
  QVERIFY(process.waitForFinished(20000));
  const QString extracted = QString::fromUtf8(process.readAllStandardOutput());
  QVERIFY(extracted.contains("Partnerek listája"));
  QVERIFY(extracted.contains("Árvíztűrő 120 Kft."));
  // Partner 120 and the address of row 77 lie past the first page, so these checks show that later
  // pages were extracted too.
  QVERIFY(extracted.contains("Tisza Lajos krt. 77"));
}

#ifdef VAREKO_PICTURES
// Writes a picture of the preview (for the documentation).
void TestPartnerDocuments::previewScreenshot() {
  const QString folder = screensFolder();
  auto partners = list(false);
  PartnerRows rows(*partners, true);
  TfrmNetScapePreview preview;
  preview.setDocument(prepare(partnerListDocument(rows, owner_)), false);
  preview.resize(900, 700);
  preview.show();
  // Gives the window a moment to be shown and painted before it is grabbed.
  QTest::qWait(50);
  QVERIFY(preview.grab().save(folder + "/TfrmNetScapePreview.png"));
}
#endif

// A full application object is created, unlike the GUI-less tests, because previewScreenshot shows
// a widget.
QTEST_MAIN(TestPartnerDocuments)
#include "test_partner_documents.moc"
