#pragma once

#include "kit/forms/TFormSablon02.h"

namespace core {
class TDM;
}

namespace risk {

// "Kockázatértékelési dokumentum tipusok": the types of the risk templates and analyses.
// Templates and analyses name their type, and the program recognises the protected types
// ("Gép", "Munkakör", "Veszélyes kémiai anyagok") by their names: a protected type is drawn in
// cyan and is neither renamed nor deleted.
class TFormKockazat_Tipus : public kit::forms::TFormSablon02 {
  Q_OBJECT
 public:
  explicit TFormKockazat_Tipus(core::TDM& dm, QWidget* parent = nullptr);
};

// The messages of a protected type.
QString protectedTypeRenameMessage();
QString protectedTypeDeleteMessage();

}  // namespace risk
