#include "MachineDocuments.h"

#include <QTextDocument>

#include "DocumentPieces.h"
#include "LiftingClassification.h"
#include "MachineRules.h"
#include "kit/report/Elements.h"
#include "kit/richtext/Rtf.h"
#include "kit/text/Cp1250.h"
#include "kit/text/TextHelpers.h"

namespace equipment {

using namespace kit::report;
using namespace kit::report::pieces;
using make::field;
using make::text;

namespace {

// The printable width of the data sheet (A4 portrait, 15 + 12 mm margins) and of the list
// (A4 landscape).
constexpr double kSheetWidth = 183;
constexpr double kListWidth = 270;

QString siteAddress(const SiteHeader& site) {
  return joined({site.postalCode, site.town, site.street});
}

Element heading(const QString& caption, double y, double width = kSheetWidth) {
  Element e = text(caption, {0, y, width, 5.5}, 10, true);
  e.font.underline = true;
  return e;
}

// The stored text of a column of the machine: dates as "2013. 05. 07.", NULL as empty text.
class MachineRow {
 public:
  explicit MachineRow(RowSource& rows) : rows_(rows), present_(rows.rowCount() > 0) {
    if (present_) rows_.moveTo(0);
  }
  QString operator()(const char* column) const {
    return present_ ? kit::text::valueAsText(rows_.value(QLatin1String(column))) : QString();
  }
  // "<months> hónap", empty while the interval is not given.
  QString months(const char* column) const {
    const QString value = (*this)(column).trimmed();
    return value.isEmpty() ? QString() : value + QStringLiteral(" hónap");
  }

