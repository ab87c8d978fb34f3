/*
 * Builds the fixed inputs of the risk-analysis printouts. point() makes one checklist row from a
 * dotted number, and assessed() fills a full assessment into such a row. sample() assembles an
 * AnalysisPrint with header fields, names, five points and three types. substance() gives a
 * chemical row in the R/S form, rsList() and hpList() give small statement lists of both code
 * families, and delivered() reads the list out of a schema script through chemical_sample. Each
 * call returns a fresh value, so tests can change what they get without affecting each other.
 */
#pragma once

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

#include "kit/text/TextHelpers.h"
#include "risk/AnalysisDocuments.h"
#include "support/ChemicalSample.h"

// A risk analysis as its window hands it over to the printed documents, and the statement lists
// delivered to new databases, for the tests of the documents and the pictures of their pages.
namespace analysis_sample {

using namespace kit::report;
using namespace risk;

// The level-3 wordings of consequence, probability and measure, kept as constants for comparing
// printed text; assessed() stores kMeasure3 as the measure of its row.
inline const QString kConsequence3 =
    QStringLiteral("Jelentős következmény (3 munkanapnál hosszabb munkaképtelenséget okoz)");
inline const QString kProbability3 = QStringLiteral("Lehetséges");
inline const QString kMeasure3 = QStringLiteral("A kockázat olyan mértékű, hogy intézkedést igényel");

// The depth counts the dotted parts, so "1" has depth 1 and "1.1.1" has depth 3. engedely is text
// "1" or "0", not a boolean, and printable defaults to true.
inline Row point(const QString& ertek, bool endpoint, bool printable = true) {
  // An empty ertek still gives depth 1, because split keeps the single empty part.
  const int depth = int(ertek.split('.').size());
  return Row{{"ertek", ertek},
             {"melyseg", depth},
             {"sorszamszov", kit::text::pointNumberForSorting(ertek)},
             {"engedely", endpoint ? "1" : "0"},
             {"szoveg", QString("Pont %1 szövege").arg(ertek)},
             {"nyomtathato", printable}};
}

// An endpoint assessed with consequence 3 and probability 3 (criticality 4, class 3).
inline Row assessed(const QString& ertek) {
  Row p = point(ertek, true);
  p["eszrevetel"] = QString("Észrevétel %1").arg(ertek);
  p["javaslat"] = QString("Javaslat %1").arg(ertek);
  p["kovetkezmeny"] = 3;
  p["valoszinuseg"] = 3;
  // The criticality is text, while consequence, probability and weighting are integers.
  p["kritikussag"] = "4";
  p["sullyozas"] = 3;
  p["intezkedes"] = kMeasure3;
  p["felelos"] = "Tóth Gábor";
  p["datum_hatarido"] = QDate(2016, 4, 30);
  // muszaki is a boolean, while oktatas and szervezes are "t"/"f" text, so both kinds of flag
  // reach the documents.
  p["muszaki"] = true;
  p["oktatas"] = "f";
  p["szervezes"] = "t";
  return p;
}

inline AnalysisPrint sample() {
  AnalysisPrint p;
  p.analysis = {{"sorszam", 3},
                {"nev", "Hegesztő munkahely"},
                {"minta_tipus", "Munkakör"},
                {"kelthely", "Szeged"},
                {"datum_keltido", QDate(2016, 3, 7)},
                {"vegezte", "Kovács Béla"},
                {"beosztas", "MV-1234/2010"},
                {"vizsghelye", "Szerelőcsarnok"},
                {"adatszolg", "Nagy Ilona"},
                {"bevezeto", "Két hegesztőállás elszívással.\nA csarnok szellőzése természetes."},
                {"felulvizsg", true},
                {"mh_nyilvszam", "123/2016"},
                {"mh_aktpeldany", "2"},
                {"mh_peldany", "4"},
                {"mh_lapszam", "12"},
                {"mh_itsz", "MH-77/16"},
                {"mh_ugyintezo", "Szabó Erika"},
                {"mh_kapjak", "1. pld.: Parancsnok\n2. pld.: Irattár"}};
  p.partnerName = "Magyar Honvédség 5. Bocskai István Lövészdandár";
  p.doctorName = "Dr. Orvos Ottó";
  // An endpoint with every grade at zero that has both a text deadline and a date.
  Row cleared = point("2.1", true);
  cleared["eszrevetel"] = "Nincs eltérés";
  cleared["kovetkezmeny"] = 0;
  cleared["valoszinuseg"] = 0;
  cleared["kritikussag"] = "0";
  cleared["sullyozas"] = 0;
  cleared["hataridoszov"] = "Folyamatos";
  cleared["datum_hatarido"] = QDate(2016, 5, 1);
  // Parents come before their children: "1" and "2" are headings (engedely "0"), and "1.1.1" is an
  // endpoint marked not printable.
  p.points = {point("1", false), assessed("1.1"), point("1.1.1", true, false), point("2", false), cleared};
  p.types = {{1, "Gépek, berendezések"}, {12, "Munkakör"}, {13, "Veszélyes kémiai anyagok"}};
  // A fixed today keeps the printed pages the same whatever day the tests run.
  p.today = QDate(2026, 12, 13);
  return p;
}

// Of the numbered activity and component columns, only tevekenyseg1, tevekenyseg5 and component 1
// are filled; the others are absent from the row.
inline Row substance(const QString& name) {
  Row s{{"nev", name},
        {"gyarto", "Vegyiművek Kft."},
        {"halmazallapot", "Folyadék"},
        {"rmondat", "R11, R36"},
        {"smondat", "S9, S16"},
        {"jel", "F, Xi, "},
        {"veszely_jelleg", "Tűzveszélyes"},
        {"tuzosztaly", "\"B\" Tűz- és robbanásveszélyes"},
        {"mennyiseg", "200 liter"},
        {"dolgozoszam", "6"},
        {"expozicios_ido", "1 >2 óra/műszak/hét"},
        {"kockazat", "Belélegezve veszélyes"},
        {"erintkezes", "Belégzés, bőr"},
        {"tevekenyseg1", "Szállítás"},
        {"tevekenyseg5", "Tisztítás"},
        {"v_nev_1", name},
        {"v_mennyiseg_1", "100"},
        {"v_ak_1", "1210"},
        {"egyenivedoeszkoz", "Védőszemüveg\nOldószerálló kesztyű"},
        {"intezkedes", "Jól szellőző helyen tárolandó"},
        {"valoszinuseg", "2. A kockázat olyan mértékű, hogy intézkedést igényel ugyan, de nem sürgősséggel"},
        {"kovetkezmeny", "C. Nem valószínű, de előfordulhat"}};
  return s;
}

// Each entry is code, wording and kind, where the kind is "R" or "S".
inline std::vector<chemical::Statement> rsList() {
  return {{"R11", "Tűzveszélyes", "R"},
          {"R36", "Szemizgató hatású", "R"},
          {"S9", "Az edényzet jól szellőztethető helyen tartandó", "S"},
          {"S16", "Gyújtóforrástól távol tartandó - Tilos a dohányzás", "S"}};
}

// The combined codes join their parts with "+"; the last entry is of kind "kombinalt" rather than
// "P".
inline std::vector<chemical::Statement> hpList() {
  return {{"H225", "Fokozottan tűzveszélyes folyadék és gőz.", "H"},
          {"H300+H310", "Lenyelve vagy bőrrel érintkezve halálos.", "H"},
          {"EUH066", "Ismétlődő expozíció a bőr kiszáradását vagy megrepedezését okozhatja.", "EUH"},
          {"P210", "Hőtől távol tartandó.", "P"},
          {"P301+P310", "LENYELÉS ESETÉN: azonnal forduljon TOXIKOLÓGIAI KÖZPONTHOZ vagy orvoshoz.",
           "kombinalt"}};
}

// The code list that new databases receive (the rows of its schema script).
inline std::vector<chemical::Statement> delivered(const QString& script) {
  // The script name is passed on unchanged, so the same parser serves every schema script.
  return chemical_sample::deliveredStatements(script);
}

}  // namespace analysis_sample
