#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# each for its share of SECONDS (default 600 in all). Inputs that reach new code are merged
# into the target's corpus in tests/fuzz/<target>/; an input that crashes is kept in
# build-fuzz/findings/ and the script ends with status 1.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
build="$here/build-fuzz"
mkdir -p "$build"
if ! "$here/scripts/setup.sh" "$build" -DWLAN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
     -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >"$build/setup.log" 2>&1; then
  tail -30 "$build/setup.log"
  echo "The fuzz targets did not build; the whole output is in $build/setup.log"
  exit 1
fi

mapfile -t targets < "$build/fuzz-targets.txt"
share=$((seconds / ${#targets[@]}))
((share > 0)) || share=1
findings="$build/findings"
mkdir -p "$findings"
failed=()
summary=()
for t in "${targets[@]}"; do
  corpus="$here/tests/fuzz/$t"
  scratch=$(mktemp -d)
  log="$build/fuzz-$t.log"
  echo "== $t: $share s"
  status=0
  "$build/fuzz-bin/${t}_fuzz" -max_total_time="$share" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/$t-" "$scratch" "$corpus" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if ((status != 0)); then
    failed+=("$t")
    grep -m1 -E 'ERROR|SUMMARY|deadly signal|timeout' "$log" || true
    echo "   finding kept in $findings/ ; log: $log"
  fi
  # Only inputs that reach code the corpus does not are added to it.
  before=$(find "$corpus" -type f | wc -l)
  "$build/fuzz-bin/${t}_fuzz" -merge=1 -timeout=10 "$corpus" "$scratch" >>"$log" 2>&1 || true
  after=$(find "$corpus" -type f | wc -l)
  rm -rf "$scratch"
  summary+=("$(printf '%-18s %10s runs  %3d new corpus entries  %s' "$t" "${runs:-?}" $((after - before)) \
    "$( ((status == 0)) && echo ok || echo FINDING)")")
done
printf '%s\n' "${summary[@]}"
if ((${#failed[@]})); then
  echo "Findings in: ${failed[*]}"
  exit 1
fi
