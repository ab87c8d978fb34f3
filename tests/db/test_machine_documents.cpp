/*
 * Builds the machine data sheet and the site machine list from gep_munkaeszkoz rows, then checks
 * their prepared pages: which texts appear, the value printed beside each caption, and where items
 * sit on the page in millimetres. initTestCase points the program folder to a temporary directory
 * that holds a logo named after the owner's tax number. It then creates the table and inserts
 * machines, each shaped for particular tests. The helpers open a Dataset for one machine or for
 * one partner and site, wrap it in DatasetRows, and pass it with the site header and owner data to
 * machineDataSheet or machineListDocument. prepare then lays the result out as PreparedDocument
 * pages.
 */
#include <QDir>
#include <QFontMetricsF>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "equipment/MachineDocuments.h"
#include "equipment/MachineStore.h"
#include "kit/data/Dataset.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/sys/ProgramFolder.h"
#include "support/PreparedPages.h"
#include "support/ScreensFolder.h"
#include "support/TestDataModule.h"

using namespace kit::report;
using kit::data::Dataset;
using namespace equipment;

// The data sheet of a machine and the list of machines, read from their prepared pages.
class TestMachineDocuments : public QObject {
  Q_OBJECT

  TestDataModule module_;
  QTemporaryDir folder_;  // the program folder, with the owner's certification picture
  // Printed in the foot line of every page; its tax number also names the logo file saved in
  // initTestCase.
  const session::OwnerData owner_{"Munkavédelmi Iroda Kft.", "6720",         "Szeged", "Kárász u. 5.",
                                  "(62)123-45-67",           "12345678-2-06"};
  // Printed in the operator block of the sheet and in the list's title band.
  const SiteHeader site_{"Hódmezői Üzem", "6800", "Hódmezővásárhely", "Ipari út 3.", "(62)444-555"};

