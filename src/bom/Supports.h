// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"

#include <string>
#include <vector>

namespace pellorin {

// The supports a raised track stands on, of one track system.
struct SupportCount {
    SystemId system = noSystem;
    int count = 0;

    bool operator==(const SupportCount&) const = default;
};

// Every joint above the table stands on supports: as many as the system of
// the piece that ends there says (one unless its file says otherwise), the
// start counted by its first piece's. A closed track's start is its last
// joint, counted once. `which` is a track, or 3 for all three together.
// One entry per system that needs any, in the order of the catalogue's
// systems.
std::vector<SupportCount> supportsOf(const PieceTable& table, const Document& document, int which);

// "track support", with the part number in front where the system's file
// gives one: "C8244 - track support".
std::string supportCaption(const PieceTable& table, SystemId system);

} // namespace pellorin
