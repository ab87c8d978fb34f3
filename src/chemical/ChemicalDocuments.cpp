/*
 * Lays out the printed sheets of chemical substances as report bands, measured in millimetres
 * across a 183 mm column: a catalogue substance's sheet, a template's sheet, and the multi-part
 * risk estimate. Small builders create elements such as labelled lines, check boxes, ruled tables
 * and pictogram rows, and return bands whose height covers their lowest element. The public
 * functions stack these bands with sequence() into a Report's detail and wrap the reports into a
 * Document. The estimate puts together six kinds of report and then gives each of them a page
 * footer with a running page number. Pictogram images are drawn once and cached for the rest of
 * the run.
 */
#include "ChemicalDocuments.h"

#include <QFont>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "ChemicalRules.h"
#include "LegalTexts.h"
#include "Pictograms.h"
#include "kit/report/DocumentPieces.h"
#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/text/TextHelpers.h"

namespace chemical {

using namespace kit::report;
using namespace kit::report::pieces;

namespace {

// The printable width of an A4 portrait page with 15 + 12 mm margins.
constexpr double kWidth = 183;
// The labelled lines: the caption at the left, the value from kValueLeft.
constexpr double kCaptionWidth = 70, kValueLeft = 72;
// The ruled blocks (components, protective equipment, measures): the caption column.
constexpr double kBlockCaption = 42;

// ---------------------------------------------------------------------------------------------
// The values of a row

// Postal code, settlement and street of a partner or site, separated by blanks.
QString addressOf(const Row& row) {
  return joined({textOf(row, QStringLiteral("isz")), textOf(row, QStringLiteral("telepules")),
                 textOf(row, QStringLiteral("cim"))},
                QStringLiteral(" "));
}

// A caption of a list kept over lines ("…ugyan, \nde nem sürgősséggel") on one line.
QString oneLine(const QString& caption) {
  // Each piece is trimmed before joining, so the blanks around a break do not pile up: "x, \nde y"
  // becomes "x, de y".
  QStringList parts = caption.split(QLatin1Char('\n'));
  for (QString& part : parts) part = part.trimmed();
  return parts.join(QLatin1Char(' '));
}

// ---------------------------------------------------------------------------------------------
// Elements

// A check box, crossed when the flag is set.
void checkBox(Band& band, bool checked, double x, double y) {
  // The box is a 3.8 mm square. The X is set 0.3 mm higher in a 4.2 mm tall rect, which centres
  // the 8.5 pt glyph inside the frame.
  band.elements.push_back(frame({x, y, 3.8, 3.8}));
  if (checked)
    band.elements.push_back(single(QStringLiteral("X"), {x, y - 0.3, 3.8, 4.2}, 8.5, true, Qt::AlignHCenter));
}

// The name of the substance as the title of its sheet.
Band titleBand(const QString& name, double pointSize = 14) {
  // The text starts at y 0, so its height is also its bottom. The band adds 2.5 mm of space below
  // the title.
  const Element t = wrapped(name, 0, 0, kWidth, pointSize, true, Qt::AlignHCenter | Qt::AlignTop);
  return Band{t.rect.height() + 2.5, {t}};
}

// A caption in bold above what belongs to it.
// A caption of one line keeps its text as it is, trailing blank included.
Band heading(const QString& caption, double gapAbove = 2, double pointSize = 9.5) {
  Element e = wrapped(caption, 0, gapAbove, kWidth, pointSize, true);
  if (breakLines(caption, e.font, kWidth, true).size() == 1) e.wordWrap = false;
  // The band height is the bottom of the caption (gapAbove plus its text height) plus 1 mm, so the
  // next band starts just under the caption.
  return Band{e.rect.bottom() + 1, {e}};
}

// A caption with its value beside it; a long caption or value takes more lines, a value longer
// than a page continues on the next.
Band dataLine(const QString& caption, const QString& value, double captionWidth = kCaptionWidth) {
  // The caption wraps in a column 2 mm narrower than captionWidth. The value starts 2 mm right of
  // that column and runs to the right edge: with the default 70 it starts at 72 (kValueLeft) and
  // is 111 mm wide, ending at 183.
  const Element c = wrapped(caption, 0, 0, captionWidth - 2, 9);
  Element v = wrapped(value, captionWidth + 2, 0, kWidth - captionWidth - 2, 9, true);
  // Stretch lets the value grow past its measured height. The band height is the taller of caption
  // and value plus 0.4 mm.
  v.stretch = true;
  return Band{std::max(c.rect.height(), v.rect.height()) + 0.4, {c, v}};
}

// A memo of the catalogue as typed, its line breaks kept, continued on the next pages when
// long.
Band formattedText(const QString& stored) {
  // The text document is held by a shared_ptr, so every copy of the element made while the report
  // is laid out draws the same document.
  auto document = std::make_shared<QTextDocument>();
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(9);
  document->setDefaultFont(f);
  document->setDocumentMargin(0);
  // Trimming drops blank lines at the start and end of the memo, while the breaks inside it stay.
  document->setPlainText(stored.trimmed());
  Element e;
  e.kind = Element::Kind::RichText;
  // The 4 mm height is only a start: the element stretches to the document's height.
  e.rect = {4, 0, kWidth - 4, 4};
  e.richText = std::move(document);
  e.stretch = true;
  Band band{5, {e}};
  // With keepTogether off the engine may split this band across pages, which is what lets a long
  // memo run on.
  band.keepTogether = false;
  return band;
}

// ---------------------------------------------------------------------------------------------
// Ruled blocks

// One row of a ruled table: cells of the given widths with their texts (the first one plain,
// the others bold when `boldValues`), as high as the tallest cell.
Band tableRow(const std::vector<double>& widths, const QStringList& cells, double pointSize = 8,
              bool boldValues = true, bool boldFirst = false) {
  // Each cell is measured at its width less 2 mm (1 mm padding on each side). The row height is
  // the tallest text plus 1.1 mm, that is 0.55 mm above and below, matching the 0.55 mm offset at
  // which the text is drawn. cells.value returns an empty string for a missing cell, so a short
  // list leaves the last cells empty.
  double height = 0;
  for (size_t i = 0; i < widths.size(); ++i)
    height = std::max(
        height, textHeight(cells.value(int(i)), widths[i] - 2, pointSize, i == 0 ? boldFirst : boldValues));
  height += 1.1;
  Band band{height};
  double x = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    // Every frame takes the full row height, so the rules of neighbouring cells line up even when
    // only one cell wraps.
    band.elements.push_back(frame({x, 0, widths[i], height}));
    band.elements.push_back(
        wrapped(cells.value(int(i)), x + 1, 0.55, widths[i] - 2, pointSize, i == 0 ? boldFirst : boldValues));
    x += widths[i];
  }
  return band;
}

// The hazardous components: one row per property, one column per component.
Band componentsBlock(const Row& row, const QStringList& rowCaptions,
                     const std::function<QString(int component, int property)>& column) {
  // The four component columns share what the caption column leaves: (183 − 42) / 4 = 35.25 mm
  // each.
  const double cell = (kWidth - kBlockCaption) / 4;
  const std::vector<double> widths{kBlockCaption, cell, cell, cell, cell};
  std::vector<Band> rows{heading(QStringLiteral("Veszélyes összetevők"), 1)};
  for (int p = 0; p < rowCaptions.size(); ++p) {
    QStringList cells{rowCaptions[p]};
    // Components are numbered 1 to 4, properties from 0. The lambda turns the pair into the column
    // name read from the row.
    for (int c = 1; c <= 4; ++c) cells << textOf(row, column(c, p));
    rows.push_back(tableRow(widths, cells));
  }
  // Kept together on one page with its heading.
  Band block{0};
  // The heading and the rows are merged into one band by shifting each element down by the height
  // of the bands above it. The engine then sees a single band rather than separate rows.
  double y = 0;
  for (const Band& b : rows) {
    for (Element e : b.elements) {
      e.rect.translate(0, y);
      block.elements.push_back(e);
    }
    y += b.height;
  }
  block.height = y;
  return block;
}

// A block of texts with a caption of three lines at the left ("Egyéni" "védőeszköz"
// "biztosítása:"), one ruled row per text.
Band captionedBlock(const QStringList& leftCaption, const std::vector<std::pair<QString, QString>>& lines,
                    const Row& row) {
  constexpr double labelWidth = 36;
  // The value column takes what is left after the 42 mm caption and the 36 mm label: 183 − 42 − 36
  // = 105 mm.
  const double valueWidth = kWidth - kBlockCaption - labelWidth;
  Band block{0};
  double y = 0;
  for (const auto& [label, column] : lines) {
    const QString value = textOf(row, column);
    // A row is as tall as its taller text (label or bold value) plus 1.1 mm padding.
    const double h =
        std::max(textHeight(label, labelWidth - 2, 8), textHeight(value, valueWidth - 2, 8, true)) + 1.1;
    block.elements.push_back(frame({kBlockCaption, y, labelWidth, h}));
    block.elements.push_back(wrapped(label, kBlockCaption + 1, y + 0.55, labelWidth - 2, 8));
    block.elements.push_back(frame({kBlockCaption + labelWidth, y, valueWidth, h}));
    block.elements.push_back(
        wrapped(value, kBlockCaption + labelWidth + 1, y + 0.55, valueWidth - 2, 8, true));
    y += h;
  }
  // The left caption needs one 9 pt bold line per entry plus 2 mm. For three entries that can be
  // taller than the rows, and then the block takes the caption's height instead.
  const double captionHeight = leftCaption.size() * lineHeight(font(9, true)) + 2;
  y = std::max(y, captionHeight);
  // The left caption first, as it is read.
  std::vector<Element> rows = std::move(block.elements);
  block.elements = {frame({0, 0, kBlockCaption, y})};
  for (int i = 0; i < leftCaption.size(); ++i)
    block.elements.push_back(
        single(leftCaption[i], {1, 1 + i * lineHeight(font(9, true)), kBlockCaption - 2, 4.5}, 9, true));
  block.elements.insert(block.elements.end(), rows.begin(), rows.end());
  // 1.5 mm of space separates this block from the next band.
  block.height = y + 1.5;
  return block;
}

Band protectiveEquipmentBlock(const Row& row) {
  return captionedBlock(
      {QStringLiteral("Egyéni"), QStringLiteral("védőeszköz"), QStringLiteral("biztosítása:")},
      {{QStringLiteral("Szemvédelem:"), QStringLiteral("ev_szem")},
       {QStringLiteral("Légzésvédelem:"), QStringLiteral("ev_legzes")},
       {QStringLiteral("Kézvédelem"), QStringLiteral("ev_kez")},
       {QStringLiteral("Lábvédelem:"), QStringLiteral("ev_lab")},
       {QStringLiteral("Testvédelem:"), QStringLiteral("ev_test")}},
      row);
}

// The storage text (int_tarol) is not printed.
Band measuresBlock(const Row& row) {
  return captionedBlock({QStringLiteral("Intézkedés"), QStringLiteral("szükséges-"), QStringLiteral("sége:")},
                        {{QStringLiteral("Szembe kerülve:"), QStringLiteral("int_szem")},
                         {QStringLiteral("Belégzés esetén:"), QStringLiteral("int_legzes")},
                         {QStringLiteral("Bőrrel érintkezve:"), QStringLiteral("int_bor")},
                         {QStringLiteral("Lenyelés esetén:"), QStringLiteral("int_nyeles")},
                         {QStringLiteral("Munkavégzés:"), QStringLiteral("int_munka")}},
                        row);
}

// The components of a template or an estimate's substance: v1_nev … v4_mk.
Band templateComponents(const Row& row) {
  // The lambda builds the column name from the component number and the property: component 2,
  // property 4 gives "v2_mk". The five row captions must stay in step with these five properties,
  // because the caption index selects the property.
  static const char* const properties[] = {"nev", "mennyiseg", "ak", "ck", "mk"};
  return componentsBlock(
      row,
      {QStringLiteral("Veszélyes összetevők:"), QStringLiteral("Koncentrátum (%)"),
       QStringLiteral("AK-érték (mg/m3)"), QStringLiteral("CK-érték (mg/m3)"),
       QStringLiteral("MK-érték (mg/m3)")},
      [](int c, int p) { return QStringLiteral("v%1_%2").arg(c).arg(QLatin1String(properties[p])); });
}

// ---------------------------------------------------------------------------------------------
// Pictograms

// The pictograms at print resolution, drawn once for the program run.
QImage pictogramPicture(const QString& code) {
  // A function-local static cache keyed by code, so each pictogram is drawn only once for the run;
  // later calls return the stored QImage.
  static QHash<QString, QImage> drawn;
  auto found = drawn.find(code);
  if (found == drawn.end()) found = drawn.insert(code, pictogramImage(code, 240));
  return *found;
}

// A row of pictograms, each with its code and printed name below, in cells of `cell` mm.
Band pictogramRow(const std::vector<Pictogram>& shown, double left, double cell, double image) {
  Band band{0};
  double bottom = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    // Each pictogram takes one cell of width `cell`, with the image centred in it: in
    // pictogramChart's 183 / 9 ≈ 20.3 mm cells a 17 mm image sits about 1.7 mm in from the cell's
    // left edge.
    const double x = left + double(i) * cell;
    band.elements.push_back(
        picture(pictogramPicture(shown[i].code), {x + (cell - image) / 2, 0, image, image}));
    // The code sits 0.5 mm under the image and the wrapped name starts 4.3 mm under it. The band
    // is as tall as the lowest name plus 1.5 mm.
    band.elements.push_back(single(shown[i].code, {x, image + 0.5, cell, 4}, 7.5, true, Qt::AlignHCenter));
    const Element name =
        wrapped(shown[i].printedName, x, image + 4.3, cell, 7, false, Qt::AlignHCenter | Qt::AlignTop);
    bottom = std::max(bottom, name.rect.bottom());
    band.elements.push_back(name);
  }
  band.height = bottom + 1.5;
  return band;
}

