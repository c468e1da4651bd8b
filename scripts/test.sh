#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test (labels: unit, integration, ui).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-test"
"$here/scripts/setup.sh" "$build" -DWLAN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cd "$build"
# A test that fails is run once more: the leak checker's tracer at process exit crashes now and
# then (once in some thousands of test processes here) after the test itself passed.
ctest --output-on-failure --repeat until-pass:2 -j"$(nproc)" "$@"
