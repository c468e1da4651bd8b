// Profile files (".cfg") as the profile import reads them.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "rules/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::vector<std::string> rowNames = {"Default", "Office", "Home"};
    monitor::ImportProfile(fuzzsupport::WriteInput("Profile.cfg", data, size), monitor::kDefaultProfileFileKey,
                           rowNames);
    return 0;
}
