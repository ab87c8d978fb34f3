/*
 * Provides inline sample data for accident tests and pictures: one filled register row, a document
 * context and a print combining the two. The print helper takes its row and context from the other
 * two helpers, so callers can change a copy of the row and pass it in. Every helper builds new
 * values on each call, so no state is shared between callers.
 */
#pragma once

#include <QDate>
#include <QVariantHash>

#include "accidents/AccidentDocuments.h"

// A filled work accident as the register holds it, for the tests and the pictures of its printed
// forms: every text the forms print has a value of its own, so that a misplaced column shows.
namespace accident_sample {

// Returns a new hash on each call, so callers may change their copy freely. Its registration
// number follows the same year/two-digit format the summary picture uses. The incapacity figures
// agree: 12 days in all, split as eido 0 and tido 12, between 2013-05-10 and 2013-05-24.
inline QVariantHash accidentRow() {
  return {
      {"nyilvantartas", "2013/07"},
      {"teruletikod", "06 - Csongrád"},
      {"adatszjelleg", "1 - Új"},
      {"kelthelyszin", "Szeged"},
      {"datum_kelt", QDate(2013, 5, 10)},
      {"pnev", "Alföldi Gépgyártó Kft."},
      {"pisz", "6724"},
      {"ptelepules", "Szeged"},
      {"pcim", "Kossuth L. sgt. 12."},
      {"ptelefon", "(62)555-111"},
      {"pfax", "(62)555-112"},
      {"pemail", "iroda@alfoldigep.hu"},
      {"pvezeto", "Dr. Vezető Vilmos"},
      {"pvezmegsz", "ügyvezető igazgató"},
      {"pksh", "12345678-2822-113-06"},
      {"pteaor", "2822"},
      {"pletszamkategoria", "4"},
      {"padoszam", "12345678-2-06"},
      {"padoszkozos", "HU12345678"},
      {"tnev", "Tápéi üzem"},
      {"tisz", "6753"},
      {"ttelepules", "Szeged"},
      {"tcim", "Gyár u. 3."},
      {"tteaor", "2562"},
      {"tletszamkategoria", "3"},
      {"porvos_nev", "Dr. Orvos Olga"},
      {"porvos_pecsetszam", "54321"},
      {"dnev", "Kiss Anna"},
      {"dszuletesinev", "Nagy Anna"},
      {"danyjaneve", "Tóth Éva"},
      {"dszuletes_hely", "Makó"},
      {"ddatum_szuletes", QDate(1980, 5, 10)},
      {"disz", "6900"},
      {"dtelepules", "Makó"},
      {"dcim", "Szegedi u."},
      {"dhsz", "5"},
      {"dneme", "Nő"},
      {"dtaj", "123 456 789"},
      {"dallampolgar", "1 - Magyar"},
      {"dalkalmazotti", "311"},
      {"deletkor", "33"},
      {"dfeor", "7322"},
      {"dbeosztas", "Esztergályos"},
      {"dmunkaev", "8"},
      {"dmunkaho", "4"},
      {"datum_baleset", QDate(2013, 5, 9)},
      {"ido24", "14"},
      {"idomunkaora", "7"},
      {"idohet", "4"},
      {"serulestipus", "011 Felületi sérülés"},
      {"serulttest", "53 Kéz"},
      {"serulessulya", "1 - 3 napon túl gyógyuló"},
      {"kistersegikod", "33367"},
      {"munkvhelye", "1 - Állandó (szokásos) munkahely"},
      {"munkakeptelenido", "12"},
      {"helyszine", "Forgácsoló műhely"},
      {"isz", "6753"},
      {"telepules", "Szeged"},
      {"cim", "Gyár u. 3."},
      {"intezkedes", "3 - Munkahelyen orvosi ellátás"},
      {"munkakepnap", 12},
      {"eido", 0},
      {"tido", 12},
      {"datum_kkkezd", QDate(2013, 5, 10)},
      {"datum_kkveg", QDate(2013, 5, 24)},
      {"minositese", "1 - Munkabaleset"},
      {"mikor", "4 - Munkahelyen, munkával összefüggésben"},
      {"nyilatkozat", "kárigényem nincs"},
      {"datum_nyilatkozat", QDate(2013, 5, 27)},
      {"fogeg_orv_nyilat", "nem súlyos"},
      {"porvos_datum", QDate(2013, 5, 30)},
      {"bbej_datum", QDate(2013, 5, 9)},
      {"bindok", "Munkabaleset"},
      {"e1_munkakornyezet_kod", "01200"},
      {"e1_munkakornyezet", "Termelési terület"},
      {"e1_munkafolyamat_kod", "21"},
      {"e1_munkafolyamat", "Megmunkálás"},
      {"e1_serultfiztev_kod", "11"},
      {"e1_serultfiztev", "Gép kezelése"},
      {"e7_serult", "08 - Figyelmetlenség"},
      {"e7_mas", "00 - A személyi tényezőknek nem volt szerepe a balesetben"},
      {"e7_vedoburkolat", "3 - Alkalmas, nem használták"},
      {"i_vvneve", "Szabó Péter"},
      {"i_vvoklevel", "MV-1234"},
      {"i_vvdatum", QDate(2013, 5, 9)},
      {"i_mkvneve", "Fekete Gábor"},
      {"i_mvkvelemenye", "1 - Egyetért"},
      {"i_mkkneve", "Dr. Vezető Vilmos"},
      {"i_mkkbeosztas", "ügyvezető igazgató"},
      {"serultvallomas", "A darabot cseréltem, a kezem a forgó tokmányhoz ért."},
      {"tanunev1", "Kovács Béla"},
      {"tanuan1", "Szűcs Ilona"},
      {"tanu_szulhely1", "Szentes"},
      {"tanuvallomas1", "Láttam, hogy a gép forgott, amikor Kiss Anna a darabhoz nyúlt."},
      {"tanu_targy", "A 2013. 05. 09-i munkabaleset"},
      {"tanu_jelenvan", "Szabó Péter, Fekete Gábor"},
      {"d_leiras", "A sérült esztergályos a megmunkált darab cseréjekor nem állította le a gépet."},
      {"d_leiras_folyt", "A forgó tokmány a kesztyűjét elkapta, a bal keze megsérült."},
      {"f_ok", "A gép leállításának elmulasztása."},
      {"g_intezked", "Soron kívüli oktatás."},
      {"h_mellek", "Fényképek, tanúvallomások."},
      {"hat_kelt", "Szeged"},
      {"hat_datum_kelt", QDate(2013, 5, 20)},
      {"hat_mk_ora", "06"},
      {"hat_mk_perc", "00"},
      {"hat_mb_ora", "14"},
      {"hat_mb_perc", "30"},
      {"hat_esemeny", "munkavégzés közben"},
      {"hat_alkohol", "nem állt alkohol hatása alatt"},
      {"hat_egeszseg", "valószínűsíthető"},
      {"hat_elismeri", true},
      {"hat_megye", "Csongrád Megye Kormányhivatal"},
      {"be_balesetleiras", "Kézsérülés esztergapadnál."},
      {"balesetmert", "3 - Súlyos csonkulás"},
      {"utimbtip", "Tömegközlekedés"},
      {"uti_jarmu", "2. Autóbusz, trolibusz"},
  };
}

// The owner data is given positionally. The partner carries only its name.
inline session::DocumentContext context() {
  session::DocumentContext c;
  c.owner = {"Munkavédelmi Szolgáltató Bt.", "6720", "Szeged", "Fő tér 1.", "(62)111-222", "87654321-1-06"};
  c.partner = {{"nev", "Alföldi Gépgyártó Kft."}};
  // The site repeats the row's tnev, tisz, ttelepules and tcim values, so both sources print the
  // same plant.
  c.site = {{"nev", "Tápéi üzem"}, {"isz", "6753"}, {"telepules", "Szeged"}, {"cim", "Gyár u. 3."}};
  return c;
}

// Default arguments are evaluated on each call, so print() builds a new row and context every
// time. The row is moved into the print.
inline accidents::AccidentPrint print(QVariantHash row = accidentRow(), bool codes = true) {
  // The date is fixed at 2013-06-01, after every date in the sample row, so repeated runs print
  // the same date.
  return {std::move(row), context(), QDate(2013, 6, 1), codes};
}

}  // namespace accident_sample