 private:
  RowSource& rows_;
  bool present_;
};

// A caption with its value beside it, one line of 5 mm.
void captioned(Band& band, const QString& caption, const QString& value, double x, double y,
               double captionWidth, double valueWidth, bool bold = false) {
  band.elements.push_back(text(caption, {x, y, captionWidth, 5}));
  Element v = text(value, {x + captionWidth, y, valueWidth, 5}, 9, bold);
  v.wordWrap = false;
  band.elements.push_back(v);
}

// The operating time, operating class and load class of the machine in the scheme its main
// group is classified by: lifting machines and trucks for a group of their own, lifting
// appliances without a group; the groups with a behaviour of their own have none.
ClassificationTexts printedClasses(const MachineRow& m) {
  const QString group = m("gepfocsoport");
  if (group == technologicalMachine() || group == workplace() || group == supportStand()) return {};
  const LiftingScheme scheme =
      group.trimmed().isEmpty() ? LiftingScheme::Appliances : LiftingScheme::MachinesAndTrucks;
  return classificationTexts(scheme, storedPosition(m("mukido")), storedPosition(m("mukfok")),
                             storedPosition(m("terfok")));
}

}  // namespace

Document machineDataSheet(RowSource& machine, const SiteHeader& site, const session::OwnerData& owner,
                          const SheetOptions& options) {
  const QString title = QStringLiteral("Gép / munkaeszköz nyilvántartási adatlapja");
  const MachineRow m(machine);
  Report r;

  // 1. The heading, the owner's certification picture below it.
  Element caption = text(title, {0, 0, kSheetWidth, 8}, 14, true);
  caption.alignment = Qt::AlignHCenter | Qt::AlignTop;
  const QImage logo = session::certificationPicture(options.logo, owner.adoszam);
  Band heading1{logo.isNull() ? 12.0 : 36.0, {caption}};
  if (!logo.isNull()) heading1.elements.push_back(picture(logo, {kSheetWidth / 2 - 25, 10, 50, 24}));
  r.title = heading1;

  // 2. The operator: the site the machine belongs to.
  Band operatorBand{31, {heading(QStringLiteral("Üzembentartó adatai"), 0)}};
  captioned(operatorBand, QStringLiteral("Neve:"), site.name, 0, 6, 45, 138, true);
  captioned(operatorBand, QStringLiteral("Címe:"), siteAddress(site), 0, 11, 45, 138);
  captioned(operatorBand, QStringLiteral("Telefon:"), site.telephone, 0, 16, 45, 138);
  operatorBand.elements.push_back(make::hline(22.5, kSheetWidth));
  captioned(operatorBand, QStringLiteral("Telepítés fizikai helye:"), m("telepiteshelye"), 0, 24, 45, 138);

  // 3. The basic data.
  Band basic{90, {heading(QStringLiteral("A gép/munkaeszköz alapadatai"), 0)}};
  const std::pair<QString, const char*> identity[] = {
      {QStringLiteral("Megnevezése:"), "nev"},
      {QStringLiteral("Típusa:"), "tipus"},
      {QStringLiteral("Gyáriszáma:"), "gyartasiszam"},
      {QStringLiteral("Gyártási éve:"), "gyarttasev"},
      {QStringLiteral("Leltári száma:"), "leltariszam"},
      {QStringLiteral("Névleges teherbírása:"), "teherbiras"},
      {QStringLiteral("Beszerzés dátuma:"), "datum_beszerzes"},
      {QStringLiteral("Selejtezés dátuma:"), "datum_selejtezes"},
  };
  double y = 6;
  for (const auto& [label, column] : identity) {
    captioned(basic, label, m(column), 0, y, 70, 113, y == 6);
    y += 5;
  }
  basic.elements.push_back(make::hline(y + 1, kSheetWidth));
  y += 2.5;
  const std::pair<QString, const char*> documents[] = {
      {QStringLiteral("Minőségtanúsítási okmány száma:"), "mintansz"},
      {QStringLiteral("Megfelelőségi tanusítvány száma:"), "megtansz"},
      {QStringLiteral("Üzemeltetési dokumentáció kiadási éve:"), "uzemdoksieve"},
      {QStringLiteral("Kezelési utasítás száma / kelte:"), "kezelutszam"},
  };
  for (const auto& [label, column] : documents) {
    captioned(basic, label, m(column), 0, y, 70, 113);
    y += 5;
  }
  basic.elements.push_back(make::hline(y + 1, kSheetWidth));
  y += 2.5;
  // The group data at the left, the superstructure at the right.
  const std::pair<QString, const char*> group[] = {
      {QStringLiteral("Gép / eszköz főcsoport azonosító:"), "gepfocsoport"},
      {QStringLiteral("Veszélyesség minősítése:"), "veszelyesseg"},
      {QStringLiteral("Működtető energiaforrás:"), "energiaforras"},
  };
  const std::pair<QString, const char*> superstructure[] = {
      {QStringLiteral("Felépítmény megnevezése:"), "felepitmeny_nev"},
      {QStringLiteral("Tipusszám:"), "felepitmeny_tipszam"},
      {QStringLiteral("Gyáriszám:"), "felepitmeny_gyszam"},
  };
  // A value longer than its column wraps within it, and the row grows to hold its lines.
  const auto wrappedValue = [&basic](const QString& caption, const QString& value, double x, double y,
                                     double captionWidth, double valueWidth) {
    const double height = std::max(5.0, textHeight(value, valueWidth));
    basic.elements.push_back(text(caption, {x, y, captionWidth, 5}));
    basic.elements.push_back(text(value, {x + captionWidth, y, valueWidth, height}));
    return height;
  };
  for (int i = 0; i < 3; ++i) {
    const double left = wrappedValue(group[i].first, m(group[i].second), 0, y, 58, 40);
    const double right = wrappedValue(superstructure[i].first, m(superstructure[i].second), 99, y, 46, 38);
    y += std::max(left, right);
  }
  basic.height = y + 2;

  // 4. The manufacturer.
  Band maker{28, {heading(QStringLiteral("Gyártó adatai"), 0)}};
  captioned(maker, QStringLiteral("Neve:"), m("gyarto_neve"), 0, 6, 45, 138);
  captioned(maker, QStringLiteral("Címe:"),
            joined({m("gyarto_isz"), m("gyarto_telepules"), m("gyarto_cime")}), 0, 11, 45, 138);
  captioned(maker, QStringLiteral("Ország:"), m("gyarto_orszag"), 0, 16, 45, 138);
  captioned(maker, QStringLiteral("Telefon:"), m("gyarto_telefon"), 0, 21, 45, 138);

  // 5. The classification and the inspection intervals.
  Band special{44, {heading(QStringLiteral("Gép/munkaeszköz speciális adatai"), 0)}};
  special.elements.push_back(text(QStringLiteral("Üzemi jellemző:"), {0, 6, 45, 5}));
  special.elements.push_back(text(m("uzmjellstr"), {45, 6, 138, 10}));
  const ClassificationTexts classes = printedClasses(m);
  captioned(special, QStringLiteral("Működési idő:"), classes.operatingTime, 0, 17, 45, 50);
  captioned(special, QStringLiteral("Működési fokozat:"), classes.operatingClass, 0, 22, 45, 50);
  captioned(special, QStringLiteral("Terhelési fokozat:"), classes.loadClass, 0, 27, 45, 50);
  captioned(special, QStringLiteral("Üzemi csoportszám:"), m("uzmcsop"), 0, 32, 45, 50);
  Element box;
  box.kind = Element::Kind::Frame;
  box.rect = {100, 17, 83, 20};
  special.elements.push_back(box);
  // A hazardous machine has periodic safety inspections; any other a checking inspection.
  const bool hazardous = m("veszelyesseg") != QStringLiteral("Nem veszélyes");
  captioned(special, QStringLiteral("Szerkezeti vizsgálat:"), m.months("idoszerk"), 102, 18.5, 52, 27);
  captioned(special, QStringLiteral("Fővizsgálat:"), m.months("idofov"), 102, 24.5, 52, 27);
  captioned(
      special,
      hazardous ? QStringLiteral("Biztonságtehcnikai vizsgálat:") : QStringLiteral("Ellenenörző vizsgálat:"),
      m.months("idobizt"), 102, 30.5, 52, 27);

  // 6. The main technical data, continued on the next pages when long.
  Element data;
  data.kind = Element::Kind::RichText;
  data.rect = {0, 7, kSheetWidth, 5};
  data.richText = pieces::machineText(m("fomuszadat"));
  data.stretch = true;
  Band technical{14, {heading(QStringLiteral("Gép/munkaeszköz főbb adatai"), 0), data}};
  technical.keepTogether = false;

  operatorBand.children = {basic, maker, special, technical};
  operatorBand.keepTogether = false;  // each block by its own rule
  r.detail = operatorBand;

  // 7. The owner line and, by the Adoszam switch, the tax number.
  Element ownerText = text(session::ownerLine(owner), {0, 1.5, kSheetWidth, 4.5}, 8);
  ownerText.wordWrap = false;
  Element tax =
      text(session::taxNumberLine(owner, options.taxNumber, session::TaxNumberRule::PrintWhenSwitchOn),
           {0, 6, kSheetWidth, 4.5}, 8);
  r.pageFooter = Band{11, {make::hline(0.5, kSheetWidth), ownerText, tax}};
  return Document{title, {r}};
}

Document machineListDocument(RowSource& machines, const SiteHeader& header, const session::OwnerData& owner,
                             const SheetOptions& options) {
  const QString title = QStringLiteral("Gépek listája");
  Report r;
  r.page.landscape = true;

  // The title with the number of machines, whose machines they are, the owner's logo.
  Element caption = text(title, {0, 0, kListWidth, 8}, 16, true);
  caption.alignment = Qt::AlignHCenter | Qt::AlignTop;
  Element count =
      text(QString::number(machines.rowCount()) + QStringLiteral(" db"), {0, 8.5, kListWidth, 5}, 10);
  count.alignment = Qt::AlignHCenter | Qt::AlignTop;
  Band titleBand{36, {caption, count}};
  captioned(titleBand, QStringLiteral("Partner neve:"), header.name, 0, 18, 28, 170, true);
  captioned(titleBand, QStringLiteral("Címe:"), siteAddress(header), 0, 23.5, 28, 170);
  titleBand.elements.push_back(
      picture(session::certificationPicture(options.logo, owner.adoszam), {kListWidth - 60, 0, 60, 30}));
  titleBand.elements.push_back(make::hline(34, kListWidth));
  r.title = titleBand;

  // One band per machine: name and type at the left, serial and inventory number in the
  // middle, year of manufacture at the right.
  r.rows = &machines;
  const auto captionAt = [](const QString& t, double x, double y, double w) { return text(t, {x, y, w, 5}); };
  Element name = field(QStringLiteral("nev"), {28, 1, 112, 5}, true);
  name.wordWrap = false;
  r.detail =
      Band{12,
           {captionAt(QStringLiteral("Megnevezése:"), 0, 1, 28), name,
            captionAt(QStringLiteral("Típusa:"), 0, 6, 28), field(QStringLiteral("tipus"), {28, 6, 112, 5}),
            captionAt(QStringLiteral("Gyáriszáma:"), 142, 1, 26),
            field(QStringLiteral("gyartasiszam"), {168, 1, 52, 5}),
            captionAt(QStringLiteral("Leltári száma:"), 142, 6, 26),
            field(QStringLiteral("leltariszam"), {168, 6, 52, 5}),
            captionAt(QStringLiteral("Gyártási éve:"), 222, 1, 26),
            field(QStringLiteral("gyarttasev"), {248, 1, 22, 5}), make::hline(11.5, kListWidth)}};

  Element pages = make::pageInfo(QStringLiteral("{page} / {pages}"), {0, 2, kListWidth, 5},
                                 Qt::AlignRight | Qt::AlignTop);
  pages.font.pointSize = 8;
  r.pageFooter = Band{8, {pages}};
  return Document{title, {r}};
}

}  // namespace equipment
