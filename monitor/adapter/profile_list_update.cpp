#include "adapter/profile_list_update.h"

#include <cstring>

#include "rules/record_text.h"

namespace monitor {
namespace {

constexpr size_t kListBuffer = 1024; // every caller reads the list into this much

struct Pending {
    const ProfileListChange &change;
    std::string stored;
    std::optional<std::string> next;
};

uint8_t ApplyChange(const char *stored, char *next, uint32_t capacity, void *context)
{
    Pending &pending = *static_cast<Pending *>(context);
    pending.stored = stored;
    pending.next = pending.change(pending.stored);
    if (!pending.next)
        return 0;
    if (pending.next->size() >= capacity) {
        pending.next.reset();
        return 0;
    }
    std::memcpy(next, pending.next->c_str(), pending.next->size() + 1);
    return 1;
}

} // namespace

ProfileListUpdate UpdateProfileList(const AdapterEntryPoints &library, const ProfileListChange &change)
{
    Pending pending{change, {}, std::nullopt};
    ProfileListUpdate update;
    if (library.WLAN_Update_ProfileList) {
        update.stored = library.WLAN_Update_ProfileList(ApplyChange, &pending) != 0;
    } else {
        char buffer[kListBuffer] = {};
        library.WLAN_Read_ProfileList(buffer);
        pending.stored = TextOfField(buffer);
        pending.next = change(pending.stored);
        update.stored = !pending.next || library.WLAN_Write_ProfileList(pending.next->c_str()) != 0;
    }
    update.changed = update.stored && pending.next.has_value();
    update.text = update.changed ? *pending.next : pending.stored;
    return update;
}

} // namespace monitor
