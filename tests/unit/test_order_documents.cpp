#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "equipment/OrderDocuments.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/sys/ProgramFolder.h"
#include "support/OrderSample.h"

using namespace kit::report;
using namespace equipment;

Q_DECLARE_METATYPE(equipment::OrderPrint)

using namespace order_sample;

namespace {

// Every text of the pages of one report (0: the order, 1: the clause).
QStringList reportTexts(const PreparedDocument& doc, int report) {
  QStringList texts;
  for (const PreparedPage& page : doc.pages)
    if (page.report == report) texts << page.texts();
  return texts;
}
QStringList allTexts(const PreparedDocument& doc) {
  return reportTexts(doc, 0) + reportTexts(doc, 1);
}

// The first page of a report.
const PreparedPage& firstPage(const PreparedDocument& doc, int report) {
  for (const PreparedPage& page : doc.pages)
    if (page.report == report) return page;
  return doc.pages.front();
}

// A text item of the page that is exactly `text`.
const PreparedItem* exact(const PreparedPage& page, const QString& text) {
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::Text && item.text == text) return &item;
  return nullptr;
}

// The other texts printed on the line of a caption, left to right; "<missing>" when the caption
// is not on the page.
QStringList sameLine(const PreparedPage& page, const QString& caption) {
  const PreparedItem* c = exact(page, caption);
  if (!c) return {"<missing>"};
  std::vector<const PreparedItem*> items;
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::Text && &item != c && qAbs(item.rect.top() - c->rect.top()) < 1.0)
      items.push_back(&item);
  std::sort(items.begin(), items.end(), [](auto a, auto b) { return a->rect.left() < b->rect.left(); });
  QStringList texts;
  for (const PreparedItem* item : items) texts << item->text;
  return texts;
}

// The text items drawn after the one that is exactly `from` and before the one that is exactly
// `to`.
std::vector<const PreparedItem*> textsBetween(const PreparedPage& page, const QString& from,
                                              const QString& to) {
  std::vector<const PreparedItem*> items;
  bool inside = false;
  for (const PreparedItem& item : page.items) {
    if (item.kind != PreparedItem::Kind::Text) continue;
    if (inside && item.text == to) return items;
    if (inside) items.push_back(&item);
    if (item.text == from) inside = true;
  }
  return {};
}

// The framed boxes on the line of a caption (the check marks).
int boxesOnLine(const PreparedPage& page, const QString& caption) {
  const PreparedItem* c = exact(page, caption);
  if (!c) return -1;
  int boxes = 0;
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::Frame && qAbs(item.rect.top() - c->rect.top()) < 1.0) ++boxes;
  return boxes;
}

}  // namespace

class TestOrderDocuments : public QObject {
  Q_OBJECT

 private slots:
  void titleAndOwnLines_data();
  void titleAndOwnLines();
  void identityAndInstallPlace();
  void documentsPrintVerdictAndDateOnlyWhenTicked();
  void recipientsPrintTheNameOnlyWhenTicked();
  void longNamesPrintWhole();
  void clauseOnThePage_data();
  void clauseOnThePage();
  void militaryItemsOnlyWithTheOption_data();
  void militaryItemsOnlyWithTheOption();
  void pageHeaderOnEveryPageAndLongRemarkContinues();
  void certificationPictureBesideTheTitle();
};

// The title and legal line of each print, and the dates of its own register only.
void TestOrderDocuments::titleAndOwnLines_data() {
  QTest::addColumn<OrderPrint>("print");
  QTest::addColumn<QDate>("today");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("legalLine");
  QTest::addColumn<QString>("signature");
  const QString act = "(Mvt. 21.§ (1) bekezdése alapján, MSZ 63/4-85)";
  QTest::newRow("restart order") << OrderPrint::RestartOrder << QDate(2021, 3, 1)
                                 << "Gép/eszköz újraindításának elrendelése" << act
                                 << "Újraindítást elrendelő neve, beosztása";
  QTest::newRow("commissioning order")
      << OrderPrint::CommissioningOrder << QDate(2021, 3, 1) << "Gép/eszköz üzemeltetésének elrendelése"
      << act << "Üzemeltetést elrendelő neve, beosztása";
  QTest::newRow("permission for use")
      << OrderPrint::PermissionForUse << QDate(2021, 3, 1) << "Használatbavételi engedély"
      << "10/2016. (IV. 5.) NGM rendelete 3. §.-ban foglaltak alapján"
      << "Üzemeltetést elrendelő neve, beosztása";
  QTest::newRow("permission for use before May 2016")
      << OrderPrint::PermissionForUse << QDate(2016, 4, 30) << "Használatbavételi engedély"
      << "14/2004 ( IV.19.) FFM rendelet 4.§-ban foglaltak alapján"
      << "Üzemeltetést elrendelő neve, beosztása";
}

