#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# Runs clang-tidy (the checks of .clang-tidy) over the library's sources, src/, with the compile
# commands of a clang build folder (build-fuzz, which scripts/fuzz.sh makes, unless BUILD is
# given). Any finding fails; the findings are in BUILD/clang-tidy.log.
#   bash scripts/tidy.sh [BUILD]      (CV_JOBS: how many at once; all processors by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
log=$build/clang-tidy.log
if ! run-clang-tidy -p "$build" -j "${CV_JOBS:-$(nproc)}" -quiet "$PWD/src/" > "$log" 2>&1; then
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E -A3 '(warning|error): ' >&2 || tail -20 "$log" >&2
  exit 1
fi
