// A private folder for profile files and a profile record to export.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rules/profile_file.h"
#include "rules/record_text.h"
#include "temp_folder.h"

namespace monitor {

class ProfileFileTest : public testing::Test {
protected:
    TempFolder folder;

    // Sets the encryption level but leaves all key slots zero, so a test that needs keys fills
    // them itself. Zeroing the record first gives fields that the file does not carry a known
    // value.
    static WLAN_Profile_Ex Profile(const char *name, int level = 0)
    {
        WLAN_Profile_Ex p;
        std::memset(&p, 0, sizeof p);
        CopyToField(p.Profile.cProfileName, name);
        WLAN_Info &c = p.Profile.Config;
        // Copies ten characters without a terminator; SSID_length marks the end of the text.
        std::memcpy(c.SSID, "office-net", 10);
        c.SSID_length = 10;
        c.OperatingModeID = 1;
        c.Channel = 11;
        c.RateIndex = 4;
        c.NetBand = 15;
        p.Profile.Wep.EncryptionLevel = static_cast<uint8_t>(level);
        p.SetIP = 1;
        CopyToField(p.Ip.cIpAddress, "192.168.1.10");
        CopyToField(p.Ip.cNetMask, "255.255.255.0");
        CopyToField(p.Ip.cGateway, "192.168.1.1");
        CopyToField(p.Ip.cDnsServer, "1.2.3.4,5.6.7.8");
        return p;
    }

    std::string Write(const std::string &name, const std::string &text) const
    {
        std::string path = folder.file(name);
        writeWholeFile(path, text);
        return path;
    }

    ImportedProfile Import(const std::string &path, const std::vector<std::string> &rows = {"Default"}) const
    {
        return ImportProfile(path, kDefaultProfileFileKey, rows);
    }
};

} // namespace monitor
