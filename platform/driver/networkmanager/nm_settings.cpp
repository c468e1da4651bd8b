#include "nm_settings.h"

#include "nm_bus.h"

namespace wlandrv::nm {

namespace {

// Writes an aa{sv} with one dictionary of two entries, address and prefix, for each item. After a
// failure the loop appends nothing more and the error is returned.
int appendAddresses(sd_bus_message *m, const std::vector<Address> &addresses)
{
    int r = sd_bus_message_open_container(m, 'a', "a{sv}");
    for (const auto &a : addresses) {
        if (r >= 0)
            r = sd_bus_message_append(m, "a{sv}", 2, "address", "s", a.address.c_str(), "prefix", "u", a.prefix);
    }
    return r < 0 ? r : sd_bus_message_close_container(m);
}

int appendValue(sd_bus_message *m, const SettingValue &value)
{
    struct Append {
        sd_bus_message *m;
        int operator()(const std::string &v) const { return sd_bus_message_append(m, "v", "s", v.c_str()); }
        int operator()(uint32_t v) const { return sd_bus_message_append(m, "v", "u", v); }
        int operator()(bool v) const { return sd_bus_message_append(m, "v", "b", static_cast<int>(v)); }
        int operator()(const std::vector<uint8_t> &v) const
        {
            int r = sd_bus_message_open_container(m, 'v', "ay");
            if (r >= 0)
                r = sd_bus_message_append_array(m, 'y', v.data(), v.size());
            return r < 0 ? r : sd_bus_message_close_container(m);
        }
        int operator()(const std::vector<uint32_t> &v) const
        {
            int r = sd_bus_message_open_container(m, 'v', "au");
            if (r >= 0)
                r = sd_bus_message_append_array(m, 'u', v.data(), v.size() * sizeof(uint32_t));
            return r < 0 ? r : sd_bus_message_close_container(m);
        }
        int operator()(const std::vector<Address> &v) const
        {
            int r = sd_bus_message_open_container(m, 'v', "aa{sv}");
            if (r >= 0)
                r = appendAddresses(m, v);
            return r < 0 ? r : sd_bus_message_close_container(m);
        }
        int operator()(const std::vector<std::string> &v) const
        {
            int r = sd_bus_message_open_container(m, 'v', "as");
            if (r >= 0)
                r = sd_bus_message_open_container(m, 'a', "s");
            for (const auto &text : v)
                if (r >= 0)
                    r = sd_bus_message_append_basic(m, 's', text.c_str());
            if (r >= 0)
                r = sd_bus_message_close_container(m);
            return r < 0 ? r : sd_bus_message_close_container(m);
        }
    };
    return std::visit(Append{m}, value);
}

// Reads an aa{sv} from the message's position, appending one Address for each inner dictionary. An
// address or prefix that is absent keeps its default, an empty text or 0.
bool readAddresses(sd_bus_message *m, std::vector<Address> *out)
{
    if (sd_bus_message_enter_container(m, 'a', "a{sv}") < 0)
        return false;
    // Entering gives 0 at the end of the array, which ends the loop. An error ends it too.
    while (sd_bus_message_enter_container(m, 'a', "{sv}") > 0) {
        Address a;
        const char *key = nullptr;
        while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
            if (sd_bus_message_read_basic(m, 's', &key) < 0)
                return false;
            const char *text = nullptr;
            // Both reads happen inside the conditions, which is why the prefix branch is empty.
            // The values of other keys are skipped, since an entry can be exited only once its
            // contents have been consumed.
            if (std::string(key) == "address" && sd_bus_message_read(m, "v", "s", &text) >= 0)
                a.address = text;
            else if (std::string(key) == "prefix" && sd_bus_message_read(m, "v", "u", &a.prefix) >= 0) {
            } else if (sd_bus_message_skip(m, "v") < 0)
                return false;
            if (sd_bus_message_exit_container(m) < 0)
                return false;
        }
        if (sd_bus_message_exit_container(m) < 0)
            return false;
        out->push_back(a);
    }
    return sd_bus_message_exit_container(m) >= 0;
}

// The value at the message's position (inside its variant); false for a type not kept
// (passed over) or a malformed one.
bool readValue(sd_bus_message *m, const char *contents, SettingValue *out)
{
    const std::string type = contents;
    if (type == "s" || type == "o") {
        const char *v = nullptr;
        if (sd_bus_message_read_basic(m, type[0], &v) < 0)
            return false;
        *out = std::string(v);
    } else if (type == "y") {
        uint8_t v = 0;
        if (sd_bus_message_read_basic(m, 'y', &v) < 0)
            return false;
        *out = uint32_t{v};
    } else if (type == "u") {
        uint32_t v = 0;
        if (sd_bus_message_read_basic(m, 'u', &v) < 0)
            return false;
        *out = v;
    } else if (type == "b") {
        int v = 0;
        if (sd_bus_message_read_basic(m, 'b', &v) < 0)
            return false;
        *out = v != 0;
    } else if (type == "ay" || type == "au") {
        const void *data = nullptr;
        size_t size = 0;
        if (sd_bus_message_read_array(m, type[1], &data, &size) < 0)
            return false;
        if (type == "ay")
            *out = std::vector<uint8_t>(static_cast<const uint8_t *>(data), static_cast<const uint8_t *>(data) + size);
        else
            *out = std::vector<uint32_t>(static_cast<const uint32_t *>(data),
                                         static_cast<const uint32_t *>(data) + size / 4);
    } else if (type == "as") {
        std::vector<std::string> texts;
        if (!readTexts(m, 's', &texts))
            return false;
        *out = std::move(texts);
    } else if (type == "aa{sv}") {
        std::vector<Address> addresses;
        if (!readAddresses(m, &addresses))
            return false;
        *out = std::move(addresses);
    } else {
        sd_bus_message_skip(m, contents); // a type not kept
        return false;
    }
    return true;
}

// The entries of an a{sv} whose array is entered already, up to its end (exited).
bool readEntries(sd_bus_message *m, Setting *out)
{
    while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
        const char *key = nullptr;
        char type = 0;
        const char *contents = nullptr;
        // The peek supplies the signature inside the variant, which entering it requires and by
        // which readValue picks the type.
        if (sd_bus_message_read_basic(m, 's', &key) < 0 || sd_bus_message_peek_type(m, &type, &contents) < 0 ||
            sd_bus_message_enter_container(m, 'v', contents) < 0)
            return false;
        SettingValue value;
        // A value that is not kept only leaves its key out; it does not fail the whole dictionary.
        if (readValue(m, contents, &value))
            (*out)[key] = std::move(value);
        // The first exit leaves the variant, the second the dictionary entry.
        if (sd_bus_message_exit_container(m) < 0 || sd_bus_message_exit_container(m) < 0)
            return false;
    }
    return sd_bus_message_exit_container(m) >= 0;
}

} // namespace

