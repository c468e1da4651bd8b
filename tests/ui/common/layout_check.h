// What a person sees: every visible control inside its window and its panel, no text
// covered by another control, and every text and picture fitting its control.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <utility>
#include <vector>

class QWidget;

namespace ui_test {

// What a window lays out on purpose, by object name.
struct LayoutExceptions {
    std::vector<std::pair<QString, QString>> overlaps; // (the control on top, the control it covers)
    std::vector<QString> cutPictures;                  // pictures shown cut to their control's size
};

::testing::AssertionResult LayoutIsClean(QWidget *window, const LayoutExceptions &exceptions = {});

} // namespace ui_test
