// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"
#include "layout/TrackLaying.h"

#include <string>
#include <vector>

namespace pellorin {

// The length a car runs along a laid piece, cm: the mean of its lanes, or
// for a crossing's second pass the length of that path; 0 for a piece no
// system has.
double runLength(const LaidElement& element);

// Whether a gradient, as shown to the tenth, is steeper than a limit.
bool steeperThan(double percent, float limit);

// How steeply a laid piece climbs or falls: the height between its ends over
// the length a car runs along it, in percent; 0 for a piece no system has.
double gradientPercent(const LaidElement& element);

// A piece that climbs or falls more steeply than its track system allows.
struct SteepPiece {
    int track = 0;
    int element = 0;
    double percent = 0.0;
    float limit = 0.0F; // its system's, percent

    bool operator==(const SteepPiece&) const = default;
};

// Every such piece, in the order of track and element.
std::vector<SteepPiece> steepPieces(const PieceTable& table, const Document& document);

// "Track 1: element 5 climbs 14.3 %, more than the 10 % its track system allows"
// ("falls" downhill).
std::string steepPieceText(const SteepPiece& piece, const Document& document);

} // namespace pellorin
