// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"

#include <string>
#include <vector>

namespace pellorin {

// A line of the statistics window's detail list: the stock group it counts
// and its description.
struct DetailRowInfo {
    std::string tag; // the stock group's name ("C151")
    std::string caption;
};

// The detail list's lines from top to bottom: one per catalogue row with a
// detail caption, in their detail order, of the systems `listed` marks (by
// system id; every system when it is empty).
std::vector<DetailRowInfo> detailRows(const PieceTable& table,
                                      const std::vector<bool>& listed = {});

} // namespace pellorin
