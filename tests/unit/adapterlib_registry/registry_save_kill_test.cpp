// A process killed in the middle of a profile save leaves the old profile or the new
// one in the store, never a mix of the two.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "registry_fixture.h"
#include "registry_profile.h"
#include "text_copy.h"

namespace {

using testdouble::SampleProfile;

// The same profile with every stored field changed.
WLAN_Profile_Ex Changed(WLAN_Profile_Ex p)
{
    WLAN_Info &c = p.Profile.Config;
    c.OperatingModeID = WLAN_MODE_ADHOC;
    c.Channel = 11;
    c.Frequency = 2462;
    std::memcpy(c.SSID, "OtherNetwork", 12);
    c.SSID_length = 12;
    c.RateIndex = WLAN_RATE_11M;
    c.NetBand = WLAN_BAND_B;
    WLAN_Wep_Info &w = p.Profile.Wep;
    w.WepKeyToUse = 1;
    w.EncryptionLevel = 1;
    for (uint8_t *key : {w.WepKey1, w.WepKey2, w.WepKey3, w.WepKey4})
        for (int i = 0; i < WLAN_WEP_KEY_MAX; ++i)
            key[i] = uint8_t(key[i] ^ 0x55);
    p.ProfileMode = 0;
    p.WepKeyFormat = 1;
    p.SetIP = 0;
    taminab::CopyText(p.Ip.cIpAddress, "10.0.0.7");
    taminab::CopyText(p.Ip.cNetMask, "255.0.0.0");
    taminab::CopyText(p.Ip.cGateway, "10.0.0.1");
    p.Ip.blDhcpEnabled = 0;
    taminab::CopyText(p.Ip.cDhcpServer, "10.0.0.2");
    p.Ip.LocalMAC[5] ^= 0xFF;
    taminab::CopyText(p.Ip.cDnsServer, "10.0.0.3");
    return p;
}

// The profile as the library reads it back.
WLAN_Profile_Ex ReadBack(const char *name)
{
    WLAN_Profile_Ex read{};
    taminab::CopyText(read.Profile.cProfileName, name);
    EXPECT_TRUE(taminab::ReadProfileExSettings(&read));
    return read;
}

bool Same(const WLAN_Profile_Ex &a, const WLAN_Profile_Ex &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class KilledSave : public testdouble::RegistryTest {};

TEST_F(KilledSave, LeavesTheOldOrTheNewProfileWhole)
{
    const WLAN_Profile_Ex profiles[2] = {SampleProfile("Office"), Changed(SampleProfile("Office"))};
    WLAN_Profile_Ex stored[2];
    const auto start = std::chrono::steady_clock::now();
    for (int i : {1, 0}) {
        ASSERT_TRUE(taminab::WriteProfileExSettings(profiles[i]));
        stored[i] = ReadBack("Office");
    }
    // How long one save takes here, so the kills below fall all over a save.
    const auto saveTime = (std::chrono::steady_clock::now() - start) / 2;
    ASSERT_FALSE(Same(stored[0], stored[1]));

    constexpr int kRounds = 16;
    int seenOld = 0, seenNew = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        wlanreg::Store::resetProcess(); // no store connection crosses the fork
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // Saves the two versions in turn, one byte on the pipe after each save, until killed.
            close(saved[0]);
            for (int turn = 0;; turn ^= 1)
                if (!taminab::WriteProfileExSettings(profiles[turn]) || write(saved[1], "s", 1) != 1)
                    _exit(1);
        }
        close(saved[1]);
        // Killed after its first save, a little further into the next one each round.
        char byte;
        ASSERT_EQ(read(saved[0], &byte, 1), 1) << "the writer stopped saving";
        std::this_thread::sleep_for(saveTime * round / kRounds);
        kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        close(saved[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        const WLAN_Profile_Ex found = ReadBack("Office");
        const bool old = Same(found, stored[0]);
        EXPECT_TRUE(old || Same(found, stored[1])) << "a mix of the two saves";
        (old ? seenOld : seenNew)++;
    }
    RecordProperty("old", seenOld);
    RecordProperty("new", seenNew);
}

} // namespace
