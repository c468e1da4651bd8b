// Profile files (".cfg"): one profile as an initialisation file in four sections, its
// WEP keys enciphered with RC4 in the 802.11 WEP layout (IV, key-index byte, key).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wlan_security.h"

namespace monitor {

using ProfileFileKey = std::array<uint8_t, 16>;
inline constexpr ProfileFileKey kDefaultProfileFileKey = {0x05, 0x08, 0x03, 0x06, 0x09, 0x05, 0x07, 0x03,
                                                          0x08, 0x05, 0x06, 0x08, 0x07, 0x09, 0x03, 0x05};
// The setting in WLAN.INI: [ProfileFile] Key=32 hex digits (blanks between them allowed).
inline constexpr char kProfileFileKeySection[] = "ProfileFile";
inline constexpr char kProfileFileKeyName[] = "Key";

inline constexpr char kCfgFileFilter[] = "Cfg file(*.cfg)|*.cfg";
inline constexpr char kCfgDialogFilter[] = "Cfg file(*.cfg)"; // the same filter in Qt's notation
inline constexpr char kImportInitialFileName[] = "Profile.cfg";
inline constexpr char kReplaceProfileCaption[] = "QRX72DB Question?";
// Asked before an imported profile replaces a stored one of the same name.
std::string ReplaceProfileQuestion(std::string_view storedName);

// The key from WLAN.INI: the default when the file, section or key is absent; an error
// text (and the default key) when the value is not 16 bytes of hex.
struct ProfileFileKeySetting {
    ProfileFileKey key = kDefaultProfileFileKey;
    std::string error;
};
ProfileFileKeySetting ReadProfileFileKey(const std::string &configPath);

// The dialog's file name with ".cfg" appended unless it holds ".cfg" anywhere.
std::string CfgFileName(std::string chosen);
// The name the save dialog proposes for a profile.
std::string ExportFileNameProposal(std::string_view profileName);

// One fresh initialisation-vector byte, 0..254, per call.
using IvByteSource = std::function<uint8_t()>;
IvByteSource RandomIvByteSource();

// Protected key text of a key slot at an encryption level 1..3 (key index 0), and back.
std::string ProtectWepKey(const uint8_t (&key)[WLAN_WEP_KEY_MAX], int level, const ProfileFileKey &fileKey,
                          const IvByteSource &iv);
struct UnprotectedKey {
    bool ok = true; // false: the key index would read past the profile-file key
    int keyIndex = 0;
    std::array<uint8_t, WLAN_WEP_KEY_MAX> key{};
};
UnprotectedKey UnprotectWepKey(std::string_view text, int level, const ProfileFileKey &fileKey);

// The pass phrase of a WPA profile in section "WLAN_Pass_Phrase": as the WEP keys, an
// IV, a key-index byte (0) and the pass phrase enciphered with RC4 (IV + file key), in hex.
std::string ProtectPassPhrase(std::string_view text, const ProfileFileKey &fileKey, const IvByteSource &iv);
// Nothing when the text is not such a protected pass phrase.
std::optional<std::string> UnprotectPassPhrase(std::string_view text, const ProfileFileKey &fileKey);

// A profile file is read only when it is a regular file of at most this size.
inline constexpr size_t kMaxProfileFileBytes = 64 * 1024;

// Writes the profile into the file (other content of an existing file stays) by putting
// a new file of mode 0600 in its place. The file has the pass-phrase section exactly when
// the pass phrase is of a WPA kind (a stale one is removed). An empty error means done; on
// an error the old file is as it was.
std::string ExportProfile(const std::string &path, const WLAN_Profile_Ex &profile, const ProfileFileKey &fileKey,
                          const IvByteSource &iv, const WLAN_Pass_Phrase &passPhrase = {});

// Reads a profile file into a cleared record. rowNames are the profile list's names,
// for the name rules; on an error nothing is to be stored.
struct ImportedProfile {
    std::string error;
    WLAN_Profile_Ex profile{};
    WLAN_Pass_Phrase passPhrase{}; // Security 0 for a file without the section
};
ImportedProfile ImportProfile(const std::string &path, const ProfileFileKey &fileKey,
                              const std::vector<std::string> &rowNames);

} // namespace monitor
