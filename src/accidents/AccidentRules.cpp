/*
 * Provides the accident register's fixed choice lists, the column mappings that copy partner, site
 * and employee records into an accident row, derived values such as age and employment code, the
 * checks run before saving, tree builders for code pickers, and the date- and code-based rules
 * used by the printed forms. Most choice items begin with a code that leadingDigit reads back, so
 * referenceDate and summaryColumn depend on the order and leading digits of dataSupplyNatures and
 * severities. Lists returned by reference are built once into function-level statics; the other
 * lists are rebuilt on every call.
 */
#include "AccidentRules.h"

#include <QMetaType>

namespace accidents {

namespace {

// The counties in the order of their codes, without "Budapest".
const QStringList& countyNames() {
  // Built once on first use; the position in this list plus 2 becomes the county code in
  // countyCodes, because 01 is reserved for Budapest.
  static const QStringList names{"Baranya",
                                 "Bács-Kiskun",
                                 "Békés",
                                 "Borsod-Abaúj-Zemplén",
                                 "Csongrád",
                                 "Fejér",
                                 "Győr-Moson-Sopron",
                                 "Hajdú-Bihar",
                                 "Heves",
                                 "Komárom-Esztergom",
                                 "Nógrád",
                                 "Pest",
                                 "Somogy",
                                 "Szabolcs-Szatmár-Bereg",
                                 "Jász-Nagykun-Szolnok",
                                 "Tolna",
                                 "Vas",
                                 "Veszprém",
                                 "Zala"};
  return names;
}

// Any column whose name contains "datum" counts as a date, which in employeeCopies covers
// datum_szuletes, datum_orvvdat and datum_moktdat.
bool isDateColumn(const QString& column) {
  return column.contains(QLatin1String("datum"));
}

}  // namespace

// referenceDate reads the leading digit 1 to 4 of the chosen item to pick the date column, so the
// numbering here must stay in step with that lookup.
QStringList dataSupplyNatures() {
  return {"1 - Új", "2 - Módosító", "3 - Törlés a nyilvántartásból", "4 - Munkaképtelen napok számát közlő"};
}

// summaryColumn and summaryShowsIncapacity read only the leading digit, so an item's position here
// does not matter to them but its code does.
QStringList severities() {
  return {"0 - 1-3 napos munkakiesés",
          "1 - 3 napon túl gyógyuló",
          "2 - Nem súlyos csonkulás",
          "3 - Súlyos csonkulás",
          "4 - Halálos",
          "5 - Önálló életvezetést gátló maradandó károsodás",
          "6 - Valamely érzékszerv és a reprodukciós képesség elvesztésével, illetve jelentős mértékű "
          "károsodásával járó munkabaleset",
          "7 - Orvosi vélemény szerint életveszéjes sérüléssel, károsodással járó munkabaleset",
          "8 - A beszélő képesség elvesztésével, feltünő torzulással, bénulással, elmezavarral járó "
          "munkabaleset"};
}

// mid(3) keeps the items from "3 - Súlyos csonkulás" through code 8, which is six entries.
QStringList seriousSeverities() {
  return severities().mid(3);
}

// The codes are produced as i + 2 padded to two digits: index 0 gives "02 - Baranya" and the last
// county, index 18, gives "20 - Zala". The result has 21 entries, ending with "21 - Külföld".
QStringList countyCodes() {
  QStringList codes{QStringLiteral("01 - Budapest (főváros)")};
  for (int i = 0; i < countyNames().size(); ++i)
    codes << QStringLiteral("%1 - %2").arg(i + 2, 2, 10, QLatin1Char('0')).arg(countyNames()[i]);
  codes << QStringLiteral("21 - Külföld");
  return codes;
}

QStringList immediateCountyCodes() {
  // mid(0, 20) keeps codes 01 to 20 and leaves out "21 - Külföld". Index 7 is "08 -
  // Győr-Moson-Sopron", because index 0 is Budapest; it is replaced with the shorter name.
  QStringList codes = countyCodes().mid(0, 20);
  codes[7] = QStringLiteral("08 - Győr-M-S");
  return codes;
}

QStringList counties() {
  // The result has 20 entries in the same order as countyCodes without the foreign entry, so index
  // i here matches index i there.
  QStringList out{QStringLiteral("Budapest Főváros ")};
  for (const QString& name : countyNames()) out << name + QStringLiteral(" Megye");
  return out;
}

// Follows the same order and length as counties(), so a county and its office share an index.
QStringList governmentOffices() {
  QStringList out{QStringLiteral("Budapest Főváros Kormányhivatal")};
  for (const QString& name : countyNames()) out << name + QStringLiteral(" Megye Kormányhivatal");
  return out;
}

QStringList workPlaces() {
  return {"0 - Nem meghatározott", "1 - Állandó (szokásos) munkahely", "2 - Változó munkavégzési hely",
          "9 - Egyéb munkavégzési hely"};
}

QStringList incapacityChoices() {
  return {"997 - Tartós munkaképtelenség ", "998 - Halálos kimenetelű munkabaleset",
          "999 - Másutt nem említett", "000 - Ismeretlen",
          "  A - Munkaképtelenség időtartama nem állapítható meg"};
}

QStringList careGiven() {
  return {"1 - Kórházba szállítva",
          "2 - Mentők általi elsősegély",
          "3 - Munkahelyen orvosi ellátás",
          "4 - Munkahelyi elsősegély, szakképzett elsősegélynyújtó által",
          "5 - munkatársi elsősegélyben részesült",
          "6 - Orvosi rendelőben elsősegély",
          "7 - Rendelőintézetbe szállítva",
          "8 - Orvoshoz ment"};
}

QStringList continuedHow() {
  return {"1- Más munkakörben", "2 - Eredeti munkakörben csökkentett teljesítménnyel",
          "3 - Eredeti munkakörben munkaidő kedvezménnyel"};
}

QStringList classifications() {
  return {"1 - Munkabaleset", "2 - Üzemi baleset", "3 - Egyéb baleset"};
}

QStringList whenHappened() {
  return {"1 - Munkába, lakásra (szállásra) menet", "2 - Közcélúi munka végzése közben",
          "3 - Társadalombiztosítási ellátások igénybevétele során",
          "4 - Munkahelyen, munkával összefüggésben"};
}

QStringList roadAccidentTypes() {
  return {"Vállalati tulajdonú járművel bekövetkezett baleset",
          "Vállalati bérelt járművel bekövetkezett baleset",
          "Munkavállaló saját gépjárművével hivatalos út során bekövetkezett baleset", "Tömegközlekedés",
          "Egyéb"};
}

QStringList vehicles() {
  return {"1. Személygépkocsi",
          "2. Autóbusz, trolibusz",
          "3. Villamos, HÉV",
          "4. Vonat",
          "5. Motorkerékpár (segédmotor is)",
          "6. Kerékpár",
          "7. Egyébjármű",
          "8. Gyalog"};
}

QStringList claimDeclarations() {
  return {"kárigényem nincs", "kárigényt kívánok benyújtani"};
}

QStringList physicianGravities() {
  return {"nem súlyos", "súlyos"};
}

QStringList representativeOpinions() {
  return {"1 - Egyetért", "2 - Nem ért egyet", "3 - Nem vett részt", "4 - Nincs képviselő"};
}

QStringList roadScenes() {
  return {"1 - közút", "2 - vasút", "3 - vízi út", "4 - légi út", "5 - közcélú munka végzésének helyszíne",
          "6 - egyéb"};
}

QStringList protectionSuitability() {
  return {"1 - Alkalmas, rendeltetésszerűen használták",
          "2 - Alkalmas, nem rendeltetésszerűen használták",
          "3 - Alkalmas, nem használták",
          "4 - Alkalmatlan, rendeltetésszerűen használták",
          "5 - Alkalmatlan, nem rendeltetésszerűen használták",
          "6 - Alkalmatlan, nem használták",
          "7 - Szükséges, de nem volt",
          "8 - Nem szükséges"};
}

QStringList personalFactors() {
  return {"00 - A személyi tényezőknek nem volt szerepe a balesetben",
          "01 - Szakképzetlenség, kioktatás hiánya",
          "02 - Gyakorlatlanság",
          "03 - Egészségi alkalmatlanság",
          "04 - Alkoholos befolyásoltság",
          "05 - Gyógyszer hatása",
          "06 - Kábítószer hatása",
          "07 - Oktatás hiánya",
          "08 - Figyelmetlenség",
          "09 - Fegyelmezetlenség, szabályszegő, utasítás ellenes magatartás, tevékenység",
          "10 - Egyéb, a besorolásban nem szereplő személyi tényező"};
}

QStringList decisionEvents() {
  return {"munkába menet",
          "munkavégzés közben",
          "munkavégzéssel összefüggésben",
          "munkából menet",
          "munkahelyi feladatokhoz nem tartozó munka közben",
          "engedély nélkül végzett munka közben",
          "engedély nélküli járműhasználat közben",
          "munkahelyi rendbontás közben"};
}

QStringList decisionAlcohol() {
  return {"nem állt alkohol hatása alatt", "alkohol hatása alatt állt"};
}

QStringList decisionHealth() {
  return {"nem származik", "valószínűsíthető"};
}

// ---------------------------------------------------------------- copies

const std::vector<ColumnCopy>& partnerCopies() {
  static const std::vector<ColumnCopy> copies{{"pnev", "nev"},
                                              {"pisz", "isz"},
                                              {"ptelepules", "telepules"},
                                              {"pcim", "cim"},
                                              {"ptelefon", "telefon"},
                                              {"pfax", "fax"},
                                              {"pmobil", "mobil"},
                                              {"pemail", "email"},
                                              {"pvezeto", "vezeto"},
                                              {"pvezmegsz", "vezetomegsz"},
                                              {"pksh", "ksh"},
                                              {"pteaor", "teaor"},
                                              {"pletszamkategoria", "letszamkategoria"},
                                              {"padoszam", "adoszam"},
                                              {"padoszkozos", "adoszkozos"},
                                              {"padoazjel", "adoazonjel"}};
  return copies;
}

// The target names do not clash with partnerCopies, so employerColumns never overwrites a partner
// value with a site value.
const std::vector<ColumnCopy>& siteCopies() {
  static const std::vector<ColumnCopy> copies{{"tnev", "nev"},
                                              {"tisz", "isz"},
                                              {"ttelepules", "telepules"},
                                              {"tcim", "cim"},
                                              {"ttelefon", "telefon"},
                                              {"tfax", "fax"},
                                              {"tteaor", "teaor"},
                                              {"tletszamkategoria", "letszamkategoria"},
                                              {"porvos_nev", "orvos_nev"},
                                              {"porvos_pecsetszam", "orvos_pecsetszam"}};
  return copies;
}

const std::vector<ColumnCopy>& employeeCopies() {
  static const std::vector<ColumnCopy> copies{{"dnev", "nev"},
                                              {"dszuletesinev", "szuletesinev"},
                                              {"danyjaneve", "anyjaneve"},
                                              {"dszuletes_hely", "szuletes_hely"},
                                              {"ddatum_szuletes", "datum_szuletes"},
                                              {"disz", "isz"},
                                              {"dtelepules", "telepules"},
                                              {"dcim", "cim"},
                                              {"dhsz", "hsz"},
                                              {"depulet", "epulet"},
                                              {"dlh", "lh"},
                                              {"demelet", "emelet"},
                                              {"dajto", "ajto"},
                                              {"dtelefon", "telefon"},
                                              {"dneme", "neme"},
                                              {"dtaj", "taj"},
                                              {"ddatum_orvvdat", "datum_orvvdat"},
                                              {"ddatum_moktdat", "datum_moktdat"},
                                              {"dallampolgar", "allampolgar"},
                                              {"dfoglaljell", "foglaljell"},
                                              {"dfoglaljell2017", "foglaljell2017"},
                                              {"dfogvisztart", "fogvisztart"},
                                              {"dmunkaidomert", "munkaidomert"}};
  return copies;
}

// A source column that is missing from the partner or site record is still inserted, as an invalid
// QVariant, so every target key is always present.
QVariantHash employerColumns(const QVariantHash& partner, const QVariantHash& site) {
  QVariantHash out;
  for (const ColumnCopy& c : partnerCopies()) out.insert(c.target, partner.value(c.source));
  for (const ColumnCopy& c : siteCopies()) out.insert(c.target, site.value(c.source));
  return out;
}

// withName false leaves out dnev. A date column that is null or does not convert to a valid QDate
// is left out altogether rather than inserted empty. Other columns are inserted even when absent
// from the employee record.
QVariantHash employeeColumns(const QVariantHash& employee, bool withName) {
  QVariantHash out;
  for (const ColumnCopy& c : employeeCopies()) {
    if (c.target == QLatin1String("dnev") && !withName) continue;
    const QVariant value = employee.value(c.source);
    if (isDateColumn(c.source) && (value.isNull() || !value.toDate().isValid())) continue;
    out.insert(c.target, value);
  }
  return out;
}

// The two texts must equal entries of classifications() and whenHappened() so they can be matched
// in those lists. The person in charge and their title come from the partner's vezeto and
// vezetomegsz.
QVariantHash newAccidentDefaults(const QVariantHash& partner) {
  return {{"minositese", QStringLiteral("1 - Munkabaleset")},
          {"mikor", QStringLiteral("4 - Munkahelyen, munkával összefüggésben")},
          {"i_mkkneve", partner.value("vezeto")},
          {"i_mkkbeosztas", partner.value("vezetomegsz")},
          {"hat_elismeri", true}};
}

// ---------------------------------------------------------------- computed columns

QString ageText(const QDate& birth, const QDate& accidentDate, const QDate& today) {
  // An invalid birth date gives an empty text. If the accident date is invalid, today's date is
  // used instead.
  if (!birth.isValid()) return {};
  const QDate on = accidentDate.isValid() ? accidentDate : today;
  int years = on.year() - birth.year();
  // Takes a year off when the birthday has not yet come that year. For example, born 2000-05-10
  // with an accident on 2020-05-09 gives 20 - 1 = 19.
  if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day())) --years;
  if (years < 0) years = 0;
  // The result is always two digits: age 5 gives "05", and an age of 105 wraps to "05" because of
  // % 100.
  return QStringLiteral("%1").arg(years % 100, 2, 10, QLatin1Char('0'));
}

