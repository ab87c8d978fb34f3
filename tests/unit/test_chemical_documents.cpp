/*
 * Checks the printed chemical documents by preparing them into pages of positioned items and
 * reading their texts, pictures and frames back by rectangle. The helpers in the unnamed namespace
 * collect the texts of one line, match captions broken over several lines, measure printed widths
 * at 300 dpi and pick out pages by report index. Each slot builds a row or an estimate print,
 * prepares catalogueSheet, templateSheet or estimateDocument, and compares positions within small
 * tolerances. The estimate's report indices depend on its substance count, as Parts computes them.
 * The program folder is set globally and reset as soon as the document that reads it is prepared.
 */
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "chemical/ChemicalDocuments.h"
#include "chemical/LegalTexts.h"
#include "chemical/Pictograms.h"
#include "kit/report/ReportEngine.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/text/Cp1250.h"
#include "support/ChemicalSample.h"
#include "support/PagePictures.h"
#include "support/PreparedPages.h"

using namespace kit::report;
using namespace chemical;

using namespace chemical_sample;

namespace {

// The texts on the line of an item (same top), left to right.
QStringList lineOf(const PreparedPage& page, const PreparedItem* anchor) {
  // Pointers into page.items, so they stay valid only while the page lives.
  std::vector<const PreparedItem*> on;
  // A tolerance of 1 on the top groups texts whose boxes differ slightly in height or baseline.
  // Empty texts are left out, so an empty cell adds no entry; the anchor itself is included.
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::Text && qAbs(item.rect.top() - anchor->rect.top()) < 1 &&
        !item.text.isEmpty())
      on.push_back(&item);
  // std::sort is not stable, so two texts with the same left edge come out in no fixed order.
  std::sort(on.begin(), on.end(), [](auto a, auto b) { return a->rect.left() < b->rect.left(); });
  QStringList texts;
  for (const PreparedItem* item : on) texts << item->text;
  return texts;
}

// Whether the texts come in this order (each one a text of its own, or a caption broken over
// a few lines); the first missing or misplaced one in `missing`.
bool inOrder(const QStringList& texts, const QStringList& wanted, QString* missing) {
  // Each wanted text is searched only after the last text of the previous match. This makes the
  // order strict, and a text can't match twice.
  qsizetype from = 0;
  for (const QString& w : wanted) {
    qsizetype found = -1;
    // Each starting index is tried in turn, and from it up to four consecutive texts are joined,
    // so one caption may span at most four printed lines.
    for (qsizetype i = from; i < texts.size() && found < 0; ++i) {
      QString lines;
      for (qsizetype k = i; k < std::min(texts.size(), i + 4) && found < 0; ++k) {
        // Lines are joined with a space unless the previous one ends with a hyphen. The hyphen is
        // kept: "szükséges-" then "sége:" gives "szükséges-sége:". The caption "Egyéni védőeszköz
        // biztosítása:" comes from three lines joined with spaces.
        lines += (k == i || lines.endsWith('-') ? "" : " ") + texts[k];
        // Only an exact match counts. found becomes the index of the caption's last line, so the
        // next search starts after the whole caption.
        if (lines == w) found = k;
      }
    }
    // The first wanted text not found in order is reported, and the caller prints it as the
    // failure message.
    if (found < 0) {
      *missing = w;
      return false;
    }
    from = found + 1;
  }
  return true;
}

// The width of a text of one line in millimetres, as printed at 300 dots per inch.
double widthMm(const QString& text, const Font& font) {
  // A 1×1 image serves only as a paint device that carries the resolution for the font metrics. No
  // pixel is drawn.
  QImage device(1, 1, QImage::Format_ARGB32);
  // 300 dots per inch is 300 / 0.0254 ≈ 11811 dots per metre once rounded. The same value on both
  // axes keeps the metrics square.
  device.setDotsPerMeterX(qRound(300 / 0.0254));
  device.setDotsPerMeterY(qRound(300 / 0.0254));
  QFont f(font.family);
  f.setPointSizeF(font.pointSize);
  f.setBold(font.bold);
  // The advance comes in device pixels at 300 dpi. Multiplying by 25.4 / 300 gives millimetres, so
  // an advance of 300 px is 25.4 mm.
  return QFontMetricsF(f, &device).horizontalAdvance(text) * 25.4 / 300;
}

// The pictures in the order of page.items. Tests that check left-to-right order rely on that
// order.
std::vector<const PreparedItem*> picturesOf(const PreparedPage& page) {
  std::vector<const PreparedItem*> pictures;
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::Picture) pictures.push_back(&item);
  return pictures;
}

// The pages of one report of the composite document.
std::vector<const PreparedPage*> pagesOf(const PreparedDocument& doc, int report) {
  // Pages keep their own report index, so a part that runs over several pages yields several
  // entries here, in page order.
  std::vector<const PreparedPage*> pages;
  for (const PreparedPage& page : doc.pages)
    if (page.report == report) pages.push_back(&page);
  return pages;
}

// The estimate's parts by their report: cover, estimate page, one per substance, summary,
// pictograms, statements.
struct Parts {
  // With 3 substances, the sheets are reports 2 to 4, the summary is 5, the pictograms 6 and the
  // statements 7. With 0 substances, the summary is 2 and the statements are 4.
  int substances;
  int summary() const { return 2 + substances; }
  int pictograms() const { return 3 + substances; }
  int statements() const { return 4 + substances; }
};

}  // namespace

// The data sheets of the catalogue and the templates and the estimate document, read from their
// prepared pages.
class TestChemicalDocuments : public QObject {
  Q_OBJECT

 private slots:
  // Each *_data slot fills QtTest's table of rows. QtTest calls it before the slot of the same
  // name and runs that slot once per row, with QFETCH reading the columns.
  void pictogramImages_data();
  void pictogramImages();
  void catalogueLabelsByScheme_data();
  void catalogueLabelsByScheme();
  void catalogueSheetLayout();
  void templateSheetPictograms_data();
  void templateSheetPictograms();
  void templateSheetLines();
  void coverAndEstimatePage();
  void requirementListLineByLine();
  void oneSheetPerSubstance();
  void substanceSheetRiskEstimate();
  void summaryTable_data();
  void summaryTable();
  void summaryCellsGrowWithText();
  void fixedParts();
  void nothingCut();
  void everyEstimatePageNumbered();
  void legalTextsFromTheProgramFolder_data();
  void legalTextsFromTheProgramFolder();
};

void TestChemicalDocuments::pictogramImages_data() {
  // The code as passed in, and whether an image of the asked size is expected for it.
  QTest::addColumn<QString>("code");
  QTest::addColumn<bool>("drawn");
  // Only GHS01 to GHS09, in exactly this case, are expected to give an image.
  for (int i = 1; i <= 9; ++i)
    QTest::newRow(qPrintable(QString("GHS0%1").arg(i))) << QString("GHS0%1").arg(i) << true;
  // A tenth number, a lower-case code and a relative path must all give a null image.
  QTest::newRow("unknown") << "GHS10" << false;
  QTest::newRow("lower case") << "ghs01" << false;
  QTest::newRow("path") << "../GHS01" << false;
}

