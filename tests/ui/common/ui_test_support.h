// What every UI test binary needs: one application for the whole run.
#pragma once

#include <QApplication>

#include <chrono>
#include <cstdint>

#include "base/time_scale.h"
#include "emulated_windows.h"

namespace ui_test {

// The monitor's clock runs this much faster in the UI tests: its waits are most of their
// time. The simulated card keeps real time, so a much faster monitor would meet it in
// orders a real card never shows.
inline constexpr int kTimeDivisor = 4;

// The emulated Windows' tick count on the monitor's faster clock: the adapter library's
// waits (the survey's scan wait), made through the monitor's pump, shorten with it.
inline uint32_t ScaledTickCount()
{
    static const auto start = std::chrono::steady_clock::now();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return static_cast<uint32_t>(elapsed.count() * kTimeDivisor);
}

// Never destroyed: Qt's input devices do not survive a destruction during exit.
inline QApplication &TestApplication()
{
    static int argc = 1;
    static char name[] = "qrx72db_ui_test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        monitor::SetTimeDivisor(kTimeDivisor);
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace ui_test
