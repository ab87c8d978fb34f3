/*
 * Holds the fixed data and decisions of the restart and commissioning orders. It gives the table
 * name of each variant and the thirteen documents and six recipients, as static lists built on
 * first use. It also gives the follow-up write a ticked box triggers, the starting values of a new
 * order, and the title, clause and signature caption of each printed form. Column names are
 * derived from the stems of the lists, so orderFollowUp and newOrderValues walk the same lists the
 * window shows.
 */
#include "OrderRules.h"

#include "ProtocolRules.h"
#include "kit/text/TextHelpers.h"

namespace equipment {

QString orderTable(OrderVariant variant) {
  // Any variant other than Restart maps to the commissioning table.
  return variant == OrderVariant::Restart ? QStringLiteral("gep_inditas") : QStringLiteral("gep_uzemeltetes");
}

const std::vector<OrderDocument>& orderDocuments() {
  // The lambda runs once, on the first call; every later call returns the same vector.
  static const std::vector<OrderDocument> documents = [] {
    const std::pair<const char*, const char*> rows[] = {
        {"tervezoi", "1. Tervezői munkavédelmi nyilatkozat"},
        {"kivitelezoi", "2. Kivitelezői munkavédelmi nyilatozat"},
        {"uzemeltetesi", "3. Üzemeltetési dokumentáció"},
        {"minosegi", "4. Gyártó (importáló, forgalmazó) minőségi tanúsítása"},
        {"megfelelosegi", "5. Megfelelőségi tanúsítvány"},
        {"hatosagi", "6. Hatósági engedélyek"},
        {"erintesvedelmi", "7. Érintésvédelmi felülvizsgálati jegyzőkönyv"},
        {"jegyzokonyv", "8. Jegyzőkönyv a munkavédelmi szempontú előzetes vizsgálatról"},
        {"uzemeltetoi", "9. Felelős üzemeltetői nyilatkozat"},
        {"karbantartoi", "10. Felelős karbantartói nyilatkozat"},
        {"munkavedelmi", "11. Munkavédelmi vezetői (előadói) nyilatkozat"},
        {"tuzvedelmi", "12. Tűzvédelmi vezetői (előadói) nyilatkozat"},
        {"mkepviseloi", "13. Munkavédelmi bizottsági/képviselői nyilatkozat"},
    };
    // Where the printed order words a document otherwise.
    const std::pair<const char*, const char*> printed[] = {
        {"kivitelezoi", "2. Kivitelezői munkavédelmi nyilatkozat"},
        {"megfelelosegi", "5. Megfelelőségi tanúsítás"},
        {"mkepviseloi", "13. Munkavédelmi bizottsági (képviselői) nyilatkozat"},
    };
    std::vector<OrderDocument> list;
    // Each document starts with its window caption as its printed caption as well.
    for (const auto& [stem, caption] : rows) {
      OrderDocument d{QString::fromUtf8(stem), QString::fromUtf8(caption), QString::fromUtf8(caption)};
      // The printed list then overrides the printed caption for the three stems it names, so
      // megfelelosegi, for example, prints other wording than the window while the other ten keep
      // the window's.
      for (const auto& [other, text] : printed)
        if (d.stem == QLatin1String(other)) d.printedCaption = QString::fromUtf8(text);
      list.push_back(d);
    }
    return list;
  }();
  return documents;
}

const std::vector<OrderRecipient>& orderRecipients() {
  // Only the first and the last recipient set leader, so only ticking one of those two asks for
  // the leader's name.
  static const std::vector<OrderRecipient> recipients{
      {QStringLiteral("uzemelteto"), QStringLiteral("1. Felelős üzemeltető"), true},
      {QStringLiteral("karbantarto"), QStringLiteral("2. Felelős karbantartó")},
      {QStringLiteral("munkavedelmi"), QStringLiteral("3. Munkavédelmi vezető (előadó)")},
      {QStringLiteral("tuzvedelmi"), QStringLiteral("4. Tűzvédelmi vezető (előadó)")},
      {QStringLiteral("mkepviselo"), QStringLiteral("5. Munkavédelmi képviselő")},
      {QStringLiteral("elrendelo"), QStringLiteral("6. Elrendelő"), true},
  };
  return recipients;
}

std::optional<OrderFollowUp> orderFollowUp(const QString& column, bool ticked) {
  // The column is compared in lower case, so DOKSI_TERVEZOI matches doksi_tervezoi.
  const QString name = column.toLower();
  // Documents are searched first. A document box always yields a follow-up: ticked gives
  // doksi_tervezoi_j with the passed verdict, and cleared gives the same column with a null
  // QVariant, which clears the verdict.
  for (const OrderDocument& doc : orderDocuments())
    if (name == doc.presentColumn())
      return OrderFollowUp{doc.verdictColumn(), ticked ? QVariant(documentPassed()) : QVariant()};
  // A recipient box yields one only when that recipient is a leader one and the box is ticked. For
  // example, kapjak_elrendelo ticked gives kapjak_elrendelo_s with leaderName set. Cleared, or
  // kapjak_karbantarto in any state, gives nothing.
  for (const OrderRecipient& r : orderRecipients())
    if (name == r.flagColumn() && r.leader && ticked) return OrderFollowUp{r.nameColumn(), {}, true};
  return std::nullopt;
}

QList<std::pair<QString, QVariant>> newOrderValues(OrderVariant variant) {
  // The list holds 13 document boxes, then 6 recipient flags, 19 pairs in all, every one false; a
  // restart order adds ideiglenes as a 20th.
  QList<std::pair<QString, QVariant>> values;
  for (const OrderDocument& doc : orderDocuments()) values.append({doc.presentColumn(), false});
  for (const OrderRecipient& r : orderRecipients()) values.append({r.flagColumn(), false});
  if (variant == OrderVariant::Restart) values.append({QStringLiteral("ideiglenes"), false});
  return values;
}

QString leaderRecipientName(const QString& vezeto, const QString& vezetomegsz) {
  // A blank or whitespace-only leader gives an empty name even when the title is set, and the
  // empty result tells the caller to keep a typed name.
  if (vezeto.trimmed().isEmpty()) return {};
  // Name and title are joined by one space before fitColumn limits the result to 80.
  return fitColumn(vezeto + QLatin1Char(' ') + vezetomegsz, 80);
}

OrderTitle orderTitle(OrderPrint print, const QDate& today) {
  const QString act = QStringLiteral("(Mvt. 21.§ (1) bekezdése alapján, MSZ 63/4-85)");
  switch (print) {
    case OrderPrint::RestartOrder: return {QStringLiteral("Gép/eszköz újraindításának elrendelése"), act};
    case OrderPrint::CommissioningOrder:
      return {QStringLiteral("Gép/eszköz üzemeltetésének elrendelése"), act};
    // The permission for use leaves the switch and is worded after it, because its legal line
    // depends on today.
    case OrderPrint::PermissionForUse: break;
  }
  // An invalid date counts as current. Otherwise the older regulation line is chosen only for days
  // before the cut-over date in the code; the cut-over day itself already prints the newer one.
  const bool current = !today.isValid() || today >= QDate(2016, 5, 1);
  return {QStringLiteral("Használatbavételi engedély"),
          current ? QStringLiteral("10/2016. (IV. 5.) NGM rendelete 3. §.-ban foglaltak alapján")
                  : QStringLiteral("14/2004 ( IV.19.) FFM rendelet 4.§-ban foglaltak alapján")};
}

OrderClause orderClause(OrderPrint print, const OrderClauseFacts& facts) {
  QString middle;
  QDate date;
  bool bold = false;
  // A valid trial date decides temporary use for the commissioning order and the permission; the
  // restart order ignores it and uses its own ideiglenes flag.
  const bool trial = facts.probauzem.isValid();
  switch (print) {
    case OrderPrint::RestartOrder:
      middle = facts.ideiglenes
                   ? QStringLiteral(
                         " veszélyes gép/munkaeszköz/technológia/létesítmény ideiglenes (max.: 180 nap) "
                         "újraindítását ")
                   : QStringLiteral(" veszélyes gép/munkaeszköz/technológia/létesítmény újraindítását ");
      // The restart order is dated by ujraido and is never bold.
      date = facts.ujraido;
      break;
    case OrderPrint::CommissioningOrder:
      middle =
          trial ? QStringLiteral(" veszélyes gép/munkaeszköz/technológia/létesítmény ideiglenes használatát ")
                : QStringLiteral(
                      " veszélyes gép/munkaeszköz/technológia/létesítmény végleges használatát (munkavédelmi "
                      "üzembehelyezés) ");
      // Example: with probauzem valid, the clause gets the temporary wording, the probauzem date
      // and bold; with probauzem invalid, it gets the final-use wording, dated by mviuzem, not
      // bold.
      date = trial ? facts.probauzem : facts.mviuzem;
      bold = trial;
      break;
    case OrderPrint::PermissionForUse:
      middle = trial
                   ? QStringLiteral(" gép/munkaeszköz/technológia/létesítmény ideiglenes használatát ")
                   : QStringLiteral(
                         " gép/munkaeszköz/technológia/létesítmény végleges használatát (használatbavétel) ");
      date = trial ? facts.probauzem : facts.mviuzem;
      bold = trial;
      break;
  }
  // Each middle string starts and ends with a space, so it sits between the machine name and the
  // date text.
  return {QStringLiteral("Ezen elrendelési nyomtatvány mellékletét képező dokumentumok alapján a ") +
              facts.gyartszam + QStringLiteral(" számú ") + facts.gepnev + middle +
              kit::text::dateAsText(date) + QStringLiteral(" időponttól elrendelem."),
          bold};
}

QString signatureCaption(OrderPrint print) {
  // The commissioning order and the permission for use both take the second caption.
  return print == OrderPrint::RestartOrder ? QStringLiteral("Újraindítást elrendelő neve, beosztása")
                                           : QStringLiteral("Üzemeltetést elrendelő neve, beosztása");
}

}  // namespace equipment