// Every pictogram comes from the program's resources: the red border of the diamond on white.
void TestChemicalDocuments::pictogramImages() {
  QFETCH(QString, code);
  QFETCH(bool, drawn);
  // 120 is the side in pixels. The checks below assume a square image of that size, with its
  // middle row at 60.
  const QImage image = pictogramImage(code, 120);
  QCOMPARE(!image.isNull(), drawn);
  // For an unknown code, the only check is that the image is null.
  if (!drawn) return;
  QCOMPARE(image.size(), QSize(120, 120));
  // The corner pixel at (2, 2) lies outside the diamond, so the background must be opaque white
  // rather than transparent.
  QCOMPARE(QColor(image.pixel(2, 2)), QColor(Qt::white));  // outside the diamond
  // The border crosses the middle row near the left edge.
  bool red = false;
  // The first 20 columns of row 60 are scanned because the exact pixel of the border depends on
  // how the image is scaled.
  for (int x = 0; x < 20; ++x) {
    const QColor c(image.pixel(x, 60));
    // Strong red is taken as red > 200 with green and blue both below 80. Anti-aliased edge pixels
    // may fail this, so one hit is enough.
    red = red || (c.red() > 200 && c.green() < 80 && c.blue() < 80);
  }
  QVERIFY(red);
}

void TestChemicalDocuments::catalogueLabelsByScheme_data() {
  QTest::addColumn<QVariant>("created");
  QTest::addColumn<QVariant>("modified");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  // Created in 2015 and changed in 2018: the H/P labels are expected.
  QTest::newRow("made 2015, changed 2018")
      << QVariant(QDate(2015, 2, 1)) << QVariant(QDate(2018, 6, 1)) << "H mondat száma:"
      << "P mondat száma:";
  // Both dates in 2016: the R/S labels are expected.
  QTest::newRow("made and changed 2016")
      << QVariant(QDate(2016, 1, 5)) << QVariant(QDate(2016, 12, 31)) << "R mondat száma:"
      << "S mondat száma:";
  // The change date decides before the creation date.
  QTest::newRow("made 2018, changed back in 2016")
      << QVariant(QDate(2018, 1, 1)) << QVariant(QDate(2016, 3, 3)) << "R mondat száma:"
      << "S mondat száma:";
  // The same dates as text strings, as a text column hands them over, must be read like QDate
  // values.
  QTest::newRow("dates as the database's text")
      << QVariant("2015-02-01") << QVariant("2019-04-02") << "H mondat száma:"
      << "P mondat száma:";
  // With no dates, the sheet's print date (2024-05-06 below) decides, and that gives H/P.
  QTest::newRow("no dates: today") << QVariant() << QVariant() << "H mondat száma:"
                                   << "P mondat száma:";
}

// The R/S or H/P labels by the row's dates, with r_mondat and s_mondat beside them.
void TestChemicalDocuments::catalogueLabelsByScheme() {
  QFETCH(QVariant, created);
  QFETCH(QVariant, modified);
  QFETCH(QString, first);
  QFETCH(QString, second);
  // The values in r_mondat and s_mondat are H and P codes even in the rows labelled R/S. The test
  // expects them printed unchanged beside whichever label is chosen.
  const Row row{{"nev", "Sósav"},
                {"r_mondat", "H290, H314"},
                {"s_mondat", "P280"},
                {"c_date", created},
                {"m_date", modified}};
  // The date passed to catalogueSheet stands for today; it matters only for the row without dates.
  const PreparedDocument doc = prepare(catalogueSheet(row, QDate(2024, 5, 6)));
  // The sheet must fit on a single page for every scheme.
  QCOMPARE(doc.pageCount(), 1);
  QCOMPARE(valueBeside(doc.pages[0], first), QString("H290, H314"));
  QCOMPARE(valueBeside(doc.pages[0], second), QString("P280"));
}

void TestChemicalDocuments::catalogueSheetLayout() {
  // Only the odd activities 1, 3, 5 and 7 are set, to test the left and right columns. The second
  // component has a name but no quantity or AK value.
  Row row{{"nev", "Sósav 30%"},
          {"gyarto", "Vegyiművek Kft."},
          {"halmazallapot", "folyadék"},
          {"veszely", "C, Xi, "},
          {"veszely_jelleg", "Maró, "},
          {"tuzosztaly", "\"E\" Nem tűzveszélyes"},
          {"kockazat", "Égési sérülést okoz"},
          {"erintkezes", "Bőrrel, szemmel érintkezve"},
          {"tevekenyseg1", "1. Szállítás"},
          {"tevekenyseg3", "3. Tárolás, raktározás"},
          {"tevekenyseg5", "5. Csomagoló anyag tárolása"},
          {"tevekenyseg7", "7. Egyéb veszély"},
          {"v_nev_1", "Hidrogén-klorid"},
          {"v_mennyiseg_1", "30"},
          {"v_ak_1", "8"},
          {"v_nev_2", "Víz"},
          {"egyenivedoeszkoz", "Védőszemüveg\nSaválló kesztyű"},
          {"intezkedes", "Bő vízzel lemosni"},
          {"m_date", QDate(2010, 1, 1)}};
  const PreparedDocument doc = prepare(catalogueSheet(row, QDate(2024, 5, 6)));
  QCOMPARE(doc.pageCount(), 1);
  const PreparedPage& page = doc.pages[0];
  QString missing;
  // The captions must appear in reading order, with the component table's heading and column
  // captions between the fire class and the protective equipment. The last caption keeps its
  // trailing space, as the match is exact.
  QVERIFY2(inOrder(page.texts(),
                   {"Sósav 30%", "Gyártó, forgalmazó megnevezése:", "Fizikai megjelenítési forma:",
                    "R mondat száma:", "S mondat száma:", "Veszély jelölése:", "Veszély jellege:",
                    "Tűzveszélyességi besorolás:", "Kockázat szöveges meghatározása:", "Veszélyes összetevők",
                    "Megnevezés", "Koncentrátum (%)", "AK-érték (mg/m3)",
                    "Egyéni védőeszköz biztosítása:", "Intézkedés szükségessége: "},
                   &missing),
           qPrintable(missing));
  // The fire class keeps its quotation marks exactly as stored.
  QCOMPARE(valueBeside(page, "Tűzveszélyességi besorolás:"), QString("\"E\" Nem tűzveszélyes"));
  // The marks as appended from the panels ("C, Xi, "), printed without the last separator.
  QCOMPARE(valueBeside(page, "Veszély jelölése:"), QString("C, Xi"));
  QCOMPARE(valueBeside(page, "Veszély jellege:"), QString("Maró"));
  // The activities in two columns: 1–4 left, 5–7 right, each at its own row.
  const PreparedItem* one = exactText(page, "1. Szállítás");
  const PreparedItem* three = exactText(page, "3. Tárolás, raktározás");
  const PreparedItem* five = exactText(page, "5. Csomagoló anyag tárolása");
  const PreparedItem* seven = exactText(page, "7. Egyéb veszély");
  QVERIFY(one && three && five && seven);
  QCOMPARE(one->rect.left(), three->rect.left());
  QCOMPARE(five->rect.left(), seven->rect.left());
  // The right column only has to start after the left text's right edge minus 10, which allows for
  // a text box wider than its text.
  QVERIFY(five->rect.left() > one->rect.right() - 10);
  // Activities 1 and 5 share the first row, and 3 sits on a lower row in the left column.
  QCOMPARE(five->rect.top(), one->rect.top());
  QVERIFY(three->rect.top() > one->rect.top());
  // One column per component, in the row of its property.
  QCOMPARE(lineOf(page, exactText(page, "Megnevezés")),
           QStringList({"Megnevezés", "Hidrogén-klorid", "Víz"}));
  // The water component has no quantity, and lineOf skips empty texts, so the concentration line
  // holds only the caption and "30".
  QCOMPARE(lineOf(page, exactText(page, "Koncentrátum (%)")), QStringList({"Koncentrátum (%)", "30"}));
  // The formatted texts as rich text below their captions, with their lines.
  int richTexts = 0;
  // The protective equipment, which contains a line break, and the measure must be the only two
  // rich text items. Both must lie below the protective equipment caption.
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::RichText) {
      ++richTexts;
      QVERIFY(item.rect.top() > exactText(page, "Egyéni védőeszköz biztosítása:")->rect.top());
    }
  QCOMPARE(richTexts, 2);
}

