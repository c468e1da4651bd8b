#include "card.h"

namespace wlandrv {

bool Card::opensAs(const std::string &openName) const {
    if (!enabled() || deviceName().empty()) return false;
    return openName == deviceName() || openName == "\\Device\\" + deviceName();
}

bool Card::turboInUse() const {
    const Network *net = joined();
    return config().turbo && (!net || net->turbo());
}

} // namespace wlandrv
