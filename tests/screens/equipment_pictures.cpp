/*
 * Renders the work-equipment documents to page pictures in the screens folder. The protocol slot
 * fills a protocol fixture with a stamp, a superstructure, a rebuilt tree of points and a
 * description merged from the delivered RTF template through a lookup into the fixture's rows,
 * then writes the fixture's print. The orders slot repeats one fixture setup for each of three
 * order kinds, varying only the kind-specific field.
 */
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QtTest>

#include "equipment/ProtocolDocument.h"
#include "support/OrderSample.h"
#include "support/PagePictures.h"
#include "support/ProtocolSample.h"

using namespace kit::report;
using namespace equipment;

// The pages of the printed documents of the work equipment as pictures for docs/screens/, through
// the PDF as printed: the inspection protocol and the three orders.
class EquipmentPictures : public QObject {
  Q_OBJECT

  QString folder_;

 private slots:
  // Qt Test runs this before the other slots, so both slots write to this folder.
  void initTestCase() { folder_ = screensFolder(); }

  // Every page of a full protocol of the Defence Forces, with a stamp, a superstructure, points
  // over several levels, failed items and the description template merged.
  void protocol() {
    protocol_sample::Fixture f;
    f.options.military = true;
    f.partnerName = "Magyar Honvédség 1. Műszaki Ezred";
    // A stamp: a blue ring with the inspector's initials.
    f.stamp = QImage(300, 120, QImage::Format_ARGB32);
    f.stamp.fill(Qt::transparent);
    {
      QPainter painter(&f.stamp);
      painter.setPen(QPen(Qt::blue, 6));
      // A 110-pixel circle starting at x = 95 sits centred in the 300-pixel width (95 + 55 = 150).
      // The text shares its rectangle, so the initials centre inside the ring.
      painter.drawEllipse(QRect(95, 5, 110, 110));
      painter.setFont(QFont("DejaVu Sans", 28, QFont::Bold));
      painter.drawText(QRect(95, 5, 110, 110), Qt::AlignCenter, "KP");
    }
    f.machine["felepitmeny_nev"] = "Csörlő";
    f.machine["felepitmeny_tipszam"] = "CS-1";
    f.machine["felepitmeny_gyszam"] = "CS-778";
    f.protocol["megjegyzes"] =
        "A futópálya sínjeinek kopását fél év múlva újra mérni kell. A fékbetétek cseréjéig a daru "
        "legfeljebb a névleges teherbírás felével terhelhető.";
    // The sample's points are dropped and rebuilt. Each of four groups gets a heading and two
    // sub-units, each with two headings and three items: 4 × (1 + 2 × 5) = 44 points.
    f.points.clear();
    const char* groups[] = {"Emelőszerkezet", "Futómű", "Villamos berendezés", "Kezelőhely"};
    for (int g = 1; g <= 4; ++g) {
      const QString n = QString::number(g);
      f.points.push_back(protocol_sample::heading(n, groups[g - 1]));
      for (int s = 1; s <= 2; ++s) {
        const QString ns = n + "." + QString::number(s);
        f.points.push_back(protocol_sample::heading(ns, QString("%1. részegység").arg(s)));
        f.points.push_back(protocol_sample::heading(ns + ".1", "Szerkezeti elemek"));
        for (int i = 1; i <= 3; ++i) {
          const bool failed = (g + s + i) % 7 == 0;
          ProtocolPoint p = protocol_sample::item(
              ns + ".1." + QString::number(i),
              QString("A(z) %1. szerkezeti elem állapota, rögzítése és működése megfelelő, "
                      "sérülés, repedés, maradó alakváltozás nem látható")
                  .arg(i),
              failed ? failedResult() : passedResult(), true,
              failed ? "A rögzítőcsavarok meglazultak, két csavar hiányzik" : "");
          // Only the second item of each sub-unit carries a legal reference, so the print shows
          // items both with and without one.
          if (i == 2) {
            p.jogszab = "jogszabály";
            p.jogszabszam = "Emelőgép Biztonsági Szabályzat";
            p.jogszabnev = "Emelőgép Biztonsági Szabályzat";
          }
          f.points.push_back(p);
        }
      }
    }
    // Answers template fields from the fixture. The query name picks the machine or protocol row
    // case-insensitively; any other query gets an empty map and so no value. Columns are matched
    // in lower case. Dates are formatted like 2020. 10. 01., and other values are turned into
    // strings.
    const auto lookup = [&f](const QString& query, const QString& column) -> std::optional<QString> {
      const QVariantMap& row = query.compare("Gep_Munkaeszkoz", Qt::CaseInsensitive) == 0   ? f.machine
                               : query.compare("Gep_Jegyzokonyv", Qt::CaseInsensitive) == 0 ? f.protocol
                                                                                            : QVariantMap();
      if (!row.contains(column.toLower())) return std::nullopt;
      const QVariant v = row.value(column.toLower());
      return v.typeId() == QMetaType::QDate ? v.toDate().toString("yyyy. MM. dd.") : v.toString();
    };
    QString error;
    // The template is read from the distribution folder given at build time. On failure no
    // description is returned and the error string is filled in.
    f.description = protocolDescription(QString(VAREKO_DIST_DIR) + "/minta/daru2.rtf", lookup, &error);
    // An empty result fails the test with the reported error as its message.
    QVERIFY2(f.description, qPrintable(error));
    // The merged text must not contain the {HIBÁS MEZŐ} marker.
    QVERIFY(!f.description->toPlainText().contains("{HIBÁS MEZŐ}"));
    // The fixture prints the protocol itself, so no separate prepare step is called here.
    writePagePictures(f.print(), folder_, "jegyzokonyv");
  }

