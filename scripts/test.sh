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
# The three test builds turn warnings into errors; before the tests run, the tree must pass
# the format check (scripts/check_format.sh) and clang-tidy (scripts/tidy.sh).
# Options are passed to each CTest run (e.g. -L unit).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

failed=()
retried=()
# The leak checker's tracer crashes now and then at process exit (once in some thousands of
# test processes here) after every case passed. Only a failure with exactly that signature in
# its output is run once more, and it is reported below; any other failure fails the build.
run_ctest() {
  local build=$1 name
  shift
  name=$(basename "$build")
  echo "== Tests of $name"
  (cd "$build" && ctest --output-on-failure --output-junit junit.xml "$@") && return
  local crashed status=0
  crashed=$("$here/scripts/tracer_crashes.py" "$build/junit.xml") || status=$?
  if ((status)) || [ -z "$crashed" ]; then
    failed+=("$name")
    return
  fi
  echo "== $name: the leak checker's tracer crashed at exit after passing; once more: $crashed"
  if (cd "$build" && ctest --output-on-failure -R "$crashed"); then
    retried+=("$name: $crashed")
  else
    failed+=("$name")
  fi
}

"$here/scripts/check_format.sh"

"$here/scripts/setup.sh" "$here/build-test" -DWLAN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DWLAN_WERROR=ON
"$here/scripts/tidy.sh" "$here/build-test"
run_ctest "$here/build-test" -j"$(nproc)" "$@"

"$here/scripts/setup.sh" "$here/build-fuzz" -DWLAN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DWLAN_WERROR=ON
run_ctest "$here/build-fuzz" -j"$(nproc)" "$@"

"$here/scripts/setup.sh" "$here/build-tsan" -DWLAN_TSAN=ON -DCMAKE_BUILD_TYPE=Debug -DWLAN_WERROR=ON
run_ctest "$here/build-tsan" -j"$(nproc)" "$@"

"$here/scripts/setup.sh" "$here/build-package" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DWLAN_BUILD_TESTS=OFF -DWLAN_BUILD_BENCH=OFF -DWLAN_PACKAGE_CHECK=ON
run_ctest "$here/build-package" "$@"

if ((${#retried[@]})); then
  echo "Run again after the tracer's crash at exit (passed the second time):"
  printf '  %s\n' "${retried[@]}"
fi
if ((${#failed[@]})); then
  echo "Failed tests in: ${failed[*]}"
  exit 1
fi
