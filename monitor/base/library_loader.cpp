/*
 * Tries dlopen on the file in one folder after another.
 */
#include "base/library_loader.h"

#include <dlfcn.h>

namespace monitor {

void *LoadLibraryFrom(const std::vector<std::string> &folders, const std::string &file)
{
    for (const std::string &folder : folders) {
        const std::string path = folder.empty() ? file : folder + "/" + file;
        // With RTLD_NOW a library with unresolved symbols fails here, and the next folder gets its
        // turn.
        if (void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return module;
    }
    return nullptr;
}

} // namespace monitor
