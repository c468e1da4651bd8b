#!/usr/bin/env bash
# The monitor against a peer tray program (wpa_gui, the standard supplicant's tray GUI),
# both idle in the tray of a private virtual display (tray host: trayer) for the same
# window of time: wakeups per second (context switches of all threads), CPU ticks and
# anonymous memory (PSS), then the same for the monitor's window on the Link page.
# Usage: bench/idle.sh [SECONDS]   (default 60)   BUILD=folder picks the build (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
seconds=${1:-60}
EXTRA_PACKAGES="wpagui trayer bc"
source "$here/scripts/desktop_session.sh"

trayer --edge bottom --align right --widthtype pixel --width 200 --heighttype pixel --height 24 >/dev/null 2>&1 &
pids+=($!)
sleep 1
start_monitor hidden
wpa_gui -t -q >/dev/null 2>&1 &
peer_pid=$!
pids+=($peer_pid)
sleep 5

# switches PID: voluntary and involuntary context switches of all its threads.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} END {print s}'; }
ticks() { awk '{print $14 + $15}' /proc/"$1"/stat; }
pss_kb() { awk '/^Pss_Anon/ {print $2}' /proc/"$1"/smaps_rollup; }
threads() { ls /proc/"$1"/task | wc -l; }

# thread_switches PID: "tid name switches" for each of its threads.
thread_switches() {
  for t in /proc/"$1"/task/*; do
    echo "$(basename "$t") $(cat "$t/comm") $(awk '/ctxt_switches/ {s += $2} END {print s}' "$t/status")"
  done 2>/dev/null
}

sample() { # sample LABEL: both programs over the same window
  local m0 p0 mt0 pt0 m1 p1 mt1 pt1 threads0
  m0=$(switches "$monitor_pid"); p0=$(switches "$peer_pid"); mt0=$(ticks "$monitor_pid"); pt0=$(ticks "$peer_pid")
  threads0=$(thread_switches "$monitor_pid")
  sleep "$seconds"
  m1=$(switches "$monitor_pid"); p1=$(switches "$peer_pid"); mt1=$(ticks "$monitor_pid"); pt1=$(ticks "$peer_pid")
  local mw pw
  mw=$(echo "scale=2; ($m1 - $m0) / $seconds" | bc); pw=$(echo "scale=2; ($p1 - $p0) / $seconds" | bc)
  printf '%s, %d s\n' "$1" "$seconds"
  printf '  %-10s %8s wakeups/s %5d CPU ticks %6d kB anon PSS %3d threads\n' qrx72db "$mw" $((mt1 - mt0)) \
    "$(pss_kb "$monitor_pid")" "$(threads "$monitor_pid")"
  printf '  %-10s %8s wakeups/s %5d CPU ticks %6d kB anon PSS %3d threads\n' wpa_gui "$pw" $((pt1 - pt0)) \
    "$(pss_kb "$peer_pid")" "$(threads "$peer_pid")"
  # Ratios ours / peer; a peer figure of 0 counts as 1 so the ratio stays defined.
  local pt=$((pt1 - pt0)) pwn
  pwn=$(echo "if ($pw > 0) $pw else 1" | bc)
  printf '  ratio      %8s wakeups   %5s CPU ticks %6s PSS;  wakeups over the peer: %s/s\n' \
    "$(echo "scale=1; $mw / $pwn" | bc)" "$(echo "scale=1; $((mt1 - mt0)) / $((pt > 0 ? pt : 1))" | bc)" \
    "$(echo "scale=1; $(pss_kb "$monitor_pid") / $(pss_kb "$peer_pid")" | bc)" "$(echo "scale=2; $mw - $pw" | bc)"
  # Which of the monitor's threads woke in the window, per second.
  join <(echo "$threads0" | sort) <(thread_switches "$monitor_pid" | sort) |
    awk -v s="$seconds" '$5 > $3 {printf "  thread %-16s %6.2f wakeups/s\n", $2, ($5 - $3) / s}'
}

sample "Hidden in the tray"
# The monitor's window: a double click on its tray icon (the only shown window of its process).
icon=$(xdotool search --onlyvisible --pid "$monitor_pid" 2>/dev/null | head -1)
xdotool mousemove --window "$icon" 10 10 click --repeat 2 --delay 80 1
sleep 2
window=$(xdotool search --onlyvisible --name "Wireless LAN Monitor" 2>/dev/null | head -1 || true)
[ -n "$window" ] || { echo "the monitor's window did not open" >&2; exit 1; }
sleep 3
sample "Monitor window on the Link page (wpa_gui still in the tray)"
