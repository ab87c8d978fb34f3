#pragma once

#include <QString>
#include <QVariant>
#include <QVariantHash>
#include <memory>
#include <vector>

#include "core/AuditStamp.h"
#include "kit/data/Connection.h"

namespace kit::data {
class Dataset;
}

namespace chemical {

// A copy of the estimate under its own partner and site, dated `today`, with every substance
// (exposure and risk data included), in one transaction with a fixed number of statements.
// Returns the new estimate's key; throws kit::data::DbError (nothing written) when the source is
// gone.
QVariant copyEstimate(kit::data::Connection& connection, const QVariant& source, const QDate& today,
                      const core::AuditStamp& stamp);

// ---------------------------------------------------------------- the catalogue and the templates

// The chemical catalogue by name, saved into fixdata_vegyianyag by vegyianyag_kod.
std::unique_ptr<kit::data::Dataset> catalogueList(kit::data::Connection& connection);
// The orders the catalogue offers by its column titles: the order clause of each.
enum class CatalogueOrder { Name, Number };
QString catalogueOrder(CatalogueOrder order);

// The chemical templates by name, saved into fixdata_vegyianyag_minta.
std::unique_ptr<kit::data::Dataset> chemicalTemplateList(kit::data::Connection& connection);
// Whether any chemical template exists: a new estimate needs one (one statement).
bool anyChemicalTemplate(kit::data::Connection& connection);
// One template's row, every column by name; empty when the template is gone.
QVariantHash chemicalTemplateRow(kit::data::Connection& connection, const QVariant& chemicalTemplate);

// ---------------------------------------------------------------- the estimates

// The estimates of a site (parameters :pkod and :tkod) by date, saved into vegyianyag_kockazat.
std::unique_ptr<kit::data::Dataset> estimateList(kit::data::Connection& connection);
// The substances of an estimate (parameter :tkod) by name, saved into vegyianyag_kockazat_pont.
std::unique_ptr<kit::data::Dataset> estimateSubstanceList(kit::data::Connection& connection);

// The partner's row and the site's row, every column by name (the manager and the physician an
// estimate takes, the addresses it prints); empty when there is none.
QVariantHash partnerRow(kit::data::Connection& connection, const QVariant& partner);
QVariantHash siteRow(kit::data::Connection& connection, const QVariant& site);
// The substances of an estimate as printed: by name, then in the order they were made.
std::vector<QVariantHash> estimateSubstances(kit::data::Connection& connection, const QVariant& estimate);

}  // namespace chemical