  // The machine of the given name, as the register hands it over.
  std::unique_ptr<Dataset> machine(const QString& name) {
    // The :nev parameter is bound to the exact name, so each test finds the machine inserted for
    // it in initTestCase.
    auto d = std::make_unique<Dataset>(module_.dm->ZConnection);
    d->setSql("select *\nfrom gep_munkaeszkoz\nwhere nev = :nev");
    d->setParam("nev", name);
    d->open();
    return d;
  }
  // options default to both switches off; the dataset and its rows exist only for the duration of
  // this call.
  PreparedDocument sheet(const QString& name, SheetOptions options = {}) {
    auto d = machine(name);
    DatasetRows rows(*d);
    return prepare(machineDataSheet(rows, site_, owner_, options));
  }
  // Uses the same query lines as the program's site list, with the partner bound to :pkod and the
  // site to :tkod.
  std::unique_ptr<Dataset> siteList(int partner, int site, bool skipScrapped) {
    auto d = std::make_unique<Dataset>(module_.dm->ZConnection);
    d->sqlLines() = siteMachineListQuery(skipScrapped);
    d->setParam("pkod", partner);
    d->setParam("tkod", site);
    d->open();
    return d;
  }
  // Collects the texts of every page, page after page.
  static QStringList allTexts(const PreparedDocument& doc) {
    QStringList texts;
    for (const PreparedPage& p : doc.pages) texts += p.texts();
    return texts;
  }
  // Returns pointers into doc's pages, which stay valid only while doc lives.
  static std::vector<const PreparedItem*> items(const PreparedDocument& doc, PreparedItem::Kind kind) {
    std::vector<const PreparedItem*> found;
    for (const PreparedPage& p : doc.pages)
      for (const PreparedItem& item : p.items)
        if (item.kind == kind) found.push_back(&item);
    return found;
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    // The program folder is set before any document is built, because the logo is read from its
    // ISOPic subfolder under the owner's tax number.
    kit::sys::setProgramFolder(folder_.path());
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QDir(folder_.path()).mkpath("ISOPic");
    QVERIFY(logo.save(folder_.filePath("ISOPic/12345678-2-06.bmp")));

    module_.start();
    module_.runDeliveredScript("gep_munkaeszkoz.sql");
    auto& conn = module_.dm->ZConnection;
    // A fully described crane, with its main technical data as rich text with accents.
    conn.exec(
        "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, tipus, gyartasiszam, "
        "gyarttasev, gyarto_neve, gyarto_orszag, gyarto_isz, gyarto_telepules, gyarto_cime, gyarto_telefon, "
        "leltariszam, mintansz, megtansz, datum_beszerzes, telepiteshelye, statusz, energiaforras, "
        "gepfocsoport, veszelyesseg, uzemdoksieve, kezelutszam, teherbiras, uzmjellstr, mukido, mukfok, "
        "terfok, uzmcsop, idoszerk, idofov, idobizt, felepitmeny_nev, felepitmeny_tipszam, "
        "felepitmeny_gyszam, fomuszadat) values "
        "(1, 1, 'Futódaru', 'FD-5', 'GY-2019-77', '2019', 'Darugyár Zrt.', 'Magyarország', '1106', "
        "'Budapest', 'Gyömrői út 12.', '(1)222-3333', 'L-0042', 'MT-17', 'MG-9', date '2019-04-15', "
        "'Szerelőcsarnok', 'Működik', 'Villamos (helyhez kötött)', 'Daru', 'Veszélyes', '2019', 'KU-3/2019', "
        "'5 t', 'Közepes és névleges terhelésekkel folyó üzemelés(0,125 < Kt <= 0,25)', '3', '3', '2', '3', "
        "'2', '12', '60', 'Csörlő', 'CS-1', 'CS-778', "
        "$rtf${\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fcharset238 Arial;}}\\f0\\fs20 "
        "Emel\\'e9si magass\\'e1g: {\\b 6 m}\\par Fesztáv: 12 m\\par}$rtf$)");
    // Long values in the two columns of the group data and the superstructure.
    conn.exec(
        "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, gepfocsoport, "
        "energiaforras, felepitmeny_nev, felepitmeny_tipszam, felepitmeny_gyszam) values (1, 1, "
        "'Hosszú értékű gép', 'Emelőgép (futódaru, bakdaru, konzoldaru)', 'Villamos (helyhez kötött)', "
        "'Kétkötéldobos villamos csörlő emelőművel', 'CS-1', 'CS-778')");
    // A machine of which only the name is known.
    conn.exec(
        "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev) values (1, 1, "
        "'Üres adatú gép')");
    // Machines whose hazard rating decides the caption of the safety interval.
    conn.exec(
        "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, veszelyesseg, "
        "idobizt) "
        "values (1, 1, 'Nem veszélyes gép', 'Nem veszélyes', '24'), (1, 1, 'Minősítetlen gép', null, '60')");
    // A long plain-text description: it continues on the next page.
    conn.exec(
        "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, fomuszadat) "
        "select 1, 1, 'Hosszú leírású gép', string_agg('Műszaki adat ' || i || '. sora', E'\\n') "
        "from generate_series(1, 150) i");
    // The list of site 2 of partner 2: seventy machines, every seventh withdrawn, one without a
    // status; and a machine of another site.
    conn.exec(
        "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, tipus, gyartasiszam, "
        "leltariszam, gyarttasev, statusz) select 2, 2, 'Gép ' || lpad(i::text, 3, '0'), 'T-' || i, 'GY-' || "
        "i, 'L-' || i, (2000 + i % 20)::text, case when i % 7 = 0 then 'Kivonva' when i = 5 then null else "
        "'Működik' end from generate_series(1, 70) i");
    // Same partner but site 3: it must stay out of the site 2 list, and it is the only machine
    // machineListWithoutHeader finds.
    conn.exec(
        "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, statusz) values (2, "
        "3, "
        "'Másik telephely gépe', 'Működik')");
  }
  // Clears the program folder again, so later code does not look for pictures in the temporary
  // directory that is being removed.
  void cleanupTestCase() { kit::sys::setProgramFolder({}); }

