// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"
#include "layout/Stock.h"

namespace pellorin {

// The system Suggest Circuits and `pellorin-cli design` search, by one rule:
// the system of the track's first piece that a system has; for an empty
// track (or none, -1) the `chosen` one (the buttons the window shows, the
// CLI's --system); without that, the system of which the stock holds the
// most plain pieces, the first in catalogue order on a tie.
SystemId designSystem(const PieceTable& table, const Stock& stock, const Document& document,
                      int track, SystemId chosen);

} // namespace pellorin