// "Címkézési elemek:" with the pictograms whose flags are set.
Band labelElements(const Row& row) {
  // Only pictograms whose flag column is set on the row are printed, in the order pictograms()
  // lists them.
  std::vector<Pictogram> shown;
  for (const Pictogram& p : pictograms())
    if (flagOf(row, p.flag)) shown.push_back(p);
  const Element caption = single(QStringLiteral("Címkézési elemek:"), {0, 0, kCaptionWidth - 2, 5});
  // With no flag set, the band holds just the caption in 6 mm.
  if (shown.empty()) return Band{6, {caption}};
  // Pictograms start at the value column in 20 mm cells with 13 mm images. The caption is put at
  // the front of the element list.
  Band band = pictogramRow(shown, kValueLeft, 20, 13);
  band.elements.insert(band.elements.begin(), caption);
  return band;
}

// ---------------------------------------------------------------------------------------------
// The lines of a template's sheet

std::vector<Band> templateHeadLines(const Row& row) {
  // The column names are plain ASCII. The captions hold accented letters and the „” quotes, so
  // they are decoded as UTF-8 where they are used.
  const std::pair<const char*, const char*> lines[] = {
      {"Gyártó, forgalmazó megnevezése:", "gyarto"},
      {"Halmazállapota:", "halmazallapot"},
      {"Figyelmeztető „H”-mondat száma:", "h_mondat"},
      {"Óvintézkedésre vonatkozó „P”-mondat száma:", "p_mondat"},
      {"Veszély jelölése:", "veszely"},
      {"Veszély jellege:", "veszely_jelleg"},
      {"Tűzveszélyességi besorolás:", "tuzosztaly"},
  };
  std::vector<Band> bands;
  for (const auto& [caption, column] : lines)
    bands.push_back(
        dataLine(QString::fromUtf8(caption), printedColumnText(QLatin1String(column), textOf(row, column))));
  return bands;
}

