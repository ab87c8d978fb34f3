/*
 * Builds the protocol's point list from template points and holds the rules that edit and print
 * it. protocolPointsFromTemplate sorts the template points by number and makes every point that is
 * some other point's parent a heading; setResult, applyBulkEvaluation and markHeadingsAbove then
 * change results and print marks in place and return the indices they changed. printableItemCount,
 * protocolVerdict and contentsHeadingLines read the same list for printing. The remaining
 * functions pick fixed Hungarian texts, sections and template file names from the inspection type
 * and machine group, and cut texts to column widths.
 */
#include "ProtocolRules.h"

#include <QSet>
#include <algorithm>

#include "core/PointTree.h"
#include "equipment/NextInspection.h"
#include "kit/text/TextHelpers.h"

namespace equipment {

namespace {

// The number of the parent: the number without its last component; empty for a main point.
QString parentNumber(const QString& number) {
  // Drops the last component: "2.3.1" gives "2.3", and "2" has no dot, so it gives an empty
  // string, which ends the upward walk in markHeadingsAbove.
  const int dot = number.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : number.left(dot);
}

bool isItem(const ProtocolPoint& point) {
  return !point.isHeading();
}

}  // namespace

// The first pass collects every parent number, so a point becomes a heading when any point names
// it as parent, wherever that child stands in the input.
std::vector<ProtocolPoint> protocolPointsFromTemplate(const std::vector<TemplatePoint>& templatePoints) {
  QSet<QString> parents;
  for (const TemplatePoint& point : templatePoints) {
    const QString parent = core::PointTree::plainNumber(point.szulo);
    if (!parent.isEmpty()) parents.insert(parent);
  }

  // Sorts indices rather than points, comparing the plain numbers with comparePointNumbers;
  // stable_sort keeps template order for points whose numbers compare equal.
  std::vector<int> order(templatePoints.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::stable_sort(order.begin(), order.end(), [&templatePoints](int a, int b) {
    return kit::text::comparePointNumbers(core::PointTree::plainNumber(templatePoints[size_t(a)].ertek),
                                          core::PointTree::plainNumber(templatePoints[size_t(b)].ertek)) < 0;
  });

  std::vector<ProtocolPoint> points;
  points.reserve(templatePoints.size());
  for (int index : order) {
    const TemplatePoint& source = templatePoints[size_t(index)];
    const QString number = core::PointTree::plainNumber(source.ertek);
    const QString parent = core::PointTree::plainNumber(source.szulo);
    ProtocolPoint point;
    // For template points "1" with no parent and "1.1" with parent "1", point "1" becomes a
    // heading with focsop "1" and an empty ertek, and "1.1" becomes an item with ertek "1" and
    // kozosp "1.#".
    if (parents.contains(number)) {
      point.focsop = number;
      point.ertek = parent;
    } else {
      point.ertek = parent;
      point.kozosp = parent + QStringLiteral(".#");
    }
    point.sor = source.sorszam;
    point.cimkenev = source.szoveg;
    // The printed number gets a trailing dot, so "1.1" prints as "1.1.", and the verdict's failed
    // numbers keep that dot.
    point.sorszam = number + QLatin1Char('.');
    point.jogszab = source.jogszab;
    point.jogszabszam = source.jogszabszam;
    point.jogszabszov = source.jogszabszov;
    point.jogszabnev = source.jogszabnev;
    point.jogszabpont = source.jogszabpont;
    point.vizsgm = source.vizsgalatm;
    points.push_back(point);
  }
  return points;
}

// A failed result copies the point's label into hiba only when hiba is blank, so a fault text
// already typed stays; any other result clears hiba.
void setResult(ProtocolPoint& point, const QString& result) {
  point.ertekeles = result;
  if (result == failedResult()) {
    if (point.hiba.trimmed().isEmpty()) point.hiba = point.cimkenev;
  } else {
    point.hiba.clear();
  }
}

// Returns an empty caption for a value outside the five buttons.
QString bulkEvaluationCaption(BulkEvaluation button) {
  switch (button) {
    case BulkEvaluation::AllPassed: return QStringLiteral("Minden pont megfelelt");
    case BulkEvaluation::NonePassed: return QStringLiteral("Egy pont sem felelt meg");
    case BulkEvaluation::AllMarked: return QStringLiteral("Minden pont kijelölve");
    case BulkEvaluation::NoneMarked: return QStringLiteral("Egy pont sincs kijelölve");
    case BulkEvaluation::InverseMarks: return QStringLiteral("Inverz kijelölés");
  }
  return {};
}

// Walks from the parent up to its main point, for example "2.3.1", then "2.3", then "2". At each
// level every heading of that number gets printed exactly when some point directly under it is
// printed. Because the walk goes upwards, a sub-heading counts as printed when its heading's level
// is checked. Returns the indices of the headings whose mark changed.
std::vector<int> markHeadingsAbove(std::vector<ProtocolPoint>& points, const QString& parent) {
  std::vector<int> changed;
  for (QString number = core::PointTree::plainNumber(parent); !number.isEmpty();
       number = parentNumber(number)) {
    bool printable = false;
    for (const ProtocolPoint& point : points)
      if (point.nyomtathato && core::PointTree::plainNumber(point.ertek) == number) printable = true;
    for (size_t i = 0; i < points.size(); ++i) {
      ProtocolPoint& heading = points[i];
      if (!heading.isHeading() || core::PointTree::plainNumber(heading.focsop) != number) continue;
      if (heading.nyomtathato != printable) {
        heading.nyomtathato = printable;
        changed.push_back(int(i));
      }
    }
  }
  return changed;
}

std::vector<int> applyBulkEvaluation(std::vector<ProtocolPoint>& points, BulkEvaluation button) {
  // Keeps a copy so that every changed point, headings changed by markHeadingsAbove included, can
  // be found afterwards by comparing whole points.
  const std::vector<ProtocolPoint> before = points;
  for (ProtocolPoint& point : points) {
    switch (button) {
      case BulkEvaluation::AllPassed:
        if (isItem(point)) setResult(point, passedResult());
        break;
      case BulkEvaluation::NonePassed:
        if (isItem(point)) setResult(point, failedResult());
        break;
      // Marking all and none also sets the headings, whereas the result buttons and the inverse
      // only touch items.
      case BulkEvaluation::AllMarked: point.nyomtathato = true; break;
      case BulkEvaluation::NoneMarked: point.nyomtathato = false; break;
      case BulkEvaluation::InverseMarks:
        // An item is marked when its trimmed result is anything but passed, a blank result
        // included.
        if (isItem(point)) point.nyomtathato = point.ertekeles.trimmed() != passedResult();
        break;
    }
  }
  if (button == BulkEvaluation::InverseMarks) {
    // Every item's headings are marked again, not only those of the items that changed, so
    // that after the button every heading is printed exactly when something under it is.
    // Walking from each item upwards marks a sub-heading before the heading above it.
    for (const ProtocolPoint& point : std::vector<ProtocolPoint>(points))
      if (isItem(point)) markHeadingsAbove(points, point.ertek);
  }
  // The list keeps its size, so the index of each point in `before` matches its index in `points`.
  std::vector<int> changed;
  for (size_t i = 0; i < points.size(); ++i)
    if (!(points[i] == before[i])) changed.push_back(int(i));
  return changed;
}

// Headings are never counted, only marked items.
int printableItemCount(const std::vector<ProtocolPoint>& points) {
  return int(std::count_if(points.begin(), points.end(),
                           [](const ProtocolPoint& p) { return isItem(p) && p.nyomtathato; }));
}

// The protocol fails when any marked item has the failed result after trimming; failed items that
// are not marked do not affect the verdict.
ProtocolVerdict protocolVerdict(const std::vector<ProtocolPoint>& points) {
  ProtocolVerdict verdict;
  for (const ProtocolPoint& point : points)
    if (isItem(point) && point.nyomtathato && point.ertekeles.trimmed() == failedResult())
      verdict.failedNumbers << point.sorszam.trimmed();
  verdict.passed = verdict.failedNumbers.isEmpty();
  verdict.ratingLabel = QStringLiteral("A vizsgálati jegyzőkönyv összefoglaló minősítése:");
  if (verdict.passed) {
    // The verdict text comes as pre-broken print lines with hyphenation, and `opening` is set only
    // in the failing case.
    verdict.lines = {
        QStringLiteral("A vizsgált gép (eszköz) ezen jegyzőkönyv valamennyi pontjában megfelelt értékelést "
                       "kapott. A vizsgálat idő-"),
        QStringLiteral(
            "pontjában érvényes - az adott géptre (eszközre) vonatkozó - jogszabályok és szabványok "
            "előírásainak megfelelt, "),
        QStringLiteral("így az egészséget nem veszélyeztető és biztonságos munkavégzésre alkalmas."),
    };
    verdict.rating = QStringLiteral("MEGFELELT");
  } else {
    verdict.opening = QStringLiteral("A vizsgált berendezés ezen jegyzőkönyv ");
    verdict.lines = {
        QStringLiteral(
            "pontjában (pontjaiban) \"nem felelt meg\" értékelést kapott. A vizsgálat időpontjában "
            "érvényes - az adott gépre"),
        QStringLiteral(
            "(eszközre) vonatkozó - jogszabályok és szabványok előírásainak nem felelt meg, így az "
            "egészséget nem ve-"),
        QStringLiteral(
            "szélyeztető és biztonságos munkavégzésre - a feltüntetett hiányosságok megszüntetéséig - "
            "nem alkalmas."),
    };
    verdict.rating = QStringLiteral("NEM FELELT MEG");
  }
  return verdict;
}

std::vector<ProtocolSection> protocolSections(const QString& tipus) {
  using S = ProtocolSection;
  // A checking inspection prints three sections; every other type prints eight, with a blank page
  // after the contents.
  if (isCheckingInspection(tipus.trimmed())) return {S::Cover, S::Results, S::Evaluation};
  return {S::Cover,          S::Contents,    S::BlankPage, S::EquipmentData,
          S::InspectionData, S::Regulations, S::Results,   S::Evaluation};
}

QString sectionTitle(ProtocolSection section) {
  switch (section) {
    // The cover and the blank page print no title.
    case ProtocolSection::Cover:
    case ProtocolSection::BlankPage: return {};
    case ProtocolSection::Contents: return contentsTitle();
    case ProtocolSection::EquipmentData: return QStringLiteral("I. A vizsgált berendezésre vonatkozó adatok");
    case ProtocolSection::InspectionData: return QStringLiteral("II. Vizsgálatra vonatkozó adatok");
    case ProtocolSection::Regulations:
      return QStringLiteral("IV. A vizsgálat alapját képező előírások, szabványok jegyzéke");
    case ProtocolSection::Results:
      return QStringLiteral("V. Vizsgálat eredményeinek pontokba szedett rögzítése");
    case ProtocolSection::Evaluation: return QStringLiteral("VI. Értékelés");
  }
  return {};
}

CoverTitle coverTitle(const QString& tipus, const QString& gepfocsop) {
  const QString type = tipus.trimmed();
  const QString checkingLine2 = QStringLiteral("MUNKAVÉDELMI ELLENŐRZÉS");
  const QString checkingType = QStringLiteral("Az ellenőrzés jellege:");
  const QString checkingKind = QStringLiteral("Az ellenőrzés fajtája:");
  // Both checking types share the second line and both labels and differ only in the first line;
  // for every other type, only the machine group "Munkahely" changes the first line.
  if (type == checkingInspection())
    return {QStringLiteral("HASZNÁLATBAVÉTELT MEGELÖZŐ"), checkingLine2, checkingType, checkingKind};
  if (type == periodicCheckingInspection())
    return {QStringLiteral("ISMÉTLŐDŐ"), checkingLine2, checkingType, checkingKind};
  const QString line1 = gepfocsop.trimmed() == QStringLiteral("Munkahely")
                            ? QStringLiteral("MUNKAVÉDELMI VIZSGÁLATI")
                            : QStringLiteral("MUNKAVÉDELMI GÉPVIZSGÁLATI");
  return {line1, QStringLiteral("JEGYZŐKÖNYV"), QStringLiteral("A vizsgálat jellege:"),
          QStringLiteral("A vizsgálat fajtája:")};
}

QString contentsTitle() {
  return QStringLiteral("T A R T A L O M J E G Y Z É K");
}

QStringList contentsFixedLines() {
  // The contents line of the results keeps its own spelling ("szedet"), as printed.
  return {QStringLiteral("I. A vizsgált berendezésre vonatkozó adatok"),
          QStringLiteral("II. Vizsgálatra vonatkozó adatok"), QStringLiteral("III. Vizsgálat leírása"),
          QStringLiteral("IV. A vizsgálat alapját képező előírások, szabványok jegyzéke"),
          QStringLiteral("V. A vizsgálat eredményeinek pontokba szedet rögzítése")};
}

QString contentsLastLine() {
  return QStringLiteral("VI. Értékelés");
}

// Only marked headings are listed, and the level is the number of dots plus one, so "2.3" gives
// level 2 with the text "2.3. " followed by the label.
std::vector<ContentsLine> contentsHeadingLines(const std::vector<ProtocolPoint>& points) {
  std::vector<ContentsLine> lines;
  for (const ProtocolPoint& point : points) {
    if (!point.isHeading() || !point.nyomtathato) continue;
    const QString number = core::PointTree::plainNumber(point.focsop);
    lines.push_back(
        {number + QStringLiteral(". ") + point.cimkenev, int(number.count(QLatin1Char('.'))) + 1});
  }
  return lines;
}

// Only the group "Technológiai gép" selects the technologiai files and every other group selects
// daru; the "1" file is for a preliminary inspection, the "2" file for every other type.
QString descriptionFile(const QString& gepfocsop, const QString& tipus) {
  const bool preliminary = tipus.trimmed() == preliminaryInspection();
  if (gepfocsop.trimmed() == QStringLiteral("Technológiai gép"))
    return preliminary ? QStringLiteral("technologiai1.rtf") : QStringLiteral("technologiai2.rtf");
  return preliminary ? QStringLiteral("daru1.rtf") : QStringLiteral("daru2.rtf");
}

RemarkFile remarkFile(RemarkButton button, const QDate& date) {
  const QString folder = QStringLiteral("Minta");
  switch (button) {
    case RemarkButton::Commissioning:
      return {QStringLiteral("Üzembehelyezés"), folder, QStringLiteral("uzembehelyez.txt"),
              QStringLiteral("Hiányzik a ..\\Minta\\uzembehelyez.txt állomány!")};
    case RemarkButton::Periodic:
      return {QStringLiteral("Időszakos vizsgálat"), folder, QStringLiteral("idoszakos.txt"),
              QStringLiteral("Hiányzik a ..\\Minta\\idoszakos.txt állomány!")};
    case RemarkButton::Checking: break;
  }
  // An invalid date counts as current, so it selects the newer checking file, as does any date
  // from the cutoff onwards.
  const bool current = !date.isValid() || date >= QDate(2016, 5, 1);
  return {QStringLiteral("Ellenőrzés"), folder,
          current ? QStringLiteral("ellenorzes2016.txt") : QStringLiteral("ellenorzes.txt"),
          QStringLiteral("Hiányzik a ..\\Minta\\ellenorzes.txt állomány!")};
}

// Counts characters, treating a surrogate pair as one, and cuts before the first character over
// the limit, so a pair is never split. With width 2, "abc" becomes "ab"; a width of zero or less
// gives an empty string.
QString fitColumn(const QString& text, int width) {
  if (width <= 0) return {};
  int characters = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()) continue;
    if (++characters > width) return text.left(i);
  }
  return text;
}

QString protocolMachineName(const QString& machineName) {
  return fitColumn(machineName, 60);
}

// The name is cut to 50 characters and the certificate to 40.
Signatory protocolSignatory(const QString& name, const QString& certificate) {
  return {fitColumn(name, 50), fitColumn(certificate, 40)};
}

QString duplicatedProtocolName(const QString& sourceName) {
  const QString mark = QStringLiteral(" - Duplikálva");
  // The mark is 13 characters long, so the source name is cut to 47 and the result stays within 60
  // characters, the same limit as protocolMachineName.
  return fitColumn(sourceName, 60 - int(mark.size())) + mark;
}

}  // namespace equipment
