#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace equipment {

// The orders that let a dangerous machine be used: the commissioning order (`gep_uzemeltetes`,
// printed also as the permission for use) and the restart order (`gep_inditas`). Both registers
// have the same layout; what differs is described here, with the supporting documents, the
// recipients and the clause of the printed order. No widgets and no database.

enum class OrderVariant { Restart, Commissioning };

// The table of a variant ("gep_inditas", "gep_uzemeltetes"); its key, partner, site and machine
// columns are the table's name followed by "_kod", "_pkod", "_tkod", "_gkod".
QString orderTable(OrderVariant variant);

// One of the thirteen documents an order rests on: `doksi_<stem>` (present), `doksi_<stem>_j`
// (verdict), `doksi_<stem>_d` (date).
struct OrderDocument {
  QString stem;
  QString caption;         // in the window
  QString printedCaption;  // on the printed order
  QString presentColumn() const { return QStringLiteral("doksi_") + stem; }
  QString verdictColumn() const { return presentColumn() + QStringLiteral("_j"); }
  QString dateColumn() const { return presentColumn() + QStringLiteral("_d"); }
};
const std::vector<OrderDocument>& orderDocuments();

// One of the six recipients of the documentation: `kapjak_<stem>` (receives it) and
// `kapjak_<stem>_s` (the name).
struct OrderRecipient {
  QString stem;
  QString caption;
  // The recipient named after the working partner's leader when ticked (the operator and the
  // one who issues the order).
  bool leader = false;
  QString flagColumn() const { return QStringLiteral("kapjak_") + stem; }
  QString nameColumn() const { return flagColumn() + QStringLiteral("_s"); }
};
const std::vector<OrderRecipient>& orderRecipients();

// The verdicts of a document.
inline QString documentPassed() {
  return QStringLiteral("Megfelel");
}
inline QString documentFailed() {
  return QStringLiteral("Nem felel meg");
}

// What a change of a field of an order writes besides it (the column named in any letter case): a
// document's box sets its verdict, passing when ticked and none when cleared; a ticked box of a
// recipient named after the leader asks for the leader's name in its name column (written only
// when the partner has a leader). Nothing for any other field.
struct OrderFollowUp {
  QString column;
  QVariant value;           // the verdict
  bool leaderName = false;  // the leader's name goes into `column` instead
  bool operator==(const OrderFollowUp&) const = default;
};
std::optional<OrderFollowUp> orderFollowUp(const QString& column, bool ticked);

// The values a new order starts with: every document's box and every recipient unticked, and a
// restart order not temporary.
QList<std::pair<QString, QVariant>> newOrderValues(OrderVariant variant);

// The leader of the working partner as a recipient's name: `vezeto` + " " + `vezetomegsz`, cut to
// the name column (80); empty when the partner has no leader (a typed name is then kept).
QString leaderRecipientName(const QString& vezeto, const QString& vezetomegsz);

// The printed documents.
enum class OrderPrint { RestartOrder, CommissioningOrder, PermissionForUse };

// The title lines of a printed document: the restart and commissioning orders cite the labour
// safety act, the permission for use the regulation in force on `today` (the one of April 2016
// from May 2016 on).
struct OrderTitle {
  QString title, legalLine;
  bool operator==(const OrderTitle&) const = default;
};
OrderTitle orderTitle(OrderPrint print, const QDate& today);

// The clause ("Záradék:") of a printed document: "Ezen elrendelési nyomtatvány mellékletét képező
// dokumentumok alapján a <serial> számú <machine><middle><date> időponttól elrendelem.", bold for
// the temporary use of a commissioning order or permission (a trial date is set).
struct OrderClause {
  QString text;
  bool bold = false;
  bool operator==(const OrderClause&) const = default;
};
struct OrderClauseFacts {
  QString gyartszam, gepnev;
  bool ideiglenes = false;  // restart: temporary
  QDate ujraido;            // restart date
  QDate probauzem;          // trial operation from
  QDate mviuzem;            // commissioning from the safety point of view
};
OrderClause orderClause(OrderPrint print, const OrderClauseFacts& facts);

// The caption under the signature line.
QString signatureCaption(OrderPrint print);

}  // namespace equipment
