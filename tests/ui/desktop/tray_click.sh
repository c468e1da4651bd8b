#!/usr/bin/env bash
# The monitor in an X11 notification area (trayer, an XEmbed tray): it starts hidden, and
# one click of the pointer on its icon opens the window.
# Usage: tray_click.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:?build folder}
source "$here/scripts/desktop_session.sh"
trayer --edge bottom --align right --widthtype pixel --width 100 --heighttype pixel --height 24 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 300); do xdotool search --class trayer >/dev/null 2>&1 && break; sleep 0.1; done
start_monitor hidden
# The icon is the tray's only one, at its right end; a click before it docks goes nowhere.
tray=$(xdotool search --onlyvisible --class trayer | head -1)
docked=
for _ in $(seq 300); do
  xwininfo -tree -id "$tray" 2>/dev/null | grep -q '"VURA_Vir"' && { docked=1; break; }
  sleep 0.1
done
[ -n "$docked" ] || { echo "FAIL: the monitor's icon did not dock in the tray"; exit 1; }
if xdotool search --onlyvisible --name "Wireless LAN Monitor" >/dev/null 2>&1; then
  echo "FAIL: with a notification area the window starts hidden"; exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$tray")"
xdotool mousemove $((X + WIDTH - 12)) $((Y + HEIGHT / 2)) click 1
for _ in $(seq 200); do
  xdotool search --onlyvisible --name "Wireless LAN Monitor" >/dev/null 2>&1 && { echo "PASS: one click opened the window"; exit 0; }
  sleep 0.1
done
echo "FAIL: a single click on the tray icon did not open the window"
exit 1
