/* Records and value sets shared by the adapter library and the monitor.
 * Every record is packed and little-endian; the caller owns it. */
#ifndef WLAN_RECORDS_H
#define WLAN_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
/* C++ and C spell the compile-time check differently; this one name lets both kinds of source
   verify the same layouts. */
#define WLAN_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
extern "C" {
#else
#define WLAN_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the records are little-endian and are used in place"
#endif

/* Size of the long text fields in bytes, terminator included. The offsets and sizes checked below
   depend on it. */
#define WLAN_TEXT_LEN 260
/* A name may fill all 32 bytes, leaving no room for a terminator, so the records carry its length
   in a separate field. */
#define WLAN_SSID_MAX 32
#define WLAN_WEP_KEY_MAX 16

#pragma pack(push, 1)

/* Four texts take 1040 bytes, three single bytes follow, and the last text starts at the odd
   offset 1043, for 1303 bytes in all. */
typedef struct WLAN_Device {
    char cDescription[WLAN_TEXT_LEN];
    char cAdapterInfo[WLAN_TEXT_LEN];
    char cDeviceName[WLAN_TEXT_LEN];
    char cRegistryPath[WLAN_TEXT_LEN];
    uint8_t HardwareVariant;
    uint8_t SettingsKind;
    uint8_t Reserved1;
    char cMatchingDeviceId[WLAN_TEXT_LEN];
} WLAN_Device;

/* Serves both as the status the library returns and as the configuration it is given. Packing puts
   some wider fields at odd offsets, such as LinkSpeed at 67 and VendorStatus at 69, so read them
   through the record and not through a plain pointer to the field. */
typedef struct WLAN_Info {
    uint8_t OperatingModeID;
    uint8_t Channel;
    uint8_t SSID[WLAN_SSID_MAX];
    uint8_t SSID_length;
    /* Holds a rate code, not a position in WLAN_RATE_SPEEDS; WLAN_SpeedOfRateCode translates it. */
    uint8_t RateIndex;
    uint8_t PowerMgmtMode;
    uint8_t PreambleType;
    uint16_t FragThreshold;
    uint16_t RTSThreshold;
    uint8_t BSSID[6];
    /* One byte holding a WLAN_STATION_STATE value. The enum type itself is not used for the field,
       since its size would change the layout. */
    uint8_t StationState;
    uint8_t SignalStrength;
    uint8_t LinkQuality;
    uint8_t Reserved1[4];
    uint8_t Reserved2[12];
    uint16_t LinkSpeed;
    uint32_t VendorStatus;
    uint32_t VendorStatusCopy;
    /* Its meaning depends on the use of the record: a set of WLAN_BAND bits in a configuration,
       one of the WLAN_STATUS codes in a status. The value 3 is both 5 GHz only and 802.11g, so
       never copy it from one use to the other untranslated. */
    uint16_t NetBand;
    uint16_t Frequency;
} WLAN_Info;

/* The key slots follow one another without gaps, so slot n starts at 5 + 16 * (n - 1): slot 1 at
   5, slot 4 at 53. */
typedef struct WLAN_Wep_Info {
    uint8_t WepKeyToUse;
    uint8_t Reserved1;
    uint16_t SharedKeyAuth;
    uint8_t EncryptionLevel;
    uint8_t WepKey1[WLAN_WEP_KEY_MAX];
    uint8_t WepKey2[WLAN_WEP_KEY_MAX];
    uint8_t WepKey3[WLAN_WEP_KEY_MAX];
    uint8_t WepKey4[WLAN_WEP_KEY_MAX];
    uint8_t Reserved2[260];
    uint8_t PassPhraseUsed;
} WLAN_Wep_Info;

/* The short text fields have 16 bytes, just enough for the longest dotted IPv4 address of 15
   characters and its terminator. */
typedef struct WLAN_Ip_Address_Info {
    uint8_t Reserved1[520];
    char cIpAddress[16];
    char cNetMask[16];
    char cGateway[16];
    /* Four bytes wide, unlike the one-byte flags of the other records. */
    int32_t blDhcpEnabled;
    char cDhcpServer[16];
    /* Six raw bytes, not text. */
    uint8_t LocalMAC[6];
    uint8_t Reserved2;
    char cDnsServer[WLAN_TEXT_LEN];
} WLAN_Ip_Address_Info;

/* Three texts take 780 bytes, the 81-byte configuration ends at 861, and the 330-byte WEP record
   brings the total to 1191. */
typedef struct WLAN_Profile {
    char cProfileName[WLAN_TEXT_LEN];
    char cProfileSelectedName[WLAN_TEXT_LEN];
    char cNetworkSelectedName[WLAN_TEXT_LEN];
    WLAN_Info Config;
    WLAN_Wep_Info Wep;
} WLAN_Profile;

/* A WLAN_Profile followed by the extended values. */
typedef struct WLAN_Profile_Ex {
    /* Must stay first: at offset 0 the extended record begins with a complete plain profile, and
       its address can be passed on where a WLAN_Profile is wanted. */
    WLAN_Profile Profile;
    uint8_t ProfileMode;
    uint8_t WepKeyFormat;
    uint8_t SetIP;
    WLAN_Ip_Address_Info Ip;
} WLAN_Profile_Ex;

/* The first three driver parts are one byte each and the other five fields two bytes each, which
   makes 13. A larger driver part has to be cut to 8 bits before it is stored. */
typedef struct WLAN_Version {
    uint8_t DriverMajor;
    uint8_t DriverMinor;
    uint8_t DriverRelease;
    uint16_t DriverBuild;
    uint16_t LibraryMajor;
    uint16_t LibraryMinor;
    uint16_t LibraryRelease;
    uint16_t LibraryBuild;
} WLAN_Version;

/* Entries lie 48 bytes apart in an array. As in WLAN_Info, the name is raw bytes with its own
   length. */
typedef struct WLAN_Survey_Entry {
    uint8_t Channel;
    uint8_t SSID[WLAN_SSID_MAX];
    uint8_t SSID_length;
    uint8_t BSSID[6];
    uint8_t Signal;
    uint8_t Privacy;
    uint8_t Reserved1;
    uint16_t BeaconPeriod;
    uint8_t Infrastructure;
    uint8_t Band;
    uint8_t Turbo;
} WLAN_Survey_Entry;

#pragma pack(pop)

/* Builds its message from the argument names, so a wrong offset for SSID in WLAN_Info is reported
   as "WLAN_Info.SSID offset". */
#define WLAN_CHECK_OFFSET(type, field, off)                                                                            \
    WLAN_STATIC_ASSERT(offsetof(type, field) == (off), #type "." #field " offset")

/* The checks from here on pin the binary layout. Adding, widening or moving a field stops the
   build, in place of letting separately built users of a record disagree about it. */
WLAN_STATIC_ASSERT(sizeof(WLAN_Device) == 1303, "WLAN_Device size");
WLAN_CHECK_OFFSET(WLAN_Device, cDescription, 0);
WLAN_CHECK_OFFSET(WLAN_Device, cAdapterInfo, 260);
WLAN_CHECK_OFFSET(WLAN_Device, cDeviceName, 520);
WLAN_CHECK_OFFSET(WLAN_Device, cRegistryPath, 780);
WLAN_CHECK_OFFSET(WLAN_Device, HardwareVariant, 1040);
WLAN_CHECK_OFFSET(WLAN_Device, SettingsKind, 1041);
/* Reserved1 has no check of its own, but is pinned by its neighbours: SettingsKind takes byte 1041
   and this text starts at 1043, which leaves 1042. */
WLAN_CHECK_OFFSET(WLAN_Device, cMatchingDeviceId, 1043);

WLAN_STATIC_ASSERT(sizeof(WLAN_Info) == 81, "WLAN_Info size");
WLAN_CHECK_OFFSET(WLAN_Info, OperatingModeID, 0);
WLAN_CHECK_OFFSET(WLAN_Info, Channel, 1);
WLAN_CHECK_OFFSET(WLAN_Info, SSID, 2);
WLAN_CHECK_OFFSET(WLAN_Info, SSID_length, 34);
WLAN_CHECK_OFFSET(WLAN_Info, RateIndex, 35);
WLAN_CHECK_OFFSET(WLAN_Info, PowerMgmtMode, 36);
WLAN_CHECK_OFFSET(WLAN_Info, PreambleType, 37);
WLAN_CHECK_OFFSET(WLAN_Info, FragThreshold, 38);
WLAN_CHECK_OFFSET(WLAN_Info, RTSThreshold, 40);
WLAN_CHECK_OFFSET(WLAN_Info, BSSID, 42);
WLAN_CHECK_OFFSET(WLAN_Info, StationState, 48);
WLAN_CHECK_OFFSET(WLAN_Info, SignalStrength, 49);
WLAN_CHECK_OFFSET(WLAN_Info, LinkQuality, 50);
WLAN_CHECK_OFFSET(WLAN_Info, Reserved1, 51);
WLAN_CHECK_OFFSET(WLAN_Info, Reserved2, 55);
WLAN_CHECK_OFFSET(WLAN_Info, LinkSpeed, 67);
WLAN_CHECK_OFFSET(WLAN_Info, VendorStatus, 69);
WLAN_CHECK_OFFSET(WLAN_Info, VendorStatusCopy, 73);
WLAN_CHECK_OFFSET(WLAN_Info, NetBand, 77);
WLAN_CHECK_OFFSET(WLAN_Info, Frequency, 79);

WLAN_STATIC_ASSERT(sizeof(WLAN_Wep_Info) == 330, "WLAN_Wep_Info size");
WLAN_CHECK_OFFSET(WLAN_Wep_Info, WepKeyToUse, 0);
WLAN_CHECK_OFFSET(WLAN_Wep_Info, Reserved1, 1);
WLAN_CHECK_OFFSET(WLAN_Wep_Info, SharedKeyAuth, 2);
WLAN_CHECK_OFFSET(WLAN_Wep_Info, EncryptionLevel, 4);
WLAN_CHECK_OFFSET(WLAN_Wep_Info, WepKey1, 5);
WLAN_CHECK_OFFSET(WLAN_Wep_Info, WepKey2, 21);
WLAN_CHECK_OFFSET(WLAN_Wep_Info, WepKey3, 37);
WLAN_CHECK_OFFSET(WLAN_Wep_Info, WepKey4, 53);
WLAN_CHECK_OFFSET(WLAN_Wep_Info, Reserved2, 69);
WLAN_CHECK_OFFSET(WLAN_Wep_Info, PassPhraseUsed, 329);

/* The reserved block at the front is covered by the first address text having to start at 520. */
WLAN_STATIC_ASSERT(sizeof(WLAN_Ip_Address_Info) == 855, "WLAN_Ip_Address_Info size");
WLAN_CHECK_OFFSET(WLAN_Ip_Address_Info, cIpAddress, 520);
WLAN_CHECK_OFFSET(WLAN_Ip_Address_Info, cNetMask, 536);
WLAN_CHECK_OFFSET(WLAN_Ip_Address_Info, cGateway, 552);
WLAN_CHECK_OFFSET(WLAN_Ip_Address_Info, blDhcpEnabled, 568);
WLAN_CHECK_OFFSET(WLAN_Ip_Address_Info, cDhcpServer, 572);
WLAN_CHECK_OFFSET(WLAN_Ip_Address_Info, LocalMAC, 588);
WLAN_CHECK_OFFSET(WLAN_Ip_Address_Info, Reserved2, 594);
WLAN_CHECK_OFFSET(WLAN_Ip_Address_Info, cDnsServer, 595);

WLAN_STATIC_ASSERT(sizeof(WLAN_Profile) == 1191, "WLAN_Profile size");
WLAN_CHECK_OFFSET(WLAN_Profile, cProfileName, 0);
WLAN_CHECK_OFFSET(WLAN_Profile, cProfileSelectedName, 260);
WLAN_CHECK_OFFSET(WLAN_Profile, cNetworkSelectedName, 520);
WLAN_CHECK_OFFSET(WLAN_Profile, Config, 780);
WLAN_CHECK_OFFSET(WLAN_Profile, Wep, 861);

WLAN_STATIC_ASSERT(sizeof(WLAN_Profile_Ex) == 2049, "WLAN_Profile_Ex size");
WLAN_CHECK_OFFSET(WLAN_Profile_Ex, Profile, 0);
WLAN_CHECK_OFFSET(WLAN_Profile_Ex, ProfileMode, 1191);
WLAN_CHECK_OFFSET(WLAN_Profile_Ex, WepKeyFormat, 1192);
WLAN_CHECK_OFFSET(WLAN_Profile_Ex, SetIP, 1193);
WLAN_CHECK_OFFSET(WLAN_Profile_Ex, Ip, 1194);

WLAN_STATIC_ASSERT(sizeof(WLAN_Version) == 13, "WLAN_Version size");
WLAN_CHECK_OFFSET(WLAN_Version, DriverMajor, 0);
WLAN_CHECK_OFFSET(WLAN_Version, DriverMinor, 1);
WLAN_CHECK_OFFSET(WLAN_Version, DriverRelease, 2);
WLAN_CHECK_OFFSET(WLAN_Version, DriverBuild, 3);
WLAN_CHECK_OFFSET(WLAN_Version, LibraryMajor, 5);
WLAN_CHECK_OFFSET(WLAN_Version, LibraryMinor, 7);
WLAN_CHECK_OFFSET(WLAN_Version, LibraryRelease, 9);
WLAN_CHECK_OFFSET(WLAN_Version, LibraryBuild, 11);

WLAN_STATIC_ASSERT(sizeof(WLAN_Survey_Entry) == 48, "WLAN_Survey_Entry size");
WLAN_CHECK_OFFSET(WLAN_Survey_Entry, Channel, 0);
WLAN_CHECK_OFFSET(WLAN_Survey_Entry, SSID, 1);
WLAN_CHECK_OFFSET(WLAN_Survey_Entry, SSID_length, 33);
WLAN_CHECK_OFFSET(WLAN_Survey_Entry, BSSID, 34);
WLAN_CHECK_OFFSET(WLAN_Survey_Entry, Signal, 40);
WLAN_CHECK_OFFSET(WLAN_Survey_Entry, Privacy, 41);
WLAN_CHECK_OFFSET(WLAN_Survey_Entry, Reserved1, 42);
WLAN_CHECK_OFFSET(WLAN_Survey_Entry, BeaconPeriod, 43);
WLAN_CHECK_OFFSET(WLAN_Survey_Entry, Infrastructure, 45);
WLAN_CHECK_OFFSET(WLAN_Survey_Entry, Band, 46);
WLAN_CHECK_OFFSET(WLAN_Survey_Entry, Turbo, 47);

/* Operating modes. */
#define WLAN_MODE_ADHOC 0
#define WLAN_MODE_INFRASTRUCTURE 1

/* Rate codes (RateIndex). */
enum {
    /* Codes run from 0 for the first four rates and from 0x80 for the rest. Their order is not
       that of speed: 11M is 0x03 and the slower 6M is 0x80, so compare speeds, not codes. */
    WLAN_RATE_1M = 0x00,
    WLAN_RATE_2M = 0x01,
    WLAN_RATE_5_5M = 0x02,
    WLAN_RATE_11M = 0x03,
    WLAN_RATE_6M = 0x80,
    WLAN_RATE_9M = 0x81,
    WLAN_RATE_12M = 0x82,
    WLAN_RATE_18M = 0x83,
    WLAN_RATE_24M = 0x84,
    WLAN_RATE_36M = 0x85,
    WLAN_RATE_48M = 0x86,
    WLAN_RATE_54M = 0x87,
    WLAN_RATE_72M = 0x88,
    WLAN_RATE_96M = 0x89,
    WLAN_RATE_108M = 0x8A
};

/* Band bit set (configuration NetBand). */
enum {
    /* Single bits that may be combined. The last three names are ready-made unions: 1 + 2 = 3, 4 +
       8 = 12, and all four make 15. */
    WLAN_BAND_A = 1,       /* 5 GHz */
    WLAN_BAND_A_TURBO = 2, /* 5 GHz, turbo on */
    WLAN_BAND_B = 4,       /* 802.11b */
    WLAN_BAND_G = 8,       /* 802.11g */
    WLAN_BANDS_5GHZ_ONLY = 3,
    WLAN_BANDS_24GHZ_ONLY = 12,
    WLAN_BANDS_ALL = 15
};

/* Status band codes (status NetBand, survey Band, "AdHocBand"). */
enum { WLAN_STATUS_BAND_B = 0, WLAN_STATUS_BAND_A = 1, WLAN_STATUS_TURBO_BIT = 2, WLAN_STATUS_BAND_G = 3 };

typedef enum WLAN_STATION_STATE {
    WLAN_STATION_STATE_INITIALIZING = 0,
    WLAN_STATION_STATE_SCANNING = 1,
    WLAN_STATION_STATE_JOINNING = 2,
    WLAN_STATION_STATE_AUTHENTICATING = 3,
    WLAN_STATION_STATE_ASSOCIATING = 4,
    WLAN_STATION_STATE_READY = 5,
    WLAN_STATION_STATE_OUT_OF_RANGE = 6,
    WLAN_STATION_STATE_DISASSOCIATING = 7,
    WLAN_STATION_STATE_DIAUTHENTICATING = 8,
    WLAN_STATION_STATE_REASSOCIATING = 9,
    WLAN_STATION_STATE_FORCED_JOINNING = 10,
    WLAN_STATION_STATE_RECONFIGURING = 11,
    WLAN_STATION_STATE_FW_UPGRADE = 12,
    WLAN_STATION_STATE_FORCED_JOIN_FAILURE = 13,
    WLAN_STATION_STATE_RESETTING = 14,
    WLAN_STATION_STATE_RESET_PENDING = 15,
    WLAN_STATION_STATE_NOT_CONNECT_SAVED_PROFILE = 16,
    WLAN_STATION_STATE_NOT_AVAILABLE = 17
} WLAN_STATION_STATE;

/* Extension: why the card's last join failed (not one of the specified records).
 * Read with the export WLAN_Get_Join_Reason, which asks the driver with the vendor
 * request WLAN_OID_JOIN_REASON (a 4-byte query). The reason holds while the card is not
 * on the network it was told to join, and is NONE again once a join starts or succeeds.
 * A reader treats a value it does not know as WLAN_JOIN_REASON_FAILED. */
#define WLAN_OID_JOIN_REASON 0xFFF0000Cu

typedef enum WLAN_JOIN_REASON {
    WLAN_JOIN_REASON_NONE = 0,                   /* no failed join */
    WLAN_JOIN_REASON_KEY_REFUSED = 1,            /* the network refused the key or pass phrase */
    WLAN_JOIN_REASON_SECURITY_NOT_SUPPORTED = 2, /* the network needs a kind of security the card cannot use */
    WLAN_JOIN_REASON_NOT_AUTHORISED = 3,         /* the system does not let this user change the network */
    WLAN_JOIN_REASON_NETWORK_NOT_FOUND = 4,      /* no network of that name is in range */
    WLAN_JOIN_REASON_NO_ADDRESS = 5,             /* joined, but no address came (no DHCP answer) */
    WLAN_JOIN_REASON_TIMEOUT = 6,                /* the network or the system did not answer in time */
    WLAN_JOIN_REASON_FAILED = 7                  /* any other failure */
} WLAN_JOIN_REASON;
#define WLAN_JOIN_REASON_LAST WLAN_JOIN_REASON_FAILED

/* Channel centre frequencies in MHz, in table order: 2.4 GHz channels 1..11,
 * 36..64, 149..165, then the five turbo centre frequencies. */
static const uint16_t WLAN_CHANNEL_FREQUENCIES[] = {2412, 2417, 2422, 2427, 2432, 2437, 2442, 2447, 2452, 2457,
                                                    2462, 5180, 5200, 5220, 5240, 5260, 5280, 5300, 5320, 5745,
                                                    5765, 5785, 5805, 5825, 5210, 5250, 5290, 5760, 5800};
/* Counts 29 entries: 11 in the 2.4 GHz band, 8 from 5180, 5 from 5745 and the 5 turbo ones. */
#define WLAN_CHANNEL_FREQUENCY_COUNT (sizeof(WLAN_CHANNEL_FREQUENCIES) / sizeof(WLAN_CHANNEL_FREQUENCIES[0]))
/* WLAN_IsTurboFrequency takes this index and all after it as turbo, so those entries must stay
   last, and the number must move with any entry put in before them. */
#define WLAN_TURBO_FREQUENCY_FIRST 24 /* index of 5210 */

/* Rate code <-> link speed (100 kbit/s units). */
static const struct {
    /* Needs 16 bits, since the highest speed is 1080. Each speed and each code occurs once, so the
       two lookups below undo each other for table values. */
    uint16_t speed;
    uint8_t code;
} WLAN_RATE_SPEEDS[] = {{10, 0x00},  {20, 0x01},  {55, 0x02},  {110, 0x03}, {60, 0x80},
                        {90, 0x81},  {120, 0x82}, {180, 0x83}, {240, 0x84}, {360, 0x85},
                        {480, 0x86}, {540, 0x87}, {720, 0x88}, {960, 0x89}, {1080, 0x8A}};
#define WLAN_RATE_SPEED_COUNT (sizeof(WLAN_RATE_SPEEDS) / sizeof(WLAN_RATE_SPEEDS[0]))

/* Rate code of a link speed in 100 kbit/s; any other speed gives its own low eight bits. */
static inline uint8_t WLAN_RateCodeOfSpeed(int32_t speed)
{
    /* The table speed is widened to int for the comparison, so a negative speed matches no entry. */
    for (size_t i = 0; i < WLAN_RATE_SPEED_COUNT; ++i)
        if (WLAN_RATE_SPEEDS[i].speed == speed)
            return WLAN_RATE_SPEEDS[i].code;
    /* The fallback turns -1, the failure value of WLAN_Get_Link_Speed, into 0xFF, and a speed of
       300 into 44. */
    return (uint8_t)(speed & 0xFF);
}

/* Link speed in 100 kbit/s of a rate code; 0 for a code not in the table. */
static inline uint16_t WLAN_SpeedOfRateCode(uint8_t code)
{
    for (size_t i = 0; i < WLAN_RATE_SPEED_COUNT; ++i)
        if (WLAN_RATE_SPEEDS[i].code == code)
            return WLAN_RATE_SPEEDS[i].speed;
    return 0;
}

/* Extension: the 6 GHz channels 1, 5, ..., 233 at 5955 + 5 x (channel - 1) MHz, shown with
 * their own status band code (status NetBand, survey Band) instead of as 802.11a. */
#define WLAN_6GHZ_FIRST_MHZ 5955u
#define WLAN_6GHZ_LAST_MHZ 7115u
enum { WLAN_STATUS_BAND_6GHZ = 8 };

/* 1 when the frequency is a 6 GHz channel's centre frequency. */
static inline int WLAN_Is6GHzFrequency(uint32_t mhz)
{
    return mhz >= WLAN_6GHZ_FIRST_MHZ && mhz <= WLAN_6GHZ_LAST_MHZ && (mhz - WLAN_6GHZ_FIRST_MHZ) % 20 == 0;
}

/* The channel number of a 6 GHz centre frequency. */
static inline uint8_t WLAN_ChannelOf6GHzFrequency(uint32_t mhz) { return (uint8_t)((mhz - 5950) / 5); }

/* Index of a frequency in the channel table, or -1 when it is not a table frequency. */
static inline int WLAN_ChannelFrequencyIndex(uint32_t mhz)
{
    for (size_t i = 0; i < WLAN_CHANNEL_FREQUENCY_COUNT; ++i)
        if (WLAN_CHANNEL_FREQUENCIES[i] == mhz)
            return (int)i;
    return -1;
}

/* 1 when the frequency is one of the five turbo centre frequencies. */
static inline int WLAN_IsTurboFrequency(uint32_t mhz)
{
    /* An unknown frequency gives -1, which is below 24 and so counts as not turbo. This needs a
       signed comparison: with an unsigned constant, -1 would turn into a huge number and pass. For
       example, 5210 has index 24 and gives 1, while 5180 has index 11 and gives 0. */
    return WLAN_ChannelFrequencyIndex(mhz) >= WLAN_TURBO_FREQUENCY_FIRST;
}

/* Channel number of a centre frequency in MHz, as the library derives it: from 5180 MHz
 * on 36 + (f - 5180) / 5, below it 1 + (f - 2412) / 5, kept in 8 bits. */
static inline uint8_t WLAN_ChannelOfFrequency(uint32_t mhz)
{
    /* 5745 gives 36 + 565 / 5 = 149. A turbo centre gets the number between its neighbours: 5210
       gives 42. */
    if (mhz >= 5180)
        return (uint8_t)(36 + (mhz - 5180) / 5);
    /* 2437 gives 1 + 25 / 5 = 6. The subtraction is unsigned and wraps below 2412, so only
       frequencies from there on give a usable channel number. */
    return (uint8_t)(1 + (mhz - 2412) / 5);
}

#ifdef __cplusplus
}
#endif

#endif
