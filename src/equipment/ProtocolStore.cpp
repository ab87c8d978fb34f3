/*
 * Keeps inspection protocols and their points in the database and builds the datasets that list
 * and print them. createProtocol checks the machine and the template in one query, turns the
 * template's points into protocol points with protocolPointsFromTemplate, refuses numbers that
 * would not fit, and then inserts the protocol and all its points in one transaction.
 * duplicateProtocol and templateFromProtocol copy with server-side statements, so the rows never
 * pass through the client. readProtocolPoints returns the points and their keys as two lists that
 * share one index. writeEvaluations takes indices into those lists, such as the ones
 * applyBulkEvaluation returns, and writes only those rows.
 */
#include "equipment/ProtocolStore.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "core/PointTreeStore.h"
#include "equipment/ProtocolRules.h"
#include "kit/data/ArrayLiteral.h"
#include "kit/data/Dataset.h"
#include "kit/data/Transaction.h"
#include "session/DocumentContext.h"

namespace equipment {

namespace {

// The columns of a protocol a copy takes over: all but the key, the name and the stamps.
const QString copiedProtocolColumns = QStringLiteral(
    "gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, gepfocsop, gepnev, tipus, fajta, "
    "kelthely, datum_keltido, datum_vizsgkezdete, datum_vizsgvege, datum_mviuzem, korulmenyei, uzmkorulm, "
    "megjegyzes, vizsgvegezte, beosztas, dok_adatok, dok_leiras, dok_kezelesi, dok_uzembehelyez, "
    "dok_karbantartas, dok_minoseg, dok_hatosag, dok_megfelel, erintesvedelem, mh_nyilvszam, mh_lapszam, "
    "mh_peldany, mh_aktpeldany, mh_itsz, mh_ugyintezo, mh_kapjak");

// The columns of a protocol point a copy takes over: all but the key, the owner and the stamps.
const QString copiedPointColumns = QStringLiteral(
    "focsop, ertek, kozosp, sor, cimkenev, sorszam, jogszab, jogszabszam, jogszabszov, jogszabnev, "
    "jogszabpont, vizsgm, ertekeles, nyomtathato, hiba");

// Splits on commas, trims each name and puts the alias in front, so ("focsop, ertek", "s") gives
// "s.focsop, s.ertek". duplicateProtocol uses it to qualify the source columns in its select list.
QString prefixed(const QString& columns, const QString& alias) {
  QStringList out;
  for (const QString& c : columns.split(QLatin1Char(','))) out << alias + QLatin1Char('.') + c.trimmed();
  return out.join(QStringLiteral(", "));
}

// The 60 is the width createProtocol checks with fitColumn before it writes anything.
QString protocolNameTooLongMessage() {
  return QStringLiteral("A jegyzőkönyv neve legfeljebb 60 karakter lehet!");
}

// The protocols of the working site with their machine's serial number and type, narrowed to one
// machine or not; the where line is the third.
QStringList protocolListLines(bool oneMachine) {
  // The two subselects add the machine's serial number and type to each row. The lines stay
  // separate because listProtocolsOfMachine replaces the where line by its index.
  QStringList lines{
      "select *, (select m.gyartasiszam from gep_munkaeszkoz m where m.gep_munkaeszkoz_kod = "
      "gep_jegyzokonyv_gkod) as gep_gyartasiszam, (select m.tipus from gep_munkaeszkoz m where "
      "m.gep_munkaeszkoz_kod = gep_jegyzokonyv_gkod) as gep_tipus",
      "from gep_jegyzokonyv", "where (gep_jegyzokonyv_pkod=:pkod) and (gep_jegyzokonyv_tkod=:tkod)"};
  // Only this variant needs a :gkod parameter, and it appends to the where line, so that line
  // keeps its index.
  if (oneMachine) lines.last() += QStringLiteral(" and (gep_jegyzokonyv_gkod=:gkod)");
  lines << QStringLiteral("order by nev, datum_keltido asc");
  return lines;
}
// This must stay the index of the where line in protocolListLines. listProtocolsOfMachine swaps
// that line by this index, and a wrong value would replace the select or the order line instead.
const int kProtocolListWhereLine = 2;

// chopped(1) drops the trailing "." that sorszam always carries, so "2.3." is reported as "2.3".
QString pointNumberTooLongMessage(const QString& number) {
  return QStringLiteral("A mintajegyzőkönyv %1 pontjának száma túl hosszú, a jegyzőkönyvbe nem másolható!")
      .arg(number.chopped(1));
}

}  // namespace

// createProtocol raises this as ProtocolRefused when the machine key does not belong to the
// context's partner and site.
QString machineNotFoundMessage() {
  return QStringLiteral("A kiválasztott gép/eszköz nem található a telephelyen!");
}

QString templateNotFoundMessage() {
  return QStringLiteral("A kiválasztott mintajegyzőkönyv nem található!");
}

QString protocolNotFoundMessage() {
  return QStringLiteral("A jegyzőkönyv nem található, időközben törölhették!");
}

QString templateFromProtocolFailedMessage() {
  return QStringLiteral("Nem sikerült a jegyzőkönyvet felvenni a minták közé!");
}

// Checks run in order before any insert: the name length, then the machine, then the template,
// then every point number. A refusal therefore leaves nothing written. The function returns the
// new protocol's key.
QVariant createProtocol(kit::data::Connection& connection, const ProtocolContext& context,
                        const QVariant& machine, const QVariant& templateKey, const QString& name,
                        const core::AuditStamp& stamp) {
  // A name that does not fit is refused rather than cut: the user typed it.
  if (fitColumn(name, 60) != name) throw ProtocolRefused(protocolNameTooLongMessage());
  kit::data::Transaction transaction(connection);
  // The machine must be one of the working site's; the template may be of any main group (the
  // picker offers those of the machine's group, but a template chosen on purpose is honoured).
  const kit::data::Result head = connection.exec(
      QStringLiteral("select m.gep_munkaeszkoz_kod, m.nev, m.gepfocsoport, t.gep_minta_kod, t.tipus, t.fajta "
                     "from (select 1) one "
                     "left join gep_munkaeszkoz m on m.gep_munkaeszkoz_kod = $1 "
                     "and m.gep_munkaeszkoz_pkod = $2 and m.gep_munkaeszkoz_tkod = $3 "
                     "left join gep_minta t on t.gep_minta_kod = $4"),
      {machine, context.partner, context.site, templateKey});
  // The left joins hang off "select 1", so the result always has exactly one row. When a record is
  // not found, its key comes back null instead of the row being missing.
  const QVariantHash chosen = head.row(0);
  // The machine is tested first, so when both the machine and the template are missing, the
  // machine message is the one shown.
  if (chosen.value(QStringLiteral("gep_munkaeszkoz_kod")).isNull())
    throw ProtocolRefused(machineNotFoundMessage());
  if (chosen.value(QStringLiteral("gep_minta_kod")).isNull())
    throw ProtocolRefused(templateNotFoundMessage());

  // The key order here does not set the protocol order: protocolPointsFromTemplate sorts the
  // points by their numbers itself.
  const kit::data::Result source = connection.exec(
      QStringLiteral("select ertek, szulo, sorszam, sorszamszov, engedely, szoveg, jogszab, jogszabszam, "
                     "jogszabszov, jogszabnev, jogszabpont, vizsgalatm from gep_mintapont "
                     "where gep_mintapont_tkod = $1 order by gep_mintapont_kod"),
      {templateKey});
  std::vector<TemplatePoint> templatePoints;
  templatePoints.reserve(size_t(source.rowCount()));
  for (int r = 0; r < source.rowCount(); ++r) {
    // A null column becomes an empty string through QVariant::toString, so a main point's missing
    // parent reads as "".
    const auto text = [&](const char* column) { return source.value(r, QLatin1String(column)).toString(); };
    TemplatePoint p;
    p.ertek = text("ertek");
    p.szulo = text("szulo");
    // A null position reads as 0.
    p.sorszam = source.value(r, QStringLiteral("sorszam")).toInt();
    p.sorszamszov = text("sorszamszov");
    p.engedely = text("engedely");
    p.szoveg = text("szoveg");
    p.jogszab = text("jogszab");
    p.jogszabszam = text("jogszabszam");
    p.jogszabszov = text("jogszabszov");
    p.jogszabnev = text("jogszabnev");
    p.jogszabpont = text("jogszabpont");
    p.vizsgalatm = text("vizsgalatm");
    templatePoints.push_back(std::move(p));
  }
  // The points are built and checked in memory first, so one number that is too long refuses the
  // whole protocol before the insert.
  const std::vector<ProtocolPoint> points = protocolPointsFromTemplate(templatePoints);
  // A number that does not fit the protocol's columns would be cut into another number.
  for (const ProtocolPoint& p : points)
    if (fitColumn(p.sorszam, core::PointTree::NumberWidth) != p.sorszam ||
        fitColumn(p.kozosp, core::PointTree::NumberWidth) != p.kozosp)
      throw ProtocolRefused(pointNumberTooLongMessage(p.sorszam));

  // The name goes through nullif, so an empty name is stored as null. The eight dok_ flags start
  // false. korulmenyei and uzmkorulm get fixed starting texts. The machine's name is cut by
  // protocolMachineName to the protocol's column.
  const QVariant key =
      connection
          .exec(QStringLiteral(
                    "insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, "
                    "gep_jegyzokonyv_gkod, gepnev, gepfocsop, nev, tipus, fajta, korulmenyei, uzmkorulm, "
                    "dok_adatok, dok_leiras, dok_kezelesi, dok_uzembehelyez, dok_karbantartas, dok_minoseg, "
                    "dok_hatosag, dok_megfelel, c_userid, c_date, c_time) "
                    "values ($1, $2, $3, $4, $5, nullif($6, ''), $7, $8, $9, $10, "
                    "false, false, false, false, false, false, false, false, $11, $12, $13) "
                    "returning gep_jegyzokonyv_kod"),
                {context.partner, context.site, chosen.value(QStringLiteral("gep_munkaeszkoz_kod")),
                 protocolMachineName(chosen.value(QStringLiteral("nev")).toString()),
                 chosen.value(QStringLiteral("gepfocsoport")), name, chosen.value(QStringLiteral("tipus")),
                 chosen.value(QStringLiteral("fajta")), QStringLiteral("üzemi"),
                 QStringLiteral("működés közben"), stamp.user, stamp.now.date(), stamp.time()})
          .value(0, QStringLiteral("gep_jegyzokonyv_kod"));

  // A template without points still gives a protocol, which is committed without any points.
  if (!points.empty()) {
    // One list per column, all in point order, so index i in every list belongs to the same point.
    // unnest then zips them back into rows.
    QStringList focsop, ertek, kozosp, cimkenev, sorszam, jogszab, jogszabszam, jogszabszov, jogszabnev,
        jogszabpont, vizsgm, ertekeles, nyomtathato, hiba;
    // sor goes to intArray, which takes qlonglong values.
    QList<qlonglong> sor;
    for (const ProtocolPoint& p : points) {
      focsop << p.focsop;
      ertek << p.ertek;
      kozosp << p.kozosp;
      sor << p.sor;
      cimkenev << p.cimkenev;
      sorszam << p.sorszam;
      jogszab << p.jogszab;
      jogszabszam << p.jogszabszam;
      jogszabszov << p.jogszabszov;
      jogszabnev << p.jogszabnev;
      jogszabpont << p.jogszabpont;
      vizsgm << p.vizsgm;
      ertekeles << p.ertekeles;
      // The mark travels as the text "true" or "false" and is cast to boolean[] on the server.
      nyomtathato << (p.nyomtathato ? QStringLiteral("true") : QStringLiteral("false"));
      hiba << p.hiba;
    }
    using kit::data::textArray;
    // Inserted in the order given, so that key order is the point order.
    connection.exec(
        QStringLiteral(
            "insert into gep_jegyzokonyvpont (gep_jegyzokonyvpont_jkod, focsop, ertek, kozosp, sor, "
            "cimkenev, "
            "sorszam, jogszab, jogszabszam, jogszabszov, jogszabnev, jogszabpont, vizsgm, ertekeles, "
            "nyomtathato, hiba, c_userid, c_date, c_time) "
            "select $1, v.focsop, v.ertek, v.kozosp, v.sor, v.cimkenev, v.sorszam, v.jogszab, v.jogszabszam, "
            "v.jogszabszov, v.jogszabnev, v.jogszabpont, v.vizsgm, v.ertekeles, v.nyomtathato, v.hiba, "
            "$2, $3, $4 "
            "from unnest($5::text[], $6::text[], $7::text[], $8::int[], $9::text[], $10::text[], "
            "$11::text[], "
            "$12::text[], $13::text[], $14::text[], $15::text[], $16::text[], $17::text[], $18::boolean[], "
            "$19::text[]) with ordinality as v(focsop, ertek, kozosp, sor, cimkenev, sorszam, jogszab, "
            "jogszabszam, jogszabszov, jogszabnev, jogszabpont, vizsgm, ertekeles, nyomtathato, hiba, n) "
            "order by v.n"),
        {key, stamp.user, stamp.now.date(), stamp.time(), textArray(focsop), textArray(ertek),
         textArray(kozosp), kit::data::intArray(sor), textArray(cimkenev), textArray(sorszam),
         textArray(jogszab), textArray(jogszabszam), textArray(jogszabszov), textArray(jogszabnev),
         textArray(jogszabpont), textArray(vizsgm), textArray(ertekeles), textArray(nyomtathato),
         textArray(hiba)});
  }
  // Both inserts become visible together only at this commit.
  transaction.commit();
  return key;
}

// The source must belong to the context's partner and site. Only its name is read here; every
// other column is copied on the server. The function returns the new protocol's key.
QVariant duplicateProtocol(kit::data::Connection& connection, const ProtocolContext& context,
                           const QVariant& source, const core::AuditStamp& stamp) {
  kit::data::Transaction transaction(connection);
  const kit::data::Result found =
      connection.exec(QStringLiteral("select nev from gep_jegyzokonyv where gep_jegyzokonyv_kod = $1 "
                                     "and gep_jegyzokonyv_pkod = $2 and gep_jegyzokonyv_tkod = $3"),
                      {source, context.partner, context.site});
  // A key of another site counts as not found here, just like a deleted one.
  if (found.rowCount() == 0) throw ProtocolRefused(protocolNotFoundMessage());
  // A null name reads as "", and duplicatedProtocolName then only adds its mark.
  const QString name = found.value(0, QStringLiteral("nev")).toString();
  // The protocol and its points with one statement. The points are copied in key order, the
  // order they were made in: the text order of `sorszam` would put "1.10." before "1.2.".
  const QVariant key =
      connection
          .exec(
              QStringLiteral("with p as (insert into gep_jegyzokonyv (%1, nev, c_userid, c_date, c_time) "
                             "select %1, $2, $3, $4, $5 from gep_jegyzokonyv where gep_jegyzokonyv_kod = $1 "
                             "returning gep_jegyzokonyv_kod), "
                             "pts as (insert into gep_jegyzokonyvpont (gep_jegyzokonyvpont_jkod, %2, "
                             "c_userid, c_date, c_time) "
                             "select p.gep_jegyzokonyv_kod, %3, $3, $4, $5 from p, gep_jegyzokonyvpont s "
                             "where s.gep_jegyzokonyvpont_jkod = $1 order by s.gep_jegyzokonyvpont_kod) "
                             "select gep_jegyzokonyv_kod from p")
                  .arg(copiedProtocolColumns, copiedPointColumns,
                       prefixed(copiedPointColumns, QStringLiteral("s"))),
              {source, duplicatedProtocolName(name), stamp.user, stamp.now.date(), stamp.time()})
          .value(0, QStringLiteral("gep_jegyzokonyv_kod"));
  // The protocol and its points are committed together.
  transaction.commit();
  return key;
}

// The points go first, and only while their protocol is still of this site. For a foreign key both
// deletes match nothing. The function returns true only when the protocol row itself was deleted.
bool deleteProtocol(kit::data::Connection& connection, const ProtocolContext& context,
                    const QVariant& protocol) {
  kit::data::Transaction transaction(connection);
  // The points go only with a protocol of the working site.
  connection.exec(QStringLiteral("delete from gep_jegyzokonyvpont where gep_jegyzokonyvpont_jkod = $1 "
                                 "and exists (select 1 from gep_jegyzokonyv where gep_jegyzokonyv_kod = $1 "
                                 "and gep_jegyzokonyv_pkod = $2 and gep_jegyzokonyv_tkod = $3)"),
                  {protocol, context.partner, context.site});
  // affectedRows of the second statement alone decides the result; the deleted points are not
  // counted.
  const qint64 deleted =
      connection
          .exec(QStringLiteral("delete from gep_jegyzokonyv where gep_jegyzokonyv_kod = $1 "
                               "and gep_jegyzokonyv_pkod = $2 and gep_jegyzokonyv_tkod = $3"),
                {protocol, context.partner, context.site})
          .affectedRows();
  transaction.commit();
  return deleted > 0;
}

// The new template takes the protocol's main group, type and kind. It is dated with the stamp's
// date, and masol is false. The function returns the new template's key.
QVariant templateFromProtocol(kit::data::Connection& connection, const ProtocolContext& context,
                              const QVariant& protocol, const core::AuditStamp& stamp) {
  // With this mark of 9 characters, the left() call below keeps at most 51 characters of the name.
  // A 60-character name therefore becomes its first 51 characters plus " (Import)", which is
  // exactly 60.
  const QString mark = QStringLiteral(" (Import)");
  kit::data::Transaction transaction(connection);
  // The protocol's name is cut (counting characters, as the server does) so that the mark
  // fits the template's name column: a name of 60 characters would otherwise not be stored.
  const kit::data::Result made = connection.exec(
      QStringLiteral(
          "insert into gep_minta (gepfocsoport, nev, tipus, fajta, masol, datum_felvetel, c_userid, "
          "c_date, c_time) "
          "select gepfocsop, left(coalesce(nev, ''), 60 - char_length($4)) || $4, tipus, fajta, false, "
          "$6, $5, $6, $7 from gep_jegyzokonyv where gep_jegyzokonyv_kod = $1 "
          "and gep_jegyzokonyv_pkod = $2 and gep_jegyzokonyv_tkod = $3 returning gep_minta_kod"),
      {protocol, context.partner, context.site, mark, stamp.user, stamp.now.date(), stamp.time()});
  // No row comes back when the protocol is not found for this partner and site, so the refusal
  // comes before any point is copied.
  if (made.rowCount() == 0) throw ProtocolRefused(templateFromProtocolFailedMessage());
  // The depth counts the dots of sorszam, so "2.3." gives 2. Main points get a null parent through
  // nullif, and a heading gets the endpoint flag '0', an item '1'.
  const QVariant templateKey = made.value(0, QStringLiteral("gep_minta_kod"));
  // Every point in key order: the wording, the position among the siblings (`sor`), the parent
  // number (`ertek`), the own number (`sorszam`, with its final "."), the depth from the dots,
  // the legal reference and the way of checking. A heading (it has `focsop`) has sub-points.
  // The sort keys, the endpoint flags and the numbers without the final "." come from the
  // renumbering below, which numbers the whole tree from the parent links.
  connection.exec(
      QStringLiteral(
          "insert into gep_mintapont (gep_mintapont_tkod, szoveg, sorszam, szulo, ertek, melyseg, "
          "engedely, masol, jogszab, jogszabnev, jogszabpont, vizsgalatm, jogszabszam, jogszabszov, "
          "c_userid, c_date, c_time) "
          "select $1, cimkenev, sor::smallint, nullif(ertek, ''), sorszam, "
          "(char_length(sorszam) - char_length(replace(sorszam, '.', '')))::smallint, "
          "case when coalesce(focsop, '') <> '' then '0' else '1' end, false, jogszab, jogszabnev, "
          "jogszabpont, vizsgm, jogszabszam, jogszabszov, $3, $4, $5 "
          "from gep_jegyzokonyvpont where gep_jegyzokonyvpont_jkod = $2 "
          "order by gep_jegyzokonyvpont_kod"),
      {templateKey, protocol, stamp.user, stamp.now.date(), stamp.time()});
  // "Javítás" at once, inside this transaction.
  core::renumberPoints(connection, core::PointTable::machineTemplate(), templateKey);
  // The template, its points and the renumbering are committed together.
  transaction.commit();
  return templateKey;
}

// keys[i] is the key of points[i], both in key order. writeEvaluations relies on this pairing when
// it looks up changed indices.
StoredPoints readProtocolPoints(kit::data::Connection& connection, const QVariant& protocol) {
  const kit::data::Result rows =
      connection.exec(QStringLiteral("select gep_jegyzokonyvpont_kod, ") + copiedPointColumns +
                          QStringLiteral(" from gep_jegyzokonyvpont where gep_jegyzokonyvpont_jkod = $1 "
                                         "order by gep_jegyzokonyvpont_kod"),
                      {protocol});
  StoredPoints stored;
  for (int row = 0; row < rows.rowCount(); ++row) {
    const auto value = [&](const char* column) { return rows.value(row, QLatin1String(column)); };
    const auto text = [&](const char* column) { return value(column).toString(); };
    ProtocolPoint p;
    p.focsop = text("focsop");
    p.ertek = text("ertek");
    p.kozosp = text("kozosp");
    p.sor = value("sor").toInt();
    p.cimkenev = text("cimkenev");
    p.sorszam = text("sorszam");
    p.jogszab = text("jogszab");
    p.jogszabszam = text("jogszabszam");
    p.jogszabszov = text("jogszabszov");
    p.jogszabnev = text("jogszabnev");
    p.jogszabpont = text("jogszabpont");
    p.vizsgm = text("vizsgm");
    // A null result reads as "", not as the struct's default of "Megfelelt".
    p.ertekeles = text("ertekeles");
    // A point never marked is printed, as a new point is.
    const QVariant mark = value("nyomtathato");
    // Null reads as printable, and any other value goes through QVariant::toBool.
    p.nyomtathato = mark.isNull() || mark.toBool();
    p.hiba = text("hiba");
    // The key is kept beside the point, not inside it, so ProtocolPoint comparisons ignore keys.
    stored.keys << value("gep_jegyzokonyvpont_kod");
    stored.points.push_back(std::move(p));
  }
  return stored;
}

// changed holds indices into stored, and each index must be valid for both lists. For changed {0,
// 3}, two rows are updated in one statement. An empty list returns before any transaction is
// opened.
void writeEvaluations(kit::data::Connection& connection, const StoredPoints& stored,
                      const std::vector<int>& changed, const core::AuditStamp& stamp) {
  if (changed.empty()) return;
  QVariantList keys;
  QStringList results, faults;
  QList<qlonglong> marks;
  for (int i : changed) {
    const ProtocolPoint& p = stored.points[size_t(i)];
    keys << stored.keys[i];
    results << p.ertekeles;
    faults << p.hiba;
    // The mark is sent as 1 or 0 and compared with "<> 0" on the server. An empty fault is stored
    // as null through nullif.
    marks << (p.nyomtathato ? 1 : 0);
  }
  kit::data::Transaction transaction(connection);
  connection.exec(
      QStringLiteral("update gep_jegyzokonyvpont p set ertekeles = v.ertekeles, nyomtathato = v.jel <> 0, "
                     "hiba = nullif(v.hiba, ''), m_userid = $5, m_date = $6, m_time = $7 "
                     "from unnest($1::integer[], $2::text[], $3::integer[], $4::text[]) "
                     "as v(kod, ertekeles, jel, hiba) where p.gep_jegyzokonyvpont_kod = v.kod"),
      {kit::data::keyArray(keys), kit::data::textArray(results), kit::data::intArray(marks),
       kit::data::textArray(faults), stamp.user, stamp.now.date(), stamp.time()});
  transaction.commit();
}

// The where line names :pkod, :tkod and, once narrowed, :gkod; this function sets none of them.
std::unique_ptr<kit::data::Dataset> protocolList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("gep_jegyzokonyv"), protocolListLines(false));
}

