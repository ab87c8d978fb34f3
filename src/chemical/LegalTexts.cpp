/*
 * Maps each legal text to its file under the program folder and to a reference sentence, and hands
 * both to kit::sys::programText, which gives the printed text.
 */
#include "LegalTexts.h"

#include "kit/sys/ProgramTexts.h"

namespace chemical {

QString legalTextFile(LegalText text) {
  switch (text) {
    case LegalText::EmployerDuties: return QStringLiteral("minta/kemiai_biztonsag_19.txt");
    case LegalText::HazardClassDefinitions: return QStringLiteral("minta/ghs_osztalyok.txt");
  }
  // Reached only by a value outside the two enumerators, giving an empty path.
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
  return kit::sys::programText(legalTextFile(text), legalTextFallback(text));
}

}  // namespace chemical
