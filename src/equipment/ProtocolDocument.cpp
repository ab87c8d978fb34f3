/*
 * Lays out the printed machine inspection protocol as a kit::report Document of A4 reports, one
 * for each section that protocolSections gives for the protocol's type. A Protocol wraps the
 * handed-over input once, exposing the protocol and machine rows by column together with the
 * derived register line. Each section function turns it into a Report made of bands from the small
 * helpers at the top. Every report except the cover carries the same page header.
 * protocolDescription stands apart from the layout: it loads an RTF template and fills its markers
 * into a QTextDocument of the kind inspectionData prints.
 */
#include "ProtocolDocument.h"

#include <QCollator>
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <optional>
#include <set>

#include "DocumentPieces.h"
#include "kit/report/DocumentPieces.h"
#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"
#include "kit/richtext/Rtf.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/text/TextHelpers.h"

namespace equipment {

using namespace kit::report;
using namespace kit::report::pieces;
using make::text;

namespace {

// The printable width of an A4 portrait page with 15 + 12 mm margins.
constexpr double kWidth = 183;
// Captions of the data lines, and the values beside them.
constexpr double kCaptionWidth = 62;
// The gap below a data line.
constexpr double kLineGap = 0.8;

// ---------------------------------------------------------------------------------------------
// The rows handed over

using FirstRow = pieces::FirstRow;

// ---------------------------------------------------------------------------------------------
// Elements and bands

// A caption (one or more lines) with its value beside it; the value grows the band.
Band dataLine(const QString& caption, const QString& value, double x = 0, double captionWidth = kCaptionWidth,
              bool bold = false) {
  // The caption wraps within one millimetre less than its column, and its height is measured at 9
  // points. The value starts at x + captionWidth and runs to the right edge, so with the defaults
  // it is 183 − 62 = 121 mm wide.
  const Element c = text(caption, {x, 0, captionWidth - 1, textHeight(caption, font(9), captionWidth - 1)});
  const Element v = flowing(value, x + captionWidth, 0, kWidth - x - captionWidth, 9, bold);
  // The band is as tall as the taller of the two, plus kLineGap, so a three-line value beside a
  // one-line caption sets the height.
  return Band{std::max(c.rect.height(), v.rect.height()) + kLineGap, {c, v}};
}

// A subtitle of a section ("Alapadatok:").
Band subtitle(const QString& caption, double gapAbove = 2) {
  Element e = single(caption, {0, gapAbove, kWidth, 5}, 10, true);
  e.font.underline = true;
  // The 5 mm caption sits gapAbove down and the band leaves 1 mm beneath it: the default gap gives
  // an 8 mm band, and a gap of 0 gives a 6 mm band.
  return Band{gapAbove + 6, {e}};
}

// The title of a section, on its first page.
Band sectionTitleBand(const QString& title) {
  Element e = flowing(title, 0, 0, kWidth, 13, true);
  e.alignment = Qt::AlignHCenter | Qt::AlignTop;
  // The wrapped title is centred, with 4 mm of space under its last line.
  return Band{e.rect.height() + 4, {e}};
}

// A rich text that continues on the next pages when it is long.
Band richTextBand(std::shared_ptr<QTextDocument> document, double x = 0) {
  Element e;
  e.kind = Element::Kind::RichText;
  e.rect = {x, 0, kWidth - x, 4};
  e.richText = std::move(document);
  // The element starts 4 mm tall in a 5 mm band and is marked to stretch. It spans from x to the
  // right edge, and keepTogether is turned off so the band may be split between pages.
  e.stretch = true;
  Band band{5, {e}};
  band.keepTogether = false;
  return band;
}

// A check box, crossed when the document is present.
void checkBox(Band& band, bool checked, double x, double y) {
  band.elements.push_back(frame({x, y, 4, 4}));
  // The X is 0.2 mm higher and 0.4 mm taller than the frame so that it sits centred in it; an
  // unchecked box is the bare frame.
  if (checked)
    band.elements.push_back(single(QStringLiteral("X"), {x, y - 0.2, 4, 4.4}, 9, true, Qt::AlignHCenter));
}

// ---------------------------------------------------------------------------------------------
// The protocol's own data

struct Protocol {
  // Only a reference to the input is kept, so the input must outlive the Protocol and every
  // section built from it.
  const ProtocolPrintInput& input;
  FirstRow p;            // the protocol row
  FirstRow m;            // its machine
  QString registerLine;  // register number + " / " + issue date
  bool superstructure = false;

