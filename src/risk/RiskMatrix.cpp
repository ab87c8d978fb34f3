#include "RiskMatrix.h"

// Being written.
