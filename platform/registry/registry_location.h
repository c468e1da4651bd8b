// Where the store file lives and how it comes into being.
#pragma once

#include <string>

namespace wlanreg::detail {

// Makes the missing folders of the path (mode 0700) and an absent file (mode 0600), and
// checks that an existing path is a readable regular file. Returns "" or the cause.
std::string prepareStoreFile(const std::string &path);

} // namespace wlanreg::detail