  void dataSheetOfADescribedMachine();
  void twoColumnValuesWrapInTheirColumns();
  void technicalDataAsRichText();
  void longTechnicalDataContinues();
  void classificationByMainGroup_data();
  void classificationByMainGroup();
  void intervalCaptionsByHazard_data();
  void intervalCaptionsByHazard();
  void unsetValuesPrintEmpty();
  void logoAndTaxNumberBySwitches_data();
  void logoAndTaxNumberBySwitches();
  void siteListQuery();
  void machineListPages();
  void machineListWithoutHeader();
#ifdef VAREKO_PICTURES
  void pagesAsPictures();
#endif
};

void TestMachineDocuments::dataSheetOfADescribedMachine() {
  const PreparedDocument doc = sheet("Futódaru");
  QCOMPARE(doc.pageCount(), 1);
  QCOMPARE(doc.title, QString("Gép / munkaeszköz nyilvántartási adatlapja"));
  const PreparedPage& page = doc.pages[0];
  // A4 portrait in millimetres.
  QCOMPARE(page.size, QSizeF(210, 297));

  // Each caption is paired with the text valueBeside finds to its right. An empty value means
  // nothing is printed there, as for the scrapping date, which the crane row leaves unset. The
  // interval columns hold bare numbers such as '2', '12' and '60', and the sheet adds the month
  // unit.
  const std::pair<const char*, const char*> lines[] = {
      {"Neve:", "Hódmezői Üzem"},
      {"Címe:", "6800, Hódmezővásárhely, Ipari út 3."},
      {"Telefon:", "(62)444-555"},
      {"Telepítés fizikai helye:", "Szerelőcsarnok"},
      {"Megnevezése:", "Futódaru"},
      {"Típusa:", "FD-5"},
      {"Gyáriszáma:", "GY-2019-77"},
      {"Gyártási éve:", "2019"},
      {"Leltári száma:", "L-0042"},
      {"Névleges teherbírása:", "5 t"},
      {"Beszerzés dátuma:", "2019. 04. 15."},
      {"Selejtezés dátuma:", ""},
      {"Minőségtanúsítási okmány száma:", "MT-17"},
      {"Megfelelőségi tanusítvány száma:", "MG-9"},
      {"Üzemeltetési dokumentáció kiadási éve:", "2019"},
      {"Kezelési utasítás száma / kelte:", "KU-3/2019"},
      {"Gép / eszköz főcsoport azonosító:", "Daru"},
      {"Veszélyesség minősítése:", "Veszélyes"},
      {"Működtető energiaforrás:", "Villamos (helyhez"},  // wrapped in its column
      {"Felépítmény megnevezése:", "Csörlő"},
      {"Tipusszám:", "CS-1"},
      {"Gyáriszám:", "CS-778"},
      {"Üzemi csoportszám:", "3"},
      {"Szerkezeti vizsgálat:", "2 hónap"},
      {"Fővizsgálat:", "12 hónap"},
      {"Biztonságtehcnikai vizsgálat:", "60 hónap"},
  };
  // QVERIFY2 names the caption whose value did not match.
  for (const auto& [caption, value] : lines)
    QVERIFY2(valueBeside(page, QString::fromUtf8(caption)) == QString::fromUtf8(value), caption);

  // The manufacturer's block has captions of the same wording as the operator's: the second
  // "Neve:" and "Címe:" are the manufacturer's.
  const QStringList texts = page.texts();
  QVERIFY(texts.contains("Darugyár Zrt."));
  QVERIFY(texts.contains("1106, Budapest, Gyömrői út 12."));
  QVERIFY(texts.contains("Magyarország"));
  QVERIFY(texts.contains("(1)222-3333"));
  QVERIFY(texts.contains("Közepes és névleges terhelésekkel folyó üzemelés(0,125 < Kt <= 0,25)"));
  // The sections in their order down the page.
  const char* sections[] = {"Gép / munkaeszköz nyilvántartási adatlapja",
                            "Üzembentartó adatai",
                            "A gép/munkaeszköz alapadatai",
                            "Gyártó adatai",
                            "Gép/munkaeszköz speciális adatai",
                            "Gép/munkaeszköz főbb adatai"};
  // above starts above any page position, so each section must lie strictly lower than the one
  // before it.
  double above = -1;
  for (const char* section : sections) {
    const PreparedItem* item = page.find(QString::fromUtf8(section));
    QVERIFY2(item, section);
    QVERIFY2(item->rect.top() > above, section);
    above = item->rect.top();
  }
  // The heading centred; the superstructure beside the group data, at the right.
  QCOMPARE(page.find("Gép / munkaeszköz nyilvántartási adatlapja")->alignment & Qt::AlignHCenter,
           Qt::AlignHCenter);
  // The superstructure block starts on the same line as the group block and more than 100 mm from
  // the left edge.
  const PreparedItem* group = page.find("Gép / eszköz főcsoport azonosító:");
  const PreparedItem* superstructure = page.find("Felépítmény megnevezése:");
  QCOMPARE(superstructure->rect.top(), group->rect.top());
  QVERIFY(superstructure->rect.left() > 100);
  // The owner line at the foot of the page.
  const PreparedItem* ownerLine =
      page.find("Munkavédelmi Iroda Kft.,  Cím: 6720, Szeged, Kárász u. 5.,  Tel.: (62)123-45-67");
  QVERIFY(ownerLine);
  // Lower than 270 mm on the 297 mm page, which puts it at the foot.
  QVERIFY(ownerLine->rect.top() > 270);
}