// "Milyen tevékenység során érintkezhet az anyaggal?" with the seven activities as check boxes
// "1." … "7." and their names in two columns (1–4, 5–7); on an estimate's sheet the caption
// carries the mark of its footnote.
Band activities(const Row& row, bool footnoted) {
  const QString text = QStringLiteral("Milyen tevékenység során érintkezhet az anyaggal?");
  const Element caption = wrapped(footnoted ? text + QLatin1Char('*') : text, 0, 0, kCaptionWidth - 2, 9);
  constexpr double column = 56, rowHeight = 4.7;
  // The band is at least four activity rows high (4 × 4.7 = 18.8 mm) plus 1 mm, even when the
  // caption takes fewer lines.
  Band band{std::max(caption.rect.height(), 4 * rowHeight) + 1, {caption}};
  const QStringList names = templateActivities();
  for (int i = 0; i < 7; ++i) {
    // Activities 1–4 fill the first column at kValueLeft and 5–7 fill the second, 56 mm further
    // right. Activity 5 (i = 4), for example, lands at x 128 and y 0. Each row shows the number, a
    // check box read from flag column "tevekenyseg_N" and the name in the remaining 45 mm.
    const double x = kValueLeft + (i < 4 ? 0 : column), y = (i % 4) * rowHeight;
    band.elements.push_back(single(QStringLiteral("%1.").arg(i + 1), {x, y, 5, 4.5}, 9));
    checkBox(band, flagOf(row, QStringLiteral("tevekenyseg_%1").arg(i + 1)), x + 5, y + 0.2);
    // names.value returns an empty string when templateActivities lists fewer than seven names.
    band.elements.push_back(single(names.value(i).trimmed(), {x + 10.5, y, column - 11, 4.5}, 8.5));
  }
  return band;
}

// ---------------------------------------------------------------------------------------------
// The estimate's parts

