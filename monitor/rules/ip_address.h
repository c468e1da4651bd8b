// IP address entry: the rules of the twenty octet fields of the TCP/IP page, the
// dotted-quad texts and the address/mask check. The widgets only apply the decisions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wlan_records.h"

namespace monitor {

inline constexpr char kIpErrorCaption[] = "Error";
inline constexpr char kLoopbackMessage[] =
    "IP address starting with 127 are not valid because they are reserved for loopback address. Please "
    "specify some\n other valid value between 1 and 223.";
inline constexpr char kNoAddressMessage[] = "The adapter requires at least one IP address. Please enter one.";
inline constexpr char kNoMaskMessage[] =
    "You have entered an address that is missing its subnet mask. Please add a subnet mask.";
inline constexpr char kInvalidMaskMessage[] = "You entered an invalid subnet mask. Please enter a valid mask.";
inline constexpr char kInvalidAddressOrMaskMessage[] = "Invalid IP or subnet mask address.";
inline constexpr char kNetworkPortionMessage[] =
    "The combination of IP address and subnet mask is invalid. All of the bits in the network address "
    "portion of the IP\naddress are set to 0. Please enter a valid combination of IP address and subnet mask.";
inline constexpr char kHostPortionMessage[] =
    "The combination of IP address and subnet mask is invalid. All of the bits in the host address portion "
    "of the IP\naddress are set to 0. Please enter a valid combination of IP address and subnet mask.";

using Octets = std::array<uint8_t, 4>;

// The five addresses of the page, in field-table order, and one octet field of them.
enum class AddressKind { IpAddress, SubnetMask, Gateway, Dns1, Dns2 };
inline constexpr int kAddressCount = 5;
struct OctetField {
    AddressKind address;
    int position; // 1..4
};
using AddressFieldTexts = std::array<std::array<std::string, 4>, kAddressCount>;

// "%3d": the program writes octets right-aligned in three characters.
std::string OctetFieldText(int value);

// Outcome of a range check: on failure the field is reset to the violated bound and
// focused, and the message is shown (caption "Error", warning icon).
struct RangeCheck {
    bool ok = true;
    std::string resetText;
    std::string message;
};
RangeCheck CheckOctetRange(int max, std::string_view text, int min);

Octets ParseDottedQuad(std::string_view text);
std::string FormatDottedQuad(const Octets &octets);
// The messages the address/mask combination earns, in order; none when it is valid.
// The host part is taken under the whole mask: all zeros or all ones are refused.
std::vector<std::string> ValidateAddressAndMask(const Octets &address, const Octets &mask);

// What a key press or leaving a field does. The key is handled by the field only when
// accepted; otherwise the field text is replaced when setText is set, with the caret at
// `caret` (-1: after the last character).
enum class FocusMove { Stay, Next, PreviousAtEnd };
struct OctetDecision {
    bool accept = false;
    bool setText = false;
    std::string text;
    std::string message; // empty: no message
    FocusMove focus = FocusMove::Stay;
    int caret = -1;
};
// A field as a key finds it: a typed digit replaces the selection when there is one,
// else it goes in at the caret (-1: after the last character).
struct OctetFieldState {
    std::string text;
    int selectionStart = -1; // -1: nothing selected
    int selectionLength = 0;
    int caret = -1;
    // The focus just arrived from a full field: a "." typed out of habit stays here.
    bool enteredByFullField = false;
};
// A digit always ends in the field or in a message: none is dropped without a word.
OctetDecision OctetKeyPress(OctetField field, const OctetFieldState &state, char key);
OctetDecision OctetExit(OctetField field, std::string_view fieldText);

// Clicking a mask field: the default mask 255.255.255.0 when an address was typed and
// the mask is empty; false leaves the mask fields alone.
bool DefaultMaskApplies(const std::array<std::string, 4> &address, const std::array<std::string, 4> &mask);
std::array<std::string, 4> DefaultMaskFieldTexts();

// The twenty field texts of a profile's static TCP/IP settings.
AddressFieldTexts FillAddressFields(const WLAN_Ip_Address_Info &ip);
// Copies the page into the profile (SetIP, DHCP flag and the address texts).
void CollectTcpIpPage(WLAN_Profile_Ex &profile, bool dhcp, const AddressFieldTexts &fields);
// The messages Next shows before leaving the page with a static address; none: it may leave.
std::vector<std::string> ValidateTcpIpPage(const AddressFieldTexts &fields);

} // namespace monitor
