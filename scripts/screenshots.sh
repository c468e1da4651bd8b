#!/usr/bin/env bash
# Walks the monitor through its screens with real pointer clicks on a private virtual
# display and writes one PNG per screen.
# Usage: scripts/screenshots.sh [OUT_DIR]    (default: build/screenshots)
# BUILD=folder picks another build folder (default: build, made like scripts/run.sh);
# SCALE=2 takes them at device pixel ratio 2.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
out=$(mkdir -p "${1:-$build/screenshots}" && cd "${1:-$build/screenshots}" && pwd)
source "$here/scripts/desktop_session.sh"
start_monitor
shot() { import -window root -crop $((1024 * scale))x$((768 * scale))+0+0 "$out/$1.png"; echo "$out/$1.png"; }

sleep 3; park
shot 01-link-summary
click 69 168; park                      # More Info
shot 02-link-detail
click 69 168; park                      # Back
tab_survey; park
shot 03-survey
dclick 100 "$(row_y 4)" 1.5; park       # Lab-WEP64 asks for its key
shot 04-wep-prompt
key Escape
dclick 100 "$(row_y 2)" 1.5; park       # Home-WPA2 asks for its pass phrase
typetext "correct horse"
shot 04-pass-phrase-prompt
key Escape
point 129 287 click 5 click 5 click 5; sleep 6; park
shot 05-survey-scrolled
point 129 287 click 4 click 4 click 4; sleep 1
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
# address LEFT TOP A.B.C.D: each octet typed into its own field of an address panel.
address() {
  local i=0 octet
  for octet in ${3//./ }; do click $(($1 + 11 + 25 * i)) $(($2 + 12)) 0.3; typetext "$octet"; i=$((i + 1)); done
}
click 190 247                           # static address
address 112 273 192.168.1.50
address 112 306 255.255.255.0
address 112 340 192.168.1.1
address 316 273 192.168.1.1; park
shot 12-wizard-static
menu_first; park
click 190 351; typetext "Peer-Cell"
click 206 302; park                     # ad hoc
shot 13-wizard-mode
menu_first; park
shot 14-wizard-channel
menu_first; park
shot 15-wizard-wep
click 188 201; key Down Down Return; park   # Security: WPA2-Personal
click 200 235; typetext "correct horse"; park
shot 15-wizard-wpa
click 188 201; key Up Up Return; park       # back to WEP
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
