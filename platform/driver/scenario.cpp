#include "scenario.h"

#include <algorithm>
#include <arpa/inet.h>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "wlan_security.h"

namespace wlandrv {

namespace {

// 802.11b rates: 1, 2, 5.5 and 11 Mbit/s.
bool isDsssRate(uint8_t rate)
{
    // Drops the basic-rate mark before comparing: 0x8B becomes 11, which is 5.5 Mbit/s.
    const uint8_t v = rate & 0x7F;
    return v == 2 || v == 4 || v == 11 || v == 22;
}

} // namespace

uint8_t Network::security() const
{
    if (wpa != 0)
        return wpa;
    return privacy() ? WLAN_SECURITY_WEP : WLAN_SECURITY_OPEN;
}

bool Network::turbo() const { return WLAN_IsTurboFrequency(frequencyMhz) != 0; }

// One rate outside the 802.11b set is enough; an empty list gives false.
bool Network::ofdm24() const
{
    if (fiveGhz())
        return false;
    return std::any_of(rates.begin(), rates.end(), [](uint8_t r) { return !isDsssRate(r); });
}

namespace {

const std::string kDefaultScenario =
    R"(# wlandrv scenario: the card, its first TCP/IP settings and the networks in range.
card variant=4 mac=00:0C:41:5A:10:01 driver-version=2.3.30.12 description="Dual-Band Wireless Adapter"
tcpip dhcp
network "Harbor-G"     bssid=00:0C:41:A0:00:01 channel=6   rssi=-48 rates=1,2,5.5,11,6,12,24,54 subnet=192.168.10.0/24
network "Lab-WEP64"    bssid=00:0C:41:A0:00:02 channel=11  rssi=-61 wep=1A2B3C4D5E subnet=192.168.20.0/24
network "Atrium-A128"  bssid=00:0C:41:A0:00:03 channel=44  rssi=-55 wep=00112233445566778899AABBCC subnet=192.168.30.0/24
network "Annex-A"      bssid=00:0C:41:A0:00:04 channel=149 rssi=-66 subnet=192.168.40.0/24
network "Velocity-T"   bssid=00:0C:41:A0:00:05 channel=50  rssi=-58 subnet=192.168.50.0/24
network "Peer-Cell"    bssid=02:0C:41:B0:00:06 channel=1   rssi=-70 mode=adhoc rates=1,2,5.5,11
network "Quiet-Net"    bssid=00:0C:41:A0:00:07 channel=1   rssi=-52 hidden=yes subnet=192.168.70.0/24
network "Faraway"      bssid=00:0C:41:A0:00:08 channel=3   rssi=-87 rates=1,2,5.5,11 subnet=192.168.80.0/24
network "Home-WPA2"    bssid=00:0C:41:A0:00:09 channel=6   rssi=-57 security=wpa2 passphrase="correct horse battery" subnet=192.168.90.0/24
network "Studio-WPA3"  bssid=00:0C:41:A0:00:0A channel=36  rssi=-63 security=wpa3 passphrase="staple in the studio" subnet=192.168.100.0/24
)";

// Units of 500 kbit/s, with 0x80 marking basic rates: 0x96 is 0x80 + 22, or 11 Mbit/s. Only the
// 802.11b rates are marked here, whereas a rates= field also marks 6, 12 and 24, giving 0x8C where
// this list has 0x0C.
const std::vector<uint8_t> kRates24 = {0x82, 0x84, 0x8B, 0x96, 0x0C, 0x18, 0x30, 0x6C};
const std::vector<uint8_t> kRates5 = {0x8C, 0x12, 0x98, 0x24, 0xB0, 0x48, 0x60, 0x6C};

// The whole text must be the number: from_chars takes no leading blank or plus sign, stops at the
// first foreign character and reports overflow as an error. The target is left alone on failure.
bool parseInt(const std::string &text, long long lo, long long hi, long long *out)
{
    long long v = 0;
    const char *end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
    if (r.ec != std::errc() || r.ptr != end || v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

bool parseBool(const std::string &text, bool *out)
{
    if (text == "yes" || text == "on" || text == "1" || text == "true")
        return *out = true, true;
    if (text == "no" || text == "off" || text == "0" || text == "false")
        return *out = false, true;
    return false;
}

// Both digits of a pair must be consumed, so "1G" fails although from_chars reads its 1. An empty
// text succeeds with no bytes, so a caller that needs some must check the length.
bool parseHexBytes(const std::string &text, std::vector<uint8_t> *out)
{
    if (text.size() % 2 != 0)
        return false;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned v = 0;
        auto r = std::from_chars(text.data() + i, text.data() + i + 2, v, 16);
        if (r.ec != std::errc() || r.ptr != text.data() + i + 2)
            return false;
        bytes.push_back(static_cast<uint8_t>(v));
    }
    *out = std::move(bytes);
    return true;
}

// A plain decimal: digits, then at most one point with digits after it.
bool isPlainDecimal(const std::string &text)
{
    const size_t point = text.find('.');
    const auto digits = [](const std::string &part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return point == std::string::npos ? digits(text) : digits(text.substr(0, point)) && digits(text.substr(point + 1));
}

// Rates in Mbit/s ("1,2,5.5,11"); the 802.11b rates and 6, 12, 24 are basic rates.
bool parseRates(const std::string &text, std::vector<uint8_t> *out)
{
    std::vector<uint8_t> rates;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        // strtod alone would also take exponents, hexadecimal, "inf" and leading blanks.
        if (!isPlainDecimal(item))
            return false;
        const double mbit = std::strtod(item.c_str(), nullptr);
        // 63.5 Mbit/s is 127 units, the most that fits below the basic-rate bit.
        if (mbit <= 0 || mbit > 63.5)
            return false;
        const double units = mbit * 2;
        // Only multiples of 0.5 can be stored: 5.5 gives 11 units, while 5.7 gives 11.4 and is
        // refused.
        if (std::fabs(units - std::round(units)) > 1e-9)
            return false;
        const auto v = static_cast<uint8_t>(std::lround(units));
        const bool basic = v == 2 || v == 4 || v == 11 || v == 22 || v == 12 || v == 24 || v == 48;
        rates.push_back(static_cast<uint8_t>(basic ? v | 0x80 : v));
    }
    if (rates.empty() || rates.size() > 8)
        return false;
    *out = std::move(rates);
    return true;
}

bool parseSubnet(const std::string &text, uint32_t *subnet, uint8_t *prefix)
{
    if (text == "none")
        return *subnet = 0, true;
    const size_t slash = text.find('/');
    long long bits = 24;
    // These limits keep the shift below between 2 and 24; a shift by 32 would be undefined.
    if (slash != std::string::npos && !parseInt(text.substr(slash + 1), 8, 30, &bits))
        return false;
    uint32_t address = 0;
    if (!parseIpv4(text.substr(0, slash), &address))
        return false;
    const uint32_t mask = ~uint32_t{0} << (32 - bits);
    *subnet = address & mask;
    *prefix = static_cast<uint8_t>(bits);
    // 0 already means that there is no DHCP server, so an address that masks to it is refused.
    return *subnet != 0;
}

struct SecurityWord {
    const char *word;
    uint8_t kind;
};

constexpr SecurityWord kSecurityWords[] = {
    {"none", 0},
    {"wpa2", WLAN_SECURITY_WPA2},
    {"wpa3", WLAN_SECURITY_WPA3},
    {"wpa2+wpa3", WLAN_SECURITY_WPA2_WPA3},
    {"enterprise", WLAN_SECURITY_ENTERPRISE},
    {"owe", WLAN_SECURITY_OWE},
    {"wpa", WLAN_SECURITY_WPA1},
};

// A network's own pass phrase: 8..63 printable characters (the 64-hex key is derived).
bool isPassPhraseText(const std::string &text)
{
    return WLAN_CheckPassPhrase(text.data(), text.size(), WLAN_SECURITY_WPA3) == WLAN_PASS_PHRASE_OK;
}

bool parseSecurity(const std::string &text, uint8_t *out)
{
    for (const SecurityWord &entry : kSecurityWords)
        if (text == entry.word)
            return *out = entry.kind, true;
    return false;
}

bool splitField(const std::string &field, std::string *key, std::string *value)
{
    // Splits at the first equals sign, so the value may hold more of them or be empty.
    const size_t eq = field.find('=');
    if (eq == std::string::npos || eq == 0)
        return false;
    *key = field.substr(0, eq);
    *value = field.substr(eq + 1);
    return true;
}

// Texts that go into the registry and the driver file's version resource.
bool isCardText(const std::string &text)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 text
    // would be taken for control characters.
    return text.size() <= kMaxCardText && std::none_of(text.begin(), text.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
           });
}

