#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include "equipment/NextInspection.h"
#include "equipment/ProtocolDocument.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/sys/ProgramFolder.h"
#include "support/PreparedPages.h"
#include "support/ProtocolSample.h"

using namespace kit::report;
using namespace equipment;

using namespace protocol_sample;

namespace {

// The first page of a report (by its index), or -1.
int firstPageOf(const PreparedDocument& doc, int report) {
  for (int i = 0; i < doc.pageCount(); ++i)
    if (doc.pages[i].report == report) return i;
  return -1;
}

// The first page holding a text, or -1.
int pageWith(const PreparedDocument& doc, const QString& text) {
  for (int i = 0; i < doc.pageCount(); ++i)
    if (doc.pages[i].find(text)) return i;
  return -1;
}

const QString kHeaderText = QStringLiteral("Jegyzőkönyv nyilvántartási száma: 17 / 2013. 05. 07.");

}  // namespace

// The printed inspection protocol, read from its prepared pages.
class TestProtocolDocument : public QObject {
  Q_OBJECT

 private slots:
  void sectionsByType_data();
  void sectionsByType();
  void pageHeaderAndPageCount_data();
  void pageHeaderAndPageCount();
  void contentsLinesByDepth();
  void verdict_data();
  void verdict();
  void conditionalLines_data();
  void conditionalLines();
  void coverWithEverythingOnOnePage();
  void militaryItems_data();
  void militaryItems();
  void equipmentAndInspectionData();
  void pointsAsPrinted();
  void headingsStayWithTheirFirstItem();
  void regulationsAndDocuments();
  void descriptionErrorPrinted();
  void signatureBlock();
  void longTextsStretchOverPages_data();
  void longTextsStretchOverPages();
  void descriptionTemplate();
};

// The checking types print the cover, the points and the evaluation; every other type all
// sections with an empty page (the page header alone) after the contents.
void TestProtocolDocument::sectionsByType_data() {
  QTest::addColumn<QString>("tipus");
  QTest::addColumn<QStringList>("titles");  // the first title of each report after the cover
  QTest::addColumn<QString>("coverLine1");
  const QStringList full{contentsTitle(),
                         QString(),
                         "I. A vizsgált berendezésre vonatkozó adatok",
                         "II. Vizsgálatra vonatkozó adatok",
                         "IV. A vizsgálat alapját képező előírások, szabványok jegyzéke",
                         "V. Vizsgálat eredményeinek pontokba szedett rögzítése",
                         "VI. Értékelés"};
  const QStringList checking{"V. Vizsgálat eredményeinek pontokba szedett rögzítése", "VI. Értékelés"};
  QTest::newRow("preliminary") << preliminaryInspection() << full << "MUNKAVÉDELMI GÉPVIZSGÁLATI";
  QTest::newRow("periodic safety") << periodicSafetyInspection() << full << "MUNKAVÉDELMI GÉPVIZSGÁLATI";
  QTest::newRow("checking") << checkingInspection() << checking << "HASZNÁLATBAVÉTELT MEGELÖZŐ";
  QTest::newRow("periodic checking") << periodicCheckingInspection() << checking << "ISMÉTLŐDŐ";
}

void TestProtocolDocument::sectionsByType() {
  QFETCH(QString, tipus);
  QFETCH(QStringList, titles);
  QFETCH(QString, coverLine1);
  Fixture f;
  f.protocol["tipus"] = tipus;
  const PreparedDocument doc = f.print();
  QCOMPARE(doc.pages.back().report, int(titles.size()));
  QVERIFY(exactText(doc.pages[0], coverLine1));
  for (int report = 1; report <= titles.size(); ++report) {
    const int page = firstPageOf(doc, report);
    QVERIFY2(page > 0, qPrintable(QString("report %1 has no page").arg(report)));
    const QString title = titles[report - 1];
    if (title.isEmpty()) {
      // The empty page: its header and nothing else.
      QCOMPARE(doc.pages[page].texts().size(), 2);
      QVERIFY(doc.pages[page].find(kHeaderText));
      QCOMPARE(firstPageOf(doc, report + 1), page + 1);
    } else {
      QVERIFY2(exactText(doc.pages[page], title), qPrintable(title));
    }
  }
  if (titles.size() > 2) QVERIFY(exactText(doc.pages[firstPageOf(doc, 4)], descriptionSectionTitle()));
}

