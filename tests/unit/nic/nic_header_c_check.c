/* The public header compiles as C, with its layout checks. */
#include "kelvanic.h"

int nic_header_c_entry_size(void) { return (int)sizeof(NicEntry); }
