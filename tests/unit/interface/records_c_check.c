/* The record header must compile as C; its size and offset assertions run here too. */
#include "wlan_records.h"

int wlan_records_c_size_of_profile_ex(void) { return (int)sizeof(WLAN_Profile_Ex); }