// Every page after the cover carries the register number with the issue date and its page of
// the total; the evaluation prints the total as the protocol's page count.
void TestProtocolDocument::pageHeaderAndPageCount_data() {
  QTest::addColumn<QString>("tipus");
  QTest::newRow("full") << periodicSafetyInspection();
  QTest::newRow("checking") << checkingInspection();
}

void TestProtocolDocument::pageHeaderAndPageCount() {
  QFETCH(QString, tipus);
  Fixture f;
  f.protocol["tipus"] = tipus;
  for (int i = 3; i <= 60; ++i)
    f.points.push_back(item(QString::number(i), QString("Pont %1 szövege").arg(i)));
  const PreparedDocument doc = f.print();
  const int pages = doc.pageCount();
  QVERIFY(pages >= 4);
  for (const QString& text : doc.pages[0].texts()) {
    QVERIFY2(!text.startsWith("Jegyzőkönyv nyilvántartási száma: "), qPrintable(text));
    QVERIFY2(!text.contains(" oldal"), qPrintable(text));
  }
  for (int i = 1; i < pages; ++i) {
    QVERIFY2(exactText(doc.pages[i], kHeaderText), qPrintable(QString("page %1").arg(i + 1)));
    QVERIFY2(exactText(doc.pages[i], QString("%1. / %2 oldal").arg(i + 1).arg(pages)),
             qPrintable(doc.pages[i].texts().join(" | ")));
  }
  const int evaluation = pageWith(doc, "Jegyzőkönyv oldalainak száma:");
  QVERIFY(evaluation > 0);
  QCOMPARE(valueBeside(doc.pages[evaluation], "Jegyzőkönyv oldalainak száma:"), QString::number(pages));
  QCOMPARE(valueBeside(doc.pages[evaluation], "Vizsgálati pontok száma:"), QString("61"));
}

// The contents list the printable headings under the fixed lines, indented by their depth.
void TestProtocolDocument::contentsLinesByDepth() {
  Fixture f;
  f.points = {heading("1", "Emelőszerkezet"),
              heading("1.2", "Fékek"),
              heading("1.2.1", "Tárcsa"),
              item("1.2.1.1", "Kopás"),
              heading("2", "Nem nyomtatott", false),
              item("2.1", "Pont"),
              heading("3", "Villamos rész")};
  const PreparedDocument doc = f.print();
  const PreparedPage& page = doc.pages[firstPageOf(doc, 1)];
  QStringList expected = contentsFixedLines();
  expected << "1. Emelőszerkezet"
           << "1.2. Fékek"
           << "1.2.1. Tárcsa"
           << "3. Villamos rész" << contentsLastLine();
  QStringList texts = page.texts();
  texts = texts.mid(texts.indexOf(contentsTitle()) + 1);
  QCOMPARE(texts, expected);
  const double x1 = page.find("1. Emelőszerkezet")->rect.left();
  const double x2 = page.find("1.2. Fékek")->rect.left();
  const double x3 = page.find("1.2.1. Tárcsa")->rect.left();
  QVERIFY(x1 > page.find("I. A vizsgált")->rect.left());
  QVERIFY(x2 > x1 + 3);
  QVERIFY(x3 > x2 + 3);
  QCOMPARE(page.find("3. Villamos rész")->rect.left(), x1);
}

// The verdict counts the printable items only; "Adathiány" does not fail the protocol.
void TestProtocolDocument::verdict_data() {
  QTest::addColumn<std::vector<ProtocolPoint>>("points");
  QTest::addColumn<QString>("rating");
  QTest::addColumn<QStringList>("failed");
  const ProtocolPoint h = heading("1", "Emelőszerkezet");
  QTest::newRow("all passed") << std::vector{h, item("1.1", "A"), item("1.2", "B")} << "MEGFELELT"
                              << QStringList{};
  QTest::newRow("two failed") << std::vector{h, item("1.1", "A", failedResult()), item("1.2", "B"),
                                             item("2", "C", failedResult())}
                              << "NEM FELELT MEG" << QStringList{"1.1.", "2."};
  QTest::newRow("failed not printed")
      << std::vector{h, item("1.1", "A", failedResult(), false), item("1.2", "B")} << "MEGFELELT"
      << QStringList{};
  QTest::newRow("data missing alone")
      << std::vector{h, item("1.1", "A", dataMissingResult()), item("1.2", "B", dataMissingResult())}
      << "MEGFELELT" << QStringList{};
}

