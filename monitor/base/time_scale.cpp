#include "base/time_scale.h"

#include <algorithm>
#include <atomic>

namespace monitor {
namespace {

std::atomic<int> divisor{1}; // read by the worker threads too

} // namespace

void SetTimeDivisor(int value) { divisor = std::max(1, value); }

int ScaledMs(int milliseconds)
{
    if (milliseconds <= 0)
        return milliseconds;
    return std::max(1, milliseconds / divisor.load());
}

} // namespace monitor