void TestChemicalDocuments::templateSheetPictograms_data() {
  // Index i of the list is written into cimkezes_{i+1}, which selects pictogram GHS0{i+1}.
  QTest::addColumn<QVariantList>("flags");  // cimkezes_1 … _9
  QTest::addColumn<QStringList>("codes");
  const QVariantList none{false, false, false, false, false, false, false, false, false};
  QTest::newRow("none") << none << QStringList();
  // Indices 1 and 6 are the second and seventh flags, so GHS02 and GHS07.
  QVariantList two = none;
  two[1] = true;
  two[6] = true;
  QTest::newRow("GHS02 and GHS07") << two << QStringList{"GHS02", "GHS07"};
  QVariantList text = none;
  // "t" and "true" count as set, and "f" and "false" as unset, so only indices 0 and 4 (GHS01 and
  // GHS05) are drawn.
  text[0] = "t";
  text[4] = "true";
  text[5] = "f";
  text[8] = "false";
  QTest::newRow("as the database's text") << text << QStringList{"GHS01", "GHS05"};
  QVariantList nulls = none;
  // A null flag must count as unset, like false, leaving only index 7 (GHS08).
  nulls[2] = QVariant();
  nulls[7] = true;
  QTest::newRow("a NULL flag") << nulls << QStringList{"GHS08"};
  QTest::newRow("all") << QVariantList{true, true, true, true, true, true, true, true, true}
                       << QStringList{"GHS01", "GHS02", "GHS03", "GHS04", "GHS05",
                                      "GHS06", "GHS07", "GHS08", "GHS09"};
}

// Only the pictograms whose flags are set, each with its code and its printed name below it.
void TestChemicalDocuments::templateSheetPictograms() {
  QFETCH(QVariantList, flags);
  QFETCH(QStringList, codes);
  Row row = templateRow();
  // Only the nine flag columns are overwritten; every other field keeps the value templateRow
  // gives it.
  for (int i = 0; i < 9; ++i) row[QString("cimkezes_%1").arg(i + 1)] = flags[i];
  const PreparedDocument doc = prepare(templateSheet(row));
  QCOMPARE(doc.pageCount(), 1);
  const PreparedPage& page = doc.pages[0];
  const auto pictures = picturesOf(page);
  // The number of pictures must equal the number of set flags, with no picture for an unset one.
  QCOMPARE(int(pictures.size()), int(codes.size()));
  for (const Pictogram& p : chemical::pictograms()) {
    const PreparedItem* code = exactText(page, p.code);
    // A code's text must appear exactly when its flag is set.
    QCOMPARE(code != nullptr, codes.contains(p.code));
    if (!code) continue;
    // The picture of a code is the one whose horizontal span contains the centre of the code's
    // text.
    const auto picture = std::find_if(pictures.begin(), pictures.end(), [&](const PreparedItem* item) {
      return item->rect.left() < code->rect.center().x() && item->rect.right() > code->rect.center().x();
    });
    QVERIFY2(picture != pictures.end(), qPrintable(p.code));
    // The picture must end at or above the top of its code, with 0.01 of slack for rounding.
    QVERIFY((*picture)->rect.bottom() <= code->rect.top() + 0.01);
    // The drawn picture is compared pixel for pixel with a fresh image of the same width, which
    // ties it to the resources checked in pictogramImages.
    QCOMPARE((*picture)->picture, pictogramImage(p.code, (*picture)->picture.width()));
    // The printed name under the code, in as many lines as its cell needs.
    QString name;
    // A name line is a text that starts between 0.5 and 12 below the code's top and is centred on
    // the code within 1. The lines are joined as inOrder joins them, without a space after a
    // hyphen.
    for (const PreparedItem& item : page.items)
      if (item.kind == PreparedItem::Kind::Text && item.rect.top() > code->rect.top() + 0.5 &&
          item.rect.top() < code->rect.top() + 12 &&
          qAbs(item.rect.center().x() - code->rect.center().x()) < 1)
        name += (name.isEmpty() || name.endsWith('-') ? "" : " ") + item.text;
    QCOMPARE(name, p.printedName);
  }
  // In the order of their codes, left to right.
  for (size_t i = 1; i < pictures.size(); ++i)
    QVERIFY(pictures[i]->rect.left() > pictures[i - 1]->rect.left());
}

