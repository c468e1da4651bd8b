// The monitor's waits in real time. Every timer interval and pause of the monitor goes
// through here, so the UI tests can run its clock faster: they divide every wait, the
// order of events stays as it is, and the intervals the monitor reports stay its own.
#pragma once

namespace monitor {

// 1 in the program; the UI tests set a larger divisor before they start a form.
void SetTimeDivisor(int divisor);

// `milliseconds` divided by the divisor; a wait above 0 stays above 0.
int ScaledMs(int milliseconds);

} // namespace monitor
