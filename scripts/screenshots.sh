#!/usr/bin/env bash
# Walks the monitor through its screens with real pointer clicks on a private virtual
# display and writes one PNG per screen.
# Usage: scripts/screenshots.sh [OUT_DIR]    (default: build/screenshots)
# BUILD=folder picks another build folder (default: build, made like scripts/run.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
out=$(mkdir -p "${1:-$build/screenshots}" && cd "${1:-$build/screenshots}" && pwd)

need=()
for p in xvfb xdotool imagemagick; do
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

# A private world: program folder copy (the monitor writes its WLAN.INI), registry,
# driver socket and display.
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
cp -r "$build/bin" "$work/bin"
mkdir -m 0700 "$work/runtime" "$work/state"
export XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state HOME=$work
export WLAN_REGISTRY=$work/state/registry.db WLAN_DRIVER=$work/runtime/driver.sock
export ASAN_OPTIONS=detect_leaks=0
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

drv() { "$work/bin/wlandrv" ctl "$@" >/dev/null; }
"$work/bin/wlandrv" serve --join-delay 500 >"$work/wlandrv.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do drv status 2>/dev/null && break; sleep 0.1; done

"$work/bin/qrx72db" >"$work/qrx72db.log" 2>&1 &
pids+=($!)
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name "Wireless LAN Monitor" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the monitor's window did not appear" >&2; cat "$work/qrx72db.log" >&2; exit 1; }

# click X Y: a left click at a point of the window; dclick: a double click.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-0.8}"; }
dclick() { xdotool mousemove --window "$window" "$1" "$2" click --repeat 2 --delay 80 1; sleep "${3:-0.8}"; }
typetext() { xdotool type --delay 40 "$1"; sleep 0.3; }
key() { xdotool key "$@"; sleep 0.3; }
shot() { import -window root -crop 1024x768+0+0 "$out/$1.png"; echo "$out/$1.png"; }
park() { xdotool mousemove 1000 740; sleep 0.3; } # keeps hover pictures out of the picture

# Tabs and buttons, in window coordinates.
tab_link() { click 69 138; }
tab_survey() { click 188 138 4; }
tab_profiles() { click 309 138 1.5; }

# Survey rows (strongest first): 0 Harbor-G, 1 Atrium-A128, 2 Velocity-T, 3 Lab-WEP64, ...
row_y() { echo $((245 + 18 * $1)); }

sleep 3; park
shot 01-link-summary
click 69 168; park                      # More Info
shot 02-link-detail
click 69 168; park                      # Back
tab_survey; park
shot 03-survey
dclick 100 "$(row_y 3)" 1.5; park       # Lab-WEP64 asks for its key
shot 04-wep-prompt
key Escape
xdotool mousemove --window "$window" 129 287 click 5 click 5 click 5; sleep 6; park
shot 05-survey-scrolled
xdotool mousemove --window "$window" 129 287 click 4 click 4 click 4; sleep 1
dclick 100 "$(row_y 0)" 3               # join Harbor-G by name
tab_profiles; park
shot 06-profiles
tab_link
drv network set Harbor-G rssi=-100; sleep 3; park
shot 07-link-lost
drv network set Harbor-G rssi=-48; sleep 4
drv remove; sleep 3; park
shot 08-no-adapter
drv insert; sleep 5; park
shot 09-link-again

# The profile wizard: name and band, TCP/IP, network and mode, channel, WEP, summary.
menu_first() { click 510 337 "${1:-1}"; }   # Next, or Activate now
menu_second() { click 510 371 "${1:-1}"; }  # Back, Cancel, or Activate later
tab_profiles; park
click 191 367; park                     # New
typetext "Office"
click 175 348; park                     # 2.4 GHz only
shot 10-wizard-name
menu_first; park
shot 11-wizard-dhcp
click 190 247                           # static address
click 123 285; typetext "192.168.1.50"
click 123 318; typetext "255.255.255.0"
click 123 352; typetext "192.168.1.1"
click 327 285; typetext "192.168.1.1"; park
shot 12-wizard-static
menu_first; park
click 190 351; typetext "Peer-Cell"
click 206 302; park                     # ad hoc
shot 13-wizard-mode
menu_first; park
shot 14-wizard-channel
menu_first; park
shot 15-wizard-wep
menu_first; park
shot 16-wizard-summary
click 510 341; park                     # Yes: store it
shot 17-wizard-activate
menu_second 2; park                     # Activate later
shot 18-profiles-with-new
click 256 367 2                         # Import
shot 19-import-dialog
key Escape
click 100 248                           # the first profile
click 321 367 2                         # Export
shot 20-export-dialog
key Escape
echo "Screenshots in $out"