void TestChemicalDocuments::templateSheetLines() {
  Row row = templateRow();
  // Activity 2 is ticked by a boolean and 4 by the text "t"; 6 is given the text "f" and must stay
  // unticked.
  row["tevekenyseg_2"] = true;
  row["tevekenyseg_4"] = "t";
  row["tevekenyseg_6"] = "f";
  const PreparedDocument doc = prepare(templateSheet(row));
  QCOMPARE(doc.pageCount(), 1);
  const PreparedPage& page = doc.pages[0];
  // The expected marks, codes and values come from the fields templateRow fills in. Only the
  // activity flags are changed here.
  QCOMPARE(valueBeside(page, "Veszély jelölése:"), QString("GHS02, GHS07"));
  QCOMPARE(valueBeside(page, "Veszély jellege:"), QString("02 - Tűzveszélyes anyag"));
  QString missing;
  // Some captions are printed over several lines in narrow cells. They are listed here as the
  // separate lines they are printed as; inOrder would also accept them joined.
  QVERIFY2(inOrder(page.texts(),
                   {"Aceton",
                    "Gyártó, forgalmazó megnevezése:",
                    "Halmazállapota:",
                    "Figyelmeztető „H”-mondat száma:",
                    "Óvintézkedésre vonatkozó „P”-mondat száma:",
                    "Veszély jelölése:",
                    "Veszély jellege:",
                    "Tűzveszélyességi besorolás:",
                    "Címkézési elemek:",
                    "Milyen tevékenység során érintkezhet az anyaggal?",
                    "Szervezetbe kerülés, érintkezés formája a testtel?",
                    "Kockázat szöveges meghatározása:",
                    "Veszélyes összetevők",
                    "Veszélyes összetevők:",
                    "Koncentrátum (%)",
                    "AK-érték (mg/m3)",
                    "CK-érték (mg/m3)",
                    "MK-érték (mg/m3)",
                    "Jellemző tulajdonság:",
                    "Egyéni",
                    "védőeszköz",
                    "biztosítása:",
                    "Szemvédelem:",
                    "Légzésvédelem:",
                    "Kézvédelem",
                    "Lábvédelem:",
                    "Testvédelem:",
                    "Intézkedés",
                    "szükséges-",
                    "sége:",
                    "Szembe kerülve:",
                    "Belégzés esetén:",
                    "Bőrrel érintkezve:",
                    "Lenyelés esetén:",
                    "Munkavégzés:"},
                   &missing),
           qPrintable(missing));
  QCOMPARE(valueBeside(page, "Figyelmeztető „H”-mondat száma:"), QString("H225, H319, H336"));
  QCOMPARE(valueBeside(page, "Kézvédelem"), QString("Oldószer álló kesztyű (neoprén)"));
  QCOMPARE(valueBeside(page, "Lenyelés esetén:"), QString("Hánytatni nem szabad"));
  // The CK value of the component must share the line of its column caption.
  QCOMPARE(lineOf(page, exactText(page, "CK-érték (mg/m3)")), QStringList({"CK-érték (mg/m3)", "2420"}));
  // A phrase a line.
  QVERIFY(exactText(page, "Szembe jutva") && exactText(page, "Belélegezve"));
  // The storage text is not printed.
  QVERIFY(!page.find("Nem éghető anyagú polcon"));
  // Ticked: 2 and 4 (a boolean and the database's "t"), the crosses beside their numbers.
  QStringList crossed;
  // Items are scanned in page order and, within each item, the numbers 1 to 7 are tried. A cross
  // counts for a number on the same line, within 1, that starts left of it by less than 8.
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::Text && item.text == "X")
      for (int n = 1; n <= 7; ++n) {
        const PreparedItem* number = exactText(page, QString("%1.").arg(n));
        if (number && qAbs(number->rect.top() - item.rect.top()) < 1 &&
            item.rect.left() > number->rect.left() && item.rect.left() < number->rect.left() + 8)
          crossed << QString::number(n);
      }
  // The crosses are compared in the order of their items, so the crosses for 2 and 4 must also be
  // laid out in that order.
  QCOMPARE(crossed, QStringList({"2", "4"}));
}

// The cover and the estimate page, in their order.
void TestChemicalDocuments::coverAndEstimatePage() {
  // estimate() provides the full sample print. Report 0 is the cover and report 1 the estimate
  // page.
  const PreparedDocument doc = prepare(estimateDocument(estimate()));
  const auto cover = pagesOf(doc, 0);
  QCOMPARE(int(cover.size()), 1);
  // The cover's texts must match exactly, including the page number that counts the pages of the
  // whole composite document.
  QCOMPARE(cover[0]->texts(),
           QStringList({"Festékgyár Zrt.", "6720 Szeged Kárász u. 5.", "Telephely", "Keverőüzem",
                        "6728 Szeged Dorozsmai út 10.", "Veszélyes anyagok kockázatbecslése",
                        QString("1. / %1 oldal").arg(doc.pageCount())}));
  const auto estimatePage = pagesOf(doc, 1);
  QCOMPARE(int(estimatePage.size()), 1);
  const PreparedPage& page = *estimatePage[0];
  QString missing;
  // " helyszíne:" with its leading space is the second line of the employer caption, printed as a
  // separate text. The Act's line ends with a space.
  QVERIFY2(
      inOrder(page.texts(),
              {"Veszélyes anyag/készítmény/keverék kockázatbecslése", "Kockázatbecslés (munkáltató) neve,",
               "Festékgyár Zrt.", " helyszíne:", "6728 Szeged Dorozsmai út 10.", "Kockázatbecslés dátuma:",
               "2021. 03. 04.", "Kockázatbecslést készítette:", "Szabó Anna", "Adatokat közölte:", "Kiss Éva",
               "Követelmény jegyzék:", "2000. évi XXV. törvény a kémiai biztonságról ",
               "A munkáltató kötelezettségeit e törvény 19. § (1), (2), (5) és (6) bekezdése határozza meg."},
              &missing),
      qPrintable(missing));
  // The chart of the nine pictograms under its heading, then the signatures.
  const PreparedItem* ghs = page.find("GHS/CLP (Globally Harmonised System");
  // The pictogram chart must come after its heading: all nine pictures lie below it, and every
  // code is printed.
  QVERIFY(ghs);
  const auto pictures = picturesOf(page);
  QCOMPARE(int(pictures.size()), 9);
  for (const PreparedItem* p : pictures) QVERIFY(p->rect.top() > ghs->rect.top());
  for (const Pictogram& p : chemical::pictograms()) QVERIFY2(exactText(page, p.code), qPrintable(p.code));
  const std::pair<QString, QString> signatures[] = {{"Szabó Anna", "munkavédelmi tanácsadó"},
                                                    {"Dr. Orvos Ottó", "foglalkozás-egészségügyi orvos"},
                                                    {"Nagy Péter", "ügyvezető"}};
  const PreparedItem* firstCaption = exactText(page, "munkavédelmi tanácsadó");
  // The signature captions must lie below the first picture in item order.
  QVERIFY(firstCaption && firstCaption->rect.top() > pictures[0]->rect.bottom());
  for (const auto& [name, caption] : signatures) {
    const PreparedItem* c = exactText(page, caption);
    QVERIFY2(c, qPrintable(caption));
    // All three captions share one row; QCOMPARE on doubles compares them fuzzily.
    QCOMPARE(c->rect.top(), firstCaption->rect.top());
    // The name over its caption.
    const PreparedItem* n = nullptr;
    // A name is found if it ends at or above its caption's top, with 0.5 of slack, and starts at
    // exactly the same left edge.
    for (const PreparedItem& item : page.items)
      if (item.text == name && item.rect.bottom() <= c->rect.top() + 0.5 &&
          item.rect.left() == c->rect.left())
        n = &item;
    QVERIFY2(n, qPrintable(name));
  }
  // The Act is referred to, never quoted.
  QVERIFY(!page.find("(3)-(4)"));
}