bool applyCardField(const std::string &key, const std::string &value, CardIdentity *card)
{
    long long n = 0;
    if (key == "variant") {
        if (!parseInt(value, 2, 4, &n) || n == 3)
            return false;
        card->variant = static_cast<int>(n);
    } else if (key == "mac") {
        return parseMac(value, &card->mac);
    } else if (key == "description" || key == "provider") {
        if (!isCardText(value))
            return false;
        (key == "description" ? card->description : card->provider) = value;
    } else if (key == "instance") {
        if (value.empty() || value.size() >= 60 || value.find('\\') != std::string::npos)
            return false;
        card->instanceId = value;
    } else if (key == "driver-version") {
        if (value.empty() || value.size() >= 64)
            return false;
        card->driverVersion = value;
    } else {
        return false;
    }
    return true;
}

bool applyCardFields(const std::vector<std::string> &fields, CardIdentity *card, std::string *error)
{
    // Fields go straight into card, so a second card line changes only what it names. Those before
    // a bad field stay applied, which does no harm because parseScenario discards its Scenario on
    // an error.
    for (const auto &field : fields) {
        std::string key, value;
        if (!splitField(field, &key, &value) || !applyCardField(key, value, card)) {
            // A refused text is not repeated: it may be long or hold control characters.
            const bool text = key == "description" || key == "provider";
            *error = text ? "bad card " + key + ": at most " + std::to_string(kMaxCardText) +
                                " bytes, no line breaks or control characters"
                          : "bad card field '" + field + "'";
            return false;
        }
    }
    return true;
}

