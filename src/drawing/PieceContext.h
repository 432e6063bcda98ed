#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Colors.h"
#include "layout/Document.h"

namespace pellorin {

// What a piece routine reads besides the pen: the catalogue (every piece is
// drawn from its row), the document (a chicane or the converter looks at the
// piece before it), the colours and whether element numbers are shown.
// Routines never change any of it.
struct PieceContext {
    const PieceTable& catalogue;
    const Document& document;
    const Colors& colors;
    bool numbersShown = false;
    int track = 0;
};

} // namespace pellorin
