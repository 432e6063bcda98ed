// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Document.h"
#include "layout/DocumentChange.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pellorin {

// The difference between two documents, kept small enough for a long undo
// history: for each track only the run of elements between the common start
// and the common end, the start points, and the room when it changed. Applied
// forward it turns the first document into the second, backward the second
// into the first, exactly.
class LayoutChange {
public:
    static LayoutChange between(const Document& before, const Document& after);

    bool empty() const;
    // Makes this change the one of this followed by next, when neither
    // touches the elements (moves and turns); false, and nothing changed,
    // otherwise.
    bool absorb(const LayoutChange& next);
    void apply(Document& document) const;  // before -> after
    void revert(Document& document) const; // after -> before
    // The tracks and the room that applying it (forward) or reverting it
    // changes, seen from the document it leads to; the revision is left alone.
    DocumentChange touched(bool forward) const;

private:
    struct Splice {
        int track = 0;
        int at = 0;
        std::vector<Element> removed;
        std::vector<Element> inserted;
    };
    struct StartPoints {
        std::array<float, trackCount> x{};
        std::array<float, trackCount> y{};
        std::array<float, trackCount> angle{};
        std::array<float, trackCount> height{};
        bool operator==(const StartPoints&) const = default;
    };

    static StartPoints startPointsOf(const Document& d);
    static void setStartPoints(Document& d, const StartPoints& p);

    std::vector<Splice> splices_;
    std::optional<std::array<StartPoints, 2>> startPoints_; // before, after
    std::optional<std::array<Room, 2>> room_;               // before, after
};

} // namespace pellorin