void TestOrderDocuments::titleAndOwnLines() {
  QFETCH(OrderPrint, print);
  QFETCH(QDate, today);
  QFETCH(QString, title);
  QFETCH(QString, legalLine);
  QFETCH(QString, signature);
  Fixture f(print);
  f.today = today;
  const PreparedDocument doc = f.prepared();
  QCOMPARE(doc.title, title);
  QCOMPARE(doc.pageCount(), 2);
  const PreparedPage& first = firstPage(doc, 0);
  const PreparedItem* t = exact(first, title);
  QVERIFY(t);
  QVERIFY(t->font.bold);
  QVERIFY(t->alignment & Qt::AlignHCenter);
  QVERIFY(exact(first, legalLine));
  QVERIFY(exact(first, "Veszélyes létesítmény/ munkahely/ munkaeszköz/ technológia:"));
  QVERIFY(exact(first, "Az elrendelés alapját képező dokumentumok:"));
  QCOMPARE(sameLine(first, "Beszerzés dátuma:"), QStringList{"2012. 04. 16."});
  QVERIFY(first.find("Munkavédelmi Iroda Kft.,  Cím: 6720, Szeged, Tisza Lajos krt. 5.,  Tel.: 62/123-456"));

  const bool restart = print == OrderPrint::RestartOrder;
  const QList<QPair<QString, QString>> restartLines{
      {"Jegyzőkönyv száma:", "318"},
      {"Utolsó üzemeltetés elrendelésének időpontja:", "2015. 06. 30."},
      {"Újrainditás elrendelésének időpontja:", "2021. 03. 04."},
      {"Oka:", "30 napnál hosszabb leállítás"}};
  const QList<QPair<QString, QString>> commissioningLines{
      {"Próbaüzem engedélyezésének időpontja:", ""},
      {"Munkavédelmi üzembehelyezésének időpontja:", "2021. 01. 15."}};
  for (const auto& [caption, value] : restartLines) {
    QVERIFY2(bool(exact(first, caption)) == restart, qPrintable(caption));
    if (restart) QCOMPARE(sameLine(first, caption), QStringList{value});
  }
  for (const auto& [caption, value] : commissioningLines) {
    QVERIFY2(bool(exact(first, caption)) == !restart, qPrintable(caption));
    if (!restart) QCOMPARE(sameLine(first, caption), QStringList{value});
  }
  // Nothing of the other prints on the order's pages.
  QVERIFY(!allTexts(doc).contains(restart ? "Üzemeltetést elrendelő neve, beosztása"
                                          : "Újraindítást elrendelő neve, beosztása"));
  const PreparedPage& second = firstPage(doc, 1);
  QVERIFY(exact(second, signature));
  // The one who orders it is named over the caption, even when not among the recipients.
  const PreparedItem* name = exact(second, "Kiss Éva ügyvezető igazgató");
  QVERIFY(name);
  QVERIFY(name->rect.top() < exact(second, signature)->rect.top());
  QCOMPARE(sameLine(second, "Kelt:"), QStringList{"Szeged, 2021. 03. 01."});
}

