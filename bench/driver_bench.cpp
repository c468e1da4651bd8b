// Queries of the simulated card: one NDIS query through libw32n50.so — a status query,
// which the daemon's status page answers, and the card's address, which goes over the
// socket — and one WLAN_Get_Info (seven requests, asked in one exchange) through the
// adapter library, with the exchanges and system calls each takes (counted by the kernel
// for the benchmark's thread).
// Run: WLAN_PROGRAM_DIR=<build>/bin driver_bench --benchmark_repetitions=10
#include <benchmark/benchmark.h>

#include <cstring>
#include <dlfcn.h>
#include <memory>

#include "private_driver.h"
#include "syscall_counter.h"
#include "taminab.h"
#include "w32n50.h"

namespace {
uint64_t g_ndisRequests = 0;
uint64_t g_exchanges = 0;
} // namespace

// Count the requests and exchanges the adapter library makes: the program's own
// definitions come first in symbol lookup, and hand every call on to libw32n50.so.
extern "C" uint32_t W32N_MakeNdisRequest(int32_t handle, W32N_REQUEST *request, W32N_OVERLAPPED *overlapped, int wait)
{
    using Request = uint32_t (*)(int32_t, W32N_REQUEST *, W32N_OVERLAPPED *, int);
    static const auto next = reinterpret_cast<Request>(dlsym(RTLD_NEXT, "W32N_MakeNdisRequest"));
    ++g_ndisRequests;
    ++g_exchanges;
    return next(handle, request, overlapped, wait);
}

extern "C" uint32_t W32N_MakeNdisRequests(int32_t handle, W32N_REQUEST *requests, uint32_t count, uint32_t *results)
{
    using Requests = uint32_t (*)(int32_t, W32N_REQUEST *, uint32_t, uint32_t *);
    static const auto next = reinterpret_cast<Requests>(dlsym(RTLD_NEXT, "W32N_MakeNdisRequests"));
    g_ndisRequests += count;
    ++g_exchanges;
    return next(handle, requests, count, results);
}

namespace {

// System calls and NDIS requests over the timed loop, reported per iteration and per request.
class CallCounts {
public:
    CallCounts()
        : requestsBefore_(g_ndisRequests),
          exchangesBefore_(g_exchanges)
    {
    }
    void report(benchmark::State &state) const
    {
        if (!syscalls_.ok()) {
            state.SetLabel("system calls not counted: " + syscalls_.error());
            return;
        }
        const double calls = static_cast<double>(syscalls_.count());
        const double requests = static_cast<double>(g_ndisRequests - requestsBefore_);
        const double iterations = static_cast<double>(state.iterations());
        state.counters["syscalls_per_call"] = calls / iterations;
        state.counters["requests_per_call"] = requests / iterations;
        state.counters["exchanges_per_call"] = static_cast<double>(g_exchanges - exchangesBefore_) / iterations;
        if (requests > 0)
            state.counters["syscalls_per_request"] = calls / requests;
    }

private:
    uint64_t requestsBefore_;
    uint64_t exchangesBefore_;
    bench::SyscallCounter syscalls_;
};

// Arguments of BM_NdisQuery: a query the status page answers, and one it does not.
constexpr uint32_t kQueries[] = {0x00010114 /* media connect status */, 0x01010102 /* current address */};

// One daemon for the whole run, connected to the strongest open network.
drvtest::PrivateDriver &daemon()
{
    static std::unique_ptr<drvtest::PrivateDriver> d = [] {
        drvtest::Options o;
        o.joinDelayMs = 0;
        return std::make_unique<drvtest::PrivateDriver>(o);
    }();
    return *d;
}

void BM_NdisQuery(benchmark::State &state)
{
    if (!daemon().running()) {
        state.SkipWithError("wlandrv did not start (is WLAN_PROGRAM_DIR set?)");
        return;
    }
    const int32_t handle = W32N_OpenAdapterA("\\Device\\{7A1C3E52-40B8-4F6D-9E21-5C8D0B6A3F17}");
    uint8_t value[8] = {};
    W32N_REQUEST req{};
    W32N_OVERLAPPED ov{};
    CallCounts counts;
    for (auto _ : state) {
        req.RequestType = W32N_REQUEST_QUERY;
        req.Oid = kQueries[state.range(0)];
        req.InformationBuffer = value;
        req.InformationBufferLength = sizeof value;
        if (W32N_MakeNdisRequest(handle, &req, &ov, 1) != 0) {
            state.SkipWithError("query failed");
            break;
        }
        benchmark::DoNotOptimize(value);
    }
    counts.report(state);
    W32N_CloseAdapter(handle);
}
BENCHMARK(BM_NdisQuery)->Arg(0)->Arg(1)->UseRealTime();

void BM_WlanGetInfo(benchmark::State &state)
{
    if (!daemon().running()) {
        state.SkipWithError("wlandrv did not start (is WLAN_PROGRAM_DIR set?)");
        return;
    }
    WLAN_Device device{};
    if (!WLAN_Open_Adapter(&device)) {
        state.SkipWithError("no adapter");
        return;
    }
    WLAN_Info status{};
    drvtest::waitUntil([&] { return WLAN_Get_Info(&status) && status.StationState == WLAN_STATION_STATE_READY; });
    CallCounts counts;
    for (auto _ : state) {
        if (!WLAN_Get_Info(&status)) {
            state.SkipWithError("WLAN_Get_Info failed");
            break;
        }
        benchmark::DoNotOptimize(status);
    }
    counts.report(state);
    WLAN_Close_Adapter();
}
BENCHMARK(BM_WlanGetInfo)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
