// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "catalogue/Pose.h"
#include "layout/Document.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// The closure rule: a track closes when its end lies within closedGap of its
// start and heads within closedHeadingDegrees of its start heading. The
// status bar, the statistics, the closing search, the design search and the
// lap times all count a track closed by this one rule.
inline constexpr float closedGap = 0.5F; // cm
inline constexpr double closedHeadingDegrees = 1.0;

struct Closure {
    float gap = 0.0F;                   // distance from the end to the start, cm
    float angleError = 0.0F;            // end heading minus start heading, in (-pi, pi]
    double headingErrorDegrees() const; // |angleError| in degrees
    bool closes() const { return gap < closedGap && headingErrorDegrees() < closedHeadingDegrees; }
};
Closure closureBetween(const Pose& start, const Pose& end);

// The converter rule: a converter laid after a piece of its own system
// leads back out of it, into the system it joins; anywhere else it leads
// into its own system.
bool leadsBack(const PieceRecord& row, const PieceRecord* previous);
// The system a track continues in after `row`: the one a converter leading
// back joins, else the piece's own.
SystemId systemAfter(const PieceRecord& row, const PieceRecord* previous);
// The system whose buttons belong with `row` selected: a converter entered
// from another system counts as that system, else the piece's own.
SystemId systemOfSelected(const PieceRecord& row, const PieceRecord* previous);

// One element where the track lays it.
struct LaidElement {
    int index = 0;
    const PieceRecord* row = nullptr; // null for a code no system has, which moves nothing
    Pose start;
    Pose end;
    bool reversed = false;      // a converter leading back out of its own system
    bool closesChicane = false; // a chicane after a piece that leaves the lanes narrowed
    float labelX = 0.0F;        // where its number goes, and where a click picks it
    float labelY = 0.0F;
    float startHeight = 0.0F; // above the table at its two ends, cm
    float endHeight = 0.0F;
    // The second pass over a crossing laid before: it runs along the
    // crossing's second path.
    bool pass = false;

    bool laid() const { return row != nullptr; }
    // The footprint it is laid, drawn and driven with (its row's, or for a
    // pass the crossing's second path). Only for a laid element.
    const PieceShape& shape() const { return pass ? row->passShape : row->shape; }
};

struct LaidTrack {
    Pose start;
    std::vector<LaidElement> elements;
    Pose end;
    Closure closure;

    // A loop: at least one piece laid, and the end meets the start.
    bool closedLoop() const;
};

// A track laid piece by piece from its start point, each piece where the one
// before it ended: the one walk that drawing, picking, zoom to fit, closure,
// overlaps, the searches and the lap times share.
LaidTrack layTrack(const PieceTable& catalogue, const Document& document, int track);

// Codes laid from a pose, after a piece of code `previous` ("" for none):
// what a preview or a search lays before it is part of a track.
LaidTrack layCodes(const PieceTable& catalogue, const std::vector<std::string>& codes,
                   const Pose& start, std::string_view previous = {});

// Lays one more element after `before` (null for the first); a second pass
// over a crossing along its second path.
LaidElement layNext(const PieceRecord* row, int index, const Pose& at, const PieceRecord* before,
                    bool pass = false);

} // namespace pellorin
