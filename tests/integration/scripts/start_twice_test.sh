#!/usr/bin/env bash
# scripts/start.sh run while a first run's adapter and monitor are up: it says that both
# run, starts neither again and ends; the first run keeps going until its monitor is told
# to quit.
# Usage: start_twice_test.sh START_SCRIPT PROGRAM_DIR
set -euo pipefail
start=${1:?start script}
bin=${2:?program folder}
work=$(mktemp -d)
first=
cleanup() {
  [ -z "$first" ] || kill "$first" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "start_twice: $*" >&2
  cat "$work/first.out" "$work/first.err" >&2 2>/dev/null || true
  exit 1
}

mkdir -m 0700 "$work/runtime"
export HOME=$work XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config
export WLAN_DRIVER=$work/runtime/driver.sock WLAN_REGISTRY=$work/registry.db
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

"$start" "$bin" >"$work/first.out" 2>"$work/first.err" &
first=$!
socket=$XDG_RUNTIME_DIR/qrx72db.sock
for _ in $(seq 600); do
  [ -S "$socket" ] && break
  kill -0 "$first" 2>/dev/null || fail "the first run ended before its monitor was up"
  sleep 0.1
done
[ -S "$socket" ] || fail "the first run's monitor did not come up"
grep -q "^Simulated adapter started" "$work/first.out" || fail "the first run did not start the adapter"

second=$(timeout 60 "$start" "$bin" 2>&1) || fail "the second run failed: $second"
grep -q "^The simulated adapter runs already (wlandrv: card " <<<"$second" || fail "second run: $second"
grep -q "^The monitor runs already for this user" <<<"$second" || fail "second run: $second"
! grep -q "started" <<<"$second" || fail "the second run started something: $second"
kill -0 "$first" 2>/dev/null || fail "the second run ended the first"
"$bin/wlandrv" ctl status >/dev/null || fail "the first run's adapter is gone"

QT_QPA_PLATFORM=offscreen "$bin/qrx72db" -q
for _ in $(seq 300); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$first" 2>/dev/null || fail "the first run kept going after its monitor quit"
first=
! "$bin/wlandrv" ctl status >/dev/null 2>&1 || fail "the first run left its adapter running"
echo "start_twice: passed"
