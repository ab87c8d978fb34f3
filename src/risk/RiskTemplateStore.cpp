#include "RiskTemplateStore.h"

namespace risk {

QString duplicatedSuffix() {
  return QStringLiteral(" - Duplikálva");
}

QString convertedSuffix() {
  return QStringLiteral(" (Konvertálva!)");
}

QString suffixedName(const QString& name, const QString& suffix) {
  return name.left(TemplateNameWidth - suffix.size()) + suffix;
}

std::vector<ConvertedPoint> convertMachinePoints(const std::vector<MachineTemplatePoint>&) {
  return {};  // TODO: being written
}

QVariant convertMachineTemplate(kit::data::Connection&, const QVariant&, const ConversionProgress&) {
  return {};  // TODO: being written
}

QVariant duplicateTemplate(kit::data::Connection&, const QVariant&, const masterdata::AuditStamp&) {
  return {};  // TODO: being written
}

void deleteTemplate(kit::data::Connection&, const QVariant&) {}

}  // namespace risk
