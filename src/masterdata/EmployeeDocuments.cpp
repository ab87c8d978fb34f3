#include "EmployeeDocuments.h"

#include "kit/data/Connection.h"

namespace masterdata {

using kit::report::PreparedDocument;

std::optional<PreparedDocument> employeeDataSheet(kit::data::Connection&, const session::OwnerData&,
                                                  const EmployeeKeys&) {
  return std::nullopt;
}

std::optional<PreparedDocument> employeesByFeorList(kit::data::Connection&, const session::OwnerData&,
                                                    const EmployeeKeys&) {
  return std::nullopt;
}

std::optional<PreparedDocument> employeesOfFeorList(kit::data::Connection&, const session::OwnerData&,
                                                    const EmployeeKeys&, const QString&) {
  return std::nullopt;
}

QStringList feorCodesInUse(kit::data::Connection&, const EmployeeKeys&) {
  return {};
}

QStringList referralReasons() {
  return {QStringLiteral("munkába lépés előtti"), QStringLiteral("munkakör változás előtti"),
          QStringLiteral("munkahely változás előtti"), QStringLiteral("soron kívüli"),
          QStringLiteral("záróvizsgálat")};
}

QStringList referralTypes() {
  return {QStringLiteral("időszakos vizsgálat"), QStringLiteral("előzetes vizsgálat")};
}

std::optional<PreparedDocument> referralDocument(kit::data::Connection&, const EmployeeKeys&,
                                                 const ReferralOptions&) {
  return std::nullopt;
}

}  // namespace masterdata
