// The statistics of a full layout, as the statistics window and `stats`
// compute them, without a window.
#include "bom/ShoppingList.h"
#include "bom/TrackStatistics.h"
#include "support/TestState.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

namespace pellorin {
namespace {

// Three tracks of 501 pieces drawn from the whole catalogue, some of them owned.
std::unique_ptr<State> fullStockedLayout() {
    auto state = test::makeState();
    std::uint32_t seed = 4242;
    for (int t = 0; t < trackCount; ++t) {
        selectTrack(state->session.selection, t);
        for (int i = 0; i < maxElements; ++i) {
            seed = seed * 1103515245U + 12345U;
            const int entry = static_cast<int>((seed >> 16) % 39U);
            addPiece(state->document, state->session.selection, state->catalogue.entry(entry).code);
        }
    }
    for (int j = 0; j < state->catalogue.pieceCount; ++j) {
        if (state->catalogue.isGroupHead(j)) {
            state->catalogue.entry(j).ownedCount = static_cast<std::int16_t>(j % 7);
            state->catalogue.entry(j).price = 1.5F + static_cast<float>(j);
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
        auto lines =
            shoppingListLines(state->catalogue, s.detail, state->session.view.currencyText);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(shoppingListOfFullLayout)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellorin
