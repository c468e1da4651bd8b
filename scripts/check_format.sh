#!/usr/bin/env bash
# Fails when a tracked C or C++ file differs from the .clang-format style (regions between
# "clang-format off" and "clang-format on" are left as they stand). Fix with clang-format -i.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 -r -n 40 -P "$(nproc)" clang-format --dry-run -Werror
echo "clang-format: every tracked C/C++ file is formatted"
