#pragma once
#include "kit/ui/MessageService.h"