// The code is built from the first character of each input. An empty nature returns an empty code
// with a message, while other failures return no code (nullopt) with a message naming the first
// offending field.
EmploymentCode employmentCode(const QString& nature, const QString& relation, const QString& workingTime) {
  if (nature.isEmpty())
    return {QString(), QStringLiteral("A dolgozó [Foglakoztatás jellege] nincsen kitöltve!")};
  const QChar n = nature.at(0);
  // A nature starting with 0, 1, 4, 5 or 9 ignores relation and working time: "4 - …" gives "400".
  if (QStringLiteral("01459").contains(n)) return {QString(n) + QStringLiteral("00"), {}};
  if (!n.isDigit())
    return {std::nullopt, QStringLiteral("A dolgozó [Foglakoztatás jellege] nem kóddal kezdődik!")};
  const auto leading = [](const QString& text) -> std::optional<QString> {
    if (text.isEmpty() || !text.at(0).isDigit()) return std::nullopt;
    return QString(text.at(0));
  };
  const std::optional<QString> r = leading(relation);
  if (!r)
    return {std::nullopt, relation.isEmpty()
                              ? QStringLiteral("A dolgozó [Foglalkoztatási viszony] nincsen kitöltve!")
                              : QStringLiteral("A dolgozó [Foglalkoztatási viszony] nem kóddal kezdődik!")};
  const std::optional<QString> w = leading(workingTime);
  if (!w)
    return {std::nullopt, workingTime.isEmpty()
                              ? QStringLiteral("A dolgozó [Munkaidő mértéke] nincsen kitöltve!")
                              : QStringLiteral("A dolgozó [Munkaidő mértéke] nem kóddal kezdődik!")};
  // Otherwise the three leading digits are joined: nature "2…", relation "3…" and working time
  // "1…" give "231".
  return {QString(n) + *r + *w, {}};
}