bool readDictionary(sd_bus_message *m, Setting *out)
{
    return sd_bus_message_enter_container(m, 'a', "{sv}") >= 0 && readEntries(m, out);
}

// Builds the nested a{sa{sv}}: an outer entry for each setting name, holding an array with an
// entry for each key. Every step runs only while r is not negative, so the first error passes
// through the remaining loops unchanged.
int appendSettings(sd_bus_message *m, const ConnectionSettings &settings)
{
    int r = sd_bus_message_open_container(m, 'a', "{sa{sv}}");
    for (const auto &[name, setting] : settings) {
        if (r >= 0)
            r = sd_bus_message_open_container(m, 'e', "sa{sv}");
        if (r >= 0)
            r = sd_bus_message_append_basic(m, 's', name.c_str());
        if (r >= 0)
            r = sd_bus_message_open_container(m, 'a', "{sv}");
        for (const auto &[key, value] : setting) {
            if (r >= 0)
                r = sd_bus_message_open_container(m, 'e', "sv");
            if (r >= 0)
                r = sd_bus_message_append_basic(m, 's', key.c_str());
            if (r >= 0)
                r = appendValue(m, value);
            if (r >= 0)
                r = sd_bus_message_close_container(m);
        }
        // Closes the setting's a{sv}; the close after it ends the entry that pairs it with its
        // name.
        if (r >= 0)
            r = sd_bus_message_close_container(m);
        if (r >= 0)
            r = sd_bus_message_close_container(m);
    }
    return r < 0 ? r : sd_bus_message_close_container(m);
}

bool readSettings(sd_bus_message *m, ConnectionSettings *out)
{
    if (sd_bus_message_enter_container(m, 'a', "{sa{sv}}") < 0)
        return false;
    while (sd_bus_message_enter_container(m, 'e', "sa{sv}") > 0) {
        const char *name = nullptr;
        if (sd_bus_message_read_basic(m, 's', &name) < 0)
            return false;
        // Indexing by name creates the group even when its dictionary is empty. Entries already in
        // out under the same keys are overwritten, others stay.
        if (!readDictionary(m, &(*out)[name]) || sd_bus_message_exit_container(m) < 0)
            return false;
    }
    return sd_bus_message_exit_container(m) >= 0;
}

} // namespace wlandrv::nm
