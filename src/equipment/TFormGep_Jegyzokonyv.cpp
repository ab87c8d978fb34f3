#include "TFormGep_Jegyzokonyv.h"
