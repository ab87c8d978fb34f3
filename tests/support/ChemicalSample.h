/*
 * Builds the inputs of the chemical documents and reads the delivered statement list.
 * templateRow() gives a full template row, and substance() copies it and adds the exposure fields
 * of an estimate. estimate() puts a header, partner, site, three substances and a statement list
 * into an EstimatePrint. deliveredStatements() parses the text of a schema script line by line and
 * keeps the rows in script order.
 */
#pragma once

#include <QDate>
#include <QRegularExpression>
#include <vector>

#include "DeliveredScripts.h"
#include "chemical/ChemicalDocuments.h"

// A chemical template and a risk estimate as their windows hand them over to the printed
// documents, for the tests of the documents and the pictures of their pages.
namespace chemical_sample {

using namespace kit::report;
using namespace chemical;

// A template (or an estimate's substance) as the window hands it over; booleans as the
// database's text where the cases say so.
inline Row templateRow() {
  Row r{
      {"nev", "Aceton"},
      {"gyarto", "Vegyiművek Kft."},
      {"halmazallapot", "Folyadék"},
      {"h_mondat", "H225, H319, H336"},
      {"p_mondat", "P210, P305+P351+P338"},
      {"veszely", "GHS02, GHS07, "},
      {"veszely_jelleg", "02 - Tűzveszélyes anyag, "},
      {"tuzosztaly", "Tűzveszélyes"},
      {"erintkezes_fix", "Szembe jutva\nBelélegezve"},
      {"kockazat_fix", "Belélegezve veszélyes"},
      {"v1_nev", "Aceton"},
      {"v1_mennyiseg", "100"},
      {"v1_ak", "1210"},
      {"v1_ck", "2420"},
      {"v1_mk", "-"},
      {"tulajdonsag", "Gyúlékony"},
      {"ev_szem", "Jól zárodó mechanikai sérülés ellen védő szeműveg"},
      {"ev_legzes", "Jól szellőztetett helyen használja"},
      {"ev_kez", "Oldószer álló kesztyű (neoprén)"},
      {"ev_lab", "Csúszásmentes, zárt lábbeli"},
      {"ev_test", "Munkaruházat"},
      {"int_szem", "Bő vizzel kimosni (15 perc), orvoshoz fordulni"},
      {"int_legzes", "Friss levegőre vinni, ruházatot meglazítani"},
      {"int_nyeles", "Hánytatni nem szabad"},
      {"int_bor", "Bő vizzel kezet kell mosni"},
      {"int_munka", "Munkavégzés közben enni, inni és dohányozni TILOS"},
      {"int_tarol", "Nem éghető anyagú polcon"},
  };
  // Every labelling and activity flag is a false boolean, so all those boxes start unticked and
  // the cases set the ones they test.
  for (int i = 1; i <= 9; ++i) r[QString("cimkezes_%1").arg(i)] = false;
  for (int i = 1; i <= 7; ++i) r[QString("tevekenyseg_%1").arg(i)] = false;
  return r;
}

// The exposure grades are QVariant so that a case can pass text, empty text or a null value.
inline Row substance(const QString& name, const QVariant& direct, const QVariant& indirect) {
  Row r = templateRow();
  r["nev"] = name;
  r["exp_kozvetlen"] = direct;
  r["exp_kozvetve"] = indirect;
  r["exp_ido"] = "1 >2 óra/műszak/hét";
  r["exp_mennyiseg"] = "20";
  r["exp_me"] = "liter";
  // The five kb probabilities are the text "f", not booleans.
  for (int i = 1; i <= 5; ++i) r[QString("kb%1_valoszinuseg").arg(i)] = "f";
  return r;
}

inline EstimatePrint estimate() {
  EstimatePrint p;
  p.estimate = {
      {"datum_keltido", QDate(2021, 3, 4)}, {"kelthely", "Szeged"},    {"munkavedelmis", "Szabó Anna"},
      {"vegezte", "Dr. Orvos Ottó"},        {"adatszolg", "Kiss Éva"}, {"vezeto", "Nagy Péter"},
      {"vezetomegsz", "ügyvezető"}};
  p.partner = {{"nev", "Festékgyár Zrt."}, {"isz", "6720"},           {"telepules", "Szeged"},
               {"cim", "Kárász u. 5."},    {"telefon", "62/123-456"}, {"mobil", "30/987-6543"}};
  p.site = {{"nev", "Keverőüzem"}, {"isz", "6728"}, {"telepules", "Szeged"}, {"cim", "Dorozsmai út 10."}};
  // The three substances cover both exposures set, an empty indirect one and a null direct one.
  p.substances = {substance("Aceton", "4", "2"), substance("Etanol", "3", ""),
                  substance("Toluol", QVariant(), "5")};
  // The list is not in code order: P102 follows the combined P301+P310.
  p.statements = {
      {"H200", "Instabil robbanóanyagok.", "H"},
      {"H201", "Robbanóanyag; teljes tömeg felrobbanásának veszélye.", "H"},
      {"EUH014", "Vízzel hevesen reagál.", "EUH"},
      {"P101", "Orvosi tanácsadás esetén tartsa kéznél a termék edényét vagy címkéjét.", "P"},
      {"P301+P310", "LENYELÉS ESETÉN: Azonnal forduljon TOXIKOLÓGIAI KÖZPONTHOZ/orvoshoz/….", "kombinalt"},
      {"P102", "Gyermekektől elzárva tartandó.", "P"}};
  return p;
}

// The statement list as delivered to new databases (the rows of its schema script).
inline std::vector<Statement> deliveredStatements(
    const QString& script = QStringLiteral("fixdata_hp_mondat.sql")) {
  std::vector<Statement> list;
  // A matching line starts with ('code', 'text', 'kind'), where only the text may hold doubled
  // quotes. For example, "('A1', 'it''s', 'H')," gives code A1, text it's and kind H. The
  // expression is static, so it is compiled once.
  static const QRegularExpression row("^\\s*\\('([^']*)', '((?:[^']|'')*)', '([^']*)'\\)");
  // deliveredScript() stops the test if the script cannot be read, so an empty list here means no
  // line matched. Lines without a match, such as comments or DDL, are skipped.
  for (const QString& line : deliveredScript(script).split('\n')) {
    const QRegularExpressionMatch m = row.match(line);
    // The doubled quote of SQL text is turned back into a single one.
    if (m.hasMatch()) list.push_back({m.captured(1), m.captured(2).replace("''", "'"), m.captured(3)});
  }
  return list;
}

}  // namespace chemical_sample