QString weekdayCode(const QDate& date) {
  if (!date.isValid()) return {};
  // QDate numbers Monday 1 to Sunday 7, so % 7 gives Sunday 0 and Monday 1 to Saturday 6. An
  // invalid date gives an empty text.
  return QString::number(date.dayOfWeek() % 7);
}

QString mailingStreet(const QVariantHash& row) {
  QString out = row.value("dcim").toString();
  // Every marker is appended even when its column is empty, and nothing separates the parts. For
  // example, dcim "Fő utca" with dhsz "12" and nothing else gives "Fő
  // utcahsz.:12ép.:lh.:em.:aj.:".
  for (const auto& [mark, column] :
       {std::pair{"hsz.:", "dhsz"}, std::pair{"ép.:", "depulet"}, std::pair{"lh.:", "dlh"},
        std::pair{"em.:", "demelet"}, std::pair{"aj.:", "dajto"}})
    out += QString::fromUtf8(mark) + row.value(QLatin1String(column)).toString();
  return out;
}

// ---------------------------------------------------------------- saving

QString missingRequired(const QVariantHash& row) {
  // A value counts as missing when it is null or only whitespace.
  const auto empty = [&row](const char* column) {
    const QVariant v = row.value(QLatin1String(column));
    return v.isNull() || v.toString().trimmed().isEmpty();
  };
  // The checks run in a fixed order and only the first missing one is reported. The date is
  // reported by its label and the others by column name. An empty result means all four are
  // present.
  if (empty("baleset2013_dkod")) return QStringLiteral("baleset2013_dkod");
  if (empty("dbeosztas")) return QStringLiteral("dbeosztas");
  if (empty("datum_baleset")) return QStringLiteral("Baleset dátuma");
  if (empty("adatszjelleg")) return QStringLiteral("adatszjelleg");
  return {};
}

