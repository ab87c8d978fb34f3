#include "InspectionSchedule.h"
