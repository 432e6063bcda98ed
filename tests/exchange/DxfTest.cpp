// SPDX-License-Identifier: GPL-3.0-or-later
// The DXF drawing of a plan read back by ezdxf, as a CAD program reads it:
// its layers, the arcs of every curve at the radii of its edges and lane
// slots, lanes that join up end to end, the room and the element numbers.
#include "exchange/DxfDrawing.h"
#include "exchange/ShippedLayouts.h"
#include "layout/TrackLaying.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace pellorin {
namespace {

// The plan holds centimetres and the drawing millimetres, so expected values below are multiplied
// by 10 before this tolerance applies.
constexpr double close = 0.01; // mm
// The colour number that tells lane slots from the edges of a piece, as both lie on the same track
// layer.
constexpr int blue = 5;

struct Point {
    double x, y;
};

Point pointOf(const QJsonValue& v) {
    return {v.toArray()[0].toDouble(), v.toArray()[1].toDouble()};
}

// Compares by distance, because ends computed from two neighbouring pieces may differ in their
// last digits.
bool near(const Point& a, const Point& b) {
    return std::hypot(a.x - b.x, a.y - b.y) < close;
}

TEST(Dxf, ACadProgramReadsTheLayersPiecesRoomAndNumbers) {
    auto s = test::shippedState();
    const PieceTable& c = s->catalogue;
    const std::vector<std::string> oval = test::standardOval(c, c.systemNamed("Scalextric")->id);
    // The offset and the turn of 0.6 radians keep the oval off the axes, so the lane ends meet
    // below only if every piece was placed and turned correctly.
    test::layCodes(*s, 0, oval, 12.5F, -40.0F, 0.6F);
    test::layCodes(*s, 1, {"C8006", "C248", "C277", "C151L", "N10110", "N10105R"}, 200.0F, 0.0F);
    Room& room = s->document.room;
    // Points count from index 1: with a count of 3, entries 1 to 3 are the corners.
    room.roomPointCount = 3;
    room.roomPoints[1] = {-300, -200, 1};
    room.roomPoints[2] = {400, -200, 1};
    room.roomPoints[3] = {400, 300, 1};

    QTemporaryDir dir;
    const QString file = dir.filePath("plan.dxf");
    {
        // The enclosing block ends the life of f before the script starts, which closes the file
        // and flushes its buffer. Without it the script could read a drawing that is cut short.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string dxf = dxfDrawing(*s);
        f.write(dxf.data(), static_cast<qint64>(dxf.size()));
    }
    QProcess read;
    read.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(PELLORIN_TEST_SOURCE_DIR "/exchange/dxf-read.py"), file});
    ASSERT_TRUE(read.waitForFinished(60000));
    // Exit code 77 skips the test instead of failing it, so this has to come before the check for
    // exit code 0.
    if (read.exitCode() == 77 || read.error() == QProcess::FailedToStart) {
        GTEST_SKIP() << "ezdxf cannot read DXF here: " << read.readAllStandardError().toStdString();
    }
    ASSERT_EQ(read.exitCode(), 0) << read.readAllStandardError().toStdString();
    // Text that is not JSON gives an empty object here, which then fails at the version check.
    const QJsonObject dxf = QJsonDocument::fromJson(read.readAllStandardOutput()).object();

    // AC1009 is the version mark of the DXF of AutoCAD R11 and R12.
    EXPECT_EQ(dxf["version"].toString(), "AC1009");
    EXPECT_EQ(dxf["problems"].toInt(), 0);
    // TRACK_3 is expected although nothing is laid on the third track: the layers do not depend on
    // what a track holds.
    for (const char* layer : {"0", "TRACK_1", "TRACK_2", "TRACK_3", "ROOM", "LABELS"}) {
        EXPECT_TRUE(dxf["layers"].toArray().contains(QString::fromLatin1(layer))) << layer;
    }

    // Track 1: a curve's two edges and two lane slots, a straight's four
    // sides and two slots; every lane end meets another.
    const PieceRecord& curve = *c.row(oval[1]);
    // standardOval puts one straight first, so oval[1] is a curve, and all its curves share one
    // code. This single shape therefore gives the radii of every arc on the track.
    const PieceShape& k = curve.shape;
    std::vector<double> radii;
    std::vector<double> expected;
    std::vector<Point> laneEnds;
    for (const QJsonValue a : dxf["arcs"].toArray()) {
        if (a["layer"] == "TRACK_1") {
            radii.push_back(a["radius"].toDouble());
            // Each arc adds its radius, but only the slots add their ends: the edges of a piece
            // are not part of the lane check.
            if (a["colour"].toInt() == blue) {
                laneEnds.push_back(pointOf(a["ends"].toArray()[0]));
                laneEnds.push_back(pointOf(a["ends"].toArray()[1]));
            }
        }
    }
    int lines = 0;
    for (const QJsonValue l : dxf["lines"].toArray()) {
        if (l["layer"] == "TRACK_1") {
            ++lines;
            if (l["colour"].toInt() == blue) {
                laneEnds.push_back(pointOf(l["start"]));
                laneEnds.push_back(pointOf(l["end"]));
            }
        }
    }
    // Everything in the oval but its two straights is a curve.
    const int curves = static_cast<int>(oval.size()) - 2;
    for (int n = 0; n < curves; ++n) {
        for (const double r : {k.innerRadius, k.innerRadius + k.laneInset, k.outerRadius - k.laneInset,
                               k.outerRadius}) {
            expected.push_back(r * 10.0);
        }
    }
    // The order of the arcs in the drawing is left open: sorting both lists pairs them by size.
    std::sort(radii.begin(), radii.end());
    std::sort(expected.begin(), expected.end());
    // The loop below indexes both lists by the size of one, so a difference in size has to stop
    // the test here.
    ASSERT_EQ(radii.size(), expected.size());
    for (std::size_t i = 0; i < radii.size(); ++i) {
        EXPECT_NEAR(radii[i], expected[i], close);
    }
    // Six lines for each of the two straights, and two for each curve, whose other four are arcs.
    // An oval of 10 pieces has 8 curves: 12 + 16 = 28 lines.
    EXPECT_EQ(lines, 2 * 6 + curves * 2);
    // Two lanes with two ends each make four per piece, 40 for an oval of 10.
    ASSERT_EQ(laneEnds.size(), static_cast<std::size_t>(4 * oval.size()));
    for (std::size_t i = 0; i < laneEnds.size(); ++i) {
        int meeting = 0;
        for (std::size_t j = 0; j < laneEnds.size(); ++j) {
            // An end is not counted as meeting itself. The sum must come to exactly 1: 0 is a gap
            // between two pieces, and 2 or more means ends lying on top of each other.
            meeting += j != i && near(laneEnds[i], laneEnds[j]) ? 1 : 0;
        }
        EXPECT_EQ(meeting, 1) << laneEnds[i].x << ", " << laneEnds[i].y;
    }
    // The lap counter's dials are circles.
    EXPECT_EQ(dxf["circles"].toArray().size(), 2);

    // The room's walls, and every element's number at its anchor.
    std::vector<std::array<Point, 2>> walls;
    for (const QJsonValue l : dxf["lines"].toArray()) {
        if (l["layer"] == "ROOM") {
            walls.push_back({pointOf(l["start"]), pointOf(l["end"])});
        }
    }
    ASSERT_EQ(walls.size(), 3U); // the last point closes the outline back to the first
    // A wall may be drawn from either of its ends, so both orders match.
    const auto wall = [&](Point a, Point b) {
        return std::any_of(walls.begin(), walls.end(), [&](const auto& w) {
            return (near(w[0], a) && near(w[1], b)) || (near(w[0], b) && near(w[1], a));
        });
    };
    EXPECT_TRUE(wall({-3000.0, -2000.0}, {4000.0, -2000.0}));
    EXPECT_TRUE(wall({4000.0, -2000.0}, {4000.0, 3000.0}));
    EXPECT_TRUE(wall({4000.0, 3000.0}, {-3000.0, -2000.0}));
    const QJsonArray texts = dxf["texts"].toArray();
    for (int t = 0; t < 2; ++t) {
        for (const LaidElement& e : layTrack(c, s->document, t).elements) {
            // Both tracks write to the one LABELS layer, so a text has to match in place as well
            // as in number.
            const bool found = std::any_of(texts.begin(), texts.end(), [&](const QJsonValue& x) {
                return x["layer"] == "LABELS" && x["text"] == QString::number(e.index) &&
                       near(pointOf(x["at"]), {e.labelX * 10.0, e.labelY * 10.0});
            });
            EXPECT_TRUE(found) << "track " << t + 1 << " element " << e.index;
        }
    }
}

} // namespace
} // namespace pellorin
