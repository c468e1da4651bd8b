#!/usr/bin/env bash
# `wlanctl status` against a private wlandrv beside `wpa_cli status` against a wpa_supplicant
# with its link up and /bin/true (the cost of starting a process): wall time and peak resident
# memory of each run, min / median / max over RUNS runs (default 20).
# Usage: bench/wlanctl_bench.sh   RUNS=n   BUILD=folder picks the build (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
runs=${RUNS:-20}
EXTRA_PACKAGES="wpasupplicant iproute2 pkg-config qt6-base-dev python3 time"
source "$here/scripts/desktop_session.sh"
source "$here/bench/peers.sh"
"$work/bin/wlanctl" status >/dev/null # the card is there and answers

python3 - "$runs" <<PY
import statistics, subprocess, sys, time
runs = int(sys.argv[1])
commands = {
    "wlanctl status": ["$work/bin/wlanctl", "status"],
    "wpa_cli status": ["wpa_cli", "-p", "$work/wpa", "-i", "veth0", "status"],
    "/bin/true": ["/bin/true"],
}
# Wall time of a plain start; the peak resident memory through GNU time, whose own small
# image the measured program replaces (a fork of this interpreter would count its size).
def once(argv):
    start = time.perf_counter()
    subprocess.run(argv, stdout=subprocess.DEVNULL, check=True)
    wall = (time.perf_counter() - start) * 1000
    measured = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True, check=True)
    return wall, int(measured.stderr.strip().splitlines()[-1]) / 1024
def spread(values, unit):
    return "%6.1f / %6.1f / %6.1f %s" % (min(values), statistics.median(values), max(values), unit)
figures = {}
for name, argv in commands.items():
    results = [once(argv) for _ in range(runs)]
    figures[name] = [statistics.median(r[i] for r in results) for i in (0, 1)]
    print("  %-15s wall %s   peak RSS %s" % (name, spread([r[0] for r in results], "ms"), spread([r[1] for r in results], "MB")))
ours, peer = figures["wlanctl status"], figures["wpa_cli status"]
print("  ratio (medians) wall %.2f   peak RSS %.2f   (wlanctl / wpa_cli)" % (ours[0] / peer[0], ours[1] / peer[1]))
PY
