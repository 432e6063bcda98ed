// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Colors.h"
#include "layout/Document.h"
#include "layout/Stock.h"

#include <string>
#include <vector>

namespace pellorin {

inline constexpr int defaultClosingPieces = 4;
inline constexpr int mostClosingPieces = 6;
inline constexpr int mostSuggestions = 5;

// Pieces that, laid after a track's last element, bring it back to its start.
struct ClosingSuggestion {
    std::vector<std::string> codes;
    float gap = 0.0F;        // cm, where the track then ends
    float angleError = 0.0F; // radians, in (-pi, pi]
    bool fromStock = false;  // the loose track has every piece of it
};

struct TrackClosure {
    int track = 0;
    int maxPieces = defaultClosingPieces;
    bool empty = false;
    bool closed = false;
    float gap = 0.0F; // the track as it is
    float angleError = 0.0F;
    std::vector<ClosingSuggestion> suggestions; // best first, at most mostSuggestions
    // Closings left out because they would lay a piece over the layout.
    int dropped = 0;
};

// The plain pieces of the system the track continues in (isPlainPiece) that
// close `track` with at
// most maxPieces more elements, as the track walk and its closure rule see
// them. Ranked by fewer pieces, then a smaller gap (to the tenth of a cm
// shown), then covered by the loose track (owned minus placed per stock
// group), then fewer different codes. Orderings of the same pieces that end
// in the same place count once, in the ordering that lays straights first.
// Never more pieces than the track has room for, nor more than
// mostClosingPieces. A closing that would lay a piece over any track (a
// full circle through the layout, say) is left out, and the next one ranked
// takes its place.
TrackClosure closeTrack(const PieceTable& catalogue, const Stock& stock, const Document& document,
                        const Colors& colors, int track, int maxPieces = defaultClosingPieces);

// How lengths are shown: centimetres per unit and the unit's name.
struct LengthUnit {
    float factor = 1.0F;
    std::string name = "cm";
};

// "C160, C151R: closes to 0.2 cm, 0.0°, all from your loose track".
std::string suggestionText(const ClosingSuggestion& suggestion, const LengthUnit& unit = {});

// One line on the whole: empty, closed, how many suggestions or none.
std::string closureSummary(const TrackClosure& closure, const LengthUnit& unit = {});

} // namespace pellorin
