#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <memory>

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

namespace masterdata {

// The legal references of the inspection templates and protocols. Every template point
// (gep_mintapont) and protocol point (gep_jegyzokonyvpont) carries one citation, copied by value
// from the catalogue of standards (fixdata_szabvany) or of legislation (fixdata_jogszabaly):
// jogszab (its kind, "szabvány" or "jogszabály"), jogszabszam (the number), jogszabszov (the
// title), jogszabnev (number + one blank + title) and jogszabpont (the section cited).

// The lengths of the citation columns of both point tables.
inline constexpr int kCitationNumberLength = 50;  // jogszabszam
inline constexpr int kCitationTitleLength = 250;  // jogszabszov
inline constexpr int kCitationNameLength = 250;   // jogszabnev
inline constexpr int kCitationPointLength = 80;   // jogszabpont

// The display name of a citation: number, one blank, title; cut to the 250 characters of jogszabnev.
QString citationName(const QString& number, const QString& title);

struct Citation {
  QString number, title, point;  // jogszabszam, jogszabszov, jogszabpont
};
// The point tables a replacement reaches: the templates' points (gep_mintapont) and the
// protocols' points (gep_jegyzokonyvpont).
struct ReplacementScope {
  bool templates = true;
  bool protocols = false;
};
// How many points cite the new number afterwards (in point mode: with the new point too); -1 for
// a table not in scope.
struct ReplacementCounts {
  int templates = -1;
  int protocols = -1;
};

// Replaces the citation `oldNumber` by `replacement` in the points of the tables in scope, in one
// transaction (all tables or none; opened here, or a savepoint when the caller already has one
// open).
// Point mode when oldPoint and replacement.point are both non-empty: only points with
// jogszabszam = oldNumber and jogszabpont = oldPoint change, and they get all four columns
// (number, title, name, new point). Otherwise every point with jogszabszam = oldNumber gets
// number, title and name; its point text stays.
// The kind column is neither tested nor changed. Texts longer than their column are cut to it.
// Every value is a bound parameter; one statement does all tables in scope, whatever the number
// of rows (two round trips with its transaction). Throws kit::data::DbError on failure (nothing
// applied). A scope without tables sends nothing. A citation without a number is refused
// (missingOldNumberMessage): the kind is not looked at, so it would match every point that
// cites nothing.
ReplacementCounts replaceCitations(kit::data::Connection& connection, const QString& oldNumber,
                                   const QString& oldPoint, const Citation& replacement,
                                   ReplacementScope scope);
QString missingOldNumberMessage();

// ---------------------------------------------------------------- the cited items

// The two kinds of citation, as the points' jogszab column holds them.
enum class CitationKind { Standard, Legislation };
QString citationKindText(CitationKind kind);  // "szabvány" / "jogszabály"

// What the list of cited items of the bulk replacement shows.
struct CitedItemsFilter {
  CitationKind kind = CitationKind::Standard;
  // The quick search reads the template points only (a citation used only in protocols is
  // missed); the slow one reads the protocol points, which hold every citation ever printed.
  bool slowSearch = false;
  bool notInForceOnly = false;  // only citations the catalogue holds as no longer in force
  bool englishOnly = false;     // only standards whose English edition the catalogue holds;
                                // legislation has no such flag, so it is ignored for it
};
// The distinct citations (jogszabnev, jogszabszam, jogszabszov, jogszabpont) of the kind,
// ordered by jogszabnev; the kind is the bound parameter :jsz.
QStringList citedItemsQuery(const CitedItemsFilter& filter);
QVariantHash citedItemsParams(const CitedItemsFilter& filter);
// Sets a dataset's text and parameters to that query (it is not opened).
void prepareCitedItems(kit::data::Dataset& dataset, const CitedItemsFilter& filter);
// The list of cited items of the bulk replacement, read only; prepareCitedItems gives it its text.
std::unique_ptr<kit::data::Dataset> citedItemsList(kit::data::Connection& connection);

// The queries of the two catalogues, by number.
QStringList standardsCatalogueQuery();    // select * from fixdata_szabvany order by szam
QStringList legislationCatalogueQuery();  // select * from fixdata_jogszabaly order by szam
// The catalogue of a kind by number, as the bulk replacement lists it beside the cited items.
std::unique_ptr<kit::data::Dataset> citationCatalogue(kit::data::Connection& connection, CitationKind kind);

}  // namespace masterdata
