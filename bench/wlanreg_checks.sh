#!/usr/bin/env bash
# What the store's checks cost a wlanreg call: a reader (query) runs the quick check at
# opening, a writer (add) also the whole integrity check before its first write. Times
# both kinds of call on a small store (the card's key, as wlandrv installs it) and on one
# with a few hundred profiles, and the two checks alone through sqlite3.
# Usage: bench/wlanreg_checks.sh [PROFILES] [CALLS]   (default 300 and 50)
#        BUILD=folder picks the build (default: build; use one without sanitizers)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
wlanreg=${BUILD:-$here/build}/bin/wlanreg
profiles=${1:-300}
calls=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
adapter='HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\0001'

# A profile as the adapter library stores one: about thirty short values.
profile_values() {
  for name in ssid bssType NetBand channel clist AdHocChannel privacyInvoked defaultkey \
              keyLength0 keyLength1 keyLength2 keyLength3 key0 key1 key2 key3 radioEnable SleepMode \
              rateCtrlEnable TransmitRate11b TransmitRate11a IPAddress SubnetMask DefaultGateway \
              DNS DNS1 DhcpEnable PowerSave Preamble AuthMode; do
    echo "\"$name\"=\"$name-value-$1\""
  done
}

make_store() { # make_store FILE PROFILES
  local reg="$work/store.reg" i
  {
    echo 'Windows Registry Editor Version 5.00'
    echo
    echo "[$adapter]"
    profile_values card
    for ((i = 0; i < $2; i++)); do
      echo
      echo "[$adapter\\Profiles\\Profile $i]"
      profile_values "$i"
    done
  } >"$reg"
  WLAN_REGISTRY=$1 "$wlanreg" import "$reg"
}

per_call_ms() { # per_call_ms STORE wlanreg-arguments...: mean wall time of one call
  local store=$1 start end i
  shift
  start=$(date +%s%N)
  for ((i = 0; i < calls; i++)); do WLAN_REGISTRY=$store "$wlanreg" "$@" >/dev/null; done
  end=$(date +%s%N)
  awk -v ns=$((end - start)) -v n="$calls" 'BEGIN {printf "%.2f", ns / n / 1e6}'
}

pragma_ms() { # pragma_ms STORE PRAGMA: the check alone, best of five
  local best='' t i
  for ((i = 0; i < 5; i++)); do
    t=$(printf '.timer on\nPRAGMA %s;\n' "$2" | sqlite3 "$1" | awk '/^Run Time/ {print $4 * 1000}')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN {exit !(t < b)}'; then best=$t; fi
  done
  echo "$best"
}

printf '%-22s %8s %12s %12s %14s %16s\n' store bytes 'query ms' 'add ms' 'quick_check ms' 'integrity ms'
for size in 0 "$profiles"; do
  store="$work/store-$size.db"
  make_store "$store" "$size"
  query=$(per_call_ms "$store" query "$adapter" ssid)
  add=$(per_call_ms "$store" add "$adapter" ssid REG_SZ changed)
  printf '%-22s %8s %12s %12s %14s %16s\n' "card + $size profiles" "$(stat -c %s "$store")" "$query" "$add" \
    "$(pragma_ms "$store" quick_check)" "$(pragma_ms "$store" integrity_check)"
done
