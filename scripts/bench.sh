#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks (Release, no sanitizer) and prints one line per figure:
# name, median, goal and verdict. Benchmarks run on one core (CORE, default 3)
# with REPS repetitions (default 5); whole-process times are medians of RUNS
# runs (default 11).
#
# The start-up figures need a display: under X they are what a user sees;
# on the offscreen platform they only time the program itself, on a screen
# of 1600 x 1000, the one the "opening" sizes are worked out for.
#
# usage: scripts/bench.sh [BUILD_DIR]     (default build-bench)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages

dir="${1:-$PELLORIN_ROOT/build-bench}"
core="${CORE:-3}"
reps="${REPS:-5}"
runs="${RUNS:-11}"
cmake -S "$PELLORIN_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DPELLORIN_TESTS=OFF \
    -DPELLORIN_BENCHMARKS=ON >/dev/null
cmake --build "$dir" --parallel "$(nproc)" \
    --target pellorin_bench pellorin-cli pellorin_minimal_png pellorin_startup_memory \
    pellorin_minimal_window >/dev/null

pin=()
command -v taskset >/dev/null && pin=(taskset -c "$core")
platform="${QT_QPA_PLATFORM:-offscreen}"
[ -z "${QT_QPA_PLATFORM:-}" ] && [ -n "${DISPLAY:-}" ] && platform=xcb
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ "$platform" = offscreen ]; then
    printf '{ "screens": [ { "name": "bench", "x": 0, "y": 0, "width": 1600, "height": 1000,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] }\n' >"$work/screen.json"
    platform="offscreen:configfile=$work/screen.json"
fi

row() { # name median-ms goal-ms (empty: no goal)
    local verdict="-"
    if [ -n "$3" ]; then
        verdict=$(awk -v m="$2" -v g="$3" 'BEGIN { print (m <= g) ? "ok" : "MISSED" }')
    fi
    printf '%-28s %10s %8s  %s\n' "$1" "$2" "${3:--}" "$verdict"
}

# Median wall time of a command in milliseconds.
process_ms() {
    local t
    for _ in $(seq "$runs"); do
        t0=$(date +%s%N)
        "${pin[@]}" "$@" >/dev/null 2>&1
        t1=$(date +%s%N)
        echo $(((t1 - t0) / 1000))
    done | sort -n | awk '{ a[NR] = $1 } END { printf "%.1f", a[int((NR + 1) / 2)] / 1000 }'
}

printf '%-28s %10s %8s  %s\n' "name" "median ms" "goal ms" "verdict"
QT_QPA_PLATFORM="$platform" "${pin[@]}" "$dir/bench/pellorin_bench" --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=true --benchmark_color=false 2>/dev/null |
    awk '$1 ~ /_median$/ {
        name = $1; sub(/_median$/, "", name); sub(/\/iterations:[0-9]+/, "", name); sub(/\/manual_time/, "", name)
        ms = $2; unit = $3
        if (unit == "us") ms /= 1000; else if (unit == "ns") ms /= 1e6; else if (unit == "s") ms *= 1000
        printf "%s %.3f\n", name, ms
    }' >"$work/bench.txt"
