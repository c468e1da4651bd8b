#!/usr/bin/env bash
# The build folder's programs find their libraries beside them and in the system's folders,
# never in the folder they are started from.
# Usage: library_search_test.sh PROGRAM_DIR
set -euo pipefail
bin=$(cd "${1:?program folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
for program in qrx72db wlandrv wlanreg wlanctl; do
  LD_DEBUG=libs "$bin/$program" --version >/dev/null 2>"$program.log" || true
  if grep -q "trying file=[^/]" "$program.log"; then
    echo "FAIL: $program looks for libraries in the current folder:"
    grep -m3 "trying file=[^/]" "$program.log"
    status=1
  fi
  grep -q "trying file=/" "$program.log" || { echo "FAIL: no library search seen for $program"; status=1; }
done
[ $status -eq 0 ] && echo "PASS: no program looks in the current folder"
exit $status
