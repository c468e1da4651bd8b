#!/usr/bin/env bash
# Starts the simulated adapter and the monitor from a program folder, or says which of them
# runs already (a second run starts neither again). scripts/run.sh calls it after building.
# Usage: scripts/start.sh BIN_DIR [monitor arguments...]
set -euo pipefail
bin=$(cd "${1:?program folder}" && pwd)
shift

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT INT TERM

# The monitor's one-per-user lock, held while one runs.
runtime=${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}/wlan-monitor-$(id -u)}
monitor_lock=$runtime/qrx72db.lock
monitor_runs() { [ -e "$monitor_lock" ] && ! flock -n "$monitor_lock" true 2>/dev/null; }

if [ -x "$bin/wlandrv" ]; then
  if card=$("$bin/wlandrv" ctl status 2>/dev/null); then
    echo "The simulated adapter runs already (wlandrv: $card); the monitor uses it."
  else
    "$bin/wlandrv" serve &
    pids+=($!)
    # The monitor looks for the card at start-up: give the daemon a moment to install it.
    for _ in $(seq 50); do
      "$bin/wlandrv" ctl status >/dev/null 2>&1 && break
      kill -0 "${pids[-1]}" 2>/dev/null || break
      sleep 0.1
    done
    if "$bin/wlandrv" ctl status >/dev/null 2>&1; then
      echo "Simulated adapter started (wlandrv, pid ${pids[-1]}); drive it with: $bin/wlandrv ctl status"
    else
      echo "The simulated adapter did not start (wlandrv says why above)." >&2
      exit 1
    fi
  fi
fi

if [ -x "$bin/qrx72db" ]; then
  if monitor_runs; then
    echo "The monitor runs already for this user: open it from its icon in the notification area," \
         "or end it with: $bin/qrx72db -q"
    ((${#pids[@]} == 0)) || { echo "The simulated adapter runs until Ctrl+C."; wait; }
    exit 0
  fi
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: running the monitor on a virtual X server (Xvfb)."
    exec_prefix=(xvfb-run -a -s "-screen 0 1024x768x24")
  else
    exec_prefix=()
  fi
  "${exec_prefix[@]}" "$bin/qrx72db" "$@"
else
  echo "Built into $bin. The monitor is not built yet; the simulated adapter runs until Ctrl+C."
  [ ${#pids[@]} -eq 0 ] || wait
fi
