// Saving and reading a profile through the adapter library, against the registry
// store of a private wlandrv's adapter, with the store's transactions and statement
// preparations per call.
// Run: WLAN_PROGRAM_DIR=<build>/bin registry_bench --benchmark_repetitions=10
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "private_driver.h"
#include "registry_store.h"
#include "taminab.h"

namespace {

// One daemon for the whole run: it installs the adapter key the profiles live below.
// False, with the benchmark skipped, when there is no adapter.
bool adapterOpen(benchmark::State &state)
{
    // Both statics are set up on the first call, the daemon before the adapter is opened through
    // it. The outcome is kept, so after a failed start each later benchmark is skipped too,
    // without a new attempt.
    static std::unique_ptr<drvtest::PrivateDriver> daemon = std::make_unique<drvtest::PrivateDriver>();
    static const bool open = [] {
        WLAN_Device device{};
        return daemon->running() && WLAN_Open_Adapter(&device) != 0;
    }();
    if (!open)
        state.SkipWithError("no adapter (is WLAN_PROGRAM_DIR set?)");
    return open;
}

WLAN_Profile_Ex sampleProfile()
{
    // Starts from all zeros, so the fields not set below are zero and the copied texts are
    // followed by zeros.
    WLAN_Profile_Ex p{};
    std::strcpy(p.Profile.cProfileName, "Bench");
    WLAN_Info &c = p.Profile.Config;
    c.OperatingModeID = WLAN_MODE_INFRASTRUCTURE;
    c.Channel = 6;
    // The eight characters are copied without a terminator; the length field next to them tells
    // where the name ends.
    std::memcpy(c.SSID, "Harbor-G", 8);
    c.SSID_length = 8;
    c.NetBand = WLAN_BANDS_ALL;
    p.Profile.Wep.EncryptionLevel = 2;
    std::memset(p.Profile.Wep.WepKey1, 0x5A, 13);
    std::strcpy(p.Ip.cIpAddress, "192.168.10.20");
    std::strcpy(p.Ip.cNetMask, "255.255.255.0");
    std::strcpy(p.Ip.cDnsServer, "192.168.10.1");
    return p;
}

// The store's work over the timed loop, per call.
class StoreWork {
public:
    // Takes the starting counts, so build it after any preparation that should stay out of the
    // result.
    StoreWork()
        : before_(wlanreg::Store::process().statistics())
    {
    }
    // Call it after the timed loop: it divides the growth of each count since construction by the
    // number of iterations.
    void report(benchmark::State &state) const
    {
        const wlanreg::Store::Statistics after = wlanreg::Store::process().statistics();
        const double calls = static_cast<double>(state.iterations());
        state.counters["write_transactions_per_call"] =
            static_cast<double>(after.writeTransactions - before_.writeTransactions) / calls;
        state.counters["read_transactions_per_call"] =
            static_cast<double>(after.readTransactions - before_.readTransactions) / calls;
        state.counters["preparations_per_call"] =
            static_cast<double>(after.statementPreparations - before_.statementPreparations) / calls;
    }

private:
    wlanreg::Store::Statistics before_;
};

void BM_SaveProfile(benchmark::State &state)
{
    if (!adapterOpen(state))
        return;
    WLAN_Profile_Ex profile = sampleProfile();
    StoreWork work;
    // The last number of the address runs from 21 up to 219, then goes to 20 and repeats: round
    // 199 gives 219 and round 200 gives 20. The longest text has 14 characters and fits the
    // 16-byte field.
    int round = 0;
    for (auto _ : state) {
        // A different value each time.
        std::snprintf(profile.Ip.cIpAddress, sizeof profile.Ip.cIpAddress, "192.168.10.%d", 20 + ++round % 200);
        if (!WLAN_Write_Setting_To_ProfileRegistry_Ex(&profile)) {
            // Marking the run as failed does not leave the loop by itself, hence the break.
            state.SkipWithError("save failed");
            break;
        }
    }
    work.report(state);
}
BENCHMARK(BM_SaveProfile)->UseRealTime();

void BM_ReadProfile(benchmark::State &state)
{
    WLAN_Profile_Ex saved = sampleProfile();
    if (!adapterOpen(state))
        return;
    // The profile must exist before it can be read. It is saved ahead of StoreWork and the loop,
    // so this write appears in neither the counts nor the time.
    if (!WLAN_Write_Setting_To_ProfileRegistry_Ex(&saved)) {
        state.SkipWithError("save failed");
        return;
    }
    StoreWork work;
    for (auto _ : state) {
        // Each round starts from an empty record that carries only the profile name, which must
        // match the one sampleProfile sets.
        WLAN_Profile_Ex read{};
        std::strcpy(read.Profile.cProfileName, "Bench");
        if (!WLAN_Read_Setting_From_ProfileRegistry_Ex(&read)) {
            state.SkipWithError("read failed");
            break;
        }
        // Keeps the compiler from treating the record as unused.
        benchmark::DoNotOptimize(read);
    }
    work.report(state);
}
BENCHMARK(BM_ReadProfile)->UseRealTime();

void BM_SaveDriverSettings(benchmark::State &state)
{
    if (!adapterOpen(state))
        return;
    WLAN_Profile_Ex profile = sampleProfile();
    StoreWork work;
    for (auto _ : state) {
        // Takes only the inner plain profile, so the IP settings play no part here. The values
        // stay the same from round to round, unlike in BM_SaveProfile.
        if (!WLAN_Write_Setting_To_DriverRegistry(&profile.Profile)) {
            state.SkipWithError("driver settings not saved");
            break;
        }
    }
    work.report(state);
}
BENCHMARK(BM_SaveDriverSettings)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
