/*
 * Builds the two printed maintenance documents from rows already read. planDocument lays out a
 * landscape table: a title band, column heads repeated on each page, one detail row per task with
 * a tick under each frequency set for it, then a summary with the date and two signatures.
 * logDocument stacks fixed bands for one log entry in portrait. All positions and sizes are
 * millimetres.
 */
#include "MaintenanceDocuments.h"

#include "MaintenanceRules.h"
#include "kit/report/DocumentPieces.h"
#include "kit/report/Elements.h"
#include "kit/report/Rows.h"

namespace maintenance {

using namespace kit::report;
using namespace kit::report::pieces;

namespace {

// The printable widths: A4 landscape and portrait with 15 + 12 mm margins.
constexpr double kPlanWidth = 270;
// 183 = 210 − 15 − 12 is the portrait width, as 270 = 297 − 15 − 12 is the landscape one.
constexpr double kLogWidth = 183;

// The columns of the plan's table, millimetres from the left edge.
struct PlanColumns {
  // frequency is a column width, not a position: the frequency columns start at 126 and take 14 mm
  // each, and 126 + 6 × 14 = 210 is where hours begins, so a different number of frequencies needs
  // hours and worker moved.
  static constexpr double number = 0, text = 16, frequencies = 126, frequency = 14, hours = 210, worker = 230;
  static constexpr double end = kPlanWidth;
};
constexpr double kHeadFont = 7.5;
constexpr double kCellFont = 8.5;

Element centred(const QString& t, QRectF rect, double pointSize = 9, bool bold = false) {
  Element e = make::text(t, rect, pointSize, bold);
  e.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
  return e;
}

// A ruled cell that grows with its band.
Element cell(double left, double right) {
  // A cell starts 6 mm tall, the height of the detail band.
  Element e = frame({left, 0, right - left, 6});
  e.frame = true;
  return e;
}

// A caption with its value beside it, one line of 5 mm.
void captioned(Band& band, const QString& caption, const QString& value, double x, double y,
               double captionWidth, double valueWidth, bool bold = false) {
  // The value starts where the caption's width ends; it is 9 pt and bold only when asked.
  band.elements.push_back(single(caption, {x, y, captionWidth, 5}));
  band.elements.push_back(single(value, {x + captionWidth, y, valueWidth, 5}, 9, bold));
}

// A signature place: the dotted line, the caption under it, the name and the post below.
void signature(Band& band, const QString& caption, const QString& name, const QString& post, double x,
               double y, double width) {
  // The four lines are 4.5 mm tall, at 0, 4.5, 9.5 and 14 below y, so the block needs 18.5 mm; at
  // y = 20 it ends at 38.5, inside the plan's 42 mm summary.
  band.elements.push_back(centred(QString(48, QLatin1Char('.')), {x, y, width, 4}));
  band.elements.push_back(centred(caption, {x, y + 4.5, width, 4.5}));
  band.elements.push_back(centred(name, {x, y + 9.5, width, 4.5}, 9, true));
  band.elements.push_back(centred(post, {x, y + 14, width, 4.5}));
}

Element pageNumbers(double width) {
  Element e = make::pageInfo(QStringLiteral("{page}. / {pages} oldal"), {width - 40, 1.5, 40, 4},
                             Qt::AlignRight | Qt::AlignTop);
  e.font.pointSize = 8;
  return e;
}

// The plan's tasks as the detail rows read them: every column of the task by name.
TableRows taskRows(const std::vector<Row>& tasks) {
  // The four fixed columns come first, then one per frequency, and each row's values follow the
  // same order, so every value sits under its field's name.
  QStringList fields{QStringLiteral("sorszam"), QStringLiteral("szoveg"), QStringLiteral("uzemora"),
                     QStringLiteral("vegezte")};
  for (const Frequency& f : frequencies()) fields << f.column;
  TableRows rows(fields);
  for (const Row& task : tasks) {
    std::vector<QVariant> values;
    values.reserve(size_t(fields.size()));
    for (const QString& field : fields) values.push_back(task.value(field));
    rows.append(std::move(values));
  }
  return rows;
}

}  // namespace

QString siteAddressLine(const PrintedSite& site) {
  // The parts are joined unconditionally, so an empty part still leaves its comma; two blanks come
  // before the telephone caption.
  return QStringLiteral("Cím: ") + site.postalCode + QStringLiteral(", ") + site.town + QStringLiteral(", ") +
         site.street + QStringLiteral(",  Tel.: ") + site.telephone;
}

QString tickOf(const QVariant& flag) {
  return flagOf(flag) ? QStringLiteral("\u2713") : QString();
}

QString placeAndDate(const QVariant& place, const QVariant& date) {
  return joined({textOf(place), textOf(date)});
}

// ---------------------------------------------------------------- the plan

Document planDocument(const PlanPrint& print) {
  const QString title = QStringLiteral("Gépkarbantartási terv");
  const Row& plan = print.plan;
  Report r;
  r.page.landscape = true;

  // The title: the site, the machine.
  Band head{34};
  // The 34 mm head holds the title at 0–8, the site name at 11–16.5, the address at 17–22 and the
  // machine line at 25–30.
  head.elements.push_back(centred(title, {0, 0, kPlanWidth, 8}, 16, true));
  head.elements.push_back(single(print.site.name, {0, 11, kPlanWidth, 5.5}, 11, true));
  head.elements.push_back(single(siteAddressLine(print.site), {0, 17, kPlanWidth, 5}));
  // The machine caption and value span 0–170 (42 + 128 mm); the serial number starts at 176, and
  // 28 + 66 mm take it to 270.
  captioned(head, QStringLiteral("Munkagép megnevezése:"), textOf(plan, "gep_nev"), 0, 25, 42, 128, true);
  captioned(head, QStringLiteral("Gyártásiszáma:"), textOf(plan, "gep_gyartasiszam"), 176, 25, 28, 66, true);
  r.title = head;

  // The column heads, again on every page: "Gyakoriság" over its six columns.
  using C = PlanColumns;
  // Heads spanning both levels are 14 mm tall; the shared frequency caption takes the top 5 mm
  // over 126–210, and each frequency's own head takes the lower 9 mm.
  constexpr double headHeight = 14, topRow = 5;
  Band columns{headHeight};
  const auto headCell = [&](const QString& caption, double left, double right, double top, double height) {
    columns.elements.push_back(frame({left, top, right - left, height}));
    // The caption is inset 0.5 mm on each side within its frame and wraps, since it may be wider
    // than a 14 mm column.
    Element t = centred(caption, {left + 0.5, top, right - left - 1, height}, kHeadFont, true);
    t.wordWrap = true;
    columns.elements.push_back(t);
  };
  headCell(QStringLiteral("Sorszám"), C::number, C::text, 0, headHeight);
  headCell(QStringLiteral("Karbantartás megnevezése"), C::text, C::frequencies, 0, headHeight);
  headCell(QStringLiteral("Gyakoriság"), C::frequencies, C::hours, 0, topRow);
  double x = C::frequencies;
  for (const Frequency& f : frequencies()) {
    headCell(f.printed, x, x + C::frequency, topRow, headHeight - topRow);
    x += C::frequency;
  }
  headCell(QStringLiteral("Üzemóra"), C::hours, C::worker, 0, headHeight);
  headCell(QStringLiteral("Karbantartást végzi"), C::worker, C::end, 0, headHeight);
  r.columnHeader = columns;

  // One row per task: the text grows its row, the cells grow with it.
  auto rows = std::make_shared<TableRows>(taskRows(print.tasks));
  // The report gets only a raw pointer; the shared_ptr copies captured by the lambdas own the
  // table.
  r.rows = rows.get();
  Band row{6};
  row.elements.push_back(cell(C::number, C::text));
  // The rows live as long as the document: the elements hold them.
  Element number = make::computed(
      [rows](const RowSource&) {
        // The number gets a trailing full stop, so 3 becomes "3.", while an empty number stays
        // empty with no lone stop.
        const QString n = textOf(rows->value(QStringLiteral("sorszam")));
        return n.isEmpty() ? n : n + QLatin1Char('.');
      },
      {C::number + 1, 1, C::text - C::number - 2, 4.5});
  number.font.pointSize = kCellFont;
  number.alignment = Qt::AlignRight | Qt::AlignTop;
  row.elements.push_back(number);
  row.elements.push_back(cell(C::text, C::frequencies));
  Element text = make::field(QStringLiteral("szoveg"), {C::text + 1, 1, C::frequencies - C::text - 2, 4.5});
  text.font.pointSize = kCellFont;
  text.stretch = true;
  row.elements.push_back(text);
  x = C::frequencies;
  for (const Frequency& f : frequencies()) {
    row.elements.push_back(cell(x, x + C::frequency));
    const QString column = f.column;
    // The column name is captured by value, so the lambda holds its own copy; the tick is 10 pt,
    // centred, 0.8 mm below the cell's top.
    Element tick = make::computed([column](const RowSource& s) { return tickOf(s.value(column)); },
                                  {x, 0.8, C::frequency, 4.5});
    tick.font.pointSize = 10;
    tick.alignment = Qt::AlignHCenter | Qt::AlignTop;
    row.elements.push_back(tick);
    x += C::frequency;
  }
  row.elements.push_back(cell(C::hours, C::worker));
  Element hours = make::field(QStringLiteral("uzemora"), {C::hours + 1, 1, C::worker - C::hours - 2, 4.5});
  hours.font.pointSize = kCellFont;
  row.elements.push_back(hours);
  row.elements.push_back(cell(C::worker, C::end));
  Element worker = make::field(QStringLiteral("vegezte"), {C::worker + 1, 1, C::end - C::worker - 2, 4.5});
  worker.font.pointSize = kCellFont;
  row.elements.push_back(worker);
  r.detail = row;

  // The place and date, the signatures.
  Band end{42};
  // The plan is dated from the plan row's kelthely and datum_keltido; the value box is 120 mm,
  // after a 12 mm caption.
  captioned(end, QStringLiteral("Kelt:"), placeAndDate(plan.value("kelthely"), plan.value("datum_keltido")),
            0, 6, 12, 120);
  // The two 80 mm signature blocks start at 20 and 170, both 20 mm down, so they end at 38.5 of
  // the 42 mm band.
  signature(end, QStringLiteral("készítette"), textOf(plan, "vegezte"), textOf(plan, "vbeosztas"), 20, 20,
            80);
  signature(end, QStringLiteral("jóváhagyta"), textOf(plan, "jovahagyta"), textOf(plan, "jbeosztas"), 170, 20,
            80);
  r.summary = end;
  r.pageFooter = Band{7, {pageNumbers(kPlanWidth)}};

  return Document{title, {r}};
}

// ---------------------------------------------------------------- the log entry

Document logDocument(const LogPrint& print) {
  const QString title = QStringLiteral("Gép / munkaeszköz karbantartási jegyzőkönyv");
  const Row& e = print.entry;
  const Row& m = print.machine;
  const auto heading = [](const QString& caption) {
    Element h = single(caption, {0, 0, kLogWidth, 5.5}, 10, true);
    h.font.underline = true;
    return h;
  };
  constexpr double captionWidth = 50, valueWidth = kLogWidth - captionWidth;

  Report r;
  r.title = Band{14, {centred(title, {0, 0, kLogWidth, 9}, 14, true)}};

  // The band is 29 mm: the heading, four 5 mm lines at 6, 11, 16 and 21, and a rule at 27.5.
  Band operatorBand{29, {heading(QStringLiteral("Üzembentartó adatai"))}};
  captioned(operatorBand, QStringLiteral("Neve:"), print.site.name, 0, 6, captionWidth, valueWidth, true);
  captioned(operatorBand, QStringLiteral("Címe:"),
            joined({print.site.postalCode, print.site.town, print.site.street}), 0, 11, captionWidth,
            valueWidth);
  captioned(operatorBand, QStringLiteral("Telefon:"), print.site.telephone, 0, 16, captionWidth, valueWidth);
  captioned(operatorBand, QStringLiteral("Telepítés fizikai helye:"), textOf(m, "telepiteshelye"), 0, 21,
            captionWidth, valueWidth);
  operatorBand.elements.push_back(rule(0, 27.5, kLogWidth));

  Band machine{50, {heading(QStringLiteral("A gép/munkaeszköz alapadatai"))}};
  const std::pair<QString, const char*> identity[] = {
      {QStringLiteral("Megnevezése:"), "nev"},
      {QStringLiteral("Típusa:"), "tipus"},
      {QStringLiteral("Gyáriszáma:"), "gyartasiszam"},
      {QStringLiteral("Gyártási éve:"), "gyarttasev"},
      {QStringLiteral("Névleges teherbírása:"), "teherbiras"},
      {QStringLiteral("Leltári száma:"), "leltariszam"},
      {QStringLiteral("Beszerzés dátuma:"), "datum_beszerzes"},
      {QStringLiteral("Selejtezés dátuma:"), "datum_selejtezes"},
  };
  // The eight captions go at y = 6, 11, … 41, and only the first, the name, is bold; after the
  // loop y is 46, so the rule falls at 48.5 in the 50 mm band.
  double y = 6;
  for (const auto& [caption, column] : identity) {
    captioned(machine, caption, textOf(m, column), 0, y, captionWidth, valueWidth, y == 6);
    y += 5;
  }
  machine.elements.push_back(rule(0, y + 2.5, kLogWidth));

  Band work{0, {heading(QStringLiteral("Karbantartási adatok"))}};
  captioned(work, QStringLiteral("Fajtája:"), joined({textOf(e, "fajtaja"), textOf(e, "tipus")}), 0, 6,
            captionWidth, valueWidth, true);
  // Start and end share one line: the start value runs from 50 to 90 mm, and the end caption
  // begins at 95.
  captioned(work, QStringLiteral("Ideje - Kezdés:"), textOf(e, "datum_kezd"), 0, 11, captionWidth, 40);
  captioned(work, QStringLiteral("Befejezés:"), textOf(e, "datum_vege"), 95, 11, 25, 63);
  captioned(work, QStringLiteral("Karbantartó neve:"), textOf(e, "vegezte"), 0, 16, captionWidth, 40);
  captioned(work, QStringLiteral("Beosztása"), textOf(e, "vbeosztas"), 95, 16, 25, 63);
  captioned(work, QStringLiteral("Összes üzemóra:"), textOf(e, "uzemora_osszes"), 0, 21, captionWidth,
            valueWidth);
  captioned(work, QStringLiteral("Gépkezelő:"), textOf(e, "gepkezelo"), 0, 26, captionWidth, valueWidth);
  work.elements.push_back(single(QStringLiteral("Észlelt hiba:"), {0, 31, captionWidth, 5}));
  const Element fault = wrapped(textOf(e, "eszlelthiba"), captionWidth, 31, valueWidth);
  work.elements.push_back(fault);
  // The band is at least 38 mm; a fault text ending at 45 makes it 47, with the rule 1 mm above
  // the band's bottom.
  work.height = std::max(36.0, fault.rect.bottom()) + 2;
  work.elements.push_back(rule(0, work.height - 1, kLogWidth));

  // The description flows from 7 mm, under the heading, and its band is 2 mm taller than the
  // text's bottom.
  Element description = flowing(textOf(e, "megjegyzes"), 0, 7, kLogWidth);
  Band task{description.rect.bottom() + 2,
            {heading(QStringLiteral("Karbantartási feladat rövid leírása")), description}};
  // Unlike the other bands, this one is not kept together, so a long description can break across
  // pages.
  task.keepTogether = false;

  Band end{36};
  // The log is dated with datum_vege, the value printed beside Befejezés, and takes its place from
  // the entry's kelthely.
  captioned(end, QStringLiteral("Kelt:"), placeAndDate(e.value("kelthely"), e.value("datum_vege")), 0, 4, 12,
            120);
  signature(end, QStringLiteral("karbantartó aláírása"), textOf(e, "vegezte"), textOf(e, "vbeosztas"),
            kLogWidth - 80, 14, 80);

  // The bands go into the detail in this order, with 6 mm of space before the date and signature.
  r.detail = sequence({operatorBand, machine, work, task, gap(6), end});
  r.pageFooter = Band{7, {pageNumbers(kLogWidth)}};
  return Document{title, {r}};
}

}  // namespace maintenance
