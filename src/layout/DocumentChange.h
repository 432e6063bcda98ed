// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Document.h"

#include <array>
#include <cstdint>
#include <optional>

namespace pellorin {

// Names what each track and the room hold, for whoever keeps values worked
// out from them (walks, outlines, overlaps, pictures): one number stands for
// one content for the whole run, and the content an undo or a redo brings
// back comes back with its number, so that equal numbers alone tell that a
// kept value still holds. The project hands the numbers out.
struct DocumentRevision {
    std::array<std::uint64_t, trackCount> tracks{};
    std::uint64_t room = 0;

    std::uint64_t track(int t) const { return tracks[static_cast<std::size_t>(t)]; }
    bool operator==(const DocumentRevision&) const = default;
};

// What a change of the document did to one track: `removed` codes from `at`
// on gave way to `inserted` others (none of either when only the start
// point moved), and every element from `from` on may lie elsewhere now.
struct TrackChange {
    int from = 0;
    int at = 0;
    int removed = 0;
    int inserted = 0;
    bool operator==(const TrackChange&) const = default;
};

// The tracks and the room one change of the document touched, and the
// revision it left the document at. A new document, or one laid with other
// pieces' geometry, changes wholly: everything in it may differ.
struct DocumentChange {
    std::array<std::optional<TrackChange>, trackCount> tracks;
    bool room = false;
    bool whole = false;
    DocumentRevision revision;

    static DocumentChange wholly() {
        DocumentChange c;
        c.whole = true;
        c.room = true;
        for (std::optional<TrackChange>& t : c.tracks) {
            t = TrackChange{};
        }
        return c;
    }

    const std::optional<TrackChange>& track(int t) const {
        return tracks[static_cast<std::size_t>(t)];
    }
    bool operator==(const DocumentChange&) const = default;
};

} // namespace pellorin
