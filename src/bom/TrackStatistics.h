// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bom/DesignChecks.h"
#include "bom/DetailRows.h"
#include "bom/LaneBalance.h"
#include "bom/Supports.h"
#include "driving/TrackLaps.h"
#include "layout/State.h"

#include <array>
#include <string>
#include <vector>

namespace pellorin {

inline constexpr int statisticsFrameCount = 4; // three tracks and the complete circuit
inline constexpr int completeCircuit = 3;

// The value labels of one frame of the statistics window.
struct StatisticsFrame {
    std::string lblLL;    // left lane, whole display units
    std::string lblRL;    // right lane
    std::string lblPrice; // price of all pieces
    std::string lblElNum; // number of elements
};

struct DetailLine {
    std::string tag;
    std::string caption;
    std::string count; // as shown
};

// A line of the supports the pieces stand on: one per track system whose
// supports the circuit needs, whatever track the list is for.
struct SupportLine {
    SystemId system = noSystem;
    std::string caption; // "C8244 - track support"
    int count = 0;       // for the track, or the circuit, of the list
};

// The detail list after a Detail button: a line per detail row of the
// catalogue and the total price, and the supports.
struct DetailList {
    std::vector<DetailLine> lines;
    std::string lblTotPrice;
    std::vector<SupportLine> supports;
};

// Everything the statistics window shows.
struct TrackStatistics {
    std::array<StatisticsFrame, statisticsFrameCount> frames;
    std::string unit;     // "cm" or "in"
    std::string currency; // as the settings hold it
    DetailList detail;
    std::vector<DesignWarning> warnings; // in the order they are shown
    std::array<LaneBalance, trackCount> lanes;
    std::array<TrackLaps, trackCount> laps; // for the session's car
    // The supports of each track and of the complete circuit.
    std::array<std::vector<SupportLine>, statisticsFrameCount> supports;
};

// The detail list for track `which` (0..2), or the complete circuit for 3;
// without includeOwned each line shows only the pieces still to buy.
DetailList detailList(const PieceTable& table, const Stock& stock, const Document& document,
                      int which, bool includeOwned);

// The window as it shows after opening and then pressing Detail(detail).
TrackStatistics trackStatistics(const State& state, int detail = completeCircuit,
                                bool includeOwned = false);

// "Lanes differ by 2.4 cm (left 385.2 cm, right 382.8 cm)." in the display
// unit, without the lengths in parentheses when not `withLengths`, and with
// the advice after it when there is one. The lengths and their difference
// are rounded to the tenth alike: the difference is that of the lengths as
// shown.
std::string laneBalanceText(const LaneBalance& balance, float unitFactor, const std::string& unit,
                            bool withLengths = true);

} // namespace pellorin
