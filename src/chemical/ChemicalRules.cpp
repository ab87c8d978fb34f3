/*
 * Decides which statement scheme a chemical row uses, R/S or H/P, and supplies the fixed choice
 * lists, hazard-mark lists and phrase menus of the editors, together with the text edits those
 * menus make on stored columns. Statements are read from one of two tables chosen by scheme and
 * sorted by a code order: codeParts splits a code into parts, comparePart compares one part with
 * another and codeLess combines them. The fixed mark, menu, pictogram and copy-column lists are
 * built once into function-local statics and returned by reference, while the plain choice lists
 * are rebuilt on every call. The copy helpers serve template duplication, and the person count
 * serves the estimate summary.
 */
#include "ChemicalRules.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>

#include "kit/data/Connection.h"
#include "kit/data/Result.h"
#include "kit/text/TextHelpers.h"

namespace chemical {

namespace {

// The last year whose rows were labelled with R and S phrases.
constexpr int lastRsYear = 2016;

// An invalid date never counts as later. A date in lastRsYear itself gives the R/S scheme, and any
// date in a later year gives H/P.
bool laterScheme(const QDate& date) {
  return date.isValid() && date.year() > lastRsYear;
}

// The text cut to `width` characters (as the database counts them); `cut` tells whether it was.
QString cutTo(const QString& text, int width, bool* cut) {
  // A negative width disables the limit, so the text comes back whole and *cut is false. `cut` may
  // be null when the caller does not need to know.
  const bool tooLong = width >= 0 && kit::text::characterCount(text) > width;
  if (cut) *cut = tooLong;
  return tooLong ? kit::text::leftCharacters(text, width) : text;
}

// The UTF-8 literals of this file are converted one by one, keeping the order given.
QStringList fromUtf8(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list.append(QString::fromUtf8(text));
  return list;
}

// Each pair becomes a MarkEntry of code and printed name, in the order given.
std::vector<MarkEntry> entries(std::initializer_list<std::pair<const char*, const char*>> rows) {
  std::vector<MarkEntry> list;
  for (const auto& [text, name] : rows) list.push_back({QString::fromUtf8(text), QString::fromUtf8(name)});
  return list;
}

// For lists that have only a text, the second member of each MarkEntry is left empty.
std::vector<MarkEntry> textEntries(std::initializer_list<const char*> texts) {
  std::vector<MarkEntry> list;
  for (const char* text : texts) list.push_back({QString::fromUtf8(text), QString()});
  return list;
}

// ---------------------------------------------------------------- code order

// One statement of a code: the letters before the number (H, EUH, P, R, S), the number and the
// letters after it (H350i, H360Fd, EUH201A).
struct CodePart {
  // Holds the rank from familyRank, which is compared before the prefix text.
  int family = 0;
  QString prefix;
  // Stays -1 for a piece without digits, so that piece sorts before every numbered piece with the
  // same prefix.
  int number = -1;
  QString suffix;
};

int familyRank(const QString& prefix) {
  static const QStringList families{QStringLiteral("H"), QStringLiteral("EUH"), QStringLiteral("P"),
                                    QStringLiteral("R"), QStringLiteral("S")};
  const qsizetype i = families.indexOf(prefix);
  // An unknown or empty prefix gets rank 5, one past the last known family, so such codes sort
  // after S.
  return i < 0 ? int(families.size()) : int(i);
}

// A combined code is the list of its statements ("P370+P380+P375[+P378]": the one in brackets
// counts as the last); a combined R or S phrase is written with "/" ("R36/38").
std::vector<CodePart> codeParts(const QString& code) {
  static const QRegularExpression separators(QStringLiteral("[+/]"));
  QString plain = code.trimmed();
  // Brackets are dropped before splitting, so "[+P378]" becomes an ordinary last part "P378".
  plain.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
  std::vector<CodePart> parts;
  // SkipEmptyParts means a doubled or trailing separator adds no part, and a blank code gives an
  // empty list.
  for (const QString& piece : plain.split(separators, Qt::SkipEmptyParts)) {
    CodePart part;
    qsizetype i = 0;
    while (i < piece.size() && !piece[i].isDigit()) ++i;
    part.prefix = piece.left(i).trimmed();
    // "R36/38": a bare number continues the family of the statement before it.
    if (part.prefix.isEmpty() && !parts.empty()) part.prefix = parts.back().prefix;
    // For "R36/38", the pieces are "R36" and "38". The second piece inherits prefix R, gets family
    // 3 and gets number 38.
    part.family = familyRank(part.prefix);
    const qsizetype digits = i;
    while (i < piece.size() && piece[i].isDigit()) ++i;
    // Without digits the whole piece is taken as prefix, so the number stays -1 and the suffix
    // stays empty.
    if (i > digits) part.number = piece.mid(digits, i - digits).toInt();
    // Whatever follows the digits is the suffix, e.g. "i" of H350i or "A" of EUH201A.
    part.suffix = piece.mid(i);
    parts.push_back(part);
  }
  return parts;
}

// Returns negative, zero or positive. The prefix text separates unknown prefixes that share rank
// 5. For H350 against H350i everything matches up to the suffix, and "" < "i", so H350 comes
// first.
int comparePart(const CodePart& a, const CodePart& b) {
  if (a.family != b.family) return a.family < b.family ? -1 : 1;
  if (const int c = QString::compare(a.prefix, b.prefix, Qt::CaseSensitive)) return c;
  if (a.number != b.number) return a.number < b.number ? -1 : 1;
  return QString::compare(a.suffix, b.suffix, Qt::CaseSensitive);
}

// The code order of the lists: H before EUH before P (R before S), numbers by their value
// (H200 < H225 < H300, R2 < R10), a combined code right after its first statement
// (P301 < P301+P310 < P302); codes equal by these rules by their text, so the order is total.
bool codeLess(const QString& a, const QString& b) {
  // P301 against P301+P310: the first parts are equal, so the shorter list wins and P301 comes
  // first. P301+P310 against P302: P301 < P302 decides at the first part.
  const std::vector<CodePart> pa = codeParts(a), pb = codeParts(b);
  for (size_t i = 0; i < std::min(pa.size(), pb.size()); ++i)
    if (const int c = comparePart(pa[i], pb[i])) return c < 0;
  if (pa.size() != pb.size()) return pa.size() < pb.size();
  // Codes that parse alike but differ in text fall back to plain text comparison, e.g. "P378" and
  // "[P378]" or a code with a trailing blank.
  return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

}  // namespace

// ---------------------------------------------------------------- R/S or H/P

PhraseScheme editorScheme(const QDate& created, const QDate& modified) {
  // H/P as soon as either date is later, and R/S when both are invalid. Unlike printScheme, a
  // later creation date wins here even when the modification date is older.
  return laterScheme(created) || laterScheme(modified) ? PhraseScheme::HP : PhraseScheme::RS;
}

PhraseScheme printScheme(const QDate& created, const QDate& modified, const QDate& today) {
  // The modification date alone decides when it is valid; today is used only when neither date is
  // valid. A row created after lastRsYear but modified within it prints with R/S, although its
  // editor shows H/P.
  const QDate reference = modified.isValid() ? modified : created.isValid() ? created : today;
  return laterScheme(reference) ? PhraseScheme::HP : PhraseScheme::RS;
}

QString editorCaption(PhraseScheme scheme, bool second) {
  // `second` selects the second statement of the pair (P or S); otherwise the first (H or R).
  if (scheme == PhraseScheme::HP) return second ? QStringLiteral("P mondat:") : QStringLiteral("H mondat:");
  return second ? QStringLiteral("S mondat:") : QStringLiteral("R mondat:");
}

QString printLabel(PhraseScheme scheme, bool second) {
  // These are the same pairs as editorCaption, in the wording of the printed sheet.
  if (scheme == PhraseScheme::HP)
    return second ? QStringLiteral("P mondat száma:") : QStringLiteral("H mondat száma:");
  return second ? QStringLiteral("S mondat száma:") : QStringLiteral("R mondat száma:");
}

bool tintedInList(const QDate& created, const QDate& modified) {
  // Tinting follows the editor scheme, not the print scheme, so a row is tinted exactly when its
  // editor shows H/P captions.
  return editorScheme(created, modified) == PhraseScheme::HP;
}

// ---------------------------------------------------------------- hazard marks

const std::vector<MarkEntry>& catalogueSymbols() {
  // Built on the first call and shared afterwards; each entry carries the code first and the
  // printed name second, in the order listed.
  static const std::vector<MarkEntry> list = entries({
      {"E", "Robbanásveszélyes"},
      {"O", "Égést elősegítő, oxidáló"},
      {"F+", "Fokozottan tűzveszélyes"},
      {"F", "Tűzveszélyes"},
      {"T+", "Nagyon mérgezőek"},
      {"T", "Mérgezőek"},
      {"Xn", "Ártalmasak"},
      {"Xi", "Ingerlő, irritáló anyagok"},
      {"C", "Maró (korrózív) anyagok"},
      {"N", "Környezetkárosítók"},
  });
  return list;
}

const std::vector<MarkEntry>& catalogueNatures() {
  // These entries carry only their text; the second member stays empty.
  static const std::vector<MarkEntry> list =
      textEntries({"Nem veszélyes", "Robbanó", "Oxidáló", "Sugárzó", "Gyúlékony", "Rákkeltő", "Mérgező",
                   "Teratogén", "Utódkárosító", "Ingerlő", "Ártalmas", "Szenzibilizáló", "Környezetkárosító",
                   "Fertőző", "Maró", "Irritatív"});
  return list;
}

const std::vector<MarkEntry>& templateSymbols() {
  // The codes GHS01 to GHS09 follow the same numbering as the codes built by pictograms().
  static const std::vector<MarkEntry> list = entries({
      {"GHS01", "Robbanásveszélyes"},
      {"GHS02", "Tűzveszély"},
      {"GHS03", "Oxidáló anyag"},
      {"GHS04", "Gáz, nyomás alatt"},
      {"GHS05", "Maró (korrózív) anyagok"},
      {"GHS06", "Mérgező anyag"},
      {"GHS07", "Figyelmeztető jelzés"},
      {"GHS08", "Egészségkárosító anyag"},
      {"GHS09", "Környezetkárosító anyag"},
  });
  return list;
}

const std::vector<MarkEntry>& templateClasses() {
  // These are text-only entries; several of them share the same leading two-digit number.
  static const std::vector<MarkEntry> list = textEntries({
      "Nem veszélyes",
      "01 - Robbanó anyag",
      "01 - Szerves peroxid",
      "02 - Tűzveszélyes anyag",
      "02 - Önreaktív anyag (B-F)",
      "02 - Szerves peroxid (B-F)",
      "02 - Piroforos anyag",
      "02 - Önmelegedő anyag",
      "03 - Oxidáló gáz",
      "03 - Oxidáló folyadék",
      "04 - Gáz nyomás alatt",
      "05 - Bőrmarás/Bőrirritáció",
      "05 - Súlyos szemkárosodás/szemirritáció",
      "05 - Fémekre korrozív hatású anyag",
      "06 - Akut toxicitás 1-3 kategória",
      "07 - Akut toxicitás 4. kategória",
      "07 - Bőrirritáció 2. kategória",
      "07 - Szemirritáció 2. kategória",
      "07 - Bőrszenzibiláció",
      "07 - Célszervi toxocitás",
      "08 - Rákkeltő hatás",
      "08 - Aspirációs veszély",
      "08 - Légzőszervi szenzibiláció",
      "09 - Veszély a vízi környezetre",
  });
  return list;
}

QString appendedMark(const QString& current, const QString& entry, int width, bool* cut) {
  // Nothing keeps an entry from being taken twice: the user edits the column as text.
  return cutTo(current + entry + QStringLiteral(", "), width, cut);
}

// Removes the separators that appendedMark leaves. "E, O, " prints as "E, O". The loop also clears
// repeated ones: "E,, " is trimmed to "E,,", then "E,", then "E".
QString printedMarks(const QString& stored) {
  QString marks = stored.trimmed();
  while (marks.endsWith(QLatin1Char(','))) marks = marks.chopped(1).trimmed();
  return marks;
}

QString printedColumnText(const QString& column, const QString& stored) {
  // Only these three columns hold appended marks; every other column prints exactly as stored.
  const bool marks = column == QLatin1String("veszely") || column == QLatin1String("veszely_jelleg") ||
                     column == QLatin1String("jel");
  return marks ? printedMarks(stored) : stored;
}

QString cutToColumnMessage(const QString& caption, int width) {
  QString name = caption.trimmed();
  // The trailing colon of an editor caption is stripped, so "H mondat:" is quoted as "H mondat";
  // the second trim removes a blank left before the colon.
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  // %1 receives the cleaned caption and %2 the character limit.
  return QStringLiteral(
             "A(z) \u201E%1\u201D mezőbe legfeljebb %2 karakter fér: a szöveg végét le kellett vágni.")
      .arg(name.trimmed())
      .arg(width);
}

// ---------------------------------------------------------------- phrase menus of the templates

const std::vector<PhraseMenu>& templatePhraseMenus() {
  // Built once by an immediately called lambda. The local Row struct only shapes the table below.
  static const std::vector<PhraseMenu> menus = [] {
    struct Row {
      const char* column;
      std::initializer_list<const char*> phrases;
      // This column is recorded in the menu's alsoEmptied list; nullptr when the menu has none.
      const char* alsoEmptied;
    };
    const Row rows[] = {
        {"erintkezes_fix",
         {"Szembe jutva, belélegezve, lenyelve, bőrön át", "Bőrön keresztűl, testfelülettel érintkezve",
          "Szembe jutva", "Belélegezve", "Lenyelve"},
         "erintkezes_szov"},
        {"kockazat_fix",
         {"Belélegezve veszélyes", "Bőrirritáció veszélye", "Lenyelve veszélyes",
          "Szemsérülés, bőrirritáció, tápcsatorna károsodás", "Szemsérülés veszélye"},
         "kockazat_szov"},
        {"ev_szem",
         {"Rendeltesészerű felhasználás esetén nem szükséges",
          "Jól zárodó mechanikai sérülés ellen védő szeműveg", "Mechanikai sérülés ellen védő szeműveg",
          "Sav-lúg ellen védő, jól záródó szeműveg", "Plexi védőálarc"},
         nullptr},
        {"ev_legzes",
         {"A belélegzés nem jellemző", "Jól szellőztetett helyen használja",
          "Az anyag minőségének megfelelő porálarc", "Szerves gözők ellen védő arcmaszk vagy félálarc",
          "Szervetlen gözők, gázok ellen védő álarc", "Maró gözők, gázok ellen védő álarc"},
         nullptr},
        {"ev_kez",
         {"Rendeltetésszerű használat mellett nem szükséges", "Háztartási gumikesztyű",
          "Egyszer használatos kesztyű", "Sav-, lúgálló kesztyű (nitril v. neoprén v. műanyag)",
          "Oldószer álló kesztyű (neoprén)", "Mechanikai sérülés ellen védő kesztyű"},
         nullptr},
        {"ev_lab",
         {"Antisztatikus, csúszásmentes talpú lábbeli", "Csúszásmentes, sav-, lúgálló talpú lábbeli",
          "Csúszásmentes, zárt lábbeli", "PVC-, vagy gumicsizma",
          "Rendeltetésszerű használat mellett nem szükséges"},
         nullptr},
        {"ev_test",
         {"Munkaruházat", "Sav-, lúgálló ruházat", "Antisztatikus ruházat", "PVC kötény"},
         nullptr},
        {"int_szem",
         {"Bő vizzel kimosni (15 perc), orvoshoz fordulni",
          "Bő vizzel kimosni, panasz esetén orvoshoz fordulni"},
         nullptr},
        {"int_legzes",
         {"Friss levegőre vinni, ruházatot meglazítani", "Ha szükséges orvost kell hívni",
          "Csak jól szellőztetett helyen használható"},
         nullptr},
        {"int_nyeles",
         {"Nem jellemző a lenyelés", "Az orvos megérkezéséig a szájat kiöblíteni",
          "Eszméletvesztés esetén hánytatni tilos", "Hánytatni nem szabad"},
         nullptr},
        {"int_bor",
         {"Bő vizzel kezet kell mosni", "Bő vizzel lemosni az érintett bőrfelületet",
          "Bő szappanos vizzel kezet kell mosni"},
         nullptr},
        {"int_munka", {"Munkavégzés közben enni, inni és dohányozni TILOS"}, nullptr},
        {"int_tarol",
         {"Eredeti csomagolás, zárható, szellőztetett helyen", "Nem éghető anyagú polcon"},
         nullptr},
        {"tulajdonsag",
         {"Szenzibilizáló", "Bőrön felszívódik", "Maró hatású", "Egészségkárosító", "Rákkeltő", "Mérgező",
          "Gyúlékony", "Környezetkárosító", "Ingerlő anyag"},
         nullptr},
    };
    std::vector<PhraseMenu> list;
    for (const Row& row : rows) {
      // The third member starts empty and receives at most the single column of its row.
      PhraseMenu menu{QString::fromUtf8(row.column), fromUtf8(row.phrases), {}};
      if (row.alsoEmptied) menu.alsoEmptied.append(QString::fromUtf8(row.alsoEmptied));
      list.push_back(menu);
    }
    return list;
  }();
  return menus;
}

// A linear search that ignores case in the column name. It returns a pointer into the static list,
// which stays valid for the life of the program, or null when the column has no menu.
const PhraseMenu* phraseMenuOf(const QString& column) {
  for (const PhraseMenu& menu : templatePhraseMenus())
    if (menu.column.compare(column, Qt::CaseInsensitive) == 0) return &menu;
  return nullptr;
}

QString clearAllCaption() {
  return QStringLiteral("Mindent töröl");
}

// "" plus "A" gives "A". "A" plus "B" gives "A\nB". "A\n" plus "B" gives "A\nB". A text ending in
// CR is also treated as already ending its line.
QString appendedLine(const QString& current, const QString& phrase) {
  // The memo fields hold their lines separated by LF; a text that already ends with a line
  // break gets the phrase on that empty last line rather than after a blank one.
  if (current.isEmpty() || current.endsWith(QLatin1Char('\n')) || current.endsWith(QLatin1Char('\r')))
    return current + phrase;
  return current + QLatin1Char('\n') + phrase;
}

// ---------------------------------------------------------------- statements and phrases

std::vector<Statement> readStatements(kit::data::Connection& connection, PhraseScheme scheme) {
  const QString table =
      scheme == PhraseScheme::HP ? QStringLiteral("fixdata_hp_mondat") : QStringLiteral("fixdata_rs_mondat");
  // The scheme picks the table; the same three columns are read from either one.
  const kit::data::Result rows = connection.exec(QStringLiteral("select kod, szoveg, tipus from ") + table);
  std::vector<Statement> list;
  list.reserve(size_t(rows.rowCount()));
  for (const QVariantHash& row : rows.rows())
    list.push_back({row.value(QStringLiteral("kod")).toString(),
                    row.value(QStringLiteral("szoveg")).toString(),
                    row.value(QStringLiteral("tipus")).toString()});
  // The text order of the server would put EUH before H and R10 before R2: the codes are
  // ordered here, by codeLess.
  std::sort(list.begin(), list.end(),
            [](const Statement& a, const Statement& b) { return codeLess(a.kod, b.kod); });
  return list;
}

QString statementSource(PhraseScheme scheme) {
  // A fixed text per scheme; the H/P text has two lines separated by LF, the second holding its
  // licence line.
  if (scheme == PhraseScheme::HP)
    return QStringLiteral(
        "Forrás: az 1272/2008/EK (CLP) rendelet III. és IV. melléklete, a 2025. szeptember 1-jei egységes "
        "szerkezet szerint (EUR-Lex), a hpstatements nyílt adatkészlet alapján.\n"
        "© Európai Unió, https://eur-lex.europa.eu, 1998-2025; © a hpstatements közreműködői. "
        "Felhasználási feltételek: CC BY 4.0.");
  return QStringLiteral(
      "Forrás: a 67/548/EGK irányelv R- és S-mondatai a 44/2000. (XII. 27.) EüM rendelet szerinti magyar "
      "szövegezésben.");
}

// ---------------------------------------------------------------- pictograms

const std::vector<Pictogram>& pictograms() {
  // Pictograms are numbered from 1 in row order. The first row gets code "GHS01" and column
  // "cimkezes_1", the ninth "GHS09" and "cimkezes_9"; arg(n, 2, 10, '0') pads the number to two
  // digits.
  static const std::vector<Pictogram> list = [] {
    // Each row's two texts go to the third and fourth members exactly as written, including the
    // trailing blank and the hyphens.
    const char* rows[][2] = {
        {"Robbanásveszély", "Robbanásve-szély"},
        {"Tűzveszély", "Tűzveszély"},
        {"Oxidáló anyag", "Oxidáló anyag"},
        {"Gáz, nyomás alatt", "Gáz, nyomás alatt"},
        {"Maró, korrozív ", "Maró, korrozív"},
        {"Mérgező anyag", "Mérgező anyag"},
        {"Figyelmeztető jelz", "Figyelmeztető jelzés"},
        {"Egészségkárosító", "Egészségkáro-sító"},
        {"Környezetkárosító", "Környezetkáro-sító"},
    };
    std::vector<Pictogram> pictures;
    int n = 0;
    for (const auto& row : rows) {
      ++n;
      pictures.push_back({QStringLiteral("GHS%1").arg(n, 2, 10, QLatin1Char('0')),
                          QStringLiteral("cimkezes_%1").arg(n), QString::fromUtf8(row[0]),
                          QString::fromUtf8(row[1])});
    }
    return pictures;
  }();
  return list;
}

// ---------------------------------------------------------------- choices and captions

QStringList catalogueStates() {
  // Rebuilt on each call; the empty last entry is a choice like the others.
  return fromUtf8({"folyadék", "szilárd", "gáznemű", "légnemű", "aeroszol", "gél", "krém", "por", ""});
}

QStringList catalogueFireClasses() {
  // The class letter is kept in quotes inside each caption; the last entry is empty.
  return fromUtf8({"\"A\" Fokozottan tűz- és robbanásveszélyes", "\"B\" Tűz- és robbanásveszélyes",
                   "\"C\" Tűzveszélyes", "\"D\" Mérsékelten tűzveszélyes", "\"E\" Nem tűzveszélyes", ""});
}

QStringList catalogueActivities() {
  // The captions carry their running numbers from 1 to 7 in the text itself.
  return fromUtf8({"1. Szállítás", "2. Anyagmozgatás", "3. Tárolás, raktározás", "4. Felhasználás",
                   "5. Csomagoló anyag tárolása", "6. Csomagoló anyag elszállítása", "7. Egyéb veszély"});
}

QStringList templateStates() {
  return fromUtf8(
      {"Folyadék", "Légnemű", "Gáz", "Szilárd", "Por", "Aeroszol", "Krém (pépes)", "Granulátum", "Paszta"});
}

QStringList templateFireClasses() {
  // Three named classes and an empty last choice.
  return fromUtf8({"Robbanásveszélyes", "Tűzveszélyes", "Nem tűzveszélyes", ""});
}

QStringList templateActivities() {
  // The sixth caption ends with a blank, as the check box has always shown it.
  return fromUtf8({"Szállítás", "Anyagmozgatás", "Tárolás, raktározás", "Felhasználás",
                   "Csomagolóanyag tárolása", "Csomagolóanyag elszállítása ", "Egyéb veszély"});
}

QStringList exposureTimes() {
  // Kept as display text only; nothing here parses the ranges.
  return fromUtf8({"5 > 30 perc/műszak/hét", "30 perc >1 óra/műszak/hét", "1 >2 óra/műszak/hét",
                   "2 >3 óra/műszak/hét", "3 >4 óra/műszak/hét", "4 >5 óra/műszak/hét", "5 >6 óra/műszak/hét",
                   "6 >7 óra/műszak/hét", "7 >8 óra/műszak/hét", "5 min > 15 min/hét", "30 min > 1h/hét",
                   "1h > 2h/hét", "5min>15 min/hó", "30 min>1 h/hó", "1h>2 h/hó", "5 > 15 min/év",
                   "30 min > 1h/év", "1h > 2h/év"});
}

QStringList quantityUnits() {
  return fromUtf8({"gramm", "kg", "tonna", "liter", "dl", "db"});
}

QStringList riskLevels() {
  // The second level holds an LF inside its text, so it shows on two lines.
  return fromUtf8({"1. A kockázat jelentéktelen, intézkedést nem igényel",
                   "2. A kockázat olyan mértékű, hogy intézkedést igényel ugyan, \nde nem sürgősséggel",
                   "3. A kockázat olyan mértékű, hogy sürgős intézkedést igényel",
                   "4. A kockázat olyan mértékű, hogy azonnali beavatkozást, intézkedést igényel",
                   "5. A kockázat olyan mértékű, hogy a munkavégzés azonnali leállítását igényli"});
}

QStringList consequences() {
  return fromUtf8(
      {"A. Elkerülhetetlen", "B. Lehetséges", "C. Nem valószínű, de előfordulhat", "D. Szinte kizárt"});
}

// ---------------------------------------------------------------- copies

const QStringList& templateCopyColumns() {
  // Built once, in this order: seven basic columns, cimkezes_1 to cimkezes_9, tuzosztaly,
  // tevekenyseg_1 to tevekenyseg_7, four groups of five component columns, then sixteen text
  // columns, 60 names in all.
  static const QStringList columns = [] {
    QStringList list{QStringLiteral("nev"),           QStringLiteral("gyarto"),
                     QStringLiteral("halmazallapot"), QStringLiteral("h_mondat"),
                     QStringLiteral("p_mondat"),      QStringLiteral("veszely"),
                     QStringLiteral("veszely_jelleg")};
    for (int i = 1; i <= 9; ++i) list.append(QStringLiteral("cimkezes_%1").arg(i));
    list.append(QStringLiteral("tuzosztaly"));
    for (int i = 1; i <= 7; ++i) list.append(QStringLiteral("tevekenyseg_%1").arg(i));
    for (int i = 1; i <= 4; ++i)
      for (const char* part : {"nev", "mennyiseg", "ak", "ck", "mk"})
        list.append(QStringLiteral("v%1_%2").arg(i).arg(QLatin1String(part)));
    for (const char* column : {"tulajdonsag", "ev_szem", "ev_legzes", "ev_kez", "ev_lab", "ev_test",
                               "int_szem", "int_legzes", "int_nyeles", "int_bor", "int_munka", "int_tarol",
                               "kockazat_szov", "kockazat_fix", "erintkezes_szov", "erintkezes_fix"})
      list.append(QLatin1String(column));
    return list;
  }();
  return columns;
}

// Only the listed columns are looked at. For the row {nev: "X", gyarto: "", cimkezes_1: false},
// the result holds nev and cimkezes_1; gyarto is dropped as empty text.
QVariantHash nonEmptyValues(const QVariantHash& row, const QStringList& columns) {
  QVariantHash values;
  for (const QString& column : columns) {
    const auto found = row.constFind(column);
    if (found == row.cend()) continue;
    const QVariant& value = found.value();
    if (!value.isValid() || value.isNull()) continue;
    // Empty text counts as NULL throughout the data layer; a false flag or a zero is a value.
    if ((value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) &&
        value.toString().isEmpty())
      continue;
    values.insert(column, value);
  }
  return values;
}

QString duplicatedName(const QString& name, int width, bool* cut) {
  // The suffix is appended before cutting, so with a long name the suffix itself may be shortened
  // or lost, which *cut reports.
  return cutTo(name + QStringLiteral(" - Duplikálva"), width, cut);
}

// ---------------------------------------------------------------- the summary

namespace {

// A count of persons: decimal digits only, blanks around them allowed ("5", " 5 "); a sign, a
// fraction ("2.5", "2,5") or any other character makes it unreadable, counting 0.
qint64 personCount(const QString& text) {
  const QString digits = text.trimmed();
  // Eighteen digits always fit in qint64, whose largest value has nineteen, so toLongLong cannot
  // overflow after this check.
  if (digits.isEmpty() || digits.size() > 18) return 0;
  // Only ASCII digits pass this test; digits of other scripts that QChar::isDigit would accept
  // make the count 0.
  for (const QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
  return digits.toLongLong();
}

}  // namespace

int exposedPersons(const QString& direct, const QString& indirect) {
  // Each count is below 10^18, so the sum fits in qint64; it is capped at INT_MAX before
  // narrowing. For example, "3" and " 4 " give 7, and "2,5" and "4" give 4.
  return int(std::min<qint64>(personCount(direct) + personCount(indirect), INT_MAX));
}

}  // namespace chemical
