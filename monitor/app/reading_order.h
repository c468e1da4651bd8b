// The Tab order of the main window: every page's controls in the order a person reads
// them (top to bottom, left to right; a two-column form column by column). Hidden
// controls are passed over, so one chain serves every page.
#pragma once

namespace monitor {

struct FormControls;
class Wizard;

// The window's own controls around the wizard's fields, which the wizard gives in its order.
void SetReadingOrder(const FormControls &c, const Wizard &wizard);

} // namespace monitor
