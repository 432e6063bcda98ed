// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// The largest XTrackCAD layout read, and the most objects it may hold: a
// big model railway has a few thousand.
inline constexpr std::size_t maxXtcBytes = 64 * 1024 * 1024;
inline constexpr int maxXtcObjects = 100000;

// What an XTrackCAD layout gives a plan: up to three tracks, and one line
// for each thing left out or read otherwise than written.
struct XtcImport {
    Document document; // tracks only; the room is left empty
    std::vector<std::string> notes;
};

struct XtcImportResult {
    std::optional<XtcImport> layout;
    std::string error; // "<file>, line N: problem" when there is no layout
};

// Reads an XTrackCAD layout: every sectional piece (TURNOUT) whose maker and
// part number are those of a loaded system's piece, and whose ends turn as
// that piece turns, becomes that piece (a crossing with four ends more for
// each pass over it becomes the crossing and its passes); pieces joined to one another make a
// track, followed from an open end (the one entered at its first end when
// both are open) or, round a loop, from its first piece. The first three
// tracks, in the order of the layout, are the plan's. Pieces of no
// loaded system, flexible track, pieces with branches, tracks beyond the
// third and pieces beyond a track's last place are left out, each in a
// note. A layout damaged or beyond the limits is an error naming its line,
// and gives no plan.
XtcImportResult importXtc(std::string_view bytes, std::string_view fileName,
                          const PieceTable& catalogue);

// The same for the file at path, named fileName in the messages; a file
// that cannot be read is "Could not open <path>: <reason>".
XtcImportResult readXtcFile(const std::string& path, std::string_view fileName,
                            const PieceTable& catalogue);

} // namespace pellorin
