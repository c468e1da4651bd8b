// Card list entries: how a card of the daemon becomes a NicEntry in the layout of
// the emulated family, and how an entry or a card name text leads back to the card.
#pragma once

#include <cstddef>
#include <string>

#include "kelvanic.h"
#include "protocol.h"

namespace kelvanic {

enum class Family { Nt, Win9x };

// From the emulated Windows: anything that is not NT gets the 9x layout.
Family currentFamily();

// The entry's name text for a device name.
std::string entryName(const std::string &deviceName, Family family);
void fillEntry(NicEntry *entry, const wlandrv::proto::CardInfo &card, Family family);

// The device name an entry's name text stands for (on 9x the class prefix taken
// off; "" when it is missing); text is read up to its first zero or size bytes.
std::string deviceNameOf(const char *text, size_t size, Family family);
std::string deviceNameOf(const NicEntry &entry, Family family);

} // namespace kelvanic