// The machine and where it is; a missing part of the address leaves no stray comma.
void TestOrderDocuments::identityAndInstallPlace() {
  Fixture f(OrderPrint::CommissioningOrder);
  PreparedPage page = firstPage(f.prepared(), 0);
  QCOMPARE(sameLine(page, "Gyártási szám:"), (QStringList{"GY-4411/B", "Leltári szám:", "L-0087"}));
  QCOMPARE(sameLine(page, "Megnevezés:"), QStringList{"Oszlopos fúrógép"});
  QCOMPARE(sameLine(page, "Telepítés helye:"), QStringList{"6720, Szeged, Kossuth Lajos sugárút 12."});
  QCOMPARE(sameLine(page, "Tűzvédelmi besorolás:"), QStringList{"D - mérsékelten tűzveszélyes"});

  f.order["tisz"] = QVariant();
  f.order["ttelepules"] = "";
  page = firstPage(f.prepared(), 0);
  QCOMPARE(sameLine(page, "Telepítés helye:"), QStringList{"Kossuth Lajos sugárút 12."});
}

// A ticked document prints its verdict and date beside a crossed box; a cleared one neither,
// also when the row still holds a verdict and a date.
void TestOrderDocuments::documentsPrintVerdictAndDateOnlyWhenTicked() {
  Fixture f(OrderPrint::CommissioningOrder);
  f.document("tervezoi", true, "Megfelel", QDate(2020, 10, 1));
  f.document("erintesvedelmi", true, "Nem felel meg", QDate(2020, 12, 3));
  f.document("uzemeltetesi", false, "Megfelel", QDate(2019, 1, 2));  // cleared after it was ticked
  f.document("mkepviseloi", true, "", QVariant());                   // ticked, nothing filled in
  // A date read back as text prints as a date.
  f.document("hatosagi", true, "Megfelel", "2020-11-20");
  const PreparedDocument doc = f.prepared();
  const PreparedPage& page = firstPage(doc, 0);

  // All thirteen, in order, with their printed wording.
  QStringList captions;
  for (const OrderDocument& d : orderDocuments()) captions << d.printedCaption;
  QStringList printed;
  for (const QString& t : page.texts())
    if (captions.contains(t)) printed << t;
  QCOMPARE(printed, captions);
  QVERIFY(!page.find("nyilatozat"));

  const auto line = [&](const char* stem) {
    for (const OrderDocument& d : orderDocuments())
      if (d.stem == QLatin1String(stem)) return sameLine(page, d.printedCaption);
    return QStringList{"<no such document>"};
  };
  QCOMPARE(line("tervezoi"), (QStringList{"X", "Megfelel", "2020. 10. 01."}));
  QCOMPARE(line("erintesvedelmi"), (QStringList{"X", "Nem felel meg", "2020. 12. 03."}));
  QCOMPARE(line("hatosagi"), (QStringList{"X", "Megfelel", "2020. 11. 20."}));
  QCOMPARE(line("mkepviseloi"), (QStringList{"X", "", ""}));
  QCOMPARE(line("uzemeltetesi"), QStringList{});
  QCOMPARE(line("kivitelezoi"), QStringList{});
  QVERIFY(!allTexts(doc).contains("2019. 01. 02."));
  // Every document has its box, ticked or not.
  for (const QString& caption : captions) QCOMPARE(boxesOnLine(page, caption), 1);
}

// A cleared recipient prints its caption without the name the row still holds.
void TestOrderDocuments::recipientsPrintTheNameOnlyWhenTicked() {
  Fixture f(OrderPrint::RestartOrder);
  f.order["kapjak_uzemelteto"] = true;
  f.order["kapjak_uzemelteto_s"] = "Kiss Éva ügyvezető igazgató";
  f.order["kapjak_karbantarto"] = false;
  f.order["kapjak_karbantarto_s"] = "Tóth Gábor karbantartó";
  f.order["kapjak_munkavedelmi"] = true;
  f.order["kapjak_munkavedelmi_s"] = "Szabó Anna";
  f.order["kapjak_tuzvedelmi"] = QVariant();  // never set
  f.order["kapjak_tuzvedelmi_s"] = "Fekete Bence";
  const PreparedDocument doc = f.prepared();
  const PreparedPage& page = firstPage(doc, 1);
  QVERIFY(exact(page, "Kapják:"));
  QCOMPARE(sameLine(page, "1. Felelős üzemeltető"), (QStringList{"X", "Kiss Éva ügyvezető igazgató"}));
  QCOMPARE(sameLine(page, "2. Felelős karbantartó"), QStringList{});
  QCOMPARE(sameLine(page, "3. Munkavédelmi vezető (előadó)"), (QStringList{"X", "Szabó Anna"}));
  QCOMPARE(sameLine(page, "4. Tűzvédelmi vezető (előadó)"), QStringList{});
  QCOMPARE(sameLine(page, "5. Munkavédelmi képviselő"), QStringList{});
  QCOMPARE(sameLine(page, "6. Elrendelő"), QStringList{});
  QVERIFY(!page.find("Tóth Gábor"));
  QVERIFY(!page.find("Fekete Bence"));
  for (const OrderRecipient& r : orderRecipients()) QCOMPARE(boxesOnLine(page, r.caption), 1);
}

