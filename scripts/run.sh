#!/usr/bin/env bash
# Installs what is missing, builds, and starts the simulated adapter and the monitor.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
"$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DWLAN_BUILD_TESTS=OFF -DWLAN_BUILD_BENCH=OFF
exec "$here/scripts/start.sh" "$build/bin" "$@"
