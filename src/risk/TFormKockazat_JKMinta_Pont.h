#pragma once

#include "kit/forms/TemplatePointPicker.h"

namespace core {
class TDM;
}

namespace risk {

// "Kockázatelemzési mintajegyzőkönyvek pont másolása": a point of any risk template, with its
// heading, remark and proposal shown, to copy into the point being edited (with its sub-points
// when asked).
class TFormKockazat_JKMinta_Pont : public kit::forms::TemplatePointPicker {
  Q_OBJECT
 public:
  explicit TFormKockazat_JKMinta_Pont(core::TDM& dm, QWidget* parent = nullptr);
};

// "Gépvizsgálati mintajegyzőkönyvek pont másolása" of the risk template editor: a point of a
// machine inspection template, whose wording becomes the heading of the point being edited
// (with its sub-points when asked).
class TFormKockazat_JKMinta_GepPont : public kit::forms::TemplatePointPicker {
  Q_OBJECT
 public:
  explicit TFormKockazat_JKMinta_GepPont(core::TDM& dm, QWidget* parent = nullptr);
};

}  // namespace risk
