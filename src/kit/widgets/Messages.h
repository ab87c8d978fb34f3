#pragma once
#include "kit/ui/Messages.h"
