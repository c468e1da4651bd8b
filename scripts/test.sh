#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test (labels: unit, integration, ui).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-test"
"$here/scripts/setup.sh" "$build" -DWLAN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
