#include "rules/profile_file.h"

#include <sys/stat.h>

#include <cctype>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <random>

#define SI_NO_CONVERSION // narrow text only
#include <SimpleIni.h>

#include "bounded_read.h"
#include "replace_file.h"
#include "rules/ip_address.h"
#include "rules/profile_list_text.h"
#include "rules/rc4.h"
#include "rules/record_text.h"
#include "rules/survey_text.h"
#include "rules/wep_keys.h"

namespace monitor {
namespace {

constexpr char kBasic[] = "BASIC";
constexpr char kInfo[] = "WLAN_Info";
constexpr char kWep[] = "WLAN_Wep_Info";
constexpr char kIp[] = "WLAN_Ip_Address_Info";
constexpr char kPassPhrase[] = "WLAN_Pass_Phrase";
constexpr const char *kKeyNames[kWepKeySlotCount] = {"WepKey1", "WepKey2", "WepKey3", "WepKey4"};
constexpr size_t kIvLength = 3;
constexpr size_t kHeaderLength = kIvLength + 1; // IV and the key-index byte

// Windows profile-file semantics: names without case, values trimmed, surrounding
// quotes removed (and written where a value starts or ends with a blank).
struct ProfileIni {
    // The three flags turn off UTF-8, repeated keys and multi-line values. A value with a line
    // break could therefore not be read back whole, and ExportProfile refuses it.
    CSimpleIniA ini{false, false, false};
    ProfileIni()
    {
        // Writes key=value with no blanks around the equals sign.
        ini.SetSpaces(false);
        ini.SetQuotes(true);
    }
};

// Section and key are borrowed pointers; they point at literals and constants here, so they
// outlive the list.
struct FileItem {
    const char *section;
    const char *key;
    std::string value;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Number(long long value) { return std::to_string(value); }

// Builds the full list before any file is touched. Its keys must match those ImportProfile reads,
// and a new field needs an entry on both sides.
std::vector<FileItem> ProfileFileItems(const WLAN_Profile_Ex &p, const ProfileFileKey &fileKey, const IvByteSource &iv)
{
    const WLAN_Info &c = p.Profile.Config;
    const WLAN_Wep_Info &w = p.Profile.Wep;
    const bool keyed = WepKeyLength(w.EncryptionLevel) > 0;
    std::vector<FileItem> items = {
        {kBasic, "ProfileName", TextOfField(p.Profile.cProfileName)},
        {kBasic, "ProfileMode", Number(p.ProfileMode)},
        {kBasic, "WepKeyFormat", Number(p.WepKeyFormat)},
        {kBasic, "SetIP", Number(p.SetIP)},
        {kInfo, "SSID", SsidText(c.SSID, c.SSID_length)},
        {kInfo, "SSID_length", Number(c.SSID_length)},
        {kInfo, "OperatingModeID", Number(c.OperatingModeID)},
        {kInfo, "Channel", Number(c.Channel)},
        {kInfo, "RateIndex", Number(c.RateIndex)},
        {kInfo, "PowerMgmtMode", Number(c.PowerMgmtMode)},
        {kInfo, "PreambleType", Number(c.PreambleType)},
        {kInfo, "NetBand", Number(c.NetBand)},
        {kWep, "EncryptionLevel", Number(w.EncryptionLevel)},
        {kWep, "WepKeyToUse", Number(w.EncryptionLevel == 0 ? 0 : w.WepKeyToUse)},
    };
    // Without a key length the four entries are still written, as empty texts, so exporting over
    // an older file clears the keys it held. With one, each slot draws its own three IV bytes.
    for (int slot = 0; slot < kWepKeySlotCount; ++slot)
        items.push_back(
            {kWep, kKeyNames[slot], keyed ? ProtectWepKey(WepKeySlotOf(w, slot), w.EncryptionLevel, fileKey, iv) : ""});
    const WLAN_Ip_Address_Info &ip = p.Ip;
    items.push_back({kIp, "cIpAddress", TextOfField(ip.cIpAddress)});
    items.push_back({kIp, "cNetMask", TextOfField(ip.cNetMask)});
    items.push_back({kIp, "cGateway", TextOfField(ip.cGateway)});
    items.push_back({kIp, "cDnsServer", TextOfField(ip.cDnsServer)});
    items.push_back({kIp, "blDhcpEnabled", Number(ip.blDhcpEnabled)});
    return items;
}

// Reads the keys of one file, keeping the first problem met.
class FileReader {
public:
    explicit FileReader(const std::string &path)
        : path_(path)
    {
        const wlanfiles::ReadResult read = wlanfiles::ReadRegularFile(path, kMaxProfileFileBytes);
        if (!read.error.empty())
            error_ = "Cannot read the profile file " + Quoted(path) + ": " + read.error + ".";
        else if (file_.ini.LoadData(read.text) < 0)
            error_ = "Cannot read the profile file " + Quoted(path) + ".";
    }

