#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Colors.h"
#include "layout/Document.h"
#include "layout/Session.h"

namespace pellorin {

// Everything one run of the program holds: the catalogue with the user's
// stock and prices, the drawing colours, the document and the session.
// Values derived from them (availability, pen positions, closure) are
// computed where needed and never kept here as truth; the catalogue's
// usedCount is a cache of the last availability count.
struct State {
    PieceTable catalogue;
    Colors colors;
    Document document;
    Session session;
};

} // namespace pellorin
