/*
 * Builds the two printed documents of a risk evaluation, the evaluation itself and its action
 * plan, each as a list of reports whose bodies are sequences of bands holding positioned text,
 * frames, rules and pictures. evaluationDocument and actionPlanDocument each read one
 * EvaluationPrint and push their reports in print order, sharing the cover report with a different
 * year title. Texts of fixed wording come from evaluationText, which passes a file name under
 * "minta/" and a built-in Hungarian fallback to programText. Most layout helpers keep a running y
 * inside a band and set the band's height from the bottom of the last measured element, within the
 * page width kWidth. The action plan ends with the measures of actionPlan grouped by risk class,
 * highest class first, and a signature page.
 */
#include "EvaluationDocuments.h"

#include <QLineF>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <functional>

#include "RiskDocumentPieces.h"
#include "RiskMatrix.h"
#include "kit/report/DocumentPieces.h"
#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"
#include "kit/sys/ProgramTexts.h"
#include "kit/text/TextHelpers.h"

namespace risk {

using namespace kit::report;
using namespace kit::report::pieces;
using namespace risk::pieces;
using Row = QVariantHash;

// Maps each text to its file path relative to the program folder; evaluationText pairs this path
// with evaluationTextFallback of the same value.
QString evaluationTextFile(EvaluationText text) {
  switch (text) {
    case EvaluationText::BasicTerms: return QStringLiteral("minta/ertekeles_alapfogalmak.txt");
    case EvaluationText::AcceptableRisk: return QStringLiteral("minta/ertekeles_elfogadhato.txt");
    case EvaluationText::CostOptimisation: return QStringLiteral("minta/ertekeles_koltseg.txt");
    case EvaluationText::Process: return QStringLiteral("minta/ertekeles_folyamat.txt");
    case EvaluationText::Methods: return QStringLiteral("minta/ertekeles_modszerek.txt");
    case EvaluationText::ActivityFrequency: return QStringLiteral("minta/ertekeles_gyakorisag.txt");
    case EvaluationText::PlanProcedure: return QStringLiteral("minta/intezkedesi_szabalyozas.txt");
    case EvaluationText::MeasureRegister: return QStringLiteral("minta/intezkedesi_jegyzek.txt");
    case EvaluationText::FollowUpRegister: return QStringLiteral("minta/intezkedesi_visszaellenorzes.txt");
    case EvaluationText::EffectiveRegister: return QStringLiteral("minta/intezkedesi_hatasos.txt");
    case EvaluationText::IneffectiveRegister: return QStringLiteral("minta/intezkedesi_nem_hatasos.txt");
  }
  // Reached only for a value outside the enumerators, giving an empty path.
  return {};
}

// The built-in wording of each text, given to programText next to the file name; paragraphs are
// separated by empty lines because paragraphs() below splits on them.
QString evaluationTextFallback(EvaluationText text) {
  switch (text) {
    case EvaluationText::BasicTerms:
      return QStringLiteral(
          "Biztonság: az az állapot, amelyben a személyeket vagy a vagyont érő ártalom kockázata nem haladja "
          "meg az elfogadható mértéket.\n"
          "Forrás: az ISO/IEC Guide 51 fogalmai alapján, saját megfogalmazásban.\n"
          "\n"
          "Veszély: az ártalom lehetséges forrása, amely sérülést vagy egészségkárosodást okozhat.\n"
          "Forrás: az MSZ EN ISO 12100 szabvány fogalmai alapján, saját megfogalmazásban.\n"
          "\n"
          "Veszélyes helyzet: olyan körülmény, amelyben a munkavállaló legalább egy veszélynek ki van téve.\n"
          "Forrás: az MSZ EN ISO 12100 szabvány fogalmai alapján, saját megfogalmazásban.\n"
          "\n"
          "Kockázat: az ártalom bekövetkezésének valószínűsége és az ártalom súlyossága együttesen.\n"
          "Forrás: az MSZ EN ISO 12100 szabvány fogalmai alapján, saját megfogalmazásban.\n"
          "\n"
          "Kockázatértékelés: a veszélyek azonosításának, a kockázatok becslésének és annak eldöntésének "
          "folyamata, hogy a kockázat elfogadható-e vagy csökkenteni kell.\n"
          "Forrás: a munkavédelemről szóló 1993. évi XCIII. törvény 54. §-a alapján, saját "
          "megfogalmazásban.");
    case EvaluationText::AcceptableRisk:
      return QStringLiteral(
          "Annak eldöntésére, hogy egy kockázat elfogadható-e, a gyakorlatban többféle megközelítés "
          "használatos:\n"
          "\n"
          "1. Megfelelés a követelményeknek: a kockázat elfogadható, ha a tevékenység megfelel a rá "
          "vonatkozó jogszabályoknak és szabványoknak.\n"
          "\n"
          "2. Az ésszerűen elérhető legkisebb szint: a kockázatot addig kell csökkenteni, amíg a további "
          "csökkentés ráfordítása aránytalanul nagy volna az elért javuláshoz képest.\n"
          "\n"
          "3. Összehasonlítás: a kockázat elfogadható, ha nem nagyobb a hasonló, elfogadottnak tekintett "
          "tevékenységek kockázatánál.\n"
          "\n"
          "4. Költség és haszon mérlegelése: az intézkedések ráfordítását a megelőzhető károk nagyságával "
          "vetjük össze.\n"
          "\n"
          "5. Határértékek: a kockázat elfogadható, ha a mért vagy becsült értékek a megállapított "
          "határértékek alatt maradnak.\n"
          "\n"
          "6. Egyetértés: a kockázat elfogadhatóságáról a munkáltató, a munkavállalók és a szakemberek "
          "közösen döntenek.");
    case EvaluationText::CostOptimisation:
      return QStringLiteral(
          "A biztonsági szint növelésével a megelőzés költségei nőnek, a balesetekből és megbetegedésekből "
          "eredő károk költségei pedig csökkennek. A kettő összege, az összköltség, egy közbenső biztonsági "
          "szintnél a legkisebb. Az ábra ezt az összefüggést mutatja; a jogszabályban előírt biztonsági "
          "szintet a költségektől függetlenül el kell érni.");
    case EvaluationText::Process:
      return QStringLiteral(
          "A kockázatértékelés lépésenként halad: a vizsgált rendszer határainak meghatározása után a "
          "veszélyek azonosítása, a kockázatok becslése és értékelése következik. Ha a kockázat nem "
          "elfogadható, intézkedéseket kell hozni, majd az értékelést meg kell ismételni. Az eredményt "
          "dokumentálni kell.");
    case EvaluationText::Methods:
      return QStringLiteral(
          "A veszélyeket a munkahely bejárásával, a munkafolyamatok és munkaeszközök vizsgálatával, a "
          "munkavállalók meghallgatásával és a korábbi események áttekintésével azonosítjuk. Minden "
          "azonosított veszélynél megbecsüljük a lehetséges következmény súlyosságát és a bekövetkezés "
          "valószínűségét; a kettőből a lenti táblázat adja a kockázat nagyságát.");
    case EvaluationText::ActivityFrequency:
      return QStringLiteral(
          "A valószínűség becslésénél figyelembe vesszük, hogy a munkavállaló milyen gyakran és mennyi ideig "
          "végzi a veszéllyel járó tevékenységet. A fenti táblázat gyakorisági leírásai ehhez adnak "
          "támpontot.");
    // The F1-F5 names listed here match the titles of the registers that registerForm draws in the
    // action plan.
    case EvaluationText::PlanProcedure:
      return QStringLiteral(
          "4.2.4 Az intézkedések meghatározása\n"
          "A kockázatértékelés során feltárt, intézkedést igénylő kockázatokra a kockázati osztály szerinti "
          "sürgősséggel intézkedést kell meghatározni, megnevezve a végrehajtásért felelős személyt és a "
          "határidőt.\n"
          "\n"
          "4.2.5 Az intézkedések nyilvántartása\n"
          "A meghatározott intézkedéseket a következő nyilvántartásokban kell vezetni:\n"
          "F1. Kockázatértékelési intézkedési terv\n"
          "F2. Kockázatértékelési intézkedések jegyzéke\n"
          "F3. Intézkedések visszaellenőrzésének nyilvántartó jegyzéke\n"
          "F4. Hatásos intézkedések jegyzéke\n"
          "F5. Nem végrehajtott vagy nem hatásos intézkedések jegyzéke\n"
          "\n"
          "4.2.6 Az intézkedések visszaellenőrzése\n"
          "A határidő lejárta után ellenőrizni kell, hogy az intézkedést végrehajtották-e, és hogy az "
          "hatásos volt-e. A hatásos intézkedések az F4, a nem végrehajtott vagy nem hatásos intézkedések az "
          "F5 jegyzékbe kerülnek; ez utóbbiakra új intézkedést kell hozni.");
    case EvaluationText::MeasureRegister:
      return QStringLiteral(
          "Az F2 jegyzékbe minden meghozott intézkedés egy sorba kerül:\n"
          "- SZ.: az intézkedés sorszáma;\n"
          "- INTÉZKEDÉS: az intézkedés rövid leírása és a kockázatértékelési pont azonosítója;\n"
          "- INTÉZKEDÉST HOZTA: az intézkedést elrendelő személy neve;\n"
          "- INTÉZKEDÉS IDŐPONTJA: az intézkedés meghozatalának napja;\n"
          "- KORÁBBAN ALKALMAZTÁK-E?: igen vagy nem;\n"
          "- VÉGREHAJTÁSI HATÁRIDŐ: a végrehajtás határnapja;\n"
          "- VÉGREHAJTÁSÉRT FELELŐS: a felelős személy neve.\n"
          "A jegyzéket összeállítója és ellenőrzője aláírja és dátummal látja el.");
    case EvaluationText::FollowUpRegister:
      return QStringLiteral(
          "Az F3 jegyzékben a határidő lejárta után rögzítjük, hogy az F2 jegyzék intézkedéseit "
          "végrehajtották-e, ki és mikor ellenőrizte őket, és hatásosnak bizonyultak-e.");
    case EvaluationText::EffectiveRegister:
      return QStringLiteral(
          "Az F4 jegyzékbe a visszaellenőrzés alapján hatásosnak talált intézkedések kerülnek.");
    case EvaluationText::IneffectiveRegister:
      return QStringLiteral(
          "Az F5 jegyzékbe a nem végrehajtott vagy nem hatásosnak talált intézkedések kerülnek, a helyettük "
          "hozott új intézkedéssel együtt.");
  }
  // Empty for a value outside the enumerators, as in evaluationTextFile.
  return {};
}

namespace {

// ---------------------------------------------------------------------------------------------
// The values

// The year of the documents: of the evaluation's date, or of today without one.
QDate documentDate(const EvaluationPrint& print) {
  // When dateOf gives an invalid date for datum_keltido, print.today supplies the year instead;
  // documentDate only feeds the year title of the cover.
  const QDate date = dateOf(print.evaluation.value(QStringLiteral("datum_keltido")));
  return date.isValid() ? date : print.today;
}

QString placeAndDate(const EvaluationPrint& print) {
  // The date goes in as the text textOf gives for datum_keltido, not reformatted through
  // documentDate.
  return joined({textOf(print.evaluation, "kelthely"), textOf(print.evaluation, "datum_keltido")},
                QStringLiteral(", "));
}

session::AddressData addressOf(const Row& row) {
  // Aggregate initialisation: the five columns fill AddressData's members in declaration order, so
  // reordering either side moves a value to another printed line.
  return {textOf(row, "isz"), textOf(row, "telepules"), textOf(row, "cim"), textOf(row, "telefon"),
          textOf(row, "teaor")};
}

// A number of an analysis as printed in the list: zero-padded to two digits below 10.
QString numberText(int number) {
  // Only 0 to 9 get a leading zero: 7 gives "07", 12 gives "12", and a negative number such as -3
  // stays "-3".
  return number >= 0 && number < 10 ? QStringLiteral("0%1").arg(number) : QString::number(number);
}

// ---------------------------------------------------------------------------------------------
// Bands

Band footer() {
  // The one source of the page footer for every report built here.
  return creditFooter();
}

// Captions each followed by its value on one line, at the given left edges.
struct Pair {
  // Printed bold-free at 9 points in a fixed 4.6 mm high cell.
  QString caption;
  QString value;
  // Left edge of the caption; the value starts captionWidth to the right of it.
  double x;
  double captionWidth;
};
// Each value runs from the end of its caption to 2 mm before the next pair's x, the last one to
// right. With pairs at 0 (46 wide), 70 (22) and 114 (8), the values are 22, 20 and kWidth - 122
// wide, starting at 46, 92 and 122. The band is as high as its tallest element plus 0.8.
Band pairsLine(const std::vector<Pair>& pairs, double right = kWidth) {
  Band band{0};
  double height = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const Pair& p = pairs[i];
    // The gap of 2 keeps a long wrapped value from touching the next caption.
    const double end = i + 1 < pairs.size() ? pairs[i + 1].x - 2 : right;
    const Element c = single(p.caption, {p.x, 0, p.captionWidth, 4.6}, 9);
    const Element v = wrapped(p.value, p.x + p.captionWidth, 0, end - p.x - p.captionWidth, 9, true);
    band.elements.push_back(c);
    band.elements.push_back(v);
    // Wrapped values may span several lines, so the tallest element decides the line's height.
    height = std::max({height, c.rect.height(), v.rect.height()});
  }
  band.height = height + 0.8;
  return band;
}

// Paragraphs of a text of the program folder, separated by empty lines; lines kept.
std::vector<Band> paragraphs(const QString& text, double x = 0, double pointSize = 9.5) {
  std::vector<Band> bands;
  QString normalised = text;
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  for (const QString& paragraph : normalised.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
    const QString trimmed = paragraph.trimmed();
    if (trimmed.isEmpty()) continue;
    Band band{0, {flowing(trimmed, x, 0, kWidth - x, pointSize)}};
    // Each paragraph band is the flowed text plus 2.5 of space below.
    band.height = band.elements.front().rect.height() + 2.5;
    // Cleared on every paragraph band so a long paragraph is not held as one block.
    band.keepTogether = false;
    bands.push_back(band);
  }
  return bands;
}

void append(std::vector<Band>& to, std::vector<Band> bands) {
  // The bands are taken by value, so moving them out leaves the caller's temporaries untouched.
  for (Band& b : bands) to.push_back(std::move(b));
}

// One row of a ruled table: cells of the given widths, as high as the tallest.
Band tableRow(const std::vector<double>& widths, const QStringList& cells, bool bold, double minHeight = 0,
              double pointSize = 9, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
  // Each cell is measured 2 narrower than its column, the 1-wide inset on both sides, plus 1.2 of
  // padding; the row takes the tallest cell or minHeight, whichever is larger.
  double height = minHeight;
  for (size_t i = 0; i < widths.size(); ++i)
    height = std::max(height, textHeight(cells.value(int(i)), widths[i] - 2, pointSize, bold) + 1.2);
  Band band{height};
  double x = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    band.elements.push_back(frame({x, 0, widths[i], height}));
    // The text sits 1 in from the cell's left edge and 0.6 below its top, inside the frame drawn
    // just before.
    band.elements.push_back(
        wrapped(cells.value(int(i)), x + 1, 0.6, widths[i] - 2, pointSize, bold, alignment));
    x += widths[i];
  }
  return band;
}