    const std::string &error() const { return error_; }
    void fail(const std::string &problem)
    {
        // Later problems are often consequences of the first, so only the first is kept. A load
        // error set by the constructor also stays.
        if (error_.empty())
            error_ = "Cannot import the profile file " + Quoted(path_) + ": " + problem;
    }

    // An absent key and an empty value both come back as "", so callers cannot tell them apart.
    std::string text(const char *section, const char *key) const { return file_.ini.GetValue(section, key, ""); }

    // A text for a field of the given size (with its terminator); too long is a problem.
    std::string fieldText(const char *section, const char *key, size_t fieldSize)
    {
        // A size equal to the field's is already too long, since the terminator needs a byte: a
        // 16-byte field takes 15 characters. The text is returned even then; the recorded problem
        // is what stops the import.
        std::string value = text(section, key);
        if (value.size() >= fieldSize)
            fail("the value of key " + Where(section, key) + " is too long.");
        return value;
    }

    // A decimal number that fits the field's type; absent keys take the fallback, and
    // a key without one must be present.
    template <typename T>
    T number(const char *section, const char *key, const char *fallback, long long max = std::numeric_limits<T>::max())
    {
        // A null fallback makes GetValue return null for an absent key, which marks that key as
        // required.
        const char *value = file_.ini.GetValue(section, key, fallback);
        if (value == nullptr) {
            fail("key " + Where(section, key) + " is missing.");
            return 0;
        }
        // Parsed as long long before the range test, so "300" for a uint8_t is reported as out of
        // range instead of wrapping to 44. A key that is present but empty is not a number either;
        // the fallback covers absent keys only.
        const std::optional<long long> parsed = StrictDecimal(value);
        if (!parsed)
            fail("the value " + Quoted(value) + " of key " + Where(section, key) + " is not a whole number.");
        else if (*parsed < std::numeric_limits<T>::min() || *parsed > max)
            fail("the value " + Quoted(value) + " of key " + Where(section, key) + " is out of range (" +
                 std::to_string(static_cast<long long>(std::numeric_limits<T>::min())) + " to " + std::to_string(max) +
                 ").");
        else
            return static_cast<T>(*parsed);
        // Zero stands in after a failure so that reading can go on; ImportProfile discards the
        // record in that case.
        return 0;
    }

    static std::string Where(const char *section, const char *key)
    {
        return Quoted(key) + " in section [" + section + "]";
    }

private:
    static std::optional<long long> StrictDecimal(std::string_view text)
    {
        // Skips one leading sign. An empty text or a lone sign then has no digits left and is
        // refused.
        size_t i = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
        // Twelve characters, sign included, fit easily into a long long, so the stoll below cannot
        // overflow and throw.
        if (i == text.size() || text.size() > 12)
            return std::nullopt;
        for (size_t j = i; j < text.size(); ++j)
            if (!std::isdigit(static_cast<unsigned char>(text[j])))
                return std::nullopt;
        return std::stoll(std::string(text));
    }

