#include "link/probe.h"

#define SI_NO_CONVERSION // narrow text only
#include <SimpleIni.h>
#include <curl/curl.h>

#include <dlfcn.h>

#include <memory>
#include <optional>
#include <random>

namespace monitor {

namespace {

// libcurl with its TLS stack is loaded by the first probe, not at start: most runs of the
// monitor never probe. Its entry points, or none when it cannot be loaded.
struct Curl {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) setopt;
    decltype(&curl_easy_perform) perform;
    decltype(&curl_easy_getinfo) getinfo;
    decltype(&curl_easy_cleanup) cleanup;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
};

template <typename F>
bool Bind(void *library, const char *name, F *entry)
{
    *entry = reinterpret_cast<F>(dlsym(library, name));
    return *entry != nullptr;
}

const Curl *LoadCurl()
{
    static const std::optional<Curl> curl = []() -> std::optional<Curl> {
        void *library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL); // kept for the process
        Curl c{};
        if (!library || !Bind(library, "curl_global_init", &c.globalInit) ||
            !Bind(library, "curl_easy_init", &c.easyInit) || !Bind(library, "curl_easy_setopt", &c.setopt) ||
            !Bind(library, "curl_easy_perform", &c.perform) || !Bind(library, "curl_easy_getinfo", &c.getinfo) ||
            !Bind(library, "curl_easy_cleanup", &c.cleanup) || !Bind(library, "curl_slist_append", &c.slistAppend) ||
            !Bind(library, "curl_slist_free_all", &c.slistFreeAll))
            return std::nullopt;
        c.globalInit(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return curl ? &*curl : nullptr;
}

// The answer's status line and headers are all the probe needs: the body is refused
// at its first bytes, which ends the transfer.
size_t RefuseBody(char *, size_t, size_t, void *) { return 0; }

} // namespace

const ProbeAddresses &DefaultProbeAddresses()
{
    static const ProbeAddresses addresses = {"http://www.example.com/", "http://www.example.net/",
                                             "http://www.example.org/", "http://www.iana.org/",
                                             "http://www.debian.org/"};
    return addresses;
}

ProbeAddresses ReadProbeAddresses(const std::string &iniPath)
{
    ProbeAddresses addresses = DefaultProbeAddresses();
    CSimpleIniA ini(false, false, false); // names compared without case, as profile files are
    if (ini.LoadFile(iniPath.c_str()) < 0)
        return addresses;
    for (size_t i = 0; i < addresses.size(); ++i) {
        const std::string key = "URL" + std::to_string(i + 1);
        if (const char *value = ini.GetValue("Probe", key.c_str(), nullptr))
            addresses[i] = value;
    }
    return addresses;
}

bool ProbeUrl(const std::string &address, std::chrono::milliseconds timeout)
{
    if (address.empty())
        return false;
    const Curl *api = LoadCurl();
    if (!api)
        return false;
    const std::unique_ptr<CURL, decltype(api->cleanup)> curl(api->easyInit(), api->cleanup);
    if (!curl)
        return false;
    // Always ask the network, never a cache on the way.
    curl_slist *headers = api->slistAppend(nullptr, "Cache-Control: no-cache");
    headers = api->slistAppend(headers, "Pragma: no-cache");
    const std::unique_ptr<curl_slist, decltype(api->slistFreeAll)> headerList(headers, api->slistFreeAll);

    CURL *c = curl.get();
    api->setopt(c, CURLOPT_URL, address.c_str());
    // The address comes from a settings file: only web requests, never file or other schemes.
    api->setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    api->setopt(c, CURLOPT_USERAGENT, kProbeUserAgent);
    api->setopt(c, CURLOPT_HTTPHEADER, headerList.get());
    api->setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    api->setopt(c, CURLOPT_NOSIGNAL, 1L); // runs on a worker thread
    api->setopt(c, CURLOPT_WRITEFUNCTION, RefuseBody);
    // The proxy comes from the environment (http_proxy, https_proxy, no_proxy), libcurl's default.

    const CURLcode result = api->perform(c);
    long status = 0;
    api->getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    const bool answered = result == CURLE_OK || result == CURLE_WRITE_ERROR;
    return answered && status > 0;
}

size_t ProbeIndex(std::time_t seconds)
{
    std::minstd_rand random(static_cast<std::minstd_rand::result_type>(seconds));
    return random() % kProbeAddressCount;
}

bool ProbeInternet(const ProbeAddresses &addresses, std::time_t seconds, std::chrono::milliseconds timeout)
{
    return ProbeUrl(addresses[ProbeIndex(seconds)], timeout);
}

} // namespace monitor
