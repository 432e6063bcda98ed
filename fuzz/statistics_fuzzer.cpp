// SPDX-License-Identifier: GPL-3.0-or-later
// Any settings and track file: the statistics of each track and of the whole
// circuit, and the shopping list from each, never fail, and every line of the
// shopping list stays one line of plain text.
#include "FuzzState.h"
#include "bom/ShoppingList.h"
#include "bom/TrackStatistics.h"

#include <cstdint>
#include <string>

using namespace pellorin;

namespace {

bool isPlainLine(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto state = fuzz::startedState({reinterpret_cast<const char*>(data), size});
    for (int detail = 0; detail < statisticsFrameCount; ++detail) {
        for (const bool includeOwned : {false, true}) {
            const TrackStatistics stats = trackStatistics(*state, detail, includeOwned);
            fuzz::require(stats.unit == "cm" || stats.unit == "in", "statistics", "unit");
            for (const std::string& line :
                 shoppingListLines(state->catalogue, state->stock, stats.detail,
                                   state->session.view.currencyText)) {
                fuzz::require(isPlainLine(line), "statistics",
                              "a shopping list line holds a control character");
            }
            for (const LaneBalance& lane : stats.lanes) {
                (void)laneBalanceText(lane, state->session.view.unitFactor, stats.unit);
            }
        }
    }
    return 0;
}
