// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/Pose.h"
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

// The track surface of a design laid from the origin at heading 0, in the
// forms placing it needs: the outlines of its pieces, their exact extent (the
// corners, and the outer edges of the curves as the arcs they are), and the
// convex hull of the outlines' corners.
class DesignShape {
public:
    explicit DesignShape(const std::vector<const PieceShape*>& pieces);

    const std::vector<PieceOutline>& pieces() const { return pieces_; }
    // Worked out when first asked for: most designs fit square to the space.
    const std::vector<OutlinePoint>& hull() const;
    // The exact box of the surface turned by `angle` about the origin.
    OutlineBox turnedBox(double angle) const;
    // How far the outlines' chords may lie inside the true edges.
    double chordSlack() const { return chordSlack_; }

private:
    struct Arc {
        OutlinePoint centre;
        double radius = 0.0;
        double from = 0.0; // radians, where the edge starts about the centre
        double sweep = 0.0;
    };
    std::vector<PieceOutline> pieces_;
    std::vector<OutlinePoint> corners_;
    std::vector<Arc> arcs_;
    mutable std::vector<OutlinePoint> hull_;
    double chordSlack_ = 0.0;
};

// The exact box of one piece's track surface laid at `start`: its corners
// and, for a curve, the points of its outer edge furthest out.
OutlineBox surfaceBox(const PieceShape& shape, const Pose& start);

// The angles a design is tried at, in radians from 0 up to a full turn, in
// the order they are tried: as laid, then turned a quarter, a half and
// three quarters (the first four, whatever the hull); then every angle that
// lays a side of the outline's convex hull along a wall of the space, either
// way round; then every other whole degree.
std::vector<double> placementAngles(const DesignSpace& space,
                                    const std::vector<OutlinePoint>& hull);
inline constexpr std::size_t squareAngles = 4;

// Where to lay a design, as the start of its first piece: turned by
// start.angle about the origin and shifted, every corner lies inside the
// space and at least designMargin from its walls. Clear of `others` (the
// pieces of the other tracks, in plan cm) where it can be, checked as the
// overlap check does; `clear` is false where it only fits over them. Tried
// at placementAngles, each at shifts on a 5 cm grid and at those that put it
// against a wall or another track, the first that fits winning; in a room at
// most 20,000 places, and over the other tracks at most 2,000. Nothing when
// it fits at no angle.
struct DesignPlacement {
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    bool clear = true;
};
std::optional<DesignPlacement> placeDesign(const DesignSpace& space, const DesignShape& shape,
                                           const std::vector<PieceOutline>& others = {});

} // namespace pellorin
