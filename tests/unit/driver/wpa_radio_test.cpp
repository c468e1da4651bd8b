// WPA2- and WPA3-Personal networks of the simulated card: the scenario fields, the
// pre-shared key and which pass phrase opens which network.
#include <gtest/gtest.h>

#include "pre_shared_key.h"
#include "radio.h"
#include "scenario_network.h"
#include "wlan_security.h"

namespace wlandrv {
namespace {

TEST(PreSharedKey, KnownVectorOfPasswordAndIeee)
{
    EXPECT_EQ(preSharedKeyHex("password", "IEEE"), "f42c6fc52df0ebef9ebb4b90b38a5f902e83fe1b135a70e23aed762e9710a12e");
}

TEST(WpaScenario, FieldsAndRefusals)
{
    struct Case {
        const char *fields;
        bool ok;
        uint8_t kind;
    };
    const Case cases[] = {
        {"security=wpa2 passphrase=\"secret words\"", true, WLAN_SECURITY_WPA2},
        {"security=wpa3 passphrase=12345678", true, WLAN_SECURITY_WPA3},
        {"security=wpa2+wpa3 passphrase=12345678", true, WLAN_SECURITY_WPA2_WPA3},
        {"security=enterprise", true, WLAN_SECURITY_ENTERPRISE},
        {"security=owe", true, WLAN_SECURITY_OWE},
        {"security=wpa", true, WLAN_SECURITY_WPA1},
        {"wep=1A2B3C4D5E", true, WLAN_SECURITY_WEP},
        {"", true, WLAN_SECURITY_OPEN},
        {"security=wpa2", false, 0},                                        // no pass phrase
        {"security=wpa2 passphrase=1234567", false, 0},                     // 7 characters
        {"security=wpa2 passphrase=\xC3\xA9t\xC3\xA9t\xC3\xA9s", false, 0}, // not ASCII
        {"security=wpa2 passphrase=12345678 wep=1A2B3C4D5E", false, 0},
        {"security=wpa4 passphrase=12345678", false, 0},
    };
    for (const Case &c : cases) {
        Network n;
        n.ssid = "N";
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(splitWords(c.fields, &words, &error));
        EXPECT_EQ(applyNetworkFields(words, &n, &error), c.ok) << c.fields;
        if (c.ok) {
            EXPECT_EQ(n.security(), c.kind) << c.fields;
            EXPECT_EQ(n.privacy(), c.kind != WLAN_SECURITY_OPEN) << c.fields;
        }
    }
}

TEST(WpaRadio, WhichPassPhraseOpensWhichNetwork)
{
    const Network wpa2 = ScenarioNetwork("IEEE", "security=wpa2 passphrase=password");
    const Network wpa3 = ScenarioNetwork("IEEE", "security=wpa3 passphrase=password");
    const Network both = ScenarioNetwork("IEEE", "security=wpa2+wpa3 passphrase=password");
    const Network enterprise = ScenarioNetwork("IEEE", "security=enterprise");
    const Network open = ScenarioNetwork("IEEE", "");
    const std::string psk = "F42C6FC52DF0EBEF9EBB4B90B38A5F902E83FE1B135A70E23AED762E9710A12E";
    struct Case {
        const Network &network;
        uint8_t security;
        std::string key;
        bool joins;
        bool refuses;
    };
    const Case cases[] = {
        {wpa2, WLAN_SECURITY_WPA2, "password", true, false},
        {wpa2, WLAN_SECURITY_WPA2, psk, true, false},
        {wpa2, WLAN_SECURITY_WPA2, "passw0rd", false, true},
        {wpa2, WLAN_SECURITY_WPA3, "password", false, true},
        {wpa3, WLAN_SECURITY_WPA3, "password", true, false},
        {wpa3, WLAN_SECURITY_WPA3, psk, false, true},
        {wpa3, WLAN_SECURITY_WPA2_WPA3, "password", true, false},
        {both, WLAN_SECURITY_WPA2, psk, true, false},
        {both, WLAN_SECURITY_WPA3, "password", true, false},
        {both, WLAN_SECURITY_WPA3, psk, false, true},
        {enterprise, WLAN_SECURITY_WPA2, "password", false, true},
        {open, WLAN_SECURITY_WPA2, "password", false, false},
        {wpa2, 0, "", false, false},
    };
    for (const Case &c : cases) {
        StationConfig config;
        config.ssid = "IEEE";
        config.security = c.security;
        config.passPhrase = c.key;
        const std::vector<Network> networks = {c.network};
        EXPECT_EQ(chooseNetwork(config, 4, networks) != nullptr, c.joins) << c.key << " kind " << int(c.security);
        EXPECT_EQ(chooseKeyRefusingNetwork(config, 4, networks) != nullptr, c.refuses)
            << c.key << " kind " << int(c.security);
    }
}

TEST(WpaRadio, WepKeysOpenNoWpaNetwork)
{
    StationConfig config;
    config.ssid = "IEEE";
    config.wepEnabled = true;
    config.keys[0] = {0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    const std::vector<Network> networks = {ScenarioNetwork("IEEE", "security=wpa2 passphrase=password")};
    EXPECT_EQ(chooseNetwork(config, 4, networks), nullptr);
    EXPECT_NE(chooseKeyRefusingNetwork(config, 4, networks), nullptr);
}

TEST(WpaScenario, BuiltInScenarioHasOneWpa2AndOneWpa3NetworkWeakerThanHarbor)
{
    const Scenario s = defaultScenario();
    int32_t harbor = 0;
    std::vector<const Network *> wpa;
    for (const Network &n : s.networks) {
        if (n.ssid == "Harbor-G")
            harbor = n.rssiDbm;
        if (n.security() == WLAN_SECURITY_WPA2 || n.security() == WLAN_SECURITY_WPA3)
            wpa.push_back(&n);
    }
    ASSERT_EQ(wpa.size(), 2u);
    EXPECT_NE(wpa[0]->security(), wpa[1]->security());
    for (const Network *n : wpa)
        EXPECT_LT(n->rssiDbm, harbor) << n->ssid;
}

} // namespace
} // namespace wlandrv