  // Every page of the restart order, the commissioning order and the permission for use, with
  // the documents, the recipients and a long remark.
  void orders() {
    // Each order kind is paired with the suffix of its file name. The pictures are saved as
    // rendeles- plus that suffix.
    const std::pair<OrderPrint, QString> prints[] = {{OrderPrint::RestartOrder, "ujrainditas"},
                                                     {OrderPrint::CommissioningOrder, "uzembehelyezes"},
                                                     {OrderPrint::PermissionForUse, "hasznalatbavetel"}};
    for (const auto& [print, name] : prints) {
      // A new fixture per kind keeps the fields set for one order out of the next.
      order_sample::Fixture f(print);
      f.options.military = true;
      f.partnerName = "Magyar Honvédség 1. Műszaki Ezred";
      // Seven documents, one of them stated as failing and one passed with false, so the table
      // shows differing entries.
      f.document("tervezoi", true, "Megfelel", QDate(2020, 10, 1));
      f.document("kivitelezoi", true, "Megfelel", QDate(2020, 10, 5));
      f.document("uzemeltetesi", true, "Megfelel", QDate(2020, 9, 12));
      f.document("megfelelosegi", true, "Megfelel", QDate(2020, 9, 12));
      f.document("erintesvedelmi", true, "Nem felel meg", QDate(2020, 12, 3));
      f.document("jegyzokonyv", true, "Megfelel", QDate(2021, 1, 15));
      f.document("mkepviseloi", false, "Megfelel", QDate(2021, 1, 20));
      f.order["kapjak_uzemelteto"] = true;
      f.order["kapjak_uzemelteto_s"] = "Kiss Éva ügyvezető igazgató";
      f.order["kapjak_munkavedelmi"] = true;
      f.order["kapjak_munkavedelmi_s"] = "Szabó Anna munkavédelmi vezető";
      f.order["kapjak_elrendelo"] = true;
      f.order["megjegyzes"] =
          "A védőburkolat cseréje megtörtént, a vészleállító működését a próbaüzem alatt naponta ellenőrizni "
          "kell. Az érintésvédelmi hiányosságok megszüntetéséig a gép csak felügyelet mellett üzemeltethető.";
      // The restart order is marked temporary. The other two orders get a trial-run date instead.
      if (print == OrderPrint::RestartOrder)
        f.order["ideiglenes"] = true;
      else
        f.order["datum_probauzem"] = QDate(2020, 11, 2);
      writePagePictures(f.prepared(), folder_, "rendeles-" + name);
    }
  }
};

QTEST_MAIN(EquipmentPictures)
#include "equipment_pictures.moc"