void TestProtocolDocument::verdict() {
  QFETCH(std::vector<ProtocolPoint>, points);
  QFETCH(QString, rating);
  QFETCH(QStringList, failed);
  Fixture f;
  f.points = points;
  const PreparedDocument doc = f.print();
  const PreparedPage& page = doc.pages[pageWith(doc, "A vizsgált berendezés értékelése:")];
  QCOMPARE(valueBeside(page, "A vizsgálati jegyzőkönyv összefoglaló minősítése:"), rating);
  const ProtocolVerdict expected = protocolVerdict(points);
  const PreparedItem* first = failed.isEmpty() ? exactText(page, expected.lines[0])
                                               : exactText(page, "A vizsgált berendezés ezen jegyzőkönyv");
  QVERIFY(first);
  // The failed numbers one per line between the opening and the statement.
  double y = first->rect.top();
  for (const QString& number : failed) {
    const PreparedItem* line = exactText(page, number);
    QVERIFY2(line && line->rect.top() > y, qPrintable(number));
    y = line->rect.top();
  }
  for (const QString& line : expected.lines) {
    const PreparedItem* printed = exactText(page, line.trimmed());
    QVERIFY2(printed && printed->rect.top() >= y, qPrintable(line));
    y = printed->rect.top();
  }
  QVERIFY(!page.find(failed.isEmpty() ? "NEM FELELT MEG" : "valamennyi pontjában megfelelt"));
}

// The superstructure lines only for a machine with a superstructure; a technological machine
// has no load capacity or operating group.
void TestProtocolDocument::conditionalLines_data() {
  QTest::addColumn<QString>("gepfocsop");
  QTest::addColumn<QVariant>("superstructure");
  QTest::addColumn<bool>("loadLines");
  QTest::newRow("crane") << "Daru" << QVariant() << true;
  QTest::newRow("crane with superstructure") << "Daru" << QVariant("Csörlő") << true;
  QTest::newRow("technological") << "Technológiai gép" << QVariant("  ") << false;
  QTest::newRow("technological with superstructure") << "Technológiai gép" << QVariant("Csörlő") << false;
}

void TestProtocolDocument::conditionalLines() {
  QFETCH(QString, gepfocsop);
  QFETCH(QVariant, superstructure);
  QFETCH(bool, loadLines);
  Fixture f;
  f.protocol["gepfocsop"] = gepfocsop;
  f.machine["felepitmeny_nev"] = superstructure;
  f.machine["felepitmeny_tipszam"] = "CS-1";
  f.machine["felepitmeny_gyszam"] = "CS-778";
  const PreparedDocument doc = f.print();
  const bool hasSuperstructure = !superstructure.toString().trimmed().isEmpty();
  // The cover, the equipment data and the evaluation each print the superstructure block.
  for (const int report : {0, 3, 7}) {
    const PreparedPage& page = doc.pages[firstPageOf(doc, report)];
    for (const char* caption :
         {"Felépítmény megnevezése:", "Felépítmény típusszáma:", "Felépítmény gyártási száma:"})
      QVERIFY2(bool(exactText(page, caption)) == hasSuperstructure, caption);
    if (hasSuperstructure) QCOMPARE(valueBeside(page, "Felépítmény gyártási száma:"), QString("CS-778"));
  }
  const PreparedPage& data = doc.pages[firstPageOf(doc, 3)];
  QCOMPARE(bool(exactText(data, "Névleges teherbírás:")), loadLines);
  QCOMPARE(bool(exactText(data, "Üzemi csoportszáma:")), loadLines);
  if (loadLines) QCOMPARE(valueBeside(data, "Névleges teherbírás:"), QString("5 t"));
}