// The fixed requirement list, each line as it is printed, one under the other.
void TestChemicalDocuments::requirementListLineByLine() {
  const PreparedDocument doc = prepare(estimateDocument(estimate()));
  // The estimate page is the only page of report 1, as coverAndEstimatePage checks.
  const PreparedPage& page = *pagesOf(doc, 1)[0];
  // The indents of three spaces, the trailing spaces and the hyphenated breaks are part of each
  // printed text, so the list must match character for character.
  const QStringList lines{
      "- A többször módosított 1993. évi XCIII. törvény a munkavédelemről",
      "- A többször módosított 1996. évi XXXI. törvény a tűz elleni védekezésről, a műszaki mentésről és",
      "   a tűzoltóságról",
      "- 2000. évi XXV. törvény a kémiai biztonságról",
      "- 54/2014. (XII. 5.) BM rendelet - az Országos Tűzvédelmi Szabályzatról",
      "- 10/2016. (IV. 5.) NGM rendelet a munkaeszközök és használatuk biztonsági és egészségügyi ",
      "   követelményeinek minimális szintjéről.",
      "- 65/1999. (XII. 22.) EüM r. a munkavállalók a munkahelyen történő egyéni védőeszköz használa-",
      "   tának minimális biztonsági és egészségvédelmi követelményeiről",
      "- 25/2000. (IX. 30.) EüM-SzCsM együttes r. a munkahelyek kémiai biztonságáról",
      "- 44/2000. XII.27.) r. a veszélyes anyagokkal és a veszélyes készítményekkel kapcsolatos egyes ",
      "   eljárások, illetve tevékenységek részletes szabályairól.",
      "- 3/2002. (II.8.) SzCsM-EüM együttes r., a munkahelyek munkavédelmi követelményeinek mini-",
      "   mális szintjéről",
      "- 1272/2008/EK rendelet az anyagok és keverékek osztályozásáról, címkézéséről és csomago-",
      "   lásáról",
  };
  const QStringList texts = page.texts();
  // The list starts at the first line's own text, which must come after the "Követelmény jegyzék:"
  // caption.
  const qsizetype first = texts.indexOf(lines[0]);
  QVERIFY(first > texts.indexOf("Követelmény jegyzék:"));
  // mid() takes the texts that follow the first line, so the lines must be consecutive, with
  // nothing printed between them.
  QCOMPARE(texts.mid(first, lines.size()), lines);
  // Each on a line of its own.
  double previous = 0;
  // previous starts at 0, below any real top, so the first line passes. Each following line must
  // start strictly lower.
  for (const QString& line : lines) {
    const PreparedItem* item = exactText(page, line);
    QVERIFY(item->rect.top() > previous);
    previous = item->rect.top();
  }
}

// One sheet per substance in the order handed over, each starting on a page of its own.
void TestChemicalDocuments::oneSheetPerSubstance() {
  EstimatePrint print = estimate();
  const PreparedDocument doc = prepare(estimateDocument(print));
  const Parts parts{3};
  // The statements are the last part, so the last page belongs to report 4 + 3 = 7. This also
  // shows that no extra report was added after them.
  QCOMPARE(doc.pages.back().report, parts.statements());
  for (int i = 0; i < 3; ++i) {
    // Substance i is report 2 + i, in the order of print.substances.
    const auto pages = pagesOf(doc, 2 + i);
    QVERIFY(!pages.empty());
    const QString name = print.substances[size_t(i)]["nev"].toString();
    // The first text of a sheet's first page must be its substance name.
    QCOMPARE(pages[0]->texts().value(0), name);
    // The whole sheet, and nothing of the next.
    QVERIFY(pages.back()->find("Munkavégzés:"));
    // The last sheet is followed by the summary, whose heading begins with "Veszélyes anyagok".
    // Its absence shows that the summary starts on a page of its own.
    const QString next = i < 2 ? print.substances[size_t(i) + 1]["nev"].toString() : "Veszélyes anyagok";
    for (const PreparedPage* page : pages) QVERIFY(!page->find(next));
  }
  // No substances: the other parts only.
  print.substances.clear();
  const PreparedDocument empty = prepare(estimateDocument(print));
  // With no substances, the statements become report 4 and the summary report 2.
  QCOMPARE(empty.pages.back().report, Parts{0}.statements());
  QVERIFY(pagesOf(empty, Parts{0}.summary())[0]->find("Veszélyes anyagok és készítmények összesítése"));
}