// An invalid or null machine puts back the where line without :gkod. The gkod parameter is still
// set, but that line no longer uses it.
void listProtocolsOfMachine(kit::data::Dataset& list, const QVariant& machine) {
  // The where line changes; the order line a title click chose stays.
  list.sqlLines()[kProtocolListWhereLine] =
      protocolListLines(machine.isValid() && !machine.isNull())[kProtocolListWhereLine];
  list.setParam(QStringLiteral("gkod"), machine);
}

// These order lines match the last line of protocolListLines. The return after the switch covers a
// value outside the enum and gives the same name order as the default list.
QString protocolListOrder(ProtocolOrder order) {
  switch (order) {
    case ProtocolOrder::ByKey: return QStringLiteral("order by gep_jegyzokonyv_kod");
    case ProtocolOrder::ByName: return QStringLiteral("order by nev, datum_keltido asc");
    case ProtocolOrder::ByDate: return QStringLiteral("order by datum_keltido asc");
  }
  return QStringLiteral("order by nev, datum_keltido asc");
}

// Key order is the order readProtocolPoints uses and the order in which points were inserted.
std::unique_ptr<kit::data::Dataset> protocolPointList(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("gep_jegyzokonyvpont"),
      {"select *", "from gep_jegyzokonyvpont", "where (gep_jegyzokonyvpont_jkod=:jkod)",
       "order by gep_jegyzokonyvpont_kod"});
}