// A name as long as its column breaks into lines within the page, nothing of it lost: in the
// recipients and under the signature line.
void TestOrderDocuments::longNamesPrintWhole() {
  const QString longName = "Dr. Hegedűs-Vándorfalvi Boglárka Krisztina, munkavédelmi és tűzvédelmi főelőadói";
  QCOMPARE(longName.size(), 80);
  Fixture f(OrderPrint::CommissioningOrder);
  f.order["kapjak_mkepviselo"] = true;
  f.order["kapjak_mkepviselo_s"] = longName;
  f.order["kapjak_elrendelo_s"] = longName;
  const PreparedDocument doc = f.prepared();
  const PreparedPage& page = firstPage(doc, 1);
  const auto joinedLines = [](const std::vector<const PreparedItem*>& items) {
    QStringList texts;
    for (const PreparedItem* item : items) {
      texts << item->text;
      if (item->rect.right() > 210 - 12 + 0.01) return QString("<beyond the margin>");
    }
    return texts.join(' ');
  };
  const auto recipient = textsBetween(page, "5. Munkavédelmi képviselő", "6. Elrendelő");
  QVERIFY(recipient.size() > 1);
  QCOMPARE(joinedLines(recipient), longName);
  const auto signature =
      textsBetween(page, "Szeged, 2021. 03. 01.", "Üzemeltetést elrendelő neve, beosztása");
  QVERIFY(signature.size() > 1);
  QCOMPARE(joinedLines(signature), longName);
  // The caption stays below the last line of the name.
  QVERIFY(exact(page, "Üzemeltetést elrendelő neve, beosztása")->rect.top() >=
          signature.back()->rect.bottom());
  // The next recipient starts below the long name.
  QVERIFY(exact(page, "6. Elrendelő")->rect.top() >= recipient.back()->rect.bottom());
}

// The clause printed whole on the second report, bold for temporary use.
void TestOrderDocuments::clauseOnThePage_data() {
  QTest::addColumn<OrderPrint>("print");
  QTest::addColumn<bool>("flag");  // restart: temporary; commissioning and permission: trial date
  QTest::addColumn<QString>("wording");
  QTest::addColumn<bool>("bold");
  QTest::newRow("restart, temporary")
      << OrderPrint::RestartOrder << true
      << "GY-4411/B számú Oszlopos fúrógép veszélyes gép/munkaeszköz/technológia/létesítmény ideiglenes "
         "(max.: 180 nap) újraindítását 2021. 03. 04. időponttól elrendelem."
      << false;
  QTest::newRow("restart")
      << OrderPrint::RestartOrder << false
      << "GY-4411/B számú Oszlopos fúrógép veszélyes gép/munkaeszköz/technológia/létesítmény "
         "újraindítását 2021. 03. 04. időponttól elrendelem."
      << false;
  QTest::newRow("commissioning, trial")
      << OrderPrint::CommissioningOrder << true
      << "GY-4411/B számú Oszlopos fúrógép veszélyes gép/munkaeszköz/technológia/létesítmény ideiglenes "
         "használatát 2020. 11. 02. időponttól elrendelem."
      << true;
  QTest::newRow("commissioning")
      << OrderPrint::CommissioningOrder << false
      << "GY-4411/B számú Oszlopos fúrógép veszélyes gép/munkaeszköz/technológia/"
         "létesítmény végleges használatát (munkavédelmi üzembehelyezés) 2021. 01. "
         "15. időponttól elrendelem."
      << false;
  QTest::newRow("permission, trial")
      << OrderPrint::PermissionForUse << true
      << "GY-4411/B számú Oszlopos fúrógép gép/munkaeszköz/technológia/létesítmény "
         "ideiglenes használatát 2020. 11. 02. időponttól elrendelem."
      << true;
  QTest::newRow("permission")
      << OrderPrint::PermissionForUse << false
      << "GY-4411/B számú Oszlopos fúrógép gép/munkaeszköz/technológia/létesítmény "
         "végleges használatát (használatbavétel) 2021. 01. 15. időponttól elrendelem."
      << false;
}

