#pragma once

#include "core/AuditStamp.h"

namespace core {

class TDM;

// The stamp of a change the signed-in user makes now, by the program's one clock.
AuditStamp stampNow(const TDM& dm);

}  // namespace core
