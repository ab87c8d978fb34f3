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

// The points of one template (`<table>_tkod` = :tkod) in number order, for a point picker.
std::unique_ptr<Dataset> pointsOfTemplate(Connection& connection, const QString& pointTable);

}  // namespace kit::data
