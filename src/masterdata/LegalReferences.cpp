#include "LegalReferences.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"

namespace masterdata {

QString missingOldNumberMessage() {
  return QStringLiteral("A kiválasztott hivatkozásnak nincs száma, ezért nem cserélhető!");
}

QString citationName(const QString& number, const QString& title) {
  return (number + QLatin1Char(' ') + title).left(kCitationNameLength);
}

namespace {

// The parameters of one statement, numbered as they are bound.
class Binder {
 public:
  QString bind(const QVariant& value) {
    params_ << value;
    return QLatin1Char('$') + QString::number(params_.size());
  }
  const QVariantList& params() const { return params_; }

 private:
  QVariantList params_;
};

// A column equal to a text; an empty text matches the empty and the unfilled column alike.
QString equals(const QString& column, const QString& value, Binder& binder) {
  if (value.isEmpty()) return QStringLiteral("coalesce(%1, '') = ''").arg(column);
  return QStringLiteral("%1 = %2").arg(column, binder.bind(value));
}

}  // namespace

ReplacementCounts replaceCitations(kit::data::Connection& connection, const QString& oldNumber,
                                   const QString& oldPoint, const Citation& replacement,
                                   ReplacementScope scope) {
  ReplacementCounts counts;
  if (!scope.templates && !scope.protocols) return counts;
  // The kind is not looked at, so a citation without a number would match every point that
  // cites nothing at all.
  if (oldNumber.trimmed().isEmpty()) throw kit::data::DbError(missingOldNumberMessage());

  const bool pointMode = !oldPoint.trimmed().isEmpty() && !replacement.point.trimmed().isEmpty();
  // Cut to the columns, as a row being saved would cut them.
  const QString number = replacement.number.left(kCitationNumberLength);
  const QString title = replacement.title.left(kCitationTitleLength);
  const QString point = replacement.point.left(kCitationPointLength);

  Binder binder;
  // The points that change, and those citing the new citation once changed.
  QString changing = equals(QStringLiteral("jogszabszam"), oldNumber, binder);
  QString citingNew = equals(QStringLiteral("jogszabszam"), number, binder);
  QString assignments =
      QStringLiteral("jogszabszam = %1, jogszabszov = %2, jogszabnev = %3")
          .arg(binder.bind(number), binder.bind(title), binder.bind(citationName(number, title)));
  if (pointMode) {
    changing += QStringLiteral(" and jogszabpont = ") + binder.bind(oldPoint);
    const QString newPoint = binder.bind(point);
    citingNew += QStringLiteral(" and jogszabpont = ") + newPoint;
    assignments += QStringLiteral(", jogszabpont = ") + newPoint;
  }

  // One statement for every table in scope: each update is a part of the WITH clause, and the
  // counts are what each changed plus the points that cited the new citation already. The
  // outer query sees the rows as they were before the updates, so the points that were changed
  // are left out of the second term.
  QStringList parts, columns;
  // Each count is named after its table's points, and read by that name.
  const auto addTable = [&](const QString& table, const QString& alias, const QString& count) {
    parts << QStringLiteral("%1 as (update %2 set %3 where %4 returning 1)")
                 .arg(alias, table, assignments, changing);
    columns << QStringLiteral(
                   "(select count(*) from %1) + (select count(*) from %2 where %3 and not "
                   "coalesce(%4, false)) as %5")
                   .arg(alias, table, citingNew, changing, count);
  };
  const QString templatesCount = QStringLiteral("minta_pontok");
  const QString protocolsCount = QStringLiteral("jegyzokonyv_pontok");
  if (scope.templates)
    addTable(QStringLiteral("gep_mintapont"), QStringLiteral("changed_templates"), templatesCount);
  if (scope.protocols)
    addTable(QStringLiteral("gep_jegyzokonyvpont"), QStringLiteral("changed_protocols"), protocolsCount);
  const QString sql = QStringLiteral("with ") + parts.join(QStringLiteral(", ")) +
                      QStringLiteral(" select ") + columns.join(QStringLiteral(", "));

  kit::data::Transaction transaction(connection);
  const kit::data::Result result = connection.exec(sql, binder.params());
  transaction.commit();
  if (scope.templates) counts.templates = result.value(0, templatesCount).toInt();
  if (scope.protocols) counts.protocols = result.value(0, protocolsCount).toInt();
  return counts;
}

// ---------------------------------------------------------------- the cited items

QString citationKindText(CitationKind kind) {
  return kind == CitationKind::Standard ? QStringLiteral("szabvány") : QStringLiteral("jogszabály");
}

QStringList citedItemsQuery(const CitedItemsFilter& filter) {
  QStringList lines{
      QStringLiteral("select distinct jogszabnev, jogszabszam, jogszabszov, jogszabpont"),
      filter.slowSearch ? QStringLiteral("from gep_jegyzokonyvpont") : QStringLiteral("from gep_mintapont"),
      QStringLiteral("where (jogszab=:jsz)")};
  if (filter.kind == CitationKind::Standard) {
    if (filter.notInForceOnly)
      lines << QStringLiteral(
          "and (jogszabszam in (select szam from fixdata_szabvany where (hatalyos=FALSE)))");
    if (filter.englishOnly)
      lines << QStringLiteral("and (jogszabszam in (select szam from fixdata_szabvany where (angol=TRUE)))");
  } else if (filter.notInForceOnly) {
    lines << QStringLiteral(
        "and (jogszabszam in (select szam from fixdata_jogszabaly where (hatalyos=FALSE)))");
  }
  lines << QStringLiteral("order by jogszabnev");
  return lines;
}

QVariantHash citedItemsParams(const CitedItemsFilter& filter) {
  return {{QStringLiteral("jsz"), citationKindText(filter.kind)}};
}

void prepareCitedItems(kit::data::Dataset& dataset, const CitedItemsFilter& filter) {
  dataset.sqlLines() = citedItemsQuery(filter);
  const QVariantHash params = citedItemsParams(filter);
  for (auto it = params.cbegin(); it != params.cend(); ++it) dataset.setParam(it.key(), it.value());
}

std::unique_ptr<kit::data::Dataset> citedItemsList(kit::data::Connection& connection) {
  return std::make_unique<kit::data::Dataset>(connection, QStringLiteral("ZQueryAlkalmazott"));
}

QStringList standardsCatalogueQuery() {
  return {QStringLiteral("select *"), QStringLiteral("from fixdata_szabvany"),
          QStringLiteral("order by szam")};
}

QStringList legislationCatalogueQuery() {
  return {QStringLiteral("select *"), QStringLiteral("from fixdata_jogszabaly"),
          QStringLiteral("order by szam")};
}

std::unique_ptr<kit::data::Dataset> citationCatalogue(kit::data::Connection& connection, CitationKind kind) {
  if (kind == CitationKind::Standard)
    return kit::data::tableQuery(connection, QStringLiteral("fixdata_szabvany"), standardsCatalogueQuery(),
                                 QStringLiteral("szabvany_kod"));
  return kit::data::tableQuery(connection, QStringLiteral("fixdata_jogszabaly"), legislationCatalogueQuery(),
                               QStringLiteral("jogszabaly_kod"));
}

}  // namespace masterdata
