#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every source file of a build's compile database, in
# parallel, and fails on any finding in the tree's own files and headers.
# Usage: scripts/tidy.sh [BUILD_DIR (default build-test)] [FILE_REGEX]
# TIDY_JOBS sets the parallel runs (default: every processor).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build-test}" && pwd)
only=${2:-.}
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: configure $build first" >&2; exit 2; }

# Headers of the tree's own folders, not the generated ones in the build folders.
folders=$(cd "$here" && git ls-tree -d --name-only HEAD | paste -sd '|')
header_filter="^$here/($folders)/"

status=0
python3 - "$build/compile_commands.json" "$here" "$build" <<'PY' | grep -E -- "$only" |
import json, os, sys
db, here, build = sys.argv[1:]
seen = set()
for entry in json.load(open(db)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(here + "/") and not path.startswith(build + "/") and path not in seen:
        seen.add(path)
        print(path)
PY
  xargs -r -P "${TIDY_JOBS:-$(nproc)}" -n 4 clang-tidy -p "$build" --quiet --header-filter="$header_filter" \
    --extra-arg=-Wno-unknown-warning-option 2> >(grep -v -E 'warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed|^Use -header-filter|^Error while processing' >&2) ||
  status=$?
if ((status)); then
  echo "clang-tidy: findings above (exit $status)" >&2
  exit 1
fi
echo "clang-tidy: no findings"
