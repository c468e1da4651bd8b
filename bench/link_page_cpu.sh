#!/usr/bin/env bash
# CPU time the monitor uses on the Link page, idle and right after a double-click
# connect from the survey list, on a private virtual display (clock ticks per 10 s, and
# the share of one core).
# Usage: bench/link_page_cpu.sh    BUILD=folder picks the build (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
source "$here/scripts/desktop_session.sh"
start_monitor

ticks() { awk '{print $14 + $15}' "/proc/$monitor_pid/stat"; }
per_second=$(getconf CLK_TCK)
measure() {
  local before after
  before=$(ticks); sleep 10; after=$(ticks)
  printf '%-28s %4d ticks in 10 s (%.1f%% of a core)\n' "$1" $((after - before)) \
    "$(echo "($after - $before) * 100 / ($per_second * 10)" | bc -l)"
}

sleep 4; park
measure "Link page, idle"
tab_survey
dclick 100 "$(row_y 2)" 3               # Velocity-T, an open network
tab_link; park
measure "Link page, after a connect"
