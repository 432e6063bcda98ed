// SPDX-License-Identifier: GPL-3.0-or-later
// Searching for the pieces that close a long open track.
#include "closure/TrackClosure.h"
#include "support/TestState.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

namespace pellorin {
namespace {

// A track that goes round an oval again and again and stops three curves
// short of its start: many sequences come near the start, so the search has
// the most to try.
std::unique_ptr<State> roundAndRound() {
    auto state = test::makeState();
    static const char* const oval[] = {"C160", "C160", "C151R", "C151R", "C151R", "C151R",
                                       "C160", "C160", "C151R", "C151R", "C151R", "C151R"};
    for (int i = 0; i < 40 * 12 + 9; ++i) {
        addPiece(state->document, state->session.selection, oval[i % 12]);
    }
    return state;
}

// A long track wandering through the whole set of plain pieces.
std::unique_ptr<State> wandering() {
    auto state = test::makeState();
    std::uint32_t seed = 12345;
    for (int i = 0; i < maxElements - mostClosingPieces; ++i) {
        seed = seed * 1103515245U + 12345U;
        const int entry = static_cast<int>((seed >> 16) % 16U);
        addPiece(state->document, state->session.selection, state->catalogue.entry(entry).code);
    }
    return state;
}

template <auto Layout> void closeLongTrack(benchmark::State& bench) {
    auto state = Layout();
    const int pieces = static_cast<int>(bench.range(0));
    std::size_t found = 0;
    for (auto _ : bench) {
        const TrackClosure c =
            closeTrack(state->catalogue, state->stock, state->document, state->colors, 0, pieces);
        found = c.suggestions.size();
        benchmark::DoNotOptimize(c.suggestions.data());
    }
    bench.counters["elements"] = state->document.last(0) + 1;
    bench.counters["suggestions"] = static_cast<double>(found);
}
BENCHMARK(closeLongTrack<roundAndRound>)
    ->Name("closeTrack/nearItsStart")
    ->Arg(4)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(closeLongTrack<wandering>)
    ->Name("closeTrack/wandering")
    ->Arg(4)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellorin
