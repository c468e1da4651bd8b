// The Tab order of the main window: every page's controls in the order a person reads
// them (top to bottom, left to right; a two-column form column by column). Hidden
// controls are passed over, so one chain serves every page.
#pragma once

class QWidget;

namespace monitor {

void SetReadingOrder(QWidget *window);

} // namespace monitor
