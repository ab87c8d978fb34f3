/*
 * Builds the printable accident forms from one stored accident row, plus a yearly summary table
 * over many rows. Each form function fills a Sheet, which keeps a copy of the row and adds one
 * band per captioned line, box-coded field, date, framed text or flowing text. report() then turns
 * those bands into a Report with a page footer. The employer, injured-person and accident blocks
 * are shared by several forms. accidentDocument chooses which Reports make up the Document for a
 * requested kind. summaryDocument builds a landscape title page and a table whose cells are
 * computed per row from a SummaryRows cursor.
 */
#include "AccidentDocuments.h"

#include "AccidentRules.h"
#include "kit/report/DocumentPieces.h"

namespace accidents {

using kit::report::Band;
using kit::report::Document;
using kit::report::Element;
using kit::report::Report;
namespace pieces = kit::report::pieces;
using pieces::boxes;
using pieces::dateBoxes;
using pieces::dateOf;
using pieces::textOf;

namespace {

// Every x position and width in the form layouts is measured against this width. For example, an
// 11-box field starts at valueX and ends at 78 + 11 × 4.5 = 127.5, well inside the 183.
constexpr double pageWidth = 183;  // A4 less the margins
constexpr double box = 4.5;        // the width of a box of a coded field
// Also the minimum line height of coded and dated rows, which add 1 to it.
constexpr double boxHeight = 4.6;
// Captions get valueX - 1 = 77 of width before this column, and values get pageWidth - valueX =
// 105.
constexpr double valueX = 78;  // where the values of a captioned line begin

// A page laid out line by line: each line a band, so that long texts break onto the next page.
class Sheet {
 public:
  // The row is held by value, so every column read for this form comes from the same snapshot.
  explicit Sheet(const QVariantHash& row) : row_(row) {}

  // Every column lookup goes through textOf, so all forms turn stored values into text the same
  // way. Callers build dynamic column names as temporary Latin-1 byte arrays, which stay alive for
  // the whole call.
  QString operator()(const char* column) const { return textOf(row_, column); }
  // An absent column reaches dateOf as a null QVariant. placeAndDate relies on checking the result
  // with isValid.
  QDate date(const char* column) const { return dateOf(row_.value(QLatin1String(column))); }

  // Element positions inside a band are offsets from the band's top. The height given here is the
  // band's fixed height, so callers must make it cover their lowest element.
  void add(double height, std::vector<Element> elements) {
    bands_.push_back(Band{height, std::move(elements)});
  }
  // Adds an empty band used as vertical spacing.
  void gap(double height) { bands_.push_back(pieces::gap(height)); }
  // A centred title.
  void title(const QString& text, double size = 13) {
    // The band height scales with the font size. For example, size 13 gives an 8.5-high band with
    // a 7.5-high text box, and size 14 gives 9 and 8.
    add(size * 0.5 + 2,
        {pieces::single(text, {0, 0, pageWidth, size * 0.5 + 1}, size, true, Qt::AlignHCenter)});
  }
  void centred(const QString& text, double size = 9, bool bold = false) {
    // The height is measured with the same width, size and weight the text is drawn with, so a
    // wrapped two-line subtitle gets room for both lines.
    add(pieces::textHeight(text, pageWidth, size, bold),
        {pieces::wrapped(text, 0, 0, pageWidth, size, bold, Qt::AlignHCenter | Qt::AlignTop)});
  }
  // A section heading: "(A) A munkáltató adatai".
  void heading(const QString& text) {
    // The 1.5 gap separates the heading from the previous line. The 6-high band holds the 5-high
    // bold caption and the rule at 5.5.
    gap(1.5);
    add(6, {pieces::single(text, {0, 0, pageWidth, 5}, 10, true), pieces::rule(0, 5.5, pageWidth)});
  }
  // A caption and its value as text (broken into lines when long).
  void line(const QString& caption, const QString& value, double x = valueX) {
    // Taking at least 4.6 keeps an empty or one-line value as tall as its caption. Longer values
    // are measured over the 105 width they are drawn in (at the default x).
    const double h = std::max(4.6, pieces::textHeight(value, pageWidth - x));
    // The extra 0.3 is the spacing between consecutive lines.
    add(h + 0.3,
        {pieces::single(caption, {0, 0, x - 1, 5}), pieces::wrapped(value, x, 0, pageWidth - x, 9, true)});
  }
  // A caption and a coded value in boxes, with an optional text after the boxes.
  void coded(const QString& caption, const QString& code, int count, const QString& after = {},
             bool fromRight = false) {
    // The caption starts 0.5 lower than the boxes so its text sits level with the box contents.
    std::vector<Element> e{pieces::single(caption, {0, 0.5, valueX - 1, 5})};
    // The box elements built by boxes() are moved one by one into the line. fromRight is passed
    // straight through to boxes().
    for (Element& b : boxes(code, valueX, 0, count, box, boxHeight, fromRight)) e.push_back(std::move(b));
    if (!after.isEmpty()) {
      // The trailing text starts 3 past the last box. With one box this is 78 + 4.5 + 3 = 85.5;
      // with three boxes it is 94.5.
      const double x = valueX + count * box + 3;
      e.push_back(pieces::wrapped(after, x, 0.5, pageWidth - x, 8));
    }
    // Without trailing text the line is exactly one box high. With it, the wrapped size-8 text is
    // measured over the same width it is drawn in, and the taller of the two wins.
    const double h =
        after.isEmpty()
            ? boxHeight
            : std::max(boxHeight, pieces::textHeight(after, pageWidth - valueX - count * box - 3, 8));
    add(h + 1, std::move(e));
  }
  // A caption and a date in year, month and day boxes.
  void dated(const QString& caption, const QDate& value) {
    // Same caption offset as coded(), so dated and coded lines look alike.
    std::vector<Element> e{pieces::single(caption, {0, 0.5, valueX - 1, 5})};
    for (Element& b : dateBoxes(value, valueX, 0)) e.push_back(std::move(b));
    // The hint is placed 2 past the date boxes, using dateBoxesWidth() so it follows whatever
    // width dateBoxes uses.
    const double x = valueX + pieces::dateBoxesWidth() + 2;
    e.push_back(pieces::single(QStringLiteral("(év, hó, nap)"), {x, 0.5, 30, 5}, 7));
    // A fixed height of 5.6, since a date line never wraps.
    add(boxHeight + 1, std::move(e));
  }
  // A text in a framed box of at least `minHeight`.
  void framed(const QString& text, double minHeight) {
    // The height is the wrapped text plus 1 above and 1 below, never less than minHeight. For
    // example, an empty description in section (D) still gets a 40-high frame.
    const double h = std::max(minHeight, pieces::textHeight(text, pageWidth - 4) + 2);
    // The text is inset 2 from the frame's left and 1 from its top, matching the 4 taken off its
    // width.
    add(h + 1, {pieces::frame({0, 0, pageWidth, h}), pieces::wrapped(text, 2, 1, pageWidth - 4)});
  }
  // A text that flows over pages.
  void flowing(const QString& text, double size = 9) {
    // Only this method clears keepTogether, and it uses a pieces::flowing element. This lets long
    // texts such as statements run on over page breaks instead of being placed as one block.
    Band b{pieces::textHeight(text, pageWidth, size), {pieces::flowing(text, 0, 0, pageWidth, size)}};
    b.keepTogether = false;
    bands_.push_back(std::move(b));
  }
  // Signature lines: each a name with the caption under a dotted rule.
  void signatures(const QStringList& captions, const QStringList& names = {}) {
    // Columns share the page equally. Three captions give 61 each, and one caption spans the full
    // 183. Every caller in this file passes at least one caption.
    const double w = pageWidth / captions.size();
    std::vector<Element> e;
    for (int i = 0; i < captions.size(); ++i) {
      // Row 1 of each column is the dotted line, at y 0.
      e.push_back(
          pieces::single(QStringLiteral("………………………………"), {i * w, 0, w, 5}, 9, false, Qt::AlignHCenter));
      // names.value(i) gives an empty string when fewer names than captions are passed, leaving
      // that name row blank.
      e.push_back(pieces::single(names.value(i), {i * w, 5, w, 5}, 9, false, Qt::AlignHCenter));
      // The caption goes at y 10 in size 8, so the 16-high band below covers the three 5-high
      // rows.
      e.push_back(pieces::single(captions[i], {i * w, 10, w, 5}, 8, false, Qt::AlignHCenter));
    }
    add(16, std::move(e));
  }

