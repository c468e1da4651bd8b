#!/usr/bin/env bash
# A private desktop for the monitor, sourced by the scripts that drive it with the
# pointer: a virtual display, a copy of the program folder (the monitor writes its
# WLAN.INI, its probe pointed at a local server), its own registry and driver socket,
# wlandrv and the monitor, and the pointer and keyboard verbs. Needs $here (the source folder) and $build.
# SCALE=2 makes a screen of twice the pixel density (device pixel ratio 2): the display
# is twice as large, and the verbs take the window's logical coordinates as before.

need=()
for p in xvfb xdotool imagemagick ${EXTRA_PACKAGES:-}; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if ((${#need[@]})); then
  sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
if [ ! -x "$build/bin/qrx72db" ]; then
  "$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DWLAN_BUILD_TESTS=OFF -DWLAN_BUILD_BENCH=OFF
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
cp -r "$build/bin" "$work/bin"
source "$here/scripts/local_probe.sh"
start_probe_server
point_probe_at "$work/bin/WLAN.INI"
mkdir -m 0700 "$work/runtime" "$work/state"
export XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state HOME=$work
export WLAN_REGISTRY=$work/state/registry.db WLAN_DRIVER=$work/runtime/driver.sock
export ASAN_OPTIONS=detect_leaks=0
scale=${SCALE:-1}
[ "$scale" = 1 ] || export QT_SCALE_FACTOR=$scale
# Xvfb picks a free display and names it once it listens (a number of our own choosing may
# be another session's server); it does not reset when its last client leaves, which would
# drop a client connecting just then.
Xvfb -displayfd 3 -noreset -screen 0 $((1024 * scale))x$((768 * scale))x24 -nolisten tcp 3>"$work/display" \
  >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "the virtual display did not start" >&2; exit 1; }
display=:$(head -n 1 "$work/display")
export DISPLAY=$display
for _ in $(seq 300); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

drv() { "$work/bin/wlandrv" ctl "$@" >/dev/null; }
"$work/bin/wlandrv" serve --join-delay 500 >"$work/wlandrv.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do drv status 2>/dev/null && break; sleep 0.1; done

# start_monitor [hidden]: starts the monitor; without "hidden", waits for its window.
start_monitor() {
  "$work/bin/qrx72db" >"$work/qrx72db.log" 2>&1 &
  monitor_pid=$!
  pids+=($monitor_pid)
  [ "${1:-}" = hidden ] && { sleep 2; return; }
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "Wireless LAN Monitor" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the monitor's window did not appear" >&2; cat "$work/qrx72db.log" >&2; exit 1; }
}

# click X Y [PAUSE]: a left click at a point of the window; dclick: a double click.
# point X Y [BUTTON...]: moves to a point of the window (logical coordinates) and clicks.
point() { xdotool mousemove --window "$window" $(($1 * scale)) $(($2 * scale)) "${@:3}"; }
click() { point "$1" "$2" click 1; sleep "${3:-0.8}"; }
dclick() { point "$1" "$2" click --repeat 2 --delay 80 1; sleep "${3:-0.8}"; }
typetext() { xdotool type --delay 40 "$1"; sleep 0.3; }
key() { xdotool key "$@"; sleep 0.3; }
park() { xdotool mousemove $((1000 * scale)) $((740 * scale)); sleep 0.3; } # keeps hover pictures out of the way

# Tabs, in window coordinates; survey rows (strongest first): 0 Harbor-G, 1 Atrium-A128,
# 2 Velocity-T, 3 Lab-WEP64, ...
tab_link() { click 69 138; }
tab_survey() { click 188 138 4; }
tab_profiles() { click 309 138 1.5; }
row_y() { echo $((245 + 18 * $1)); }
