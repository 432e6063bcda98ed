// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "catalogue/SystemLibrary.h"
#include "layout/Colors.h"
#include "layout/Document.h"
#include "layout/Session.h"
#include "layout/Stock.h"

#include <memory>

namespace pellorin {

// Everything one run of the program holds: the track systems found and the
// catalogue they make in the geometry chosen for each, the user's stock and
// prices, the drawing colours, the document and the session. Values derived
// from them (availability, pen positions, closure) are computed where needed
// and never kept here as truth.
struct State {
    std::shared_ptr<const SystemLibrary> systems; // null: the built-in systems alone
    VariantChoices variants;                      // from the settings file
    PieceTable catalogue;
    Stock stock;
    Colors colors;
    Document document;
    Session session;
};

} // namespace pellorin
