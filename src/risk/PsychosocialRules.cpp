/*
 * Grades psychosocial findings and supplies the fixed texts of their printed documents. The ten
 * harm categories sit in pairs, so a category's index divided by two is the index of its risk
 * level in riskLevels(). levelOfHarm and harmsOfLevel rely on that pairing. sectionOf turns a
 * point's stored level text back into the index that the definition and title functions take. The
 * legal texts are read through the program-text lookup, with a built-in reference as the fallback.
 */
#include "PsychosocialRules.h"

#include "kit/report/DocumentPieces.h"
#include "kit/sys/ProgramTexts.h"

namespace risk::psychosocial {

using kit::report::pieces::flagOf;
using kit::report::pieces::textOf;

namespace {

// Upper-cases only the first character and leaves the rest as stored; an empty text is returned as
// it is.
QString capitalised(const QString& text) {
  return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

}  // namespace

// The order is the rule: entries 2k and 2k+1 belong to level k, so inserting or moving one
// category shifts the level of every category after it. The list is built once, on the first call.
const QStringList& harmCategories() {
  static const QStringList harms{
      QStringLiteral("nincs ártalom"),
      QStringLiteral("nem befolyásoló tényező"),
      QStringLiteral("kisebb ártalom"),
      QStringLiteral("enyhén befolyásoló tényező"),
      QStringLiteral("időnként előforduló ártalom"),
      QStringLiteral("bizonytalan hatás"),
      QStringLiteral("jelentős ártalom"),
      QStringLiteral("gyakori behatás"),
      QStringLiteral("súlyos ártalom"),
      QStringLiteral("maradandó hatás"),
  };
  return harms;
}

const QStringList& riskLevels() {
  static const QStringList levels{QStringLiteral("Kis (triviális)"), QStringLiteral("Elviselhető"),
                                  QStringLiteral("Mérsékelt"), QStringLiteral("Lényeges"),
                                  QStringLiteral("Elfogadhatatlan")};
  return levels;
}

QString levelOfHarm(const QString& harm) {
  const qsizetype index = harmCategories().indexOf(harm);
  // Integer division pairs the categories: "kisebb ártalom" at index 2 gives 2 / 2 = 1, which is
  // "Elviselhető". The match is exact, so any other text, the empty one included, gives an empty
  // level.
  return index < 0 ? QString() : riskLevels().at(index / 2);
}

std::optional<int> levelIndex(const QString& level) {
  const qsizetype index = riskLevels().indexOf(level);
  return index < 0 ? std::nullopt : std::optional<int>(int(index));
}

QString levelDefinition(int level) {
  static const QStringList definitions{
      QStringLiteral("Nincs szükség újabb intézkedésre, sem feljegyzésekre."),
      QStringLiteral("Nincs szükség újabb intézkedésre. Megfontolható gazdaságosabb megoldás bevezetése vagy "
                     "olyan javítás, amely nem jár többletköltséggel. Figyelemmel kísérés szükséges annak "
                     "biztosítására, hogy az ellenőrzések folytatódjanak."),
      QStringLiteral("Igyekezni kell csökkenteni a kockázatot, de a megelőzés költségeit gondosan kell "
                     "mérlegelni és korlátozni. A kockázatcsökkentő intézkedéseket záros határidőn belül meg "
                     "kell tenni. Ha a mérsékelt kockázat rendkívül ártalmas következményekkel párosult, "
                     "újabb értékelés válhat szükségessé, hogy az intézkedések javításának szükségességét az "
                     "ártalom bekövetkezésének valószínűségére vonatkozó pontosabb számításokra "
                     "alapozhassák."),
      QStringLiteral(
          "A munka csak akkor induljon, ha a kockázatot csökkentették. Ehhez jelentős erőforrásokra "
          "lehet szükség. Ha a munka már megindult, sürgős intézkedésre van szükség."),
      QStringLiteral(
          "A munka ne induljon, illetve ne folytatódjon, amíg a kockázatot nem csökkentették. Ha a "
          "kockázat nagy ráfordításokkal sem csökkenthető, a munkát tiltani kell. "),
  };
  // value() gives an empty text for a level outside 0 to 4 instead of failing.
  return definitions.value(level);
}

QString sectionTitle(int level) {
  static const QStringList names{QStringLiteral("Triviális"), QStringLiteral("Elviselhető"),
                                 QStringLiteral("Mérsékelt"), QStringLiteral("Lényeges"),
                                 QStringLiteral("Elfogadhatatlan")};
  if (level < 0 || level >= names.size()) return {};
  return names.at(level) +
         QStringLiteral(" kockázati szintbe sorolandók az alábbi megállapítások a vizsgálatunk szerint:");
}

QStringList harmsOfLevel(int level) {
  if (level < 0 || level >= riskLevels().size()) return {};
  // Level 2 gives categories 4 and 5: "Időnként előforduló ártalom" and "Bizonytalan hatás".
  return {capitalised(harmCategories().at(2 * level)), capitalised(harmCategories().at(2 * level + 1))};
}

QStringList harmLegend() {
  QStringList legend;
  // Numbers start from 1 although the list starts from 0, so the last category prints as "(10)".
  for (int i = 0; i < harmCategories().size(); ++i)
    legend << QStringLiteral("(%1) %2").arg(i + 1).arg(capitalised(harmCategories().at(i)));
  legend << QStringLiteral("(-) Nem értelmezhető");
  return legend;
}

bool isPrintedPoint(const QVariantHash& point) {
  // The group mark is compared as text, so only exactly "0" counts; a point passes when either
  // test holds.
  return flagOf(point, "megallapitas") || textOf(point, "engedely") == QLatin1String("0");
}

std::optional<int> sectionOf(const QVariantHash& point) {
  if (!flagOf(point, "megallapitas")) return std::nullopt;
  // A finding whose stored level matches none of riskLevels() exactly, such as an empty one, falls
  // into no section.
  return levelIndex(textOf(point, "kockazat"));
}

QString pointLine(const QVariantHash& point) {
  return textOf(point, "ertek") + QStringLiteral(".  ") + textOf(point, "szoveg");
}

QString legalTextFile(LegalText text) {
  switch (text) {
    case LegalText::ProfessionalActivity: return QStringLiteral("minta/munkavedelmi_tv_54_2.txt");
    case LegalText::PsychosocialRisk: return QStringLiteral("minta/munkavedelmi_tv_87_1h.txt");
  }
  // Reached only by a value that is no enumerator; it gives an empty path.
  return {};
}

QString legalTextFallback(LegalText text) {
  switch (text) {
    case LegalText::ProfessionalActivity:
      return QStringLiteral(
          "A kockázatértékelésről a munkavédelemről szóló 1993. évi XCIII. törvény 54. § (2) bekezdése "
          "rendelkezik.");
    case LegalText::PsychosocialRisk:
      return QStringLiteral(
          "A pszichoszociális kockázat meghatározását a munkavédelemről szóló 1993. évi XCIII. törvény "
          "87. § 1/H. pontja tartalmazza.");
  }
  return {};
}

QString legalText(LegalText text) {
  // The reference by section number is passed along as the fallback, so that it is printed when
  // the file gives no text.
  return kit::sys::programText(legalTextFile(text), legalTextFallback(text));
}

QString generalTextFile() {
  return QStringLiteral("minta/psz.rtf");
}

}  // namespace risk::psychosocial
