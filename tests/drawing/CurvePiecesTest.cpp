// SPDX-License-Identifier: GPL-3.0-or-later
#include "PieceFixture.h"

#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pellorin {
namespace {

// Curves are drawn onto a recording surface, and the recorded operations are compared with
// worked-out geometry. CurvePieces draws one piece for each CurveCase and checks its four arcs,
// its straight edges and the pose the pen is left in. CurveCircles relies on that pose being
// handed on: it draws a piece eight times without touching the pen and expects to arrive back
// where it began.
constexpr double pi = std::numbers::pi;

// Lengths are in centimetres and angles in radians. The pen runs along the left-hand edge, so from
// heading 0 the centre of a right curve lies edgeOuter to the right (C151R: 37.3) and that of a
// left curve edgeInner to the left (C151L: -21.8). An empty optional leaves that check out.
struct CurveCase {
    const char* name;
    const char* code;
    double heading;
    float centreX, centreY;
    float railInner, railOuter; // rail radii; the outline arcs lie on the edges
    float edgeInner, edgeOuter;
    double arcStart, arcEnd;
    double penAngle;
    std::optional<test::Segment> endEdge; // P2 to P3
    std::optional<std::pair<float, float>> label;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the case.
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name;
}

class CurvePieces : public test::PieceFixture, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(CurvePieces, ArcsAroundTheCentreAndTurnsThePen) {
    const CurveCase& c = GetParam();
    penAt(0.0F, 0.0F, static_cast<float>(c.heading));
    ASSERT_TRUE(draw(c.code, 0));

    const auto arcs = test::opsOfKind(surface, SurfaceOp::Kind::Circle);
    ASSERT_EQ(arcs.size(), 4U);
    // In drawing order: both rails first, then both edges, which is why the colour below changes
    // at index 2.
    const float radii[4] = {c.railInner, c.railOuter, c.edgeInner, c.edgeOuter};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const SurfaceOp& a = arcs[i];
        EXPECT_EQ(a.color, i < 2 ? railColor() : outlineColor);
        EXPECT_NEAR(a.x1, c.centreX, 1e-4);
        EXPECT_NEAR(a.y1, c.centreY, 1e-4);
        EXPECT_NEAR(a.r, radii[i], 1e-4);
        // Must stop the test if absent, as the next lines read through the optional.
        ASSERT_TRUE(a.angles.has_value());
        EXPECT_NEAR(a.angles->start, c.arcStart, 2e-6);
        EXPECT_NEAR(a.angles->end, c.arcEnd, 2e-6);
        EXPECT_FALSE(a.aspect.has_value());
    }
    EXPECT_NEAR(pen.penAngle, c.penAngle, 2e-6);

    const auto edges = outline();
    ASSERT_EQ(edges.size(), 2U);
    if (c.endEdge) {
        EXPECT_TRUE(test::sameSegment(edges[1], *c.endEdge)) << edges[1];
        // The end edge begins at the pen's new position. For C151R that is x = 37.3 - 37.3 *
        // cos(pi/4) = 10.925 and y = 37.3 * sin(pi/4) = 26.375.
        EXPECT_NEAR(pen.penX, c.endEdge->x1, 1e-3);
        EXPECT_NEAR(pen.penY, c.endEdge->y1, 1e-3);
    }
    // The anchor is the midpoint between the pen's end point and the right start corner, moved by
    // (-5, 4). For C151R: (10.925 + 15.5) / 2 - 5 = 8.212 and 26.375 / 2 + 4 = 17.188.
    if (c.label) {
        EXPECT_NEAR(pen.labelX, c.label->first, 1e-3);
        EXPECT_NEAR(pen.labelY, c.label->second, 1e-3);
    }
}

