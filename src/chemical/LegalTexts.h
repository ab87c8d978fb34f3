#pragma once

#include <QString>

namespace chemical {

// Legal texts the chemical documents print, kept as text files of the program folder so that an
// office can put in the official wording: the files are delivered holding the reference sentence
// the program prints without them. Windows-1250 text, line breaks kept.
enum class LegalText {
  EmployerDuties,          // the employer's duties under § 19 of the chemical-safety act
  HazardClassDefinitions,  // the definitions of the GHS hazard classes
};

// The file of a text, relative to the program folder ("minta/kemiai_biztonsag_19.txt").
QString legalTextFile(LegalText text);

// The sentence printed when the file is missing, unreadable or holds no text.
QString legalTextFallback(LegalText text);

// The text as the documents print it: the file's content (trailing blanks and line breaks cut)
// or, failing that, the reference sentence.
QString legalText(LegalText text);

}  // namespace chemical
