// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/Pose.h"

#include <cstdint>

namespace pellorin {

enum class ShapeKind : std::int8_t { Straight, Curve };

// Which way a curve turns, seen in the direction of travel.
enum class Hand : std::int8_t { None, Left, Right };

// What a piece shows besides its plain straight or curve. Plain pieces and
// the curved chicane extension (a curve with its lanes narrowed) have none.
enum class PieceFigure : std::int8_t {
    Plain,
    RoughTerrain,     // five bumps on the centre line
    HumpBackBridge,   // a parapet frame 2 cm outside both edges
    SkidChicane,      // lanes bent in over the middle third
    ChangeOver,       // lanes crossed
    Chicane,          // lanes narrowing, or widening after a piece that leaves them narrowed
    ChicaneExtension, // lanes narrowed all along
    LapCounter,       // a counter box with two dials beside the track
    RevStart,         // an arrow pointing along the travel
    Conversion,       // the joint between two systems, changing width
    LaneChanger,      // a link from each lane into the other, the lanes running on
    Crossing,         // a second straight path across the first, through its middle
};

// The footprint of a piece as it is drawn, in centimetres and radians: enough
// to work out its outline and both lane paths from a pose.
struct PieceShape {
    ShapeKind kind = ShapeKind::Straight;
    PieceFigure figure = PieceFigure::Plain;
    Hand hand = Hand::None;
    float length = 0.0F;      // straight: from the start edge to the far edge
    float innerRadius = 0.0F; // curve: the edge nearer the centre
    float outerRadius = 0.0F; // curve: the farther edge; outer - inner = trackWidth
    double sweep = 0.0;       // curve: the angle it is drawn with and turns the pen by
    // Curve: the sweep its lane lengths are worked out from; the same as
    // sweep except on the banked curve.
    double catalogueSweep = 0.0;
    float trackWidth = 0.0F;
    // Each lane slot's distance from its nearer edge; the chicane pieces'
    // lanes move away from it (see figure).
    float laneInset = 0.0F;
    // Width and lane inset at the start edge: the conversion piece starts
    // at the other system's size, every other piece keeps its own.
    float startWidth = 0.0F;
    float startLaneInset = 0.0F;
    // Where the chicane figures move the lanes to, from each edge.
    float chicaneLaneInset = 0.0F;
    // A crossing's second path: a straight of crossingLength through the
    // middle of the first, turned from it by crossingAngle (radians,
    // counter-clockwise), which a track runs along when it passes again.
    double crossingAngle = 0.0;
    float crossingLength = 0.0F;

    bool crossing() const { return figure == PieceFigure::Crossing; }
};

// The straight a track lays when it runs along a crossing's second path.
PieceShape crossingPath(const PieceShape& crossing);
// The pose at which a track enters a crossing's second path when the
// crossing was laid at `start`: from the end that lies to the right of
// the first path's travel, or from the other end (`fromLeft`).
Pose crossingPathStart(const PieceShape& crossing, const Pose& start, bool fromLeft);

// The pose after a piece laid at `start`: a straight advances by its length,
// a curve turns by its sweep around its centre, the conversion piece also
// steps sideways by half the difference of its widths. `reversed` lays the
// conversion piece from its own system back to the other one (after a piece
// of its own system); other shapes ignore it. Everything that lays pieces
// (drawing, picking, closure, overlaps, searches, lap times) takes the poses
// from here, so they all agree to the last bit.
Pose poseAfter(const PieceShape& shape, const Pose& start, bool reversed = false);

// A plan point carried in double precision between the 32-bit values it is
// formed from and the 32-bit values stored or drawn.
struct CornerPoint {
    double x = 0.0;
    double y = 0.0;
};

// The corners of a piece's outline as it is drawn, the piece laid at start:
// p1 the start and p2 the end of the left-hand edge (p2 is where the next
// piece starts), p3 the end and p4 the start of the right-hand edge; and the
// anchor of its element number, which is also where a click picks it.
struct PieceCorners {
    CornerPoint p1, p2, p3, p4;
    float labelX = 0.0F;
    float labelY = 0.0F;
};
PieceCorners cornersOf(const PieceShape& shape, const Pose& start, bool reversed = false);

} // namespace pellorin
