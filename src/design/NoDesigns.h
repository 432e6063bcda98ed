// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "design/DesignSearch.h"

#include <string>
#include <string_view>

namespace pellorin {

// Why a search made no circuit, the first of these that holds.
enum class NoDesignReason {
    None,           // it made some
    NoPieces,       // none of the system's pieces to use
    NoFullTurn,     // the curves turn less than a full circle
    TooFewPieces,   // a full circle takes more curves than the piece limit
    TooNarrow,      // the space is narrower than the tightest circuit the curves make
    OddChangeOvers, // every circuit had an odd number of change-over sections
    NoRoom,         // circuits close, but none fits in the space
    Stopped,        // the time limit or a cancel came first
    NoCircuit,      // no sequence of the pieces closes
};

struct NoDesigns {
    NoDesignReason reason = NoDesignReason::None;
    // The reason in words, for a sentence of its own: "a closed circuit needs
    // turns adding up to a full circle: these curves make 270°".
    std::string text;
};

// Why searchDesigns gave `result` for `request`, lengths in the unit given
// (cm per unit, its name).
NoDesigns whyNoDesigns(const PieceTable& table, const DesignRequest& request,
                       const DesignResult& result, double unitFactor = 1.0,
                       std::string_view unit = "cm");

} // namespace pellorin