// The cover with the Defence Forces header, the superstructure, the certification picture and
// the tax number still fits one page: the second page is the contents.
void TestProtocolDocument::coverWithEverythingOnOnePage() {
  QTemporaryDir folder;
  kit::sys::setProgramFolder(folder.path());
  QDir(folder.path()).mkpath("ISOPic");
  QImage logo(120, 60, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  QVERIFY(logo.save(folder.filePath("ISOPic/12345678-2-06.bmp")));
  Fixture f;
  f.options = {true, true, true};
  f.partnerName = "Magyar Honvédség 1. Műszaki Ezred";
  f.machine["felepitmeny_nev"] = "Csörlő";
  const PreparedDocument doc = f.print();
  kit::sys::setProgramFolder({});
  QCOMPARE(firstPageOf(doc, 1), 1);
  const PreparedPage& cover = doc.pages[0];
  QVERIFY(exactText(cover, "Felépítmény gyártási száma:"));
  QVERIFY(exactText(cover, "Adószám: 12345678-2-06"));
  QVERIFY(cover.find("Munkavédelmi Iroda Kft.,  Cím: 6720, Szeged"));
  const PreparedItem* madeBy = exactText(cover, "A jegyzőkönyvet készítette:");
  QVERIFY(madeBy);
  QCOMPARE(valueBeside(cover, "Berendezés gyártási száma:"), QString("GY-2019-77"));
  QVERIFY(exactText(cover, "17 / 2013. 05. 07."));
  const auto picture = std::find_if(cover.items.begin(), cover.items.end(), [](const PreparedItem& i) {
    return i.kind == PreparedItem::Kind::Picture;
  });
  QVERIFY(picture != cover.items.end());
  QVERIFY(picture->rect.bottom() < madeBy->rect.top());
  // Without the switches neither the picture nor the tax number.
  f.options = {};
  const PreparedDocument plain = f.print();
  QVERIFY(std::none_of(plain.pages[0].items.begin(), plain.pages[0].items.end(),
                       [](const PreparedItem& i) { return i.kind == PreparedItem::Kind::Picture; }));
  QVERIFY(!plain.pages[0].find("Adószám"));
}

// The Defence Forces header of the cover and the military block of the evaluation only with
// the military option; a partner of the Forces prints its unit under the caption.
void TestProtocolDocument::militaryItems_data() {
  QTest::addColumn<bool>("military");
  QTest::addColumn<QString>("partner");
  QTest::addColumn<bool>("caption");
  QTest::addColumn<QString>("printedName");
  QTest::newRow("off") << false << "Magyar Honvédség 1. Műszaki Ezred" << false << "";
  QTest::newRow("forces") << true << "Magyar Honvédség 1. Műszaki Ezred" << true << "1. Műszaki Ezred";
  QTest::newRow("other partner") << true << "Gépipari Kft." << false << "Gépipari Kft.";
}

void TestProtocolDocument::militaryItems() {
  QFETCH(bool, military);
  QFETCH(QString, partner);
  QFETCH(bool, caption);
  QFETCH(QString, printedName);
  Fixture f;
  f.options.military = military;
  f.partnerName = partner;
  const PreparedDocument doc = f.print();
  const PreparedPage& cover = doc.pages[0];
  QCOMPARE(bool(exactText(cover, "Magyar Honvédség")), caption);
  QCOMPARE(bool(exactText(cover, "Nyt. szám: NY-9")), military);
  QCOMPARE(bool(exactText(cover, "2. számú példány")), military);
  if (military) QVERIFY(exactText(cover, printedName));
  QVERIFY(!cover.find("Magyar Honvédség 1."));
  const PreparedPage& evaluation = doc.pages.back();
  const std::pair<const char*, const char*> block[] = {{"Készült:", "3 példányban"},
                                                       {"Egy példány:", "12 lap"},
                                                       {"Itsz:", "IT-4"},
                                                       {"Ügyintéző:", "Nagy Anna"},
                                                       {"Kapják:", "1. pld. üzemeltető, 2. pld. irattár"}};
  for (const auto& [label, value] : block) {
    QCOMPARE(bool(exactText(evaluation, label)), military);
    if (military) QCOMPARE(valueBeside(evaluation, label), QString(value));
  }
}

// The equipment and inspection data: the install place without stray commas, the
// two-line captions, the photograph or its empty frame.
void TestProtocolDocument::equipmentAndInspectionData() {
  Fixture f;
  f.site.cim = "";
  const PreparedDocument empty = f.print();
  const PreparedPage& data = empty.pages[firstPageOf(empty, 3)];
  QCOMPARE(valueBeside(data, "A telepítés fizikai helye, jellege:"), QString("6720, Szeged, Szerelőcsarnok"));
  QCOMPARE(valueBeside(data, "helyezésének időpontja:"), QString());
  QCOMPARE(valueBeside(data, "Munkavédelmi üzembe-"), QString("2010. 01. 20."));
  QCOMPARE(valueBeside(data, "Érintésvédelmi jk. száma:"), QString("ÉV-55"));
  QVERIFY(exactText(data, " Karbantartásra, felújjításra vonatkozó fontosabb adatok: "));
  // No photograph: an empty frame of 2:1 as wide as the page.
  const int photoPage = pageWith(empty, " Gép, munkaeszköz fényképe: ");
  const PreparedItem* caption = empty.pages[photoPage].find(" Gép, munkaeszköz fényképe: ");
  const PreparedItem* box = nullptr;
  for (const PreparedItem& item : empty.pages[photoPage].items)
    if (item.kind == PreparedItem::Kind::Frame && item.rect.top() > caption->rect.top()) box = &item;
  QVERIFY(box);
  QCOMPARE(qRound(box->rect.width()), 183);
  QCOMPARE(qRound(box->rect.width() / box->rect.height()), 2);

  const PreparedPage& inspection = empty.pages[firstPageOf(empty, 4)];
  QCOMPARE(valueBeside(inspection, "Helye:"), QString("6720, Szeged, Szerelőcsarnok"));
  QCOMPARE(valueBeside(inspection, "Vizsgálatot végezte:"), QString("Kovács Péter, MV-123/2010"));
  QCOMPARE(valueBeside(inspection, "Vizsgálat kezdete:"), QString("2013. 05. 02."));
  QCOMPARE(valueBeside(inspection, "Üzemi körülmények:"), QString("működés közben"));

  // A photograph three times as tall as wide keeps its proportions on the page.
  f.photo = QImage(100, 300, QImage::Format_RGB32);
  f.photo.fill(Qt::gray);
  const PreparedDocument withPhoto = f.print();
  bool found = false;
  for (const PreparedPage& page : withPhoto.pages)
    for (const PreparedItem& item : page.items)
      if (item.kind == PreparedItem::Kind::Picture) {
        found = true;
        QCOMPARE(qRound(item.rect.height() / item.rect.width()), 3);
        QVERIFY(item.rect.bottom() <= 297 - 12 + 0.01);
      }
  QVERIFY(found);
}

// The points: headings bold and indented by depth, items with their number, their wording or
// the fault description of a failed item, the lines below and the running count of items.
void TestProtocolDocument::pointsAsPrinted() {
  Fixture f;
  f.points = {
      heading("1", "Emelőszerkezet"),
      heading("1.1", "Fékek"),
      item("1.1.1", "A fék tart", failedResult(), true, "A fékbetét elkopott"),
      item("1.1.2", "A fék old", failedResult(), true, ""),
      item("1.1.3", "Nem nyomtatott pont", passedResult(), false),
      item("1.2", "A kötél ép", passedResult(), true, "régi hiba"),
      item("2", "A kezelési utasítás megvan", dataMissingResult()),
  };
  const PreparedDocument doc = f.print();
  const PreparedPage& page = doc.pages[firstPageOf(doc, 6)];
  const PreparedItem* h1 = exactText(page, "1.  Emelőszerkezet");
  const PreparedItem* h2 = exactText(page, "1.1.  Fékek");
  QVERIFY(h1 && h2);
  QVERIFY(h1->font.bold && h1->font.pointSize == 12);
  QVERIFY(h2->rect.left() > h1->rect.left() + 2);
  // Item numbers indented by their depth, deeper than the heading of the same depth.
  const PreparedItem* n2 = exactText(page, "2.");
  const PreparedItem* n12 = exactText(page, "1.2.");
  const PreparedItem* n111 = exactText(page, "1.1.1.");
  QVERIFY(n2 && n12 && n111);
  QCOMPARE(n2->font.pointSize, 10.0);
  QVERIFY(n12->rect.left() > n2->rect.left() + 2);
  QVERIFY(n111->rect.left() > n12->rect.left() + 2);
  QVERIFY(n12->rect.left() > h2->rect.left());
  // A failed item prints its fault, or its wording when no fault was described.
  QCOMPARE(valueBeside(page, "1.1.1."), QString("A fékbetét elkopott"));
  QVERIFY(!page.find("A fék tart"));
  QCOMPARE(valueBeside(page, "1.1.2."), QString("A fék old"));
  QCOMPARE(valueBeside(page, "1.2."), QString("A kötél ép"));
  QVERIFY(!page.find("régi hiba"));
  QVERIFY(!page.find("Nem nyomtatott pont"));
  // The running count of the printed items at the right, on the item's line.
  QCOMPARE(exactText(page, "1.)")->rect.top(), n111->rect.top());
  QCOMPARE(exactText(page, "3.)")->rect.top(), n12->rect.top());
  QCOMPARE(exactText(page, "4.)")->rect.top(), n2->rect.top());
  QVERIFY(!page.find("5.)"));
  QVERIFY(exactText(page, "1.)")->rect.left() > n111->rect.left() + 100);
  // The lines under an item.
  const QStringList lines = page.texts();
  const qsizetype at = lines.indexOf("2.");
  QCOMPARE(lines.mid(at, 11),
           (QStringList{"2.", "A kezelési utasítás megvan", "4.)", "A vonatkozó szabvány:", "MSZ 9721-1",
                        "A szabvány pontja:", "4.2.", "A vizsgálat módja:", "Szemrevételezés",
                        "A vizsgálat eredménye:", "Adathiány"}));
}

// A heading at the foot of a page goes to the next page with the first item below it.
void TestProtocolDocument::headingsStayWithTheirFirstItem() {
  Fixture f;
  f.points.clear();
  for (int g = 1; g <= 40; ++g) {
    const QString n = QString::number(g);
    f.points.push_back(heading(n, "Főegység"));
    f.points.push_back(heading(n + ".1", "Részegység"));
    for (int i = 1; i <= 2; ++i)
      f.points.push_back(item(QString("%1.1.%2").arg(g).arg(i), "A szerkezeti elem állapota megfelelő"));
  }
  const PreparedDocument doc = f.print();
  const int first = firstPageOf(doc, 6), last = firstPageOf(doc, 7) - 1;
  QVERIFY(last > first + 2);
  for (int g = 1; g <= 40; ++g) {
    int headingPage = -1, itemPage = -1;
    for (int i = first; i <= last; ++i) {
      if (exactText(doc.pages[i], QString("%1.  Főegység").arg(g))) headingPage = i;
      if (exactText(doc.pages[i], QString("%1.1.  Részegység").arg(g)) && headingPage != i) headingPage = -2;
      if (exactText(doc.pages[i], QString("%1.1.1.").arg(g))) itemPage = i;
    }
    QVERIFY2(headingPage >= 0 && headingPage == itemPage, qPrintable(QString("point %1").arg(g)));
  }
}

// The regulations the points cite, distinct and sorted by kind; the operating documents with
// their check boxes.
void TestProtocolDocument::regulationsAndDocuments() {
  Fixture f;
  const auto cite = [](ProtocolPoint p, const QString& kind, const QString& name) {
    p.jogszab = kind;
    p.jogszabnev = name;
    return p;
  };
  f.points = {
      heading("1", "Általános"),
      cite(item("1.1", "a"), "jogszabály", "Munkavédelmi törvény"),
      cite(item("1.2", "b"), "jogszabály", "Emelőgép rendelet"),
      cite(item("1.3", "c"), "jogszabály", "Munkavédelmi törvény"),
      cite(item("1.4", "d"), "szabvány", "Daruk. Általános előírások"),
      cite(item("1.5", "e"), "szabvány", ""),
      cite(item("1.6", "f", passedResult(), false), "szabvány", "Ábécé szabvány"),
  };
  const PreparedDocument doc = f.print();
  const PreparedPage& page = doc.pages[firstPageOf(doc, 5)];
  QStringList texts = page.texts();
  const qsizetype laws = texts.indexOf("Jogszabályok listája:");
  const qsizetype standards = texts.indexOf("Szabványok listája:");
  QCOMPARE(texts.mid(laws + 1, standards - laws - 1),
           (QStringList{"Emelőgép rendelet", "Munkavédelmi törvény"}));
  // A point not printed still names the regulations the inspection was based on.
  QCOMPARE(texts.mid(standards + 1, 2), (QStringList{"Ábécé szabvány", "Daruk. Általános előírások"}));
  // The documents: the crossed boxes beside present ones.
  const QStringList documents{
      "1. Műszaki adatok",         "2. Műszaki leírás",
      "3. Kezelési utasítás",      "4. Üzembehelyezési utasítás",
      "5. Karbantartási utasítás", "6. Minőségtanúsítás, műbizonylat(ok)",
      "7. Hatósági engedélyek",    "8. Megfelelőségi tanúsítvány (munkavédelmi minősítő bizonyítvány)"};
  const QList<bool> present{true, false, true, false, false, false, false, true};
  for (int i = 0; i < documents.size(); ++i) {
    const PreparedItem* line = exactText(page, documents[i]);
    QVERIFY2(line, qPrintable(documents[i]));
    int boxes = 0;
    bool crossed = false;
    for (const PreparedItem& item : page.items) {
      if (qAbs(item.rect.top() - line->rect.top()) > 1.5 || item.rect.left() < line->rect.left() + 50)
        continue;
      boxes += item.kind == PreparedItem::Kind::Frame;
      crossed |= item.kind == PreparedItem::Kind::Text && item.text == "X";
    }
    QCOMPARE(boxes, 1);
    QVERIFY2(crossed == present[i], qPrintable(documents[i]));
  }
}

void TestProtocolDocument::descriptionErrorPrinted() {
  Fixture f;
  f.description.reset();
  f.descriptionError = "A(z) daru2.rtf állomány nem nyitható meg.";
  const PreparedDocument doc = f.print();
  const PreparedPage& page = doc.pages[firstPageOf(doc, 4)];
  const PreparedItem* title = exactText(page, descriptionSectionTitle());
  const PreparedItem* error = exactText(page, f.descriptionError);
  QVERIFY(title && error);
  QVERIFY(error->rect.top() > title->rect.top());
}

// The signatures under the remarks: the site's physician, the inspector with the stamp above
// the name when there is one, the place and date of issue.
void TestProtocolDocument::signatureBlock() {
  Fixture f;
  const auto pictures = [](const PreparedPage& page) {
    std::vector<QRectF> found;
    for (const PreparedItem& item : page.items)
      if (item.kind == PreparedItem::Kind::Picture) found.push_back(item.rect);
    return found;
  };
  const PreparedDocument plain = f.print();
  const PreparedPage& last = plain.pages.back();
  QVERIFY(pictures(last).empty());
  const PreparedItem* remarks = exactText(last, f.protocol["megjegyzes"].toString());
  const PreparedItem* inspector = exactText(last, "Kovács Péter");
  const PreparedItem* physician = exactText(last, "Dr. Orvos Ottó");
  const PreparedItem* issued = exactText(last, "Kelt: Szeged, 2013. 05. 07.");
  QVERIFY(remarks && inspector && physician && issued && exactText(last, "MV-123/2010"));
  QVERIFY(inspector->rect.top() > remarks->rect.bottom());
  QVERIFY(issued->rect.top() > inspector->rect.top());

  f.stamp = QImage(200, 80, QImage::Format_RGB32);
  f.stamp.fill(Qt::blue);
  const PreparedDocument stamped = f.print();
  const std::vector<QRectF> stamp = pictures(stamped.pages.back());
  QCOMPARE(stamp.size(), size_t(1));
  const PreparedItem* name = exactText(stamped.pages.back(), "Kovács Péter");
  QVERIFY(stamp[0].bottom() <= name->rect.top() + 0.01);
  QVERIFY(stamp[0].right() > name->rect.left() && stamp[0].left() < name->rect.right());
}

// Remarks, the machine's texts and the description longer than a page continue on the next
// pages, every line printed once, and what follows them comes after.
void TestProtocolDocument::longTextsStretchOverPages_data() {
  QTest::addColumn<QString>("row");  // "protocol" or "machine"
  QTest::addColumn<QString>("column");
  QTest::addColumn<QString>("after");  // printed after the text
  QTest::newRow("remarks") << "protocol"
                           << "megjegyzes"
                           << "Kelt: Szeged, 2013. 05. 07.";
  QTest::newRow("machine description") << "machine"
                                       << "technleir"
                                       << "A berendezés főbb részeinek felsorolása:";
  QTest::newRow("description") << ""
                               << ""
                               << "Jogszabályok listája:";
}

void TestProtocolDocument::longTextsStretchOverPages() {
  QFETCH(QString, row);
  QFETCH(QString, column);
  QFETCH(QString, after);
  Fixture f;
  QStringList lines;
  for (int i = 1; i <= 150; ++i) lines << QString("Hosszú szöveg %1. sora").arg(i);
  if (row == "protocol") f.protocol[column] = lines.join('\n');
  if (row == "machine") f.machine[column] = lines.join('\n');
  if (row.isEmpty()) f.description->setPlainText(lines.join('\n'));
  const PreparedDocument doc = f.print();

  // Plain text lines are text items; rich text is read from its parts on the pages.
  QStringList printed;
  int firstPage = -1, lastPage = -1;
  for (int i = 0; i < doc.pageCount(); ++i)
    for (const PreparedItem& item : doc.pages[i].items) {
      QStringList found;
      if (item.kind == PreparedItem::Kind::Text && item.text.startsWith("Hosszú szöveg")) found << item.text;
      if (item.kind == PreparedItem::Kind::RichText && item.richText->toPlainText().startsWith("Hosszú")) {
        QVERIFY(item.rect.bottom() <= 297 - 12 + 0.01);
        found << QString::number(item.richTextOffset);
      }
      if (found.isEmpty()) continue;
      printed += found;
      if (firstPage < 0) firstPage = i;
      lastPage = i;
    }
  QVERIFY2(lastPage > firstPage, "the text stays on one page");
  if (row.isEmpty() || row == "machine") {
    // Rich-text parts follow each other on consecutive pages.
    QVERIFY(printed.size() >= 2);
    QCOMPARE(printed.first(), QString("0"));
    QCOMPARE(lastPage - firstPage + 1, printed.size());
  } else {
    QCOMPARE(printed, lines);
  }
  const int afterPage = pageWith(doc, after);
  QVERIFY(afterPage >= lastPage);
}

// The description template: merged from the "minta" folder, or no document and a message
// naming the file.
void TestProtocolDocument::descriptionTemplate() {
  QTemporaryDir folder;
  kit::sys::setProgramFolder(folder.path());
  QDir(folder.path()).mkpath("minta");
  const auto lookup = [](const QString& query, const QString& column) -> std::optional<QString> {
    if (query.compare("Gep_Munkaeszkoz", Qt::CaseInsensitive) == 0 && column == "nev") return "Futódaru";
    return std::nullopt;
  };
  QString error;
  QVERIFY(!protocolDescription("daru1.rtf", lookup, &error));
  QVERIFY2(error.contains("daru1.rtf"), qPrintable(error));

  QFile broken(folder.filePath("minta/daru2.rtf"));
  QVERIFY(broken.open(QIODevice::WriteOnly));
  broken.write("nem rtf");
  broken.close();
  error.clear();
  QVERIFY(!protocolDescription("daru2.rtf", lookup, &error));
  QVERIFY2(error.startsWith("A(z) daru2.rtf állomány nem olvasható"), qPrintable(error));

  // Written with another letter case, as copied from other systems.
  QFile own(folder.filePath("minta/Technologiai1.RTF"));
  QVERIFY(own.open(QIODevice::WriteOnly));
  own.write("{\\rtf1\\ansi\\ansicpg1250 G\\'e9p: ~Gep_Munkaeszkoz.nev~, ~ Gep_Munkaeszkoz . nincs ~\\par}");
  own.close();
  error = "régi";
  const std::shared_ptr<QTextDocument> merged = protocolDescription("technologiai1.rtf", lookup, &error);
  QVERIFY2(merged, qPrintable(error));
  QVERIFY(error.isEmpty());
  QCOMPARE(merged->toPlainText().trimmed(), QString("Gép: Futódaru, {HIBÁS MEZŐ}"));
  kit::sys::setProgramFolder({});
}

QTEST_MAIN(TestProtocolDocument)
#include "test_protocol_document.moc"
