// The adapter driver's version: from its file's version resource, else from the driver.
#pragma once

#include "wlan_records.h"

namespace taminab {

// Fills every part of `version` (the library parts are fixed). Returns whether the
// driver parts were read: the file's version text was found, or the driver answered.
bool ReadDriverVersion(WLAN_Version *version);

} // namespace taminab