Report coverReport(const EstimatePrint& print) {
  Report r;
  // The band starts at 200 mm, but its height is replaced at the end by the bottom of the last
  // text plus 2 mm.
  Band band{200};
  double y = 40;
  // Each call centres a text at the running y and moves y to its bottom plus `after`. This leaves
  // the fixed gaps of 18 mm under the partner's address and 40 mm under the site's address.
  auto centred = [&](const QString& t, double pointSize, bool bold, double after) {
    const Element e = wrapped(t, 0, y, kWidth, pointSize, bold, Qt::AlignHCenter | Qt::AlignTop);
    band.elements.push_back(e);
    y = e.rect.bottom() + after;
  };
  centred(textOf(print.partner, QStringLiteral("nev")), 18, true, 2);
  centred(addressOf(print.partner), 12, false, 18);
  centred(QStringLiteral("Telephely"), 12, false, 3);
  centred(textOf(print.site, QStringLiteral("nev")), 15, true, 2);
  centred(addressOf(print.site), 12, false, 40);
  centred(QStringLiteral("Veszélyes anyagok kockázatbecslése"), 20, true, 0);
  band.height = y + 2;
  r.detail = band;
  return r;
}

// The regulations the estimate is made by, line by line as printed.
const QStringList& requirementLines() {
  // The list is built once, on first use. The lines are broken by hand, and the indented lines
  // continue the regulation above them.
  static const QStringList lines{
      QStringLiteral("- A többször módosított 1993. évi XCIII. törvény a munkavédelemről"),
      QStringLiteral("- A többször módosított 1996. évi XXXI. törvény a tűz elleni védekezésről, a műszaki "
                     "mentésről és"),
      QStringLiteral("   a tűzoltóságról"),
      QStringLiteral("- 2000. évi XXV. törvény a kémiai biztonságról"),
      QStringLiteral("- 54/2014. (XII. 5.) BM rendelet - az Országos Tűzvédelmi Szabályzatról"),
      QStringLiteral(
          "- 10/2016. (IV. 5.) NGM rendelet a munkaeszközök és használatuk biztonsági és egészségügyi "),
      QStringLiteral("   követelményeinek minimális szintjéről."),
      QStringLiteral(
          "- 65/1999. (XII. 22.) EüM r. a munkavállalók a munkahelyen történő egyéni védőeszköz használa-"),
      QStringLiteral("   tának minimális biztonsági és egészségvédelmi követelményeiről"),
      QStringLiteral("- 25/2000. (IX. 30.) EüM-SzCsM együttes r. a munkahelyek kémiai biztonságáról"),
      QStringLiteral(
          "- 44/2000. XII.27.) r. a veszélyes anyagokkal és a veszélyes készítményekkel kapcsolatos egyes "),
      QStringLiteral("   eljárások, illetve tevékenységek részletes szabályairól."),
      QStringLiteral(
          "- 3/2002. (II.8.) SzCsM-EüM együttes r., a munkahelyek munkavédelmi követelményeinek mini-"),
      QStringLiteral("   mális szintjéről"),
      QStringLiteral(
          "- 1272/2008/EK rendelet az anyagok és keverékek osztályozásáról, címkézéséről és csomago-"),
      QStringLiteral("   lásáról"),
  };
  return lines;
}

// Shared by the estimate page's pictogram heading and the pictogram overview's page header.
const QString kGhsHeading = QStringLiteral(
    "GHS/CLP (Globally Harmonised System of Classification and Labelling of Chemicals) veszély jelképek");

// The three signatures: the name over the rule's caption.
Band signatureRow(const Row& estimate) {
  const std::pair<QString, QString> signatures[] = {
      {textOf(estimate, QStringLiteral("munkavedelmis")), QStringLiteral("munkavédelmi tanácsadó")},
      {textOf(estimate, QStringLiteral("vegezte")), QStringLiteral("foglalkozás-egészségügyi orvos")},
      {textOf(estimate, QStringLiteral("vezeto")), textOf(estimate, QStringLiteral("vezetomegsz"))},
  };
  // The three signatures share the width: 183 / 3 = 61 mm columns with 53 mm inner width, starting
  // at x 4, 65 and 126.
  constexpr double column = kWidth / 3, inner = column - 8;
  Band band{0};
  double bottom = 0;
  for (int i = 0; i < 3; ++i) {
    const double x = i * column + 4;
    // The rule is 18 mm down to leave room for a signature above it. The name is printed just
    // under the rule and the caption under the name. The third caption comes from the row
    // (vezetomegsz), not from fixed text.
    band.elements.push_back(rule(x, 18, inner));
    const Element name = wrapped(signatures[i].first, x, 19, inner, 9, true, Qt::AlignHCenter | Qt::AlignTop);
    const Element caption = wrapped(signatures[i].second, x, name.rect.bottom() + 0.3, inner, 8.5, false,
                                    Qt::AlignHCenter | Qt::AlignTop);
    bottom = std::max(bottom, caption.rect.bottom());
    band.elements.push_back(name);
    band.elements.push_back(caption);
  }
  band.height = bottom + 2;
  return band;
}

Report estimatePageReport(const EstimatePrint& print) {
  const Row& e = print.estimate;
  // This page uses a 62 mm caption column instead of the default 70.
  constexpr double caption = 62;
  std::vector<Band> body{
      titleBand(QStringLiteral("Veszélyes anyag/készítmény/keverék kockázatbecslése"), 13)};
  body.push_back(dataLine(QStringLiteral("Kockázatbecslés (munkáltató) neve,"),
                          textOf(print.partner, QStringLiteral("nev")), caption));
  // The leading blank makes this caption read as the continuation of the line above.
  body.push_back(dataLine(QStringLiteral(" helyszíne:"), addressOf(print.site), caption));
  body.push_back(dataLine(QStringLiteral("Kockázatbecslés dátuma:"),
                          textOf(e, QStringLiteral("datum_keltido")), caption));
  body.push_back(dataLine(QStringLiteral("Kockázatbecslést készítette:"),
                          textOf(e, QStringLiteral("munkavedelmis")), caption));
  body.push_back(
      dataLine(QStringLiteral("Adatokat közölte:"), textOf(e, QStringLiteral("adatszolg")), caption));

  body.push_back(heading(QStringLiteral("Követelmény jegyzék:"), 3));
  Band list{0};
  const double lh = lineHeight(font(8.5));
  // Each line is printed on a single line at 4 mm indent, one line height under the previous one,
  // because the breaks are already in requirementLines.
  for (const QString& line : requirementLines()) {
    list.elements.push_back(single(line, {4, list.height, kWidth - 4, lh}, 8.5));
    list.height += lh;
  }
  list.height += 1;
  body.push_back(list);

  // The duties of the employer under § 19 of the Act, as the office's text file words them (a
  // reference to the paragraphs without it); a long text continues on the next page.
  body.push_back(heading(QStringLiteral("2000. évi XXV. törvény a kémiai biztonságról "), 3));
  // The text is a flowing element inside its own band, and keepTogether is off so that the band
  // may be split across pages.
  const Element duties = flowing(legalText(LegalText::EmployerDuties), 4, 0, kWidth - 4, 9);
  Band dutiesBand{duties.rect.bottom() + 1, {duties}};
  dutiesBand.keepTogether = false;
  body.push_back(dutiesBand);

  body.push_back(heading(kGhsHeading, 4));
  body.push_back(pictogramChart(kWidth));
  body.push_back(gap(6));
  // The signatures come 6 mm below the pictogram chart.
  body.push_back(signatureRow(e));

  Report r;
  r.detail = sequence(std::move(body));
  return r;
}

