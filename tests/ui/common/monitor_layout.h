// The layout check with what the monitor's window lays out on purpose.
#pragma once

#include "layout_check.h"

namespace ui_test {

inline const LayoutExceptions &MonitorLayout()
{
    static const LayoutExceptions exceptions{
        {},
        // The quality bars show as many segments as the signal earns.
        {"Status_Img_SignalStreng", "Status_Img_LinkQuality"},
    };
    return exceptions;
}

inline ::testing::AssertionResult MonitorLayoutIsClean(QWidget *form) { return LayoutIsClean(form, MonitorLayout()); }

} // namespace ui_test