declare -A goal=(
    [redrawRaster/337]=1 [redrawRaster/2000]=6
    [redrawVisible/337]=4 [redrawVisible/2000]=16
    [redrawFirstAtSize/opening]=8 [redrawFirstAtSize/2000]=16
    [zoomStep/opening]=8 [zoomStep/2000]=16
    [scrollStep/opening]=8 [scrollStep/2000]=16
    [startUpSplash]=50 [startUpMainWindow]=1520 [readShippedSystems]=5
    [svgOfFullLayout]=100 [pdfSheetAndTiles]=1000
    [xtcExportFullLayout]=50 [dxfExportFullLayout]=50 [xtcImportFullLayout]=50
    [guideFullLayout/cached:0/real_time]=20 [guideFullLayout/cached:1/real_time]=20
)
# A click, an undo and a redo in a shown window at its opening size, refresh and paint included.
for name in clickRefresh {undo,redo}Refresh/delete:{0,1}; do goal[$name]=4; done
# An undo or a redo any number of steps back: two (deep), and eight (far),
# beyond the pictures the window keeps.
for name in {deep,far}{Undo,Redo}Refresh; do goal[$name]=2; done
# Goals set by another figure of the same run.
declare -A ms=()
while read -r name m; do ms[$name]=$m; done <"$work/bench.txt"
relative() { # name anchor factor [plus-ms]: the goal, or that if it is lower
    [ -n "${ms[$2]:-}" ] || return 0
    goal[$1]=$(awk -v a="${ms[$2]}" -v f="$3" -v p="${4:-0}" -v g="${goal[$1]:-}" \
        'BEGIN { r = a * f + p; if (g != "" && g < r) r = g; printf "%.3f", r }')
}
# A zoom by its key within a millisecond of the same zoom by its button.
relative keyZoomStep buttonZoomStep 1 1
# The first redraw at a new size against the same picture redrawn at its size.
for side in opening 2000; do relative "redrawFirstAtSize/$side" "redrawFitted/$side" 1.2; done
# PDFs against the least a Qt program does for the same pages.
relative fullSizePdf minimalFullSizePdf 1.2
relative onePagePdf minimalOnePagePdf 1.1
# The steady redraw against the least work on the pixels it paints.
relative redrawVisible/2000 strokeFloor/2000 1.5
# The overlap check of a raised layout, heights compared where pieces meet,
# against the same layout flat.
relative overlaps/3x501/raised overlaps/3x501 1.5
while read -r name m; do
    row "$name" "$m" "${goal[$name]:-}"
done <"$work/bench.txt"

# Whole processes: an empty layout at the window's size, and a large picture
# against the least a Qt program needs for one.
printf '[Settings]\n0\n0\n0\n0\n320\n500\n[Room]\n0\n0\n' >"$work/empty.trk"
for t in 0 1 2; do printf '[Track %d]\n0\n0\n0\n' "$t" >>"$work/empty.trk"; done
cli="$dir/src/cli/pellorin-cli"
empty=$(process_ms "$cli" render "$work/empty.trk" --out "$work/e.png")
row "cli render empty 337 png" "$empty" 25
minimal=$(process_ms "$dir/bench/pellorin_minimal_png" 2000 "$work/m.png")
row "minimal Qt png 2000" "$minimal" ""
large=$(process_ms "$cli" render "$PELLORIN_ROOT/tests/data/cli/layout.trk" --size 2000 \
    --out "$work/l.png")
row "cli render png 2000" "$large" "$(awk -v m="$minimal" 'BEGIN { printf "%.1f", 1.2 * m }')"
# The full layout: three tracks of 501 pieces, numbers shown.
full=$(process_ms "$cli" render "$PELLORIN_ROOT/tests/data/cli/full-layout.trk" --numbers \
    --size 2000 --out "$work/f.png")
row "cli render full png 2000" "$full" ""

# Start-up memory: the program with its main window shown against a bare Qt
# Widgets window of the same size, which it should not exceed by more than
# 10 MB; then after two edits and an undo, with the pictures the plan keeps.
read -r width height resident edited < <(QT_QPA_PLATFORM="$platform" "${pin[@]}" \
    "$dir/bench/pellorin_startup_memory" 2>/dev/null)
floor=$(QT_QPA_PLATFORM="$platform" "${pin[@]}" "$dir/bench/pellorin_minimal_window" \
    "$width" "$height" 2>/dev/null)
printf '\n%-28s %10s %8s  %s\n' "memory at ${width}x${height}" "MB" "limit" "verdict"
printf '%-28s %10s %8s  %s\n' "minimal Qt window" "$floor" "-" "-"
limit=$(awk -v f="$floor" 'BEGIN { printf "%.1f", f + 10 }')
printf '%-28s %10s %8s  %s\n' "start-up" "$resident" "$limit" \
    "$(awk -v m="$resident" -v l="$limit" 'BEGIN { print (m <= l) ? "ok" : "MISSED" }')"
printf '%-28s %10s %8s  %s\n' "two edits and an undo" "$edited" "-" "-"
