// SPDX-License-Identifier: GPL-3.0-or-later
// Any settings and track file, and a piece limit: the closing search ends in
// bounded time, keeps to its limits, and what it suggests can be shown.
#include "FuzzState.h"
#include "closure/TrackClosure.h"

#include <cmath>
#include <cstdint>

using namespace pellorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte: the largest number of pieces (1 to the most the window offers).
    const int maxPieces = 1 + data[0] % mostClosingPieces;
    const auto state = fuzz::startedState({reinterpret_cast<const char*>(data) + 1, size - 1});
    for (int track = 0; track < trackCount; ++track) {
        const TrackClosure closure = closeTrack(state->catalogue, state->stock, state->document,
                                                state->colors, track, maxPieces);
        fuzz::require(closure.suggestions.size() <= static_cast<std::size_t>(mostSuggestions),
                      "closure", "too many suggestions");
        const int room = maxElements - (state->document.last(track) + 1);
        for (const ClosingSuggestion& s : closure.suggestions) {
            fuzz::require(!s.codes.empty() && static_cast<int>(s.codes.size()) <= maxPieces &&
                              static_cast<int>(s.codes.size()) <= room,
                          "closure", "a suggestion breaks the piece limit");
            fuzz::require(std::isfinite(s.gap) && s.gap >= 0.0F, "closure", "gap");
            for (const std::string& code : s.codes) {
                fuzz::require(state->catalogue.find(code) >= 0, "closure",
                              "a suggested code is not in the catalogue");
            }
            (void)suggestionText(s, {state->session.view.unitFactor, "in"});
        }
        (void)closureSummary(closure);
    }
    return 0;
}
