/* A stand-in NIC configuration library: the device manager calls the shell makes. */
#include <stdint.h>

#define FAKE_API __attribute__((visibility("default")))

FAKE_API uint8_t NIC_OpenDeviceMgr(void) { return 1; }
FAKE_API uint8_t NIC_CloseDeviceMgr(void) { return 1; }
