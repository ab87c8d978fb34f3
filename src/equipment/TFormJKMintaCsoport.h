#pragma once

#include "kit/forms/TFormSablon02.h"

namespace core {
class TDM;
}

namespace equipment {

// "Gépek minta jegzőkönyvi csoportja": the groups the inspection templates are sorted into.
// Templates name their group, so renaming a group leaves the templates of the old name as
// they are.
class TFormJKMintaCsoport : public kit::forms::TFormSablon02 {
  Q_OBJECT
 public:
  explicit TFormJKMintaCsoport(core::TDM& dm, QWidget* parent = nullptr);
};

}  // namespace equipment
