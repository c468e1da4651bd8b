#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every source file of a build's compile database, in
# parallel, and fails on any finding in the tree's own files and headers (scripts/tidy.py).
# Usage: scripts/tidy.sh [BUILD_DIR (default build-test)] [FILE_REGEX]
# TIDY_JOBS sets the parallel runs (default: every processor).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build-test}" && pwd)
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: configure $build first" >&2; exit 2; }
exec python3 "$here/scripts/tidy.py" "$here" "$build" "${2:-.}" "${TIDY_JOBS:-$(nproc)}"
