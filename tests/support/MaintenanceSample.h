/*
 * Builds the fixed inputs of the maintenance documents. site() gives the printed site fields, and
 * task() makes a task row whose frequency flags come from a string of letters. plan() joins the
 * site, a plan header and seven tasks into a PlanPrint. logEntry() joins the site, a log entry and
 * a machine row into a LogPrint. Each call builds a new value.
 */
#pragma once

#include <QDate>
#include <QString>

#include "maintenance/MaintenanceDocuments.h"
#include "maintenance/MaintenanceRules.h"

// A maintenance plan and a log entry as the documents print them, shared by the document tests
// and the pictures of docs/screens/.
namespace maintenance_sample {

// The values follow PrintedSite's fields in order, since the initialiser is positional.
inline maintenance::PrintedSite site() {
  return {QStringLiteral("Alfa Kft. Központi telephely"), QStringLiteral("6720"), QStringLiteral("Szeged"),
          QStringLiteral("Fő u. 1."), QStringLiteral("(62)123-456")};
}

// A task with its number, text and the frequencies given as letters: N(aponta), H(etente),
// M (havonta), F(élévente), E(vente), S(zükség szerint).
inline maintenance::Row task(int number, const QString& text, const QString& frequencies,
                             const QString& worker = {}, const QString& hours = {}) {
  // Each flag is true when its letter occurs anywhere in frequencies, so "NH" sets both naponta
  // and hetente. The letters are case-sensitive, and any other letter is ignored. The sort text
  // comes from taskSortKey, the same function the program uses. The worker and the hours default
  // to empty text.
  return {{"sorszam", number},
          {"sorszamszov", maintenance::taskSortKey(number)},
          {"szoveg", text},
          {"naponta", frequencies.contains('N')},
          {"hetente", frequencies.contains('H')},
          {"havonta", frequencies.contains('M')},
          {"felevente", frequencies.contains('F')},
          {"evente", frequencies.contains('E')},
          {"szuksegszerint", frequencies.contains('S')},
          {"vegezte", worker},
          {"uzemora", hours}};
}

inline maintenance::PlanPrint plan() {
  maintenance::PlanPrint print;
  print.site = site();
  print.plan = {{"gep_nev", "Híddaru 5 t"},
                {"gep_gyartasiszam", "HD-2019-044"},
                {"minta_nev", "Emelőgépek karbantartása"},
                {"kelthely", "Szeged"},
                {"datum_keltido", QDate(2026, 12, 14)},
                {"vegezte", "Karbantartó Károly"},
                {"vbeosztas", "műszakvezető"},
                {"jovahagyta", "Főnök Ferenc"},
                {"jbeosztas", "üzemvezető"}};
  // Every frequency letter appears: task 2 carries two of them, and tasks with no running hours
  // have empty text there. Task 4 carries a much longer text than the others.
  print.tasks = {
      task(1, "Kötél és horog szemrevételezése", "N", "Gépkezelő", ""),
      task(2, "Fékek működésének ellenőrzése", "NH", "Gépkezelő", ""),
      task(3, "Végálláskapcsolók próbája", "H", "Karbantartó", "50"),
      task(4,
           "Kenési pontok zsírzása, a hajtómű olajszintjének ellenőrzése és szükség szerinti "
           "utántöltése a gyártó kenési utasítása szerint",
           "M", "Karbantartó", "200"),
      task(5, "Villamos berendezés érintésvédelmi felülvizsgálata", "F", "Villamos szakember", "1000"),
      task(6, "Teljes körű időszakos vizsgálat", "E", "Szakértő", "2000"),
      task(7, "Sérült alkatrészek cseréje", "S", "Karbantartó", ""),
  };
  return print;
}

inline maintenance::LogPrint logEntry() {
  maintenance::LogPrint print;
  print.site = site();
  // The start and end dates differ, and the remark and the fault are free text.
  print.entry = {{"fajtaja", "meghibásodás utáni"},
                 {"tipus", "Közepes javítás"},
                 {"kelthely", "Szeged"},
                 {"datum_kezd", QDate(2026, 12, 10)},
                 {"datum_vege", QDate(2026, 12, 11)},
                 {"vegezte", "Karbantartó Károly"},
                 {"vbeosztas", "műszakvezető"},
                 {"megjegyzes",
                  "A futómacska fékbetéteinek cseréje, a fék beállítása és próbája terhelés "
                  "nélkül és névleges terheléssel."},
                 {"uzemora_osszes", "12500"},
                 {"uzemora_lefutott", "350"},
                 {"gepkezelo", "Daru Dániel"},
                 {"eszlelthiba", "A fék csúszik, a teher megereszkedik"}};
  // The scrapping date is a null QVariant, the case of a date that is not set.
  print.machine = {{"nev", "Híddaru 5 t"},
                   {"tipus", "HD-5"},
                   {"gyartasiszam", "HD-2019-044"},
                   {"gyarttasev", "2019"},
                   {"teherbiras", "5 t"},
                   {"leltariszam", "L-0042"},
                   {"datum_beszerzes", QDate(2019, 6, 1)},
                   {"datum_selejtezes", QVariant()},
                   {"telepiteshelye", "Szerelőcsarnok"}};
  return print;
}

}  // namespace maintenance_sample