// The level footnote: the five level captions, each on its own line.
Band levelFootnote() {
  Band band{0};
  const QStringList levels = riskLevels();
  for (int i = 0; i < levels.size(); ++i) {
    // The first level line carries "**", the mark that riskEstimate puts on "Valószínűség:". The
    // later lines are indented by the same width, so the captions line up under each other.
    const QString line = (i == 0 ? QStringLiteral("**  ") : QStringLiteral("     ")) + oneLine(levels[i]);
    const Element e = wrapped(line, 0, band.height, kWidth, 6.5);
    band.elements.push_back(e);
    // Each caption is placed at the bottom of the one before it, so the band grows line by line.
    band.height = e.rect.bottom();
  }
  band.height += 0.5;
  return band;
}

Band activityFootnote() {
  QStringList numbered;
  const QStringList names = templateActivities();
  for (int i = 0; i < names.size(); ++i)
    numbered << QStringLiteral("%1. %2").arg(i + 1).arg(names[i].trimmed());
  // One wrapped paragraph, "* 1. … 2. … .", explaining the "*" that activities() adds to its
  // caption when footnoted.
  const Element e =
      wrapped(QStringLiteral("* ") + numbered.join(QLatin1Char(' ')) + QLatin1Char('.'), 0, 1, kWidth, 6.5);
  return Band{e.rect.bottom() + 0.5, {e}};
}

Band consequenceFootnote() {
  // The "***" mark matches the "***Várható következmény:" caption in riskEstimate.
  const Element e =
      wrapped(QStringLiteral("***   ") + consequences().join(QStringLiteral("  ")), 0, 0, kWidth, 6.5);
  return Band{e.rect.bottom() + 1, {e}};
}

// "Kockázatbecslés:" with the five levels ticked or not and the consequence under each.
Band riskEstimate(const Row& row) {
  constexpr double caption = 43;
  // Five level columns of (183 − 43) / 5 = 28 mm after the caption. Level 1 starts at x 43 and
  // level 5 at x 155.
  const double column = (kWidth - caption) / 5;
  Band band{0};
  band.elements.push_back(single(QStringLiteral("Kockázatbecslés:"), {0, 0, kWidth, 5}, 9.5, true));
  band.elements.push_back(single(QStringLiteral("**Valószínűség:"), {0, 5.5, caption, 5}, 9));
  double bottom = 11;
  for (int level = 1; level <= 5; ++level) {
    const double x = caption + (level - 1) * column;
    band.elements.push_back(single(QStringLiteral("%1.").arg(level), {x, 5.5, 5, 4.5}, 9));
    // Level N is ticked from flag column "kbN_valoszinuseg", and its consequence text comes from
    // "kbN_kovetkezmeny", wrapped in 26 mm under the tick.
    checkBox(band, flagOf(row, QStringLiteral("kb%1_valoszinuseg").arg(level)), x + 5, 5.7);
    const Element consequence =
        wrapped(textOf(row, QStringLiteral("kb%1_kovetkezmeny").arg(level)), x, 11, column - 2, 8);
    bottom = std::max(bottom, consequence.rect.bottom());
    band.elements.push_back(consequence);
  }
  band.elements.push_back(single(QStringLiteral("***Várható következmény:"), {0, 11, caption, 5}, 9));
  // The band is at least 16 mm plus 1 mm high, which keeps room for the two captions when every
  // consequence is empty.
  band.height = std::max(bottom, 16.0) + 1;
  return band;
}