// A value longer than its column wraps within it: no line runs into the next column, and the
// rows below move down to make room.
void TestMachineDocuments::twoColumnValuesWrapInTheirColumns() {
  for (const char* name : {"Futódaru", "Hosszú értékű gép"}) {
    const PreparedDocument doc = sheet(QString::fromUtf8(name));
    const PreparedPage& page = doc.pages[0];
    // The columns: the group data from the margin to the superstructure's captions, these to
    // the right margin.
    const double middle = page.find("Felépítmény megnevezése:")->rect.left();
    QImage printer(4, 4, QImage::Format_ARGB32);
    printer.setDotsPerMeterX(11811);  // 300 dpi, as the PDF files
    printer.setDotsPerMeterY(11811);
    QFont font("DejaVu Sans");
    font.setPointSizeF(9);
    const QFontMetricsF metrics(font, &printer);
    // Collects the value lines to the right of the caption's left edge and left of columnRight,
    // starting within 12 mm below the caption's top and not ending in a colon. It then checks that
    // each line ends inside the column, with 0.01 mm slack.
    const auto linesOf = [&](const QString& caption, double columnRight) {
      const PreparedItem* label = page.find(caption);
      std::vector<const PreparedItem*> lines;
      for (const PreparedItem& item : page.items)
        if (item.kind == PreparedItem::Kind::Text && item.rect.left() > label->rect.left() + 1 &&
            item.rect.left() < columnRight && item.rect.top() >= label->rect.top() - 0.1 &&
            item.rect.top() < label->rect.top() + 12 && !item.text.endsWith(':'))
          lines.push_back(&item);
      QVERIFY2(!lines.empty(), qPrintable(caption));
      for (const PreparedItem* line : lines)
        QVERIFY2(
            line->rect.left() + metrics.horizontalAdvance(line->text) / (300 / 25.4) <= columnRight + 0.01,
            qPrintable(line->text));
    };
    linesOf("Működtető energiaforrás:", middle);
    linesOf("Gép / eszköz főcsoport azonosító:", middle);
    // The right column ends at 198 mm, the right margin of the 210 mm page.
    linesOf("Felépítmény megnevezése:", 198);
    linesOf("Gyáriszám:", 198);
    // The row spacing check below is only for the machine with long values.
    if (QString::fromUtf8(name) != "Hosszú értékű gép") continue;
    // Both columns of the first row wrapped: the second row starts below their last lines.
    const double second = page.find("Veszélyesség minősítése:")->rect.top();
    QCOMPARE(page.find("Tipusszám:")->rect.top(), second);
    // lowest becomes the top of the last wrapped line in either column; the next row must start
    // more than 3 mm below it.
    double lowest = 0;
    for (const char* part : {"Emelőgép", "bakdaru", "konzoldaru", "Kétkötéldobos", "emelőművel"})
      for (const PreparedItem& item : page.items)
        if (item.text.contains(QString::fromUtf8(part))) lowest = std::max(lowest, item.rect.top());
    QVERIFY2(second > lowest + 3, qPrintable(QString("%1 %2").arg(second).arg(lowest)));
    const QStringList texts = page.texts();
    QVERIFY(texts.join(' ').contains("Kétkötéldobos villamos csörlő emelőművel"));
    QVERIFY(page.find("Gyártó adatai")->rect.top() > page.find("Gyáriszám:")->rect.top());
  }
}