// Returned unopened and without parameters; printedMachine sets :kod, :pkod and :tkod and opens
// it.
std::unique_ptr<kit::data::Dataset> protocolMachine(kit::data::Connection& connection) {
  auto machine = std::make_unique<kit::data::Dataset>(connection, QStringLiteral("ZQueryGep_Munkaeszkoz"));
  machine->sqlLines() = {
      "select *", "from gep_munkaeszkoz",
      "where (gep_munkaeszkoz_kod=:kod) and (gep_munkaeszkoz_pkod=:pkod) and (gep_munkaeszkoz_tkod=:tkod)",
      "order by nev"};
  return machine;
}

// Opened at once. A protocol of another partner or site gives an empty dataset, not an error.
std::unique_ptr<kit::data::Dataset> printedProtocol(kit::data::Connection& connection,
                                                    const ProtocolContext& context,
                                                    const QVariant& protocol) {
  auto printed = std::make_unique<kit::data::Dataset>(connection, QStringLiteral("ZQueryGep_Jegyzokonyv"));
  printed->sqlLines() = {"select *", "from gep_jegyzokonyv",
                         "where (gep_jegyzokonyv_kod=:kod) and (gep_jegyzokonyv_pkod=:pkod) and "
                         "(gep_jegyzokonyv_tkod=:tkod)"};
  printed->setParam(QStringLiteral("kod"), protocol);
  printed->setParam(QStringLiteral("pkod"), context.partner);
  printed->setParam(QStringLiteral("tkod"), context.site);
  printed->open();
  return printed;
}

