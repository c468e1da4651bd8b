// Text that leaves the programs for a terminal or a log: names that come from the air or
// from a file must not drive the terminal, so control characters are shown escaped.
#pragma once

#include <string>
#include <string_view>

namespace wlanfiles {

// The bytes as valid UTF-8: every byte that is not part of a valid UTF-8 sequence
// becomes the text "\xHH".
std::string Utf8WithEscapes(std::string_view bytes);

// As above, and every control character (C0, DEL and the C1 range U+0080..U+009F) is
// shown as "\xHH" or "\u00HH" instead of reaching the terminal.
std::string TerminalText(std::string_view bytes);

} // namespace wlanfiles
