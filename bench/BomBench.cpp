// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of a full layout, as the statistics window and `stats`
// compute them, without a window.
#include "FullLayout.h"
#include "bom/ShoppingList.h"
#include "bom/TrackStatistics.h"
#include "support/TestState.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

namespace pellorin {
namespace {

// Three full tracks, some of their pieces owned.
std::unique_ptr<State> fullStockedLayout() {
    auto state = test::makeState();
    bench::fillTracks(*state, 4242);
    for (int j = 0; j < state->catalogue.pieceCount; ++j) {
        if (state->catalogue.isGroupHead(j)) {
            state->stock.set(state->catalogue.entry(j).stockCode,
                             {static_cast<std::int16_t>(j % 7), 1.5F + static_cast<float>(j)});
        }
    }
    return state;
}

void statisticsOfFullLayout(benchmark::State& bench) {
    auto state = fullStockedLayout();
    for (auto _ : bench) {
        TrackStatistics s = trackStatistics(*state);
        benchmark::DoNotOptimize(s.detail.lblTotPrice.data());
    }
}
BENCHMARK(statisticsOfFullLayout)->Unit(benchmark::kMicrosecond);

void shoppingListOfFullLayout(benchmark::State& bench) {
    auto state = fullStockedLayout();
    const TrackStatistics s = trackStatistics(*state);
    for (auto _ : bench) {
        auto lines = shoppingListLines(state->catalogue, state->stock, s.detail,
                                       state->session.view.currencyText);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(shoppingListOfFullLayout)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellorin
