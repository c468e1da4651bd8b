// What changes from one frame of an animation strip to the next: the skin generator
// works it out once and writes it into skin_changes.h for the monitor.
#pragma once

#include <QImage>
#include <QRect>

#include <vector>

namespace wlan::skin {

// Per frame of a cycle, the smallest rectangle holding every pixel that differs from
// the frame before it (the last frame comes before the first).
std::vector<QRect> ChangedRects(const std::vector<QImage> &frames);

} // namespace wlan::skin