  // Ends the form: moves the collected bands into one detail sequence and adds a page-number
  // footer.
  Report report() {
    Report r;
    // After the move the vector's contents are unspecified. The clear() below makes the Sheet
    // empty again.
    r.detail = pieces::sequence(std::move(bands_));
    r.pageFooter = Band{6,
                        {kit::report::make::pageInfo(QStringLiteral("{page}. / {pages} oldal"),
                                                     {0, 1, pageWidth, 4}, Qt::AlignRight | Qt::AlignTop)}};
    // front() is the single pageInfo element just created. Only its font size is changed here.
    r.pageFooter->elements.front().font.pointSize = 7;
    bands_.clear();
    return r;
  }

 private:
  // The row this Sheet reads from for every column lookup.
  QVariantHash row_;
  // Bands in top-to-bottom order. Only report() consumes and resets them.
  std::vector<Band> bands_;
};

// The code of a stored item: the text before its first blank ("1 - Új" gives "1", "0101 Törés"
// gives "0101"); a typed number as it is.
QString codeOf(const QString& item) {
  // Surrounding blanks are dropped first, so " 12 x" gives "12". An item with no inner blank is
  // returned whole, and an empty item gives an empty code.
  const QString t = item.trimmed();
  const qsizetype blank = t.indexOf(QLatin1Char(' '));
  return blank < 0 ? t : t.left(blank);
}
// The text of a stored item after its code and the " - ".
QString textAfterCode(const QString& item) {
  const QString t = item.trimmed();
  // The " - " separator takes precedence: "1 - Új" gives "Új".
  const qsizetype dash = t.indexOf(QStringLiteral(" - "));
  if (dash >= 0) return t.mid(dash + 3);
  // Without " - ", the text after the first blank is used: "0101 Törés" gives "Törés". A single
  // word gives an empty text, so coded() draws no trailing text.
  const qsizetype blank = t.indexOf(QLatin1Char(' '));
  return blank < 0 ? QString() : t.mid(blank + 1);
}
// Keeps only the digit characters. For example, "12345678-1-42" becomes "12345678142", which fills
// the 11 tax-number boxes exactly, and "123 456 789" fills the 9 TAJ boxes.
QString digitsOf(const QString& text) {
  QString out;
  for (QChar c : text)
    if (c.isDigit()) out += c;
  return out;
}
// Joins the three address parts through pieces::joined, with its default separator.
QString addressOf(const QString& isz, const QString& town, const QString& street) {
  return pieces::joined({isz, town, street});
}
// Used for one-box fields whose stored item begins with its one-digit code. For example, "2 -
// Módosító" gives "2".
QString leading(const QString& text) {
  return text.trimmed().left(1);
}

// ---------------------------------------------------------------- the official report

void officialHead(Sheet& s, ReportLayout layout) {
  // A small right-aligned bold note above the title.
  s.add(5, {pieces::single(QStringLiteral("5 évig irattárban megőrzendő!"), {0, 0, pageWidth, 4}, 8, true,
                           Qt::AlignRight | Qt::AlignTop)});
  s.title(QStringLiteral("MUNKABALESETI JEGYZŐKÖNYV"), 14);
  // The subtitle names the annex that matches the layout chosen from the reference date.
  s.centred(layout == ReportLayout::Annex3
                ? QStringLiteral("(Az 5/1993. (XII.26) MüM rendelet 3. számú melléklete alapján)")
                : QStringLiteral("(Az 5/1993. (XII.26) MüM rendelet 4/a számú melléklete alapján)"),
            9);
  s.gap(2);
}

Report officialFirstPages(const AccidentPrint& p) {
  Sheet s(p.row);
  // The reference date is derived from the row and today. It decides both the annex layout and, in
  // section (C), whether the country prefix boxes are printed.
  const QDate reference = referenceDate(p.row, p.today);
  const ReportLayout layout = reportLayout(reference);
  const bool annex3 = layout == ReportLayout::Annex3;
  officialHead(s, layout);
  s.line(QStringLiteral("Nyilvántartási szám**:"), s("nyilvantartas"));
  // The code and its description both come from the same stored item: two boxes for the code,
  // followed by its text.
  s.coded(QStringLiteral("Területi kód:"), codeOf(s("teruletikod")), 2, textAfterCode(s("teruletikod")));
  // The code is the item's first character. The trailing text lists the allowed codes in place of
  // the item's own text.
  s.coded(QStringLiteral("Az adatszolgáltatás jellege:"), leading(s("adatszjelleg")), 1,
          QStringLiteral(
              "1 - Új, 2 - Módosító, 3 - Törlés a nyilvántartásból, 4 - Munkaképtelen napok számát közlő"));
  s.line(QStringLiteral("A jegyzőkönyv kelte:"), s("kelthelyszin"));
  // The four date lines are printed in this fixed order whether or not each date is set.
  s.dated(QStringLiteral("Új:"), s.date("datum_kelt"));
  s.dated(QStringLiteral("Módosító:"), s.date("datum_mod"));
  s.dated(QStringLiteral("Törlés:"), s.date("datum_torol"));
  s.dated(QStringLiteral("Munkaképtelen napok számát közlő:"), s.date("datum_napok"));

  // (A) the employer; the numbering of the two annexes differs from the community tax number on.
  s.heading(QStringLiteral("(A) A munkáltató adatai"));
  // n runs through sections (A) and (B) without being reset. num increments before formatting, so
  // the first call gives "1. Neve:".
  int n = 0;
  // Numbers are assigned in call order, and only to lines that are printed. The conditional line
  // under Annex3 therefore shifts every later number by one. For example, "Gazdálkodási forma" is
  // 7 under Annex3 and 6 otherwise, and the injured person's name is 12 or 11.
  const auto num = [&n](const QString& caption) { return QStringLiteral("%1. %2").arg(++n).arg(caption); };
  s.line(num(QStringLiteral("Neve:")), s("pnev"));
  s.line(num(QStringLiteral("Címe (székhelye):")), addressOf(s("pisz"), s("ptelepules"), s("pcim")));
  s.line(num(QStringLiteral("Telefonszáma, fax, e-mail:")),
         pieces::joined({s("ptelefon"), s("pfax"), s("pemail")}));
  // Separators are stripped so the digits fill the 11 boxes one per box.
  s.coded(num(QStringLiteral("Adószáma:")), digitsOf(s("padoszam")), 11);
  s.line(num(QStringLiteral("Statisztikai számjele:")), s("pksh"));
  // Printed only under Annex3. Calling num only inside this branch keeps the numbering continuous
  // in both layouts.
  if (annex3) s.coded(num(QStringLiteral("Közösségi adószáma:")), s("padoszkozos"), 10);
  s.coded(num(QStringLiteral("Gazdálkodási forma:")), QString(), 3);
  s.coded(num(QStringLiteral("Fő tevékenysége (TEÁOR):")), s("pteaor"), 4);
  s.coded(num(QStringLiteral("Telephely tevékenysége (TEÁOR):")), s("tteaor"), 4);
  s.coded(num(QStringLiteral("Összlétszám kategória:")), s("pletszamkategoria"), 1);
  s.coded(num(QStringLiteral("Telephely létszám kategória:")), s("tletszamkategoria"), 1);
  // Unnumbered; the site name is followed by its address.
  s.line(QStringLiteral("Telephely neve, címe:"),
         pieces::joined({s("tnev"), addressOf(s("tisz"), s("ttelepules"), s("tcim"))}));

  // (B) the injured.
  s.heading(QStringLiteral("(B) A sérült (munkavállaló) adatai"));
  s.line(num(QStringLiteral("Neve:")), s("dnev"));
  s.coded(num(QStringLiteral("Foglalkoztatási jogviszonya:")), s("dalkalmazotti"), 3);
  s.line(num(QStringLiteral("Születési neve:")), s("dszuletesinev"));
  s.line(num(QStringLiteral("Anyja neve:")), s("danyjaneve"));
  s.line(num(QStringLiteral("Születési helye:")), s("dszuletes_hely"));
  s.dated(num(QStringLiteral("Születési ideje:")), s.date("ddatum_szuletes"));
  // The printed code comes from sexCode, and the allowed codes are listed after the box.
  s.coded(num(QStringLiteral("Neme:")), sexCode(s("dneme")), 1,
          QStringLiteral("1 - férfi, 2 - nő, 9 - ismeretlen"));
  s.coded(num(QStringLiteral("Állampolgársága:")), leading(s("dallampolgar")), 1,
          textAfterCode(s("dallampolgar")));
  s.coded(num(QStringLiteral("TAJ száma:")), digitsOf(s("dtaj")), 9);
  // The street line is built by appending each house-number part through joined with a
  // single-blank separator, before the whole street goes into the address.
  QString street = s("dcim");
  for (const char* c : {"dhsz", "depulet", "dlh", "demelet", "dajto"})
    street = pieces::joined({street, s(c)}, QStringLiteral(" "));
  s.line(num(QStringLiteral("Lakcíme:")), addressOf(s("disz"), s("dtelepules"), street));
  // The job title is printed after the four FEOR boxes.
  s.coded(num(QStringLiteral("Foglalkozása (FEOR):")), s("dfeor"), 4, s("dbeosztas"));
  {
    // Years and months get two boxes each, on one line. Worked positions: year boxes span 78 to
    // 87, "év" sits at 88, month boxes start at 78 + 9 + 8 = 95, and "hó" sits at 78 + 18 + 9 =
    // 105.
    std::vector<Element> e{
        pieces::single(num(QStringLiteral("Munkatapasztalat a munkakörben:")), {0, 0.5, valueX - 1, 5})};
    for (Element& b : boxes(s("dmunkaev"), valueX, 0, 2, box, boxHeight, true)) e.push_back(std::move(b));
    e.push_back(pieces::single(QStringLiteral("év"), {valueX + 2 * box + 1, 0.5, 8, 5}));
    for (Element& b : boxes(s("dmunkaho"), valueX + 2 * box + 8, 0, 2, box, boxHeight, true))
      e.push_back(std::move(b));
    e.push_back(pieces::single(QStringLiteral("hó"), {valueX + 4 * box + 9, 0.5, 8, 5}));
    // 6.1 high, slightly more than a coded line, with 1.5 of spacing.
    s.add(boxHeight + 1.5, std::move(e));
  }
  // Age uses two boxes filled from the right, as the other numeric amounts do.
  s.coded(num(QStringLiteral("Életkora:")), s("deletkor"), 2, {}, true);

  // (C) the accident, with the field numbers of the form.
  s.heading(QStringLiteral("(C) A munkabaleset adatai"));
  // Bracketed field numbers are literal text, and these lines do not advance n.
  s.dated(QStringLiteral("[1] A baleset időpontja:"), s.date("datum_baleset"));
  // The hour and the hour-of-work count both fill two boxes from the right.
  s.coded(QStringLiteral("[2] Idő (24 órás):"), s("ido24"), 2, {}, true);
  s.coded(QStringLiteral("Munkavégzés hányadik órájában:"), s("idomunkaora"), 2, {}, true);
  s.coded(QStringLiteral("[3] Hét melyik napja:"), s("idohet"), 1,
          QStringLiteral("0 - vasárnap … 6 - szombat"));
  s.coded(QStringLiteral("[4] Sérülés típusa:"), codeOf(s("serulestipus")), 3,
          textAfterCode(s("serulestipus")));
  s.coded(QStringLiteral("[5] Sérült testrész:"), codeOf(s("serulttest")), 2, textAfterCode(s("serulttest")));
  s.coded(QStringLiteral("[6] A munkavégzés helye:"), leading(s("munkvhelye")), 1,
          textAfterCode(s("munkvhelye")));
  {
    std::vector<Element> e{pieces::single(QStringLiteral("[7] Földrajzi helye:"), {0, 0.5, valueX - 1, 5})};
    double x = valueX;
    // When printsCountryPrefix holds for the reference date, "HU" takes two boxes first. This
    // moves the five region-code boxes right by 2 × 4.5 + 1.5 = 10.5, to 88.5.
    if (printsCountryPrefix(reference)) {
      for (Element& b : boxes(QStringLiteral("HU"), x, 0, 2)) e.push_back(std::move(b));
      x += 2 * box + 1.5;
    }
    for (Element& b : boxes(s("kistersegikod"), x, 0, 5)) e.push_back(std::move(b));
    s.add(boxHeight + 1.5, std::move(e));
  }
  s.coded(QStringLiteral("[8] A sérülés súlyossága:"), leading(s("serulessulya")), 1,
          textAfterCode(s("serulessulya")));
  // The code part of the incapacity item fills three boxes from the right, followed by its text.
  s.coded(QStringLiteral("[9] Munkaképtelenség ideje (nap):"), codeOf(s("munkakeptelenido")), 3,
          textAfterCode(s("munkakeptelenido")), true);

  s.heading(QStringLiteral("(D) A baleset leírása"));
  // The frame is at least 40 high. The full description, with its continuation, is printed again
  // on the further-data page.
  s.framed(s("d_leiras"), 40);
  return s.report();
}

Report officialOtherPage(const AccidentPrint& p) {
  Sheet s(p.row);
  s.heading(QStringLiteral("(E) A munkabalesettel kapcsolatos egyéb információk*:"));
  s.add(6, {pieces::single(QStringLiteral("[E-1] A baleset körülményei"), {0, 0, pageWidth, 5}, 9, true)});
  for (const E1Picker& picker : e1Pickers()) {
    // When p.codes is false the boxes stay empty, but the picker's text column is still printed
    // after them.
    const QString code = p.codes ? s(picker.codeColumn.toLatin1().constData()) : QString();
    // The box count is capped at 7, so a picker with a codeLength of 9 still gets seven boxes.
    s.coded(picker.caption, code, std::min(picker.codeLength, 7),
            s(picker.textColumn.toLatin1().constData()));
  }
  s.add(6, {pieces::single(QStringLiteral("[E-6] Személyi tényezők"), {0, 0, pageWidth, 5}, 9, true)});
  // Personal factors for the injured and for another person each use a two-box code and its text.
  s.coded(QStringLiteral("Sérült [S]:"), codeOf(s("e7_serult")), 2, textAfterCode(s("e7_serult")));
  s.coded(QStringLiteral("Más személy [M]:"), codeOf(s("e7_mas")), 2, textAfterCode(s("e7_mas")));
  s.add(6, {pieces::single(QStringLiteral("[E-7] A védelem alkalmassága"), {0, 0, pageWidth, 5}, 9, true)});
  // Pairs of a UTF-8 caption and the row column it reads. Each gets one code box followed by the
  // item's text.
  const std::pair<const char*, const char*> guards[] = {{"Védőburkolat [1]:", "e7_vedoburkolat"},
                                                        {"Védőberendezés [2]:", "e7_vedober"},
                                                        {"Jelzőberendezés [3]:", "e7_jelzober"},
                                                        {"Egyéni védőeszköz [4]:", "e7_egyenived"},
                                                        {"Egyéb védelmi m. [5]:", "e7_egyeb"}};
  for (const auto& [caption, column] : guards)
    s.coded(QString::fromUtf8(caption), leading(s(column)), 1, textAfterCode(s(column)));
  s.heading(QStringLiteral("(F) A balesethez vezető ok/okok"));
  // Sections (F), (G) and (H) each get a frame at least 20 high that grows with its text.
  s.framed(s("f_ok"), 20);
  s.heading(QStringLiteral("(G) A munkáltató intézkedései"));
  s.framed(s("g_intezked"), 20);
  s.heading(QStringLiteral("(H) Mellékletek, észrevételek"));
  s.framed(s("h_mellek"), 20);
  s.gap(4);
  s.line(QStringLiteral("A munkavédelmi képviselő véleménye:"), s("i_mvkvelemenye"));
  s.gap(6);
  // Three signature columns of 61 each. Two of the names join a person with their qualification or
  // position.
  s.signatures({QStringLiteral("a vizsgálatot végző"), QStringLiteral("munkavédelmi képviselő"),
                QStringLiteral("a munkáltató képviselője")},
               {pieces::joined({s("i_vvneve"), s("i_vvoklevel")}), s("i_mkvneve"),
                pieces::joined({s("i_mkkneve"), s("i_mkkbeosztas")})});
  s.gap(3);
  // The two footnotes are explained on separate lines through the embedded newline, in size 7.
  // They refer to the "*" and "**" marked captions earlier in the report.
  s.add(10, {pieces::wrapped(QStringLiteral("* A rovatok kitöltése az útmutató kódjegyzékei szerint.\n"
                                            "** A munkáltató tölti ki."),
                             0, 0, pageWidth, 7)});
  return s.report();
}

Report officialFurtherData(const AccidentPrint& p) {
  Sheet s(p.row);
  s.title(QStringLiteral("A baleset további adatai"));
  s.line(QStringLiteral("Nyilvántartási szám:"), s("nyilvantartas"));
  s.line(QStringLiteral("Sérült neve:"), s("dnev"));
  // Each tuple gives a section heading, its main column, and its continuation column.
  for (const auto& [title, first, more] :
       {std::tuple{"(D) A baleset részletes leírása", "d_leiras", "d_leiras_folyt"},
        std::tuple{"(F) A balesethez vezető ok/okok", "f_ok", "f_okfolyt"},
        std::tuple{"(G) A munkáltató intézkedései", "g_intezked", "g_intezkedfolyt"},
        std::tuple{"(H) Mellékletek, észrevételek", "h_mellek", "h_mellekfolyt"}}) {
    s.heading(QString::fromUtf8(title));
    // The main text and its continuation are joined with a newline into one flowing band, so a
    // long section runs over as many pages as it needs.
    s.flowing(pieces::joined({s(first), s(more)}, QStringLiteral("\n")));
  }
  return s.report();
}

Document officialReport(const AccidentPrint& p) {
  // The three parts are produced as separate Reports in this order.
  return {QStringLiteral("Munkabaleseti jegyzőkönyv"),
          {officialFirstPages(p), officialOtherPage(p), officialFurtherData(p)}};
}

// ---------------------------------------------------------------- the other forms

void employerBlock(Sheet& s) {
  // The employer, its address, and the site with its own address; shared by most of the other
  // forms.
  s.line(QStringLiteral("Munkáltató:"), s("pnev"));
  s.line(QStringLiteral("Címe:"), addressOf(s("pisz"), s("ptelepules"), s("pcim")));
  s.line(QStringLiteral("Telephely:"),
         pieces::joined({s("tnev"), addressOf(s("tisz"), s("ttelepules"), s("tcim"))}));
}
void injuredBlock(Sheet& s) {
  s.line(QStringLiteral("Sérült neve:"), s("dnev"));
  s.line(QStringLiteral("Születési neve:"), s("dszuletesinev"));
  s.line(QStringLiteral("Anyja neve:"), s("danyjaneve"));
  // The birth date is printed as stored text here, unlike the date boxes of the official report.
  s.line(QStringLiteral("Születési helye, ideje:"),
         pieces::joined({s("dszuletes_hely"), s("ddatum_szuletes")}));
  s.line(QStringLiteral("Lakcíme:"), addressOf(s("disz"), s("dtelepules"), s("dcim")));
  s.line(QStringLiteral("TAJ száma:"), s("dtaj"));
  // FEOR code and job title joined with " - ".
  s.line(QStringLiteral("Munkaköre:"), pieces::joined({s("dfeor"), s("dbeosztas")}, QStringLiteral(" - ")));
}
void accidentBlock(Sheet& s) {
  s.line(QStringLiteral("A baleset időpontja:"),
         pieces::joined(
             {s("datum_baleset"), s("ido24").isEmpty() ? QString() : s("ido24") + QStringLiteral(" óra")},
             QStringLiteral(" ")));
  s.line(QStringLiteral("A baleset helyszíne:"),
         pieces::joined({s("helyszine"), addressOf(s("isz"), s("telepules"), s("cim"))}));
  s.line(QStringLiteral("Sérülés típusa:"), s("serulestipus"));
  s.line(QStringLiteral("Sérült testrész:"), s("serulttest"));
  s.line(QStringLiteral("A sérülés súlyossága:"), s("serulessulya"));
}
QString placeAndDate(const Sheet& s, const char* place, const char* date, const QDate& today) {
  const QDate d = s.date(date);
  // Uses the stored date when it is valid and otherwise falls back to today, so the "Kelt" line
  // always carries a date.
  return pieces::joined({s(place), kit::text::dateAsText(d.isValid() ? d : today)});
}

Report registration(const AccidentPrint& p) {
  Sheet s(p.row);
  s.title(QStringLiteral("Helyszíni baleset vizsgálati jegyzőkönyv"));
  s.gap(3);
  employerBlock(s);
  s.heading(QStringLiteral("A sérült"));
  injuredBlock(s);
  s.heading(QStringLiteral("A baleset"));
  accidentBlock(s);
  s.line(QStringLiteral("Sérült ellátására tett int.:"), s("intezkedes"));
  s.heading(QStringLiteral("A vizsgálatban részt vettek"));
  s.line(QStringLiteral("Vizsgálatot végző:"), pieces::joined({s("i_vvneve"), s("i_vvoklevel")}));
  s.line(QStringLiteral("Munkavédelmi képviselő:"), s("i_mkvneve"));
  s.line(QStringLiteral("Munkáltató képviselője:"), pieces::joined({s("i_mkkneve"), s("i_mkkbeosztas")}));
  // Only witnesses with a name get a line. The column names are built as tanunev1 to tanunev3.
  for (int n = 1; n <= 3; ++n)
    if (const QString w = s(QStringLiteral("tanunev%1").arg(n).toLatin1().constData()); !w.isEmpty())
      s.line(QStringLiteral("%1. tanú:").arg(n), w);
  s.gap(3);
  s.add(7, {pieces::single(QStringLiteral("A baleset részletes leírása:"), {0, 0, pageWidth, 5}, 10, true)});
  // The description and its continuation flow together, separated by a newline.
  s.flowing(pieces::joined({s("d_leiras"), s("d_leiras_folyt")}, QStringLiteral("\n")));
  s.gap(10);
  s.signatures({QStringLiteral("a vizsgálatot végző"), QStringLiteral("a munkáltató képviselője")},
               {s("i_vvneve"), s("i_mkkneve")});
  return s.report();
}

// The hearing of one person: 0 the injured, 1 to 3 a witness.
Report hearing(const AccidentPrint& p, int person) {
  Sheet s(p.row);
  s.title(QStringLiteral("Jegyzőkönyv"));
  s.centred(QStringLiteral("a %1 számon nyilvántartott munkabaleset ügyében").arg(s("nyilvantartas")));
  s.gap(3);
  employerBlock(s);
  s.line(QStringLiteral("Jelen vannak:"), s("tanu_jelenvan"));
  s.line(QStringLiteral("Tárgy:"), s("tanu_targy"));
  QString name, statement;
  // Person 0 reads the injured person's columns. Any other number reads the witness columns
  // suffixed with that number.
  if (person == 0) {
    name = s("dnev");
    statement = s("serultvallomas");
    s.add(6, {pieces::single(
                 QStringLiteral("A tárgyal kapcsolatban meghallgatva: ") + name + QStringLiteral(" sérült"),
                 {0, 0, pageWidth, 5}, 9, true)});
    s.line(QStringLiteral("Anyja neve:"), s("danyjaneve"));
    s.line(QStringLiteral("Születési helye, ideje:"),
           pieces::joined({s("dszuletes_hely"), s("ddatum_szuletes")}));
    s.line(QStringLiteral("Lakcíme:"), addressOf(s("disz"), s("dtelepules"), s("dcim")));
  } else {
    const auto c = [&s, person](const char* stem) {
      // The stem gets the person number appended. For example, c("tanunev") with person 2 reads
      // column "tanunev2".
      return s(QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(person).toLatin1().constData());
    };
    name = c("tanunev");
    statement = c("tanuvallomas");
    s.add(6, {pieces::single(
                 QStringLiteral("A tárgyal kapcsolatban meghallgatva: ") +
                     pieces::joined({name, QStringLiteral("(%1. tanú)").arg(person)}, QStringLiteral(" ")),
                 {0, 0, pageWidth, 5}, 9, true)});
    s.line(QStringLiteral("Anyja neve:"), c("tanuan"));
    s.line(QStringLiteral("Születési helye, ideje:"),
           pieces::joined({c("tanu_szulhely"), c("tanu_datum_szul")}));
    s.line(QStringLiteral("Lakcíme:"), addressOf(c("tanuisz"), c("tanutelepules"), c("tanucim")));
  }
  s.add(6, {pieces::single(QStringLiteral("Nyilatkozata:"), {0, 0, pageWidth, 5}, 9, true)});
  // The statement is set in the branch above and flows over pages.
  s.flowing(statement);
  s.gap(10);
  // The signing name is the heard person's, chosen in the branch above.
  s.signatures({QStringLiteral("nyilatkozó"), QStringLiteral("jegyzőkönyvvezető")}, {name, s("i_vvneve")});
  return s.report();
}

Report immediateNotice(const AccidentPrint& p) {
  Sheet s(p.row);
  s.title(QStringLiteral("AZONNALI BEJELENTÉSRE KÖTELEZETT BALESETEK BEJELENTŐLAPJA"), 12);
  s.gap(3);
  s.line(QStringLiteral("Jelentést adó megye:"), s("teruletikod"));
  s.line(QStringLiteral("Iktatószám:"), s("be_iktatoszam"));
  s.line(QStringLiteral("Ügyintéző, telefonja:"),
         pieces::joined({s("be_ugyintezo"), s("be_ugyintezo_telefon")}));
  employerBlock(s);
  s.line(QStringLiteral("Sérült neve:"), s("dnev"));
  s.line(QStringLiteral("A baleset időpontja:"),
         pieces::joined({s("datum_baleset"),
                         pieces::joined({s("be_balesetora"), s("be_balesetperc")}, QStringLiteral(":"))},
                        QStringLiteral(" ")));
  s.line(QStringLiteral("A baleset súlyossága [45]:"), s("balesetmert"));
  s.line(QStringLiteral("Bejelentő neve, címe:"),
         pieces::joined({s("be_bejelentoneve"), s("be_bejelentocime")}));
  s.line(
      QStringLiteral("Bejelentés időpontja:"),
      pieces::joined({s("be_datum_bejelentes"),
                      pieces::joined({s("be_bejelentesora"), s("be_bejelentesperc")}, QStringLiteral(":"))},
                     QStringLiteral(" ")));
  s.add(6, {pieces::single(QStringLiteral("A baleset rövid leírása:"), {0, 0, pageWidth, 5}, 9, true)});
  // A frame at least 30 high for the short description.
  s.framed(s("be_balesetleiras"), 30);
  s.line(QStringLiteral("A veszély elhárítására tett intézkedések:"), s("be_intezkedes"));
  return s.report();
}

Report declaration(const AccidentPrint& p) {
  Sheet s(p.row);
  s.title(QStringLiteral("Nyilatkozat"));
  s.gap(6);
  // The three-argument arg replaces %1 to %3 in one pass, so a "%" inside a name is not treated as
  // a further placeholder.
  s.flowing(QStringLiteral("Alulírott %1 (anyja neve: %2) a %3 számon nyilvántartott balesetemről készült "
                           "Munkabaleseti jegyzőkönyv 1 példányát átvettem.")
                .arg(s("dnev"), s("danyjaneve"), s("nyilvantartas")));
  s.gap(6);
  // The date falls back to today when datum_nyilatkozat is not valid.
  s.line(QStringLiteral("Kelt:"), placeAndDate(s, "kelthelyszin", "datum_nyilatkozat", p.today));
  s.gap(10);
  s.signatures({QStringLiteral("sérült")}, {s("dnev")});
  return s.report();
}

std::vector<Report> claimNotice(const AccidentPrint& p) {
  // The invitation to submit a claim is one Report.
  Sheet s(p.row);
  s.title(QStringLiteral("Felhívás kárigény bejelentésére"));
  s.gap(4);
  s.line(QStringLiteral("Címzett:"),
         pieces::joined({s("dnev"), addressOf(s("disz"), s("dtelepules"), s("dcim"))}));
  s.flowing(QStringLiteral(
                "Tájékoztatjuk, hogy a %1 napján bekövetkezett, %2 számon nyilvántartott munkabalesetével "
                "kapcsolatban kárigényt jelenthet be a munkáltatónál (%3).")
                .arg(s("datum_baleset"), s("nyilvantartas"), s("pnev")));
  s.gap(8);
  s.signatures({QStringLiteral("munkáltató")}, {s("pvezeto")});
  // A second Sheet on the same row produces the claim form as a separate Report, returned after
  // the invitation.
  Sheet c(p.row);
  c.title(QStringLiteral("Kárigény bejelentése"));
  c.gap(4);
  injuredBlock(c);
  c.line(QStringLiteral("A baleset időpontja:"), c("datum_baleset"));
  c.line(QStringLiteral("Kárigény:"), c("nyilatkozat"));
  c.line(QStringLiteral("Kelt:"), placeAndDate(c, "kelthelyszin", "datum_nyilatkozat", p.today));
  c.gap(10);
  c.signatures({QStringLiteral("sérült")}, {c("dnev")});
  return {s.report(), c.report()};
}

Report employerDecision(const AccidentPrint& p) {
  Sheet s(p.row);
  s.title(QStringLiteral("Munkáltatói határozat munkabaleset ügyében"));
  s.gap(3);
  employerBlock(s);
  injuredBlock(s);
  s.line(QStringLiteral("A baleset időpontja:"), s("datum_baleset"));
  s.line(QStringLiteral("Dolgozó munkaideje:"),
         QStringLiteral("%1:%2 - %3:%4")
             .arg(s("hat_mk_ora"), s("hat_mk_perc"), s("hat_mb_ora"), s("hat_mb_perc")));
  s.line(QStringLiteral("Milyen esemény közben:"), s("hat_esemeny"));
  s.line(QStringLiteral("Alkohol:"), s("hat_alkohol"));
  s.line(QStringLiteral("Egészségkárosodás:"), s("hat_egeszseg"));
  s.gap(3);
  // The flag alone picks which of the two decision sentences is printed.
  const bool recognised = pieces::flagOf(p.row, "hat_elismeri");
  s.flowing(QStringLiteral("A %1 napján bekövetkezett balesetet ").arg(s("datum_baleset")) +
            (recognised ? QStringLiteral("üzemi balesetnek elismerem.")
                        : QStringLiteral("üzemi balesetnek nem ismerem el.")));
  s.add(6, {pieces::single(QStringLiteral("A tényállást bizonyító eszközök, megjegyzés:"),
                           {0, 0, pageWidth, 5}, 9, true)});
  s.flowing(s("hat_bizonyitek"));
  s.gap(3);
  s.line(QStringLiteral("Kelt:"), placeAndDate(s, "hat_kelt", "hat_datum_kelt", p.today));
  s.gap(10);
  s.signatures({QStringLiteral("munkáltató")}, {s("pvezeto")});
  return s.report();
}

Report insuranceDecision(const AccidentPrint& p) {
  Sheet s(p.row);
  s.title(QStringLiteral("Értesítés az egészségbiztosítási pénztár részére"));
  s.gap(3);
  s.line(QStringLiteral("Kormányhivatal:"), s("hat_megye"));
  s.line(QStringLiteral("Szerv címe:"), s("hat_kormh_cim"));
  s.line(QStringLiteral("Postai cím:"), s("hat_kormh_level"));
  employerBlock(s);
  injuredBlock(s);
  s.line(QStringLiteral("Minősítés:"), s("minositese"));
  s.line(QStringLiteral("Mikor történt a baleset:"), s("mikor"));
  // The same flag and wording as in employerDecision. The InsuranceDecision document prints both
  // reports together.
  s.line(QStringLiteral("A munkáltató döntése:"), pieces::flagOf(p.row, "hat_elismeri")
                                                      ? QStringLiteral("üzemi balesetnek elismerem.")
                                                      : QStringLiteral("üzemi balesetnek nem ismerem el."));
  s.gap(10);
  s.signatures({QStringLiteral("munkáltató")}, {s("pvezeto")});
  return s.report();
}

Report physicianDeclaration(const AccidentPrint& p) {
  Sheet s(p.row);
  s.title(QStringLiteral("Foglalkozás-egészségügyi orvosi nyilatkozat"));
  s.gap(3);
  employerBlock(s);
  injuredBlock(s);
  s.line(QStringLiteral("A baleset időpontja:"), s("datum_baleset"));
  s.line(QStringLiteral("Baleset mértéke:"), s("fogeg_orv_nyilat"));
  s.line(QStringLiteral("Kivizsgálás lezárásának a dátuma:"), s("porvos_datum"));
  s.gap(10);
  s.signatures({QStringLiteral("foglalkozás-egészségügyi orvos")},
               {pieces::joined({s("porvos_nev"), s("porvos_pecsetszam")})});
  return s.report();
}

Report notice(const AccidentPrint& p, bool withoutIncapacity) {
  Sheet s(p.row);
  // withoutIncapacity only changes the heading: two title lines in place of a title and a centred
  // subtitle.
  if (withoutIncapacity) {
    s.title(QStringLiteral("Munkaképtelenséget nem eredményező"));
    s.title(QStringLiteral("munkabaleseti bejelentőlap"));
  } else {
    s.title(QStringLiteral("Bejelentőlap"));
    s.centred(QStringLiteral("baleset, foglalkozási megbetegedés, fokozott expozíció bejelentéséhez"));
  }
  s.gap(3);
  s.line(QStringLiteral("Bejelentés időpontja:"), s("bbej_datum"));
  s.line(QStringLiteral("Indoka:"), s("bindok"));
  employerBlock(s);
  injuredBlock(s);
  s.line(QStringLiteral("E-mail címe:"), s("demail"));
  s.line(QStringLiteral("Levelezési címe:"), addressOf(s("dlevelisz"), s("dleveltelepules"), s("dlevelcim")));
  accidentBlock(s);
  s.heading(QStringLiteral("Foglalkozási megbetegedés/fokozott expozíció"));
  // The occupational-disease fields follow the shared accident block on the same form.
  s.line(QStringLiteral("Munkavégzés helye:"), addressOf(s("bfogisz"), s("bfogtelepules"), s("bfogcim")));
  s.line(QStringLiteral("Munkakör:"), s("bfog_munkakor"));
  s.line(QStringLiteral("Foglalkoztatás időpontja:"), s("bfog_datum"));
  s.add(6, {pieces::single(QStringLiteral("Kifejtés:"), {0, 0, pageWidth, 5}, 9, true)});
  s.flowing(s("bkifejtes"));
  s.gap(10);
  s.signatures({QStringLiteral("bejelentő")}, {s("pvezeto")});
  return s.report();
}

Report roadAccident(const AccidentPrint& p) {
  Sheet s(p.row);
  s.title(QStringLiteral("ÜZEMI BALESETI JEGYZŐKÖNYV"));
  s.gap(3);
  employerBlock(s);
  injuredBlock(s);
  accidentBlock(s);
  s.line(QStringLiteral("Mikor történt a baleset:"), s("mikor"));
  s.line(QStringLiteral("Útibaleset típusa:"), s("utimbtip"));
  s.line(QStringLiteral("Közlekedési eszköz:"), pieces::joined({s("uti_jarmu"), s("uti_jarmuegyeb")}));
  s.line(QStringLiteral("Baleset helyszíne:"),
         pieces::joined({s("uti_balesethelyszine"), s("uti_balesethelyszine_egyeb")}));
  s.heading(QStringLiteral("A balesetet más személy okozta - adatai"));
  s.line(QStringLiteral("Neve:"), s("uti_mnev"));
  // The house number is joined to the street with a blank before the address is built.
  s.line(QStringLiteral("Címe:"),
         addressOf(s("uti_misz"), s("uti_mtelepules"),
                   pieces::joined({s("uti_mcim"), s("uti_mhsz")}, QStringLiteral(" "))));
  s.line(QStringLiteral("Telefon:"), s("uti_mtelefon"));
  s.heading(QStringLiteral("A balesetet okozó jármű tulajdonosa"));
  s.line(QStringLiteral("Tulaj neve:"), s("uti_tnev"));
  s.line(QStringLiteral("Telephelye:"),
         addressOf(s("uti_tisz"), s("uti_ttelepules"),
                   pieces::joined({s("uti_tcim"), s("uti_thsz")}, QStringLiteral(" "))));
  s.line(QStringLiteral("Lakcíme:"),
         addressOf(s("uti_lisz"), s("uti_ltelepules"),
                   pieces::joined({s("uti_lcim"), s("uti_lhsz")}, QStringLiteral(" "))));
  s.line(QStringLiteral("Telefon:"), s("uti_ltelefon"));
  s.add(6, {pieces::single(QStringLiteral("A baleset leírása:"), {0, 0, pageWidth, 5}, 9, true)});
  s.flowing(s("d_leiras"));
  s.gap(10);
  s.signatures({QStringLiteral("sérült"), QStringLiteral("munkáltató")}, {s("dnev"), s("pvezeto")});
  return s.report();
}

}  // namespace

Document accidentDocument(AccidentDocument document, const AccidentPrint& p) {
  // Maps each document kind to its title and its Reports.
  switch (document) {
    case AccidentDocument::Registration:
      return {QStringLiteral("Helyszíni baleset vizsgálati jegyzőkönyv"), {registration(p)}};
    case AccidentDocument::Statements:
      // Always four hearings, including witnesses whose columns are empty.
      return {QStringLiteral("Tanúvallomások"), {hearing(p, 0), hearing(p, 1), hearing(p, 2), hearing(p, 3)}};
    case AccidentDocument::StatementInjured: return {QStringLiteral("Sérült vallomása"), {hearing(p, 0)}};
    case AccidentDocument::StatementWitness1: return {QStringLiteral("Tanú 1. jegyzőkönyv"), {hearing(p, 1)}};
    case AccidentDocument::StatementWitness2: return {QStringLiteral("Tanú 2. jegyzőkönyv"), {hearing(p, 2)}};
    case AccidentDocument::StatementWitness3: return {QStringLiteral("Tanú 3. jegyzőkönyv"), {hearing(p, 3)}};
    case AccidentDocument::ImmediateNotice:
      return {QStringLiteral("Azonnali bejelentőlap"), {immediateNotice(p)}};
    case AccidentDocument::OfficialReport: return officialReport(p);
    case AccidentDocument::Declaration: return {QStringLiteral("Nyilatkozat"), {declaration(p)}};
    case AccidentDocument::ClaimNotice:
      return {QStringLiteral("Felhívás kárigény bejelentésére"), claimNotice(p)};
    case AccidentDocument::EmployerDecision:
      return {QStringLiteral("Munkáltatói határozat"), {employerDecision(p)}};
    case AccidentDocument::InsuranceDecision:
      // The insurance document reuses the employer's decision as its first report.
      return {QStringLiteral("OEP határozat"), {employerDecision(p), insuranceDecision(p)}};
    case AccidentDocument::PhysicianDeclaration:
      return {QStringLiteral("Foglalkozás-egészségügyi orvosi nyilatkozat"), {physicianDeclaration(p)}};
    case AccidentDocument::Notice: return {QStringLiteral("Bejelentőlap"), {notice(p, false)}};
    case AccidentDocument::Peo24: return {QStringLiteral("PEO24 bejelentőlap"), {notice(p, true)}};
    case AccidentDocument::RoadAccident:
      return {QStringLiteral("Üzemi baleseti jegyzőkönyv"), {roadAccident(p)}};
    // The summary is not built from one row; summaryDocument produces it. Summary therefore falls
    // through to an empty Document.
    case AccidentDocument::Summary: break;
  }
  return {};
}

// ---------------------------------------------------------------- the annual summary

namespace {

// One column of the summary table.
struct SummaryColumn {
  // The column number printed in the bottom header row.
  QString number;
  QString title;
  // A width of 0 marks the column that takes whatever page width is left.
  double width;
};

const std::vector<SummaryColumn>& summaryColumns() {
  // Built once and shared. The fixed widths add up to 256, so the last column gets 270 - 256 = 14.
  static const std::vector<SummaryColumn> columns{{"1", "Sorszám", 11},
                                                  {"2", "Nyilvántartási szám", 20},
                                                  {"3", "Neve", 34},
                                                  {"4", "Születési Éve, hó, nap", 19},
                                                  {"5", "Munkaköre", 32},
                                                  {"6", "Időpontja Év, hó, nap", 19},
                                                  {"7", "1-3 napos", 10},
                                                  {"8", "3 napon túl", 10},
                                                  {"9", "Csonkulás", 13},
                                                  {"10", "Halál", 9},
                                                  {"11", "Előző hónapokban", 13},
                                                  {"12", "Tárgyhónapban", 15},
                                                  {"13", "Összesen", 13},
                                                  {"14", "Kezdetének", 19},
                                                  {"15", "Befejezésének", 19},
                                                  {"16", "Megjegyzés", 0}};
  return columns;
}

}  // namespace

QVariant SummaryRows::value(const QString& field) const {
  // "#" gives the 1-based position of the current row. For example, a current_ of 2 gives 3.
  if (field == QLatin1String("#")) return current_ + 1;
  // Any other field outside the valid row range gives a null QVariant instead of reading rows_.
  return current_ >= 0 && current_ < rowCount() ? rows_[size_t(current_)].value(field) : QVariant();
}

Document summaryDocument(SummaryRows& rows, int year, const session::DocumentContext& context) {
  using kit::report::make::computed;
  // Landscape A4 less the margins. All summary column positions are measured against this width.
  constexpr double width = 270;  // A4 landscape less the margins
  Document doc{QStringLiteral("Munkabaleseti jegyzőkönyvek összesítője"), {}};

  // The title page.
  Report title;
  title.page.landscape = true;
  title.detail = Band{
      120,
      {pieces::single(QStringLiteral("Munkabaleseti jegyzőkönyvek"), {0, 40, width, 12}, 24, true,
                      Qt::AlignHCenter),
       pieces::single(QStringLiteral("%1. év").arg(year), {0, 58, width, 8}, 14, false, Qt::AlignHCenter),
       pieces::single(context.partnerText(QStringLiteral("nev")), {0, 74, width, 8}, 12, true,
                      Qt::AlignHCenter),
       pieces::single(context.siteNameAndAddress(), {0, 84, width, 8}, 10, false, Qt::AlignHCenter)}};
  // The title page is its own landscape Report with a single 120-high band.
  doc.reports.push_back(std::move(title));

  Report r;
  r.page.landscape = true;
  // The report keeps a pointer to the caller's rows, so rows must outlive any use of the returned
  // Document.
  r.rows = &rows;
  r.title = Band{14,
                 {pieces::single(QStringLiteral("Munkabaleseti jegyzőkönyvek összesítője"), {0, 0, width, 7},
                                 13, true, Qt::AlignHCenter),
                  pieces::single(pieces::joined({context.partnerText(QStringLiteral("nev")),
                                                 QStringLiteral("%1. év").arg(year)}),
                                 {0, 7, width, 6}, 9, false, Qt::AlignHCenter)}};
  const std::vector<SummaryColumn>& columns = summaryColumns();
  double fixed = 0;
  // The zero-width column adds nothing here, so fixed is the sum of the fixed widths, 256.
  for (const SummaryColumn& c : columns) fixed += c.width;
  // For the zero-width column this returns 270 - 256 = 14.
  const auto widthOf = [&](const SummaryColumn& c) { return c.width > 0 ? c.width : width - fixed; };
  // Three header rows: group captions from 0 to 6, titles from 6 to 17, and numbers from 17 to 22.
  Band header{22};
  // The group captions over the columns they span.
  double x = 0;
  std::vector<double> left;
  // Running left edges. For example, left[2] = 31, left[5] = 116, left[12] = 205 and left[15] =
  // 256.
  for (const SummaryColumn& c : columns) {
    left.push_back(x);
    x += widthOf(c);
  }
  // Frames the span from column from's left edge to column to's right edge in the top 6 rows, with
  // the caption 1 lower. For example, over(2, 4) spans 31 to 116.
  const auto over = [&](int from, int to, const QString& caption) {
    const QRectF cell{left[size_t(from)], 0,
                      left[size_t(to)] + widthOf(columns[size_t(to)]) - left[size_t(from)], 6};
    header.elements.push_back(pieces::frame(cell));
    header.elements.push_back(
        pieces::single(caption, cell.adjusted(0, 1, 0, 0), 7, true, Qt::AlignHCenter | Qt::AlignTop));
  };

  // Indices are 0-based, so columns 2 to 4 are those numbered 3 to 5. Columns 0, 1 and 15 get no
  // group caption.
  over(2, 4, QStringLiteral("A sérült"));
  over(5, 5, QStringLiteral("A baleset"));
  over(6, 9, QStringLiteral("Sérülés súlyossága"));
  over(10, 12, QStringLiteral("Munkaképtelen napok"));
  over(13, 14, QStringLiteral("Munkaképtelenség"));
  for (size_t i = 0; i < columns.size(); ++i) {
    // Titles wrap in size 6 with 0.3 kept clear on each side of the column.
    Element t = pieces::wrapped(columns[i].title, left[i] + 0.3, 6.5, widthOf(columns[i]) - 0.6, 6, true,
                                Qt::AlignHCenter | Qt::AlignTop);
    header.elements.push_back(t);
    header.elements.push_back(pieces::frame({left[i], 6, widthOf(columns[i]), 11}));
    header.elements.push_back(pieces::frame({left[i], 17, widthOf(columns[i]), 5}));
    header.elements.push_back(pieces::single(columns[i].number, {left[i], 17.5, widthOf(columns[i]), 4}, 7,
                                             false, Qt::AlignHCenter | Qt::AlignTop));
  }
  // A size-5 note, 3 high, at the bottom of the title cell of column 12 (printed as 13), from 205
  // to 218.
  header.elements.push_back(pieces::single(QStringLiteral("11-12 rovat együtt"),
                                           {left[12], 14, widthOf(columns[12]), 3}, 5, false,
                                           Qt::AlignHCenter));
  r.columnHeader = header;

  // Invalid or missing dates print as an empty cell instead of a placeholder date.
  const auto date = [](const kit::report::RowSource& row, const char* column) {
    const QDate d = dateOf(row.value(QLatin1String(column)));
    return d.isValid() ? d.toString(QStringLiteral("yyyy. MM. dd.")) : QString();
  };
  const auto severity = [](const kit::report::RowSource& row) {
    return row.value(QStringLiteral("serulessulya")).toString();
  };
  using Compute = std::function<QString(const kit::report::RowSource&)>;
  // One function per column, in summaryColumns order. The detail loop pairs cells[i] with
  // columns[i] by index, so both lists must change together.
  const std::vector<Compute> cells{
      [](const kit::report::RowSource& row) {
        // The 1-based row number from "#" with a trailing dot, for example "3.".
        return row.value(QStringLiteral("#")).toString() + QLatin1Char('.');
      },
      [](const kit::report::RowSource& row) { return row.value(QStringLiteral("nyilvantartas")).toString(); },
      [](const kit::report::RowSource& row) { return row.value(QStringLiteral("dnev")).toString(); },
      [date](const kit::report::RowSource& row) { return date(row, "ddatum_szuletes"); },
      [](const kit::report::RowSource& row) {
        return row.value(QStringLiteral("dfeor")).toString() + QStringLiteral(" - ") +
               row.value(QStringLiteral("dbeosztas")).toString();
      },
      [date](const kit::report::RowSource& row) { return date(row, "datum_baleset"); },
      [severity](const kit::report::RowSource& row) {
        // summaryColumn maps the severity to one of the four columns from 0 to 3. Only the
        // matching column shows "X", and any other result leaves all four empty.
        return summaryColumn(severity(row)) == 0 ? QStringLiteral("X") : QString();
      },
      [severity](const kit::report::RowSource& row) {
        return summaryColumn(severity(row)) == 1 ? QStringLiteral("X") : QString();
      },
      [severity](const kit::report::RowSource& row) {
        return summaryColumn(severity(row)) == 2 ? QStringLiteral("X") : QString();
      },
      [severity](const kit::report::RowSource& row) {
        return summaryColumn(severity(row)) == 3 ? QStringLiteral("X") : QString();
      },
      [severity](const kit::report::RowSource& row) {
        // The day counts are shown only when summaryShowsIncapacity holds. When they are shown, a
        // missing value prints as "0", since toInt on a null QVariant gives 0.
        return summaryShowsIncapacity(severity(row))
                   ? QString::number(row.value(QStringLiteral("eido")).toInt())
                   : QString();
      },
      [severity](const kit::report::RowSource& row) {
        return summaryShowsIncapacity(severity(row))
                   ? QString::number(row.value(QStringLiteral("tido")).toInt())
                   : QString();
      },
      [severity](const kit::report::RowSource& row) {
        return summaryShowsIncapacity(severity(row))
                   ? QString::number(row.value(QStringLiteral("munkakepnap")).toInt())
                   : QString();
      },
      [severity, date](const kit::report::RowSource& row) {
        // The incapacity start and end dates follow the same rule as the day counts.
        return summaryShowsIncapacity(severity(row)) ? date(row, "datum_kkkezd") : QString();
      },
      [severity, date](const kit::report::RowSource& row) {
        return summaryShowsIncapacity(severity(row)) ? date(row, "datum_kkveg") : QString();
      },
      [](const kit::report::RowSource& row) { return row.value(QStringLiteral("megjegyzes")).toString(); }};
  // Each 8-high detail row holds one framed computed cell per column.
  Band detail{8};
  for (size_t i = 0; i < columns.size(); ++i) {
    Element e = computed(cells[i], {left[i], 0, widthOf(columns[i]), 8});
    e.font.pointSize = 7;
    e.frame = true;
    // Stretch is set only on the name, job and remark columns, which hold free text.
    e.stretch = i == 2 || i == 4 || i == 15;
    // The X marks and the day-count columns (indices 6 to 12) are centred. The rest are
    // left-aligned and vertically centred.
    e.alignment = (i >= 6 && i <= 12) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    detail.elements.push_back(e);
  }
  r.detail = detail;
  // The same page-number footer as Sheet::report(), but spanning the landscape width.
  r.pageFooter = Band{6,
                      {kit::report::make::pageInfo(QStringLiteral("{page}. / {pages} oldal"),
                                                   {0, 1, width, 4}, Qt::AlignRight | Qt::AlignTop)}};
  r.pageFooter->elements.front().font.pointSize = 7;
  doc.reports.push_back(std::move(r));
  return doc;
}

}  // namespace accidents