void TestOrderDocuments::clauseOnThePage() {
  QFETCH(OrderPrint, print);
  QFETCH(bool, flag);
  QFETCH(QString, wording);
  QFETCH(bool, bold);
  Fixture f(print);
  if (print == OrderPrint::RestartOrder)
    f.order["ideiglenes"] = flag;
  else
    f.order["datum_probauzem"] = flag ? QVariant(QDate(2020, 11, 2)) : QVariant();
  const PreparedDocument doc = f.prepared();
  const PreparedPage& page = firstPage(doc, 1);
  const QString clause = "Ezen elrendelési nyomtatvány mellékletét képező dokumentumok alapján a " + wording;
  // The lines between its caption and the recipients.
  const std::vector<const PreparedItem*> lines = textsBetween(page, "Záradék:", "Kapják:");
  QVERIFY(!lines.empty());
  QStringList texts;
  for (const PreparedItem* line : lines) {
    texts << line->text;
    QCOMPARE(line->font.bold, bold);
  }
  QCOMPARE(texts.join(' '), clause);
}

// The Defence Forces header and the copies block only with the military option.
void TestOrderDocuments::militaryItemsOnlyWithTheOption_data() {
  QTest::addColumn<OrderPrint>("print");
  QTest::newRow("restart") << OrderPrint::RestartOrder;
  QTest::newRow("permission") << OrderPrint::PermissionForUse;
}

void TestOrderDocuments::militaryItemsOnlyWithTheOption() {
  QFETCH(OrderPrint, print);
  Fixture f(print);
  f.partnerName = "Magyar Honvédség 1. Műszaki Ezred";
  const QStringList military{"Magyar Honvédség",
                             "Nyt. szám: MH-123/2021",
                             "2. számú példány",
                             "Készült:",
                             "3 példányban",
                             "Egy példány:",
                             "2 lap",
                             "Itsz:",
                             "IT-77",
                             "Ügyintéző:",
                             "Nagy Ferenc"};
  const PreparedDocument plain = f.prepared();
  for (const QString& t : military) QVERIFY2(!allTexts(plain).contains(t), qPrintable(t));
  QVERIFY(!allTexts(plain).join('\n').contains("Irattár"));

  f.options.military = true;
  const PreparedDocument doc = f.prepared();
  // The header heads the order's pages; the copies close the clause's.
  const QStringList order = reportTexts(doc, 0), clause = reportTexts(doc, 1);
  for (const QString& t :
       QStringList{"Magyar Honvédség", "1. Műszaki Ezred", "Nyt. szám: MH-123/2021", "2. számú példány"}) {
    QVERIFY2(order.contains(t), qPrintable(t));
    QVERIFY2(!clause.contains(t), qPrintable(t));
  }
  const PreparedPage& last = doc.pages.back();
  QCOMPARE(sameLine(last, "Készült:"), QStringList{"3 példányban"});
  QCOMPARE(sameLine(last, "Egy példány:"), QStringList{"2 lap"});
  QCOMPARE(sameLine(last, "Itsz:"), QStringList{"IT-77"});
  QCOMPARE(sameLine(last, "Ügyintéző:"), QStringList{"Nagy Ferenc"});
  QVERIFY(last.find("1. pld.: Irattár, 2. pld.: Üzemeltető"));
  // The copies come after the signature.
  QVERIFY(exact(last, "Készült:")->rect.top() > exact(last, signatureCaption(print))->rect.top());

  // A partner outside the forces: the whole name, no caption.
  f.partnerName = "Délalföldi Gépgyártó Zrt.";
  const QStringList other = reportTexts(f.prepared(), 0);
  QVERIFY(!other.contains("Magyar Honvédség"));
  QVERIFY(other.contains("Délalföldi Gépgyártó Zrt."));
}

