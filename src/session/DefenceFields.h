#pragma once

#include <vector>

#include "kit/forms/EditPanel.h"

namespace session {

// The Defence Forces fields (`mh_` columns) of the protocols, orders and analyses, shown with the
// military-records setting: the register number, this copy, the copies made, pages per copy,
// the filing number, the clerk and the distribution list.
inline std::vector<kit::forms::FieldSpec> defenceForcesFields() {
  using Kind = kit::forms::FieldSpec::Kind;
  return {
      {.caption = "Honvédségi nyilvántartási szám:", .column = "mh_nyilvszam"},
      {.caption = "Aktuális példánynak a száma:", .column = "mh_aktpeldany", .width = 50},
      {.caption = "Készült (x) példányban:", .column = "mh_peldany", .width = 50},
      {.caption = "Példányonkénti lapszám:", .column = "mh_lapszam", .width = 50},
      {.caption = "Ikatási szám (ITSZ):", .column = "mh_itsz"},
      {.caption = "Ügyintéző:", .column = "mh_ugyintezo"},
      {.caption = "Jegyzőkönyvet kapják ", .column = "mh_kapjak", .kind = Kind::Memo},
  };
}

}  // namespace session
