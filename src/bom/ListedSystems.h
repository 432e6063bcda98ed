// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"
#include "layout/Stock.h"

#include <vector>

namespace pellorin {

// Which systems a list of pieces shows, by system id: every core system, and
// every other system that the document lays or the stock holds a piece of.
// A user of one system is not shown every other system's hundred rows.
std::vector<bool> listedSystems(const PieceTable& table, const Stock& stock,
                                const Document& document);

} // namespace pellorin