Report substanceReport(const Row& s) {
  std::vector<Band> body{titleBand(textOf(s, QStringLiteral("nev")))};
  for (Band& b : templateHeadLines(s)) body.push_back(std::move(b));
  body.push_back(labelElements(s));

  // The line is built with an empty value so that it takes the standard caption, and then the
  // value element is removed. The two counts with their labels are placed by hand in its place.
  Band exposed = dataLine(QStringLiteral("Expozíciónak kitett munkavállalók száma:"), QString());
  exposed.elements.pop_back();
  exposed.elements.push_back(single(QStringLiteral("Közvetlenül:"), {kValueLeft, 0, 24, 5}));
  exposed.elements.push_back(
      single(textOf(s, QStringLiteral("exp_kozvetlen")), {kValueLeft + 24, 0, 20, 5}, 9, true));
  exposed.elements.push_back(single(QStringLiteral("Közvetve:"), {kValueLeft + 50, 0, 20, 5}));
  exposed.elements.push_back(
      single(textOf(s, QStringLiteral("exp_kozvetve")), {kValueLeft + 70, 0, 20, 5}, 9, true));
  body.push_back(exposed);

  // This sheet prints the activity footnote, so the caption carries its "*".
  body.push_back(activities(s, true));
  body.push_back(dataLine(QStringLiteral("Szervezetbe kerülés, érintkezés formája a testtel?"),
                          textOf(s, QStringLiteral("erintkezes_fix"))));
  body.push_back(dataLine(QStringLiteral("Kockázat szöveges meghatározása:"),
                          textOf(s, QStringLiteral("kockazat_fix"))));
  body.push_back(dataLine(QStringLiteral("Expozicíós idő:"), textOf(s, QStringLiteral("exp_ido"))));
  body.push_back(
      dataLine(QStringLiteral("Felhasznált éves mennyiség:"),
               joined({textOf(s, QStringLiteral("exp_mennyiseg")), textOf(s, QStringLiteral("exp_me"))},
                      QStringLiteral(" "))));
  body.push_back(gap(1.5));
  body.push_back(riskEstimate(s));
  // The three footnotes follow the risk estimate in the order of their marks: *, ** and ***.
  body.push_back(activityFootnote());
  body.push_back(levelFootnote());
  body.push_back(consequenceFootnote());
  body.push_back(templateComponents(s));
  body.push_back(gap(1.5));
  body.push_back(dataLine(QStringLiteral("Jellemző tulajdonság:"), textOf(s, QStringLiteral("tulajdonsag"))));
  body.push_back(dataLine(QStringLiteral("Expozició (dózis) - hatáselemzés:"),
                          textOf(s, QStringLiteral("dozis_elemzes"))));
  body.push_back(dataLine(QStringLiteral("Mért érték:"), textOf(s, QStringLiteral("dozis_ertek"))));
  body.push_back(
      dataLine(QStringLiteral("Határérték túllépés:"), textOf(s, QStringLiteral("dozis_hatarertek"))));
  body.push_back(gap(1));
  body.push_back(protectiveEquipmentBlock(s));
  body.push_back(measuresBlock(s));

  // Narrower margins keep a sheet of usual length on one page.
  Report r;
  // Top and bottom margins of 9 mm replace the report's own margins, for this report only.
  r.page.marginTop = r.page.marginBottom = 9;
  r.detail = sequence(std::move(body));
  return r;
}

// The summary: its header once, then one line per substance under the column heads (again on
// every page of the table).
Report summaryReport(const EstimatePrint& print) {
  Report r;
  constexpr double caption = 62;
  std::vector<Band> head{titleBand(QStringLiteral("Veszélyes anyagok és készítmények összesítése"), 13)};
  head.push_back(dataLine(QStringLiteral("Kockázatbecslés (munkáltató) neve,"),
                          textOf(print.partner, QStringLiteral("nev")), caption));
  head.push_back(dataLine(QStringLiteral("Címe:"), addressOf(print.partner), caption));
  head.push_back(dataLine(QStringLiteral("Elérhetőség, telefonszám:"),
                          joined({textOf(print.partner, QStringLiteral("telefon")),
                                  textOf(print.partner, QStringLiteral("mobil"))},
                                 QStringLiteral(", ")),
                          caption));
  head.push_back(
      dataLine(QStringLiteral("Dátum:"), textOf(print.estimate, QStringLiteral("datum_keltido")), caption));
  head.push_back(gap(5));
  r.title = sequence(std::move(head));

  // The five column widths add up to 14 + 62 + 48 + 27 + 32 = 183 mm, the full printable width.
  // The header row uses the same widths, so its rules line up with the detail cells.
  const std::vector<double> widths{14, 62, 48, 27, 32};
  r.columnHeader =
      tableRow(widths,
               {QStringLiteral("Sorsz."), QStringLiteral("Veszélyes anyag/készítmény neve"),
                QStringLiteral("Gyártó/forgalmazó"), QStringLiteral("Veszélyez-tettek száma(fő)"),
                QStringLiteral("Felh. éves mennyiség (kg, db, l)")},
               8, true, true);

  // The lines, numbered from 1 on every printing; the rows live as long as the elements that
  // print them.
  const QStringList fields{QStringLiteral("sorsz"), QStringLiteral("nev"), QStringLiteral("gyarto"),
                           QStringLiteral("fo"), QStringLiteral("mennyiseg")};
  auto rows = std::make_shared<TableRows>(fields);
  int number = 0;
  // The numbering restarts at 1 on each call. The persons column is the number that exposedPersons
  // derives from the direct and indirect exposure texts.
  for (const Row& s : print.substances)
    rows->append({QString::number(++number), textOf(s, QStringLiteral("nev")),
                  textOf(s, QStringLiteral("gyarto")),
                  QString::number(exposedPersons(textOf(s, QStringLiteral("exp_kozvetlen")),
                                                 textOf(s, QStringLiteral("exp_kozvetve")))),
                  joined({textOf(s, QStringLiteral("exp_mennyiseg")), textOf(s, QStringLiteral("exp_me"))},
                         QStringLiteral(" "))});
  // The report's rows pointer and every computed cell refer to the same table. The shared_ptr
  // copies captured by the cells keep it alive.
  r.rows = rows.get();
  Band line{5.4};
  double x = 0;
  for (int i = 0; i < fields.size(); ++i) {
    // Each column is drawn as an empty framed text (the cell's rules) with a computed value laid
    // over it, inset by 1 mm and 0.55 mm.
    Element cell = make::text(QString(), {x, 0, widths[size_t(i)], 5.4});
    cell.frame = true;
    line.elements.push_back(cell);
    const QString column = fields[i];
    // The value is read from the table by column name, not from the RowSource argument.
    Element value =
        make::computed([rows, column](const RowSource&) { return rows->value(column).toString(); },
                       {x + 1, 0.55, widths[size_t(i)] - 2, 4});
    value.font.pointSize = 8.5;
    value.stretch = true;
    // The number column and the persons column are centred; the text columns stay left-aligned.
    if (i == 0 || i == 3) value.alignment = Qt::AlignHCenter | Qt::AlignTop;
    line.elements.push_back(value);
    x += widths[size_t(i)];
  }
  // The band grows to its tallest text and the ruled cells with it.
  r.detail = line;
  return r;
}

