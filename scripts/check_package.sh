#!/usr/bin/env bash
# Builds the Debian package of a build folder and checks it as a user gets it: lintian
# reports no error, the desktop entries and the metainfo validate, every program has a
# manual page, a sound server is only suggested, installing and removing the package
# (dpkg into a scratch root) adds the autostart entry and takes it away, and the monitor,
# started from the unpacked package on a virtual display without sound and without a
# notification service, finds its data in share/qrx72db, keeps the user's WLAN.INI in
# $XDG_CONFIG_HOME, shows its window with the class the desktop entry names and prints
# nothing on standard error; without a display it says so and ends with 1. The simulated
# adapter runs as the packaged user service would start it.
# It runs in a network namespace of its own, without a route: the monitor's probe asks a
# local server, and a witness resolver checks that no name is looked up.
# Usage: scripts/check_package.sh BUILD_DIR     (configured with -DCMAKE_INSTALL_PREFIX=/usr)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${WLAN_PACKAGE_NETNS:-}" ]; then
  namespaces=(--net --mount)
  [ "$(id -u)" -eq 0 ] || namespaces+=(--map-root-user)
  unshare "${namespaces[@]}" true 2>/dev/null ||
    { echo "check_package: cannot make a network namespace (unshare ${namespaces[*]})" >&2; exit 1; }
  exec unshare "${namespaces[@]}" env WLAN_PACKAGE_NETNS=1 "$0" "$@"