// A line with an arrow head at its end.
void arrow(std::vector<Element>& elements, QPointF from, QPointF to) {
  // The shaft is a rule from `from` with the difference to `to` as its extent.
  elements.push_back(rule(from.x(), from.y(), to.x() - from.x(), to.y() - from.y(), 0.3));
  // The line points backwards from the tip, so setting its length and angle keeps p1 at `to` and
  // swings each head stroke 25 degrees to either side of the shaft.
  const QLineF line(to, from);
  for (const double turn : {25.0, -25.0}) {
    QLineF head = line;
    head.setLength(2.2);
    head.setAngle(line.angle() + turn);
    elements.push_back(rule(to.x(), to.y(), head.p2().x() - to.x(), head.p2().y() - to.y(), 0.3));
  }
}

// ---------------------------------------------------------------------------------------------
// The cover

// The owner line with the tax number, the certification picture, the partner's and the site's
// blocks, the title with the year, the review mark and who made the evaluation.
Report coverReport(const EvaluationPrint& print, const QString& yearTitle) {
  // Every part is a separate band pushed in order: owner line, optional picture, address blocks,
  // framed title, the makers of the evaluation.
  const Row& e = print.evaluation;
  std::vector<Band> body;
  {
    Band owner{0};
    const Element line =
        wrapped(session::ownerLine(print.owner), 0, 0, kWidth, 8.5, false, Qt::AlignHCenter | Qt::AlignTop);
    owner.elements.push_back(line);
    // The tax line, when there is one, starts 0.3 below the wrapped owner line; y then moves past
    // it by 4.6.
    double y = line.rect.bottom() + 0.3;
    const QString tax = session::taxNumberLine(print.owner, print.taxNumberSwitch,
                                               session::TaxNumberRule::PrintWhenSwitchOff);
    if (!tax.isEmpty()) {
      owner.elements.push_back(single(tax, {0, y, kWidth, 4.5}, 8.5, false, Qt::AlignHCenter));
      y += 4.6;
    }
    owner.elements.push_back(rule(0, y + 0.8, kWidth));
    // The rule sits 0.8 below y and the band ends 4 below y, leaving space under the rule.
    owner.height = y + 4;
    body.push_back(owner);
  }
  // A null picture from certificationPicture adds no band at all.
  const QImage logo = session::certificationPicture(print.logo, print.owner.adoszam);
  if (!logo.isNull()) {
    // Scaled to fit 60 by 30 keeping its shape: a 300 by 100 picture becomes 60 by 20, centred, in
    // a band 24 high.
    const QSizeF size = QSizeF(logo.size()).scaled(QSizeF(60, 30), Qt::KeepAspectRatio);
    body.push_back(Band{size.height() + 4,
                        {picture(logo, {(kWidth - size.width()) / 2, 0, size.width(), size.height()})}});
  }
  // The partner's and the site's blocks side by side, framed.
  {
    // Two equal columns with a 6 gap between them.
    constexpr double column = (kWidth - 6) / 2;
    Band blocks{0};
    double bottom = 0;
    const std::pair<QString, const Row*> sides[] = {{QStringLiteral("Partner adatai"), &print.partner},
                                                    {QStringLiteral("Telephely adatai"), &print.site}};
    for (int i = 0; i < 2; ++i) {
      const double x = i * (column + 6);
      const session::AddressData address = addressOf(*sides[i].second);
      // Each column starts its heading 2 below the frame's top and indents its text 3 from either
      // side.
      double y = 2;
      blocks.elements.push_back(single(sides[i].first, {x + 3, y, column - 6, 5}, 10, true));
      y += 6.5;
      for (const QString& t : {textOf(*sides[i].second, "nev"), session::addressLine(address),
                               session::telephoneLine(address), session::activityLine(address)}) {
        // Only the line equal to the row's nev text is bold.
        const Element line = wrapped(t, x + 3, y, column - 6, 9, t == textOf(*sides[i].second, "nev"));
        blocks.elements.push_back(line);
        y = line.rect.bottom() + 0.6;
      }
      // The taller column decides bottom, so both frames get the same height.
      bottom = std::max(bottom, y + 2);
    }
    // The frames are added only after both columns are measured, since their height depends on
    // both; inserting at the front puts them before the text elements.
    blocks.elements.insert(blocks.elements.begin(), frame({0, 0, column, bottom}, 0.3));
    blocks.elements.insert(blocks.elements.begin(), frame({column + 6, 0, column, bottom}, 0.3));
    blocks.height = bottom + 4;
    body.push_back(blocks);
  }
  // The framed title.
  {
    Band band{0};
    // The title starts 30 down, 6 below the top of the frame drawn at 24.
    double y = 30;
    band.elements.push_back(
        single(QStringLiteral("Kockázatértékelés"), {0, y, kWidth, 12}, 26, true, Qt::AlignHCenter));
    y += 15;
    const Element year = wrapped(yearTitle, 8, y, kWidth - 16, 16, true, Qt::AlignHCenter | Qt::AlignTop);
    band.elements.push_back(year);
    y = year.rect.bottom() + 2;
    // The italic review mark appears only when the felulvizsg flag is set, and pushes the frame's
    // bottom down by 7.
    if (flagOf(e, "felulvizsg")) {
      Element review =
          single(QStringLiteral("Felülvizsgálat"), {0, y, kWidth, 6}, 12, true, Qt::AlignHCenter);
      review.font.italic = true;
      band.elements.push_back(review);
      y += 7;
    }
    // The frame runs from 24 to 4 below the last line, its height computed after the title lines
    // are placed.
    band.elements.insert(band.elements.begin(), frame({0, 24, kWidth, y + 4 - 24}, 0.5));
    // Leaves 30 of space under the frame's last line.
    band.height = y + 30;
    body.push_back(band);
  }
  {
    Band band{0, {single(QStringLiteral("A kockázatértékelést végezte:"), {0, 0, kWidth, 5}, 10, true)}};
    double y = 6.5;
    // Empty values are skipped, so a missing rank leaves no blank line.
    for (const QString& t : {textOf(e, "vizsgvegezte"), textOf(e, "beosztas")}) {
      if (t.isEmpty()) continue;
      const Element line = wrapped(t, 10, y, kWidth - 10, 10);
      band.elements.push_back(line);
      y = line.rect.bottom() + 0.5;
    }
    band.height = y + 2;
    body.push_back(band);
  }
  // The cover has no page header, only the shared footer.
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = footer();
  return r;
}