bool applyTcpIp(const std::vector<std::string> &words, TcpIpConfig *tcpip, std::string *error)
{
    if (words.size() < 2 || (words[1] != "dhcp" && words[1] != "static")) {
        *error = "tcpip needs 'dhcp' or 'static ip=... mask=... [gateway=...] [dns=...]'";
        return false;
    }
    // A fresh value replaces the old one whole, so a second tcpip line inherits nothing from the
    // first.
    TcpIpConfig next;
    next.dhcp = words[1] == "dhcp";
    for (size_t i = 2; i < words.size(); ++i) {
        std::string key, value;
        uint32_t address = 0;
        bool ok = splitField(words[i], &key, &value);
        if (ok && key == "dns") {
            next.dns = value;
        } else if (ok && (key == "ip" || key == "mask" || key == "gateway") && parseIpv4(value, &address)) {
            (key == "ip" ? next.ip : key == "mask" ? next.mask : next.gateway) = value;
        } else {
            *error = "bad tcpip field '" + words[i] + "'";
            return false;
        }
    }
    if (!next.dhcp && (next.ip.empty() || next.mask.empty())) {
        *error = "a static tcpip setting needs ip= and mask=";
        return false;
    }
    *tcpip = next;
    return true;
}

} // namespace

// Quotes may open and close inside a word: description="Dual-Band Wireless Adapter" becomes one
// word without its quotes. A lone "" gives an empty word, and a blank line gives no words at all,
// so a caller must not take words[0] for granted.
bool splitWords(const std::string &line, std::vector<std::string> *words, std::string *error)
{
    words->clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
            const char c = line[i++];
            if (c == '"') {
                quoted = !quoted;
            } else if (quoted && c == '\\' && i < line.size()) {
                // Takes the next character literally, whatever it is. A backslash outside quotes
                // is an ordinary character.
                word += line[i++];
            } else {
                word += c;
            }
        }
        if (quoted) {
            *error = "unterminated quote";
            return false;
        }
        words->push_back(word);
    }
    return true;
}