bool isFutureDate(const QDate& accidentDate, const QDate& today) {
  // An invalid accident date is never treated as future.
  return accidentDate.isValid() && accidentDate > today;
}

// ---------------------------------------------------------------- code pickers

const std::vector<E1Picker>& e1Pickers() {
  // Each entry gives a label, a code table, the code and text columns, and two numbers; in every
  // entry the second number is one more than the first. The material table is shared by three
  // pickers.
  static const std::vector<E1Picker> pickers{
      {"Munkahelyi környezet [1]:", "fixdata_baleset2_munkakornyezet", "e1_munkakornyezet_kod",
       "e1_munkakornyezet", 5, 6},
      {"Munkafolyamat [2]:", "fixdata_baleset2_munkafolyamat", "e1_munkafolyamat_kod", "e1_munkafolyamat", 2,
       3},
      {"Konkrét fizikai tevékenység [3]:", "fixdata_baleset2_fiztevekenyseg", "e1_serultfiztev_kod",
       "e1_serultfiztev", 2, 3},
      {"Anyagi (tárgyi) tényező [3.1]:", "fixdata_baleset2_anyag", "e1_serultmunkeszk_kod",
       "e1_serultmunkeszk", 7, 8},
      {"Balesetet kiváltó kül. esemény [4]:", "fixdata_baleset2_esemeny", "e1_esemeny_kod", "e1_esemeny", 2,
       3},
      {"Esemény anyag (tárgyi) tényezője [4.1]:", "fixdata_baleset2_anyag", "e1_esemenyanyag_kod",
       "e1_esemenyanyag", 7, 8},
      {"A sérülést okozó érintkezés módja [5]:", "fixdata_baleset2_serules", "e1_erintmod_kod", "e1_erintmod",
       4, 5},
      {"A sérülést okozó érintkezés anyagi t. [5.1]:", "fixdata_baleset2_anyag", "e1_erintanyag_kod",
       "e1_erintanyag", 7, 8},
  };
  return pickers;
}