Report emptyPage() {
  // Every member defaulted; evaluationDocument places it between the identification and the
  // document list.
  return Report{};
}

// ---------------------------------------------------------------------------------------------
// The evaluation

// The exposures of a job in point order: a heading as it is, an item indented by five blanks.
std::vector<QString> exposureLines(const EvaluationJob& job) {
  // Sorts pointers so the rows of the job are not copied; the stable sort keeps the given order of
  // rows with equal keys.
  std::vector<const Row*> rows;
  for (const Row& x : job.exposures) rows.push_back(&x);
  std::stable_sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) {
    // A string comparison: "10" sorts before "9", so the order depends on how sorszamszov is
    // filled.
    return textOf(*a, "sorszamszov") < textOf(*b, "sorszamszov");
  });
  std::vector<QString> lines;
  for (const Row* x : rows) {
    // A row whose szulo reads "1" is a heading; every other row, including one with an empty
    // szulo, becomes an indented item.
    const bool heading = textOf(*x, "szulo") == QLatin1String("1");
    lines.push_back((heading ? QString() : QStringLiteral("     ")) + textOf(*x, "expozicio"));
  }
  return lines;
}

bool isHeadingLine(const QString& line) {
  // Recognises the lines of exposureLines by the five-blank indent that function adds to items.
  return !line.startsWith(QStringLiteral("     "));
}

