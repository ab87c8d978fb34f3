#include "LegalTexts.h"

#include <QFile>

#include "kit/sys/ProgramFolder.h"
#include "kit/text/Cp1250.h"

namespace chemical {

QString legalTextFile(LegalText text) {
  switch (text) {
    case LegalText::EmployerDuties: return QStringLiteral("minta/kemiai_biztonsag_19.txt");
    case LegalText::HazardClassDefinitions: return QStringLiteral("minta/ghs_osztalyok.txt");
  }
  return {};
}

QString legalTextFallback(LegalText text) {
  switch (text) {
    case LegalText::EmployerDuties:
      return QStringLiteral(
          "A munkáltató kötelezettségeit e törvény 19. § (1), (2), (5) és (6) bekezdése határozza meg.");
    case LegalText::HazardClassDefinitions:
      return QStringLiteral(
          "A veszélyességi osztályok meghatározását az 1272/2008/EK rendelet I. melléklete tartalmazza.");
  }
  return {};
}

QString legalText(LegalText text) {
  QFile file(kit::sys::programFile(legalTextFile(text)));
  if (!file.open(QIODevice::ReadOnly)) return legalTextFallback(text);
  QString content = kit::text::fromCp1250(file.readAll());
  content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  while (!content.isEmpty() && content.back().isSpace()) content.chop(1);
  return content.trimmed().isEmpty() ? legalTextFallback(text) : content;
}

}  // namespace chemical
