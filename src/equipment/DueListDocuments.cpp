/*
 * Builds the printed due lists and their semicolon-separated text from already queried DueRow
 * values. dueListRows turns the rows into one TableRows whose column names ("fejlec", "cim",
 * "gepneve", "veszelyesseg", "gyartasiszam", "leltariszam", "datumok") are exactly the fields the
 * detail bands of chosenMachinesDocument and dueListDocument read, so a renamed column must be
 * renamed in both places. Both documents keep a pointer to that RowSource and count its rows for
 * the title, so the caller builds the rows first and keeps them alive while the document is used.
 * searchedPeriod supplies the period line for modes 2 to 5. dueListCsv reads the DueRow values
 * directly and does not use the report pieces.
 */
#include "DueListDocuments.h"

#include <algorithm>

#include "DocumentPieces.h"
#include "MachineRules.h"
#include "kit/report/Elements.h"
#include "kit/report/Rows.h"

namespace equipment {

using namespace kit::report;
using make::field;
using make::text;

namespace {

constexpr double kWidth = 183;  // A4 portrait between the margins

QString listTitle() {
  return QStringLiteral("Következő gépvizsgálatok listája");
}

QString subtitle(QueryMode mode) {
  switch (mode) {
    case QueryMode::NextOfMachines:
      return QStringLiteral(
          "Adott gépek következő felülvizsgálata mikor esedékes (partner és telephely függvényében)");
    case QueryMode::DueThisYear:
      return QStringLiteral(
          "Az adott évben milyen gépeket kell vizsgálni (partner és telephely függvényében)");
    case QueryMode::DueInMonthAnywhere:
      return QStringLiteral("Az adott hónapban mely partnernél (telephelyen) kell vizsgálni gépeket");
    case QueryMode::DueInMonthAtSite:
      return QStringLiteral(
          "Az adott hónapban milyen gépeket kell vizsgálni (partner és telephely függvényében)");
    case QueryMode::Overdue:
      return QStringLiteral("Elmaradt vizsgálatok keresése (partner és telephely függvényében)");
  }
  return {};
}

const QString kSafety = QStringLiteral("Időszakos biztonságtechnikai felülvizsgálat ideje:");
const QString kStructural = QStringLiteral("Szerkezeti vizsgálat ideje:");
const QString kMain = QStringLiteral("Fővizsgálat ideje:");
const QString kChecking = QStringLiteral("Ellenörző felülvizsgálat ideje:");

QString dateLine(const QString& caption, const QDate& date) {
  return caption + QLatin1Char(' ') + inspectionDateText(date);
}

// The title, what was searched, the period searched (when the search has one) and the number
// of machines found.
Band titleBand(QueryMode mode, int count, const QString& period = {}) {
  // The band starts 23 high: title at 0–8, subtitle at 9–14, the count at 15 and its rule at 22.
  Element title = text(listTitle(), {0, 0, kWidth, 8}, 14, true);
  title.alignment = Qt::AlignHCenter | Qt::AlignTop;
  Element sub = text(subtitle(mode), {0, 9, kWidth, 5}, 9);
  sub.alignment = Qt::AlignHCenter | Qt::AlignTop;
  Band band{23, {title, sub}};
  double y = 15;
  // A period line takes y 15 and pushes the count, its rule and the band height down by 6: count
  // at 21, rule at 28, height 29.
  if (!period.isEmpty()) {
    Element searched = text(QStringLiteral("Vizsgált időszak: ") + period, {0, y, kWidth, 5}, 9, true);
    searched.alignment = Qt::AlignHCenter | Qt::AlignTop;
    band.elements.push_back(searched);
    y += 6;
    band.height += 6;
  }
  Element found = text(QString::number(count) + QStringLiteral(" db"), {0, y, kWidth, 5}, 9);
  found.alignment = Qt::AlignHCenter | Qt::AlignTop;
  band.elements.push_back(found);
  band.elements.push_back(make::hline(y + 7, kWidth));
  return band;
}

Element pageNumber(double y) {
  Element pages =
      make::pageInfo(QStringLiteral("{page} / {pages}"), {0, y, kWidth, 4.5}, Qt::AlignRight | Qt::AlignTop);
  pages.font.pointSize = 8;
  return pages;
}

Element dates(double y) {
  // The text holds one line per printed date, from none to three, joined by printedDates and
  // dueListRows. That is why the field is marked to stretch rather than keep its 4.5 height.
  Element e = field(QStringLiteral("datumok"), {8, y, kWidth - 8, 4.5});
  e.stretch = true;
  return e;
}

Element captionAt(const QString& caption, double x, double y, double width) {
  return text(caption, {x, y, width, 4.5});
}

}  // namespace

QString searchedPeriod(const DueSearch& search) {
  static const QStringList months{"január", "február",   "március",    "április", "május",    "június",
                                  "július", "augusztus", "szeptember", "október", "november", "december"};
  const QString year = QString::number(search.today.year());
  switch (search.mode) {
    case QueryMode::NextOfMachines: return {};
    case QueryMode::DueThisYear: return year + QStringLiteral(". év");
    case QueryMode::DueInMonthAnywhere:
    case QueryMode::DueInMonthAtSite:
      // The year comes from search.today. An out-of-range month is clamped rather than read past
      // the list: 0 gives január, 13 gives december; month 3 in 2026 gives "2026. március".
      return year + QStringLiteral(". ") + months.value(std::clamp(search.month, 1, 12) - 1);
    // The overdue period has no dot after the year: "2026 előtti évek".
    case QueryMode::Overdue: return year + QStringLiteral(" előtti évek");
  }
  return {};
}

QStringList printedDates(const DueRow& row, QueryMode mode) {
  QStringList lines;
  const auto add = [&lines](const QString& caption, const QDate& date) {
    // An invalid date adds no line, so a row with no valid dates prints nothing in the dates
    // field.
    if (date.isValid()) lines << dateLine(caption, date);
  };
  if (mode == QueryMode::NextOfMachines) {
    // In mode 1 the safety date is printed only when the checking date is invalid. So at most
    // three lines appear: safety or checking, plus structural and main.
    if (!row.gepvizsgalat.isValid()) add(kSafety, row.idoszakos);
    add(kStructural, row.szerkezeti);
    add(kMain, row.fovizsgalat);
    add(kChecking, row.gepvizsgalat);
    return lines;
  }
  // Any hazard value other than notHazardous() prints the safety date; a non-hazardous machine
  // prints its checking date instead.
  if (row.veszelyesseg != notHazardous())
    add(kSafety, row.idoszakos);
  else
    add(kChecking, row.gepvizsgalat);
  // Technological machines never print the structural or main dates, even when the row holds them.
  if (row.gepfocsoport != technologicalMachine()) {
    add(kStructural, row.szerkezeti);
    add(kMain, row.fovizsgalat);
  }
  return lines;
}

std::unique_ptr<RowSource> dueListRows(const std::vector<DueRow>& rows, QueryMode mode) {
  auto table = std::make_unique<TableRows>(
      QStringList{"fejlec", "cim", "gepneve", "veszelyesseg", "gyartasiszam", "leltariszam", "datumok"});
  for (const DueRow& row : rows)
    table->append({row.pnev + QStringLiteral(" (") + row.tnev + QStringLiteral(")"),
                   pieces::joined({row.tisz, row.ttelepules, row.tcim}), row.gepneve, row.veszelyesseg,
                   row.gyartasiszam, row.leltariszam, printedDates(row, mode).join(QLatin1Char('\n'))});
  return table;
}

Document chosenMachinesDocument(RowSource& rows, const QString& partnerName, const QString& siteAddress) {
  Report r;
  // Mode 1 passes no period, so the title shows only the list title, subtitle and count.
  r.title = titleBand(QueryMode::NextOfMachines, rows.rowCount());
  r.rows = &rows;
  // Word wrap is off so a long machine name stays on its single 4.5 high line instead of
  // overlapping the serial number row at y 6.
  Element name = field(QStringLiteral("gepneve"), {30, 1, 80, 4.5}, true);
  name.wordWrap = false;
  r.detail =
      Band{17,
           {captionAt(QStringLiteral("Megnevezése:"), 0, 1, 30), name,
            captionAt(QStringLiteral("Veszélyesség:"), 112, 1, 26),
            field(QStringLiteral("veszelyesseg"), {138, 1, 45, 4.5}),
            captionAt(QStringLiteral("Gyáriszáma:"), 0, 6, 30),
            field(QStringLiteral("gyartasiszam"), {30, 6, 80, 4.5}),
            captionAt(QStringLiteral("Leltári száma:"), 112, 6, 26),
            field(QStringLiteral("leltariszam"), {138, 6, 45, 4.5}), dates(11.5), make::hline(16.5, kWidth)}};
  // The partner name and site address are fixed texts rather than fields, because every row of
  // this list belongs to the one partner and site.
  r.pageFooter =
      Band{15,
           {make::hline(0.5, kWidth), captionAt(QStringLiteral("Partner neve:"), 0, 1.5, 26),
            text(partnerName, {26, 1.5, 130, 4.5}, 9, true), captionAt(QStringLiteral("Címe:"), 0, 6, 26),
            text(siteAddress, {26, 6, 130, 4.5}), pageNumber(10)}};
  return Document{listTitle(), {r}};
}

Document dueListDocument(RowSource& rows, QueryMode mode, const QString& period) {
  Report r;
  r.title = titleBand(mode, rows.rowCount(), period);
  r.rows = &rows;
  Element partner = field(QStringLiteral("fejlec"), {0, 1, kWidth, 4.5}, true);
  partner.wordWrap = false;
  Element name = field(QStringLiteral("gepneve"), {30, 11, 153, 4.5}, true);
  name.wordWrap = false;
  // Each row is 27 high: partner and site at 1, address at 6, name at 11, serial and inventory
  // numbers at 16, dates at 21.5, rule at 26.5. The partner line does not wrap, for the same
  // reason as the name.
  r.detail = Band{
      27,
      {partner, field(QStringLiteral("cim"), {0, 6, kWidth, 4.5}),
       captionAt(QStringLiteral("Megnevezése:"), 0, 11, 30), name,
       captionAt(QStringLiteral("Gyáriszáma:"), 0, 16, 30),
       field(QStringLiteral("gyartasiszam"), {30, 16, 60, 4.5}),
       captionAt(QStringLiteral("Leltári száma:"), 92, 16, 28),
       field(QStringLiteral("leltariszam"), {120, 16, 63, 4.5}), dates(21.5), make::hline(26.5, kWidth)}};
  r.pageFooter = Band{6, {pageNumber(1)}};
  return Document{listTitle(), {r}};
}

QString dueListCsv(const std::vector<DueRow>& rows) {
  // A value without ';', '"', CR or LF is written unchanged. Otherwise its quotes are doubled and
  // the whole value is quoted, e.g. a"b becomes "a""b".
  const auto quoted = [](const QString& value) {
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"')) &&
        !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
      return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
  };
  // An invalid date becomes an empty field instead of text from an invalid QDate.
  const auto iso = [](const QDate& date) { return date.isValid() ? date.toString(Qt::ISODate) : QString(); };
  QStringList lines{
      QStringLiteral("Sorszám;Partner;Telephely;Irányítószám;Település;Cím;Gép neve;Típus;Gyári "
                     "szám;Leltári szám;Főcsoport;Veszélyesség;Időszakos biztonságtechnikai "
                     "felülvizsgálat;Szerkezeti vizsgálat;Fővizsgálat;Ellenőrző felülvizsgálat")};
  for (const DueRow& row : rows) {
    // Sixteen values, in the same order as the sixteen header columns. Dates are written raw here,
    // not filtered through printedDates.
    QStringList fields{QString::number(row.kod),
                       row.pnev,
                       row.tnev,
                       row.tisz,
                       row.ttelepules,
                       row.tcim,
                       row.gepneve,
                       row.tipus,
                       row.gyartasiszam,
                       row.leltariszam,
                       row.gepfocsoport,
                       row.veszelyesseg,
                       iso(row.idoszakos),
                       iso(row.szerkezeti),
                       iso(row.fovizsgalat),
                       iso(row.gepvizsgalat)};
    for (QString& f : fields) f = quoted(f);
    lines << fields.join(QLatin1Char(';'));
  }
  // Lines end in CRLF, including the last one, so n rows give n+1 terminated lines.
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace equipment
