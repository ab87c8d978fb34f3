#include "MachineQueries.h"
