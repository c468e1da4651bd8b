#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in four builds:
#   build-test  everything, with AddressSanitizer and UndefinedBehaviorSanitizer
#               (labels: unit, integration, ui);
#   build-fuzz  the fuzz targets (clang): each corpus replayed and a fixed number of new
#               inputs run (label: fuzz);
#   build-tsan  the thread-using parts without the toolkit and their tests, with
#               ThreadSanitizer (labels: unit, integration);
#   build-package  the programs as released: the Debian package built, linted,
#               unpacked and started (label: package).
# Options are passed to each CTest run (e.g. -L unit).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

failed=()
run_ctest() {
  local build=$1
  shift
  echo "== Tests of $(basename "$build")"
  (cd "$build" && ctest --output-on-failure "$@") || failed+=("$(basename "$build")")
}

"$here/scripts/setup.sh" "$here/build-test" -DWLAN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# A test that fails is run once more: the leak checker's tracer at process exit crashes now and
# then (once in some thousands of test processes here) after the test itself passed.
run_ctest "$here/build-test" --repeat until-pass:2 -j"$(nproc)" "$@"

"$here/scripts/setup.sh" "$here/build-fuzz" -DWLAN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
run_ctest "$here/build-fuzz" -j"$(nproc)" "$@"

"$here/scripts/setup.sh" "$here/build-tsan" -DWLAN_TSAN=ON -DCMAKE_BUILD_TYPE=Debug
run_ctest "$here/build-tsan" -j"$(nproc)" "$@"

"$here/scripts/setup.sh" "$here/build-package" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DWLAN_BUILD_TESTS=OFF -DWLAN_BUILD_BENCH=OFF -DWLAN_PACKAGE_CHECK=ON
run_ctest "$here/build-package" "$@"

if ((${#failed[@]})); then
  echo "Failed tests in: ${failed[*]}"
  exit 1
fi
