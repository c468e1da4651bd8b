#include "core/adapter_library.h"

#include <dlfcn.h>

#include <chrono>
#include <mutex>

#include "core/library_loader.h"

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

// The library keeps one request block and shared buffers for one caller at a time,
// while the power and animation threads read the status beside the user-interface
// thread: every call holds this lock. It is recursive because the library's survey
// wait processes window messages, whose handlers call it again. A caller that waits
// longer than any survey gets a failed call, so no thread waits on one that is stuck.
std::recursive_timed_mutex &CallLock()
{
    static std::recursive_timed_mutex lock;
    return lock;
}

constexpr std::chrono::seconds kCallWait{10};

// The library's own entry points, behind the serialising ones handed out.
AdapterEntryPoints &LibraryEntries()
{
    static AdapterEntryPoints entries;
    return entries;
}

template <auto Entry, class Result, class... Args>
Result SerialisedCall(Args... args)
{
    std::unique_lock lock(CallLock(), std::defer_lock);
    if (!lock.try_lock_for(kCallWait))
        return Result{};
    return (LibraryEntries().*Entry)(args...);
}

template <auto Entry, class Result, class... Args>
constexpr auto Serialised(Result (*)(Args...))
{
    return &SerialisedCall<Entry, Result, Args...>;
}

template <class Function>
bool Resolve(void *module, const char *name, Function &slot)
{
    slot = reinterpret_cast<Function>(dlsym(module, name));
    return slot != nullptr;
}

} // namespace

std::string AdapterLibraryFile(int deviceType)
{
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
    // Resolved aside and taken whole under the call lock: worker threads may be calling
    // through the table, and entries of an earlier binding stay valid because no
    // library is unloaded. The process has one adapter library: the last binding serves.
    AdapterEntryPoints resolved;
    bool complete = true;
#define MONITOR_ENTRY_RESOLVE(name) complete = Resolve(module, #name, resolved.name) && complete;
    MONITOR_ADAPTER_ENTRY_POINTS(MONITOR_ENTRY_RESOLVE)
#undef MONITOR_ENTRY_RESOLVE
    if (complete) {
        std::lock_guard lock(CallLock());
        LibraryEntries() = resolved;
#define MONITOR_ENTRY_SERIALISE(name) entry_.name = Serialised<&AdapterEntryPoints::name>(resolved.name);
        MONITOR_ADAPTER_ENTRY_POINTS(MONITOR_ENTRY_SERIALISE)
#undef MONITOR_ENTRY_SERIALISE
    }
    bound_ = complete;
    return bound_;
}

} // namespace monitor