void TestChemicalDocuments::substanceSheetRiskEstimate() {
  EstimatePrint print = estimate();
  Row& s = print.substances[0];
  // Likelihood levels 2 and 4 are ticked by a boolean and by "t". Level 5 gets a consequence text
  // but no tick, to show that the consequence is placed by its level and not by its tick.
  s["kb2_valoszinuseg"] = true;
  s["kb2_kovetkezmeny"] = "B. Lehetséges";
  s["kb4_valoszinuseg"] = "t";
  s["kb5_kovetkezmeny"] = "D. Szinte kizárt";  // beside an unticked level
  // The measured dose must be printed, and the one set label flag must give exactly one picture.
  s["dozis_ertek"] = "12";
  s["cimkezes_2"] = "t";
  const PreparedDocument doc = prepare(estimateDocument(print));
  const auto pages = pagesOf(doc, 2);
  const PreparedPage& page = *pages[0];
  QString missing;
  // "Expozicíós idő:" is spelled as the sheet prints it. The counts 4 and 2 and the other values
  // come from the sample substance in estimate().
  QVERIFY2(inOrder(page.texts(),
                   {"Aceton", "Gyártó, forgalmazó megnevezése:", "Tűzveszélyességi besorolás:",
                    "Címkézési elemek:", "GHS02", "Expozíciónak kitett munkavállalók száma:", "Közvetlenül:",
                    "4", "Közvetve:", "2", "Milyen tevékenység során érintkezhet az anyaggal?*",
                    "Szervezetbe kerülés, érintkezés formája a testtel?",
                    "Kockázat szöveges meghatározása:", "Expozicíós idő:", "1 >2 óra/műszak/hét",
                    "Felhasznált éves mennyiség:", "20 liter", "Kockázatbecslés:", "**Valószínűség:"},
                   &missing),
           qPrintable(missing));
  QCOMPARE(int(picturesOf(page).size()), 1);
  // The consequences each under its level, the crosses beside the ticked ones.
  for (int level = 1; level <= 5; ++level) {
    const PreparedItem* number = exactText(page, QString("%1.").arg(level));
    QVERIFY(number);
  }
  const auto column = [&](const QString& text) {
    const PreparedItem* item = exactText(page, text);
    return item ? item->rect.left() : -1.0;
  };
  const PreparedItem* caption = exactText(page, "**Valószínűség:");
  std::vector<double> levelLeft;
  // The level numbers are the texts of the form "1." to "5." on the caption's line, within 0.5.
  // They are collected in item order, so levelLeft[k] is taken as level k + 1.
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::Text && qAbs(item.rect.top() - caption->rect.top()) < 0.5 &&
        QRegularExpression("^[1-5]\\.$").match(item.text).hasMatch())
      levelLeft.push_back(item.rect.left());
  QCOMPARE(int(levelLeft.size()), 5);
  // Consequence B goes under level 2, and D under level 5 even though level 5 is unticked.
  QCOMPARE(column("B. Lehetséges"), levelLeft[1]);
  QCOMPARE(column("D. Szinte kizárt"), levelLeft[4]);
  QStringList crossed;
  // A cross counts for level i + 1 when it lies on the caption's line, within 1, and starts right
  // of that level's number by less than 8.
  for (const PreparedItem& item : page.items)
    if (item.text == "X" && qAbs(item.rect.top() - caption->rect.top()) < 1)
      for (int i = 0; i < 5; ++i)
        if (item.rect.left() > levelLeft[size_t(i)] && item.rect.left() < levelLeft[size_t(i)] + 8)
          crossed << QString::number(i + 1);
  QCOMPARE(crossed, QStringList({"2", "4"}));

  // The footnotes, the rest of the sheet, in order, over its pages.
  QStringList texts;
  for (const PreparedPage* p : pages) texts << p->texts();
  // Everything from the consequence caption on, across all the sheet's pages, so that footnotes
  // moved to a second page are still found.
  QStringList after = texts.mid(texts.indexOf("***Várható következmény:"));
  const QStringList wanted{
      "* 1. Szállítás 2. Anyagmozgatás 3. Tárolás, raktározás 4. Felhasználás 5. Csomagolóanyag tárolása 6. "
      "Csomagolóanyag elszállítása 7. Egyéb veszély.",
      "**  1. A kockázat jelentéktelen, intézkedést nem igényel",
      "***   A. Elkerülhetetlen  B. Lehetséges  C. Nem valószínű, de előfordulhat  D. Szinte kizárt",
      "Veszélyes összetevők:",
      "Jellemző tulajdonság:",
      "Expozició (dózis) - hatáselemzés:",
      "Mért érték:",
      "12",
      "Határérték túllépés:",
      "Szemvédelem:",
      "Munkavégzés:"};
  // A footnote broken over two lines is read whole.
  const QString joined = after.join(" ");
  // Each wanted text is searched after the end of the previous match in the joined string, so
  // order is enforced across texts and line breaks.
  qsizetype from = 0;
  for (const QString& w : wanted) {
    const qsizetype at = joined.indexOf(w, from);
    QVERIFY2(at >= 0, qPrintable(w));
    from = at + w.size();
  }
  // Each risk level's text is expected somewhere after the caption, with its " \n" breaks compared
  // as single spaces.
  for (const QString& level : riskLevels())
    QVERIFY2(joined.contains(QString(level).replace(" \n", " ")), qPrintable(level));
}

void TestChemicalDocuments::summaryTable_data() {
  QTest::addColumn<QVariant>("direct");
  QTest::addColumn<QVariant>("indirect");
  QTest::addColumn<QString>("persons");
  // The persons column is direct plus indirect: 4 + 2 = 6.
  QTest::newRow("4 + 2") << QVariant("4") << QVariant("2") << "6";
  // An empty or null count counts as 0, so 3 + empty = 3 and NULL + 5 = 5. Surrounding blanks are
  // ignored, so " 12 " + 1 = 13.
  QTest::newRow("3 + empty") << QVariant("3") << QVariant("") << "3";
  QTest::newRow("NULL + 5") << QVariant() << QVariant("5") << "5";
  QTest::newRow("none") << QVariant("") << QVariant() << "0";
  QTest::newRow("with blanks") << QVariant(" 12 ") << QVariant("1") << "13";
}

// The summary: its header, then one numbered line per substance with the exposed persons.
void TestChemicalDocuments::summaryTable() {
  QFETCH(QVariant, direct);
  QFETCH(QVariant, indirect);
  QFETCH(QString, persons);
  EstimatePrint print = estimate();
  // Only the second substance (Etanol) is changed. The counts of the other two stay those of
  // estimate().
  print.substances[1]["exp_kozvetlen"] = direct;
  print.substances[1]["exp_kozvetve"] = indirect;
  const PreparedDocument doc = prepare(estimateDocument(print));
  const auto pages = pagesOf(doc, Parts{3}.summary());
  // Three substances must fit on one summary page.
  QCOMPARE(int(pages.size()), 1);
  const PreparedPage& page = *pages[0];
  QString missing;
  QVERIFY2(inOrder(page.texts(),
                   {"Veszélyes anyagok és készítmények összesítése", "Kockázatbecslés (munkáltató) neve,",
                    "Festékgyár Zrt.", "Címe:", "6720 Szeged Kárász u. 5.", "Elérhetőség, telefonszám:",
                    "62/123-456, 30/987-6543", "Dátum:", "2021. 03. 04.", "Sorsz."},
                   &missing),
           qPrintable(missing));
  // Each row must be exactly these five texts, left to right: number, name, manufacturer, persons
  // and quantity.
  const QStringList rows[] = {{"1", "Aceton", "Vegyiművek Kft.", "6", "20 liter"},
                              {"2", "Etanol", "Vegyiművek Kft.", persons, "20 liter"},
                              {"3", "Toluol", "Vegyiművek Kft.", "5", "20 liter"}};
  double previous = 0;
  for (const QStringList& row : rows) {
    const PreparedItem* name = exactText(page, row[1]);
    QVERIFY2(name, qPrintable(row[1]));
    QCOMPARE(lineOf(page, name), row);
    // Rows must follow in the order of the substances, each strictly lower than the one before.
    QVERIFY(name->rect.top() > previous);
    previous = name->rect.top();
  }
}

// A long name takes more lines in its cell; the ruled cells of its line grow with it and the
// next line starts below them.
void TestChemicalDocuments::summaryCellsGrowWithText() {
  EstimatePrint print = estimate();
  // A manufacturer name long enough to need more than two lines in its cell.
  print.substances[0]["gyarto"] =
      "Vegyiművek Kereskedelmi és Szolgáltató Korlátolt Felelősségű Társaság, Szeged, Dorozsmai út 10.";
  const PreparedDocument doc = prepare(estimateDocument(print));
  const PreparedPage& page = *pagesOf(doc, Parts{3}.summary())[0];
  const PreparedItem* first = exactText(page, "Aceton");
  const PreparedItem* second = exactText(page, "Etanol");
  QVERIFY(first && second);
  double lastLine = 0;
  // Texts starting between 80 and 130 from the left, from the first row's top to above the second
  // row, are read as the first row's manufacturer lines. lastLine is the lowest bottom among them.
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::Text && !item.text.isEmpty() && item.rect.left() > 80 &&
        item.rect.left() < 130 && item.rect.top() >= first->rect.top() &&
        item.rect.top() < second->rect.top())
      lastLine = std::max(lastLine, item.rect.bottom());
  QVERIFY(lastLine > first->rect.top() + 8);  // more than two lines
  int cells = 0;
  // A frame of the first row starts above the name's top and ends below it. All five such cells
  // must reach at least the last text line and end no lower than the second row's top.
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::Frame && item.rect.top() < first->rect.top() &&
        item.rect.bottom() > first->rect.top()) {
      ++cells;
      QVERIFY(item.rect.bottom() >= lastLine);
      QVERIFY(item.rect.bottom() <= second->rect.top());
    }
  QCOMPARE(cells, 5);
}

