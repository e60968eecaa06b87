#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang and libFuzzer (build-fuzz/) and runs each for a bounded
# time, starting from its seed corpus in tests/fuzz/corpus (never written to: new inputs go to
# a temporary folder). A crash, a sanitizer report or a failed check fails the script and
# leaves the input that caused it in build-fuzz/ (crash-*).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${CV_FUZZ_SECONDS:-30}"
targets=(connection_text file_names report_cells settings_text cvhost_requests)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCV_FUZZ=ON -DCV_WARNINGS_AS_ERRORS=ON > /dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/%/_fuzz}"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
for target in "${targets[@]}"; do
    mkdir -p "$found/$target"
    log="build-fuzz/${target}_fuzz.log"
    echo "fuzzing ${target} for ${seconds} s"
    if ! (cd build-fuzz && "./tests/fuzz/${target}_fuzz" -max_total_time="$seconds" \
              -max_len=4096 -print_final_stats=1 "$found/$target" \
              "../tests/fuzz/corpus/${target}") > "$log" 2>&1; then
        tail -40 "$log"
        exit 1
    fi
    grep -E "stat::number_of_executed_units" "$log" || true
done