// "Azonosítás": the head-counts and dates of the evaluation, then one block per job.
Report identificationReport(const EvaluationPrint& print) {
  // The head-counts go on one line through pairsLine, the two review dates on lines of their own.
  const Row& e = print.evaluation;
  std::vector<Band> body{centredTitle(QStringLiteral("Azonosítás"), 15, 6)};
  body.push_back(pairsLine({{QStringLiteral("Partner teljes létszáma:"), textOf(e, "teljesszam"), 0, 46},
                            {QStringLiteral("Ebből férfi:"), textOf(e, "ferfiszam"), 70, 22},
                            {QStringLiteral("nő:"), textOf(e, "noszam"), 114, 8}}));
  body.push_back(
      dataLine(QStringLiteral("Elöző felülvizsgálat időpontja:"), textOf(e, "datum_elozoido"), 0, 78));
  body.push_back(dataLine(QStringLiteral("Következő tervezett felülvizsgálat időpontja:"),
                          textOf(e, "datum_kovetkezoido"), 0, 78));
  body.push_back(gap(4));

  // Jobs are printed in the text order of their feor column, with equal codes in the given order.
  std::vector<const EvaluationJob*> jobs;
  for (const EvaluationJob& j : print.jobs) jobs.push_back(&j);
  std::stable_sort(jobs.begin(), jobs.end(), [](const EvaluationJob* a, const EvaluationJob* b) {
    return textOf(a->job, "feor") < textOf(b->job, "feor");
  });
  for (const EvaluationJob* j : jobs) {
    const Row& job = j->job;
    Band head = pairsLine({{QStringLiteral("Munkakör megnevezése:"), textOf(job, "munkakor"), 0, 44},
                           {QStringLiteral("FEOR:"), textOf(job, "feor"), 150, 12}});
    // The head's elements move down 1.2 to clear the rule inserted at its top, and its height
    // grows by the same.
    for (Element& el : head.elements) el.rect.translate(0, 1.2);
    head.elements.insert(head.elements.begin(), rule(0, 0, kWidth, 0, 0.35));
    head.height += 1.2;
    Band counts = pairsLine({{QStringLiteral("Teljes létszám"), textOf(job, "letszam"), 0, 44},
                             {QStringLiteral("Ebből férfi:"), textOf(job, "ferfi"), 70, 22},
                             {QStringLiteral("nő:"), textOf(job, "nok"), 114, 8}});
    Band health = dataLine(QStringLiteral("Foglalkozás-egészségi osztály:"), textOf(job, "osztaly"), 0, 56);
    // The head of a job stays together with its first lines.
    head.children = {counts, health};
    body.push_back(head);
    const std::vector<QString> exposures = exposureLines(*j);
    if (!exposures.empty()) {
      body.push_back(heading(QStringLiteral("A munkakörhöz tartozó expozíciók:"), 1.5, 9.5));
      for (const QString& line : exposures) {
        // Heading lines are bold; every exposure line is indented 4 and wraps within the rest of
        // the width.
        Element el = wrapped(line, 4, 0, kWidth - 4, 9, isHeadingLine(line));
        // Each line gets its own band with 0.3 of space below it.
        body.push_back(Band{el.rect.height() + 0.3, {el}});
      }
    }
    const QString proposal = textOf(job, "javaslat");
    // A job without a proposal prints neither the heading nor the text.
    if (!proposal.isEmpty()) {
      body.push_back(heading(QStringLiteral("Javaslat a kockázat elkerülésére:"), 1.5, 9.5));
      body.push_back(flowingText(proposal, 4));
    }
    // A 5 gap separates each job from the next.
    body.push_back(gap(5));
  }
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = footer();
  return r;
}

