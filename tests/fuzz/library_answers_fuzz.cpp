// The adapter library's status and survey conversion fed from hostile driver answers:
// this program plays the NDIS access library (the library binds to its W32N_*
// functions) and answers each request from the input, in order. An answer is a control
// byte (fail, report a size needed, report a byte count of its own), then its data.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "emulated_windows.h"
#include "fuzz_support.h"
#include "registry_store.h"
#include "taminab.h"
#include "w32n50.h"

namespace {

constexpr const char *kAdapterKey =
    "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\0001";
constexpr int32_t kHandle = 7;
constexpr size_t kSurveyCapacity = 101;

// The input read from its front, little-endian; zeros past its end.
class Script {
public:
    Script(const uint8_t *data, size_t size)
        : data_(data),
          size_(size)
    {
    }
    bool empty() const { return size_ == 0; }
    template <typename T>
    T take()
    {
        T value = 0;
        const size_t n = std::min(sizeof value, size_);
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }
    // Up to `size` bytes, fewer at the end of the input.
    std::string bytes(size_t size)
    {
        const size_t n = std::min(size, size_);
        std::string out(reinterpret_cast<const char *>(data_), n);
        data_ += n;
        size_ -= n;
        return out;
    }

private:
    const uint8_t *data_;
    size_t size_;
};

enum AnswerFlags : uint8_t { kFail = 1, kSizeNeeded = 2, kOwnByteCount = 4 };

// While the adapter is opened, every query succeeds with a u32 of 1 (the card probe).
bool g_opening = false;
Script *g_answers = nullptr;

uint32_t Answer(W32N_REQUEST *request)
{
    request->BytesWrittenOrRead = 0;
    request->BytesNeeded = 0;
    const uint32_t length = request->InformationBuffer ? request->InformationBufferLength : 0;
    if (g_opening) {
        const uint32_t one = 1;
        if (request->RequestType == W32N_REQUEST_QUERY && length >= sizeof one) {
            std::memcpy(request->InformationBuffer, &one, sizeof one);
            request->BytesWrittenOrRead = sizeof one;
        }
        return 0;
    }
    if (g_answers == nullptr || g_answers->empty())
        return 1;
    const uint8_t flags = g_answers->take<uint8_t>();
    if (flags & kFail) {
        if (flags & kSizeNeeded)
            request->BytesNeeded = g_answers->take<uint32_t>();
        return 1;
    }
    const size_t size = g_answers->take<uint16_t>();
    if (size > length) {
        // The driver never writes past the buffer: it tells the size it needs.
        request->BytesNeeded = static_cast<uint32_t>(size);
        return 1;
    }
    const std::string bytes = g_answers->bytes(size);
    if (request->RequestType == W32N_REQUEST_QUERY && !bytes.empty())
        std::memcpy(request->InformationBuffer, bytes.data(), bytes.size());
    request->BytesWrittenOrRead =
        (flags & kOwnByteCount) ? g_answers->take<uint32_t>() : static_cast<uint32_t>(bytes.size());
    return 0;
}

void SetText(const std::string &name, const std::string &text)
{
    wlanreg::Store &store = wlanreg::Store::process();
    if (store.createKey(wlanreg::Root::LocalMachine, kAdapterKey) != wlanreg::ERROR_SUCCESS ||
        store.setValue(wlanreg::Root::LocalMachine, kAdapterKey, name, wlanreg::REG_SZ, text.data(), text.size()) !=
            wlanreg::ERROR_SUCCESS) {
        std::fprintf(stderr, "fuzz target: registry: %s\n", store.lastFailure().c_str());
        std::abort();
    }
}

} // namespace

extern "C" {

int W32N_IsWindowsNT(void) { return win32::IsWindowsNT() ? 1 : 0; }

uint32_t W32N_OSGetPlatformVersion(int which) { return which == 2 ? win32::GetVersionEx().major : 0; }

uint32_t W32N_GetAdapterRegistryInfo(const char *subkey, void *info)
{
    std::memset(info, 0, W32N_REGINFO_SIZE);
    char *texts = static_cast<char *>(info);
    std::snprintf(texts, W32N_REGINFO_TEXT, "Dual-Band Wireless Adapter");
    std::snprintf(texts + 2 * W32N_REGINFO_TEXT, W32N_REGINFO_TEXT, "%s", subkey);
    return 0;
}

int32_t W32N_OpenAdapterA(const char *) { return kHandle; }

int W32N_CloseAdapter(int32_t) { return 1; }

uint32_t W32N_MakeNdisRequest(int32_t handle, W32N_REQUEST *request, W32N_OVERLAPPED *, int)
{
    return handle == kHandle && request != nullptr ? Answer(request) : 1;
}

// A run of requests: each answered from the input in turn; an empty input refuses the run.
uint32_t W32N_MakeNdisRequests(int32_t handle, W32N_REQUEST *requests, uint32_t count, uint32_t *results)
{
    if (handle != kHandle || requests == nullptr || results == nullptr || count == 0 || count > W32N_MAX_BATCH)
        return 87;
    if (!g_opening && (g_answers == nullptr || g_answers->empty()))
        return 6;
    for (uint32_t i = 0; i < count; ++i)
        results[i] = Answer(&requests[i]);
    return 0;
}

int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::PrivateFolder();
    setenv("WLAN_WINDOWS", "xp", 1);
    win32::SetTickSource([] { return uint32_t{100000}; });
    SetText("MapRegisters", "64");
    SetText("NetBand", "15");
    SetText("MatchingDeviceId", "PCI\\VEN_1A2B&DEV_0013&SUBSYS_00011A2B");
    g_opening = true;
    WLAN_Device device{};
    if (WLAN_Open_Adapter(&device) != 1) {
        std::fputs("fuzz target: the adapter does not open\n", stderr);
        std::abort();
    }
    g_opening = false;
    return 0;
}

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Script answers(data, size);
    g_answers = &answers;
    WLAN_Info status;
    WLAN_Get_Info(&status);
    static WLAN_Survey_Entry entries[kSurveyCapacity];
    int32_t count = 0;
    WLAN_Get_Site_Survey(entries, &count, 0);
    if (count < 0 || static_cast<size_t>(count) > kSurveyCapacity) {
        std::fprintf(stderr, "survey of %d entries\n", count);
        std::abort();
    }
    WLAN_Wep_Info wep;
    WLAN_Get_WEP_Info(&wep);
    WLAN_Get_Link_Speed();
    uint8_t mac[6];
    WLAN_Get_Mac_Info(mac);
    uint32_t radio = 0;
    WLAN_Get_Radio(&radio);
    WLAN_Get_Driver_State();
    g_answers = nullptr;
    return 0;
}

} // extern "C"