    std::string path_;
    ProfileIni file_;
    std::string error_;
};

// A key text that cannot be the level's key would import as a key no network takes.
bool KeyTextFitsLevel(FileReader &reader, const char *keyName, std::string_view text, int level)
{
    // Two hex digits per byte of header and key: a 5-byte key needs 2 * (4 + 5) = 18 digits, a
    // 13-byte key 34.
    const size_t digits = 2 * (kHeaderLength + static_cast<size_t>(WepKeyLength(level)));
    if (text.empty() || text.size() == digits)
        return true;
    reader.fail("key " + FileReader::Where(kWep, keyName) + " has " + std::to_string(text.size()) +
                " characters; encryption level " + std::to_string(level) + " needs " + std::to_string(digits) +
                " hexadecimal digits.");
    return false;
}

bool IsHexText(std::string_view text) { return text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos; }

// "A.B.C.D" with each part 0..255 in decimal, as the program writes addresses.
bool IsDottedQuad(std::string_view text)
{
    int parts = 0;
    for (size_t start = 0;; ++parts) {
        const size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string::npos ? dot : dot - start);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(std::string(part)) > 255)
            return false;
        if (dot == std::string::npos)
            return parts == 3;
        start = dot + 1;
    }
}

// A mask is ones followed by zeros.
bool IsMask(std::string_view text)
{
    if (!IsDottedQuad(text))
        return false;
    const Octets octets = ParseDottedQuad(text);
    const uint32_t bits = uint32_t{octets[0]} << 24 | uint32_t{octets[1]} << 16 | uint32_t{octets[2]} << 8 | octets[3];
    return (~bits & (~bits + 1)) == 0;
}

// Values whose width the field takes but whose meaning no reader could use: they would
// import as a wrong key, a cut name or an address that fails only when it is applied.
void CheckMeanings(FileReader &reader, const WLAN_Profile_Ex &p, const std::string &ssid)
{
    const WLAN_Wep_Info &w = p.Profile.Wep;
    for (const char *key : kKeyNames)
        if (WepKeyLength(w.EncryptionLevel) > 0 && !IsHexText(reader.text(kWep, key)))
            reader.fail("the value of key " + FileReader::Where(kWep, key) + " is not hexadecimal digits.");
    if (w.WepKeyToUse >= kWepKeySlotCount)
        reader.fail("the value " + Quoted(std::to_string(w.WepKeyToUse)) + " of key " +
                    FileReader::Where(kWep, "WepKeyToUse") + " is out of range (0 to 3).");
    if (p.Profile.Config.SSID_length != std::min<size_t>(ssid.size(), WLAN_SSID_MAX))
        reader.fail("key " + FileReader::Where(kInfo, "SSID_length") + " says " +
                    std::to_string(p.Profile.Config.SSID_length) + " but the network name in " +
                    FileReader::Where(kInfo, "SSID") + " has " + std::to_string(ssid.size()) + " bytes.");
    const struct {
        const char *key;
        bool (*valid)(std::string_view);
    } addresses[] = {{"cIpAddress", IsDottedQuad},
                     {"cNetMask", IsMask},
                     {"cGateway", IsDottedQuad},
                     {"cDnsServer", [](std::string_view list) {
                          for (size_t start = 0;;) {
                              const size_t comma = list.find(',', start);
                              if (!IsDottedQuad(list.substr(start, comma == std::string::npos ? comma : comma - start)))
                                  return false;
                              if (comma == std::string::npos)
                                  return true;
                              start = comma + 1;
                          }
                      }}};
    for (const auto &address : addresses) {
        const std::string text = reader.text(kIp, address.key);
        if (!text.empty() && !address.valid(text))
            reader.fail("the value " + Quoted(text) + " of key " + FileReader::Where(kIp, address.key) + " is not " +
                        (address.valid == IsMask ? "a subnet mask." : "an address of the form A.B.C.D."));
    }
}

// Needs wep.EncryptionLevel already filled in, because the level decides how long each key text
// must be. Stops at the first bad slot and leaves the later ones untouched.
void ReadKeys(FileReader &reader, WLAN_Wep_Info &wep, const ProfileFileKey &fileKey)
{
    for (int slot = 0; slot < kWepKeySlotCount; ++slot) {
        const std::string text = reader.text(kWep, kKeyNames[slot]);
        // At a level without keys the length is not checked: UnprotectWepKey ignores the text, so
        // leftover key text does not stop the import.
        if (WepKeyLength(wep.EncryptionLevel) > 0 &&
            !KeyTextFitsLevel(reader, kKeyNames[slot], text, wep.EncryptionLevel))
            return;
        const UnprotectedKey key = UnprotectWepKey(text, wep.EncryptionLevel, fileKey);
        if (!key.ok) {
            reader.fail("key " + FileReader::Where(kWep, kKeyNames[slot]) + " has key index " +
                        std::to_string(key.keyIndex) + ", which reads past the end of the profile-file key.");
            return;
        }
        // Copies the whole slot, not just the level's key length, so no earlier bytes remain
        // behind a short key.
        std::memcpy(WepKeySlot(wep, slot), key.key.data(), WLAN_WEP_KEY_MAX);
    }
}

void ReadPassPhraseSection(FileReader &reader, WLAN_Pass_Phrase &passPhrase, const ProfileFileKey &fileKey)
{
    passPhrase.cbSize = sizeof passPhrase;
    const uint8_t security = reader.number<uint8_t>(kPassPhrase, "Security", "0");
    if (security == WLAN_SECURITY_OPEN)
        return;
    if (!WLAN_SecurityUsesPassPhrase(security)) {
        reader.fail("section [" + std::string(kPassPhrase) + "] names security " + Number(security) +
                    ", which is not WPA2 or WPA3.");
        return;
    }
    passPhrase.Security = security;
    const std::string text = reader.text(kPassPhrase, "PassPhrase");
    if (text.empty())
        return; // asked for when the profile is activated
    std::optional<std::string> plain = UnprotectPassPhrase(text, fileKey);
    if (!plain || WLAN_CheckPassPhrase(plain->data(), plain->size(), security) != WLAN_PASS_PHRASE_OK) {
        reader.fail("key " + FileReader::Where(kPassPhrase, "PassPhrase") + " is not a protected pass phrase.");
    } else {
        passPhrase.Length = static_cast<uint8_t>(plain->size());
        std::memcpy(passPhrase.PassPhrase, plain->data(), plain->size());
    }
    if (plain)
        explicit_bzero(plain->data(), plain->size());
}

} // namespace

