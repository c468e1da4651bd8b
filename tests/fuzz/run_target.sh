#!/usr/bin/env bash
# Replays a fuzz target's seed corpus, then runs it further with the options given.
# What it finds goes to a scratch folder, so the corpus in the tree stays as it is.
# Usage: run_target.sh TARGET CORPUS_DIR [libFuzzer options...]
set -euo pipefail
target=${1:?fuzz target}
corpus=${2:?corpus folder}
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A fixed seed: the same inputs on every run, so a finding can be replayed.
"$target" -seed=1 -print_final_stats=1 "$@" "$scratch" "$corpus"
