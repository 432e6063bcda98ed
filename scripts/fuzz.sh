#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzzers with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz and runs them from the seed
# corpora in tests/corpus/<fuzzer>/: the track-file, circuit-file and
# settings-file readers, a full redraw, the statistics and shopping list, the closing
# search, the drawing into pixels with the picture encoders, the guide's
# text, the command-line parser, the circuit search, the plan on paper (PDF
# and SVG), the lap times, the overlap check, the track-system files and
# the XTrackCAD import.
#
#   scripts/fuzz.sh --smoke          each fuzzer for 5 seconds (at most 200000 runs);
#                                    scripts/test.sh runs this after the test suite
#   scripts/fuzz.sh --long [SECONDS] each fuzzer for SECONDS (default 1800), on all cores
#
# New inputs collect in build-fuzz/corpus/<reader>/; a crash stops the script
# with a non-zero status and leaves its input in build-fuzz/artifacts/.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

mode="${1:---smoke}"
case "$mode" in
    --smoke) seconds=5; runs=200000; jobs=1 ;;
    --long) seconds="${2:-1800}"; runs=-1; jobs="$(nproc)" ;;
    *) echo "usage: $0 [--smoke | --long [SECONDS]]" >&2; exit 2 ;;
esac

install_missing_packages

build="$PELLORIN_ROOT/build-fuzz"
CC=clang CXX=clang++ cmake -S "$PELLORIN_ROOT/fuzz" -B "$build" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" >"$build/build.log" 2>&1 \
    || { cat "$build/build.log" >&2; exit 1; }
mkdir -p "$build/artifacts"

fuzzers=(track_file circuit_file settings_file redraw statistics closure render guide_text cli_arguments system_file
         design paper laps overlaps xtc_import)
for reader in "${fuzzers[@]}"; do
    corpus="$build/corpus/$reader"
    mkdir -p "$corpus"
    echo "fuzz_$reader: ${seconds}s"
    # An input that takes seconds or a gigabyte is a fault as much as a crash.
    args=(-max_total_time="$seconds" -runs="$runs" -print_final_stats=1
          -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$reader-")
    if [ "$jobs" -gt 1 ]; then
        args+=(-fork="$jobs")
    fi
    # Qt's fonts keep caches until the process ends.
    LSAN_OPTIONS="suppressions=$PELLORIN_ROOT/tests/cli/lsan.supp" \
        "$build/fuzz_$reader" "${args[@]}" "$corpus" "$PELLORIN_ROOT/tests/corpus/$reader" \
        2>"$build/fuzz_$reader.log" || { tail -n 60 "$build/fuzz_$reader.log" >&2; exit 1; }
    # The figures: libFuzzer's final stats, or in fork mode its last status line.
    grep -E "^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)" \
        "$build/fuzz_$reader.log" || grep -E "^#[0-9]+" "$build/fuzz_$reader.log" | tail -n 1
done
