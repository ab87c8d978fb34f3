#include "AnalysisDocuments.h"

// Being written.