CodeChoice cutChoice(const QString& line, int codeLength, int textFrom) {
  // The code is trimmed but the text is not. For example, ("10 Foo", 2, 3) gives code "10" and
  // text "Foo".
  return {line.left(codeLength).trimmed(), line.mid(textFrom)};
}

QString geographicCode(const QString& line) {
  return line.left(5);
}

QString jobTitle(const QString& title) {
  return title.left(40);
}

std::vector<CodeNode> e1Tree(const std::vector<E1Row>& rows) {
  std::vector<CodeNode> nodes;
  // Index 0 is unused, so levels index the array directly.
  int last[4] = {-1, -1, -1, -1};  // the last node of each level
  for (const E1Row& r : rows) {
    // Any level other than 2 or 3 is treated as 1, so a level-1 row never has a parent.
    const int level = (r.level == 2 || r.level == 3) ? r.level : 1;
    int parent = -1;
    // The parent is the latest node at the nearest shallower level that still has one. For levels
    // 1, 2, 3, 1, 3, the last row attaches to node 3 because the new level-1 row cleared level 2.
    for (int up = level - 1; up >= 1 && parent < 0; --up) parent = last[up];
    nodes.push_back({r.code + QLatin1Char(' ') + r.text, r.copyable, parent});
    const int index = int(nodes.size()) - 1;
    last[level] = index;
    // Clearing deeper levels stops a later child from attaching to a node of an earlier branch.
    for (int deeper = level + 1; deeper <= 3; ++deeper) last[deeper] = -1;
  }
  return nodes;
}

