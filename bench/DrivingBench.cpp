// SPDX-License-Identifier: GPL-3.0-or-later
// The overlap check and the lap times on three full tracks.
#include "FullLayout.h"
#include "driving/OverlapCheck.h"
#include "driving/TrackLaps.h"
#include "support/TestState.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace pellorin {
namespace {

void timeOverlaps(benchmark::State& bench, const State& state) {
    std::size_t found = 0;
    for (auto _ : bench) {
        const OverlapReport r = findOverlaps(state.catalogue, state.document);
        found = r.overlaps.size();
        benchmark::DoNotOptimize(r.overlaps.data());
    }
    bench.counters["overlaps"] = static_cast<double>(found);
}

void overlapCheck(benchmark::State& bench) {
    auto state = test::makeState();
    bench::fillTracks(*state, 12345);
    timeOverlaps(bench, *state);
}
BENCHMARK(overlapCheck)->Name("overlaps/3x501")->Unit(benchmark::kMillisecond);

// The same layout raised, each track climbing and falling gently along its
// length, `level` cm above the one before: 20 puts each on a level of its
// own, pieces over one another compared in height where they meet on the
// plan; 0 keeps all three within a clearance of each other, so that every
// pair that overlaps on the plan is looked at in height.
void raisedOverlapCheck(benchmark::State& bench, double level) {
    auto state = test::makeState();
    bench::fillTracks(*state, 12345);
    for (int t = 0; t < trackCount; ++t) {
        for (int i = -1; i <= state->document.last(t); ++i) {
            const double wave = 5.0 * (1.0 + std::sin(0.1 * (i + 1) + (level == 0.0 ? t : 0)));
            state->document.setHeight(t, i, static_cast<float>(level * t + wave));
        }
    }
    timeOverlaps(bench, *state);
}
BENCHMARK_CAPTURE(raisedOverlapCheck, levels, 20.0)
    ->Name("overlaps/3x501/raised")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raisedOverlapCheck, oneLevel, 0.0)
    ->Name("overlaps/3x501/raised/oneLevel")
    ->Unit(benchmark::kMillisecond);

// Three long closed ovals of 501 pieces side by side, with change-overs on one.
std::unique_ptr<State> longOvals() {
    auto state = test::makeState();
    for (int t = 0; t < trackCount; ++t) {
        // The tracks start at x = 0, -200 and -400.
        state->document.startX[static_cast<std::size_t>(t)] = -200.0F * t;
        // Pieces are added through the selection, so the track has to be chosen before the first
        // add.
        selectTrack(state->session.selection, t);
        const auto add = [&](const char* code) {
            addPiece(state->document, state->session.selection, code);
        };
        const char* curve = t == 1 ? "C152R" : "C151R";
        for (int k = 0; k < 246; ++k) {
            // On the third track k = 0, 50, 100, 150 and 200 give five C8006 among the 246 pieces
            // of this straight.
            add(t == 2 && k % 50 == 0 ? "C8006" : "C160");
        }
        for (int k = 0; k < 4; ++k) {
            add(curve);
        }
        // This side has 245 straights and two halves, as long as the 246 opposite, so the oval
        // closes. Splitting one straight brings the count to 246 + 4 + 245 + 2 + 4 = 501.
        for (int k = 0; k < 245; ++k) {
            add("C160");
        }
        add("C159");
        add("C159");
        for (int k = 0; k < 4; ++k) {
            add(curve);
        }
    }
    return state;
}

// One iteration times all three tracks, so the reported time is for the set and not for one track.
// The argument switches the advise flag of trackLaps on or off.
void lapTimes(benchmark::State& bench) {
    auto state = longOvals();
    const bool advise = bench.range(0) != 0;
    double seconds = 0.0;
    for (auto _ : bench) {
        for (int t = 0; t < trackCount; ++t) {
            const TrackLaps laps =
                trackLaps(state->catalogue, state->document, t, CarSettings{}, advise);
            seconds = laps.lanes[0].seconds;
            benchmark::DoNotOptimize(seconds);
        }
    }
    // Counted after the measured loop, so these extra calls don't add to the time.
    int timed = 0;
    for (int t = 0; t < trackCount; ++t) {
        timed += trackLaps(state->catalogue, state->document, t, CarSettings{}, false).timed();
    }
    bench.counters["timedTracks"] = timed;
}
BENCHMARK(lapTimes)->Name("lapTimes/3x501")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellorin
