#include "AnalysisStore.h"

// Being written.
