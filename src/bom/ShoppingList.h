// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bom/TrackStatistics.h"
#include "catalogue/PieceTable.h"

#include <string>
#include <vector>

namespace pellorin {

inline constexpr const char* shoppingListName = "shoppingList.txt";

// The shopping list's lines for what the detail list shows: a header, one
// line per stock group with a count above 0 ("    3 x C151  (standard curve
// 45°)    at 2.5"), one per kind of support the pieces stand on ("   12 x
// C8244 (track support)"), a rule and the total with the currency. Columns
// count characters, not bytes.
std::vector<std::string> shoppingListLines(const PieceTable& table, const Stock& stock,
                                           const DetailList& detail,
                                           const std::string& currencyText);

// "The shopping list has been written to <path>".
std::string shoppingListWrittenMessage(const std::string& path);

} // namespace pellorin