  explicit Protocol(const ProtocolPrintInput& in) : input(in), p(in.protocol), m(in.machine) {
    // The register line is derived once here, so every header and box prints the same text.
    registerLine = p("gep_jegyzokonyv_kod") + QStringLiteral(" / ") + p("datum_keltido");
    // A machine counts as carrying a superstructure only when felepitmeny_nev is not empty.
    superstructure = !m("felepitmeny_nev").isEmpty();
  }
  QString tipus() const { return p("tipus"); }
  QString installPlace() const {
    return joined({input.site.isz, input.site.telepules, input.site.cim, m("telepiteshelye")});
  }
  QString inspector() const { return joined({p("vizsgvegezte"), p("beosztas")}); }
  std::vector<std::pair<QString, QString>> superstructureLines() const {
    // Without a superstructure the three lines are left out of every place they are appended: the
    // cover's boxes, the equipment data and the evaluation.
    if (!superstructure) return {};
    return {{QStringLiteral("Felépítmény megnevezése:"), m("felepitmeny_nev")},
            {QStringLiteral("Felépítmény típusszáma:"), m("felepitmeny_tipszam")},
            {QStringLiteral("Felépítmény gyártási száma:"), m("felepitmeny_gyszam")}};
  }
};

// Every page after the cover: the register number with the issue date, and the page number.
Band pageHeader(const Protocol& d) {
  Element reg =
      single(QStringLiteral("Jegyzőkönyv nyilvántartási száma: ") + d.registerLine, {0, 0, 140, 4.5}, 8);
  // The register text takes the left 140 mm and the page counter the remaining 43 mm, right
  // aligned and unwrapped. The rule at 5.5 mm runs under both inside the 9 mm band.
  Element page = make::pageInfo(QStringLiteral("{page}. / {pages} oldal"), {140, 0, kWidth - 140, 4.5},
                                Qt::AlignRight | Qt::AlignTop);
  page.font.pointSize = 8;
  page.wordWrap = false;
  Element rule = make::hline(5.5, kWidth);
  return Band{9, {reg, page, rule}};
}

Report newReport(const Protocol& d, bool withHeader = true) {
  Report r;
  // Only the cover asks for no header; every other section, a blank page included, gets the same
  // one.
  if (withHeader) r.pageHeader = pageHeader(d);
  return r;
}

// ---------------------------------------------------------------------------------------------
// The sections

// The cover: the Defence Forces header with the military option, the title, the boxed values,
// the owner's certification picture, who made the protocol; the owner line at the foot.
Report cover(const Protocol& d) {
  const ProtocolPrintInput& in = d.input;
  Report r = newReport(d, false);
  const session::DefenceHeader forces =
      session::defenceHeader(in.options.military, in.partnerName, d.p("mh_nyilvszam"), d.p("mh_aktpeldany"));
  // The Defence Forces band becomes the page header only when defenceHeader marks it shown, so a
  // cover without it has no header at all; the caption line is added only when the header asks for
  // it.
  if (forces.shown) {
    Band header{22};
    if (forces.caption)
      header.elements.push_back(single(QStringLiteral("Magyar Honvédség"), {0, 0, 120, 5.5}, 11, true));
    header.elements.push_back(text(forces.partnerName, {0, 6, 120, 9}, 10, true));
    header.elements.push_back(single(forces.recordNumberLine, {0, 16, 120, 5}, 9));
    header.elements.push_back(single(forces.copyLine, {120, 0, kWidth - 120, 5}, 9, false, Qt::AlignRight));
    r.pageHeader = header;
  }

  const CoverTitle title = coverTitle(d.tipus(), d.p("gepfocsop"));
  Band titleBand{42};
  // The two title lines are set in 22 point, centred, at 10 mm and 22 mm inside the 42 mm band.
  for (const auto& [line, y] : {std::pair{title.line1, 10.0}, std::pair{title.line2, 22.0}})
    titleBand.elements.push_back(single(line, {0, y, kWidth, 11}, 22, true, Qt::AlignHCenter));

  // The boxed values: caption at the left, the value in a frame of two lines.
  std::vector<std::pair<QString, QString>> boxes = {
      {title.typeLabel, d.p("tipus")},
      {title.kindLabel, d.p("fajta")},
      {QStringLiteral("A berendezés neve:"), d.p("gepnev")},
      {QStringLiteral("Berendezés típusa:"), d.m("tipus")},
      {QStringLiteral("Berendezés gyártási száma:"), d.m("gyartasiszam")},
      {QStringLiteral("Berendezés nyilvántartási száma:"), d.m("leltariszam")},
      {QStringLiteral("Jegyzőkönyv nyilvántartási száma:"), d.registerLine},
  };
  for (const auto& line : d.superstructureLines()) boxes.push_back(line);
  Band boxBand{0};
  double y = 0;
  constexpr double boxLeft = 64, boxHeight = 10;
  for (const auto& [caption, value] : boxes) {
    boxBand.elements.push_back(text(caption, {0, y + 1, boxLeft - 2, boxHeight - 1.5}, 10, true));
    boxBand.elements.push_back(frame({boxLeft, y, kWidth - boxLeft, boxHeight}));
    boxBand.elements.push_back(text(value, {boxLeft + 2, y + 1, kWidth - boxLeft - 4, boxHeight - 1.5}, 10));
    // Each box is 10 mm tall with 2.2 mm between boxes. The seven boxes end at 7 × 12.2 = 85.4 mm,
    // so the band is 87.4 mm; with a superstructure, ten boxes make it 124 mm.
    y += boxHeight + 2.2;
  }
  boxBand.height = y + 2;

  std::vector<Band> body{boxBand};
  const QImage logo = session::certificationPicture(in.options.logo, in.owner.adoszam);
  // The picture is added only when certificationPicture returns one, centred and 60 mm wide from
  // 183/2 − 30 = 61.5 mm.
  if (!logo.isNull()) body.push_back(Band{34, {pieces::picture(logo, {kWidth / 2 - 30, 2, 60, 30})}});

  Band madeBy{23};
  madeBy.elements.push_back(
      single(QStringLiteral("A jegyzőkönyvet készítette:"), {0, 6, kWidth, 5}, 10, true));
  madeBy.elements.push_back(single(d.p("vizsgvegezte"), {10, 12, kWidth - 10, 5}, 10));
  madeBy.elements.push_back(single(d.p("beosztas"), {10, 17.5, kWidth - 10, 5}, 10));
  body.push_back(madeBy);
  // The boxes, the picture and the made-by band hang under the title band as its children, the
  // same way results hangs an item under its headings.
  titleBand.children = std::move(body);
  r.detail = titleBand;

  Element ownerText = single(session::ownerLine(in.owner), {0, 1.5, kWidth, 4.5}, 8);
  Element tax = single(
      session::taxNumberLine(in.owner, in.options.taxNumber, session::TaxNumberRule::PrintWhenSwitchOn),
      {0, 6, kWidth, 4.5}, 8);
  // The footer draws a rule at 0.5 mm, the owner line under it, and the tax number line that
  // taxNumberLine builds from the taxNumber option under the PrintWhenSwitchOn rule.
  r.pageFooter = Band{11, {make::hline(0.5, kWidth), ownerText, tax}};
  return r;
}

// The indent (millimetres) of a line of the contents by its depth.
double contentsIndent(int depth) {
  // Depth 1 gives 12 mm and each deeper level 7 mm more, so depth 3 gives 26 mm; depth 0 or below
  // is treated as 1.
  return 12 + 7 * std::max(0, depth - 1);
}

Report contents(const Protocol& d) {
  Report r = newReport(d);
  Element title = single(contentsTitle(), {0, 4, kWidth, 8}, 14, true, Qt::AlignHCenter);
  r.title = Band{18, {title}};
  std::vector<Band> lines;
  const auto line = [](const QString& t, double indent, bool bold) {
    Element e = flowing(t, indent, 0, kWidth - indent, 10.5, bold);
    return Band{e.rect.height() + 1.8, {e}};
  };
  // The fixed lines come first, bold and unindented, then the points' heading lines indented by
  // depth, then the last line in bold; each band leaves 1.8 mm below its text.
  for (const QString& fixed : contentsFixedLines()) lines.push_back(line(fixed, 0, true));
  for (const ContentsLine& heading : contentsHeadingLines(d.input.points))
    lines.push_back(line(heading.text, contentsIndent(heading.depth), false));
  lines.push_back(line(contentsLastLine(), 0, true));
  r.detail = sequence(std::move(lines));
  return r;
}

// The photograph scaled to the printable width (no taller than 120 mm), or an empty frame of
// 600 × 300 points scaled the same way.
Band photoBand(const QImage& photo) {
  QSizeF size = photo.isNull() ? QSizeF(600, 300) : QSizeF(photo.size());
  // A photo keeps its aspect ratio within 183 × 120 mm: 400 × 600 becomes 80 × 120 mm, centred
  // from (183 − 80)/2 = 51.5 mm. The empty 600 × 300 frame scales to 183 × 91.5 mm.
  size.scale(kWidth, 120, Qt::KeepAspectRatio);
  if (size.width() < kWidth && photo.isNull()) size.scale(kWidth, 1e6, Qt::KeepAspectRatio);
  const QRectF rect((kWidth - size.width()) / 2, 1, size.width(), size.height());
  // The band is the picture's height plus 3 mm, with the picture starting 1 mm down.
  Band band{size.height() + 3};
  if (photo.isNull())
    band.elements.push_back(frame(rect));
  else
    band.elements.push_back(pieces::picture(photo, rect));
  return band;
}

// A caption over a long text of the machine, the text continued on the next pages when long.
std::vector<Band> machineTextBlock(const QString& caption, const QString& stored) {
  Band head{7, {single(caption, {0, 1.5, kWidth, 5}, 9.5, true)}};
  // The block is the caption band, then the machine text indented 4 mm as a splittable rich-text
  // band, then a 1.5 mm gap.
  return {head, richTextBand(pieces::machineText(stored), 4), Band{1.5}};
}

Report equipmentData(const Protocol& d) {
  Report r = newReport(d);
  r.title = sectionTitleBand(sectionTitle(ProtocolSection::EquipmentData));
  const FirstRow& m = d.m;
  // The first subtitle has no gap above it because it sits directly under the section title.
  std::vector<Band> body{subtitle(QStringLiteral("Alapadatok:"), 0)};
  std::vector<std::pair<QString, QString>> lines = {
      {QStringLiteral("Megnevezése:"), m("nev")},
      {QStringLiteral("Gyártási száma:"), m("gyartasiszam")},
      {QStringLiteral("Típusa:"), m("tipus")},
      {QStringLiteral("Gyártójának neve:"), m("gyarto_neve")},
      {QStringLiteral("Gyártási éve:"), m("gyarttasev")},
      {QStringLiteral("Leltári száma:"), m("leltariszam")},
      {QStringLiteral("Munkavédelmi üzembe-\nhelyezésének időpontja:"), d.p("datum_mviuzem")},
      {QStringLiteral("Minőségtanúsítási\nokmány száma:"), m("mintansz")},
      {QStringLiteral("Megfelelőségi tanúsítvány\nszáma:"), m("megtansz")},
      {QStringLiteral("Érintésvédelmi jk. száma:"), d.p("erintesvedelem")},
  };
  // A technological machine carries no load and has no operating group.
  if (d.p("gepfocsop") != QStringLiteral("Technológiai gép")) {
    lines.push_back({QStringLiteral("Névleges teherbírás:"), m("teherbiras")});
    lines.push_back({QStringLiteral("Üzemi csoportszáma:"), m("uzmcsop")});
  }
  for (const auto& line : d.superstructureLines()) lines.push_back(line);
  // Here the values are bold, unlike the data lines of the other sections.
  for (const auto& [caption, value] : lines) body.push_back(dataLine(caption, value, 0, kCaptionWidth, true));

  body.push_back(Band{2});
  // A 2 mm gap separates the fixed data from the installation place.
  body.push_back(dataLine(QStringLiteral("A telepítés fizikai helye, jellege:"), d.installPlace()));
  const std::pair<QString, const char*> texts[] = {
      {QStringLiteral("A berendezés használatára vonatkozó rövid technológiai ismertetés:"), "technleir"},
      {QStringLiteral("A berendezés főbb részeinek felsorolása:"), "foreszei"},
      {QStringLiteral("A berendezés fő műszaki adatai:"), "fomuszadat"},
      {QStringLiteral(" Karbantartásra, felújjításra vonatkozó fontosabb adatok: "), "karbantartas"},
  };
  for (const auto& [caption, column] : texts)
    for (Band& band : machineTextBlock(caption, m(column))) body.push_back(std::move(band));
  Band photoHead{7, {single(QStringLiteral(" Gép, munkaeszköz fényképe: "), {0, 1.5, kWidth, 5}, 9.5, true)}};
  // The caption stays with the photograph.
  photoHead.children.push_back(photoBand(d.input.photo));
  body.push_back(photoHead);
  r.detail = sequence(std::move(body));
  return r;
}

Report inspectionData(const Protocol& d) {
  Report r = newReport(d);
  r.title = sectionTitleBand(sectionTitle(ProtocolSection::InspectionData));
  const FirstRow& p = d.p;
  std::vector<Band> body;
  const std::pair<QString, QString> lines[] = {
      {QStringLiteral("Helye:"), d.installPlace()},
      {QStringLiteral("Vizsgálatot végezte:"), d.inspector()},
      {QStringLiteral("Vizsgálat kezdete:"), p("datum_vizsgkezdete")},
      {QStringLiteral("Vizsgálat vége:"), p("datum_vizsgvege")},
      {QStringLiteral("Vizsgálat körülményei:"), p("korulmenyei")},
      {QStringLiteral("Üzemi körülmények:"), p("uzmkorulm")},
  };
  // These captions are 50 mm wide, narrower than the default 62 mm.
  for (const auto& [caption, value] : lines) body.push_back(dataLine(caption, value, 0, 50));
  body.push_back(Band{6});
  body.push_back(sectionTitleBand(descriptionSectionTitle()));
  // A null description means loading failed. Its error text then takes the description's place, in
  // a band as tall as the text plus 1 mm.
  if (d.input.description) {
    body.push_back(richTextBand(d.input.description));
  } else {
    Element error = flowing(d.input.descriptionError, 0, 0, kWidth, 10);
    body.push_back(Band{error.rect.height() + 1, {error}});
  }
  r.detail = sequence(std::move(body));
  return r;
}

// The distinct names of the regulations of one kind the points cite, in alphabetical order.
QStringList citedNames(const std::vector<ProtocolPoint>& points, const QString& kind) {
  QStringList names;
  std::set<QString> seen;
  for (const ProtocolPoint& point : points) {
    const QString name = point.jogszabnev.trimmed();
    // Points with an empty name or of another kind are skipped. The kind is compared after
    // trimming and in any letter case, so " Szabvány" counts as szabvány.
    if (name.isEmpty() || point.jogszab.trimmed().compare(kind, Qt::CaseInsensitive) != 0) continue;
    // Names are deduplicated after trimming but case-sensitively, in order of first appearance
    // until the sort.
    if (seen.insert(name).second) names << name;
  }
  QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
  // Sorting uses Hungarian collation, so accented letters fall into their Hungarian alphabetical
  // place.
  std::sort(names.begin(), names.end(), collator);
  return names;
}

Report regulations(const Protocol& d) {
  Report r = newReport(d);
  r.title = sectionTitleBand(sectionTitle(ProtocolSection::Regulations));
  std::vector<Band> body;
  const std::pair<QString, QString> lists[] = {
      {QStringLiteral("Jogszabályok listája:"), QStringLiteral("jogszabály")},
      {QStringLiteral("Szabványok listája:"), QStringLiteral("szabvány")},
  };
  for (const auto& [caption, kind] : lists) {
    body.push_back(subtitle(caption));
    // Each list's subtitle is printed even when no point cites that kind; the names are indented 6
    // mm.
    for (const QString& name : citedNames(d.input.points, kind)) {
      Element e = flowing(name, 6, 0, kWidth - 6, 9.5);
      body.push_back(Band{e.rect.height() + 0.8, {e}});
    }
  }
  body.push_back(Band{3});
  body.push_back(subtitle(QStringLiteral("Üzemeltetési dokumentáció (gépkönyv) alábbi elemei megvannak:")));
  const std::pair<QString, const char*> documents[] = {
      {QStringLiteral("Műszaki adatok"), "dok_adatok"},
      {QStringLiteral("Műszaki leírás"), "dok_leiras"},
      {QStringLiteral("Kezelési utasítás"), "dok_kezelesi"},
      {QStringLiteral("Üzembehelyezési utasítás"), "dok_uzembehelyez"},
      {QStringLiteral("Karbantartási utasítás"), "dok_karbantartas"},
      {QStringLiteral("Minőségtanúsítás, műbizonylat(ok)"), "dok_minoseg"},
      {QStringLiteral("Hatósági engedélyek"), "dok_hatosag"},
      {QStringLiteral("Megfelelőségi tanúsítvány (munkavédelmi minősítő bizonyítvány)"), "dok_megfelel"},
  };
  int number = 0;
  for (const auto& [name, column] : documents) {
    // The documents are numbered 1 to 8 in table order.
    Band line{7, {single(QString::number(++number) + QStringLiteral(". ") + name, {6, 1, 145, 5}, 9.5)}};
    // Each document gets a box at 160 mm, crossed when the protocol row's flag column is set.
    checkBox(line, d.p.flag(column), 160, 1);
    body.push_back(line);
  }
  r.detail = sequence(std::move(body));
  return r;
}

// Indents of the points (millimetres): a quarter of a unit of the 20, 35, 50 steps of the
// headings and the 20, 45, 60 steps of the items, deeper points 15 units further each.
double headingIndent(int depth) {
  // Depth 1 gives 5 mm, 2 gives 8.75 mm and 3 gives 12.5 mm; depths below 1 count as 1.
  return 0.25 * (20 + 15 * std::max(0, depth - 1));
}
double itemIndent(int depth) {
  // Depth 1 or less gives 5 mm, 2 gives 11.25 mm, 3 gives 15 mm and 4 gives 18.75 mm.
  if (depth <= 1) return 0.25 * 20;
  if (depth == 2) return 0.25 * 45;
  return 0.25 * (60 + 15 * (depth - 3));
}
// Deep points never push their texts narrower than this.
constexpr double kMaxIndent = 60;

Band headingBand(const ProtocolPoint& point) {
  // The depth is the dot count of the trimmed group number with a dot appended, so a group of
  // "2.1" is depth 2, indented 8.75 mm, and an empty group is depth 1.
  const double indent =
      std::min(kMaxIndent, headingIndent(kit::text::countDots(point.focsop.trimmed() + QLatin1Char('.'))));
  Element e = flowing(point.sorszam.trimmed() + QStringLiteral("  ") + point.cimkenev, indent, 2.5,
                      kWidth - indent, 12, true);
  // The text starts 2.5 mm down and the band ends 1.5 mm below its last line.
  return Band{e.rect.bottom() + 1.5, {e}};
}

Band itemBand(const ProtocolPoint& point, int count) {
  // Items take their depth from their own number, without an added dot: "3.12.4" has two dots, so
  // it is depth 2 with an 11.25 mm indent.
  const double indent = std::min(kMaxIndent, itemIndent(kit::text::countDots(point.sorszam.trimmed())));
  constexpr double countWidth = 14;
  // Room for the number at 10 points: digits about 2.3 mm, dots about 1.2 mm wide.
  const QString number = point.sorszam.trimmed();
  const int dots = kit::text::countDots(number);
  // For "3.12.4" this is 2.3 × 4 + 1.2 × 2 + 2.5 = 14.1 mm, just over the 14 mm minimum. The
  // wording then starts at 25.35 mm and is 183 − 14 − 25.35 = 143.65 mm wide.
  const double numberWidth = std::max(14.0, 2.3 * (number.size() - dots) + 1.2 * dots + 2.5);
  const double left = indent + numberWidth;
  const double width = kWidth - countWidth - left;
  const bool failed = point.ertekeles.trimmed() == failedResult();
  // A failed item with a stated fault prints the fault instead of the point's name; a failed item
  // with an empty fault keeps the name.
  const QString wording = failed && !point.hiba.trimmed().isEmpty() ? point.hiba : point.cimkenev;

  Band band{0};
  band.elements.push_back(single(number, {indent, 1, numberWidth, 5}, 10));
  Element w = flowing(wording, left, 1, width, 10);
  band.elements.push_back(w);
  band.elements.push_back(single(QString::number(count) + QStringLiteral(".)"),
                                 {kWidth - countWidth, 1, countWidth, 5}, 10, false, Qt::AlignRight));
  // The four reference lines stack under the wording at 8.5 points, each as tall as its taller
  // part, and the result's value is bold when the item failed.
  double y = w.rect.bottom() + 0.8;
  const std::pair<QString, QString> lines[] = {
      {QStringLiteral("A vonatkozó ") + point.jogszab + QLatin1Char(':'), point.jogszabszam},
      {QStringLiteral("A ") + point.jogszab + QStringLiteral(" pontja:"), point.jogszabpont},
      {QStringLiteral("A vizsgálat módja:"), point.vizsgm},
      {QStringLiteral("A vizsgálat eredménye:"), point.ertekeles},
  };
  constexpr double captionWidth = 44;
  for (const auto& [caption, value] : lines) {
    const Element c =
        text(caption, {left, y, captionWidth - 1, textHeight(caption, font(8.5), captionWidth - 1)}, 8.5);
    Element v = text(
        value,
        {left + captionWidth, y, width - captionWidth, textHeight(value, font(8.5), width - captionWidth)},
        8.5, value == point.ertekeles && failed);
    band.elements.push_back(c);
    band.elements.push_back(v);
    y += std::max(c.rect.height(), v.rect.height());
  }
  // The band ends 2.5 mm below the last reference line.
  band.height = y + 2.5;
  return band;
}

Report results(const Protocol& d) {
  Report r = newReport(d);
  r.title = sectionTitleBand(sectionTitle(ProtocolSection::Results));
  std::vector<Band> bands;
  // Headings are kept on the page of the first item below them: the item is the last child of
  // the chain of headings above it, and the first heading keeps them together.
  std::optional<Band> headings;
  // Each heading in the chain receives exactly one child before the chain moves on or ends, so the
  // pointers kept here are never invalidated by a later push into the same children vector.
  std::vector<Band*> open;  // the chain from its first heading to its last
  int count = 0;
  for (const ProtocolPoint& point : d.input.points) {
    // Points not marked printable are skipped before counting, so the right-hand numbers count
    // printed items only.
    if (!point.nyomtathato) continue;
    Band band = point.isHeading() ? headingBand(point) : itemBand(point, ++count);
    // Example: heading A, heading B, item 1, item 2, heading C. A starts a chain, B becomes A's
    // child, and item 1 becomes B's child and closes the chain, so A carries B and item 1 as one
    // band. Item 2 finds no heading waiting and goes straight into the list, and C starts a new
    // chain.
    if (!headings) {
      if (!point.isHeading()) {
        bands.push_back(std::move(band));
        continue;
      }
      headings = std::move(band);
      open = {&*headings};
      continue;
    }
    Band& last = *open.back();
    last.children.push_back(std::move(band));
    if (point.isHeading()) {
      open.push_back(&last.children.back());
    } else {
      bands.push_back(std::move(*headings));
      headings.reset();
      open.clear();
    }
  }
  // A chain with no item after it, such as trailing headings, is still printed.
  if (headings) bands.push_back(std::move(*headings));
  r.detail = sequence(std::move(bands));
  return r;
}

Report evaluation(const Protocol& d) {
  const ProtocolPrintInput& in = d.input;
  const FirstRow& p = d.p;
  Report r = newReport(d);
  r.title = sectionTitleBand(sectionTitle(ProtocolSection::Evaluation));
  const CoverTitle title = coverTitle(d.tipus(), p("gepfocsop"));
  std::vector<Band> body{subtitle(QStringLiteral("A vizsgálatra vonatkozó adatok:"), 0)};
  body.push_back(dataLine(title.typeLabel, p("tipus")));
  body.push_back(dataLine(title.kindLabel, p("fajta")));
  // The page count line is as tall as one 9-point line plus the gap, and the engine fills in the
  // total page count for {pages}.
  Band pages{textHeight(QStringLiteral("0"), font(9), 40) + kLineGap,
             {text(QStringLiteral("Jegyzőkönyv oldalainak száma:"), {0, 0, kCaptionWidth - 1, 5}),
              make::pageInfo(QStringLiteral("{pages}"), {kCaptionWidth, 0, 40, 5})}};
  body.push_back(pages);
  body.push_back(
      dataLine(QStringLiteral("Vizsgálati pontok száma:"), QString::number(printableItemCount(in.points))));

  body.push_back(subtitle(QStringLiteral("A vizsgált berendezésre vonatkozó adatok:")));
  std::vector<std::pair<QString, QString>> machine = {
      {QStringLiteral("Berendezés megnevezése:"), p("gepnev")},
      {QStringLiteral("Típusa:"), d.m("tipus")},
      {QStringLiteral("Gyártási száma:"), d.m("gyartasiszam")},
      {QStringLiteral("Nyilvántartási száma:"), d.m("leltariszam")},
  };
  for (const auto& line : d.superstructureLines()) machine.push_back(line);
  for (const auto& [caption, value] : machine) body.push_back(dataLine(caption, value));

  // The verdict: the failed items' numbers one per line, the statement as its lines are set.
  body.push_back(subtitle(QStringLiteral("A vizsgált berendezés értékelése:")));
  const ProtocolVerdict verdict = protocolVerdict(in.points);
  // Each statement line becomes its own band at 8.5 points, with no gap between bands.
  const auto statement = [&body](const QString& line, double indent = 0, bool bold = false) {
    Element e = flowing(line, indent, 0, kWidth - indent, 8.5, bold);
    body.push_back(Band{e.rect.height(), {e}});
  };
  // The opening comes first, and only when it is not empty; then each failed item number follows,
  // indented 10 mm in bold, then the verdict's lines.
  if (!verdict.opening.isEmpty()) statement(verdict.opening);
  for (const QString& number : verdict.failedNumbers) statement(number, 10, true);
  for (const QString& line : verdict.lines) statement(line);
  Band rating{12,
              {single(verdict.ratingLabel, {0, 3.5, 100, 6}, 10, true),
               single(verdict.rating, {110, 3.5, kWidth - 110, 7}, 13, true)}};
  body.push_back(rating);

  body.push_back(subtitle(QStringLiteral("A vizsgálat értékelését kiegészítő megjegyzések, észrevételek:")));
  Element remarks = flowing(p("megjegyzes"), 4, 0, kWidth - 4, 9);
  Band remarksBand{remarks.rect.height() + 2, {remarks}};
  // Long remarks may break across pages.
  remarksBand.keepTogether = false;
  body.push_back(remarksBand);

  // The signatures: the site's physician at the left, the inspector at the right, the
  // inspector's stamp above the name; the place and date below.
  Band signatures{34};
  const double right = 105;
  // The stamp is drawn only when present, 50 × 17 mm above the inspector's signature line.
  if (!in.stamp.isNull()) signatures.elements.push_back(pieces::picture(in.stamp, {right + 10, 0, 50, 17}));
  // Two 70 mm lines are drawn at 18 mm down, one at the left edge of each signature.
  for (double x : {0.0, right}) {
    Element dots = make::hline(18, 70);
    dots.rect.moveLeft(x);
    signatures.elements.push_back(dots);
  }
  signatures.elements.push_back(single(in.site.orvosNev, {0, 19, 78, 5}, 9));
  signatures.elements.push_back(single(p("vizsgvegezte"), {right, 19, kWidth - right, 5}, 9, true));
  signatures.elements.push_back(single(p("beosztas"), {right, 24, kWidth - right, 5}, 9));
  // The issue place and date go under both signatures, across the full width.
  signatures.elements.push_back(
      single(QStringLiteral("Kelt: ") + joined({p("kelthely"), p("datum_keltido")}), {0, 29, kWidth, 5}, 9));
  // An 8 mm gap precedes the 34 mm signature band.
  body.push_back(Band{8});
  body.push_back(signatures);

  // The copies block prints only with the military option, with 30 mm captions; its recipients
  // line may break across pages.
  if (in.options.military) {
    body.push_back(Band{4});
    body.push_back(
        dataLine(QStringLiteral("Készült:"), p("mh_peldany") + QStringLiteral(" példányban"), 0, 30));
    body.push_back(dataLine(QStringLiteral("Egy példány:"), p("mh_lapszam") + QStringLiteral(" lap"), 0, 30));
    body.push_back(dataLine(QStringLiteral("Itsz:"), p("mh_itsz"), 0, 30));
    body.push_back(dataLine(QStringLiteral("Ügyintéző:"), p("mh_ugyintezo"), 0, 30));
    Band kapjak = dataLine(QStringLiteral("Kapják:"), p("mh_kapjak"), 0, 30);
    kapjak.keepTogether = false;
    body.push_back(kapjak);
  }
  r.detail = sequence(std::move(body));
  return r;
}

}  // namespace

Document protocolDocument(const ProtocolPrintInput& input) {
  // The Protocol is built once and passed by reference to every section.
  const Protocol d(input);
  Document document;
  document.title = QStringLiteral("Gépvizsgálati jegyzőkönyv");
  // The sections and their order come from protocolSections for the protocol's type, so each type
  // prints only the sections listed for it.
  for (const ProtocolSection section : protocolSections(d.tipus())) {
    switch (section) {
      case ProtocolSection::Cover: document.reports.push_back(cover(d)); break;
      case ProtocolSection::Contents: document.reports.push_back(contents(d)); break;
      // A blank page is a report with only the page header and no detail.
      case ProtocolSection::BlankPage: document.reports.push_back(newReport(d)); break;
      case ProtocolSection::EquipmentData: document.reports.push_back(equipmentData(d)); break;
      case ProtocolSection::InspectionData: document.reports.push_back(inspectionData(d)); break;
      case ProtocolSection::Regulations: document.reports.push_back(regulations(d)); break;
      case ProtocolSection::Results: document.reports.push_back(results(d)); break;
      case ProtocolSection::Evaluation: document.reports.push_back(evaluation(d)); break;
    }
  }
  return document;
}

std::shared_ptr<QTextDocument> protocolDescription(const QString& file,
                                                   const kit::richtext::MarkerLookup& lookup,
                                                   QString* error) {
  // A bare file name is one of the "minta" folder of the program.
  const QString path =
      QFileInfo(file).isAbsolute() ? file : kit::sys::programFile(QStringLiteral("minta/") + file);
  auto document = std::make_shared<QTextDocument>();
  QString why;
  // On failure the reason is written to error when one was passed, and the result is nullptr.
  if (!kit::richtext::loadRtfFile(path, *document, &why)) {
    if (error) *error = why;
    return nullptr;
  }
  // The margin is set to zero so that no inner padding is added inside the band's rectangle.
  document->setDocumentMargin(0);
  // The template's markers are then replaced through lookup.
  kit::richtext::mergeTemplate(*document, lookup);
  // A successful load leaves error empty, so a caller can reuse one string across calls.
  if (error) error->clear();
  return document;
}

}  // namespace equipment
