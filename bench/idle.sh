#!/usr/bin/env bash
# The monitor against a peer tray program (wpa_gui, the standard supplicant's tray GUI, on a
# wpa_supplicant with its link up) and the floor of a tray program of the monitor's toolkit
# (bench/tray_floor.cpp: an icon and a 1-s timer), idle in the tray of a private virtual
# display (tray host: trayer) over the same window of time; then each window on the
# screen in turn (the monitor's Link page, wpa_gui's window) with the X server's CPU beside it.
# Figures per program: wakeups per second (voluntary context switches of all threads: a
# thread that went to sleep and was woken), CPU in milliseconds per minute (the kernel's
# schedstat run time of all threads), anonymous memory (PSS) — at device pixel ratio 1 and 2,
# with the ratios to the peers.
# Usage: bench/idle.sh [SECONDS [PHASES]]   SECONDS per phase (default 60); PHASES, comma-separated,
# of hidden (all three in the tray), link (the monitor's Link page), rehidden (all three in the
# tray again once the monitor's window was shown and hidden), peer (wpa_gui's window); default all. The Link page's ratio to wpa_gui's window needs link and peer.
# BUILD=folder picks the build (default: build); IDLE_SCALES="1 2" the device pixel ratios.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
phases=,${2:-hidden,link,rehidden,peer},
if [ -z "${IDLE_SCALE:-}" ]; then
  for s in ${IDLE_SCALES:-1 2}; do IDLE_SCALE=$s SCALE=$s "$0" "$seconds" "${2:-hidden,link,rehidden,peer}"; done
  exit
fi
phase() { [[ $phases == *",$1,"* ]]; }
build=${BUILD:-$here/build}
EXTRA_PACKAGES="wpagui wpasupplicant trayer bc iproute2 pkg-config qt6-base-dev"
source "$here/scripts/desktop_session.sh"
source "$here/bench/peers.sh"

switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s + 0}'; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d\n", s}'; }
pss_kb() { awk '/^Pss_Anon/ {print $2}' /proc/"$1"/smaps_rollup; }
# thread_switches PID: "tid name switches" for each of its threads.
thread_switches() {
  for t in /proc/"$1"/task/*; do
    echo "$(basename "$t") $(tr ' ' _ <"$t/comm") $(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status")"
  done 2>/dev/null
}

trayer --edge bottom --align right --widthtype pixel --width 200 --heighttype pixel --height 24 >/dev/null 2>&1 &
pids+=($!)
sleep 1
xserver_pid=${pids[0]}
start_monitor hidden
wpa_gui "${peer_args[@]}" -t -q >/dev/null 2>&1 &
peer_pid=$!
pids+=($peer_pid)
"$work/tray_floor" >/dev/null 2>&1 &
floor_pid=$!
pids+=($floor_pid)
sleep 5

# sample LABEL NAME=PID...: the programs over the same window of time, and the ratios of
# the first to each other one.
sample() {
  local label=$1 i name pid
  shift
  local -a names=() ids=() w0=() c0=() w=() c=() p=()
  for pair in "$@"; do names+=("${pair%%=*}"); ids+=("${pair#*=}"); done
  for i in "${!ids[@]}"; do w0[i]=$(switches "${ids[i]}"); c0[i]=$(cpu_ns "${ids[i]}"); done
  local threads0
  threads0=$(thread_switches "${ids[0]}")
  sleep "$seconds"
  for i in "${!ids[@]}"; do
    w[i]=$(echo "scale=2; ($(switches "${ids[i]}") - ${w0[i]}) / $seconds" | bc)
    c[i]=$(echo "scale=1; ($(cpu_ns "${ids[i]}") - ${c0[i]}) / 1000000 * 60 / $seconds" | bc)
    p[i]=$(pss_kb "${ids[i]}")
  done
  # The CPU of all of them together, for the ratios of one window to another.
  sampled_cpu=$(printf '%s\n' "${c[@]}" | awk '{s += $1} END {print s}') sampled_own=${c[0]}
  printf '%s, ratio %s, %d s\n' "$label" "$IDLE_SCALE" "$seconds"
  for i in "${!ids[@]}"; do
    printf '  %-10s %7s wakeups/s %8s CPU ms/min %7s kB anon PSS\n' "${names[i]}" "${w[i]}" "${c[i]}" "${p[i]:--}"
  done
  for ((i = 1; i < ${#ids[@]}; i++)); do
    [ "${names[i]}" = Xvfb ] && continue
    printf '  %-10s %7s wakeups   %8s CPU        %7s PSS   (%s / %s)\n' ratio \
      "$(echo "scale=2; ${w[0]} / (${w[i]} + 0.001)" | bc)" "$(echo "scale=2; ${c[0]} / (${c[i]} + 0.001)" | bc)" \
      "$(echo "scale=2; ${p[0]:-0} / (${p[i]:-1} + 0.001)" | bc)" "${names[0]}" "${names[i]}"
  done
  # Which threads of the first program woke in the window, per second.
  join <(echo "$threads0" | sort) <(thread_switches "${ids[0]}" | sort) |
    awk -v s="$seconds" -v n="${names[0]}" '$5 > $3 {printf "  %s thread %-16s %6.2f wakeups/s\n", n, $2, ($5 - $3) / s}'
}

phase hidden && sample "Hidden in the tray" qrx72db="$monitor_pid" wpa_gui="$peer_pid" floor="$floor_pid"

# The monitor's window: a double click on its tray icon (the only shown window of its process).
icon=$(xdotool search --onlyvisible --pid "$monitor_pid" 2>/dev/null | head -1)
xdotool mousemove --window "$icon" 10 10 click --repeat 2 --delay 80 1
sleep 2
window=$(xdotool search --onlyvisible --name "Wireless LAN Monitor" 2>/dev/null | head -1 || true)
[ -n "$window" ] || { echo "the monitor's window did not open" >&2; exit 1; }
sleep 3
link_cpu=
if phase link; then
  sample "Monitor window on the Link page" qrx72db="$monitor_pid" Xvfb="$xserver_pid"
  link_cpu=$sampled_cpu link_own=$sampled_own
fi
# Escape as a person types it, to the window with the focus. With --window, xdotool sends
# the press through the server but, once the window hid on it, the release as a client
# event the server never sees: the key stays down and the server repeats it, 25 times a
# second, into the tray icon under the pointer.
key Escape
for _ in $(seq 50); do xdotool search --onlyvisible --name "Wireless LAN Monitor" >/dev/null 2>&1 || break; sleep 0.1; done
if xdotool search --onlyvisible --name "Wireless LAN Monitor" >/dev/null 2>&1; then
  echo "Escape did not hide the monitor's window" >&2
  exit 1
fi
sleep 2
phase rehidden && sample "Hidden again after the window" qrx72db="$monitor_pid" wpa_gui="$peer_pid" floor="$floor_pid"
phase peer || exit 0

# wpa_gui's window: a second start of it shows the running one's window; a fresh one without
# the tray is simpler to find.
kill "$peer_pid"
wpa_gui "${peer_args[@]}" >/dev/null 2>&1 &
peer_pid=$!
pids+=($peer_pid)
sleep 5
sample "wpa_gui window" wpa_gui="$peer_pid" Xvfb="$xserver_pid"
if [ -n "$link_cpu" ]; then
  printf '  %-10s %8s CPU alone, %s CPU with the X server   (Link page / wpa_gui window)\n' ratio \
    "$(echo "scale=2; $link_own / ($sampled_own + 0.001)" | bc)" "$(echo "scale=2; $link_cpu / ($sampled_cpu + 0.001)" | bc)"
fi
