/*
 * Builds the printed employee documents: the data sheet, the lists of jobs by FEOR, and the
 * two-page referral for the medical fitness check. Each public function runs one query and returns
 * nothing when no row comes back. Otherwise it lays a report out of that result and prepares it.
 * The data sheet and the job lists share framedReport for the page header and page counter, and
 * RowValues for reading columns as text. The referral stacks child bands of caption and value
 * lines and draws its risk table from ruled frames.
 */
#include "EmployeeDocuments.h"

#include "kit/data/Connection.h"
#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/sys/Clock.h"
#include "kit/text/TextHelpers.h"

namespace masterdata {

using namespace kit::report;
using make::field;
using make::text;

namespace {

constexpr double kWidth = 183;  // the printable width of an A4 portrait page, millimetres

// The columns of one row of a result, by name.
class RowValues {
 public:
  // Only a reference to the result is kept, so the result must outlive every RowValues built on
  // it.
  RowValues(const kit::data::Result& result, int row) : result_(result), row_(row) {}
  // Every column comes back as text through valueAsText, so callers never handle raw QVariant
  // values.
  QString operator()(const char* column) const {
    return kit::text::valueAsText(result_.value(row_, QLatin1String(column)));
  }

 private:
  const kit::data::Result& result_;
  int row_;
};

// Postal code, town and street joined by ", "; a part never filled in is left out, so that an
// address without postal code does not start with a comma.
QString joinedAddress(const QString& isz, const QString& telepules, const QString& cim) {
  // Each part is trimmed before the test and again when joined. Example: ("", "Town", "Street 1")
  // gives "Town, Street 1".
  QStringList parts;
  for (const QString& part : {isz, telepules, cim})
    if (!part.trimmed().isEmpty()) parts.append(part.trimmed());
  return parts.join(QStringLiteral(", "));
}

// One line of text, printed as it stands (its blanks kept, never broken).
Element line(const QString& content, QRectF rect, double pointSize = 9, bool bold = false,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
  Element e = text(content, rect, pointSize, bold);
  e.wordWrap = false;
  e.alignment = alignment;
  return e;
}

Element centred(const QString& content, QRectF rect, double pointSize = 9, bool bold = false) {
  return line(content, rect, pointSize, bold, Qt::AlignHCenter | Qt::AlignVCenter);
}

Element frame(QRectF rect) {
  Element e;
  e.kind = Element::Kind::Frame;
  e.rect = rect;
  return e;
}

// make::hline draws from the left edge, so the rule is moved to start at x while keeping its
// width.
Element rule(double x, double y, double width) {
  Element e = make::hline(y, width);
  e.rect.moveLeft(x);
  return e;
}

// ---------------------------------------------------------------- list frame

// The owner line, the title (and subtitle), the partner and the site above; "n / m" below.
Report framedReport(const QString& title, const QString& subtitle, const session::OwnerData& owner,
                    const QString& partner, const QString& site) {
  Report r;
  // The owner line sits at 0–5 mm, the rule at 6 mm and the title at 8–16 mm. Partner and site
  // start at y = 17.5, or 24.5 when a subtitle takes 7 mm, so the header is 31.5 or 38.5 mm high.
  Band header{0,
              {line(session::ownerLine(owner), {0, 0, kWidth, 5}, 8), rule(0, 6, kWidth),
               centred(title, {0, 8, kWidth, 8}, 14, true)}};
  double y = 17.5;
  if (!subtitle.isEmpty()) {
    header.elements.push_back(centred(subtitle, {0, y, kWidth, 6}, 10, true));
    y += 7;
  }
  header.elements.push_back(line(QStringLiteral("Partner neve:"), {0, y, 30, 5}));
  header.elements.push_back(line(partner, {30, y, kWidth - 30, 5}, 9, true));
  header.elements.push_back(line(QStringLiteral("Telephely:"), {0, y + 5, 30, 5}));
  header.elements.push_back(line(site, {30, y + 5, kWidth - 30, 5}));
  header.elements.push_back(rule(0, y + 11, kWidth));
  header.height = y + 14;
  r.pageHeader = header;
  Element pages =
      make::pageInfo(QStringLiteral("{page} / {pages}"), {143, 3, 40, 5}, Qt::AlignRight | Qt::AlignTop);
  pages.font.pointSize = 8;
  // The footer is a rule at 1 mm with the page counter right-aligned below it.
  r.pageFooter = Band{10, {rule(0, 1, kWidth), pages}, {}, {}};
  return r;
}

// The partner's name and the site's name with its address, from the columns partner_nev,
// telephely_nev, telephely_isz, telephely_telepules and telephely_cim of a row.
QString partnerOf(const RowValues& v) {
  return v("partner_nev");
}
// When no address part is filled in, only the site's name is printed, with no trailing ", ".
QString siteOf(const RowValues& v) {
  const QString address = joinedAddress(v("telephely_isz"), v("telephely_telepules"), v("telephely_cim"));
  return address.isEmpty() ? v("telephely_nev") : v("telephely_nev") + QStringLiteral(", ") + address;
}

// ---------------------------------------------------------------- data sheet

PreparedDocument dataSheet(const RowValues& v, const session::OwnerData& owner) {
  const QString title = QStringLiteral("Dolgozói adatok");
  Report r = framedReport(title, QString(), owner, partnerOf(v), siteOf(v));
  // One band per line, so that a value longer than its line (an address) pushes only the
  // lines below it down.
  Band sheet{2, {}, {}, {}};
  // With keepTogether off, the sheet may break across pages between its line bands instead of
  // moving whole onto the next page.
  sheet.keepTogether = false;
  // Each line is a 6.5 mm band. The caption takes the first 88 mm less the indent, and the value
  // starts at 88 mm and may wrap downwards.
  const auto row = [&](const QString& caption, const QString& value, double indent = 0, bool bold = false) {
    Element e = text(value, {88, 0.5, kWidth - 88, 5}, 9, bold);
    e.stretch = true;
    sheet.children.push_back(Band{6.5, {line(caption, {indent, 0.5, 88 - indent, 5}), e}, {}, {}});
  };
  row(QStringLiteral("Dolgozó neve:"), v("nev"), 0, true);
  row(QStringLiteral("Leánykori neve:"), v("szuletesinev"));
  row(QStringLiteral("Anyja neve:"), v("anyjaneve"));
  row(QStringLiteral("Születés helye:"), v("szuletes_hely"));
  row(QStringLiteral("Születés ideje:"), v("datum_szuletes"));
  row(QStringLiteral("Lakcíme:"), joinedAddress(v("isz"), v("telepules"), v("cim")));
  row(QStringLiteral("Telefon:"), v("telefon"));
  row(QStringLiteral("Foglalkozásegészségügyi orvosi vizsgálat időpontja:"), v("datum_orvvdat"));
  row(QStringLiteral("Belépés időpontja:"), v("datum_belepdat"));
  row(QStringLiteral("Munkavédelmi oktatás időpontja:"), v("datum_moktdat"));
  row(QStringLiteral("TAJ szám:"), v("taj"));
  row(QStringLiteral("Állampolgársága:"), v("allampolgar"));
  // This heading band is 12 mm high with its text 4 mm down. The body-size lines below it are
  // indented 6 mm.
  sheet.children.push_back(
      Band{12, {line(QStringLiteral("Testméret adatai"), {0, 4, 88, 6}, 10, true)}, {}, {}});
  row(QStringLiteral("Magasság:"), v("testmag"), 6);
  row(QStringLiteral("Mellkas:"), v("testmell"), 6);
  row(QStringLiteral("Derék:"), v("testderek"), 6);
  row(QStringLiteral("Csípő:"), v("testcsipo"), 6);
  row(QStringLiteral("Lábméret:"), v("testlab"), 6);
  r.detail = sheet;
  return prepare(Document{title, {r}});
}

// ---------------------------------------------------------------- job lists

// The jobs of the site's employees in work, by code and name; one code only when `feor` is
// given.
kit::data::Result jobsInWork(kit::data::Connection& connection, const EmployeeKeys& keys,
                             const std::optional<QString>& feor) {
  // The inner join on dolgozo_feor leaves out employees with no job row. An employee with two jobs
  // appears once per job.
  QString sql = QStringLiteral(
      "select d.nev, df.feor, df.beosztas, p.nev as partner_nev, t.nev as telephely_nev,\n"
      "  t.isz as telephely_isz, t.telepules as telephely_telepules, t.cim as telephely_cim\n"
      "from dolgozo d\n"
      "join dolgozo_feor df on df.dolgozo_feor_dkod = d.dolgozo_kod\n"
      "left join partner p on p.partner_kod = d.dolgozo_pkod\n"
      "left join telephely t on t.telephely_kod = d.dolgozo_tkod\n"
      "where d.dolgozo_pkod = $1 and d.dolgozo_tkod = $2 and d.statusz = 'Munkában'\n");
  QVariantList params{keys.partner, keys.site};
  // The code filter appends $3 only when a code is given, so the parameter list always matches the
  // placeholders.
  if (feor) {
    sql += QStringLiteral("and df.feor = $3\n");
    params.append(*feor);
  }
  // Nulls are sorted as empty strings, so rows with no code come first. The job key breaks ties
  // between equal codes and names.
  sql += QStringLiteral("order by coalesce(df.feor, ''), coalesce(d.nev, ''), df.dolgozo_feor_kod");
  return connection.exec(sql, params);
}

PreparedDocument jobList(const kit::data::Result& jobs, const session::OwnerData& owner) {
  const QString title = QStringLiteral("Dolgozók listázása");
  // The header's partner and site come from the first row, which every caller guarantees by
  // checking rowCount first. The where clause gives every row the same partner and site.
  const RowValues first(jobs, 0);
  Report r = framedReport(title, QStringLiteral("FEOR szerinti sorbarendezés"), owner, partnerOf(first),
                          siteOf(first));
  // The report holds only a pointer to these local rows. prepare() runs before the function
  // returns, while the rows still exist.
  TableRows rows({QStringLiteral("nev"), QStringLiteral("feor"), QStringLiteral("beosztas")});
  for (int i = 0; i < jobs.rowCount(); ++i) {
    const RowValues v(jobs, i);
    rows.append({v("nev"), v("feor"), v("beosztas")});
  }
  r.rows = &rows;
  // Only the position stretches. Name and code are single lines at 1 and 6 mm, and the position
  // starts at 11 mm in the 18 mm band.
  Element position = field(QStringLiteral("beosztas"), {30, 11, kWidth - 30, 5});
  position.stretch = true;
  r.detail =
      Band{18,
           {line(QStringLiteral("Dolgozó neve:"), {0, 1, 30, 5}),
            field(QStringLiteral("nev"), {30, 1, kWidth - 30, 5}, true),
            line(QStringLiteral("FEOR szám:"), {0, 6, 30, 5}), field(QStringLiteral("feor"), {30, 6, 40, 5}),
            line(QStringLiteral("Beosztás:"), {0, 11, 30, 5}), position},
           {},
           {}};
  return prepare(Document{title, {r}});
}

// ---------------------------------------------------------------- referral

// One row of the risk table: its mark, and its name as printed, line by line.
struct Risk {
  QString mark;
  QStringList lines;
};

// The risk names are pre-broken into printed lines. Each line adds 3.1 mm to its row's height.
const std::vector<Risk>& leftRisks() {
  static const std::vector<Risk> risks = {
      {QStringLiteral("1."), {QStringLiteral("Kézi anyagmozgatás")}},
      {QStringLiteral("1.1."), {QStringLiteral("5 kp-20 kp")}},
      {QStringLiteral("1.2."), {QStringLiteral(">20 kp-50 kp")}},
      {QStringLiteral("1.3."), {QStringLiteral(">50 kp")}},
      {QStringLiteral("2."),
       {QStringLiteral("Fokozott baleseti veszély (magas-"), QStringLiteral("ban végzett, villamos üzemi, "),
        QStringLiteral("feszültség alatti munka), "),
        QStringLiteral("egyéb: ..........................................."),
        QStringLiteral(".......................................................")}},
      {QStringLiteral("3."),
       {QStringLiteral("Kényszertesthelyzet (görnyedés, "), QStringLiteral("guggolás)")}},
      {QStringLiteral("4."), {QStringLiteral("Ülés")}},
      {QStringLiteral("5."), {QStringLiteral("Állás")}},
      {QStringLiteral("6."), {QStringLiteral("Járás")}},
      {QStringLiteral("7."),
       {QStringLiteral("Terhelő munkahelyi klíma (meleg, "), QStringLiteral("hideg, nedves, változó)")}},
      {QStringLiteral("8."), {QStringLiteral("Zaj")}},
      {QStringLiteral("9."), {QStringLiteral("Ionizáló sugárzás")}},
      {QStringLiteral("10."), {QStringLiteral("Nem-ionizáló sugárzás")}},
      {QStringLiteral("11."), {QStringLiteral("Helyileg ható vibráció")}},
      {QStringLiteral("12."), {QStringLiteral("Egésztest vibráció")}},
      {QStringLiteral("13."), {QStringLiteral("Ergonómiai tényezők")}},
  };
  return risks;
}

const std::vector<Risk>& rightRisks() {
  static const std::vector<Risk> risks = {
      {QStringLiteral("14."), {QStringLiteral("Porok, megnevezve:")}},
      {QStringLiteral("15."), {QStringLiteral("Vegyi anyagok, megnevezve: ")}},
      {QStringLiteral("16."), {QStringLiteral("Járványügyi érdekből kiemelt "), QStringLiteral("munkakör")}},
      {QStringLiteral("17."), {QStringLiteral("Fertőzésveszély")}},
      {QStringLiteral("18."), {QStringLiteral("Fokozott pszichés terhelés")}},
      {QStringLiteral("19."), {QStringLiteral("Képernyő előtt végzett munka")}},
      {QStringLiteral("20."), {QStringLiteral("Éjszakai műszakban végzett munka")}},
      {QStringLiteral("21."), {QStringLiteral("Pszichoszociális tényezők")}},
      {QStringLiteral("22."), {QStringLiteral("Egyéni védőeszk. általi terhelés")}},
      {QStringLiteral("23."), {QStringLiteral("Egyéb:")}},
  };
  return risks;
}

// The columns of one half of the risk table, millimetres from the half's left edge.
struct RiskColumns {
  static constexpr double mark = 14, name = 53, tick = 10.5;
  static constexpr double width = mark + name + 2 * tick;  // 88
};
constexpr double kRiskFont = 7.5;
constexpr double kHeadFont = 7;       // the column heads
constexpr double kRiskLine = 3.1;     // the height of one line of a risk's name
constexpr double kRiskPadding = 1.0;  // above and below the lines of a row
constexpr double kRiskHeader = 12;

// One half of the risk table at (x, y): the column heads, then a row of ruled cells per risk
// with the tick cells left blank. Returns the height it takes.
double placeRiskHalf(Band& band, double x, double y, const std::vector<Risk>& risks) {
  using C = RiskColumns;
  // For a half at x the columns start at x, x + 14 (name), x + 67 and x + 77.5 (the two tick
  // columns).
  const double nameX = x + C::mark, tick1 = nameX + C::name, tick2 = tick1 + C::tick;
  // The sub-heads of the tick columns start one third into the 12 mm header, at y + 4, and fill
  // the remaining 8 mm.
  const double headTop = y, subTop = y + kRiskHeader / 3;
  // Column heads: "Kockázat"/"jelzése" and "Megnevezése" over both header lines; "A munkaidő"
  // over the two tick columns and their own heads.
  band.elements.push_back(frame({x, headTop, C::mark, kRiskHeader}));
  band.elements.push_back(
      centred(QStringLiteral("Kockázat"), {x, headTop + 2.4, C::mark, 3.5}, kHeadFont, true));
  band.elements.push_back(
      centred(QStringLiteral("jelzése"), {x, headTop + 6.1, C::mark, 3.5}, kHeadFont, true));
  band.elements.push_back(frame({nameX, headTop, C::name, kRiskHeader}));
  band.elements.push_back(
      centred(QStringLiteral("Megnevezése"), {nameX, headTop + 4.25, C::name, 3.5}, kHeadFont, true));
  band.elements.push_back(frame({tick1, headTop, 2 * C::tick, kRiskHeader / 3}));
  band.elements.push_back(
      centred(QStringLiteral("A munkaidő"), {tick1, headTop + 0.25, 2 * C::tick, 3.5}, kHeadFont, true));
  const double subHeight = kRiskHeader - kRiskHeader / 3;
  const std::pair<double, std::pair<const char*, const char*>> ticks[] = {{tick1, {"Egé-", "szében"}},
                                                                          {tick2, {"Egyré-", "szében"}}};
  for (const auto& [tx, words] : ticks) {
    band.elements.push_back(frame({tx, subTop, C::tick, subHeight}));
    band.elements.push_back(
        centred(QString::fromUtf8(words.first), {tx, subTop + 0.5, C::tick, 3.4}, kHeadFont));
    band.elements.push_back(
        centred(QString::fromUtf8(words.second), {tx, subTop + 3.9, C::tick, 3.4}, kHeadFont));
  }
  // The risks.
  double rowTop = y + kRiskHeader;
  for (const Risk& risk : risks) {
    // A row is as high as its lines plus 1 mm above and below. Risk "2." with five lines gives 5 ×
    // 3.1 + 2 = 17.5 mm, and a one-line risk gives 5.1 mm.
    const double height = risk.lines.size() * kRiskLine + 2 * kRiskPadding;
    band.elements.push_back(frame({x, rowTop, C::mark, height}));
    band.elements.push_back(frame({nameX, rowTop, C::name, height}));
    band.elements.push_back(frame({tick1, rowTop, C::tick, height}));
    band.elements.push_back(frame({tick2, rowTop, C::tick, height}));
    band.elements.push_back(
        line(risk.mark, {x + 1, rowTop + kRiskPadding, C::mark - 2, kRiskLine}, kRiskFont));
    double lineTop = rowTop + kRiskPadding;
    for (const QString& name : risk.lines) {
      band.elements.push_back(line(name, {nameX + 1, lineTop, C::name - 2, kRiskLine}, kRiskFont));
      lineTop += kRiskLine;
    }
    rowTop += height;
  }
  // The result is the header plus all rows. The left half, with 16 risks and 22 lines, gives 12 +
  // 68.2 + 32 = 112.2 mm.
  return rowTop - y;
}

// "<place>, YYYY. MM. DD.", or the date alone when no place was given.
QString keltText(const QString& place, const QDate& date) {
  // A place that is blank after trimming prints the date alone. Otherwise the trimmed place goes
  // before the date.
  return place.trimmed().isEmpty() ? kit::text::dateAsText(date)
                                   : session::placeAndDateLine(place.trimmed(), date);
}

// A signature line with its caption centred below it, at the right of the page.
void placeSignature(Band& band, double y, const QString& caption) {
  // The signature line runs from 105 to 183 mm, so it ends at the right edge of the printable
  // width, with a 0.15 pen width.
  Element signatureLine = rule(105, y, 78);
  signatureLine.penWidth = 0.15;
  band.elements.push_back(signatureLine);
  band.elements.push_back(centred(caption, {105, y + 0.8, 78, 4.5}, 8));
}

// A caption and its value on a line of their own; a value longer than the line continues
// below it and pushes what follows down.
Band valueRow(const QString& caption, const QString& value, double step) {
  // The caption is a single unwrapped line in the first 34 mm. The bold value takes the remaining
  // 149 mm and stretches its band when it wraps.
  constexpr double valueX = 34;
  Element c = text(caption, {0, 0.5, valueX, 5});
  c.wordWrap = false;
  Element v = text(value, {valueX, 0.5, kWidth - valueX, 5}, 9, true);
  v.stretch = true;
  return Band{step, {c, v}, {}, {}};
}

// The employee's lines of both pages, "Neve:" to "Munkaköre:".
std::vector<Band> employeeRows(const RowValues& v, double step) {
  return {valueRow(QStringLiteral("Neve:"), v("nev"), step),
          valueRow(QStringLiteral("Születési helye:"), v("szuletes_hely"), step),
          valueRow(QStringLiteral("Ideje:"), v("datum_szuletes"), step),
          valueRow(QStringLiteral("TAJ száma:"), v("taj"), step),
          valueRow(QStringLiteral("Címe:"), joinedAddress(v("isz"), v("telepules"), v("cim")), step),
          valueRow(QStringLiteral("Munkaköre:"), v("beosztas"), step)};
}

// "Kelt:" with place and date, and the signature line below at the right.
Band keltAndSignature(const QString& place, const QDate& today, const QString& signature) {
  // "Kelt:" and the place and date share the top line. The signature line is drawn 16 mm lower,
  // inside the 22 mm band.
  Band band{22,
            {line(QStringLiteral("Kelt:"), {0, 0, 12, 5.5}), line(keltText(place, today), {12, 0, 90, 5.5})},
            {},
            {}};
  placeSignature(band, 16, signature);
  return band;
}

// The 46 mm page band holds the employer's box and the headings, and the employee lines follow at
// 6 mm steps. The reason line gets a 9 mm step, which leaves a gap before the risk table.
Report referralFront(const RowValues& v, const ReferralOptions& options, const QDate& today) {
  // The employer's box for its name and stamp, and the heading.
  Band page{
      46,
      {frame({0, 0, 85, 24}), centred(QStringLiteral("A munkáltató megnevezése,"), {1, 14.5, 83, 4.2}, 8),
       centred(QStringLiteral("cégszerű bélyegzője"), {1, 18.7, 83, 4.2}, 8),
       centred(QStringLiteral("Beutalás munkaköri orvosi alkalmassági vizsgálatra*"), {0, 30, kWidth, 7}, 13,
               true),
       centred(QStringLiteral("(A munkáltató tölti ki)"), {0, 37, kWidth, 5}, 9)},
      employeeRows(v, 6),
      {}};
  page.children.push_back(valueRow(QStringLiteral("A vizsgálat oka:"), options.reason, 9));
  // The risks, in two halves side by side.
  Band risks;
  risks.elements.push_back(
      centred(QStringLiteral("A munkakör (munkahely) főbb egészségkárosító kockázatai**"), {0, 0, kWidth, 6},
              10, true));
  // The two halves are 88 mm each, which leaves 183 − 176 = 7 mm between them.
  const double gap = kWidth - 2 * RiskColumns::width;
  const double left = placeRiskHalf(risks, 0, 8, leftRisks());
  const double right = placeRiskHalf(risks, RiskColumns::width + gap, 8, rightRisks());
  // The taller half sets the height. With the left half at 112.2 mm and the right at 66.1 mm, the
  // band is 8 + 112.2 + 7 = 127.2 mm.
  risks.height = 8 + std::max(left, right) + 7;
  page.children.push_back(risks);
  page.children.push_back(
      keltAndSignature(options.place, today, QStringLiteral("munkáltató aláírása, hiteles bélyegzője")));

  Report r;
  r.detail = page;
  // The footnotes of the asterisks, at the foot of the page.
  Element second =
      text(QStringLiteral("** A megnevezett munkakörben fennálló kockázatok megfelelő rovatába X-et "
                          "kell írni, ahol több tényező van felsorolva, a megfelelőt is alá kell "
                          "húzni."),
           {0, 6.5, kWidth, 7.5}, 7.5);
  // Both footnotes sit in the page footer, so they print at the foot of the front page whatever
  // the height of the body.
  r.pageFooter =
      Band{16,
           {rule(0, 0.5, 60),
            text(QStringLiteral("* Időszakos alkalmassági vizsgálathoz e nyomtatvány hátoldalán lévő "
                                "beutaló használható."),
                 {0, 2, kWidth, 4}, 7.5),
            second},
           {},
           {}};
  return r;
}

Report referralBack(const RowValues& v, const ReferralOptions& options, const QDate& today) {
  // The back page's own band has zero height and only carries its children. Each child band places
  // one block of lines below the last.
  Band page{0, {}, {}, {}};
  page.children.push_back(valueRow(QStringLiteral("Munkáltató neve:"), v("partner_nev"), 7));
  // The employer's address gets a 15 mm step, which leaves space before the employee's lines.
  page.children.push_back(valueRow(QStringLiteral("Címe:"),
                                   joinedAddress(v("partner_isz"), v("partner_telepules"), v("partner_cim")),
                                   15));
  for (Band& row : employeeRows(v, 7)) page.children.push_back(row);
  page.children.push_back(
      Band{30,
           {line(QStringLiteral("Kérem nevezett munkaköri alkalmasságára vonatkozó vélemény közlését."),
                 {0, 8, kWidth, 5.5}),
            line(QStringLiteral("A vizsgálat oka: ") + options.type, {0, 18, kWidth, 5.5})},
           {},
           {}});
  Band kelt = keltAndSignature(options.place, today, QStringLiteral("munkáltató aláírása"));
  // The stamp mark "P.H." goes to the left of the signature line, 3 mm above it.
  kelt.elements.push_back(line(QStringLiteral("P.H."), {60, 13, 20, 5.5}));
  page.children.push_back(kelt);
  Report r;
  r.detail = page;
  return r;
}

}  // namespace

std::optional<PreparedDocument> employeeDataSheet(kit::data::Connection& connection,
                                                  const session::OwnerData& owner, const EmployeeKeys& keys) {
  // Partner and site are left joins, so an employee with neither still gets a sheet with empty
  // header fields.
  const kit::data::Result employee = connection.exec(
      QStringLiteral("select d.*, p.nev as partner_nev, t.nev as telephely_nev, t.isz as telephely_isz,\n"
                     "  t.telepules as telephely_telepules, t.cim as telephely_cim\n"
                     "from dolgozo d\n"
                     "left join partner p on p.partner_kod = d.dolgozo_pkod\n"
                     "left join telephely t on t.telephely_kod = d.dolgozo_tkod\n"
                     "where d.dolgozo_kod = $1"),
      {keys.employee});
  if (employee.rowCount() == 0) return std::nullopt;
  return dataSheet(RowValues(employee, 0), owner);
}

std::optional<PreparedDocument> employeesByFeorList(kit::data::Connection& connection,
                                                    const session::OwnerData& owner,
                                                    const EmployeeKeys& keys) {
  const kit::data::Result jobs = jobsInWork(connection, keys, std::nullopt);
  if (jobs.rowCount() == 0) return std::nullopt;
  return jobList(jobs, owner);
}

std::optional<PreparedDocument> employeesOfFeorList(kit::data::Connection& connection,
                                                    const session::OwnerData& owner, const EmployeeKeys& keys,
                                                    const QString& feor) {
  // A code that is blank after trimming returns nothing without a query. Otherwise the trimmed
  // code is the one matched.
  if (feor.trimmed().isEmpty()) return std::nullopt;
  const kit::data::Result jobs = jobsInWork(connection, keys, feor.trimmed());
  if (jobs.rowCount() == 0) return std::nullopt;
  return jobList(jobs, owner);
}

// Only non-empty codes are listed, each once and in code order. Employees of every status count
// here, while the job lists take only those in work.
QStringList feorCodesInUse(kit::data::Connection& connection, const EmployeeKeys& keys) {
  const kit::data::Result codes =
      connection.exec(QStringLiteral("select df.feor\n"
                                     "from dolgozo_feor df\n"
                                     "join dolgozo d on d.dolgozo_kod = df.dolgozo_feor_dkod\n"
                                     "where d.dolgozo_pkod = $1 and d.dolgozo_tkod = $2\n"
                                     "  and coalesce(df.feor, '') <> ''\n"
                                     "group by df.feor\n"
                                     "order by df.feor"),
                      {keys.partner, keys.site});
  QStringList list;
  for (int row = 0; row < codes.rowCount(); ++row)
    list.append(codes.value(row, QStringLiteral("feor")).toString());
  return list;
}

// The reasons come back in a fixed order for a picker. The chosen reason is printed on the front
// page.
QStringList referralReasons() {
  return {QStringLiteral("munkába lépés előtti"), QStringLiteral("munkakör változás előtti"),
          QStringLiteral("munkahely változás előtti"), QStringLiteral("soron kívüli"),
          QStringLiteral("záróvizsgálat")};
}

QStringList referralTypes() {
  return {QStringLiteral("időszakos vizsgálat"), QStringLiteral("előzetes vizsgálat")};
}

std::optional<PreparedDocument> referralDocument(kit::data::Connection& connection, const EmployeeKeys& keys,
                                                 const ReferralOptions& options) {
  // One round trip: the employee, the job (when it is the employee's) and the employer.
  const kit::data::Result referral = connection.exec(
      QStringLiteral(
          "select d.nev, d.szuletes_hely, d.datum_szuletes, d.taj, d.isz, d.telepules, d.cim,\n"
          "  df.beosztas, p.nev as partner_nev, p.isz as partner_isz,\n"
          "  p.telepules as partner_telepules, p.cim as partner_cim\n"
          "from dolgozo d\n"
          "left join dolgozo_feor df on df.dolgozo_feor_kod = $2 and df.dolgozo_feor_dkod = d.dolgozo_kod\n"
          "left join partner p on p.partner_kod = $3\n"
          "where d.dolgozo_kod = $1"),
      {keys.employee, keys.job, keys.partner});
  if (referral.rowCount() == 0) return std::nullopt;
  const RowValues v(referral, 0);
  // The date is read once, so both pages carry the same date.
  const QDate today = kit::sys::Clock::today();
  // Both pages go into one document as two reports, the front first, and are prepared together.
  return prepare(Document{QStringLiteral("Beutalás munkaköri orvosi alkalmassági vizsgálatra"),
                          {referralFront(v, options, today), referralBack(v, options, today)}});
}

}  // namespace masterdata
