#!/bin/bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# The ways of writing a report's volumes (volume_floor --mode), measured against each other on
# the file systems given, with 1, 2 and 15 threads: in each round every mode runs once, in an
# order that turns round by round, and the output of a run is removed before the next (so the
# kernel has the freed page-cache pages at hand: memory is warm after the first round). Prints
# the median seconds of each mode and its ratio to one write() per file. The time of the plain
# write tells the memory state: warm is about 0.4 s for 1.7 GB on one thread, cold 2 s and more.
# Usage: bench/write_modes.sh BUILD_DIR REFERENCE_FOLDER ROUNDS FOLDER...
#   REFERENCE_FOLDER: a report's Reports folder (bench/paired_ratio.sh leaves none; make one with
#   cvreport --per-page 200 on the benchmark table).
set -euo pipefail
build=$(cd "$1" && pwd)
ref=$2
rounds=$3
shift 3
modes=(write copy writev direct fallocate)
now() { date +%s.%N; }
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for folder in "$@"; do
    work=$(mktemp -d "$folder/write_modes.XXXXXX")
    for threads in 1 2 15; do
        declare -A times=()
        for ((r = 0; r < rounds; ++r)); do
            for ((k = 0; k < ${#modes[@]}; ++k)); do
                mode=${modes[(k + r) % ${#modes[@]}]}
                rm -rf "$work/out"
                t0=$(now)
                "$build/bench/volume_floor" --mode "$mode" "$ref" "$work/out" "$threads"
                times[$mode]+="$(echo "$(now) - $t0" | bc) "
            done
        done
        base=$(echo "${times[write]}" | tr ' ' '\n' | grep . | median)
        line="$(df --output=fstype "$folder" | tail -1) $folder, $threads threads:"
        for mode in "${modes[@]}"; do
            m=$(echo "${times[$mode]}" | tr ' ' '\n' | grep . | median)
            line+=$(printf ' %s %.3f s (%.2f)' "$mode" "$m" "$(echo "$m / $base" | bc -l)")
        done
        echo "$line"
        unset times
    done
    rm -rf "$work"
done
