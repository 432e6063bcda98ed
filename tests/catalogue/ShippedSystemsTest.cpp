// SPDX-License-Identifier: GPL-3.0-or-later
// Every shipped track system and variant, as the program reads them: the
// checks any library of sectional track must pass.
#include "catalogue/SystemLibrary.h"
#include "drawing/PieceRoutines.h"
#include "drawing/RecordingSurface.h"
#include "layout/TrackLaying.h"
#include "storage/SystemFiles.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace pellorin {
namespace {

// Reads the systems folder of the source tree on the first call and keeps the library until the
// program ends. The tests of this group share it, and the reference stays valid for all of them.
const SystemLibrary& shipped() {
    static const auto library =
        loadSystemLibrary({{PELLORIN_SOURCE_DIR "/systems", SystemOrigin::Installed}});
    return *library;
}

// Every system in its own geometry, and each variant drawing its system.
struct Drawn {
    // The system or variant, shown in the trace of a failing check.
    std::string name;
    // Holds the rows of the other systems as well, so tests have to filter by the system below.
    PieceTable table;
    // For a variant this is the system it draws, since its rows stay under that system.
    SystemId system;
};

// Building without a choice gives each system its own figures; building with a pair of system and
// variant replaces the figures of that one system. The id found in the first table is used for the
// variants' tables too.
std::vector<Drawn> everyGeometry() {
    std::vector<Drawn> all;
    const SystemLibrary& library = shipped();
    for (const std::string& system : library.systemNames()) {
        PieceTable own = library.build({});
        // Has to be read before the table is moved into the list on the next line.
        const SystemId id = own.systemNamed(system)->id;
        all.push_back({system, std::move(own), id});
        for (const std::string& variant : library.variantsOf(system)) {
            PieceTable t = library.build({{system, variant}});
            all.push_back({variant, std::move(t), id});
        }
    }
    return all;
}

// Tells whether a drawn line starts or ends on the pose. The comparison is exact, so the drawing
// has to use the very coordinates of the laid pose, not ones worked out again with other rounding.
bool endsAt(const SurfaceOp& op, const Pose& p) {
    return op.kind == SurfaceOp::Kind::Line &&
           ((op.x1 == p.x && op.y1 == p.y) || (op.x2 == p.x && op.y2 == p.y));
}

TEST(ShippedSystems, AllLoadWithoutAProblem) {
    // Adds one failure for each problem instead of stopping at the first, so a single run lists
    // them together.
    for (const SystemProblem& p : shipped().problems()) {
        ADD_FAILURE() << p.text();
    }
    // A system or variant added to the folder has to be counted here.
    EXPECT_EQ(shipped().systemNames().size(), 7U);
    EXPECT_EQ(shipped().variantsOf("Scalextric").size(), 1U);
    EXPECT_EQ(shipped().variantsOf("Ninco").size(), 1U);
}

TEST(ShippedSystems, EveryCurveClosesAFullCircleAndItsLanesAreItsSlotsArcs) {
    for (const Drawn& d : everyGeometry()) {
        SCOPED_TRACE(d.name);
        for (const PieceRecord& r : d.table.pieceTable) {
            // Rows of other systems get their turn under their own entry.
            if (r.system != d.system) {
                continue;
            }
            SCOPED_TRACE(r.code);
            const PieceShape& s = r.shape;
            if (s.kind == ShapeKind::Straight) {
                // Only plain straights have lanes as long as the piece; others, such as a
                // change-over, may have longer ones.
                if (r.shape.figure == PieceFigure::Plain) {
                    EXPECT_EQ(r.laneLength1, s.length);
                    EXPECT_EQ(r.laneLength2, s.length);
                }
                continue;
            }
            const double inner = (double{s.innerRadius} + s.laneInset) * s.catalogueSweep;
            const double outer = (double{s.outerRadius} - s.laneInset) * s.catalogueSweep;
            EXPECT_FLOAT_EQ(s.hand == Hand::Left ? r.laneLength1 : r.laneLength2, inner);
            EXPECT_FLOAT_EQ(s.hand == Hand::Left ? r.laneLength2 : r.laneLength1, outer);
            EXPECT_FLOAT_EQ(s.outerRadius - s.innerRadius, s.trackWidth);
            // The classic banked curve is drawn at 56.25° and closes no circle;
            // its file says so.
            const double pieces = 2.0 * std::numbers::pi / s.sweep;
            if (std::abs(pieces - std::round(pieces)) > 1e-6) {
                continue;
            }
            const std::vector<std::string> circle(static_cast<std::size_t>(std::lround(pieces)),
                                                  r.code);
            // Starts away from the origin and at an odd angle, so the closure is judged with the
            // rounding that ordinary positions bring.
            const LaidTrack laid = layCodes(d.table, circle, Pose{12.0F, -7.0F, 0.4F});
            EXPECT_TRUE(laid.closure.closes())
                << laid.closure.gap << " cm, " << laid.closure.headingErrorDegrees() << "°";
        }
    }
}

// Families either nest, the outer edge of one the inner edge of the next
// to the bit, or leave a clear gap; banked curves, which lie across other
// families' bands, are left aside.
TEST(ShippedSystems, CurveFamiliesNestWhereTheyMeet) {
    for (const Drawn& d : everyGeometry()) {
        SCOPED_TRACE(d.name);
        std::vector<std::pair<float, float>> bands;
        for (const PieceRecord& r : d.table.pieceTable) {
            if (r.system == d.system && r.shape.kind == ShapeKind::Curve &&
                r.shape.figure == PieceFigure::Plain) {
                // The left and right versions and the different sweeps of one family all add the
                // same band here.
                bands.emplace_back(r.shape.innerRadius, r.shape.outerRadius);
            }
        }
        // Sorting comes first because std::unique only drops equal neighbours; the gaps below also
        // need the bands in rising order.
        std::sort(bands.begin(), bands.end());
        bands.erase(std::unique(bands.begin(), bands.end()), bands.end());
        const auto crosses = [&](const std::pair<float, float>& b) {
            return std::any_of(bands.begin(), bands.end(), [&](const auto& o) {
                // Strict comparisons, so bands that merely touch, such as 21.8 to 37.3 and 37.3 to
                // 52.8, do not cross.
                return o != b && o.first < b.second && b.first < o.second;
            });
        };
        std::vector<std::pair<float, float>> nested;
        std::copy_if(bands.begin(), bands.end(), std::back_inserter(nested),
                     [&](const auto& b) { return !crosses(b); });
        for (std::size_t k = 1; k < nested.size(); ++k) {
            const float gap = nested[k].first - nested[k - 1].second;
            // A tiny gap that is not 0 would mean that two radii meant to meet were rounded
            // differently; from half a unit on the families count as separate.
            EXPECT_TRUE(gap == 0.0F || gap >= 0.5F)
                << nested[k - 1].second << " against " << nested[k].first;
        }
    }
}

TEST(ShippedSystems, EveryPieceIsDrawnBetweenItsLaidPoses) {
    const Colors colors;
    const PieceContext context{colors};
    for (const Drawn& d : everyGeometry()) {
        SCOPED_TRACE(d.name);
        for (const PieceRecord& r : d.table.pieceTable) {
            if (r.system != d.system) {
                continue;
            }
            SCOPED_TRACE(r.code);
            const Pose start{3.0F, 4.0F, 1.0F};
            // Lays the piece alone, with no element before it, and keeps the end pose that the
            // drawing is compared with.
            const LaidElement e = layNext(&r, 0, start, nullptr);
            RecordingSurface surface;
            // The surface records each drawing operation instead of painting, so the lines can be
            // searched for both poses afterwards.
            drawLaid(e, Rgb{1}, context, surface);
            const auto& ops = surface.ops();
            EXPECT_TRUE(std::any_of(ops.begin(), ops.end(),
                                    [&](const SurfaceOp& op) { return endsAt(op, start); }));
            EXPECT_TRUE(std::any_of(ops.begin(), ops.end(),
                                    [&](const SurfaceOp& op) { return endsAt(op, e.end); }));
        }
    }
}

TEST(ShippedSystems, EveryPlainPieceHasAButtonInsideItsPanel) {
    // Kept in a variable because the table below is a reference into it. One table is enough here,
    // since it holds the rows of every system.
    const std::vector<Drawn> all = everyGeometry();
    const PieceTable& t = all.front().table;
    for (const PieceRecord& r : t.pieceTable) {
        SCOPED_TRACE(r.code);
        EXPECT_TRUE(r.special() || r.hasButton());
        if (r.hasButton()) {
            // The frame is an index into the panel of the piece's own system, so it must stay
            // below the number of frames there.
            EXPECT_LT(r.captions.buttonFrame,
                      static_cast<int>(t.system(r.system)->panel.frames.size()));
        }
    }
}

} // namespace
} // namespace pellorin