std::unique_ptr<kit::data::Dataset> printedMachine(kit::data::Connection& connection,
                                                   const ProtocolContext& context, const QVariant& machine) {
  auto printed = protocolMachine(connection);
  printed->setParam(QStringLiteral("kod"), machine);
  printed->setParam(QStringLiteral("pkod"), context.partner);
  printed->setParam(QStringLiteral("tkod"), context.site);
  printed->open();
  return printed;
}

// van_gep is limited to the partner and site, while van_minta counts templates of every site.
ProtocolSources protocolSources(kit::data::Connection& connection, const ProtocolContext& context) {
  const kit::data::Result found = connection.exec(
      QStringLiteral("select exists (select 1 from gep_munkaeszkoz where gep_munkaeszkoz_pkod = $1 and "
                     "gep_munkaeszkoz_tkod = $2) as van_gep, exists (select 1 from gep_minta) as van_minta"),
      {context.partner, context.site});
  return {found.value(0, QStringLiteral("van_gep")).toBool(),
          found.value(0, QStringLiteral("van_minta")).toBool()};
}

QString newProtocolMainGroup(kit::data::Connection& connection, const QVariant& machine) {
  const kit::data::Result group = connection.exec(
      QStringLiteral("select coalesce(gepfocsoport, '') as gepfocsoport from gep_munkaeszkoz where "
                     "gep_munkaeszkoz_kod = $1"),
      {machine});
  // An unknown machine and a null main group both give an empty string.
  return group.rowCount() > 0 ? group.value(0, QStringLiteral("gepfocsoport")).toString() : QString();
}

