// SPDX-License-Identifier: GPL-3.0-or-later
// Every shipped piece in its own frame, as the exports take it: two lanes
// from the start edge to the far edge, where the track lays the piece.
#include "exchange/PieceLines.h"
#include "exchange/ShippedLayouts.h"

#include <cmath>
#include <gtest/gtest.h>

namespace pellorin {
namespace {

constexpr double near = 1e-3; // cm

struct PlanPoint {
    double x, y;
};

// Takes a point from the piece's own frame to the plan; place writes its result into the last two
// arguments.
PlanPoint onPlan(const PieceFrame& f, double u, double v) {
    PlanPoint p{};
    f.place(u, v, p.x, p.y);
    return p;
}

// How far a point lies across and along the track from a pose.
double across(const PlanPoint& p, const Pose& pose) {
    // Projects the offset from the pose onto the unit vector (cos, sin), the direction across the
    // track. For a pose at (13, -7) with angle 0, the point (15, -4) lies 2 across and 3 along.
    return (p.x - pose.x) * std::cos(pose.angle) + (p.y - pose.y) * std::sin(pose.angle);
}
double along(const PlanPoint& p, const Pose& pose) {
    return (p.x - pose.x) * -std::sin(pose.angle) + (p.y - pose.y) * std::cos(pose.angle);
}

TEST(PieceLines, EveryShippedPieceRunsBothLanesFromEdgeToEdge) {
    const auto library = test::shippedSystems();
    // The first, empty choice builds each system in its own geometry. Every variant then gets a
    // build of its own, with no other variant chosen beside it.
    std::vector<VariantChoices> geometries{{}};
    for (const std::string& system : library->systemNames()) {
        for (const std::string& variant : library->variantsOf(system)) {
            geometries.push_back({{system, variant}});
        }
    }
    for (const VariantChoices& geometry : geometries) {
        const PieceTable table = library->build(geometry);
        for (const PieceRecord& row : table.pieceTable) {
            SCOPED_TRACE(row.code);
            // A pose away from the origin and turned by 0.7 radians, so that a mix-up of the
            // piece's frame and the plan shows up.
            const LaidElement e = layNext(&row, 0, Pose{13.0F, -7.0F, 0.7F}, nullptr);
            const PieceFrame f = frameOf(e);
            const PieceLines lines = pieceLines(e);
            const PieceShape& s = row.shape;
            std::array<double, 2> starts{};
            for (std::size_t lane = 0; lane < 2; ++lane) {
                const auto& segments = lines.lanes[lane];
                // front and back below need at least one segment, so an empty lane has to end the
                // test.
                ASSERT_FALSE(segments.empty());
                const PlanPoint first = onPlan(f, segments.front().x1, segments.front().y1);
                const PlanPoint last = onPlan(f, segments.back().x2, segments.back().y2);
                // Zero along the pose means that the point lies on the line of the edge, wherever
                // it is across it. This holds for every figure; the place across is checked
                // further down.
                EXPECT_NEAR(along(first, e.start), 0.0, near);
                EXPECT_NEAR(along(last, e.end), 0.0, near);
                starts[lane] = across(first, e.start);
                // Each segment has to begin where the one before it ends. Both are in the piece's
                // frame, so no mapping is needed.
                for (std::size_t k = 1; k < segments.size(); ++k) {
                    EXPECT_NEAR(segments[k].x1, segments[k - 1].x2, near);
                    EXPECT_NEAR(segments[k].y1, segments[k - 1].y2, near);
                }
                // Only these figures are held to the inset at both ends. The others are checked
                // for the edges they reach, the order of their lanes and the width they stay in.
                if (s.figure == PieceFigure::Plain || s.figure == PieceFigure::LaneChanger) {
                    // Lane 0 is measured from the edge where across is 0, lane 1 from the opposite
                    // one: a width of 16 with an inset of 4 would give 4 and 12.
                    const double inset = lane == 0 ? s.laneInset : s.trackWidth - s.laneInset;
                    EXPECT_NEAR(starts[lane], inset, near);
                    EXPECT_NEAR(across(last, e.end), inset, near);
                    if (s.kind == ShapeKind::Curve) {
                        const double inner = s.innerRadius + s.laneInset;
                        const double outer = s.outerRadius - s.laneInset;
                        // Lane 0 is the inner lane of a left-hand curve and the outer one of a
                        // right-hand curve; lane 1 is the reverse. The comparison covers all four
                        // cases.
                        const bool innerLane = (lane == 0) == (s.hand == Hand::Left);
                        EXPECT_NEAR(segments.front().r, innerLane ? inner : outer, near);
                    }
                }
            }
            // Together these three keep lane 0 before lane 1, and both strictly inside the start
            // edge.
            EXPECT_LT(starts[0], starts[1]);
            EXPECT_GT(starts[0], 0.0);
            EXPECT_LT(starts[1], startWidthOf(e));
            EXPECT_FALSE(lines.marks.empty());
        }
    }
}

} // namespace
} // namespace pellorin
