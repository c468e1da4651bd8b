#include "link/probe.h"

#define SI_NO_CONVERSION // narrow text only
#include <SimpleIni.h>
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <random>

namespace monitor {

namespace {

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The answer's status line and headers are all the probe needs: the body is refused
// at its first bytes, which ends the transfer.
size_t RefuseBody(char *, size_t, size_t, void *) { return 0; }

struct CurlDeleter {
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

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
    InitCurlOnce();
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return false;
    // Always ask the network, never a cache on the way.
    curl_slist *headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    const std::unique_ptr<curl_slist, SlistDeleter> headerList(headers);

    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    // The address comes from a settings file: only web requests, never file or other schemes.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_USERAGENT, kProbeUserAgent);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L); // runs on a worker thread
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, RefuseBody);
    // The proxy comes from the environment (http_proxy, https_proxy, no_proxy), libcurl's default.

    const CURLcode result = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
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
