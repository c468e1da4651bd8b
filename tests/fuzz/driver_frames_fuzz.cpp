// The simulated driver's side of the wire: a client's byte stream cut into frames and
// each frame answered by a freshly started card, as the daemon does until it drops the
// client. Control frames carry `wlandrv ctl` commands, scenario loads included.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "registry_store.h"
#include "requests.h"
#include "simulated_card.h"

namespace {

wlanreg::Store &Registry()
{
    static wlanreg::Store store(fuzzsupport::PrivateFolder() + "/registry.db");
    if (!store.ok()) {
        std::fprintf(stderr, "fuzz target: registry: %s\n", store.error().c_str());
        std::abort();
    }
    return store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    wlandrv::SimulatedCard driver(Registry(), wlandrv::defaultScenario(), std::chrono::milliseconds(0));
    std::string error;
    if (!driver.start(&error)) {
        std::fprintf(stderr, "fuzz target: the card does not start: %s\n", error.c_str());
        std::abort();
    }
    wlandrv::proto::FrameReader reader;
    reader.append(data, size);
    wlandrv::proto::Frame frame;
    while (reader.next(&frame) == wlandrv::proto::FrameReader::Result::Frame) {
        if (!wlandrv::answerRequest(driver, frame))
            break;
        driver.tick();
        driver.takeEvents();
    }
    return 0;
}
