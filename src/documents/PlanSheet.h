// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/State.h"

#include <string>
#include <vector>

namespace pellorin {

// One line of a track's parts list: what the statistics' detail list counts
// for a stock group, with the group's best price.
struct SheetPiece {
    std::string count;     // "6"
    std::string caption;   // "C151 - standard curve 45°"
    std::string unitPrice; // "2.50"
};

struct SheetTrack {
    std::string name;     // "Track 1"
    std::string leftLane; // "385.2": to the tenth of a display unit, as the difference is
    std::string rightLane;
    std::string balance;            // "Lanes differ by 49.6 cm." with the advice
    std::string elements;           // "1 element", "12 elements"
    std::string price;              // "28.00"
    std::vector<SheetPiece> pieces; // every piece of the track, owned or not
};

// What the plan sheet says besides the plan: the numbers of the statistics
// window in its units and currency, for every track that has elements; lane
// lengths to the tenth, as their difference is, and prices to the cent.
struct PlanSheet {
    std::string title;
    std::string date;
    std::string scale; // "1:20"
    std::string unit;
    std::string currency;
    std::vector<SheetTrack> tracks;
    std::string elements; // the complete circuit
    std::string price;
    // The overlap warning of Statistics, line by line; empty when no pieces overlap.
    std::vector<std::string> overlaps;

    // The text under the plan, line by line.
    std::vector<std::string> lines() const;
};

PlanSheet planSheet(const State& state, const std::string& title, const std::string& date,
                    int scale);

// "1:20".
std::string scaleText(int scale);

} // namespace pellorin