// A missing file or setting is no error: the result keeps its initial key and an empty error text.
// Only a value that is present but malformed sets the error.
ProfileFileKeySetting ReadProfileFileKey(const std::string &configPath)
{
    ProfileFileKeySetting setting;
    ProfileIni file;
    if (file.ini.LoadFile(configPath.c_str()) < 0)
        return setting;
    const char *value = file.ini.GetValue(kProfileFileKeySection, kProfileFileKeyName, nullptr);
    if (value == nullptr)
        return setting;
    // Blanks are dropped before the length check, so digits may be written in groups, such as "01
    // 23 45".
    std::string digits;
    for (const char *c = value; *c; ++c)
        if (*c != ' ')
            digits += *c;
    // Length and alphabet are both checked before any conversion, so a bad value never leaves a
    // half-filled key.
    const bool hex = digits.size() == 2 * setting.key.size() &&
                     digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    if (!hex) {
        setting.error = "The setting " + Quoted(kProfileFileKeyName) + " in section [" + kProfileFileKeySection +
                        "] of " + Quoted(configPath) + " must be 32 hexadecimal digits.";
        return setting;
    }
    for (size_t i = 0; i < setting.key.size(); ++i)
        setting.key[i] = HexPairToByte(digits[2 * i], digits[2 * i + 1]);
    return setting;
}