// The pictogram pages and the statement pages: their page counts, their texts in order and the
// source line on every statement page.
void TestChemicalDocuments::fixedParts() {
  const Parts parts{3};
  EstimatePrint print = estimate();
  const PreparedDocument doc = prepare(estimateDocument(print));
  const auto overview = pagesOf(doc, parts.pictograms());
  // The pictogram overview is three pages, with the heading and title repeated on each.
  QCOMPARE(int(overview.size()), 3);
  int pictures = 0;
  QStringList codes;
  for (const PreparedPage* page : overview) {
    QVERIFY(page->find("GHS/CLP (Globally Harmonised System"));
    QVERIFY(exactText(*page, "GHS szerinti áttekintés"));
    // The definitions of the classes under the headings of the first page.
    QCOMPARE(exactText(*page,
                       "A veszélyességi osztályok meghatározását az 1272/2008/EK rendelet I. melléklete "
                       "tartalmazza.") != nullptr,
             page == overview.front());
    pictures += int(picturesOf(*page).size());
    // Texts starting with "GHS0" are the codes; the "GHS/CLP …" heading does not match. They must
    // run from GHS01 to GHS09 across the pages.
    for (const QString& text : page->texts())
      if (text.startsWith("GHS0")) codes << text;
  }
  QCOMPARE(pictures, 9);
  QCOMPARE(codes,
           QStringList({"GHS01", "GHS02", "GHS03", "GHS04", "GHS05", "GHS06", "GHS07", "GHS08", "GHS09"}));
  // Each hazard class beside the pictogram of its number.
  for (const MarkEntry& entry : templateClasses()) {
    // "Nem veszélyes" has no pictogram. Every other class text starts with the two digits of its
    // pictogram: "02 - Tűzveszélyes anyag" belongs with GHS02.
    if (entry.text == "Nem veszélyes") continue;
    const QString code = "GHS" + entry.text.left(2);
    const PreparedPage* page = nullptr;
    // If a class text appears on more than one page, the last of those pages is used.
    for (const PreparedPage* p : overview)
      if (exactText(*p, entry.text)) page = p;
    QVERIFY2(page, qPrintable(entry.text));
    const PreparedItem* cls = exactText(*page, entry.text);
    const PreparedItem* pictogram = exactText(*page, code);
    QVERIFY2(pictogram, qPrintable(code));
    // In the box of the pictogram drawn nearest above it, under which its code stands.
    const PreparedItem* picture = nullptr;
    // The picture nearest above the class is the one whose top is at or above the class's top and
    // is the lowest of those.
    for (const PreparedItem* p : picturesOf(*page))
      if (p->rect.top() <= cls->rect.top() && (!picture || p->rect.top() > picture->rect.top())) picture = p;
    QVERIFY(picture);
    // The code must start at that picture's bottom or less than 5 below it. This ties the class to
    // the box of the matching pictogram.
    QVERIFY2(
        pictogram->rect.top() >= picture->rect.bottom() && pictogram->rect.top() < picture->rect.bottom() + 5,
        qPrintable(entry.text));
  }

  const auto statements = pagesOf(doc, parts.statements());
  QVERIFY(!statements.empty());
  QStringList texts;
  for (const PreparedPage* page : statements) texts << page->texts();
  QString missing;
  // The H statements, the supplementary EUH statements and the P statements follow in this order,
  // each under its heading.
  QVERIFY2(inOrder(texts,
                   {"Figyelmeztető mondatok", "H200", "Instabil robbanóanyagok.", "H201",
                    "Kiegészítő veszélyességi információk", "EUH014", "Vízzel hevesen reagál.",
                    "Óvintézkedésre vonatkozó mondatok", "P101", "P102", "P301+P310"},
                   &missing),
           qPrintable(missing));
  // The source and licence under the statements of every page.
  const QString source = statementSource(PhraseScheme::HP);
  // Only the first 40 characters of the source's first line are searched for, so a line of the
  // source that wraps in print still matches.
  const QString firstLine = source.section('\n', 0, 0).left(40);
  for (const PreparedPage* page : statements) {
    const PreparedItem* line = page->find(firstLine);
    QVERIFY(line);
    // The statements on each page, represented by H200 and P102, must end above the source line.
    for (const PreparedItem& item : page->items)
      if (item.text == "P102" || item.text == "H200") QVERIFY(item.rect.bottom() < line->rect.top());
  }

  // The full list runs over more pages, each with its source line; the pictogram pages stay three.
  print.statements = deliveredStatements();
  // Without the delivered statement list the remaining checks are skipped, not failed.
  if (print.statements.empty()) QSKIP("the statement list of new databases was not found");
  const PreparedDocument full = prepare(estimateDocument(print));
  QCOMPARE(int(pagesOf(full, parts.pictograms()).size()), 3);
  const auto fullStatements = pagesOf(full, parts.statements());
  // The full list must need more than three pages, each with its source line, while the pictogram
  // part stays three pages.
  QVERIFY(fullStatements.size() > 3);
  for (const PreparedPage* page : fullStatements) QVERIFY(page->find(firstLine));
  QStringList printedCodes;
  // Every text that equals a statement code is counted. The total must equal the number of
  // statements, so each code is printed once and none is left out.
  for (const PreparedPage* page : fullStatements)
    for (const PreparedItem& item : page->items)
      for (const Statement& s : print.statements)
        if (item.text == s.kod) printedCodes << s.kod;
  QCOMPARE(printedCodes.size(), qsizetype(print.statements.size()));
}

// No text runs past its box (where it would be cut off): the longest combined P codes, the
// requirement lines, captions and values of the sheets, on every page of the documents.
// Every page of the estimate, whatever part it belongs to, carries its number and the number of
// pages at its foot, below everything else on it.
void TestChemicalDocuments::everyEstimatePageNumbered() {
  EstimatePrint print = estimate();
  // The delivered statement list makes the estimate long enough to check numbering over many
  // pages.
  print.statements = deliveredStatements();
  const PreparedDocument doc = prepare(estimateDocument(print));
  QVERIFY(doc.pageCount() > 10);
  for (int p = 0; p < doc.pageCount(); ++p) {
    const PreparedPage& page = doc.pages[size_t(p)];
    // Pages are numbered over the whole composite document: page 3 of 40 is "3. / 40 oldal".
    const QString number = QString("%1. / %2 oldal").arg(p + 1).arg(doc.pageCount());
    const PreparedItem* item = exactText(page, number);
    QVERIFY2(item, qPrintable(number + "\n" + page.texts().join('\n')));
    // Within the bottom margin (9 mm on the substance sheets, 12 mm elsewhere).
    QVERIFY2(item->rect.bottom() <= page.size.height() - 9 + 0.01, qPrintable(number));
    // Except for lines, every item must end above the page number's top, again with 0.01 of slack.
    for (const PreparedItem& other : page.items)
      if (&other != item && other.kind != PreparedItem::Kind::Line)
        QVERIFY2(other.rect.bottom() <= item->rect.top() + 0.01, qPrintable(number + ": " + other.text));
  }
}

