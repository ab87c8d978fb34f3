#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace kit::data {

class Connection;
class Dataset;

// Statements the window templates run on a table their window names. Table and column names
// are the program's own constants, never a user's text; values are always bound.

// The values of one column of a table in their order, for the choices of a drop-down.
QStringList columnValues(Connection& connection, const QString& table, const QString& column);

// Deletes the rows whose `column` holds `key` (the points of a master about to be deleted).
void deleteRowsOf(Connection& connection, const QString& table, const QString& column, const QVariant& key);

// The order-by items that list a point-number column (`ertek`, or its sort key `sorszamszov`
// "01.10.") by the numbers of its parts: 99 before 100, 1.2 before 1.10, a parent before its
// sub-points. A part that is not a number never makes the statement fail: it comes after the
// numbers of its level; an empty or NULL column comes last; rows equal by their parts follow
// their text byte by byte. `column` may be qualified ("s.sorszamszov"). The order of
// kit::text::comparePointNumbers().
QString pointNumberOrder(const QString& column);

// The points of one template (`<table>_tkod` = :tkod) in number order, for a point picker.
std::unique_ptr<Dataset> pointsOfTemplate(Connection& connection, const QString& pointTable);

}  // namespace kit::data
