#include "OrderDocuments.h"
