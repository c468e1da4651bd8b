// ".reg" files as `wlanreg import` reads them. A file that reads must write back as a
// file that reads to the same tree.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "reg_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::vector<wlanreg::KeyValues> tree;
    std::string error;
    if (!wlanreg::parseRegText(text, &tree, &error))
        return 0;
    std::vector<wlanreg::KeyValues> again;
    if (!wlanreg::parseRegText(wlanreg::formatRegText(tree), &again, &error) || again != tree) {
        std::fprintf(stderr, "the written file does not read back: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