// Seen from the centre, a left curve sweeps from the heading upwards, while a right curve drawn
// from heading 0 covers pi minus the sweep to pi. The pen angle is kept from 0 to 2pi, so a right
// turn of pi/4 ends at 7pi/4.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurvePieces,
    ::testing::Values(
        CurveCase{"C151R", "C151R", 0.0, 37.3F, 0.0F, 25.6F, 33.5F, 21.8F, 37.3F, 3 * pi / 4, pi,
                  7 * pi / 4, test::Segment{10.925F, 26.375F, 21.885F, 15.415F},
                  std::pair{8.212F, 17.188F}},
        CurveCase{"C151L", "C151L", 0.0, -21.8F, 0.0F, 25.6F, 33.5F, 21.8F, 37.3F, 0.0, pi / 4,
                  pi / 4, test::Segment{-6.385F, 15.415F, 4.575F, 26.375F},
                  std::pair{-0.443F, 11.707F}},
        // The two edge angles lie across 0: the arcs run from 15pi/8 through 0.
        CurveCase{"C151LAcrossZero", "C151L", 15 * pi / 8,
                  -21.8F * static_cast<float>(std::cos(15 * pi / 8)),
                  -21.8F * static_cast<float>(std::sin(15 * pi / 8)), 25.6F, 33.5F, 21.8F, 37.3F,
                  15 * pi / 8, pi / 8, pi / 8, std::nullopt, std::nullopt},
        // 90 degrees stays below its own threshold of pi/1.8.
        CurveCase{"C156R", "C156R", 0.0, 21.8F, 0.0F, 10.1F, 18.0F, 6.3F, 21.8F, pi / 2, pi,
                  3 * pi / 2, test::Segment{21.8F, 21.8F, 21.8F, 6.3F}, std::nullopt},
        CurveCase{"C187R", "C187R", 0.0, 36.6F, 0.0F, 24.9F, 32.8F, 21.1F, 36.6F, pi - pi / 3.2, pi,
                  2 * pi - pi / 3.2, std::nullopt, std::nullopt},
        CurveCase{"C187L", "C187L", 0.0, -21.1F, 0.0F, 24.9F, 32.8F, 21.1F, 36.6F, 0.0, pi / 3.2,
                  pi / 3.2, std::nullopt, std::nullopt},
        // The curved chicane extension narrows its lanes to 6.5 cm from each edge.
        CurveCase{"C8010R", "C8010R", 0.0, 37.3F, 0.0F, 28.3F, 30.8F, 21.8F, 37.3F, 3 * pi / 4, pi,
                  7 * pi / 4, test::Segment{10.925F, 26.375F, 21.885F, 15.415F}, std::nullopt},
        CurveCase{"N10105R", "N10105R", 0.0, 41.5F, 0.0F, 28.0F, 37.5F, 24.0F, 41.5F, 3 * pi / 4,
                  pi, 7 * pi / 4, std::nullopt, std::nullopt},
        CurveCase{"N10108L", "N10108L", 0.0, -59.0F, 0.0F, 63.0F, 72.5F, 59.0F, 76.5F, 0.0, pi / 8,
                  pi / 8, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

class CurveCircles : public test::PieceFixture,
                     public ::testing::WithParamInterface<const char*> {};

TEST_P(CurveCircles, EightCurvesReturnToTheStart) {
    // A start away from the origin shows up a piece that is placed without regard to the pen.
    penAt(5.0F, -3.0F, 0.0F);
    for (std::int16_t i = 0; i < 8; ++i) {
        ASSERT_TRUE(draw(GetParam(), i));
    }
    EXPECT_NEAR(pen.penX, 5.0F, 1e-4);
    EXPECT_NEAR(pen.penY, -3.0F, 1e-4);
    const double a = pen.penAngle;
    // Eight turns of pi/4 make a full circle, and rounding may leave the angle just above 0 or
    // just below 2pi; both are the same heading.
    EXPECT_TRUE(std::abs(a) < 1e-5 || std::abs(a - 2 * pi) < 1e-5) << a;
}

INSTANTIATE_TEST_SUITE_P(Hands, CurveCircles, ::testing::Values("C151R", "C151L"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace pellorin
