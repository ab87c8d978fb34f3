#pragma once

#include <QStringList>
#include <memory>

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

// The lists and look-ups of the employee window: the employees of the working site, their
// jobs, the FEOR code list, the lists an employee is copied from, and the settlements the place
// fields offer.
namespace masterdata {

// The employees of the partner :pkod at the site :tkod, by name (and key among equal names, the
// order employeesBefore counts in).
std::unique_ptr<kit::data::Dataset> employeeList(kit::data::Connection& connection);

// The jobs (FEOR occupations) of the employee :dkod, by code.
std::unique_ptr<kit::data::Dataset> employeeJobList(kit::data::Connection& connection);

// The FEOR code list by code: main groups, groups, subgroups and occupations; its key is feor_kod.
std::unique_ptr<kit::data::Dataset> feorCodeList(kit::data::Connection& connection);

// --- Copying an employee from another site

// Every partner by name, and the sites of the partner :pkod (the seat first), for choosing the
// site whose employees are listed.
std::unique_ptr<kit::data::Dataset> copySourcePartners(kit::data::Connection& connection);
std::unique_ptr<kit::data::Dataset> copySourceSites(kit::data::Connection& connection);
// The employees to copy from; its text is one of copySourceEmployeeLines.
std::unique_ptr<kit::data::Dataset> copySourceEmployees(kit::data::Connection& connection);
// The text of that list by name: every employee of the database, or (bySite) those of the
// partner :pkod at the site :tkod.
QStringList copySourceEmployeeLines(bool bySite);

// The columns of the employee table in their order, for a copy when the list has not been read.
QStringList employeeTableColumns(kit::data::Connection& connection);

// The names of the settlements, each once in alphabetical order, for the place fields.
QStringList settlementNames(kit::data::Connection& connection);

}  // namespace masterdata
