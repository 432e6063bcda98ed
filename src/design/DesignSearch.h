// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "design/DesignSpace.h"
#include "layout/CarSettings.h"
#include "layout/Stock.h"
#include "layout/TrackLaying.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pellorin {

// One closed circuit the pieces make, laid from the origin with heading 0.
struct Design {
    std::vector<std::string> codes;
    double length = 0.0;             // cm, the mean of both lanes' lap lengths
    double laneDifference = 0.0;     // cm, between the lanes' lap lengths
    std::array<double, 2> seconds{}; // a steady lap, left lane first
    double width = 0.0;              // cm, the size it takes in the space
    double depth = 0.0;
    // Where the track starts so that the design lies in the space, turned
    // as it fits: laid from here it keeps designMargin from every wall.
    Pose start;
    OutlineBox bounds; // plan cm, the exact box of its surface laid from start
    int piecesUsed = 0;
    // It lies clear of the other tracks; false where it fits only over them.
    bool clear = true;
};

// The design laid from its start as Use lays it, each second pass over a
// crossing along the crossing's second path.
LaidTrack layDesign(const PieceTable& table, const Design& design);

// Longer laps first, then the smaller lane difference, then more of the
// pieces used; equal ones by their codes, so the order never varies.
bool betterDesign(const Design& a, const Design& b);

struct DesignRequest {
    SystemId system = noSystem;
    // How many of each stock group may be used, by the index of its head
    // row; rows beyond the end count as none.
    std::vector<int> counts;
    bool changeOvers = false; // also the change-over sections counted
    int maxPieces = 20;
    DesignSpace space;
    // The pieces of the tracks the design is to keep clear of, in plan cm.
    std::vector<PieceOutline> others;
    CarSettings car;
    double timeLimit = 0.0; // seconds; 0 for none
    std::size_t keep = 20;  // the best this many are kept
    const std::atomic<bool>* cancel = nullptr;
    // Told of every design as soon as it is found, on the searching thread.
    std::function<void(const Design&)> found;
};

struct DesignResult {
    std::uint64_t searched = 0;  // sequences looked at
    bool complete = true;        // false when stopped by the time limit or cancel
    std::size_t found = 0;       // designs found, kept or not
    int completeUpTo = 0;        // every design of up to this many pieces was found
    std::vector<Design> designs; // the best, best first
    // Why circuits were left out: pieces that would have reached beyond the
    // space, closed circuits that fit it at no angle, and closed circuits
    // with an odd number of change-over sections.
    bool spaceCut = false;
    std::size_t unplaced = 0;
    std::size_t oddChangeOvers = 0;
};

// Every closed circuit of at most maxPieces pieces from the counts that lies
// in the space, at any angle placeDesign tries, with no piece over another,
// each once: the same sequence started elsewhere, run the other way or
// mirrored is one design. Only the system's plain pieces with a button take
// part (curves of both hands from one count), with its change-over sections
// when asked, and then only in even numbers.
DesignResult searchDesigns(const PieceTable& table, const DesignRequest& request);

// The loose track: what the user owns of each stock group, on its head row.
std::vector<int> ownedCounts(const PieceTable& table, const Stock& stock);

} // namespace pellorin
