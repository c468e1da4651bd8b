#!/usr/bin/env bash
# The peers the benchmarks measure the monitor against, sourced after
# scripts/desktop_session.sh (needs $here and $work): wpa_supplicant with its link up (the
# wired driver on a veth pair in a private network namespace, no network of the machine
# touched; control socket $work/wpa), and the floor program of the monitor's toolkit
# ($work/tray_floor). Needs root for the namespace; EXTRA_PACKAGES should hold
# "wpagui wpasupplicant iproute2 pkg-config qt6-base-dev".

printf 'ctrl_interface=%s\nap_scan=0\nnetwork={\n key_mgmt=NONE\n}\n' "$work/wpa" >"$work/wpa.conf"
unshare --net sh -c 'ip link add veth0 type veth peer name veth1 && ip link set veth0 up && ip link set veth1 up &&
  exec wpa_supplicant -i veth0 -D wired -c "$0"' "$work/wpa.conf" >"$work/wpa_supplicant.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do wpa_cli -p "$work/wpa" -i veth0 status 2>/dev/null | grep -q '^wpa_state=COMPLETED' && break; sleep 0.1; done
wpa_cli -p "$work/wpa" -i veth0 status | grep -q '^wpa_state=COMPLETED' ||
  { echo "wpa_supplicant did not come up" >&2; cat "$work/wpa_supplicant.log" >&2; exit 1; }
peer_args=(-p "$work/wpa" -i veth0)

# shellcheck disable=SC2046
g++ -O2 -fPIC -o "$work/tray_floor" "$here/bench/tray_floor.cpp" $(pkg-config --cflags --libs Qt6Widgets)
