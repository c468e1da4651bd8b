#include "tcpip/nic_library.h"

#include <dlfcn.h>

#include "base/library_loader.h"
#include "base/message_box.h"
#include "rules/nic_library_name.h"

namespace monitor {

NicLibrary::NicLibrary(std::vector<std::string> searchFolders)
    : searchFolders_(std::move(searchFolders))
{
}

bool NicLibrary::BindNicLibrary(int winVersion)
{
    // Once a library is bound, later calls succeed at once, whatever winVersion they pass.
    if (module_)
        return true;
    const std::string file = NicLibraryFileName(winVersion);
    module_ = LoadLibraryFrom(searchFolders_, file);
    if (!module_) {
        ShowMessage(QString::fromStdString("Can't Load " + file), "Load dll error", MessageIcon::Error);
        return false;
    }
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are a name and a type
#define MONITOR_NIC_RESOLVE(name, type)                                                                                \
    entry_.name = reinterpret_cast<std::type_identity_t<type>>(dlsym(module_, #name));
    // NOLINTEND(bugprone-macro-parentheses)
    MONITOR_NIC_ENTRY_POINTS(MONITOR_NIC_RESOLVE)
#undef MONITOR_NIC_RESOLVE
    return true;
}

} // namespace monitor
