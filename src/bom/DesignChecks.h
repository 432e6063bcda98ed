// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "driving/Gradients.h"
#include "driving/OverlapCheck.h"
#include "layout/Document.h"
#include "layout/Stock.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// A warning about the design, as the statistics window shows it before it
// opens.
struct DesignWarning {
    enum class Icon { Exclamation, Information };
    Icon icon = Icon::Exclamation;
    std::string text;

    bool operator==(const DesignWarning&) const = default;
};

// Per track, in track order: an odd number of change-over sections, every
// piece other than an extension between the two standard chicanes of a
// chicane, a change between two track systems without a converter (once).
// Then the owned special pieces that lie unused while plain pieces of their
// size are missing, in the order of their plain pieces' warnings, then the
// tracks that do not close, the pieces that overlap, as one warning listing
// the pairs, the pieces steeper than their system allows, as one warning
// listing them, and last one warning per second pass over a crossing that
// names none or does not lie on its second path.
std::vector<DesignWarning> designWarnings(const PieceTable& table, const Stock& stock,
                                          const Document& document);
// The same without the open tracks and the overlapping pieces.
std::vector<DesignWarning> pieceWarnings(const PieceTable& table, const Stock& stock,
                                         const Document& document);

// One warning per track that has pieces and whose end does not meet its
// start (the window's closure rule), in track order.
std::vector<DesignWarning> openTrackWarnings(const PieceTable& table, const Document& document);
// "Track 2 does not close: its end is 12.4 cm from its start." for track index 1.
std::string openTrackText(int track, double gapCentimetres);

// The overlapping pieces' warning: a line, then one line per pair (the
// first overlapListed of them), or nothing when no pieces overlap.
inline constexpr std::size_t overlapListed = 20;
std::optional<DesignWarning> overlapWarning(const OverlapReport& report);
// The same for the pieces steeper than their track system allows.
std::optional<DesignWarning> steepWarning(const std::vector<SteepPiece>& steep,
                                          const Document& document);

// The owned pieces of a stock group still free after all three tracks,
// which may be negative; 0 when no group has that name.
int dspMall(const PieceTable& table, const Stock& stock, const Document& document,
            std::string_view name);

} // namespace pellorin