// A remark longer than a page continues on the next pages; every page carries the register
// number of the order and its own page number.
void TestOrderDocuments::pageHeaderOnEveryPageAndLongRemarkContinues() {
  for (const OrderPrint print : {OrderPrint::RestartOrder, OrderPrint::CommissioningOrder}) {
    Fixture f(print);
    f.options.military = true;
    QStringList sentences;
    for (int i = 1; i <= 160; ++i)
      sentences << QString(
                       "%1. A védőburkolat rögzítését és a vészleállító működését a műszak "
                       "kezdetén ellenőrizni kell.")
                       .arg(i);
    f.order["megjegyzes"] = sentences.join(' ');
    const PreparedDocument doc = f.prepared();
    QVERIFY2(doc.pageCount() >= 4, qPrintable(QString::number(doc.pageCount())));
    QCOMPARE(doc.pages.front().report, 0);
    const QString key = print == OrderPrint::RestartOrder ? "42" : "57";
    for (int i = 0; i < doc.pageCount(); ++i) {
      const PreparedPage& page = doc.pages[i];
      QVERIFY2(exact(page, "Nyilvántartási száma: " + key), qPrintable(QString("page %1").arg(i + 1)));
      QCOMPARE(sameLine(page, "Nyilvántartási száma: " + key), QStringList{QString::number(i + 1)});
    }
    // The remark runs on from the clause's first page to a later one, then the clause follows.
    const QString all = reportTexts(doc, 1).join(' ');
    QVERIFY(firstPage(doc, 1).find("1. A védőburkolat"));
    QVERIFY(!firstPage(doc, 1).find("160. A védőburkolat"));
    QVERIFY(all.contains("160. A védőburkolat rögzítését"));
    const PreparedPage& last = doc.pages.back();
    QVERIFY(exact(last, "Záradék:"));
    QVERIFY(exact(last, signatureCaption(print)));
  }
}

// The owner's certification picture beside the title with the Logo option, when the owner has
// one.
void TestOrderDocuments::certificationPictureBesideTheTitle() {
  QTemporaryDir folder;
  kit::sys::setProgramFolder(folder.path());
  QDir(folder.path()).mkpath("ISOPic");
  QImage logo(120, 60, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  QVERIFY(logo.save(folder.filePath("ISOPic/12345678-2-06.bmp")));
  const auto pictures = [](const PreparedPage& page) {
    std::vector<QRectF> rects;
    for (const PreparedItem& item : page.items)
      if (item.kind == PreparedItem::Kind::Picture) rects.push_back(item.rect);
    return rects;
  };
  Fixture f(OrderPrint::PermissionForUse);
  const PreparedDocument without = f.prepared();
  f.options.logo = true;
  const PreparedDocument with = f.prepared();
  f.owner.adoszam = "87654321-1-11";  // no picture of this owner
  const PreparedDocument other = f.prepared();
  kit::sys::setProgramFolder({});

  QVERIFY(pictures(without.pages[0]).empty());
  QVERIFY(pictures(other.pages[0]).empty());
  const auto rects = pictures(with.pages[0]);
  QCOMPARE(rects.size(), size_t(1));
  const PreparedItem* title = exact(with.pages[0], "Használatbavételi engedély");
  QVERIFY(title);
  // Beside the title, clear of it.
  QVERIFY(rects[0].top() < title->rect.bottom() && rects[0].bottom() > title->rect.top());
  QVERIFY(!rects[0].intersects(title->rect));
  QVERIFY(pictures(with.pages[1]).empty());
}

QTEST_MAIN(TestOrderDocuments)
#include "test_order_documents.moc"