std::string CfgFileName(std::string chosen)
{
    // The extension counts anywhere in the name and in lower case only: "home" becomes "home.cfg",
    // while "home.cfg.bak" stays as it is.
    if (chosen.find(".cfg") == std::string::npos)
        chosen += ".cfg";
    return chosen;
}

std::string ExportFileNameProposal(std::string_view profileName) { return std::string(profileName) + ".cfg"; }

std::string ReplaceProfileQuestion(std::string_view storedName)
{
    return "A profile named " + Quoted(storedName) +
           " already exists. Do you want to replace it with the imported one?";
}

IvByteSource RandomIvByteSource()
{
    // The engine is shared because std::function copies its target: copies of the source continue
    // one sequence instead of each repeating the same bytes.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    // Both bounds are inclusive, so the bytes run from 0 to 254. The distribution works on int
    // because the standard does not allow it for uint8_t.
    return [engine] { return static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 254)(*engine)); };
}

// Returns the slot as 2 * (4 + key length) hex digits, or an empty text for a level without keys.
// Only the key bytes are enciphered; the IV and index byte stay readable, since UnprotectWepKey
// needs them to rebuild the RC4 key.
std::string ProtectWepKey(const uint8_t (&key)[WLAN_WEP_KEY_MAX], int level, const ProfileFileKey &fileKey,
                          const IvByteSource &iv)
{
    const size_t length = static_cast<size_t>(WepKeyLength(level));
    if (length == 0)
        return "";
    uint8_t sequence[kHeaderLength + WLAN_WEP_KEY_MAX] = {};
    // Fills only the IV. The index byte after it keeps its initial zero, which tells
    // UnprotectWepKey to take the file key from its start.
    for (size_t i = 0; i < kIvLength; ++i)
        sequence[i] = iv();
    std::memcpy(sequence + kHeaderLength, key, length);
    uint8_t rc4Key[kIvLength + WLAN_WEP_KEY_MAX];
    std::memcpy(rc4Key, sequence, kIvLength);
    // The RC4 key is the IV followed by as many file-key bytes as the WEP key has, so fileKey must
    // hold at least that many.
    std::memcpy(rc4Key + kIvLength, fileKey.data(), length);
    Rc4Apply({rc4Key, kIvLength + length}, {sequence + kHeaderLength, length});
    return BytesToHex(sequence, kHeaderLength + length);
}

// Reverses ProtectWepKey, and also accepts a non-zero key index, which selects a later stretch of
// the file key. The text must already have the length KeyTextFitsLevel asks for.
UnprotectedKey UnprotectWepKey(std::string_view text, int level, const ProfileFileKey &fileKey)
{
    UnprotectedKey result;
    const size_t length = static_cast<size_t>(WepKeyLength(level));
    // No key text: the slot stays empty instead of deciphering zeros into noise.
    if (length == 0 || text.empty())
        return result;
    uint8_t sequence[kHeaderLength + WLAN_WEP_KEY_MAX];
    HexToBytes(sequence, text, kHeaderLength + length);
    // The index is in the top two bits of the byte: 0x40 gives 1, 0xC0 gives 3.
    result.keyIndex = sequence[kIvLength] >> 6;
    const size_t offset = static_cast<size_t>(result.keyIndex) * length;
    // The 16-byte file key does not cover every index: with 5-byte keys index 2 uses bytes 10..14,
    // but index 3 would need 15..19. With 13-byte keys only index 0 fits.
    if (offset + length > fileKey.size()) {
        result.ok = false;
        return result;
    }
    uint8_t rc4Key[kIvLength + WLAN_WEP_KEY_MAX];
    std::memcpy(rc4Key, sequence, kIvLength);
    std::memcpy(rc4Key + kIvLength, fileKey.data() + offset, length);
    // RC4 is its own inverse, so the call that enciphered the bytes in place also deciphers them.
    Rc4Apply({rc4Key, kIvLength + length}, {sequence + kHeaderLength, length});
    std::memcpy(result.key.data(), sequence + kHeaderLength, length);
    return result;
}

