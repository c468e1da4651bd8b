// Painters of the skin pictures, registered by resource name.
#pragma once

#include <QImage>
#include <functional>
#include <map>
#include <string>

#include "skin_ids.h"

namespace skingen {

using Painter = std::function<QImage(const wlan::skin::Entry &)>;
using PainterMap = std::map<std::string, Painter, std::less<>>;

void addFacePainters(PainterMap &painters);      // background, tabs, buttons, titles
void addPagePainters(PainterMap &painters);      // page pictures, detail panel, WEP prompt
void addIconPainters(PainterMap &painters);      // tray and list icons, logos, small pictures
void addAnimationPainters(PainterMap &painters); // the five frame strips

// The window background (1001); buttons that sit on it repaint the part they cover.
const QImage &windowBackground();

} // namespace skingen
