#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"

#include <vector>

namespace pellorin {

// One element of a track where the walk puts it: its row, the pose it starts
// at and, for the conversion piece, which way it is laid.
struct LaidPiece {
    int track = 0;
    int element = 0;
    const PieceRecord* row = nullptr;
    Pose start;
    bool reversed = false;
};

// A track's elements as the drawing lays them, from the piece rows alone:
// each starts where the one before it ended. Codes the catalogue does not
// know are passed over and move nothing, as in the drawing.
struct LaidTrack {
    std::vector<LaidPiece> pieces; // only elements with a row
    Pose start;
    Pose end;
    // The end meets the start as a closed track's does (the window's closure
    // rule: within half a centimetre and one degree).
    bool closed = false;
};

LaidTrack layTrack(const PieceTable& table, const Document& document, int track);

// Whether a piece of `row` laid after `previous` (empty for none) leads back
// from its own system: only the conversion piece ever does.
bool laidReversed(const PieceTable& table, const PieceRecord& row, std::string_view previous);

} // namespace pellorin