namespace {

bool applyNetworkField(const std::string &key, const std::string &value, Network *network)
{
    long long n = 0;
    if (key == "bssid")
        return parseMac(value, &network->bssid);
    if (key == "channel") {
        const uint32_t mhz = parseInt(value, 1, 165, &n) ? frequencyOfChannel(static_cast<int>(n)) : 0;
        if (WLAN_ChannelFrequencyIndex(mhz) < 0)
            return false;
        network->frequencyMhz = mhz;
    } else if (key == "frequency") {
        if (!parseInt(value, 2412, 5825, &n) || WLAN_ChannelFrequencyIndex(static_cast<uint32_t>(n)) < 0)
            return false;
        network->frequencyMhz = static_cast<uint32_t>(n);
    } else if (key == "rssi") {
        if (!parseInt(value, -120, 0, &n))
            return false;
        network->rssiDbm = static_cast<int32_t>(n);
    } else if (key == "mode") {
        if (value != "infrastructure" && value != "adhoc")
            return false;
        network->adhoc = value == "adhoc";
    } else if (key == "wep") {
        std::vector<uint8_t> bytes;
        if (value != "none" &&
            !(parseHexBytes(value, &bytes) && (bytes.size() == 5 || bytes.size() == 13 || bytes.size() == 16)))
            return false;
        network->wepKey = bytes;
    } else if (key == "rates") {
        return parseRates(value, &network->rates);
    } else if (key == "beacon") {
        if (!parseInt(value, 1, 65535, &n))
            return false;
        network->beaconPeriod = static_cast<uint16_t>(n);
    } else if (key == "subnet") {
        return parseSubnet(value, &network->subnet, &network->prefixLength);
    } else if (key == "hidden") {
        return parseBool(value, &network->hidden);
    } else if (key == "security") {
        return parseSecurity(value, &network->wpa);
    } else if (key == "passphrase") {
        if (!isPassPhraseText(value))
            return false;
        network->passphrase = value;
    } else {
        return false;
    }
    return true;
}

} // namespace

bool applyNetworkFields(const std::vector<std::string> &fields, Network *network, std::string *error)
{
    bool ratesGiven = false;
    for (const auto &field : fields) {
        std::string key, value;
        if (!splitField(field, &key, &value) || !applyNetworkField(key, value, network)) {
            *error = "bad network field '" + field + "'";
            return false;
        }
        ratesGiven = ratesGiven || key == "rates";
    }
    if (WLAN_SecurityUsesPassPhrase(network->wpa) && network->passphrase.empty()) {
        *error = "a WPA2 or WPA3 network needs passphrase=\"8 to 63 characters\"";
        return false;
    }
    if (network->wpa != 0 && !network->wepKey.empty()) {
        *error = "a network has either a WEP key or security=";
        return false;
    }
    const bool dsss = std::any_of(network->rates.begin(), network->rates.end(), isDsssRate);
    if (network->fiveGhz() && dsss && ratesGiven) {
        *error = "802.11b rates on a 5 GHz channel";
        return false;
    }
    // A network without rates, or one moved to 5 GHz with its 802.11b rates, gets its band's.
    if (network->rates.empty() || (network->fiveGhz() && dsss))
        network->rates = network->fiveGhz() ? kRates5 : kRates24;
    return true;
}

bool parseScenario(const std::string &text, Scenario *out, std::string *error)
{
    // Filled here and moved out at the end, so the caller's value survives an error.
    Scenario scenario;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> words;
        std::string why;
        const size_t hash = line.find_first_not_of(" \t\r");
        // A # opens a comment only as the first visible character. Skipping blank lines here also
        // guarantees that a line splitWords accepts has a words[0].
        if (hash == std::string::npos || line[hash] == '#')
            continue;
        bool ok = splitWords(line, &words, &why);
        if (ok && words[0] == "card") {
            ok = applyCardFields({words.begin() + 1, words.end()}, &scenario.card, &why);
        } else if (ok && words[0] == "tcpip") {
            ok = applyTcpIp(words, &scenario.tcpip, &why);
        } else if (ok && words[0] == "network") {
            Network net;
            ok = words.size() >= 2 && !words[1].empty() && words[1].size() <= 32;
            if (!ok)
                why = "a network needs a name of 1 to 32 characters";
            if (ok && scenario.networks.size() >= kMaxNetworks)
                ok = false, why = "more than " + std::to_string(kMaxNetworks) + " networks";
            net.ssid = ok ? words[1] : "";
            // Set before the fields are applied, so bssid= overrides it. If the very first network
            // names none, it gets 02:00:00:00:00:01.
            net.bssid = unusedBssid(scenario.networks, 0);
            // ok is tested first because words may hold only one element, and begin() + 2 would
            // then lie past the end.
            ok = ok && applyNetworkFields({words.begin() + 2, words.end()}, &net, &why);
            for (const auto &other : scenario.networks)
                if (ok && other.bssid == net.bssid)
                    ok = false, why = "BSSID " + formatMac(net.bssid) + " used twice";
            if (ok)
                scenario.networks.push_back(net);
        } else if (ok) {
            ok = false;
            why = "unknown line '" + words[0] + "' (card, tcpip or network)";
        }
        // number also counts blank lines and comments, so it matches what an editor shows.
        if (!ok) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    *out = std::move(scenario);
    return true;
}

