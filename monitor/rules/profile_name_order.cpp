#include "rules/profile_name_order.h"

#include <cwchar>
#include <cwctype>

namespace monitor {
namespace {

// A byte outside a valid UTF-8 sequence: a code point of its own that no letter has.
constexpr wchar_t kStrayByteBase = 0xDC00;

size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

// One code point from text[pos], pos moved past it.
wchar_t DecodeAt(std::string_view text, size_t &pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    const size_t length = lead < 0x80 ? 1 : SequenceLength(lead);
    if (lead >= 0x80 && (length == 1 || pos + length > text.size())) {
        ++pos;
        return static_cast<wchar_t>(kStrayByteBase + lead);
    }
    if (length == 1) {
        ++pos;
        return static_cast<wchar_t>(lead);
    }
    unsigned long code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return static_cast<wchar_t>(kStrayByteBase + lead);
        }
        code = (code << 6) | (next & 0x3F);
    }
    pos += length;
    return static_cast<wchar_t>(code);
}

} // namespace

ProfileNameOrder::ProfileNameOrder()
    : locale_(newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, "", nullptr))
{
    if (locale_ == nullptr)
        locale_ = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, "C", nullptr);
}

ProfileNameOrder::~ProfileNameOrder()
{
    if (locale_ != nullptr)
        freelocale(locale_);
}

std::wstring ProfileNameOrder::folded(std::string_view name) const
{
    std::wstring text;
    for (size_t pos = 0; pos < name.size();) {
        const wchar_t c = DecodeAt(name, pos);
        text += locale_ != nullptr ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale_)) : c;
    }
    return text;
}

bool ProfileNameOrder::before(std::string_view a, std::string_view b) const
{
    const std::wstring x = folded(a);
    const std::wstring y = folded(b);
    return (locale_ != nullptr ? wcscoll_l(x.c_str(), y.c_str(), locale_) : x.compare(y)) < 0;
}

} // namespace monitor