// The pictograms one by one with the hazard classes each stands for.
Report pictogramOverviewReport() {
  Report r;
  Band header{0};
  const Element h1 = wrapped(kGhsHeading, 0, 0, kWidth, 11, true, Qt::AlignHCenter | Qt::AlignTop);
  const Element h2 = wrapped(QStringLiteral("GHS szerinti áttekintés"), 0, h1.rect.bottom() + 1, kWidth, 11,
                             true, Qt::AlignHCenter | Qt::AlignTop);
  header.elements = {h1, h2};
  header.height = h2.rect.bottom() + 2;
  // The two-line heading is set as the page header, so it repeats on every page of the overview.
  r.pageHeader = header;
  // The definitions of the hazard classes, as the office's text file words them (a reference to
  // the regulation without it), on the first page of the overview; a long text continues on the
  // next pages.
  Element note = flowing(legalText(LegalText::HazardClassDefinitions), 0, 0, kWidth, 8.5);
  note.alignment = Qt::AlignHCenter | Qt::AlignTop;
  Band definitions{note.rect.bottom() + 4, {note}};
  definitions.keepTogether = false;
  r.title = definitions;

  std::vector<Band> body;
  for (const Pictogram& p : pictograms()) {
    // Three pictograms to a page.
    Band band{78};
    band.elements.push_back(frame({0, 0, kWidth, 74}));
    band.elements.push_back(picture(pictogramPicture(p.code), {4, 4, 50, 50}));
    band.elements.push_back(single(p.code, {4, 56, 50, 6}, 12, true, Qt::AlignHCenter));
    band.elements.push_back(wrapped(p.printedName, 4, 63, 50, 10, false, Qt::AlignHCenter | Qt::AlignTop));
    band.elements.push_back(
        single(QStringLiteral("Veszélyességi osztályok:"), {62, 5, kWidth - 66, 5}, 9.5, true));
    // The classes listed beside a pictogram are those entries of templateClasses whose text begins
    // with the last two characters of its code followed by a blank. A code ending in "05", for
    // example, takes the entries beginning with "05 ".
    const QString number = p.code.right(2);
    double y = 12;
    for (const MarkEntry& entry : templateClasses()) {
      if (!entry.text.startsWith(number + QLatin1Char(' '))) continue;
      const Element e = wrapped(entry.text, 64, y, kWidth - 68, 9.5);
      band.elements.push_back(e);
      y = e.rect.bottom() + 1;
    }
    body.push_back(band);
  }
  r.detail = sequence(std::move(body));
  return r;
}

void statementGroup(std::vector<Band>& body, const QString& caption,
                    const std::vector<const Statement*>& list) {
  // The first group's heading gets no space above it, because body is still empty. Each later
  // heading gets 4 mm.
  addStatementGroup(body, heading(caption, body.empty() ? 0 : 4, 10.5), list, kWidth);
}

// The statements handed over: hazard statements, the supplemental ones, then the precautionary
// ones (single, then combined); each page carries the source and licence line.
Report statementReport(const std::vector<Statement>& statements) {
  // ofType keeps pointers into `statements`, in the order they appear there, and uses them only
  // while the bands are built.
  auto ofType = [&](const QString& tipus) {
    std::vector<const Statement*> list;
    for (const Statement& s : statements)
      if (s.tipus == tipus) list.push_back(&s);
    return list;
  };
  std::vector<const Statement*> precautionary = ofType(QStringLiteral("P"));
  // Combined precautionary statements follow the single ones under the same heading.
  for (const Statement* s : ofType(QStringLiteral("kombinalt"))) precautionary.push_back(s);

  std::vector<Band> body;
  statementGroup(body, QStringLiteral("Figyelmeztető mondatok"), ofType(QStringLiteral("H")));
  statementGroup(body, QStringLiteral("Kiegészítő veszélyességi információk"), ofType(QStringLiteral("EUH")));
  statementGroup(body, QStringLiteral("Óvintézkedésre vonatkozó mondatok"), precautionary);

  Report r;
  r.detail = sequence(std::move(body));
  const Element source = wrapped(statementSource(PhraseScheme::HP), 0, 1.5, kWidth, 7);
  r.pageFooter = Band{source.rect.bottom() + 0.5, {rule(0, 0.5, kWidth), source}};
  return r;
}

}  // namespace

kit::report::Document catalogueSheet(const Row& substance, const QDate& today) {
  const Row& s = substance;
  // The scheme is chosen by printScheme from the row's c_date and m_date and today's date. It
  // decides the captions of the two statement lines, printLabel(scheme, false) for r_mondat and
  // printLabel(scheme, true) for s_mondat.
  const PhraseScheme scheme = printScheme(dateOf(s.value(QStringLiteral("c_date"))),
                                          dateOf(s.value(QStringLiteral("m_date"))), today);
  std::vector<Band> body{titleBand(textOf(s, QStringLiteral("nev")))};
  const std::pair<QString, QString> lines[] = {
      {QStringLiteral("Gyártó, forgalmazó megnevezése:"), QStringLiteral("gyarto")},
      {QStringLiteral("Fizikai megjelenítési forma:"), QStringLiteral("halmazallapot")},
      {printLabel(scheme, false), QStringLiteral("r_mondat")},
      {printLabel(scheme, true), QStringLiteral("s_mondat")},
      {QStringLiteral("Veszély jelölése:"), QStringLiteral("veszely")},
      {QStringLiteral("Veszély jellege:"), QStringLiteral("veszely_jelleg")},
      {QStringLiteral("Tűzveszélyességi besorolás:"), QStringLiteral("tuzosztaly")},
      {QStringLiteral("Kockázat szöveges meghatározása:"), QStringLiteral("kockazat")},
      {QStringLiteral("Szervezetbe kerülése, vagy milyen formában érintkezhet a testtel?"),
       QStringLiteral("erintkezes")},
  };
  for (const auto& [caption, column] : lines)
    body.push_back(dataLine(caption, printedColumnText(column, textOf(s, column))));

  // The seven activity texts in two columns: 1–4 and 5–7.
  const Element caption =
      wrapped(QStringLiteral("Tevékenység, mely során érintkezhet az anyaggal a dolgozó?"), 0, 0,
              kCaptionWidth - 2, 9);
  // Four rows of 5 mm make the band at least 20 mm (plus 1.5 mm) high. Activities 1–4 go in the
  // column at kValueLeft and 5–7 in the column 55 mm to the right.
  Band activityTexts{std::max(caption.rect.height(), 20.0) + 1.5, {caption}};
  constexpr double column = 55;
  for (int i = 0; i < 7; ++i) {
    const double x = kValueLeft + (i < 4 ? 0 : column), y = (i % 4) * 5;
    activityTexts.elements.push_back(
        single(textOf(s, QStringLiteral("tevekenyseg%1").arg(i + 1)), {x, y, column - 2, 4.5}, 8, true));
  }
  body.push_back(activityTexts);

  body.push_back(componentsBlock(
      s,
      {QStringLiteral("Megnevezés"), QStringLiteral("Koncentrátum (%)"), QStringLiteral("AK-érték (mg/m3)")},
      [](int c, int p) {
        // The column name is the property prefix plus the component number: component 3 and
        // property 2 give "v_ak_3". The three captions must stay in step with these three
        // prefixes.
        static const char* const properties[] = {"v_nev_", "v_mennyiseg_", "v_ak_"};
        return QLatin1String(properties[p]) + QString::number(c);
      }));
  body.push_back(heading(QStringLiteral("Egyéni védőeszköz biztosítása:"), 4));
  body.push_back(formattedText(textOf(s, QStringLiteral("egyenivedoeszkoz"))));
  body.push_back(heading(QStringLiteral("Intézkedés szükségessége: "), 4));
  body.push_back(formattedText(textOf(s, QStringLiteral("intezkedes"))));

  Report r;
  r.detail = sequence(std::move(body));
  // The document takes its title from the substance name and holds this single report.
  return Document{textOf(s, QStringLiteral("nev")), {r}};
}

