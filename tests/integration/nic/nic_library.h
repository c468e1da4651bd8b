// The NIC library as the monitor binds it: loaded by file name from the program
// directory, entry points resolved by name.
#pragma once

#include <cstdlib>
#include <dlfcn.h>
#include <string>

#include "kelvanic.h"

// Owns one loaded library and the function pointers resolved from it. Check loaded() before
// calling through a pointer, and don't keep one beyond the object's lifetime.
struct NicLibrary {
    explicit NicLibrary(const char *file)
    {
        const std::string path = std::string(std::getenv("WLAN_PROGRAM_DIR")) + "/" + file;
        // RTLD_NOW makes an unresolved function fail here rather than at its first call.
        // RTLD_LOCAL keeps the library's symbols from resolving references in libraries loaded
        // later.
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return;
        // decltype takes only the signature from the header, so the test needs no link to the
        // library, and a changed declaration reaches the pointer type too.
        openDeviceMgr = bind<decltype(NIC_OpenDeviceMgr)>("NIC_OpenDeviceMgr");
        closeDeviceMgr = bind<decltype(NIC_CloseDeviceMgr)>("NIC_CloseDeviceMgr");
        getActiveNics = bind<decltype(NIC_GetActiveNICs)>("NIC_GetActiveNICs");
        getIpDetail = bind<decltype(NIC_GetNicIPAddressDetail)>("NIC_GetNicIPAddressDetail");
        getDhcpStatus9x = bind<decltype(NIC_GetDHCPStatusfor9x)>("NIC_GetDHCPStatusfor9x");
        setIpInfo = bind<decltype(NIC_SetIpInfo)>("NIC_SetIpInfo");
        enableDhcp9x = bind<decltype(NIC_EnableDHCP9x)>("NIC_EnableDHCP9x");
        errorCode = bind<decltype(NIC_GetNicErrorCode)>("NIC_GetNicErrorCode");
        enableStatic9x = bind<decltype(NIC_EnableStaticIP9x)>("NIC_EnableStaticIP9x");
        enableDns9x = bind<decltype(NIC_EnableDnsServer9x)>("NIC_EnableDnsServer9x");
        propertyChange = bind<decltype(NIC_PropertyChange)>("NIC_PropertyChange");
    }
    ~NicLibrary()
    {
        if (!handle)
            return;
        // Must precede dlclose(), which may unmap the code this pointer refers to.
        closeDeviceMgr();
        dlclose(handle);
    }
    // A copy would close the same handle a second time.
    NicLibrary(const NicLibrary &) = delete;
    NicLibrary &operator=(const NicLibrary &) = delete;

    bool loaded() const
    {
        // bind() yields null for a name the library does not export, so a single missing entry
        // point makes this false.
        return handle && openDeviceMgr && closeDeviceMgr && getActiveNics && getIpDetail && getDhcpStatus9x &&
               setIpInfo && enableDhcp9x && errorCode && enableStatic9x && enableDns9x && propertyChange;
    }

    // The null defaults matter when dlopen() fails: the constructor then returns before binding,
    // and both loaded() and the destructor rely on them.
    void *handle = nullptr;
    decltype(&NIC_OpenDeviceMgr) openDeviceMgr = nullptr;
    decltype(&NIC_CloseDeviceMgr) closeDeviceMgr = nullptr;
    decltype(&NIC_GetActiveNICs) getActiveNics = nullptr;
    decltype(&NIC_GetNicIPAddressDetail) getIpDetail = nullptr;
    decltype(&NIC_GetDHCPStatusfor9x) getDhcpStatus9x = nullptr;
    decltype(&NIC_SetIpInfo) setIpInfo = nullptr;
    decltype(&NIC_EnableDHCP9x) enableDhcp9x = nullptr;
    decltype(&NIC_GetNicErrorCode) errorCode = nullptr;
    decltype(&NIC_EnableStaticIP9x) enableStatic9x = nullptr;
    decltype(&NIC_EnableDnsServer9x) enableDns9x = nullptr;
    decltype(&NIC_PropertyChange) propertyChange = nullptr;

private:
    template <class F>
    F *bind(const char *name)
    {
        return reinterpret_cast<F *>(dlsym(handle, name));
    }
};
