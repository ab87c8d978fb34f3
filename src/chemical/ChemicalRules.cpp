#include "ChemicalRules.h"

// Being written.