std::vector<FilterMachine> protocolFilterMachines(kit::data::Connection& connection,
                                                  const ProtocolContext& context) {
  // The machines of the partner and site, sorted by serial number, each with its key and type.
  const kit::data::Result rows = connection.exec(
      QStringLiteral("select gep_munkaeszkoz_kod, gyartasiszam, tipus from gep_munkaeszkoz where "
                     "(gep_munkaeszkoz_pkod=$1) and (gep_munkaeszkoz_tkod=$2) order by gyartasiszam"),
      {context.partner, context.site});
  std::vector<FilterMachine> machines;
  machines.reserve(size_t(rows.rowCount()));
  for (int row = 0; row < rows.rowCount(); ++row)
    machines.push_back({rows.value(row, QStringLiteral("gep_munkaeszkoz_kod")),
                        rows.value(row, QStringLiteral("gyartasiszam")).toString(),
                        rows.value(row, QStringLiteral("tipus")).toString()});
  return machines;
}

std::optional<PrintedSite> printedSite(const session::DocumentContext& context) {
  // Without a site there is nothing to print. Otherwise four site texts and the partner's name are
  // taken from the document context.
  if (context.site.isEmpty()) return std::nullopt;
  const auto text = [&](const char* column) { return context.siteText(QLatin1String(column)); };
  return PrintedSite{{text("isz"), text("telepules"), text("cim"), text("orvos_nev")},
                     context.partnerText(QStringLiteral("nev"))};
}

}  // namespace equipment
