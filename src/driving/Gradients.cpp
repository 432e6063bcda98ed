// SPDX-License-Identifier: GPL-3.0-or-later
#include "driving/Gradients.h"

#include "numbers/NumberText.h"

#include <cmath>

namespace pellorin {
namespace {

// Measures gradients as height difference over run length, and compares them with system limits
// after rounding to tenths. The list of steep pieces and their message text rest on that same
// rounding, so a piece is not reported with a figure equal to its limit merely because of hidden
// decimals.
std::string tenths(double v) {
    return plainNumber(std::round(v * 10.0) / 10.0);
}

} // namespace

double runLength(const LaidElement& e) {
    if (!e.laid()) {
        return 0.0;
    }
    if (e.pass) {
        return e.shape().length;
    }
    return (static_cast<double>(e.row->laneLength1) + e.row->laneLength2) / 2.0;
}

// Shown to the tenth: a piece shown at the limit is not steeper.
bool steeperThan(double percent, float limit) {
    // With a limit of 10, 10.04 rounds to 10.0 and passes, while 10.06 rounds to 10.1 and is too
    // steep.
    return std::round(percent * 10.0) / 10.0 > static_cast<double>(limit);
}

double gradientPercent(const LaidElement& e) {
    const double run = runLength(e);
    // Keeps unlaid pieces, whose run is 0, out of the division.
    if (!(run > 0.0)) {
        return 0.0;
    }
    return std::abs(static_cast<double>(e.endHeight) - e.startHeight) / run * 100.0;
}

std::vector<SteepPiece> steepPieces(const PieceTable& table, const Document& document) {
    std::vector<SteepPiece> steep;
    // Without heights there is nothing to climb, so laying the tracks is spared.
    if (!document.hasHeights()) {
        return steep;
    }
    for (int t = 0; t < trackCount; ++t) {
        for (const LaidElement& e : layTrack(table, document, t).elements) {
            const SystemInfo* system = e.laid() ? table.system(e.row->system) : nullptr;
            if (system == nullptr) {
                continue;
            }
            const double percent = gradientPercent(e);
            if (steeperThan(percent, system->gradientLimit)) {
                steep.push_back({t, e.index, percent, system->gradientLimit});
            }
        }
    }
    return steep;
}

std::string steepPieceText(const SteepPiece& p, const Document& document) {
    const bool climbs =
        document.height(p.track, p.element) >= document.height(p.track, p.element - 1);
    return "Track " + std::to_string(p.track + 1) + ": element " + std::to_string(p.element) +
           (climbs ? " climbs " : " falls ") + tenths(p.percent) + " %, more than the " +
           tenths(p.limit) + " % its track system allows";
}

} // namespace pellorin
