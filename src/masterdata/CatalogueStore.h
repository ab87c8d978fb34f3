#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "CatalogueRules.h"

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

// The lists of the catalogue windows and of the code-list pickers: the catalogues of standards
// and legislation with their group filter and orders, the groups of standards, and the TEÁOR and
// FEOR code lists.
namespace masterdata {

// The catalogue window's list (ZQuerySzabvany or ZQueryJogszabaly): every row of the catalogue
// by number, saved into the catalogue by its key.
std::unique_ptr<kit::data::Dataset> catalogueList(kit::data::Connection& connection, CatalogueKind kind);
// Sets the list back to every row of the catalogue by number.
void listWholeCatalogue(kit::data::Dataset& list, CatalogueKind kind);
// Sets the list to the rows of one group (the bound :csop) by number; "*" or no group at all
// stands for every row.
void filterCatalogue(kit::data::Dataset& list, CatalogueKind kind, const QString& group);

// An order offered by a column title of the catalogue list: the column and its order clause.
struct CatalogueOrder {
  QString column;
  QString orderBy;
};
// By number, by title and, when the group column is shown, by group; the first one is the
// order the list opens in.
std::vector<CatalogueOrder> catalogueOrders(CatalogueKind kind, bool byGroup);

// The groups of standards by name ("*" among them), saved by their key.
std::unique_ptr<kit::data::Dataset> standardGroupList(kit::data::Connection& connection);

// A line of a code list: its code as stored (untrimmed) and its name.
struct CodeListEntry {
  QString code;
  QString name;
};
// The activity codes (TEÁOR) in the list's own order: each division followed by its groups and
// their classes.
std::vector<CodeListEntry> activityCodes(kit::data::Connection& connection);
// The occupation codes (FEOR) by code: each group followed by its subgroups and occupations.
std::vector<CodeListEntry> occupationCodes(kit::data::Connection& connection);

}  // namespace masterdata
