#pragma once

#include "driving/PieceOutline.h"
#include "layout/Room.h"

#include <optional>
#include <vector>

namespace pellorin {

// Every piece keeps at least this far from the walls of the space.
inline constexpr double designMargin = 2.0; // cm

// Where a design has to fit: a width x depth rectangle with its corner at the
// origin, or a room outline (plan centimetres, as drawn).
struct DesignSpace {
    double width = 0.0;
    double depth = 0.0;
    std::vector<OutlinePoint> outline; // three points or more: a room

    bool room() const { return outline.size() >= 3; }
    // Without a room or a positive width and depth any size fits.
    bool bounded() const { return room() || (width > 0.0 && depth > 0.0); }
    // The rectangle the room lies in; the rectangle itself otherwise.
    OutlineBox box() const;
};

// The room's outline as the plan draws it (turned by the room angle); empty
// when it has fewer than three points.
std::vector<OutlinePoint> roomOutline(const Room& room);

// Where to put a design whose pieces have `parts` (laid from the origin):
// the shift and whether it is turned a quarter to the left about the origin
// first, so that every corner lies inside the space and at least
// designMargin from its walls; nothing when it does not fit.
struct DesignPlacement {
    double dx = 0.0;
    double dy = 0.0;
    bool turned = false;
};
std::optional<DesignPlacement> placeDesign(const DesignSpace& space,
                                           const std::vector<OutlineQuad>& parts);

} // namespace pellorin
