#pragma once
#include "kit/ui/FormEnvironment.h"

namespace kit::forms {
using kit::ui::FormColors;
using kit::ui::FormEnvironment;
using kit::ui::formEnvironment;
using kit::ui::installedFormEnvironment;
using kit::ui::setFormEnvironment;
}  // namespace kit::forms
