// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"
#include "layout/Selection.h"

#include <string_view>
#include <vector>

namespace pellorin {

// Every curve of the active track turns the other way. False while "All" is
// selected (nothing changes).
bool mirrorTrack(Document& document, const Selection& selection);

// The active track driven the other way round: last piece first, every curve
// turned the other way; start point, heading and cursor index stay.
bool invertTrack(Document& document, const Selection& selection);

// The pieces a current element can be changed into, in the order they are
// offered: the catalogue rows with a Modify Track entry.
std::vector<int> modifyTargets(const PieceTable& catalogue);

// Replaces the current element of the active track by the piece at catalogue
// index `target`; a curve keeps the hand of the element it replaces. False
// (nothing changes) while "All" is selected, without a current element or for
// an index outside the catalogue.
bool modifyTrack(const PieceTable& catalogue, Document& document, const Selection& selection,
                 int target);

// Whether the piece at `target` may take the place of `code`: both have the
// footprint of one size class, and `target` is offered at all.
bool modifyAvailable(const PieceTable& catalogue, std::string_view code, int target);

} // namespace pellorin