bool readScenarioText(const std::string &path, std::string *text, std::string *error)
{
    std::ifstream file(path, std::ios::binary);
    // One byte past the limit tells a file that is too large, whatever kind of file it is.
    std::string bytes(kMaxScenarioBytes + 1, '\0');
    // A file within the limit ends before the buffer is full, which sets failbit together with
    // eofbit.
    if (file)
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Failure without end of file is therefore the real error; it also covers a file that did not
    // open.
    if (!file && !file.eof()) {
        *error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    bytes.resize(static_cast<size_t>(file.gcount()));
    if (bytes.size() > kMaxScenarioBytes) {
        *error = path + " is larger than " + std::to_string(kMaxScenarioBytes) + " bytes, the most a scenario holds";
        return false;
    }
    *text = std::move(bytes);
    return true;
}

bool loadScenarioFile(const std::string &path, Scenario *out, std::string *error)
{
    std::string text;
    if (!readScenarioText(path, &text, error))
        return false;
    // Messages from reading already name the path; those from parsing begin with the line number
    // and get it here.
    if (!parseScenario(text, out, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

const std::string &defaultScenarioText() { return kDefaultScenario; }

Scenario defaultScenario()
{
    // Were the text refused, s would keep its defaults and have no networks, because parseScenario
    // writes it only on success.
    Scenario s;
    std::string error;
    parseScenario(kDefaultScenario, &s, &error); // the built-in text is checked by the tests
    return s;
}

Mac unusedBssid(const std::vector<Network> &networks, uint8_t series)
{
    // The count plus one is usually free at once; the loop steps past numbers already in use. With
    // 255 networks and series 0, n starts at 256, which gives 02:00:00:00:01:00.
    for (size_t n = networks.size() + 1;; ++n) {
        // A first byte of 0x02 marks a locally administered unicast address, so it stays out of
        // the ranges assigned to manufacturers.
        const Mac mac{0x02, 0x00, 0x00, 0x00, static_cast<uint8_t>(series + (n >> 8)), static_cast<uint8_t>(n)};
        if (std::none_of(networks.begin(), networks.end(), [&](const Network &net) { return net.bssid == mac; }))
            return mac;
    }
}

bool parseMac(const std::string &text, Mac *out)
{
    Mac mac{};
    if (text.size() != 17)
        return false;
    // Byte i starts at i * 3 with its separator just before it: the third byte is characters 6 and
    // 7, after the separator at 5. Colons and hyphens may be mixed.
    for (size_t i = 0; i < 6; ++i) {
        if (i > 0 && text[i * 3 - 1] != ':' && text[i * 3 - 1] != '-')
            return false;
        unsigned v = 0;
        auto r = std::from_chars(text.data() + i * 3, text.data() + i * 3 + 2, v, 16);
        if (r.ec != std::errc() || r.ptr != text.data() + i * 3 + 2)
            return false;
        mac[i] = static_cast<uint8_t>(v);
    }
    *out = mac;
    return true;
}

bool parseIpv4(const std::string &text, uint32_t *out)
{
    in_addr a{};
    if (inet_pton(AF_INET, text.c_str(), &a) != 1)
        return false;
    *out = ntohl(a.s_addr);
    return true;
}

std::string formatMac(const Mac &mac)
{
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

// Expects host order, as parseIpv4 gives it.
std::string formatIpv4(uint32_t address)
{
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

// Channel 6 gives 2437 MHz and channel 44 gives 5220. Channel 14 is off the 5 MHz grid, which
// would put it at 2477. From 34 to 165 each number gets a frequency, so applyNetworkField still
// looks the result up in the WLAN table.
uint32_t frequencyOfChannel(int channel)
{
    if (channel >= 1 && channel <= 13)
        return 2407 + 5 * static_cast<uint32_t>(channel);
    if (channel == 14)
        return 2484;
    if (channel >= 34 && channel <= 165)
        return 5000 + 5 * static_cast<uint32_t>(channel);
    return 0;
}

} // namespace wlandrv
