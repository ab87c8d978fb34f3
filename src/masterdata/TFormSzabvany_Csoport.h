#pragma once

#include "kit/forms/TFormSablon02.h"

namespace core {
class TDM;
}

namespace masterdata {

// The type groups of the standards. Standards name their group, so renaming a group leaves
// the standards of the old name as they are. The group "*" stands for every group in the
// standards picker's filter and is kept as it is.
class TFormSzabvany_Csoport : public kit::forms::TFormSablon02 {
  Q_OBJECT
 public:
  explicit TFormSzabvany_Csoport(core::TDM& dm, QWidget* parent = nullptr);
};

// The text of the refusal to change or delete the group "*".
QString allGroupsKeptMessage();

}  // namespace masterdata
