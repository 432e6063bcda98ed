// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/LaneBalance.h"

#include "numbers/NumberText.h"

#include <cmath>
#include <map>
#include <vector>

namespace pellorin {
namespace {

constexpr double balancedWithin = 1.0; // cm

// The plain pieces a change-over section can take the place of, by index.
std::vector<bool> replaceableByChangeOver(const PieceTable& table) {
    std::vector<bool> replaceable(static_cast<std::size_t>(table.pieceCount), false);
    for (int j = 0; j < table.pieceCount; ++j) {
        const PieceRecord& r = table.entry(j);
        if (r.changeOver && r.special() && r.sizeClass >= 0 && r.sizeClass < table.pieceCount) {
            replaceable[static_cast<std::size_t>(r.sizeClass)] = true;
        }
    }
    return replaceable;
}

} // namespace

// Replacing elements i < j swaps the lanes for everything from i up to j, so
// with P(k) the sum of (left - right) over the elements before k, the new
// difference is D - 2 (P(j) - P(i)). For every j the best i is the one whose
// P(i) lies nearest P(j) - D/2: an ordered map of the earlier candidates'
// prefix sums finds it.
LaneBalance laneBalance(const PieceTable& table, const Document& document, int track) {
    LaneBalance b;
    const std::vector<bool> replaceable = replaceableByChangeOver(table);
    std::vector<int> candidates;
    std::vector<double> prefixAt; // P at each candidate
    double prefix = 0.0;
    float left = 0.0F;
    float right = 0.0F;
    bool swapped = false;
    for (int e = 0; e <= document.last(track); ++e) {
        const std::string& code = document.code(track, e);
        const int j = table.find(code);
        if (j < 0) {
            continue;
        }
        const PieceRecord& piece = table.entry(j);
        if (replaceable[static_cast<std::size_t>(j)]) {
            candidates.push_back(e);
            prefixAt.push_back(prefix);
        }
        if (piece.changeOver) {
            swapped = !swapped;
        }
        const float l = swapped ? piece.laneLength2 : piece.laneLength1;
        const float r = swapped ? piece.laneLength1 : piece.laneLength2;
        left += l;
        right += r;
        prefix += double{l} - r;
    }
    b.difference = left - right;
    b.left = left;
    b.right = right;
    const double d = b.difference;
    if (std::abs(d) <= balancedWithin || candidates.size() < 2) {
        return b;
    }
    double best = std::abs(d);
    std::map<double, std::size_t> earlier; // prefix sum -> first candidate with it
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const double wanted = prefixAt[k] - d / 2.0;
        auto it = earlier.lower_bound(wanted);
        for (int side = 0; side < 2; ++side) {
            if (side == 1) {
                if (it == earlier.begin()) {
                    break;
                }
                --it;
            }
            if (it == earlier.end()) {
                continue;
            }
            const double after = d - 2.0 * (prefixAt[k] - it->first);
            if (std::abs(after) < best - 1e-9) {
                best = std::abs(after);
                b.first = candidates[it->second];
                b.second = candidates[k];
                b.differenceAfter = static_cast<float>(after);
            }
        }
        earlier.emplace(prefixAt[k], k);
    }
    if (b.first >= 0) {
        b.advice = changeOverAdvice(b.first, b.second,
                                    fixedDecimals(std::abs(b.differenceAfter), 1) + " cm");
    }
    return b;
}

std::string changeOverAdvice(int first, int second, const std::string& differenceAfter) {
    return "Replace elements " + std::to_string(first) + " and " + std::to_string(second) +
           " by change-over sections: lanes differ by " + differenceAfter + ".";
}

} // namespace pellorin
