#include "adapter/adapter_library.h"

#include <dlfcn.h>

#include "base/library_loader.h"

namespace monitor {
namespace {

struct DeviceTypeFile {
    int deviceType;
    const char *file;
};

constexpr DeviceTypeFile kDeviceTypeFiles[] = {
    {0, "libvexalin.so"}, {1, "liborlo.so"},   {2, "libtamin.so"},
    {3, "libtaminab.so"}, {4, "libbrevoc.so"}, {99, "librbivand.so"},
};

template <class Function>
bool Resolve(void *module, const char *name, Function &slot)
{
    slot = reinterpret_cast<Function>(dlsym(module, name));
    return slot != nullptr;
}

} // namespace

std::string AdapterLibraryFile(int deviceType)
{
    // Type 3 gives libtaminab.so; an unlisted type such as 5 gives an empty name, which makes the
    // binding fail before any load.
    for (const DeviceTypeFile &entry : kDeviceTypeFiles)
        if (entry.deviceType == deviceType)
            return entry.file;
    return {};
}

AdapterLibrary::AdapterLibrary(std::vector<std::string> searchFolders)
    : searchFolders_(std::move(searchFolders))
{
}

bool AdapterLibrary::BindAdapterLibrary(int deviceType)
{
    bound_ = false;
    const std::string file = AdapterLibraryFile(deviceType);
    if (file.empty())
        return false;
    void *module = LoadLibraryFrom(searchFolders_, file);
    if (!module)
        return false;
    // Resolved aside, so a failed binding leaves no half-filled table. Entries of an
    // earlier binding stay valid because no library is unloaded.
    AdapterEntryPoints resolved;
    bool complete = true;
#define MONITOR_ENTRY_RESOLVE(name) complete = Resolve(module, #name, resolved.name) && complete;
    MONITOR_ADAPTER_ENTRY_POINTS(MONITOR_ENTRY_RESOLVE)
#undef MONITOR_ENTRY_RESOLVE
#define MONITOR_OPTIONAL_RESOLVE(name) Resolve(module, #name, resolved.name);
    MONITOR_ADAPTER_OPTIONAL_ENTRY_POINTS(MONITOR_OPTIONAL_RESOLVE)
#undef MONITOR_OPTIONAL_RESOLVE
    if (complete)
        entry_ = resolved;
    bound_ = complete;
    return bound_;
}

} // namespace monitor
