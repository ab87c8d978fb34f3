#pragma once

#include "kit/forms/TFormSablon02.h"

namespace core {
class TDM;
}

namespace risk {

// "Felmérőlapok nyomtatása": the risk templates, read only, sorted by name or type; F5 prints
// the survey sheet of the current one. The window writes nothing.
class TFormKockazat_Felmero : public kit::forms::TFormSablon02 {
  Q_OBJECT
 public:
  explicit TFormKockazat_Felmero(core::TDM& dm, QWidget* parent = nullptr);

  // Prints the current template's survey sheet; false when there is none.
  bool print();

 private:
  core::TDM& dm_;
};

}  // namespace risk
