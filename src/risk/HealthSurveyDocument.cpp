/*
 * Builds the printed occupational-health survey as a kit::report Document from one SurveyPrint,
 * which holds the survey row, the site row, and the psychosocial, chemical and equipment rows.
 * surveyDocument stacks the parts in a fixed order. Each part is a Report whose detail is a
 * sequence of Bands and whose page footer is the shared credit footer. Question lines go through
 * answer. Head-count tables, tick grids, the chemical table and the evaluation grid are laid out
 * by hand in kWidth's units. Two parts are added only when the survey's answers call for them, and
 * several sections print follow-up lines only when their exposure answer is "van" or "Igen".
 */
#include "HealthSurveyDocument.h"

#include <algorithm>

#include "HealthSurveyRules.h"
#include "RiskDocumentPieces.h"
#include "chemical/ChemicalDocuments.h"
#include "kit/report/DocumentPieces.h"
#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"

namespace risk::health {

using namespace kit::report;
using namespace kit::report::pieces;
using namespace risk::pieces;
using Row = QVariantHash;

namespace {

// The answers stand right of their questions.
constexpr double kAnswerCaption = 100;

// Every question-and-answer line goes through here, so all of them share the kAnswerCaption
// offset.
Band answer(const QString& caption, const QString& value) {
  return dataLine(caption, value, 0, kAnswerCaption, true);
}

// All numbered section titles share this one heading style.
Band section(const QString& title) {
  return heading(title, 4, 11);
}

// Built from three columns of the site row: isz, telepules and cim.
QString siteAddress(const Row& site) {
  return joined({textOf(site, "isz"), textOf(site, "telepules"), textOf(site, "cim")});
}

// Both the front page and the evaluation sheet print this same column, datum_kelt.
QString datePrinted(const Row& survey) {
  return textOf(survey, "datum_kelt");
}

// A table of head-counts: the heads, then one line per row of columns.
struct CountRow {
  // The caption printed in the first column of the row.
  QString caption;
  // Survey column names, one per head, each looked up with textOf.
  QStringList columns;
};
Band countTable(const Row& survey, const QStringList& heads, const std::vector<CountRow>& rows) {
  // The caption column is 45 wide, each count cell is 24 wide, and each line is 5.5 high. Two rows
  // under the heads give a height of 5.5 × 3 + 2 = 18.5.
  constexpr double captionWidth = 45, cell = 24, line = 5.5;
  Band band{0};
  const auto cellText = [&](const QString& text, double x, double y, double width, bool bold,
                            Qt::Alignment a) {
    // The text sits 0.8 below the cell top and is one unit shorter than the line. The frame drawn
    // next covers the full cell.
    Element e = single(text, {x, y + 0.8, width, line - 1}, 8.5, bold, a);
    band.elements.push_back(e);
    band.elements.push_back(frame({x, y, width, line}));
  };
  // The top-left cell has no text but is still framed, so the head row lines up with the body
  // rows.
  cellText(QString(), 0, 0, captionWidth, false, Qt::AlignLeft);
  for (int i = 0; i < heads.size(); ++i)
    cellText(heads[i], captionWidth + i * cell, 0, cell, true, Qt::AlignHCenter);
  double y = line;
  for (const CountRow& r : rows) {
    // The leading space keeps the caption off the left frame.
    cellText(QStringLiteral(" ") + r.caption, 0, y, captionWidth, false, Qt::AlignLeft);
    for (int i = 0; i < r.columns.size(); ++i)
      cellText(textOf(survey, r.columns[i]), captionWidth + i * cell, y, cell, false, Qt::AlignHCenter);
    y += line;
  }
  band.height = y + 2;
  return band;
}

// The exposure head-counts of a family: "Közvetve:" and "Közvetlenül:" by women, men, young
// workers (and elderly ones for the psychosocial family).
Band exposureCounts(const Row& survey, const QString& prefix, bool elderly = false) {
  // With prefix "veg_", the indirect row reads veg_kno, veg_kferfi and veg_kfiatal, and the direct
  // row reads veg_klno, veg_klferfi and veg_klfiatal.
  QStringList heads{"Nő", "Férfi", "Fiatalkorú"};
  QStringList indirect{prefix + "kno", prefix + "kferfi", prefix + "kfiatal"};
  QStringList direct{prefix + "klno", prefix + "klferfi", prefix + "klfiatal"};
  // The elderly column adds the columns prefix+"kidos" and prefix+"klidos", such as psz_kidos.
  if (elderly) {
    heads << QStringLiteral("Időskorú");
    indirect << prefix + "kidos";
    direct << prefix + "klidos";
  }
  return countTable(survey, heads,
                    {{QStringLiteral("Közvetve:"), indirect}, {QStringLiteral("Közvetlenül:"), direct}});
}

// A check box as printed: a square, "X" when ticked, and the caption.
Element tickBox(double x, double y, bool ticked) {
  // A bold "X" when ticked, empty otherwise. The frame flag draws the 3.6 square around it.
  Element box =
      single(ticked ? QStringLiteral("X") : QString(), {x, y, 3.6, 3.6}, 7.5, true, Qt::AlignCenter);
  box.frame = true;
  return box;
}

// Captions with their ticks, in `columns` columns filled row by row.
Band ticks(const Row& survey, const Labelled& boxes, int columns) {
  Band band{0};
  const double width = kWidth / columns, line = 5;
  for (size_t i = 0; i < boxes.size(); ++i) {
    // i % columns picks the column and i / columns the row. With 3 columns, box 4 sits in column 1
    // of row 1, at x = width and y = 5.
    const double x = double(i % columns) * width, y = double(i / columns) * line;
    band.elements.push_back(tickBox(x, y + 0.3, flagOf(survey, boxes[i].first)));
    // The caption starts 5 right of its box and is trimmed before printing.
    band.elements.push_back(single(boxes[i].second.trimmed(), {x + 5, y, width - 6, 4.5}, 8.5));
  }
  // The number of rows is rounded up. Seven boxes in 3 columns fill 3 rows, giving 3 × 5 + 1 = 16.
  // An empty list gives 1.
  band.height = double((boxes.size() + columns - 1) / columns) * line + 1;
  return band;
}

// Every part gets the same creditFooter as its page footer.
Report report(std::vector<Band> body) {
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = creditFooter();
  return r;
}

bool chemicalExposure(const Row& survey) {
  // Any non-empty answer other than "nincs" counts as exposure. This test decides both the
  // chemical table and whether pictogramsAndStorage is added.
  const QString exposure = textOf(survey, "veg_expozicio");
  return !exposure.isEmpty() && exposure != QLatin1String("nincs");
}

// ---------------------------------------------------------------- the parts

Report frontPage(const SurveyPrint& p) {
  const Row& s = p.survey;
  std::vector<Band> body{centredTitle(QStringLiteral("FOGLALKOZÁS-EGÉSZSÉGÜGYI FELMÉRÉS"), 16, 6)};
  body.push_back(answer(QStringLiteral("A gazdálkodó szervezet neve:"), textOf(p.site, "nev")));
  body.push_back(answer(QStringLiteral("A gazdálkodó szervezet címe:"), siteAddress(p.site)));
  body.push_back(answer(QStringLiteral("A technológia neve:"), textOf(s, "technologia")));
  body.push_back(answer(QStringLiteral("Értékelést végezte:"), textOf(s, "nev")));
  body.push_back(answer(QStringLiteral("Adatokat szolgáltatta:"), textOf(s, "adatszolgaltato")));
  body.push_back(answer(QStringLiteral("Dátum:"), datePrinted(s)));

  body.push_back(section(QStringLiteral("1. Tevékenység paraméterei:")));
  body.push_back(answer(QStringLiteral("Tevékenység meghatározása:"), textOf(s, "tev_nev")));
  // The total is computed from the activityHeadCounts columns of the survey row, not read from a
  // stored total.
  body.push_back(flowingText(QStringLiteral("Technológiában foglalkoztatott dolgozók száma összesen: ") +
                                 QString::number(headCountTotal(s, activityHeadCounts())),
                             0, 9));
  body.push_back(
      countTable(s, {"Nő", "Férfi", "Fiatalkorú"},
                 {{QStringLiteral("Fizikai munkakör:"), {"tev_fno", "tev_fferfi", "tev_ffiatal"}},
                  {QStringLiteral("Szellemi munkakör:"), {"tev_sno", "tev_sferfi", "tev_sfiatal"}}}));
  // Caption/column pairs printed in this order. The captions hold accented letters, hence the
  // QString::fromUtf8 below.
  const std::pair<const char*, const char*> facilities[] = {{"Munkaidő:", "tev_munkaido"},
                                                            {"Műszakszám:", "tev_muszak"},
                                                            {"Kézmosási lehetőség:", "tev_kezmosas"},
                                                            {"Öltözési lehetőség:", "tev_oltozo"},
                                                            {"Fűtés módja a területen:", "tev_futes"},
                                                            {"Mesterséges megvilágítás:", "tev_vilagitas"},
                                                            {"Megvilágításra von. mérés:", "tev_vmeres"},
                                                            {"Mesterséges szellőztetés:", "tev_mszellozes"},
                                                            {"Természetes szellőztetés:", "tev_tszellozes"}};
  for (const auto& [caption, column] : facilities)
    body.push_back(answer(QString::fromUtf8(caption), textOf(s, column)));
  // Read straight from the row and trimmed, unlike the textOf answers around it.
  body.push_back(answer(QStringLiteral("Technológiában használt gépek: "),
                        s.value(QStringLiteral("tev_gepek")).toString().trimmed()));

  body.push_back(section(QStringLiteral("2. Munkavégzés, munkakörnyezet:")));
  const std::pair<const char*, const char*> shares[] = {{"Álló:", "mk_allo"},
                                                        {"Járó:", "mk_jaro"},
                                                        {"Térdelő:", "mk_terdelo"},
                                                        {"Ülő:", "mk_ulo"},
                                                        {"Egyéb:", "mk_egyeb"}};
  for (const auto& [caption, column] : shares) {
    const QString value = textOf(s, column);
    // The percent sign is added only to a non-empty value, so "40" prints as "40%" and a blank
    // answer stays blank.
    body.push_back(answer(QString::fromUtf8(caption), value.isEmpty() ? value : value + QStringLiteral("%")));
  }
  const std::pair<const char*, const char*> postures[] = {
      {"Kényszertesthelyzetben végzett munka előfordul-e?", "mk_kenyszertest"},
      {"Egyoldalú ismétlődő mozgást igénylő munka előfordul-e?", "mk_ismetlodo"},
      {"Pszichológiai igénybevétel előfordul-e?", "mk_pszicho"},
      {"Fokozott információterheléssel járó feladat, ismétlés van-e?", "mk_infterh"}};
  for (const auto& [caption, column] : postures)
    body.push_back(answer(QString::fromUtf8(caption), yesNo(s.value(QLatin1String(column)))));
  body.push_back(answer(QStringLiteral("Kényszertesthelyzetben történő munkavégzés napi időtartama: "),
                        textOf(s, "mk_idotartam")));
  body.push_back(answer(
      QStringLiteral("A foglalkozással járó tevékenységek ellátására szolgáló munkakörnyezet jellemzése:"),
      textOf(s, "mk_jellemzes")));
  return report(std::move(body));
}

Report psychosocialAndClimate(const SurveyPrint& p) {
  const Row& s = p.survey;
  std::vector<Band> body{section(QStringLiteral("3. Pszichológiai kockázat:"))};
  const QString present =
      exposureAnswer(s.value(QStringLiteral("psz_pszicho")), QStringLiteral("Igen"), QStringLiteral("Nem"));
  body.push_back(
      answer(QStringLiteral("Előfordul-e pszichoszociális kockázat a vizsgált területen: "), present));
  // The counts and the list print only when the answer is exactly "Igen". Any other text from
  // exposureAnswer skips them.
  if (present == QLatin1String("Igen")) {
    // The psychosocial family is the only one that passes elderly, which adds the fourth column.
    body.push_back(exposureCounts(s, QStringLiteral("psz_"), true));
    body.push_back(heading(QStringLiteral("Pszichoszociális kockázatok:"), 1, 9.5));
    for (const Row& r : p.psychosocial) {
      // Rows whose szulo is "0" are indented with a dash. All other rows print flush left.
      const bool item = textOf(r, "szulo") == QLatin1String("0");
      body.push_back(flowingText((item ? QStringLiteral("    -") : QString()) + textOf(r, "nev"), 0, 9));
    }
  }
  body.push_back(section(QStringLiteral("4. Munkaklíma:")));
  body.push_back(answer(QStringLiteral("Foglakozással járó munkaklíma: "), textOf(s, "kli_munkakli")));
  body.push_back(
      answer(QStringLiteral("Klímaméréssel rendelkeznek-e?"), yesNo(s.value(QStringLiteral("kli_meres")))));
  const std::pair<const char*, const char*> temperatures[] = {
      {"Effektív hőmérséklet:", "kli_effektiv"},
      {"Korrigált effektív hőmérséklet:", "kli_korrigalt"},
      {"Mérés időpontjában a külső léghőmérséklet:", "kli_kulso"}};
  for (const auto& [caption, column] : temperatures) {
    const QString value = textOf(s, column);
    body.push_back(
        answer(QString::fromUtf8(caption), value.isEmpty() ? value : value + QStringLiteral(" °C")));
  }
  body.push_back(answer(QStringLiteral("Klímaterhelés napi időtartama:"), textOf(s, "kli_napi")));
  return report(std::move(body));
}

Report chemicalExposurePart(const SurveyPrint& p) {
  const Row& s = p.survey;
  std::vector<Band> body{section(QStringLiteral("5. Vegyi expozíció:"))};
  body.push_back(
      answer(QStringLiteral("Foglalkozással összefüggésben vegyi expozíció:"), textOf(s, "veg_expozicio")));
  body.push_back(answer(QStringLiteral("Veszélyes anyag/tevékenység bejelentés megtörtént:"),
                        yesNo(s.value(QStringLiteral("veg_jelentes")))));
  // The table needs both a chemical exposure answer and at least one chemical row.
  if (chemicalExposure(s) && !p.chemicals.empty()) {
    body.push_back(heading(QStringLiteral("Felhasznált, alkalmazott vegyi anyagok/készítmények"), 3, 10));
    // The last width takes whatever remains of kWidth after 16 + 50 + 27 + 45 = 138, so the row
    // spans the full width.
    const double widths[] = {16, 50, 27, 45, kWidth - 16 - 50 - 27 - 45};
    // Every cell is wrapped first, and the row height is the tallest cell plus 1.6. The frames are
    // drawn only afterwards, all at that height, so the borders of one row line up.
    const auto row = [&](const QStringList& cells, bool bold) {
      Band band{0};
      double x = 0, height = 0;
      for (int i = 0; i < cells.size(); ++i) {
        const Element e = wrapped(cells[i], x + 1, 0.8, widths[i] - 2, 8, bold);
        height = std::max(height, e.rect.height() + 1.6);
        band.elements.push_back(e);
        x += widths[i];
      }
      x = 0;
      for (const double w : widths) {
        band.elements.push_back(frame({x, 0, w, height}));
        x += w;
      }
      band.height = height;
      return band;
    };
    body.push_back(row({"Sorszám", "Név", "Veszély jel", "H-mondat", "P-mondat"}, true));
    // Rows are numbered from 1 in the order of p.chemicals.
    int number = 0;
    for (const Row& c : p.chemicals)
      body.push_back(row({QString::number(++number), textOf(c, "nev"), textOf(c, "veszely"),
                          textOf(c, "r_mondat"), textOf(c, "s_mondat")},
                         false));
  }
  return report(std::move(body));
}

Report pictogramsAndStorage(const SurveyPrint& p) {
  const Row& s = p.survey;
  // The pictogram chart fills the full width and is followed by a gap of 4.
  std::vector<Band> body{section(QStringLiteral("GHS/CLP veszély jelképek")),
                         chemical::pictogramChart(kWidth), gap(4)};
  body.push_back(answer(QStringLiteral("Vegyi anyagok raktározásának módja: "), textOf(s, "veg_raktar")));
  body.push_back(answer(QStringLiteral("Vegyi anyagok telephelyen belüli szállításának módja:"),
                        textOf(s, "veg_szallitas")));
  body.push_back(answer(QStringLiteral("Légtérmérés eredményével rendelkeznek:"), textOf(s, "veg_legter")));
  body.push_back(answer(QStringLiteral("Expozícióban töltött munkaidő:"), textOf(s, "veg_munkaido")));
  body.push_back(exposureCounts(s, QStringLiteral("veg_")));
  return report(std::move(body));
}

// True when any flag in chemicalRiskFactors is set in the survey. surveyDocument uses it to decide
// whether chemicalRiskFactorsPart is added.
bool anyChemicalRiskFactor(const Row& survey) {
  return std::any_of(chemicalRiskFactors().begin(), chemicalRiskFactors().end(),
                     [&](const auto& factor) { return flagOf(survey, factor.first); });
}

Report chemicalRiskFactorsPart(const SurveyPrint& p) {
  std::vector<Band> body{section(QStringLiteral("Kockázati tényezők")),
                         ticks(p.survey, chemicalRiskFactors(), 3)};
  body.push_back(answer(QStringLiteral("Növényvédőszerek:"), textOf(p.survey, "veg_novenyv")));
  return report(std::move(body));
}

// An exposure like dust: the answer "van" / "nincs" / "Hiányzó adat", and for "van" the
// measurement, the working time, further lines and the head-counts.
void exposure(std::vector<Band>& body, const Row& s, const QString& title, const QString& question,
              const QString& prefix, const std::vector<Band>& whenPresent = {}) {
  // The section title and the answer always print. With prefix "zaj_", the answer comes from
  // zaj_expozicio, and the follow-up reads zaj_mert, zaj_munkaido and the zaj_ head-counts.
  body.push_back(section(title));
  const QString present = exposureAnswer(s.value(prefix + QStringLiteral("expozicio")), QStringLiteral("van"),
                                         QStringLiteral("nincs"));
  body.push_back(answer(question, present));
  // Any answer other than "van", including a third value from exposureAnswer, ends the section
  // here.
  if (present != QLatin1String("van")) return;
  // The extra bands print right after the answer and before the measurement line.
  for (const Band& b : whenPresent) body.push_back(b);
  body.push_back(
      answer(QStringLiteral("Mért eredménnyel rendelkeznek:"), textOf(s, prefix + QStringLiteral("mert"))));
  body.push_back(answer(QStringLiteral("Expozícióban töltött munkaidő:"),
                        textOf(s, prefix + QStringLiteral("munkaido"))));
  body.push_back(exposureCounts(s, prefix));
}

Report biologyAndDust(const SurveyPrint& p) {
  const Row& s = p.survey;
  std::vector<Band> body{section(QStringLiteral("6. Biológiai kockázat:")),
                         flowingText(biologicalSentence(s), 0, 9.5)};
  // The biological counts depend on the bio_expozicio flag, not on an exposureAnswer text.
  if (flagOf(s, "bio_expozicio")) body.push_back(exposureCounts(s, QStringLiteral("bio_")));
  exposure(body, s, QStringLiteral("7. Por expozíció:"),
           QStringLiteral("Foglalkozással összefüggésben van-e por expozíció lehetősége: "),
           QStringLiteral("por_"));
  // The dust factors print even when exposure returned early for a "nincs" answer.
  body.push_back(heading(QStringLiteral("Kockázati tényezők:"), 2, 9.5));
  body.push_back(ticks(s, dustFactors(), 4));
  // The free-text factor line prints only when filled, indented by 5.
  if (!textOf(s, "por_k_egyeb").isEmpty()) body.push_back(flowingText(textOf(s, "por_k_egyeb"), 5, 9));
  return report(std::move(body));
}

Report noiseAndVibration(const SurveyPrint& p) {
  const Row& s = p.survey;
  std::vector<Band> body;
  exposure(body, s, QStringLiteral("8. Zaj expozíció:"),
           QStringLiteral("Foglalkozással összefüggésben van-e zaj expozíció lehetősége: "),
           QStringLiteral("zaj_"));
  // The vibration type is passed as a whenPresent band, so it appears only for "van", directly
  // under the question.
  exposure(body, s, QStringLiteral("9. Vibráció, rezgés:"),
           QStringLiteral("Foglalkozással összefüggésben van-e vibráció expozíció lehetősége: "),
           QStringLiteral("vib_"), {answer(QStringLiteral("Vibráció fajtája:"), textOf(s, "vib_fajta"))});
  return report(std::move(body));
}

Report radiationAndEquipment(const SurveyPrint& p) {
  const Row& s = p.survey;
  std::vector<Band> body{section(QStringLiteral("10. Sugárzás:"))};
  const QString present = exposureAnswer(s.value(QStringLiteral("sug_expozicio")), QStringLiteral("van"),
                                         QStringLiteral("nincs"));
  body.push_back(answer(QStringLiteral("Sugárzás okozta ártalom van-e?"), present));
  // A present radiation answer prints two head-count tables: the sug_e_ columns, then the
  // combined-exposure sug_k_ columns.
  if (present == QLatin1String("van")) {
    body.push_back(answer(QStringLiteral("Sugárzás okozta ártalom típusa:"), radiationTypeList(s)));
    body.push_back(answer(QStringLiteral("Mért eredménnyel rendelkeznek:"), textOf(s, "sug_mert")));
    body.push_back(answer(QStringLiteral("Expozícióban töltött munkaidő:"), textOf(s, "sug_munkaido")));
    body.push_back(exposureCounts(s, QStringLiteral("sug_e_")));
    body.push_back(heading(QStringLiteral("Kombinált expozíciónak kitett dolgozói létszám:"), 1, 9.5));
    body.push_back(exposureCounts(s, QStringLiteral("sug_k_")));
  }
  body.push_back(section(QStringLiteral("A technológiában használt egyéni védőeszközök")));
  for (const Row& e : p.equipment) {
    // Rows with the szulo flag set print as headings. Every other row prints as a dashed item
    // followed by its standard on an indented line.
    if (flagOf(e, "szulo")) {
      body.push_back(heading(textOf(e, "nev"), 1, 9.5));
    } else {
      body.push_back(flowingText(QStringLiteral("    -") + textOf(e, "nev"), 0, 9));
      body.push_back(flowingText(QStringLiteral("     ") + textOf(e, "szabvany"), 0, 8.5));
    }
  }
  return report(std::move(body));
}

Report evaluationSheet(const SurveyPrint& p) {
  const Row& s = p.survey;
  std::vector<Band> body{centredTitle(QStringLiteral("ÉRTÉKELŐ LAP"), 16, 1),
                         centredTitle(QStringLiteral("FOGLALKOZÁS-EGÉSZSÉGÜGYI FELMÉRÉS"), 12, 5)};
  body.push_back(answer(QStringLiteral("A gazdálkodó szervezet neve:"), textOf(p.site, "nev")));
  body.push_back(answer(QStringLiteral("A gazdálkodó szervezet címe:"), siteAddress(p.site)));
  body.push_back(answer(QStringLiteral("A technológia neve:"), textOf(s, "technologia")));
  body.push_back(answer(QStringLiteral("Dátum:"), datePrinted(s)));
  body.push_back(gap(4));

  // The grid: the factor column, then the six outcomes.
  constexpr double factorWidth = 40, headHeight = 30, line = 7;
  // The outcome columns share equally what is left of the width after the 40-wide factor column.
  const double cell = (kWidth - factorWidth) / GridColumns;
  Band grid{0};
  const auto place = [&](const QString& text, QRectF rect, bool bold, Qt::Alignment a, double size) {
    // The text is inset by 0.8 on every side, inside the frame drawn for the same rect.
    Element e = make::text(text, rect.adjusted(0.8, 0.8, -0.8, -0.8), size, bold);
    e.alignment = a;
    grid.elements.push_back(e);
    grid.elements.push_back(frame(rect));
  };
  // The outcome header is 6 high and spans every outcome column. The factor header spans both head
  // rows, 6 + 30.
  place(QStringLiteral("Egészségkárosító esemény"), {factorWidth, 0, kWidth - factorWidth, 6}, true,
        Qt::AlignCenter, 9);
  place(QStringLiteral("Expozíciós tényező"), {0, 0, factorWidth, 6 + headHeight}, true, Qt::AlignCenter, 9);
  for (int c = 0; c < GridColumns; ++c)
    place(healthOutcomes().at(c), {factorWidth + c * cell, 6, cell, headHeight}, false, Qt::AlignCenter, 7);
  // The grid values are decoded from the tabla column and read back through cellIndex(r, c) for
  // each cell.
  const EvaluationGrid values = decodeGrid(textOf(s, "tabla"));
  double y = 6 + headHeight;
  // The rows start at y = 36 and are each 7 high. The grid's height is 36 + 7 × GridRows + 4.
  for (int r = 0; r < GridRows; ++r) {
    place(exposureFactors().at(r), {0, y, factorWidth, line}, false, Qt::AlignLeft | Qt::AlignVCenter, 8.5);
    for (int c = 0; c < GridColumns; ++c)
      place(QString::number(values[cellIndex(r, c)]), {factorWidth + c * cell, y, cell, line}, true,
            Qt::AlignCenter, 10);
    y += line;
  }
  grid.height = y + 4;
  body.push_back(grid);
  body.push_back(heading(QStringLiteral("Jelmagyarázat:"), 1, 9.5));
  // Each likelihood legend line is indented by 4.
  for (const QString& text : likelihoods()) body.push_back(flowingText(text, 4, 9));
  body.push_back(gap(8));
  body.push_back(answer(QStringLiteral("Kelt:"), datePrinted(s)));
  return report(std::move(body));
}

}  // namespace

// Seven parts are always added in a fixed order. The pictogram part and the risk-factor part join
// between the chemical part and the biology part when their tests hold, for at most nine parts.
Document surveyDocument(const SurveyPrint& p) {
  Document d;
  d.title = QStringLiteral("FOGLALKOZÁS-EGÉSZSÉGÜGYI FELMÉRÉS");
  d.reports.push_back(frontPage(p));
  d.reports.push_back(psychosocialAndClimate(p));
  d.reports.push_back(chemicalExposurePart(p));
  if (chemicalExposure(p.survey)) d.reports.push_back(pictogramsAndStorage(p));
  if (anyChemicalRiskFactor(p.survey)) d.reports.push_back(chemicalRiskFactorsPart(p));
  d.reports.push_back(biologyAndDust(p));
  d.reports.push_back(noiseAndVibration(p));
  d.reports.push_back(radiationAndEquipment(p));
  d.reports.push_back(evaluationSheet(p));
  return d;
}

}  // namespace risk::health
