#include "rules/ip_address.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "rules/record_text.h"

namespace monitor {
namespace {

// The first format takes the typed text as a string, the second the parsed number as an int; the
// arguments in CheckOctetRange must match these specifiers.
constexpr char kAboveRangeFormat[] = "%s is not a valid entry. Please specify a value between %d and %d.";
constexpr char kBelowRangeFormat[] = "%d is not a valid entry. Please specify a value between %d and %d.";
// The octets whose one bits all stand on the left: 240 is 11110000 and belongs here, 253 is
// 11111101 and does not.
constexpr uint8_t kMaskOctets[] = {255, 254, 252, 248, 240, 224, 192, 128, 0};

struct OctetRange {
    int min, max;
};

bool IsFirstOf(OctetField field, AddressKind address) { return field.position == 1 && field.address == address; }

// The first octet of the address and of the gateway: no 0, no loopback, at most 223.
bool IsHostFirstOctet(OctetField field)
{
    return IsFirstOf(field, AddressKind::IpAddress) || IsFirstOf(field, AddressKind::Gateway);
}

// This takes in the DNS addresses too, which IsHostFirstOctet leaves out: their first octet is
// held to 1..223 while typing, but OctetExit does not range-check it.
OctetRange TypingRange(OctetField field)
{
    if (field.position == 1 && field.address != AddressKind::SubnetMask)
        return {1, 223};
    return {0, 255};
}

std::string WithoutBlanks(std::string_view text)
{
    std::string kept;
    for (char c : text)
        if (c != ' ')
            kept += c;
    return kept;
}

// Decimal value as the C library reads it: leading blanks and a sign, then digits up
// to the first non-digit; no digits give 0. Saturates instead of overflowing.
long long DecimalValue(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    // Capping after each digit keeps the next multiplication by ten well inside long long, so the
    // number of digits does not matter: "99999999999" gives INT_MAX.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return negative ? -value : value;
}

template <typename... Args>
std::string Formatted(const char *format, Args... args)
{
    // A longer result is cut to 255 characters, which can only happen through the typed text
    // quoted in a range message.
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// These makers fill OctetDecision by position, so a change to the order of its members has to be
// repeated here.
OctetDecision Swallow(FocusMove focus = FocusMove::Stay) { return {false, false, "", "", focus, -1}; }
OctetDecision Accept() { return {true, false, "", "", FocusMove::Stay, -1}; }
OctetDecision SetText(std::string text, std::string message, FocusMove focus, int caret = -1)
{
    return {false, true, std::move(text), std::move(message), focus, caret};
}
OctetDecision FromFailedCheck(const RangeCheck &check)
{
    return SetText(check.resetText, check.message, FocusMove::Stay);
}

// The field's digits once the typed one is in: the selection replaced, else inserted at
// the caret; the program's alignment blanks are dropped, the caret follows the digit.
struct TypedDigit {
    std::string text;
    int caret;
};
// With " 12", the caret at 3 and key 5, the result is "125" with the caret at 3. With all three
// characters selected and key 7 it is "7" with the caret at 1.
TypedDigit WithDigit(const OctetFieldState &state, char key)
{
    std::string text = state.text;
    size_t at = state.caret < 0 ? text.size() : std::min<size_t>(static_cast<size_t>(state.caret), text.size());
    // A start past the end would make erase throw, so such a selection is ignored and the digit
    // goes in at the caret. A length past the end is harmless, as erase stops at the end of the
    // text.
    if (state.selectionStart >= 0 && static_cast<size_t>(state.selectionStart) <= text.size()) {
        at = static_cast<size_t>(state.selectionStart);
        text.erase(at, static_cast<size_t>(std::max(state.selectionLength, 0)));
    }
    text.insert(at, 1, key);
    // The caret is counted without blanks because the returned text has none: key 2 typed at caret
    // 1 of " 1" makes " 21", and the caret becomes 1 in "21".
    const int caret = static_cast<int>(WithoutBlanks(std::string_view(text).substr(0, at + 1)).size());
    return {WithoutBlanks(text), caret};
}

// The first octet lands in the highest byte, so network bits are the high bits and the inverted
// mask gives the host bits.
uint32_t AddressValue(const Octets &o)
{
    return static_cast<uint32_t>(o[0]) << 24 | static_cast<uint32_t>(o[1]) << 16 | static_cast<uint32_t>(o[2]) << 8 |
           o[3];
}

bool AnyNonBlank(const std::array<std::string, 4> &fields)
{
    return std::any_of(fields.begin(), fields.end(), [](const std::string &f) { return !WithoutBlanks(f).empty(); });
}

Octets FieldOctets(const std::array<std::string, 4> &fields)
{
    Octets octets{};
    // An empty field has no digits and counts as 0.
    for (size_t i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<uint8_t>(DecimalValue(WithoutBlanks(fields[i])) & 0xFF);
    return octets;
}

std::array<std::string, 4> QuadFieldTexts(std::string_view dotted)
{
    const Octets octets = ParseDottedQuad(dotted);
    std::array<std::string, 4> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = OctetFieldText(octets[i]);
    return texts;
}

const std::array<std::string, 4> &Fields(const AddressFieldTexts &fields, AddressKind address)
{
    // The enumerator serves as the index, so AddressKind and the list FillAddressFields returns
    // must keep the same order.
    return fields[static_cast<size_t>(address)];
}

} // namespace

std::string OctetFieldText(int value) { return Formatted("%3d", value); }

// With the range 1..223, "300" fails and resets to "223", and "0" fails and resets to "1". Blanks
// in front are skipped, so texts from OctetFieldText can be passed directly.
RangeCheck CheckOctetRange(int max, std::string_view text, int min)
{
    const long long value = DecimalValue(text);
    if (value > max)
        return {false, std::to_string(max), Formatted(kAboveRangeFormat, std::string(text).c_str(), min, max)};
    if (value < min)
        return {false, std::to_string(min), Formatted(kBelowRangeFormat, static_cast<int>(value), min, max)};
    return {};
}

Octets ParseDottedQuad(std::string_view text)
{
    Octets octets{};
    int parts = 0;
    // The added dot lets the last part end like the others, so the loop needs no special case for
    // it.
    std::string rest = std::string(text.substr(0, text.find('\0'))) + ".";
    // A dot at position 0 means an empty part and ends the loop: "1..2.3" stops after one part and
    // therefore gives all zeros.
    for (size_t dot = rest.find('.'); dot != 0 && dot != std::string::npos; dot = rest.find('.')) {
        const long long value = DecimalValue(std::string_view(rest).substr(0, dot));
        if (parts < 4)
            octets[parts] = static_cast<uint8_t>(value & 0xFF);
        if (value > 255)
            return {};
        rest.erase(0, dot + 1);
        ++parts;
    }
    // Parts are counted beyond the fourth even though they are not stored, so "1.2.3.4.5" is
    // refused as well as "1.2.3".
    return parts == 4 ? octets : Octets{};
}

std::string FormatDottedQuad(const Octets &o) { return Formatted("%d.%d.%d.%d", o[0], o[1], o[2], o[3]); }

std::vector<std::string> ValidateAddressAndMask(const Octets &a, const Octets &m)
{
    for (size_t i = 0; i < m.size(); ++i) {
        const bool known = std::find(std::begin(kMaskOctets), std::end(kMaskOctets), m[i]) != std::end(kMaskOctets);
        if (!known || (i > 0 && m[i] != 0 && m[i - 1] != 255))
            return {kInvalidMaskMessage};
    }
    const uint32_t address = AddressValue(a);
    const uint32_t mask = AddressValue(m);
    const uint32_t hostBits = ~mask;
    std::vector<std::string> messages;
    if ((address & mask) == 0)
        messages.emplace_back(kNetworkPortionMessage);
    if ((address & hostBits) == 0)
        messages.emplace_back(kHostPortionMessage);
    else if ((address & hostBits) == hostBits)
        messages.emplace_back(kInvalidAddressOrMaskMessage); // the subnet's broadcast address
    return messages;
}

OctetDecision OctetKeyPress(OctetField field, const OctetFieldState &state, char key)
{
    const std::string typed = WithoutBlanks(state.text);
    if (key == '.')
        return Swallow(field.position < 4 && !state.enteredByFullField ? FocusMove::Next : FocusMove::Stay);
    if (key == '\b') {
        if (field.position == 1 || !typed.empty())
            return Accept();
        return Swallow(FocusMove::PreviousAtEnd);
    }
    if (key < '0' || key > '9')
        return Swallow();
    const TypedDigit digit = WithDigit(state, key);
    std::string t = digit.text;
    const OctetRange range = field.position == 4 ? OctetRange{0, 255} : TypingRange(field);
    if (t.size() > 3) {
        const RangeCheck check = CheckOctetRange(range.max, t, range.min);
        if (!check.ok)
            return FromFailedCheck(check);
        t = std::to_string(DecimalValue(t)); // leading zeros dropped
    }
    if (t.size() < 3)
        return SetText(t, "", FocusMove::Stay, t == digit.text ? digit.caret : -1);
    const RangeCheck check = CheckOctetRange(range.max, t, range.min);
    if (!check.ok)
        return FromFailedCheck(check);
    if (field.position == 4)
        return SetText(t, "", FocusMove::Stay);
    // The first part of an address is above 0 (the mask's range holds 0: refused silently).
    if (field.position == 1 && DecimalValue(t) == 0)
        return Swallow();
    if (IsHostFirstOctet(field) && DecimalValue(t) == 127)
        return SetText("1", kLoopbackMessage, FocusMove::Stay);
    return SetText(t, "", FocusMove::Next);
}

OctetDecision OctetExit(OctetField field, std::string_view fieldText)
{
    const std::string typed = WithoutBlanks(fieldText);
    // Returns before the range check, so an empty first octet becomes 0 without a message.
    if (typed.empty())
        return SetText(OctetFieldText(0), "", FocusMove::Stay);
    const bool isAddressFirst = IsFirstOf(field, AddressKind::IpAddress);
    // Three characters mean the text is already aligned or was checked while typing, so it stays.
    // The address's first octet counts digits only, so an aligned "  0" there is still checked.
    if ((isAddressFirst ? typed.size() : fieldText.size()) > 2)
        return Swallow();
    const std::string aligned = OctetFieldText(static_cast<int>(DecimalValue(typed)));
    if (IsHostFirstOctet(field)) {
        // At most two digits get this far, so for typed digits only the lower bound can fail: "0"
        // is reset to "1".
        const RangeCheck check = CheckOctetRange(223, aligned, 1);
        if (!check.ok)
            return FromFailedCheck(check);
    }
    return SetText(aligned, "", FocusMove::Stay);
}

bool DefaultMaskApplies(const std::array<std::string, 4> &address, const std::array<std::string, 4> &mask)
{
    return AnyNonBlank(address) && !AnyNonBlank(mask);
}

std::array<std::string, 4> DefaultMaskFieldTexts() { return {"255", "255", "255", OctetFieldText(0)}; }

AddressFieldTexts FillAddressFields(const WLAN_Ip_Address_Info &ip)
{
    const std::string dns = TextOfField(ip.cDnsServer);
    const size_t comma = dns.find(',');
    std::string dns1 = dns.empty() ? "0.0.0.0" : dns;
    std::string dns2 = "0.0.0.0";
    if (comma != std::string::npos && comma > 0) {
        dns1 = dns.substr(0, comma);
        dns2 = dns.substr(comma + 1);
    }
    return {QuadFieldTexts(TextOfField(ip.cIpAddress)), QuadFieldTexts(TextOfField(ip.cNetMask)),
            QuadFieldTexts(TextOfField(ip.cGateway)), QuadFieldTexts(dns1), QuadFieldTexts(dns2)};
}

void CollectTcpIpPage(WLAN_Profile_Ex &profile, bool dhcp, const AddressFieldTexts &fields)
{
    WLAN_Ip_Address_Info &ip = profile.Ip;
    profile.SetIP = 1;
    ip.blDhcpEnabled = dhcp ? 1 : 0;
    // Under DHCP only the DNS texts are replaced by zeros; address, mask and gateway are still
    // taken from the fields. The comma form is the one FillAddressFields splits.
    if (dhcp)
        CopyToField(ip.cDnsServer, "0.0.0.0,0.0.0.0");
    const auto dotted = [&](AddressKind address) { return FormatDottedQuad(FieldOctets(Fields(fields, address))); };
    CopyToField(ip.cIpAddress, dotted(AddressKind::IpAddress));
    CopyToField(ip.cNetMask, dotted(AddressKind::SubnetMask));
    CopyToField(ip.cGateway, dotted(AddressKind::Gateway));
    CopyToField(ip.cDhcpServer, "0.0.0.0");
    if (!dhcp)
        CopyToField(ip.cDnsServer, dotted(AddressKind::Dns1) + "," + dotted(AddressKind::Dns2));
}

std::vector<std::string> ValidateTcpIpPage(const AddressFieldTexts &fields)
{
    // Only the first missing item is reported. One filled octet is enough to pass these two tests;
    // the empty ones then count as 0 in the mask check.
    if (!AnyNonBlank(Fields(fields, AddressKind::IpAddress)))
        return {kNoAddressMessage};
    if (!AnyNonBlank(Fields(fields, AddressKind::SubnetMask)))
        return {kNoMaskMessage};
    return ValidateAddressAndMask(FieldOctets(Fields(fields, AddressKind::IpAddress)),
                                  FieldOctets(Fields(fields, AddressKind::SubnetMask)));
}

} // namespace monitor
