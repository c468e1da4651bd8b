/* libtaminab.so: the adapter access library. C linkage, undecorated names; there is
 * no stdcall on x86-64, so every export uses the platform's plain C convention.
 * Boolean results are one byte (0 false, non-zero true). Every record is owned by
 * the caller and never kept after the call. */
#ifndef TAMINAB_H
#define TAMINAB_H

#include <stdint.h>

#include "wlan_records.h"
#include "wlan_security.h"

#define TAMINAB_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* Adapter */
TAMINAB_API uint8_t WLAN_DLL_Initialize(void *fourBytes);
TAMINAB_API uint8_t WLAN_Enum_Device(void *ignored);
TAMINAB_API uint8_t WLAN_Open_Adapter(WLAN_Device *device);
TAMINAB_API uint8_t WLAN_Close_Adapter(void);

/* Status and configuration */
TAMINAB_API uint8_t WLAN_Get_Info(WLAN_Info *status);
TAMINAB_API uint8_t WLAN_Get_WEP_Info(WLAN_Wep_Info *wep);
TAMINAB_API uint8_t WLAN_Set_Config(WLAN_Info *config); /* normalises the record in place */
TAMINAB_API uint8_t WLAN_Set_WEP_Config(const WLAN_Wep_Info *wep);
TAMINAB_API uint8_t WLAN_Set_Radio(const uint32_t *radio);
TAMINAB_API uint8_t WLAN_Get_Radio(uint32_t *radio);
TAMINAB_API int32_t WLAN_Get_Link_Speed(void); /* 100 kbit/s, -1 on failure */
TAMINAB_API uint8_t WLAN_Get_Mac_Info(uint8_t *mac6);
TAMINAB_API uint8_t WLAN_QueryCustomOID(uint32_t oid, void *buffer, int32_t length, uint32_t *bytesWritten);
TAMINAB_API uint8_t WLAN_SetCustomOID(uint32_t oid, void *buffer, int32_t length, void *unused);
TAMINAB_API uint32_t WLAN_Get_Driver_State(void); /* 0 on failure */

/* Site survey; the entry array must have room for 101 entries */
TAMINAB_API uint8_t WLAN_Start_Site_Survey(void);
TAMINAB_API uint8_t WLAN_Stop_Site_Survey(void);
TAMINAB_API int32_t WLAN_Get_Site_Survey_Status(void *ignored); /* always 0 */
TAMINAB_API uint8_t WLAN_Get_Site_Survey(WLAN_Survey_Entry *entries, int32_t *count, uint8_t rescan);

/* Registry store */
TAMINAB_API uint32_t WLAN_Open_Registry(void);  /* 0x80000002 */
TAMINAB_API uint32_t WLAN_Close_Registry(void); /* 0x80000002 */
TAMINAB_API uint8_t WLAN_Read_ProfileList(char *buffer260);
TAMINAB_API uint8_t WLAN_Write_ProfileList(const char *text);
TAMINAB_API uint8_t WLAN_Read_Setting_From_Registry(WLAN_Profile *profile, int32_t mode);
TAMINAB_API uint8_t WLAN_Write_Setting_To_Registry(const WLAN_Profile *profile, int32_t mode);
TAMINAB_API uint8_t WLAN_Read_Setting_From_ProfileRegistry(WLAN_Profile *profile);
TAMINAB_API uint8_t WLAN_Read_Setting_From_DriverRegistry(WLAN_Profile *profile);
TAMINAB_API uint8_t WLAN_Read_Setting_From_ProfileRegistry_Ex(WLAN_Profile_Ex *profile);
TAMINAB_API uint8_t WLAN_Write_Setting_To_ProfileRegistry(const WLAN_Profile *profile);
TAMINAB_API uint8_t WLAN_Write_Setting_To_DriverRegistry(const WLAN_Profile *profile);
TAMINAB_API uint8_t WLAN_Write_Setting_To_ProfileRegistry_Ex(const WLAN_Profile_Ex *profile);

/* Extension: one read-modify-write of the profile list in one store transaction, so that
 * two writers never lose each other's names. change gets the stored text (as
 * WLAN_Read_ProfileList reads it) and either writes the new text, zero-terminated, into
 * next (capacity bytes) and returns 1, or returns 0 to leave the list as it is; it must
 * not call the library. Returns 1 when done, 0 when the store refused the write. */
typedef uint8_t (*WLAN_ProfileListChange)(const char *stored, char *next, uint32_t capacity, void *context);
TAMINAB_API uint8_t WLAN_Update_ProfileList(WLAN_ProfileListChange change, void *context);

/* Version */
TAMINAB_API uint8_t WLAN_Get_Version_Info(WLAN_Version *version);

/* Extensions beside the 32 specified exports; a caller binds them optionally. */
/* Why the last join failed (a WLAN_JOIN_REASON value); 0 and NONE when the driver
 * cannot tell (no adapter open, a driver without the request). */
TAMINAB_API uint8_t WLAN_Get_Join_Reason(uint32_t *reason);
/* WPA2/WPA3-Personal; records carry cbSize, which must be their size: the security of
 * the access points the last survey heard (by BSSID), of the link, the pass phrase the
 * card joins with (Security 0 clears it), and the pass phrase stored beside the WEP
 * values of the driver key (profileName null) or of a profile; a WEP write
 * (WLAN_Write_Setting_*) removes a stored pass phrase. */
TAMINAB_API uint8_t WLAN_Get_Survey_Security(WLAN_Survey_Security *entries, int32_t capacity, int32_t *count);
TAMINAB_API uint8_t WLAN_Get_Link_Security(WLAN_Link_Security *link);
TAMINAB_API uint8_t WLAN_Set_Pass_Phrase(const WLAN_Pass_Phrase *passPhrase);
TAMINAB_API uint8_t WLAN_Read_Pass_Phrase_From_Registry(const char *profileName, WLAN_Pass_Phrase *passPhrase);
TAMINAB_API uint8_t WLAN_Write_Pass_Phrase_To_Registry(const char *profileName, const WLAN_Pass_Phrase *passPhrase);

/* Leaves the joined network; the card joins none until it is configured again. */
TAMINAB_API uint8_t WLAN_Disconnect(void);

#ifdef __cplusplus
}
#endif

#endif