fi
build=$(cd "${1:?build folder}" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() { echo "check_package: $*" >&2; exit 1; }
step() { echo "== $*"; }

step "Package"
(cd "$build" && cpack -G DEB -B "$work/cpack") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack did not build the package"; }
deb=$(find "$work/cpack" -maxdepth 1 -name '*.deb' | head -1)
[ -n "$deb" ] || fail "cpack wrote no .deb (see above)"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends Suggests
# Sounds are an extra: no sound server comes with the monitor unasked.
! dpkg-deb --field "$deb" Depends Recommends | grep -Eq 'pulse|pipewire' || fail "the package pulls in a sound server"
dpkg-deb --field "$deb" Suggests | grep -q pipewire-pulse || fail "the package does not suggest a sound server"

step "lintian"
lint=passed
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || lint=failed
grep -v "running with root privileges" "$work/lintian.log" || true
[ "$lint" = passed ] || fail "lintian reports errors in $(basename "$deb")"

step "Unpacked into a scratch root"
root=$work/root
dpkg-deb --extract "$deb" "$root"
app=$(basename "$(find "$root/usr/share/applications" -name '*.desktop' | head -1)")
[ -n "$app" ] || fail "the package has no desktop entry"
for size in 16 24 32 48 64 128 256; do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/qrx72db.png" ] || fail "no ${size}x${size} icon"
done
autostart=$root/usr/share/qrx72db/autostart/$app
desktop-file-validate "$root/usr/share/applications/$app" "$autostart"
appstreamcli validate --no-net "$root/usr/share/metainfo/${app%.desktop}.metainfo.xml"
for entry in "$root/usr/share/applications/$app" "$autostart"; do
  grep -qx "TryExec=qrx72db" "$entry" || fail "$(basename "$entry") has no TryExec=qrx72db"
done
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$app")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
[ -z "$(find "$root/etc" -type f 2>/dev/null)" ] || fail "the package ships files in /etc: $(find "$root/etc" -type f)"

step "Manual pages"
for program in "$root"/usr/bin/*; do
  page=$root/usr/share/man/man1/$(basename "$program").1.gz
  [ -s "$page" ] || fail "no manual page for $(basename "$program")"
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

step "Installed and removed with dpkg (scratch root)"
installed=$work/installed
mkdir -p "$installed/var/lib/dpkg/info" "$installed/var/lib/dpkg/updates"
touch "$installed/var/lib/dpkg/status"
in_root() { dpkg --root="$installed" --force-script-chrootless --force-not-root --force-depends --log=/dev/null "$@" >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg $*"; }; }
link=$installed/etc/xdg/autostart/$app
in_root --install "$deb"
[ "$(readlink "$link")" = "/usr/share/qrx72db/autostart/$app" ] || fail "installing made no autostart entry"
in_root --remove qrx72db
[ ! -e "$link" ] && [ ! -L "$link" ] || fail "the autostart entry stays behind after removal"
in_root --install "$deb"
[ -L "$link" ] || fail "installing again after removal made no autostart entry"
# An entry the administrator put in its place stays, also through removal.
rm "$link" && printf '[Desktop Entry]\nHidden=true\n' >"$link"
in_root --install "$deb"
in_root --purge qrx72db
grep -qx "Hidden=true" "$link" || fail "the administrator's autostart entry was not kept"

step "Program answers without a display"
env -i PATH="$PATH" HOME="$work" "$root/usr/bin/qrx72db" --version | grep -qx "qrx72db [0-9.]*" ||
  fail "qrx72db --version"
env -i PATH="$PATH" HOME="$work" "$root/usr/bin/qrx72db" --help | grep -q "^usage: qrx72db" || fail "qrx72db --help"
status=0
env -i PATH="$PATH" HOME="$work" "$root/usr/bin/qrx72db" 2>"$work/nodisplay" || status=$?
[ "$status" = 1 ] && grep -q "no display" "$work/nodisplay" ||
  { cat "$work/nodisplay"; fail "without a display qrx72db ended with $status"; }

step "Start from the package, without a route off the machine"
python3 "$here/scripts/local_net.py" lo-up
[ "$(python3 -c 'import socket; print(socket.socket().connect_ex(("192.0.2.1", 80)))')" != 0 ] ||
  fail "the namespace has a route off the machine"
# Any name lookup goes to the witness, which answers nothing and notes it.
echo "nameserver 127.0.0.1" >"$work/resolv.conf"
# (Without the file the resolver asks 127.0.0.1 anyway.)
[ ! -e /etc/resolv.conf ] || mount --bind "$work/resolv.conf" "$(readlink -f /etc/resolv.conf)"
dns_log=$work/dns.log
: >"$dns_log"
python3 "$here/scripts/local_net.py" dns "$dns_log" &
pids+=($!)
source "$here/scripts/local_probe.sh"
start_probe_server
mkdir -m 0700 "$work/runtime"
mkdir -p "$work/home" "$work/config" "$work/state"
env_vars=(-i PATH="$PATH" HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
          XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8)
display=:$((500 + RANDOM % 400))
# -noreset: a reset when the last client leaves would drop a client connecting just then.
Xvfb "$display" -noreset -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
# The simulated adapter, as the user service starts it (its ExecStart, below the scratch root).
exec_start=$(sed -n 's/^ExecStart=//p' "$root/usr/lib/systemd/user/wlandrv.service")
read -r -a service <<<"$exec_start"
env "${env_vars[@]}" "$root${service[0]}" "${service[@]:1}" >"$work/wlandrv.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  env "${env_vars[@]}" "$root/usr/bin/wlandrv" ctl status >/dev/null 2>&1 && break
  sleep 0.1
done
env "${env_vars[@]}" "$root/usr/bin/wlandrv" ctl status || { cat "$work/wlandrv.log"; fail "the user service's wlandrv did not start"; }

monitor() { env "${env_vars[@]}" DISPLAY="$display" "$root/usr/bin/qrx72db" "$@"; }
user_ini=$work/config/qrx72db/WLAN.INI
installed_ini=$root/usr/share/qrx72db/WLAN.INI
# start_and_wait CONDITION [SECONDS]: runs the monitor until CONDITION holds and SECONDS
# more, then asks it to quit.
start_and_wait() {
  monitor 2>"$work/stderr" &
  local pid=$!
  pids+=($pid)
  for _ in $(seq 150); do eval "$1" && break; sleep 0.1; done
  eval "$1" || fail "the monitor started from the package did not get to: $1"
  sleep "${2:-0}"
  monitor -q
  wait "$pid" || fail "the monitor ended with status $?"
  [ ! -s "$work/stderr" ] || { cat "$work/stderr"; fail "the monitor printed on standard error"; }
}
# The installed WLAN.INI as the package has it, then with the probe pointed at the server.
pristine_ini=$work/pristine.ini
cp "$installed_ini" "$pristine_ini"
point_probe_at "$installed_ini"
touch -r "$deb" "$installed_ini" # not the monitor's writing, which the end looks for
expected_ini=$work/expected.ini
cp "$installed_ini" "$expected_ini"
# First start: the user's WLAN.INI is made from the installed one; the card joins, the
# probe reaches the local server and, on a desktop without a notification area, the window
# shows with the class the desktop entry names.
window_of_class() { xwininfo -display "$display" -root -tree | grep -qF "\"$wm_class\")"; }
start_and_wait '[ -s "$user_ini" ] && grep -q "QRX61PC" "$probe_log" && window_of_class' 2
cmp "$user_ini" "$installed_ini" || fail "the user's WLAN.INI differs from the installed one"
# A first run writes First=0 once it has read the card's status: into the user's copy.
sed -i 's/^First=0/First=1/' "$user_ini"
start_and_wait 'grep -qx "First=0" "$user_ini"'
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/qrx72db/WLAN.INI | diff - "$pristine_ini" ||
  fail "the packaged WLAN.INI is not the one unpacked"
cmp "$installed_ini" "$expected_ini" || fail "the installed WLAN.INI changed"
[ ! -s "$dns_log" ] || { cat "$dns_log"; fail "a name was looked up"; }
[ -z "$(find "$root" -newer "$deb" -type f -path '*/usr/*' -print -quit)" ] || fail "the monitor wrote below its own folder"
echo "Package $(basename "$deb") checked."
