// What a person sees: every visible control inside its window and its panel, no text
// covered by another control, and every text and picture fitting its control.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <utility>
#include <vector>

class QWidget;

namespace ui_test {

// Overlaps laid out on purpose: (the control on top, the control it covers), by object name.
using KnownOverlaps = std::vector<std::pair<QString, QString>>;

::testing::AssertionResult LayoutIsClean(QWidget *window, const KnownOverlaps &known = {});

} // namespace ui_test