kit::report::Document templateSheet(const Row& templateRow) {
  const Row& t = templateRow;
  std::vector<Band> body{titleBand(textOf(t, QStringLiteral("nev")))};
  for (Band& b : templateHeadLines(t)) body.push_back(std::move(b));
  body.push_back(labelElements(t));
  // Activities are printed without the footnote mark, because this sheet has no footnotes.
  body.push_back(activities(t, false));
  body.push_back(dataLine(QStringLiteral("Szervezetbe kerülés, érintkezés formája a testtel?"),
                          textOf(t, QStringLiteral("erintkezes_fix"))));
  body.push_back(dataLine(QStringLiteral("Kockázat szöveges meghatározása:"),
                          textOf(t, QStringLiteral("kockazat_fix"))));
  body.push_back(templateComponents(t));
  body.push_back(gap(1.5));
  body.push_back(dataLine(QStringLiteral("Jellemző tulajdonság:"), textOf(t, QStringLiteral("tulajdonsag"))));
  body.push_back(gap(2));
  body.push_back(protectiveEquipmentBlock(t));
  body.push_back(measuresBlock(t));

  Report r;
  r.detail = sequence(std::move(body));
  return Document{textOf(t, QStringLiteral("nev")), {r}};
}

kit::report::Document estimateDocument(const EstimatePrint& print) {
  Document d;
  d.title = QStringLiteral("Veszélyes anyagok kockázatbecslése");
  // The reports follow one another in this order: cover, regulations page, one sheet per
  // substance, summary, pictogram overview, then statements.
  d.reports.push_back(coverReport(print));
  d.reports.push_back(estimatePageReport(print));
  for (const Row& s : print.substances) d.reports.push_back(substanceReport(s));
  d.reports.push_back(summaryReport(print));
  d.reports.push_back(pictogramOverviewReport());
  d.reports.push_back(statementReport(print.statements));
  // Every page numbered through the whole estimate, under a rule at the foot (below the
  // source line where a part has one).
  for (Report& r : d.reports) {
    // Only the statement report sets its own footer. Every other report gets a 0-high band holding
    // just a rule.
    Band footer = r.pageFooter.value_or(Band{0, {rule(0, 0.5, kWidth)}});
    // The page text goes 1 mm below the footer's existing content, right-aligned in a 40 mm field.
    // The footer then grows by 5.5 mm to hold it; with the plain rule footer the text sits at y 1
    // and the footer is 5.5 mm high.
    Element page = make::pageInfo(QStringLiteral("{page}. / {pages} oldal"),
                                  {kWidth - 40, footer.height + 1, 40, 4}, Qt::AlignRight | Qt::AlignTop);
    page.font.pointSize = 8;
    page.wordWrap = false;
    footer.elements.push_back(page);
    footer.height += 5.5;
    r.pageFooter = footer;
  }
  return d;
}

Band pictogramChart(double width) {
  // Every pictogram is shown, nine cells across the given width with 17 mm images. At 183 mm each
  // cell is about 20.3 mm.
  return pictogramRow(pictograms(), 0, width / 9, 17);
}

void addStatementGroup(std::vector<Band>& body, Band heading, const std::vector<const Statement*>& list,
                       double width) {
  // An empty list adds nothing, not even the heading.
  if (list.empty()) return;
  constexpr double code = 45;  // room for "P370+P380+P375[+P378]"
  bool first = true;
  for (const Statement* s : list) {
    // The code column is 45 mm wide on a single line. The text wraps in the rest of the width, and
    // each line is as tall as its text plus 0.8 mm.
    const Element k = single(s->kod, {0, 0, code, 4}, 8, true);
    const Element t = wrapped(s->szoveg, code + 1, 0, width - code - 1, 8);
    Band line{t.rect.height() + 0.8, {k, t}};
    // The first statement is merged into the heading's band, shifted down by the heading's height,
    // so the heading is never printed apart from its first statement. Later statements are added
    // as bands of their own.
    if (first) {
      for (Element& e : line.elements) e.rect.translate(0, heading.height);
      heading.elements.insert(heading.elements.end(), line.elements.begin(), line.elements.end());
      heading.height += line.height;
      body.push_back(heading);
      first = false;
    } else {
      body.push_back(line);
    }
  }
}

}  // namespace chemical
