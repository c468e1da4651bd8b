/* Preloaded into a program under test: counts its connections to the driver socket
 * ($WLAN_DRIVER) and, as it ends, writes the count and the libraries it mapped to
 * $PROCESS_REPORT. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>

static int driverConnections;

int connect(int fd, const struct sockaddr *address, socklen_t size)
{
    typedef int (*Connect)(int, const struct sockaddr *, socklen_t);
    static Connect next;
    if (!next)
        next = (Connect)dlsym(RTLD_NEXT, "connect");
    const int result = next(fd, address, size);
    const char *driver = getenv("WLAN_DRIVER");
    if (result == 0 && driver && address && address->sa_family == AF_UNIX &&
        strncmp(((const struct sockaddr_un *)address)->sun_path, driver, sizeof(struct sockaddr_un) - 2) == 0)
        ++driverConnections;
    return result;
}

__attribute__((destructor)) static void writeReport(void)
{
    const char *path = getenv("PROCESS_REPORT");
    if (!path)
        return;
    FILE *out = fopen(path, "w");
    FILE *maps = fopen("/proc/self/maps", "r");
    if (!out || !maps) {
        if (out)
            fclose(out);
        return;
    }
    fprintf(out, "driver connections: %d\n", driverConnections);
    char line[4096];
    while (fgets(line, sizeof line, maps))
        fputs(line, out);
    fclose(maps);
    fclose(out);
}
