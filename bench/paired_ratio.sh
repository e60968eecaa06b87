#!/bin/bash
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# Paired, alternating runs of cvreport against sqlite3 -html on the benchmark table (200 records
# per volume), and of the minimal writer of the same bytes (volume_floor, 1 and N threads), in one
# run: the median of the pair-by-pair ratios. The minimal writer's time tells which memory state
# the runs met (warm: about 0.4 s for 1.7 GB on one thread; cold: 2 s and more).
# Usage: [CVREPORT=program] bench/paired_ratio.sh BUILD_DIR [ROWS] [RUNS]
# Two cores: taskset -c 0-1 bench/paired_ratio.sh BUILD_DIR ...
set -euo pipefail
build=$(cd "$1" && pwd)
rows=${2:-1000000}
runs=${3:-5}
db=$build/bench/orders-$rows.db
[ -f "$db" ] || { echo "no benchmark table for $rows rows in $build/bench (run report_bench first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cores=$(nproc)
now() { date +%s.%N; }
cvreport() {
    rm -rf "$work/app"; mkdir -p "$work/app"; sync -f "$work" 2>/dev/null || true
    local t0; t0=$(now)
    "${CVREPORT:-$build/tools/cvreport}" --connect "Provider=SQLite;Data Source=$db" --sql "SELECT * FROM orders" \
        --app-path "$work/app" --per-page 200 --file bench --title Benchmark --quiet >/dev/null
    echo "$(now) - $t0" | bc
}
sqlite() {
    rm -f "$work/sqlite.html"
    local t0; t0=$(now)
    sqlite3 -html "$db" "SELECT * FROM orders" >"$work/sqlite.html"
    echo "$(now) - $t0" | bc
}
floor() { # threads
    rm -rf "$work/floor"
    local t0; t0=$(now)
    "$build/bench/volume_floor" "$work/ref" "$work/floor" "$1"
    echo "$(now) - $t0" | bc
}
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
cvreport >/dev/null
rm -rf "$work/ref"; mv "$work/app/Reports" "$work/ref"
bytes=$(du -sb "$work/ref" | cut -f1)
: >"$work/ours"; : >"$work/theirs"; : >"$work/ratio"; : >"$work/floor1"; : >"$work/floorN"
for ((i = 0; i < runs; ++i)); do
    if ((i % 2 == 0)); then b=$(sqlite); a=$(cvreport); else a=$(cvreport); b=$(sqlite); fi
    echo "$a" >>"$work/ours"; echo "$b" >>"$work/theirs"
    echo "$a / $b" | bc -l >>"$work/ratio"
    floor 1 >>"$work/floor1"; floor "$cores" >>"$work/floorN"
done
printf '%d rows, %d cores, %d runs: cvreport %.3f s (%.0f MB), sqlite3 -html %.3f s, ratio %.2f (median of pairs); minimal writer 1 thread %.3f s, %d threads %.3f s\n' \
    "$rows" "$cores" "$runs" "$(median <"$work/ours")" "$(echo "$bytes/1000000" | bc -l)" \
    "$(median <"$work/theirs")" "$(median <"$work/ratio")" "$(median <"$work/floor1")" "$cores" \
    "$(median <"$work/floorN")"
