/* A stand-in adapter library exporting the 21 names the monitor binds, with a call
 * log and a few knobs for the tests. Built a second time without one export. */
#include <stdio.h>
#include <string.h>

#include "taminab.h"

#define FAKE_API __attribute__((visibility("default")))

/* Holds the names of the calls in order, each followed by a semicolon, as one terminated string. */
static char g_log[8192];
static int g_open_ok = 1;
static char g_matching_id[WLAN_TEXT_LEN] = "PCI\\VEN_1A2B&DEV_0013";
static char g_description[WLAN_TEXT_LEN] = "Fake dual-band adapter";
static uint8_t g_station_state = WLAN_STATION_STATE_SCANNING;
static void (*g_close_hook)(void *);
static void *g_close_context;

/* Appends behind the text already there. After WLAN_Open_Adapter the log is 18 characters long, so
   the next name starts at offset 18. When the buffer is full, snprintf cuts the entry short and
   keeps the terminator. */
static void log_call(const char *name)
{
    size_t used = strlen(g_log);
    snprintf(g_log + used, sizeof g_log - used, "%s;", name);
}

/* The target must have room for WLAN_TEXT_LEN bytes. Longer text is cut, and a null source becomes
   an empty string. */
static void copy_text(char *to, const char *from) { snprintf(to, WLAN_TEXT_LEN, "%s", from ? from : ""); }

/* Puts back the values the variables start with. The library stays loaded from one test to the
   next, so without this the log, the settings and the hook would carry over. */
FAKE_API void fake_taminab_reset(void)
{
    g_log[0] = 0;
    g_open_ok = 1;
    copy_text(g_matching_id, "PCI\\VEN_1A2B&DEV_0013");
    copy_text(g_description, "Fake dual-band adapter");
    g_station_state = WLAN_STATION_STATE_SCANNING;
    g_close_hook = NULL;
    g_close_context = NULL;
}

/* Leaves the description, the log and the hook as they are; only reset touches all of them. */
FAKE_API void fake_taminab_configure(int openOk, const char *matchingId, uint8_t stationState)
{
    g_open_ok = openOk;
    copy_text(g_matching_id, matchingId);
    g_station_state = stationState;
}

/* Returns the live buffer and not a copy, so text read through the pointer grows with later calls
   and is emptied by reset. */
FAKE_API const char *fake_taminab_log(void) { return g_log; }

/* There is one hook at a time. The context is kept as a bare pointer and must stay valid until it
   is replaced or reset. */
FAKE_API void fake_taminab_on_close(void (*hook)(void *), void *context)
{
    g_close_hook = hook;
    g_close_context = context;
}

uint8_t WLAN_Open_Adapter(WLAN_Device *device)
{
    /* Logged before the outcome is decided, so refused attempts show up in the log too. */
    log_call("WLAN_Open_Adapter");
    if (!g_open_ok) {
        /* A refused open clears only the first four bytes of the structure; the rest keeps what
           the caller had in it. */
        memset(device, 0, 4);
        return 0;
    }
    copy_text(device->cDescription, g_description);
    copy_text(device->cMatchingDeviceId, g_matching_id);
    return 1;
}

uint8_t WLAN_Close_Adapter(void)
{
    log_call("WLAN_Close_Adapter");
    /* Runs after the call is logged and before it returns, so a test can look at the monitor's
       state in the middle of closing. */
    if (g_close_hook)
        g_close_hook(g_close_context);
    return 1;
}

uint8_t WLAN_Get_Info(WLAN_Info *status)
{
    log_call("WLAN_Get_Info");
    /* Everything except the two fields set below reads as zero. */
    memset(status, 0, sizeof *status);
    status->StationState = g_station_state;
    status->OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
    return 1;
}

/* Defines an entry point that logs its own name and reports success. The arguments are not
   touched, so output buffers and counts keep what the caller put in them. */
#define FAKE_TRUE(name, params)                                                                                        \
    uint8_t name params                                                                                                \
    {                                                                                                                  \
        log_call(#name);                                                                                               \
        return 1;                                                                                                      \
    }

FAKE_TRUE(WLAN_Set_Config, (WLAN_Info * config))
FAKE_TRUE(WLAN_Set_WEP_Config, (const WLAN_Wep_Info *wep))
FAKE_TRUE(WLAN_Get_WEP_Info, (WLAN_Wep_Info * wep))
FAKE_TRUE(WLAN_Get_Site_Survey, (WLAN_Survey_Entry * entries, int32_t *count, uint8_t rescan))
FAKE_TRUE(WLAN_Read_ProfileList, (char *buffer))
FAKE_TRUE(WLAN_Write_ProfileList, (const char *text))
FAKE_TRUE(WLAN_Read_Setting_From_Registry, (WLAN_Profile * profile, int32_t mode))
FAKE_TRUE(WLAN_Read_Setting_From_ProfileRegistry, (WLAN_Profile * profile))
FAKE_TRUE(WLAN_Read_Setting_From_ProfileRegistry_Ex, (WLAN_Profile_Ex * profile))
FAKE_TRUE(WLAN_Read_Setting_From_DriverRegistry, (WLAN_Profile * profile))
FAKE_TRUE(WLAN_Write_Setting_To_Registry, (const WLAN_Profile *profile, int32_t mode))
FAKE_TRUE(WLAN_Write_Setting_To_ProfileRegistry, (const WLAN_Profile *profile))
FAKE_TRUE(WLAN_Write_Setting_To_ProfileRegistry_Ex, (const WLAN_Profile_Ex *profile))
FAKE_TRUE(WLAN_Write_Setting_To_DriverRegistry, (const WLAN_Profile *profile))
FAKE_TRUE(WLAN_Get_Mac_Info, (uint8_t * mac))
FAKE_TRUE(WLAN_DLL_Initialize, (void *fourBytes))
#ifndef FAKE_WITHOUT_VERSION_INFO
FAKE_TRUE(WLAN_Get_Version_Info, (WLAN_Version * version))
#endif

int32_t WLAN_Get_Link_Speed(void)
{
    log_call("WLAN_Get_Link_Speed");
    return 540;
}