std::vector<CodeNode> injuryTree(const std::vector<InjuryRow>& rows) {
  std::vector<CodeNode> nodes;
  int top = -1;
  for (const InjuryRow& r : rows) {
    // A row in group "0" or "1" becomes a top-level node, and later rows hang under the latest
    // such node. Rows before any top-level node get no parent. Only group "1" rows have the flag
    // set to false.
    const bool starts = r.group == QLatin1String("0") || r.group == QLatin1String("1");
    nodes.push_back({r.code + QLatin1Char(' ') + r.name, r.group != QLatin1String("1"), starts ? -1 : top});
    if (starts) top = int(nodes.size()) - 1;
  }
  return nodes;
}

// ---------------------------------------------------------------- printed forms

QDate referenceDate(const QVariantHash& row, const QDate& today) {
  // The columns are indexed by the leading digit of adatszjelleg minus one, matching the order of
  // dataSupplyNatures: "2 - Módosító" reads datum_mod.
  static const char* columns[] = {"datum_kelt", "datum_mod", "datum_torol", "datum_napok"};
  const int digit = leadingDigit(row.value("adatszjelleg").toString());
  // A missing or unknown supply nature, or an invalid date in the chosen column, falls back to
  // today.
  if (digit < 1 || digit > 4) return today;
  const QDate date = row.value(QLatin1String(columns[digit - 1])).toDate();
  return date.isValid() ? date : today;
}

ReportLayout reportLayout(const QDate& reference) {
  // Reference dates up to the end of 2013 use Annex3, and from 2014 on use Annex4a.
  return reference.year() < 2014 ? ReportLayout::Annex3 : ReportLayout::Annex4a;
}

bool printsCountryPrefix(const QDate& reference) {
  // True only for reference dates strictly before 2018-03-01.
  return reference < QDate(2018, 3, 1);
}

QString sexCode(const QString& sex) {
  // Only the first letter is checked, and it is case-sensitive. Any other text, including empty,
  // gives an empty code.
  if (sex.startsWith(QLatin1Char('F'))) return QStringLiteral("1");
  if (sex.startsWith(QLatin1Char('N'))) return QStringLiteral("2");
  if (sex.startsWith(QLatin1Char('I'))) return QStringLiteral("9");
  return {};
}

int leadingDigit(const QString& item) {
  // Returns -1 for empty text or text that does not start with a digit, so callers can treat -1 as
  // no code.
  if (item.isEmpty() || !item.at(0).isDigit()) return -1;
  return item.at(0).digitValue();
}

// Maps the severity code to a summary column: 0 to 0; 1 and 5 to 8 to 1; 2 and 3 to 2; 4 to 3.
// Anything without a leading digit gives -1. For example, "4 - Halálos" gives 3.
int summaryColumn(const QString& severity) {
  switch (leadingDigit(severity)) {
    case 0: return 0;
    case 1:
    case 5:
    case 6:
    case 7:
    case 8: return 1;
    case 2:
    case 3: return 2;
    case 4: return 3;
    default: return -1;
  }
}

bool summaryShowsIncapacity(const QString& severity) {
  // Severity 0 and text without a leading digit (-1) both give false.
  return leadingDigit(severity) > 0;
}

}  // namespace accidents
