// Definition marker of an exported WLAN_* function: C linkage and default visibility
// (the library is built with hidden visibility, so nothing else leaves it).
#pragma once

#include "taminab.h"

#define TAMINAB_EXPORT extern "C" TAMINAB_API