std::string ProtectPassPhrase(std::string_view text, const ProfileFileKey &fileKey, const IvByteSource &iv)
{
    std::vector<uint8_t> sequence(kHeaderLength + text.size(), 0);
    for (size_t i = 0; i < kIvLength; ++i)
        sequence[i] = iv();
    std::memcpy(sequence.data() + kHeaderLength, text.data(), text.size());
    uint8_t rc4Key[kIvLength + sizeof(ProfileFileKey)];
    std::memcpy(rc4Key, sequence.data(), kIvLength);
    std::memcpy(rc4Key + kIvLength, fileKey.data(), fileKey.size());
    Rc4Apply({rc4Key, sizeof rc4Key}, {sequence.data() + kHeaderLength, text.size()});
    std::string hex = BytesToHex(sequence.data(), sequence.size());
    explicit_bzero(sequence.data(), sequence.size());
    return hex;
}

std::optional<std::string> UnprotectPassPhrase(std::string_view text, const ProfileFileKey &fileKey)
{
    const size_t bytes = text.size() / 2;
    if (text.size() % 2 != 0 || bytes <= kHeaderLength || bytes > kHeaderLength + WLAN_PASS_PHRASE_MAX ||
        text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        return std::nullopt;
    std::vector<uint8_t> sequence(bytes, 0);
    HexToBytes(sequence.data(), text, bytes);
    if (sequence[kIvLength] != 0)
        return std::nullopt;
    uint8_t rc4Key[kIvLength + sizeof(ProfileFileKey)];
    std::memcpy(rc4Key, sequence.data(), kIvLength);
    std::memcpy(rc4Key + kIvLength, fileKey.data(), fileKey.size());
    Rc4Apply({rc4Key, sizeof rc4Key}, {sequence.data() + kHeaderLength, bytes - kHeaderLength});
    std::string plain(sequence.begin() + kHeaderLength, sequence.end());
    explicit_bzero(sequence.data(), sequence.size());
    return plain;
}

std::string ExportProfile(const std::string &path, const WLAN_Profile_Ex &profile, const ProfileFileKey &fileKey,
                          const IvByteSource &iv, const WLAN_Pass_Phrase &passPhrase)
{
    std::vector<FileItem> items = ProfileFileItems(profile, fileKey, iv);
    const bool wpa = WLAN_SecurityUsesPassPhrase(passPhrase.Security) != 0;
    if (wpa) {
        const size_t length = strnlen(passPhrase.PassPhrase, std::min<size_t>(passPhrase.Length, WLAN_PASS_PHRASE_MAX));
        items.push_back({kPassPhrase, "Security", Number(passPhrase.Security)});
        items.push_back(
            {kPassPhrase, "PassPhrase", length ? ProtectPassPhrase({passPhrase.PassPhrase, length}, fileKey, iv) : ""});
    }
    for (const FileItem &item : items)
        if (item.value.find_first_of("\r\n") != std::string::npos)
            return "The profile cannot be exported: the value of key " + FileReader::Where(item.section, item.key) +
                   " holds a line break.";
    ProfileIni file;
    const std::string refusal = wlanfiles::ReplaceableTarget(path);
    if (!refusal.empty())
        return "Cannot write the profile file " + Quoted(path) + ": " + refusal + ".";
    struct stat st {};
    // The other content of a file that is there stays; a symbolic link is replaced unread.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        const wlanfiles::ReadResult old =
            wlanfiles::ReadRegularFile(path, kMaxProfileFileBytes, wlanfiles::Links::Refuse);
        if (!old.error.empty())
            return "Cannot read the profile file " + Quoted(path) + ": " + old.error + ".";
        if (file.ini.LoadData(old.text) < 0)
            return "Cannot read the profile file " + Quoted(path) + ".";
    }
    if (!wpa)
        file.ini.Delete(kPassPhrase, nullptr); // a WEP or open profile over a WPA one's file
    for (const FileItem &item : items)
        file.ini.SetValue(item.section, item.key, item.value.c_str());
    std::string text;
    if (file.ini.Save(text) < 0)
        return "Cannot write the profile file " + Quoted(path) + ".";
    // The file carries WEP keys: readable by its owner only, whatever the old file's mode.
    if (const std::string cause = wlanfiles::ReplaceFile(path, text); !cause.empty())
        return "Cannot write the profile file " + Quoted(path) + ": " + cause + ".";
    return "";
}

