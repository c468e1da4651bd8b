#!/usr/bin/env bash
# Installs what is missing, builds, and starts the simulated adapter and the monitor.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
"$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DWLAN_BUILD_TESTS=OFF -DWLAN_BUILD_BENCH=OFF
bin="$build/bin"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT INT TERM

if [ -x "$bin/wlandrv" ]; then
  "$bin/wlandrv" serve &
  pids+=($!)
  # The monitor looks for the card at start-up: give the daemon a moment to install it.
  for _ in $(seq 50); do
    "$bin/wlandrv" ctl status >/dev/null 2>&1 && break
    sleep 0.1
  done
  echo "Simulated adapter started (wlandrv, pid ${pids[-1]}); drive it with: $bin/wlandrv ctl status"
fi

if [ -x "$bin/qrx72db" ]; then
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
