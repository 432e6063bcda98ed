// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Heights.h"

#include "numbers/NumberText.h"

#include <cmath>
#include <vector>

namespace pellorin {

// Checks, reads and spreads heights, which are kept in centimetres. heightAllowed is the range
// test that heightFromText applies after converting the typed unit, and rampHeights before it
// touches the document. rampHeights then shares out the climb by the lengths that runLength gives.
bool heightAllowed(double height) {
    return std::isfinite(height) && height >= lowestHeight && height <= highestHeight;
}

std::optional<float> heightFromText(std::string_view text, double unitFactor) {
    const std::optional<double> typed = strictNumber(text);
    if (!typed) {
        return std::nullopt;
    }
    const double cm = *typed * unitFactor;
    if (!heightAllowed(cm)) {
        return std::nullopt;
    }
    // -0 is 0.
    return static_cast<float>(cm) + 0.0F;
}

std::string heightRangeText(double unitFactor, std::string_view unit) {
    // The upper bound is rounded down to one decimal, so that the value shown is itself accepted:
    // at 2.54 cm a unit, 393.70 shows as 393.7.
    return "from " + plainNumber(lowestHeight / unitFactor) + " to " +
           plainNumber(std::floor(highestHeight / unitFactor * 10.0) / 10.0) + " " +
           std::string(unit);
}

double runLength(const PieceRecord* row) {
    if (row == nullptr) {
        return 0.0;
    }
    return (static_cast<double>(row->laneLength1) + row->laneLength2) / 2.0;
}

bool rampHeights(const PieceTable& catalogue, Document& document, int track, int first, int last,
                 float from, float to) {
    if (track < 0 || track >= trackCount || first < 0 || last < first ||
        last > document.last(track) || !heightAllowed(from) || !heightAllowed(to)) {
        return false;
    }
    std::vector<double> lengths;
    double total = 0.0;
    for (int i = first; i <= last; ++i) {
        lengths.push_back(runLength(catalogue.row(document.code(track, i))));
        total += lengths.back();
    }
    // Each element then counts as 1, which also keeps the division below from a total of zero.
    if (total <= 0.0) {
        lengths.assign(lengths.size(), 1.0);
        total = static_cast<double>(lengths.size());
    }
    document.setHeight(track, first - 1, from);
    double run = 0.0;
    for (int i = first; i <= last; ++i) {
        run += lengths[static_cast<std::size_t>(i - first)];
        // The last element gets `to` itself, free of rounding. From 0 to 10 over lengths 20 and
        // 30, the first ends at 10 * 20 / 50 = 4.
        const double h = i == last ? to : from + (static_cast<double>(to) - from) * run / total;
        document.setHeight(track, i, static_cast<float>(h) + 0.0F);
    }
    return true;
}

} // namespace pellorin
