// Key paths and names: splitting, validation and the case-folded form used for matching.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wlanreg::detail {

// "A\B\C" -> {"A","B","C"}; one leading and one trailing "\" are ignored, "" is the
// root. Empty parts, invalid names or more than kMaxKeyDepth parts give nullopt.
std::optional<std::vector<std::string>> splitKeyPath(const std::string &path);

// A name holds no control character (they would break the line-based text forms).
bool isValidName(const std::string &name);

// Matching form: ASCII letters upper-cased, every other byte kept.
std::string foldName(const std::string &name);

} // namespace wlanreg::detail
