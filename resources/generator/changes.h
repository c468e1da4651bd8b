// The changed rectangles of the animation strips, written as a header the monitor compiles.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <map>
#include <string>
#include <vector>

#include "skin_ids.h"

namespace skingen {

// Per strip, per frame: what differs from the frame before it, in layout pixels.
using StripChanges = std::map<std::string, std::vector<QRect>>;

// Adds a strip drawn at `scale` to the changes (each frame's rectangle covers what changes
// at every scale added).
void addStripChanges(StripChanges &changes, const wlan::skin::Entry &entry, const QImage &strip, int scale);

bool writeStripChanges(const StripChanges &changes, const QString &path);

} // namespace skingen
