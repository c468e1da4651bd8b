/*
 * Chooses the network class key by the emulated version; the major number counts only on NT, and
 * an unknown system gets the first path.
 */
#include "network_class_key.h"

#include "emulated_windows.h"

namespace w32n {

std::string networkClassKey()
{
    if (!win32::IsWindowsNT())
        return "System\\CurrentControlSet\\Services\\Class\\Net";
    if (win32::GetVersionEx().major == 5)
        return "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
    return "Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards";
}

} // namespace w32n
