#!/usr/bin/env bash
# Start-up of the monitor beside wpa_gui (on a wpa_supplicant with its link up) and the floor of
# a tray program of the monitor's toolkit: exec → tray icon docked (trayer as the tray host),
# then, without a tray host, exec → window mapped. RUNS starts each (default 3); prints
# min / median / max in milliseconds. The resolution is that of polling the X server (a few ms).
# Usage: bench/startup.sh   RUNS=n   BUILD=folder picks the build (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
runs=${RUNS:-3}
EXTRA_PACKAGES="wpagui wpasupplicant trayer iproute2 pkg-config qt6-base-dev x11-utils"
source "$here/scripts/desktop_session.sh"
source "$here/bench/peers.sh"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
stats() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {printf "%5d / %5d / %5d ms", v[1], v[int((NR + 1) / 2)], v[NR]}'; }
# Windows below the tray host's: one more once an icon is docked.
tray_windows() { xwininfo -tree -id "$tray" 2>/dev/null | grep -c '^ *0x'; }

# time_to NAME CONDITION COMMAND...: milliseconds from exec until CONDITION (given $pid) holds.
time_to() {
  local condition=$1 start pid waited
  shift
  start=$(now_ms)
  "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 3000); do "$condition" "$pid" && break; done
  waited=$(($(now_ms) - start))
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  sleep 0.5
  echo "$waited"
}
docked() { [ "$(tray_windows)" -gt "$tray_before" ]; }
mapped() { [ -n "$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1)" ]; }

programs=(qrx72db wpa_gui floor)
command_of() {
  case $1 in
    qrx72db) echo "$work/bin/qrx72db" ;;
    wpa_gui) echo "wpa_gui ${peer_args[*]} ${2:-}" ;;
    floor) echo "$work/tray_floor" ;;
  esac
}

trayer --edge bottom --align right --widthtype pixel --width 200 --heighttype pixel --height 24 >/dev/null 2>&1 &
tray_pid=$!
sleep 1
tray=$(xdotool search --all --pid "$tray_pid" --name "^panel$" 2>/dev/null | head -1)
tray_before=$(tray_windows)
echo "exec → tray icon docked (min / median / max of $runs)"
for p in "${programs[@]}"; do
  times=()
  # shellcheck disable=SC2046
  for _ in $(seq "$runs"); do times+=("$(time_to docked $(command_of "$p" "-t -q"))"); done
  printf '  %-10s %s\n' "$p" "$(stats "${times[@]}")"
done
kill "$tray_pid"; wait "$tray_pid" 2>/dev/null || true
sleep 1

echo "exec → window mapped, no tray host (min / median / max of $runs)"
for p in "${programs[@]}"; do
  times=()
  # shellcheck disable=SC2046
  for _ in $(seq "$runs"); do times+=("$(time_to mapped $(command_of "$p"))"); done
  printf '  %-10s %s\n' "$p" "$(stats "${times[@]}")"
done