// The legal texts come from the text files of the program folder (Windows-1250, as delivered),
// so that an office can put in the official wording; without a usable file the reference
// sentence is printed.
void TestChemicalDocuments::legalTextsFromTheProgramFolder_data() {
  QTest::addColumn<int>("which");
  // A null array writes no file, "<folder>" makes a directory in the file's place, and any other
  // content is written as it is.
  QTest::addColumn<QByteArray>("content");  // null: no file
  QTest::addColumn<QStringList>("printed");
  // The office text is written in Windows-1250 with CRLF line ends. Each line must come out as a
  // separate text without the line end.
  const QByteArray duties = kit::text::toCp1250(
      QString("(1) A munkáltató köteles a veszélyes anyaggal végzett tevékenységet értékelni.\r\n"
              "(2) Az értékelést a munkáltató írásban rögzíti, és évente felülvizsgálja.\r\n"));
  QTest::newRow("duties as the office words them")
      << int(LegalText::EmployerDuties) << duties
      << QStringList{"(1) A munkáltató köteles a veszélyes anyaggal végzett tevékenységet értékelni.",
                     "(2) Az értékelést a munkáltató írásban rögzíti, és évente felülvizsgálja."};
  QTest::newRow("duties without the file")
      << int(LegalText::EmployerDuties) << QByteArray()
      << QStringList{
             "A munkáltató kötelezettségeit e törvény 19. § (1), (2), (5) és (6) bekezdése határozza meg."};
  // A file of only blanks and line ends counts as unusable and falls back to the reference
  // sentence.
  QTest::newRow("duties from a file of blanks")
      << int(LegalText::EmployerDuties) << QByteArray(" \r\n\r\n")
      << QStringList{
             "A munkáltató kötelezettségeit e törvény 19. § (1), (2), (5) és (6) bekezdése határozza meg."};
  // A folder where the file should be cannot be read as text.
  QTest::newRow("duties unreadable")
      << int(LegalText::EmployerDuties) << QByteArray("<folder>")
      << QStringList{
             "A munkáltató kötelezettségeit e törvény 19. § (1), (2), (5) és (6) bekezdése határozza meg."};
  // A single line without a line end is printed as one text.
  QTest::newRow("class definitions as the office words them")
      << int(LegalText::HazardClassDefinitions)
      << kit::text::toCp1250(
             QString("Robbanóanyag: szilárd vagy folyékony anyag, amely kémiai reakcióval gázt fejleszt."))
      << QStringList{"Robbanóanyag: szilárd vagy folyékony anyag, amely kémiai reakcióval gázt fejleszt."};
  QTest::newRow("class definitions without the file")
      << int(LegalText::HazardClassDefinitions) << QByteArray()
      << QStringList{
             "A veszélyességi osztályok meghatározását az 1272/2008/EK rendelet I. melléklete tartalmazza."};
}

void TestChemicalDocuments::legalTextsFromTheProgramFolder() {
  QFETCH(int, which);
  QFETCH(QByteArray, content);
  QFETCH(QStringList, printed);
  // The column holds an int so that QTest can store it, and it is cast back to the enum here.
  const LegalText text = LegalText(which);
  // The temporary folder and everything written into it are removed when the test ends.
  QTemporaryDir folder;
  // The minta subfolder is created before any file or directory is made.
  QVERIFY(QDir(folder.path()).mkpath("minta"));
  if (content == "<folder>") {
    // A directory at the file's path can't be opened as a text file.
    QVERIFY(QDir(folder.path()).mkpath(legalTextFile(text)));
  } else if (!content.isNull()) {
    QFile file(folder.filePath(legalTextFile(text)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  // The program folder is global state. It is reset right after preparing and before any check, so
  // a failing check can't leave it set for later tests.
  kit::sys::setProgramFolder(folder.path());
  const PreparedDocument doc = prepare(estimateDocument(estimate()));
  kit::sys::setProgramFolder({});
  // Where the text stands: under the Act's heading on the estimate page, under the headings of
  // the pictogram overview's first page.
  const PreparedPage& page =
      text == LegalText::EmployerDuties ? *pagesOf(doc, 1)[0] : *pagesOf(doc, Parts{3}.pictograms())[0];
  const QString above = text == LegalText::EmployerDuties ? "2000. évi XXV. törvény a kémiai biztonságról "
                                                          : "GHS szerinti áttekintés";
  const PreparedItem* heading = exactText(page, above);
  QVERIFY(heading);
  // Each expected line must start below the heading and below the line before it.
  double previous = heading->rect.top();
  for (const QString& line : printed) {
    const PreparedItem* item = exactText(page, line);
    QVERIFY2(item, qPrintable(line + "\n" + page.texts().join('\n')));
    QVERIFY(item->rect.top() > previous);
    previous = item->rect.top();
  }
}

void TestChemicalDocuments::nothingCut() {
  EstimatePrint print = estimate();
  print.statements = deliveredStatements();
  Row t = templateRow();
  // Every pictogram is set and the catalogue row fills activities in both columns, so that the
  // widest layouts are measured.
  for (int i = 1; i <= 9; ++i) t[QString("cimkezes_%1").arg(i)] = true;
  const Row c{{"nev", "Sósav"},
              {"tevekenyseg2", "2. Anyagmozgatás"},
              {"tevekenyseg6", "6. Csomagoló anyag elszállítása"},
              {"tevekenyseg7", "7. Egyéb veszély"}};
  // The three documents are prepared once and checked page by page.
  const std::pair<const char*, PreparedDocument> documents[] = {
      {"estimate", prepare(estimateDocument(print))},
      {"template", prepare(templateSheet(t))},
      {"catalogue", prepare(catalogueSheet(c, QDate(2024, 5, 6)))}};
  for (const auto& [name, doc] : documents)
    for (int p = 0; p < doc.pageCount(); ++p)
      for (const PreparedItem& item : doc.pages[p].items)
        if (item.kind == PreparedItem::Kind::Text)
          QVERIFY2(widthMm(item.text, item.font) <= item.rect.width() + 0.2,
                   qPrintable(QString("%1, page %2: %3").arg(name).arg(p + 1).arg(item.text)));
}

// Creates the application and runs every private slot of the class, with each data-driven slot run
// once per row.
QTEST_MAIN(TestChemicalDocuments)
#include "test_chemical_documents.moc"