void TestMachineDocuments::technicalDataAsRichText() {
  const PreparedDocument doc = sheet("Futódaru");
  const auto rich = items(doc, PreparedItem::Kind::RichText);
  // The fomuszadat RTF of the crane gives exactly one rich text item.
  QCOMPARE(rich.size(), size_t(1));
  const QTextDocument& text = *rich[0]->richText;
  QVERIFY2(text.toPlainText().contains("Emelési magasság: 6 m"), qPrintable(text.toPlainText()));
  QVERIFY(text.toPlainText().contains("Fesztáv: 12 m"));
  // The bold part kept its formatting.
  bool boldFound = false;
  // Walks every fragment of every block; the last fragment containing "6 m" decides boldFound.
  for (QTextBlock block = text.begin(); block != text.end(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().text().contains("6 m"))
        boldFound = it.fragment().charFormat().fontWeight() >= QFont::Bold;
  QVERIFY(boldFound);
  // Below its heading.
  QVERIFY(rich[0]->rect.top() > doc.pages[0].find("Gép/munkaeszköz főbb adatai")->rect.bottom() - 0.01);
}

void TestMachineDocuments::longTechnicalDataContinues() {
  const PreparedDocument doc = sheet("Hosszú leírású gép");
  QVERIFY(doc.pageCount() >= 2);
  const auto parts = items(doc, PreparedItem::Kind::RichText);
  // One rich text item per page, all sharing one QTextDocument. The second item starts at a
  // positive richTextOffset into it, so the 150-line text is a single document split across the
  // pages.
  QCOMPARE(int(parts.size()), doc.pageCount());
  QVERIFY(parts[1]->richTextOffset > 0);
  QCOMPARE(parts[0]->richText.get(), parts[1]->richText.get());
  QVERIFY(parts[0]->richText->toPlainText().contains("Műszaki adat 150. sora"));
  // The owner line is on every page.
  for (const PreparedPage& page : doc.pages) QVERIFY(page.find("Munkavédelmi Iroda Kft.,  Cím:"));
}

void TestMachineDocuments::classificationByMainGroup_data() {
  QTest::addColumn<QString>("mainGroup");
  QTest::addColumn<QStringList>("expected");  // operating time, operating class, load class
  // A main group of its own: the lifting machines' scheme.
  QTest::newRow("lifting machine") << "Daru" << QStringList{"6-9", "M3", "T2"};
  // No main group: the lifting appliances' scheme, the total time with its unit.
  QTest::newRow("no group") << "" << QStringList{"1600-3200 óra", "A2", "B2"};
  // The groups with a behaviour of their own are not classified.
  QTest::newRow("technological") << "Technológiai gép" << QStringList{"", "", ""};
  QTest::newRow("workplace") << "Munkahely" << QStringList{"", "", ""};
  QTest::newRow("support stand") << "Tartóbak" << QStringList{"", "", ""};
}

void TestMachineDocuments::classificationByMainGroup() {
  QFETCH(QString, mainGroup);
  QFETCH(QStringList, expected);
  // nullif turns the empty row value into a null main group. The group is reset to 'Daru' right
  // after preparing, because other tests read this machine.
  module_.dm->ZConnection.exec(
      "update gep_munkaeszkoz set gepfocsoport = nullif($1, '') where nev = 'Futódaru'", {mainGroup});
  const PreparedDocument doc = sheet("Futódaru");
  module_.dm->ZConnection.exec("update gep_munkaeszkoz set gepfocsoport = 'Daru' where nev = 'Futódaru'");
  // In the same order as the expected column.
  const char* captions[] = {"Működési idő:", "Működési fokozat:", "Terhelési fokozat:"};
  for (int i = 0; i < 3; ++i)
    QCOMPARE(valueBeside(doc.pages[0], QString::fromUtf8(captions[i])), expected[i]);
}

void TestMachineDocuments::intervalCaptionsByHazard_data() {
  QTest::addColumn<QString>("machine");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("absent");
  QTest::addColumn<QString>("months");
  QTest::newRow("veszélyes") << "Futódaru"
                             << "Biztonságtehcnikai vizsgálat:"
                             << "Ellenenörző vizsgálat:"
                             << "60 hónap";
  QTest::newRow("nem veszélyes") << "Nem veszélyes gép"
                                 << "Ellenenörző vizsgálat:"
                                 << "Biztonságtehcnikai vizsgálat:"
                                 << "24 hónap";
  // Not rated "Nem veszélyes": the safety inspection.
  QTest::newRow("minősítetlen") << "Minősítetlen gép"
                                << "Biztonságtehcnikai vizsgálat:"
                                << "Ellenenörző vizsgálat:"
                                << "60 hónap";
}

void TestMachineDocuments::intervalCaptionsByHazard() {
  QFETCH(QString, machine);
  QFETCH(QString, caption);
  QFETCH(QString, absent);
  QFETCH(QString, months);
  const PreparedDocument doc = sheet(machine);
  QCOMPARE(valueBeside(doc.pages[0], caption), months);
  // The other caption must be missing, because the sheet prints only one of the two.
  QVERIFY(!doc.pages[0].find(absent));
  // Inside the framed box with the other two intervals.
  const auto frames = items(doc, PreparedItem::Kind::Frame);
  QVERIFY(std::any_of(frames.begin(), frames.end(), [&](const PreparedItem* frame) {
    return frame->rect.contains(doc.pages[0].find(caption)->rect.topLeft()) &&
           frame->rect.contains(doc.pages[0].find("Fővizsgálat:")->rect.topLeft());
  }));
}

void TestMachineDocuments::unsetValuesPrintEmpty() {
  auto d = machine("Üres adatú gép");
  DatasetRows rows(*d);
  // An empty SiteHeader, so the operator's phone and address have nothing to print either.
  const PreparedDocument doc = prepare(machineDataSheet(rows, SiteHeader{}, owner_, {}));
  QCOMPARE(doc.pageCount(), 1);
  const PreparedPage& page = doc.pages[0];
  for (const char* caption : {"Beszerzés dátuma:", "Selejtezés dátuma:", "Szerkezeti vizsgálat:",
                              "Fővizsgálat:", "Biztonságtehcnikai vizsgálat:", "Telefon:", "Gyártási éve:"})
    QVERIFY2(valueBeside(page, QString::fromUtf8(caption)).isEmpty(), caption);
  const QStringList texts = page.texts();
  QVERIFY(texts.contains("Üres adatú gép"));
  // No interval printed as a bare unit, no address as bare commas: the owner line alone has them.
  QVERIFY(!texts.join("|").contains("hónap"));
  // Only the owner line contains a comma, so empty address parts leave no separators behind.
  QCOMPARE(texts.filter(",").size(), 1);
  // The three classification places are there, empty.
  for (const char* caption : {"Működési idő:", "Működési fokozat:", "Terhelési fokozat:"})
    QVERIFY2(valueBeside(page, QString::fromUtf8(caption)).isEmpty(), caption);
  // An empty description prints no rich text lines, and nothing breaks.
  const auto rich = items(doc, PreparedItem::Kind::RichText);
  // Either there is no rich text item, or there is one holding an empty document.
  QVERIFY(rich.empty() || rich[0]->richText->isEmpty());
}

void TestMachineDocuments::logoAndTaxNumberBySwitches_data() {
  QTest::addColumn<bool>("logo");
  QTest::addColumn<bool>("taxNumber");
  QTest::newRow("both off") << false << false;
  QTest::newRow("logo on") << true << false;
  QTest::newRow("tax number on") << false << true;
  QTest::newRow("both on") << true << true;
}

void TestMachineDocuments::logoAndTaxNumberBySwitches() {
  QFETCH(bool, logo);
  QFETCH(bool, taxNumber);
  // Aggregate order: the logo switch first, the tax number switch second.
  const SheetOptions options{logo, taxNumber};
  const PreparedDocument doc = sheet("Futódaru", options);
  const PreparedPage& page = doc.pages[0];
  // The equipment register prints the tax number when the switch is on.
  const PreparedItem* tax = page.find("Adószám: 12345678-2-06");
  QCOMPARE(tax != nullptr, taxNumber);
  // When printed, the tax number lies below the owner line.
  if (tax) QVERIFY(tax->rect.top() > page.find("Munkavédelmi Iroda Kft.,  Cím:")->rect.top());
  const auto pictures = items(doc, PreparedItem::Kind::Picture);
  QCOMPARE(pictures.size(), size_t(logo ? 1 : 0));
  if (logo) {
    // Below the heading, above the operator.
    QVERIFY(pictures[0]->rect.top() > page.find("Gép / munkaeszköz nyilvántartási adatlapja")->rect.top());
    QVERIFY(pictures[0]->rect.bottom() <= page.find("Üzembentartó adatai")->rect.top());
  }
  // The list prints the logo by the same switch, never the tax number.
  auto list = siteList(2, 2, false);
  DatasetRows rows(*list);
  const PreparedDocument listDoc = prepare(machineListDocument(rows, site_, owner_, options));
  QCOMPARE(items(listDoc, PreparedItem::Kind::Picture).size(), size_t(logo ? 1 : 0));
  QVERIFY(!allTexts(listDoc).join("|").contains("Adószám"));
}

void TestMachineDocuments::siteListQuery() {
  QCOMPARE(
      siteMachineListQuery(false),
      QStringList({"select *", "from gep_munkaeszkoz",
                   "where (gep_munkaeszkoz_pkod=:pkod) and (gep_munkaeszkoz_tkod=:tkod)", "order by nev"}));
  QCOMPARE(siteMachineListQuery(true),
           QStringList({"select *", "from gep_munkaeszkoz",
                        "where (gep_munkaeszkoz_pkod=:pkod) and (gep_munkaeszkoz_tkod=:tkod)",
                        "and (coalesce(statusz, '') <> 'Kivonva')", "order by nev"}));
  // Site 2 holds 70 rows. Leaving out withdrawn machines drops the ten multiples of seven (7, 14,
  // … 70), so 60 remain. Machine 5 has a null status, which coalesce turns into '', so it stays.
  QCOMPARE(siteList(2, 2, false)->recordCount(), 70);
  // The withdrawn ten left out; the one without a status is not withdrawn and stays.
  auto working = siteList(2, 2, true);
  QCOMPARE(working->recordCount(), 60);
  QVERIFY(!working->locate("nev", "Gép 007"));
  QVERIFY(working->locate("nev", "Gép 008"));
  QVERIFY(working->locate("nev", "Gép 005"));
}

void TestMachineDocuments::machineListPages() {
  auto list = siteList(2, 2, false);
  DatasetRows rows(*list);
  const PreparedDocument doc = prepare(machineListDocument(rows, site_, owner_, {}));
  QCOMPARE(doc.title, QString("Gépek listája"));
  // Seventy machine bands fill at least three pages.
  QVERIFY(doc.pageCount() >= 3);
  // Landscape A4: 297 by 210 mm.
  for (const PreparedPage& page : doc.pages) QCOMPARE(page.size, QSizeF(297, 210));
  // The title band on the first page only: the count, whose machines they are.
  const PreparedPage& first = doc.pages[0];
  QVERIFY(first.find("Gépek listája"));
  QVERIFY(first.find("70 db"));
  QVERIFY(first.find("70 db")->rect.top() > first.find("Gépek listája")->rect.top());
  QCOMPARE(valueBeside(first, "Partner neve:"), QString("Hódmezői Üzem"));
  QCOMPARE(valueBeside(first, "Címe:"), QString("6800, Hódmezővásárhely, Ipari út 3."));
  QVERIFY(!doc.pages[1].find("Partner neve:"));
  // One band per machine, by name, every page numbered.
  const QStringList texts = allTexts(doc);
  // One "Megnevezése:" caption per machine, across all pages.
  QCOMPARE(texts.count("Megnevezése:"), 70);
  // Ordered by nev; padding the numbers to three digits makes text order match number order.
  QVERIFY(texts.indexOf("Gép 001") < texts.indexOf("Gép 002"));
  QVERIFY(!texts.contains("Másik telephely gépe"));
  // Every page carries "page / total", for example "2 / 3" on the second of three pages.
  for (int i = 0; i < doc.pageCount(); ++i)
    QVERIFY2(doc.pages[i].find(QString("%1 / %2").arg(i + 1).arg(doc.pageCount())),
             qPrintable(QString::number(i)));
  // Name and type at the left, serial and inventory number in the middle, the year at the right.
  QCOMPARE(valueBeside(first, "Megnevezése:"), QString("Gép 001"));
  QCOMPARE(valueBeside(first, "Típusa:"), QString("T-1"));
  QCOMPARE(valueBeside(first, "Gyáriszáma:"), QString("GY-1"));
  QCOMPARE(valueBeside(first, "Leltári száma:"), QString("L-1"));
  // Machine 1's year is 2000 + 1 % 20 = 2001.
  QCOMPARE(valueBeside(first, "Gyártási éve:"), QString("2001"));
  const double left = first.find("Megnevezése:")->rect.left(),
               middle = first.find("Gyáriszáma:")->rect.left(),
               right = first.find("Gyártási éve:")->rect.left();
  QVERIFY(left < middle && middle < right);
  // The year column starts past 200 mm on the 297 mm wide page.
  QVERIFY(right > 200);
  QCOMPARE(first.find("Leltári száma:")->rect.left(), middle);
}

void TestMachineDocuments::machineListWithoutHeader() {
  auto list = siteList(2, 3, false);
  DatasetRows rows(*list);
  const PreparedDocument doc = prepare(machineListDocument(rows, SiteHeader{}, owner_, {}));
  // Site 3 holds only one machine. With an empty SiteHeader the captions are still printed, with
  // empty values beside them.
  QCOMPARE(doc.pageCount(), 1);
  QVERIFY(doc.pages[0].find("1 db"));
  QCOMPARE(valueBeside(doc.pages[0], "Partner neve:"), QString(""));
  QCOMPARE(valueBeside(doc.pages[0], "Címe:"), QString(""));
  QVERIFY(doc.pages[0].find("Másik telephely gépe"));
}

#ifdef VAREKO_PICTURES
// The pages as pictures: through the PDF, as printed.
void TestMachineDocuments::pagesAsPictures() {
  const QString folder = screensFolder();
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  // Skipped when pdftoppm cannot be found on the search path.
  if (pdftoppm.isEmpty()) QSKIP("pdftoppm is not installed");
  auto list = siteList(2, 2, false);
  DatasetRows rows(*list);
  // The sheet with both switches on; the list with the logo only.
  const std::pair<const char*, PreparedDocument> documents[] = {
      {"Gep_adatlap", sheet("Futódaru", {true, true})},
      {"Gepek_listaja", prepare(machineListDocument(rows, site_, owner_, {true, false}))},
  };
  for (const auto& [name, doc] : documents) {
    const QString pdf = QStringLiteral("%1/%2.pdf").arg(folder, name);
    QVERIFY(writePdf(doc, pdf));
    QProcess process;
    // Renders only the first page, at 100 dpi, to PNG files named after the document in the
    // screens folder.
    process.start(pdftoppm, {"-png", "-r", "100", "-f", "1", "-l", "1", pdf, folder + "/" + name});
    // Gives up after 20 seconds, and the exit code must be 0; the PDF is removed afterwards.
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);
    QFile::remove(pdf);
  }
}
#endif

QTEST_MAIN(TestMachineDocuments)
#include "test_machine_documents.moc"
