// The world wlandrv simulates: the card's identity, the networks in range and the
// card's first TCP/IP settings, read from a small line-oriented text format
// (described in README.md, "The simulated adapter: wlandrv").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wlandrv {

using Mac = std::array<uint8_t, 6>;

// Enough for any survey, and a BSSID list that fits one protocol frame.
constexpr size_t kMaxNetworks = 256;

struct Network {
    std::string ssid;
    Mac bssid{};
    uint32_t frequencyMhz = 2437;
    int32_t rssiDbm = -50;
    bool adhoc = false;
    std::vector<uint8_t> wepKey; // empty: open network; else 5, 13 or 16 bytes
    std::vector<uint8_t> rates;  // 500 kbit/s units, top bit marks basic rates, at most 8
    uint16_t beaconPeriod = 100;
    uint32_t subnet = 0; // host order network address for DHCP leases; 0: no DHCP server
    uint8_t prefixLength = 24;
    bool hidden = false;     // beacons carry no name
    bool keyUnknown = false; // a real access point that asks for a key we are not told
    uint8_t wpa = 0;         // a WLAN_SECURITY_* kind above WEP; 0: WEP or open by wepKey
    std::string passphrase;  // of a WPA2/WPA3-Personal network: 8..63 printable ASCII

    // The WLAN_SECURITY_* kind the network announces.
    uint8_t security() const;
    bool privacy() const { return !wepKey.empty() || keyUnknown || wpa != 0; }
    bool fiveGhz() const { return frequencyMhz >= 4900; }
    bool turbo() const;
    bool ofdm24() const; // 2.4 GHz with 802.11g rates
};

struct CardIdentity {
    int variant = 4; // 4: dev_0013 (a/b/g), 2: dev_0012 (a/b)
    Mac mac{0x00, 0x0C, 0x41, 0x5A, 0x10, 0x01};
    std::string description = "Dual-Band Wireless Adapter";
    std::string provider = "Wavelet Labs";
    std::string instanceId = "{7A1C3E52-40B8-4F6D-9E21-5C8D0B6A3F17}";
    std::string driverVersion = "2.3.30.12";
};

struct TcpIpConfig {
    bool dhcp = true;
    std::string ip, mask, gateway;
    std::string dns; // comma separated
};

struct Scenario {
    CardIdentity card;
    std::vector<Network> networks;
    TcpIpConfig tcpip;
};

// A scenario file fits one control frame with room to spare.
constexpr size_t kMaxScenarioBytes = 60 * 1024;
// The card's description and provider fit the driver file and the library's texts.
constexpr size_t kMaxCardText = 255;

// Parses a scenario text; false with a message naming the line on the first error.
bool parseScenario(const std::string &text, Scenario *out, std::string *error);
// Reads a scenario file of at most kMaxScenarioBytes (an empty one is an empty text).
bool readScenarioText(const std::string &path, std::string *text, std::string *error);
bool loadScenarioFile(const std::string &path, Scenario *out, std::string *error);

// A made-up BSSID that no network uses yet: 02:00:00:00:<series>:<n>, carrying on into
// the next series byte past 255.
Mac unusedBssid(const std::vector<Network> &networks, uint8_t series);

// The built-in scenario's text (also the README's example).
const std::string &defaultScenarioText();
Scenario defaultScenario();

// Splits a line into words; "double quoted" words may hold blanks, \" and \\.
bool splitWords(const std::string &line, std::vector<std::string> *words, std::string *error);

// Applies "key=value" fields to a network (ssid excluded); false with a message.
bool applyNetworkFields(const std::vector<std::string> &fields, Network *network, std::string *error);

// Lower-level value readers shared with the control commands.
bool parseMac(const std::string &text, Mac *out);
bool parseIpv4(const std::string &text, uint32_t *out);
std::string formatMac(const Mac &mac);
std::string formatIpv4(uint32_t address);
uint32_t frequencyOfChannel(int channel); // 0 for a channel outside 1..14 and 34..165

} // namespace wlandrv
