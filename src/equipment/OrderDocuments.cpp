#include "OrderDocuments.h"

#include <QRegularExpression>
#include <algorithm>

#include "DocumentPieces.h"
#include "kit/report/DocumentPieces.h"
#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"
#include "kit/text/TextHelpers.h"

namespace equipment {

using namespace kit::report;
using namespace kit::report::pieces;
using make::text;

namespace {

// The printable width of an A4 portrait page with 15 + 12 mm margins.
constexpr double kWidth = 183;
// Captions of the machine's lines, of the dates of the order, and the values beside them.
constexpr double kIdentityCaption = 40;
constexpr double kDateCaption = 80;
// The columns of a document's line: check box, caption, verdict, date.
constexpr double kBoxLeft = 2, kCaptionLeft = 9, kVerdictLeft = 130, kDateLeft = 160;

// ---------------------------------------------------------------------------------------------
// The order's row

using OrderRow = pieces::FirstRow;

// The register number: the key of whichever register the row comes from.
QString orderKey(const OrderRow& row, OrderPrint print) {
  const QString own = print == OrderPrint::RestartOrder ? QStringLiteral("gep_inditas_kod")
                                                        : QStringLiteral("gep_uzemeltetes_kod");
  const QString other = print == OrderPrint::RestartOrder ? QStringLiteral("gep_uzemeltetes_kod")
                                                          : QStringLiteral("gep_inditas_kod");
  const QString k = row(own);
  return k.isEmpty() ? row(other) : k;
}

// ---------------------------------------------------------------------------------------------
// Elements and bands

// The caption of a block of the order ("Kapják:"), underlined.
Band heading(const QString& caption, double gapAbove = 3) {
  Element e = single(caption, {0, gapAbove, kWidth, 5}, 10, true);
  e.font.underline = true;
  return Band{gapAbove + 6.5, {e}};
}

// A caption with its value beside it; a long value grows the band.
Band dataLine(const QString& caption, const QString& value, double captionWidth, bool bold = false,
              double x = 0) {
  const Element c = single(caption, {x, 0, captionWidth - 1, 5});
  const Element v = flowing(value, x + captionWidth, 0, kWidth - x - captionWidth, 9, bold);
  return Band{std::max(c.rect.height(), v.rect.height()) + 1, {c, v}};
}

// A check box, crossed when the flag is set.
void checkMark(Band& band, bool checked, double x, double y) {
  Element box;
  box.kind = Element::Kind::Frame;
  box.rect = {x, y, 4, 4};
  band.elements.push_back(box);
  if (checked)
    band.elements.push_back(single(QStringLiteral("X"), {x, y - 0.2, 4, 4.4}, 9, true, Qt::AlignHCenter));
}

// The register number at the left, the page number at the right, over a rule; `top` leaves
// room for what is printed above it.
void registerLine(Band& band, const QString& key, double top) {
  band.elements.push_back(single(QStringLiteral("Nyilvántartási száma: ") + key, {0, top, 140, 4.5}, 8));
  Element page =
      make::pageInfo(QStringLiteral("{page}"), {140, top, kWidth - 140, 4.5}, Qt::AlignRight | Qt::AlignTop);
  page.font.pointSize = 8;
  page.wordWrap = false;
  band.elements.push_back(page);
  band.elements.push_back(make::hline(top + 5.5, kWidth));
  band.height = top + 9;
}

// ---------------------------------------------------------------------------------------------
// The two reports

struct Order {
  OrderPrint print;
  const OrderRow& row;
  const session::OwnerData& owner;
  const QString& partnerName;
  const OrderPrintOptions& options;
  const QDate& today;
  QString key;
};

// The Defence Forces header (with the military option) above the register line.
Band firstPageHeader(const Order& o) {
  const session::DefenceHeader forces = session::defenceHeader(o.options.military, o.partnerName,
                                                               o.row("mh_nyilvszam"), o.row("mh_aktpeldany"));
  Band header{0};
  double top = 0;
  if (forces.shown) {
    if (forces.caption)
      header.elements.push_back(single(QStringLiteral("Magyar Honvédség"), {0, 0, 120, 5.5}, 11, true));
    header.elements.push_back(text(forces.partnerName, {0, 6, 120, 9}, 10, true));
    header.elements.push_back(single(forces.recordNumberLine, {0, 16, 120, 5}, 9));
    header.elements.push_back(single(forces.copyLine, {120, 0, kWidth - 120, 5}, 9, false, Qt::AlignRight));
    top = 23;
  }
  registerLine(header, o.key, top);
  return header;
}

// The title and the legal line centred, the owner's certification picture at the right.
Band titleBand(const Order& o) {
  const OrderTitle title = orderTitle(o.print, o.today);
  const QImage logo = session::certificationPicture(o.options.logo, o.owner.adoszam);
  // With a picture the title keeps clear of it.
  const double side = logo.isNull() ? 0 : 38;
  Element t = flowing(title.title, side, 2, kWidth - 2 * side, 15, true);
  t.alignment = Qt::AlignHCenter | Qt::AlignTop;
  Element legal = flowing(title.legalLine, side, t.rect.bottom() + 1, kWidth - 2 * side, 9.5);
  legal.alignment = Qt::AlignHCenter | Qt::AlignTop;
  Band band{legal.rect.bottom() + 4, {t, legal}};
  if (!logo.isNull()) {
    band.elements.push_back(pieces::picture(logo, {kWidth - 34, 0, 34, 22}));
    band.height = std::max(band.height, 25.0);
  }
  return band;
}

// One of the thirteen documents: the check mark, the printed caption, the verdict and the date
// of a ticked one (a cleared box keeps its date in the row, but it is not printed).
Band documentLine(const OrderRow& row, const OrderDocument& document) {
  const bool present = row.flag(document.presentColumn());
  Band line{6.2};
  checkMark(line, present, kBoxLeft, 1);
  line.elements.push_back(
      single(document.printedCaption, {kCaptionLeft, 1, kVerdictLeft - kCaptionLeft - 2, 5}));
  if (present) {
    line.elements.push_back(
        single(row(document.verdictColumn()), {kVerdictLeft, 1, kDateLeft - kVerdictLeft, 5}));
    line.elements.push_back(single(row(document.dateColumn()), {kDateLeft, 1, kWidth - kDateLeft, 5}));
  }
  return line;
}

Report orderReport(const Order& o) {
  const OrderRow& row = o.row;
  Report r;
  r.pageHeader = firstPageHeader(o);
  r.title = titleBand(o);

  std::vector<Band> body{
      heading(QStringLiteral("Veszélyes létesítmény/ munkahely/ munkaeszköz/ technológia:"), 0)};
  // The serial and the inventory number side by side.
  Band numbers{6};
  numbers.elements = {single(QStringLiteral("Gyártási szám:"), {0, 0, kIdentityCaption - 1, 5}),
                      single(row("gyartszam"), {kIdentityCaption, 0, 55, 5}, 9, true),
                      single(QStringLiteral("Leltári szám:"), {100, 0, 28, 5}),
                      single(row("leltsz"), {128, 0, kWidth - 128, 5}, 9, true)};
  body.push_back(numbers);
  body.push_back(dataLine(QStringLiteral("Megnevezés:"), row("gepnev"), kIdentityCaption, true));
  body.push_back(dataLine(QStringLiteral("Telepítés helye:"),
                          joined({row("tisz"), row("ttelepules"), row("tcim")}), kIdentityCaption));
  body.push_back(dataLine(QStringLiteral("Tűzvédelmi besorolás:"), row("tuzved"), kIdentityCaption));
  body.push_back(Band{2});

  std::vector<std::pair<QString, QString>> dates;
  if (o.print == OrderPrint::RestartOrder) {
    dates = {{QStringLiteral("Jegyzőkönyv száma:"), row("utolsouzemjk")},
             {QStringLiteral("Utolsó üzemeltetés elrendelésének időpontja:"), row("datum_utolsouzem")},
             {QStringLiteral("Újrainditás elrendelésének időpontja:"), row("datum_ujraido")},
             {QStringLiteral("Oka:"), row("oka")}};
  } else {
    dates = {{QStringLiteral("Próbaüzem engedélyezésének időpontja:"), row("datum_probauzem")},
             {QStringLiteral("Munkavédelmi üzembehelyezésének időpontja:"), row("datum_mviuzem")}};
  }
  for (const auto& [caption, value] : dates) body.push_back(dataLine(caption, value, kDateCaption, true));

  body.push_back(heading(QStringLiteral("Az elrendelés alapját képező dokumentumok:"), 4));
  for (const OrderDocument& document : orderDocuments()) body.push_back(documentLine(row, document));
  body.push_back(Band{3});
  body.push_back(dataLine(QStringLiteral("Beszerzés dátuma:"), row("datum_beszerzes"), kDateCaption));
  r.detail = sequence(std::move(body));

  Element ownerText = single(session::ownerLine(o.owner), {0, 1.5, kWidth, 4.5}, 8);
  r.pageFooter = Band{7, {make::hline(0.5, kWidth), ownerText}};
  return r;
}

// One of the six recipients: the check mark, the caption and the name of a ticked one.
Band recipientLine(const OrderRow& row, const OrderRecipient& recipient) {
  const bool receives = row.flag(recipient.flagColumn());
  Band line{6.2};
  checkMark(line, receives, kBoxLeft, 1);
  line.elements.push_back(single(recipient.caption, {kCaptionLeft, 1, 66, 5}));
  if (receives) {
    // A long name (up to 80 characters) breaks into more lines rather than running off the page.
    const Element name = flowing(row(recipient.nameColumn()), 77, 1, kWidth - 77);
    line.elements.push_back(name);
    line.height = std::max(line.height, name.rect.bottom() + 1.2);
  }
  return line;
}

// "Kelt:" with the place and the date at the left; the signature line at the right with the
// name of the one who orders it and the caption below.
Band signatureBand(const Order& o) {
  constexpr double left = 108, width = kWidth - left;
  Band band{34};
  band.elements.push_back(single(QStringLiteral("Kelt:"), {0, 6, 12, 5}));
  band.elements.push_back(single(session::placeAndDateLine(o.row("kelthely"), o.row.date("datum_keltido")),
                                 {12, 6, left - 16, 5}));
  Element rule;
  rule.kind = Element::Kind::Line;
  rule.rect = {left, 20, width, 0};
  band.elements.push_back(rule);
  Element name = flowing(o.row("kapjak_elrendelo_s"), left, 21, width, 9, true);
  name.alignment = Qt::AlignHCenter | Qt::AlignTop;
  band.elements.push_back(name);
  const double below = name.rect.bottom() + 0.5;
  band.elements.push_back(single(signatureCaption(o.print), {left, below, width, 5}, 8.5, false,
                                 Qt::AlignHCenter | Qt::AlignTop));
  band.height = std::max(band.height, below + 8);
  return band;
}

// The copies of the Defence Forces records.
std::vector<Band> copiesBlock(const OrderRow& row) {
  constexpr double caption = 26;
  return {Band{4},
          dataLine(QStringLiteral("Készült:"), row("mh_peldany") + QStringLiteral(" példányban"), caption),
          dataLine(QStringLiteral("Egy példány:"), row("mh_lapszam") + QStringLiteral(" lap"), caption),
          dataLine(QStringLiteral("Itsz:"), row("mh_itsz"), caption),
          dataLine(QStringLiteral("Ügyintéző:"), row("mh_ugyintezo"), caption),
          dataLine(QStringLiteral("Kapják:"), row("mh_kapjak"), caption)};
}

Report clauseReport(const Order& o) {
  const OrderRow& row = o.row;
  Report r;
  Band header{0};
  registerLine(header, o.key, 0);
  r.pageHeader = header;

  // The remarks under their caption, continued on the next pages when long.
  Element remarkCaption = single(QStringLiteral("Megjegyzés:"), {0, 0, kWidth, 5}, 10, true);
  remarkCaption.font.underline = true;
  Element remarks = flowing(row("megjegyzes"), 0, 6.5, kWidth, 9);
  Band remarkBand{remarks.rect.bottom() + 1, {remarkCaption, remarks}};
  remarkBand.keepTogether = false;
  std::vector<Band> body{remarkBand};

  body.push_back(heading(QStringLiteral("Záradék:"), 4));
  OrderClauseFacts facts;
  facts.gyartszam = row("gyartszam");
  facts.gepnev = row("gepnev");
  facts.ideiglenes = row.flag("ideiglenes");
  facts.ujraido = row.date("datum_ujraido");
  facts.probauzem = row.date("datum_probauzem");
  facts.mviuzem = row.date("datum_mviuzem");
  const OrderClause clause = orderClause(o.print, facts);
  Element c = flowing(clause.text, 0, 0, kWidth, 10, clause.bold);
  body.push_back(Band{c.rect.bottom() + 1, {c}});

  body.push_back(heading(QStringLiteral("Kapják:"), 4));
  for (const OrderRecipient& recipient : orderRecipients()) body.push_back(recipientLine(row, recipient));
  body.push_back(signatureBand(o));
  if (o.options.military)
    for (Band& band : copiesBlock(row)) body.push_back(std::move(band));
  r.detail = sequence(std::move(body));
  return r;
}

QString documentTitle(OrderPrint print) {
  return orderTitle(print, QDate()).title;
}

}  // namespace

Document orderDocument(OrderPrint print, RowSource& order, const session::OwnerData& owner,
                       const QString& partnerName, const OrderPrintOptions& options, const QDate& today) {
  const OrderRow row(order);
  const Order o{print, row, owner, partnerName, options, today, orderKey(row, print)};
  return Document{documentTitle(print), {orderReport(o), clauseReport(o)}};
}

}  // namespace equipment