// The included documents: the analyses by number, the psychosocial examinations, the
// occupational-health surveys, each line followed by an empty line.
Report documentListReport(const EvaluationPrint& print) {
  std::vector<Band> body{centredTitle(
      QStringLiteral("A kockázatértékelésben szereplő kockázatelemzési dokumentumok megnevezése"), 14, 8)};
  // Only the analyses are sorted, by their number; the psychosocial examinations and surveys
  // follow in the order given.
  std::vector<std::pair<int, QString>> analyses = print.analysisNames;
  std::stable_sort(analyses.begin(), analyses.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList lines;
  for (const auto& [number, name] : analyses) lines << numberText(number) + QStringLiteral(". ") + name;
  lines += print.psychosocial;
  lines += print.surveys;
  // Each band adds one full line height at 10 points to the text's height, which leaves the empty
  // line after every document.
  const double lh = lineHeight(font(10));
  for (const QString& line : lines) {
    const Element el = wrapped(line, 4, 0, kWidth - 4, 10);
    body.push_back(Band{el.rect.height() + lh, {el}});
  }
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = footer();
  return r;
}

// "Alapfogalmak" and "Elfogadható kockázat".
Report termsReport() {
  // Two titled sections in one report, each built from its evaluation text split into paragraphs.
  std::vector<Band> body{centredTitle(QStringLiteral("Alapfogalmak"), 15, 6)};
  append(body, paragraphs(evaluationText(EvaluationText::BasicTerms)));
  body.push_back(gap(4));
  body.push_back(centredTitle(QStringLiteral("Elfogadható kockázat"), 15, 6));
  append(body, paragraphs(evaluationText(EvaluationText::AcceptableRisk)));
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = footer();
  return r;
}

// The costs of safety: the costs of prevention rising and the costs of losses falling with the
// level of safety; their sum is least at the optimum.
Band costCurve() {
  // The drawing sits 30 from the left, its plot 120 wide and 85 high below a 6 margin; the band
  // adds 16 below for the captions.
  constexpr double left = 30, top = 6, width = 120, height = 85;
  Band band{top + height + 16};
  std::vector<Element>& el = band.elements;
  const QPointF origin(left, top + height);
  // Both axes start at the origin (30, 91): the vertical one ends 3 above the plot, the horizontal
  // one 4 past its width.
  arrow(el, origin, {left, top - 3});
  arrow(el, origin, {left + width + 4, top + height});
  Element yCaption =
      single(QStringLiteral("Költség"), {left - 28, top - 4, 26, 4.5}, 9, true, Qt::AlignRight);
  el.push_back(yCaption);
  el.push_back(single(QStringLiteral("Biztonsági szint"), {left + width - 40, top + height + 2, 44, 4.5}, 9,
                      true, Qt::AlignRight));
  // The curves over s = 0 … 1: prevention a·s², losses b·(1-s)², their sum.
  const auto prevention = [](double s) { return 0.05 + 0.65 * s * s; };
  // Mirror of prevention, so the two cross at s = 0.5.
  const auto losses = [](double s) { return 0.05 + 0.65 * (1 - s) * (1 - s); };
  // Their sum is 0.1 + 0.65·(s² + (1-s)²): 0.75 at either end and 0.425 at s = 0.5.
  const auto total = [&](double s) { return prevention(s) + losses(s); };
  const auto point = [&](double s, double v) {
    // s from 0 to 1 maps to x from 34 to 146, 4 inside each end of the axis; a value v rises v·85
    // above the axis, so 0.425 lands at y 54.875.
    return QPointF(left + 4 + s * (width - 8), top + height - v * height);
  };
  // std::function lets three lambdas of different types share one array and one drawing loop.
  const std::function<double(double)> curves[] = {prevention, losses, total};
  const double pens[] = {0.35, 0.35, 0.6};
  for (int c = 0; c < 3; ++c) {
    QPointF previous = point(0, curves[c](0));
    // Each curve is drawn as 40 straight segments between neighbouring samples.
    for (int i = 1; i <= 40; ++i) {
      const double s = i / 40.0;
      const QPointF next = point(s, curves[c](s));
      el.push_back(
          rule(previous.x(), previous.y(), next.x() - previous.x(), next.y() - previous.y(), pens[c]));
      previous = next;
    }
  }
  // Each caption is placed relative to a point on its curve, so changing a curve's formula moves
  // its caption with it.
  el.push_back(single(QStringLiteral("Megelőzés költsége"),
                      {point(0.78, prevention(0.78)).x() + 3, point(0.78, prevention(0.78)).y() - 2, 40, 4.5},
                      8.5));
  el.push_back(single(QStringLiteral("Kárköltség"),
                      {point(1, losses(1)).x() + 2, point(1, losses(1)).y() - 2.2, 30, 4.5}, 8.5));
  el.push_back(single(QStringLiteral("Összköltség"),
                      {point(0.5, total(0.5)).x() - 15, point(0.5, total(0.5)).y() - 6, 30, 4.5}, 8.5, true,
                      Qt::AlignHCenter));
  // The optimum: the least total cost.
  const QPointF optimum = point(0.5, total(0.5));
  // Dashes 1 long every 2 down from the optimum to the axis; the min shortens the last dash so it
  // stops at the axis.
  for (double y = optimum.y(); y < origin.y() - 0.5; y += 2)
    el.push_back(rule(optimum.x(), y, 0, std::min(1.0, origin.y() - y), 0.25));
  el.push_back(single(QStringLiteral("Optimum"), {optimum.x() - 15, origin.y() + 2, 30, 4.5}, 9, true,
                      Qt::AlignHCenter));
  return band;
}

// The steps of a system's risk assessment: boxes joined by arrows, the decision in a diamond,
// and the way back through the measures.
Band processChart() {
  // Four boxes 80 wide, centred, their tops 18 apart at 2, 20, 38 and 56.
  constexpr double boxWidth = 80, boxHeight = 11, x = (kWidth - boxWidth) / 2, step = 18;
  const QStringList steps{QStringLiteral("A rendszer határainak meghatározása"),
                          QStringLiteral("A veszélyek azonosítása"), QStringLiteral("A kockázat becslése"),
                          QStringLiteral("A kockázat értékelése")};
  Band band{0};
  std::vector<Element>& el = band.elements;
  double y = 2;
  for (int i = 0; i < steps.size(); ++i) {
    el.push_back(frame({x, y, boxWidth, boxHeight}, 0.4));
    el.push_back(wrapped(steps[i], x + 2, y + 3, boxWidth - 4, 9.5, true, Qt::AlignHCenter | Qt::AlignTop));
    // Arrows join each box to the next, none after the last; each runs from a box's bottom to the
    // next box's top 7 lower.
    if (i + 1 < steps.size()) arrow(el, {kWidth / 2, y + boxHeight}, {kWidth / 2, y + step});
    y += step;
  }
  // The decision.
  const double dTop = y + 2 - step + boxHeight + 5, dHeight = 22, dWidth = 70, cx = kWidth / 2;
  arrow(el, {cx, y - step + boxHeight}, {cx, dTop});
  // The corners of a diamond 70 wide and 22 high: with dTop 74, its bottom is at 96 and its side
  // corners at 85.
  const QPointF top(cx, dTop), right(cx + dWidth / 2, dTop + dHeight / 2), bottom(cx, dTop + dHeight),
      left(cx - dWidth / 2, dTop + dHeight / 2);
  for (const auto& [a, b] :
       {std::pair{top, right}, std::pair{right, bottom}, std::pair{bottom, left}, std::pair{left, top}})
    el.push_back(rule(a.x(), a.y(), b.x() - a.x(), b.y() - a.y(), 0.4));
  el.push_back(single(QStringLiteral("Elfogadható a kockázat?"), {cx - 30, dTop + dHeight / 2 - 2.3, 60, 4.6},
                      9, true, Qt::AlignHCenter));
  // Yes: documented.
  const double endTop = dTop + dHeight + 12;
  arrow(el, {cx, dTop + dHeight}, {cx, endTop});
  el.push_back(single(QStringLiteral("igen"), {cx + 2, dTop + dHeight + 2, 15, 4.5}, 8.5));
  el.push_back(frame({x, endTop, boxWidth, boxHeight}, 0.4));
  el.push_back(wrapped(QStringLiteral("Dokumentálás"), x + 2, endTop + 3, boxWidth - 4, 9.5, true,
                       Qt::AlignHCenter | Qt::AlignTop));
  // No: measures, then back to the identification of hazards.
  const double mx = kWidth - 46, my = right.y() - boxHeight / 2;
  arrow(el, right, {mx, right.y()});
  el.push_back(single(QStringLiteral("nem"), {right.x() + 2, right.y() - 5, 15, 4.5}, 8.5));
  el.push_back(frame({mx, my, 46, boxHeight}, 0.4));
  el.push_back(wrapped(QStringLiteral("Kockázatcsökkentés, intézkedések"), mx + 1, my + 1, 44, 9, true,
                       Qt::AlignHCenter | Qt::AlignTop));
  // 2 + 18 + 5.5 = 25.5.
  const double backY = 2 + step + boxHeight / 2;  // the middle of the second box
  // A vertical rule from the top of the measures box up to backY, given with a negative height
  // since backY lies above my.
  el.push_back(rule(mx + 23, my, 0, backY - my, 0.3));
  // The way back ends at the right edge of the step boxes, at the second step, the identification
  // of hazards.
  arrow(el, {mx + 23, backY}, {x + boxWidth, backY});
  // The band ends 6 below the end box, 125 in the example.
  band.height = endTop + boxHeight + 6;
  return band;
}

// "A biztonság költségeinek optimalizálása" and "Egy rendszer kockázatértékelésének folyamata".
Report picturesReport() {
  // The cost optimisation only; the process chart is in processReport.
  std::vector<Band> body{centredTitle(QStringLiteral("A biztonság költségeinek optimalizálása"), 15, 4)};
  append(body, paragraphs(evaluationText(EvaluationText::CostOptimisation)));
  body.push_back(costCurve());
  Report first;
  first.detail = sequence(std::move(body));
  first.pageFooter = footer();
  return first;
}

Report processReport() {
  std::vector<Band> body{centredTitle(QStringLiteral("Egy rendszer kockázatértékelésének folyamata"), 15, 4)};
  append(body, paragraphs(evaluationText(EvaluationText::Process)));
  body.push_back(processChart());
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = footer();
  return r;
}

QString urgencyClass(int riskClass) {
  // Labels the five classes; any other number gives an empty string.
  switch (riskClass) {
    case 1: return QStringLiteral("1. osztály (0)");
    case 2: return QStringLiteral("2. osztály (1-3)");
    case 3: return QStringLiteral("3. osztály (4-6)");
    case 4: return QStringLiteral("4. osztály (7-9)");
    case 5: return QStringLiteral("5. osztály ( 10 )");
  }
  return {};
}

// The methods: the grades of the consequence and the probability, the criticality matrix, the
// urgency of the measures by class, and the frequency of the activity.
Report methodsReport() {
  // The sections follow one another in one report, each opened by a heading band.
  std::vector<Band> body{
      centredTitle(QStringLiteral("Módszerek a veszélyek azonosítására és értékelésére"), 15, 5)};
  append(body, paragraphs(evaluationText(EvaluationText::Methods)));

  body.push_back(heading(QStringLiteral("A súlyosság értékelése"), 3, 11));
  body.push_back(gap(1));
  const QStringList consequences = consequenceTexts();
  // One row per consequence text, graded from 1 in list order.
  for (int i = 0; i < consequences.size(); ++i)
    body.push_back(
        tableRow({30, kWidth - 30}, {QStringLiteral("%1. fokozat").arg(i + 1), consequences[i]}, false));

  body.push_back(heading(QStringLiteral("Valószínűség értékelése"), 5, 11));
  body.push_back(gap(1));
  body.push_back(tableRow(
      {30, 55, kWidth - 85},
      {QStringLiteral("Fokozat"), QStringLiteral("Valószínűség"), QStringLiteral("Gyakoriság")}, true));
  // guidance.value gives an empty cell when there are fewer guidance texts than probabilities.
  const QStringList probabilities = probabilityTexts(), guidance = probabilityGuidance();
  for (int i = 0; i < probabilities.size(); ++i)
    body.push_back(tableRow({30, 55, kWidth - 85},
                            {QStringLiteral("%1. fokozat").arg(i + 1), probabilities[i], guidance.value(i)},
                            false));

  // The criticality matrix: the probability grades down, the consequence grades across.
  {
    // The matrix is built as one band: each row added by add is shifted down by the height
    // gathered so far, so the heading, header row and five rows stay one unit.
    Band matrix = heading(QStringLiteral("A kockázat nagyságának meghatározása"), 5, 11);
    auto add = [&matrix](const Band& row) {
      for (Element e : row.elements) {
        e.rect.translate(0, matrix.height);
        matrix.elements.push_back(e);
      }
      matrix.height += row.height;
    };
    add(gap(1));
    // 63 plus five cells of 24, 183 in all, the width every register below also uses.
    const std::vector<double> widths{63, 24, 24, 24, 24, 24};
    add(tableRow(widths,
                 {QStringLiteral("Valószínűség \\ Következmény"), QStringLiteral("1"), QStringLiteral("2"),
                  QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
                 true, 0, 9, Qt::AlignHCenter | Qt::AlignTop));
    for (int p = 1; p <= 5; ++p) {
      QStringList cells{QStringLiteral("%1. %2").arg(p).arg(probabilityText(p))};
      // A missing criticality prints as 0.
      for (int c = 1; c <= 5; ++c) cells << QString::number(criticality(p, c).value_or(0));
      add(tableRow(widths, cells, false, 0, 9, Qt::AlignHCenter | Qt::AlignTop));
    }
    body.push_back(matrix);
  }

  body.push_back(heading(QStringLiteral("Az intézkedés sürgösségének megállapítása"), 5, 11));
  body.push_back(gap(1));
  // One row per urgency class, its label from urgencyClass and its text from measureText.
  for (int c = 1; c <= 5; ++c)
    body.push_back(tableRow({40, kWidth - 40}, {urgencyClass(c), measureText(c)}, false));

  body.push_back(heading(QStringLiteral("A tevékenység gyakorisága"), 5, 11));
  append(body, paragraphs(evaluationText(EvaluationText::ActivityFrequency)));
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = footer();
  return r;
}

// The summary: the types, the legend, "Kritikus kockázatok:" and the five columns.
Report evaluationSummaryReport(const EvaluationPrint& print) {
  // The introduction bands go first, then the heading and a gap, all handed to summaryTableReport
  // as the head of the table.
  std::vector<Band> head = summaryIntroduction(print.types);
  head.push_back(heading(QStringLiteral("Kritikus kockázatok:"), 1));
  head.push_back(gap(1));
  std::vector<QStringList> rows;
  // ClassFlags::of reads the class settings from the evaluation row; only the first five cells of
  // each summary row are printed.
  for (const EvaluationSummaryRow& row : evaluationSummary(print.analyses, ClassFlags::of(print.evaluation)))
    rows.push_back({row.cells[0], row.cells[1], row.cells[2], row.cells[3], row.cells[4]});
  Report r = summaryTableReport(std::move(head), {1, 2, 3, 4, 5}, rows);
  r.pageFooter = footer();
  return r;
}

// A caption, the names under it (several lines) and a rule to sign on at the right.
Band signingLine(const QString& caption, const QStringList& names) {
  // The caption takes the left 70, the names run from 72 to 129, and the signing rule from 132 to
  // the right edge.
  constexpr double nameX = 72, ruleX = 132;
  Band band{0, {wrapped(caption, 0, 0, nameX - 2, 10, true)}};
  double y = 0;
  for (const QString& name : names) {
    // Blank or whitespace-only names are skipped and the rest trimmed, so empty lines in the
    // stored text leave no gap.
    if (name.trimmed().isEmpty()) continue;
    const Element e = wrapped(name.trimmed(), nameX, y, ruleX - nameX - 3, 10);
    band.elements.push_back(e);
    y = e.rect.bottom() + 0.3;
  }
  // The rule sits at the lowest of the names' end, the caption's bottom and 8, so an empty name
  // list still gets a signing place.
  const double bottom = std::max({y, band.elements.front().rect.bottom(), 8.0});
  band.elements.push_back(rule(ruleX, bottom, kWidth - ruleX));
  band.height = bottom + 8;
  return band;
}

QStringList linesOf(const QString& text) {
  QString t = text;
  // CRLF first, then any lone CR, so every line ending splits the same way; empty parts are kept
  // and dropped later by signingLine.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t.split(QLatin1Char('\n'));
}

// "Kelt:" with the place and date, and the stamp picture.
void dateAndStamp(std::vector<Band>& body, const EvaluationPrint& print) {
  body.push_back(gap(6));
  body.push_back(dataLine(QStringLiteral("Kelt:"), placeAndDate(print), 0, 14, true));
  // A null stamp adds no band; otherwise it is scaled into 60 by 24 and placed 70 from the right
  // edge.
  if (!print.stamp.isNull()) {
    const QSizeF size = QSizeF(print.stamp.size()).scaled(QSizeF(60, 24), Qt::KeepAspectRatio);
    body.push_back(
        Band{size.height() + 4, {picture(print.stamp, {kWidth - 70, 3, size.width(), size.height()})}});
  }
}

QStringList leaderOf(const EvaluationPrint& print) {
  // The leader's name and title, printed as two lines under the caption.
  return {textOf(print.partner, "vezeto"), textOf(print.partner, "vezetomegsz")};
}

// "A kockázatértékelés záradéka és aláírások".
Report clauseReport(const EvaluationPrint& print) {
  const Row& e = print.evaluation;
  std::vector<Band> body{centredTitle(QStringLiteral("A kockázatértékelés záradéka és aláírások"), 15, 8)};
  body.push_back(heading(QStringLiteral("A kockázatértékelés záradéka:"), 0, 10.5));
  body.push_back(flowingText(textOf(e, "zaradek"), 4, 10));
  body.push_back(gap(8));
  body.push_back(heading(QStringLiteral("A kockázatértékelésben részt vett személyek:"), 0, 10.5));
  body.push_back(gap(8));
  // The doctor's line is printed only when print.doctor is set; the other three signers always
  // are.
  if (print.doctor)
    body.push_back(
        signingLine(QStringLiteral("Foglalkozásegészségügyi orvos:"), linesOf(textOf(e, "orvos"))));
  body.push_back(signingLine(QStringLiteral("Műszaki vezető:"), linesOf(textOf(e, "muszvezeto"))));
  body.push_back(signingLine(QStringLiteral("Munkavédelmi vezető:"), linesOf(textOf(e, "mvvezeto"))));
  body.push_back(signingLine(QStringLiteral("Cég vezetője:"), leaderOf(print)));
  dateAndStamp(body, print);
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = footer();
  return r;
}

// ---------------------------------------------------------------------------------------------
// The action plan

// "Intézkedési terv szabályozása".
Report procedureReport() {
  // The whole report is the plan procedure text in paragraphs under its title.
  std::vector<Band> body{centredTitle(QStringLiteral("Intézkedési terv szabályozása"), 15, 6)};
  append(body, paragraphs(evaluationText(EvaluationText::PlanProcedure)));
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = footer();
  return r;
}

// An empty register: its title, the heads of the sheet, the columns with empty rows to fill in
// and the places of who made and checked it.
struct Register {
  QString title;
  // Caption and width of each column; the newlines in captions force the breaks of the narrow
  // column heads.
  std::vector<std::pair<QString, double>> columns;
};

Band registerForm(const Register& reg, double rowsHeight) {
  // The title, the sheet heads, the column heads, the empty rows and the two signing lines are
  // stacked with a running y.
  Band band{0};
  std::vector<Element>& el = band.elements;
  const Element title = wrapped(reg.title, 0, 0, kWidth, 12, true, Qt::AlignHCenter | Qt::AlignTop);
  el.push_back(title);
  double y = title.rect.bottom() + 3;
  const std::pair<QString, double> heads[] = {{QStringLiteral("Lapszám:"), 0},
                                              {QStringLiteral("Példányszám:"), 62},
                                              {QStringLiteral("Azonosítási szám:"), 124}};
  for (const auto& [caption, x] : heads) {
    el.push_back(single(caption, {x, y, 59, 4.6}, 9, true));
    // The rule after each caption starts at an estimate of 1.9 per character: "Lapszám:" has 8, so
    // its rule starts at 16.2 and is 42.8 long.
    el.push_back(rule(x + 1 + caption.size() * 1.9, y + 4.2, 59 - 1 - caption.size() * 1.9));
  }
  y += 7;
  const QString id = QStringLiteral("Kockázatértékelési jegyzőkönyv azonosítási száma:");
  el.push_back(single(id, {0, y, 95, 4.6}, 9, true));
  el.push_back(rule(95, y + 4.2, kWidth - 95));
  y += 8;
  // The heads of the columns, then the empty rows.
  double headHeight = 0;
  for (const auto& [caption, width] : reg.columns)
    headHeight = std::max(headHeight, textHeight(caption, width - 2, 8, true) + 1.5);
  double x = 0;
  for (const auto& [caption, width] : reg.columns) {
    el.push_back(frame({x, y, width, headHeight}, 0.3));
    el.push_back(wrapped(caption, x + 1, y + 0.7, width - 2, 8, true, Qt::AlignHCenter | Qt::AlignTop));
    x += width;
  }
  y += headHeight;
  constexpr double rowHeight = 9;
  // Truncated to whole rows of 9: 190 gives 21 rows, 150 gives 16.
  const int rows = int(rowsHeight / rowHeight);
  for (int i = 0; i < rows; ++i) {
    x = 0;
    for (const auto& [caption, width] : reg.columns) {
      el.push_back(frame({x, y, width, rowHeight}, 0.2));
      x += width;
    }
    y += rowHeight;
  }
  // The two signing lines, each with a date place, follow 6 below the last row.
  y += 6;
  el.push_back(single(QStringLiteral("A jegyzéket összeállította:"), {0, y, 60, 4.6}, 9, true));
  el.push_back(rule(52, y + 4.2, 60));
  el.push_back(single(QStringLiteral("Dátum:"), {125, y, 20, 4.6}, 9, true));
  el.push_back(rule(138, y + 4.2, kWidth - 138));
  y += 9;
  el.push_back(single(QStringLiteral("A jegyzéket ellenőrizte:"), {0, y, 60, 4.6}, 9, true));
  el.push_back(rule(52, y + 4.2, 60));
  el.push_back(single(QStringLiteral("Dátum:"), {125, y, 20, 4.6}, 9, true));
  el.push_back(rule(138, y + 4.2, kWidth - 138));
  band.height = y + 6;
  return band;
}

const Register& measureRegister() {
  // Function-local static: built on the first call and returned by reference afterwards; its
  // widths sum to 183, as do those of the other three registers.
  static const Register reg{QStringLiteral("F2. KOCKÁZATÉRTÉKELÉSI INTÉZKEDÉSEK EJGYZÉKE"),
                            {{QStringLiteral("SZ.:"), 12},
                             {QStringLiteral("INTÉZKEDÉS"), 53},
                             {QStringLiteral("INTÉZKEDÉST HOZTA"), 24},
                             {QStringLiteral("INTÉZKEDÉS IDŐPONTJA"), 23},
                             {QStringLiteral("KORÁBBAN\nALKALMAZ-\nTÁK-E?"), 22},
                             {QStringLiteral("VÉGREHAJ-\nTÁSI HATÁR-\nIDŐ"), 23},
                             {QStringLiteral("VÉGREHAJ-\nTÁSÉRT\nFELELŐS"), 26}}};
  return reg;
}

// The later registers follow the measures of F2 by their numbers.
const Register& followUpRegister() {
  static const Register reg{QStringLiteral("F3. INTÉZKEDÉSEK VISSZAELLENŐRZÉSÉNEK NYILVÁNTARTÓ JEGYZÉKE"),
                            {{QStringLiteral("SZ.:"), 12},
                             {QStringLiteral("INTÉZKEDÉS"), 53},
                             {QStringLiteral("VÉGREHAJ-\nTÁSI HATÁR-\nIDŐ"), 23},
                             {QStringLiteral("VÉGREHAJ-\nTOTTÁK-E?"), 22},
                             {QStringLiteral("ELLENŐRZÉS IDŐPONTJA"), 24},
                             {QStringLiteral("ELLENŐRIZTE"), 24},
                             {QStringLiteral("HATÁSOS-E?"), 25}}};
  return reg;
}

const Register& effectiveRegister() {
  static const Register reg{QStringLiteral("F4. HATÁSOS INTÉZKEDÉSEK JEGYZÉKE"),
                            {{QStringLiteral("SZ.:"), 12},
                             {QStringLiteral("INTÉZKEDÉS"), 75},
                             {QStringLiteral("VÉGREHAJTÁS IDŐPONTJA"), 32},
                             {QStringLiteral("ELLENŐRIZTE"), 32},
                             {QStringLiteral("ELLENŐRZÉS IDŐPONTJA"), 32}}};
  return reg;
}

const Register& ineffectiveRegister() {
  static const Register reg{QStringLiteral("F5. NEM VÉGREHAJTOTT VAGY NEM HATÁSOS INTÉZKEDÉSEK JEGYZÉKE"),
                            {{QStringLiteral("SZ.:"), 12},
                             {QStringLiteral("INTÉZKEDÉS"), 60},
                             {QStringLiteral("AZ ELMARADÁS VAGY A HATÁSTALANSÁG OKA"), 50},
                             {QStringLiteral("ÚJ INTÉZKEDÉS"), 61}}};
  return reg;
}

// A register's page: its heading and instruction, then its empty form; the form of F2 comes on a
// page of its own after its instructions.
void appendRegister(Document& d, const QString& headingText, EvaluationText text, const Register& reg,
                    bool ownPage) {
  // With ownPage the instruction text and the form go into two reports, the form getting 21 rows;
  // otherwise one report holds both and the form gets 16.
  std::vector<Band> body{centredTitle(headingText, 14, 5)};
  append(body, paragraphs(evaluationText(text)));
  if (ownPage) {
    Report r;
    r.detail = sequence(std::move(body));
    r.pageFooter = footer();
    d.reports.push_back(std::move(r));
    // body was moved from just above, so it is cleared into a known empty state before being
    // reused for the form.
    body.clear();
    body.push_back(registerForm(reg, 190));
  } else {
    body.push_back(gap(3));
    body.push_back(registerForm(reg, 150));
  }
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = footer();
  d.reports.push_back(std::move(r));
}

// The part of one class: its rows, each with the lines of its point.
Report classPlanReport(int riskClass, const std::vector<ActionPlanRow>& rows) {
  std::vector<Band> body;
  for (const ActionPlanRow& row : rows) {
    // The identifier and text are joined with two blanks and flowed bold across the full width.
    const Element line = flowing(row.identifier + QStringLiteral("  ") + row.text, 0, 0, kWidth, 9.5, true);
    body.push_back(Band{line.rect.height() + 0.8, {line}});
    // Endpoint points also get their lines from endpointLines, indented twice kIndent.
    if (isEndpoint(row.point)) endpointLines(body, row.point, 2 * kIndent);
    body.push_back(gap(2.5));
  }
  const QString name = riskClassName(riskClass);
  Report r;
  // The page header repeats the class name on every page of the class, while the title appears
  // once.
  r.pageHeader = Band{
      8,
      {single(QStringLiteral("Kockázatértékelés intézkedési terve: ") + name, {0, 0, kWidth, 5}, 9, true),
       rule(0, 5.5, kWidth)}};
  r.title = centredTitle(name + QStringLiteral(" intézkedési terve"), 14, 6);
  r.detail = sequence(std::move(body));
  r.pageFooter = footer();
  return r;
}

// The signatures of the plan.
Report planSignatureReport(const EvaluationPrint& print) {
  // The two signing lines and the date with stamp start 20 below the top.
  std::vector<Band> body{gap(20)};
  body.push_back(
      signingLine(QStringLiteral("Munkavédelmi megbízott:"), linesOf(textOf(print.evaluation, "mvvezeto"))));
  body.push_back(signingLine(QStringLiteral("Cég vezetője:"), leaderOf(print)));
  dateAndStamp(body, print);
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = footer();
  return r;
}

QString documentTitle(const EvaluationPrint& print, const QString& what) {
  // Joined with " - ", as "Kockázatértékelés - " followed by the evaluation's name.
  return joined({what, textOf(print.evaluation, "nev")}, QStringLiteral(" - "));
}

}  // namespace

// ---------------------------------------------------------------------------------------------

QString evaluationText(EvaluationText text) {
  // The program text of the file from evaluationTextFile, with the built-in wording as the second
  // argument.
  return kit::sys::programText(evaluationTextFile(text), evaluationTextFallback(text));
}

kit::report::Document evaluationDocument(const EvaluationPrint& print) {
  // The reports are pushed in the printed order: cover, identification, empty report, document
  // list, terms, cost picture, process, methods, summary, clause.
  Document d;
  d.title = documentTitle(print, QStringLiteral("Kockázatértékelés"));
  // The year line of the evaluation's date, or of today when it has none.
  d.reports.push_back(coverReport(print, session::yearLine(documentDate(print))));
  d.reports.push_back(identificationReport(print));
  d.reports.push_back(emptyPage());
  d.reports.push_back(documentListReport(print));
  d.reports.push_back(termsReport());
  d.reports.push_back(picturesReport());
  d.reports.push_back(processReport());
  d.reports.push_back(methodsReport());
  d.reports.push_back(evaluationSummaryReport(print));
  d.reports.push_back(clauseReport(print));
  return d;
}

kit::report::Document actionPlanDocument(const EvaluationPrint& print) {
  Document d;
  d.title = documentTitle(print, QStringLiteral("Intézkedési terv"));
  d.reports.push_back(
      coverReport(print, session::yearLine(documentDate(print)) + QStringLiteral(" INTÉZKEDÉSITERV")));
  d.reports.push_back(procedureReport());
  // Only F2 puts its form on a page of its own; F3 to F5 share their page with their instructions.
  appendRegister(d, QStringLiteral("Kockázatértékelési intézkedések jegyzéke"),
                 EvaluationText::MeasureRegister, measureRegister(), true);
  appendRegister(d, QStringLiteral("Intézkedések visszaellenőrzésének nyilvántartó jegyzéke"),
                 EvaluationText::FollowUpRegister, followUpRegister(), false);
  appendRegister(d, QStringLiteral("Hatásos intézkedések jegyzéke"), EvaluationText::EffectiveRegister,
                 effectiveRegister(), false);
  appendRegister(d, QStringLiteral("Nem végrehajtott vagy nem hatásos intézkedések jegyzéke"),
                 EvaluationText::IneffectiveRegister, ineffectiveRegister(), false);
  // The plan is computed once and filtered for each class in turn.
  const std::vector<ActionPlanRow> plan = actionPlan(print.analyses, ClassFlags::of(print.evaluation));
  // Classes 5 down to 2 only, so class 1 rows get no report; a class without rows adds nothing.
  for (const int riskClass : {5, 4, 3, 2}) {
    std::vector<ActionPlanRow> rows;
    for (const ActionPlanRow& row : plan)
      if (row.riskClass == riskClass) rows.push_back(row);
    if (!rows.empty()) d.reports.push_back(classPlanReport(riskClass, rows));
  }
  d.reports.push_back(planSignatureReport(print));
  return d;
}

}  // namespace risk
