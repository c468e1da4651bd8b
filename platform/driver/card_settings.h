// The settings a starting card reads from its registry key.
#pragma once

#include <string>

#include "radio.h"
#include "registry_store.h"

namespace wlandrv {

// Values are read as the adapter library writes them (decimal text, or REG_DWORD);
// WEP keys are deciphered with the "CardCfgId" stored beside them. Absent values
// keep the defaults of StationConfig.
StationConfig readCardSettings(wlanreg::Store &store, const std::string &adapterKey, int variant);

} // namespace wlandrv