ImportedProfile ImportProfile(const std::string &path, const ProfileFileKey &fileKey,
                              const std::vector<std::string> &rowNames)
{
    ImportedProfile result;
    FileReader reader(path);
    if (!reader.error().empty()) {
        result.error = reader.error();
        return result;
    }
    WLAN_Profile_Ex &p = result.profile;
    WLAN_Info &c = p.Profile.Config;
    WLAN_Wep_Info &w = p.Profile.Wep;
    WLAN_Ip_Address_Info &ip = p.Ip;

    const std::string name = reader.text(kBasic, "ProfileName");
    const std::string refusal = ProfileNameRefusal(rowNames, name);
    if (!refusal.empty())
        reader.fail(refusal);
    CopyToField(p.Profile.cProfileName, name);
    CopyToField(p.Profile.cProfileSelectedName, name);
    p.ProfileMode = reader.number<uint8_t>(kBasic, "ProfileMode", "0");
    p.WepKeyFormat = reader.number<uint8_t>(kBasic, "WepKeyFormat", "0");
    p.SetIP = reader.number<uint8_t>(kBasic, "SetIP", "0");

    const std::string ssid = reader.fieldText(kInfo, "SSID", sizeof p.Profile.cNetworkSelectedName);
    CopyToField(p.Profile.cNetworkSelectedName, ssid);
    std::memcpy(c.SSID, ssid.data(), ssid.size() < WLAN_SSID_MAX ? ssid.size() : WLAN_SSID_MAX);
    c.SSID_length = reader.number<uint8_t>(kInfo, "SSID_length", "0", WLAN_SSID_MAX);
    c.OperatingModeID = reader.number<uint8_t>(kInfo, "OperatingModeID", "1");
    c.Channel = reader.number<uint8_t>(kInfo, "Channel", "6");
    c.RateIndex = reader.number<uint8_t>(kInfo, "RateIndex", "4");
    c.PowerMgmtMode = reader.number<uint8_t>(kInfo, "PowerMgmtMode", "0");
    c.PreambleType = reader.number<uint8_t>(kInfo, "PreambleType", "0");
    c.NetBand = reader.number<uint16_t>(kInfo, "NetBand", "0");

    w.EncryptionLevel = reader.number<uint8_t>(kWep, "EncryptionLevel", "0", kWepLevelCount - 1);
    w.WepKeyToUse = reader.number<uint8_t>(kWep, "WepKeyToUse", "0");
    ReadKeys(reader, w, fileKey);

    CopyToField(ip.cIpAddress, reader.fieldText(kIp, "cIpAddress", sizeof ip.cIpAddress));
    CopyToField(ip.cNetMask, reader.fieldText(kIp, "cNetMask", sizeof ip.cNetMask));
    CopyToField(ip.cGateway, reader.fieldText(kIp, "cGateway", sizeof ip.cGateway));
    CopyToField(ip.cDnsServer, reader.fieldText(kIp, "cDnsServer", sizeof ip.cDnsServer));
    ip.blDhcpEnabled = reader.number<int32_t>(kIp, "blDhcpEnabled", nullptr);
    CheckMeanings(reader, p, ssid);
    ReadPassPhraseSection(reader, result.passPhrase, fileKey);

    if (!reader.error().empty()) {
        result.error = reader.error();
        std::memset(&result.profile, 0, sizeof result.profile);
        explicit_bzero(&result.passPhrase, sizeof result.passPhrase);
    }
    return result;
}

} // namespace monitor
