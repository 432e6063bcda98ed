// A catalogue with pieces of its own: every reader takes them from its rows,
// and no code outside the catalogue knows their codes.
#include "bom/ShoppingList.h"
#include "bom/TrackStatistics.h"
#include "catalogue/PieceTable.h"
#include "closure/TrackClosure.h"
#include "documents/BuildingGuide.h"
#include "support/GuiApplication.h"
#include "drawing/PieceRoutines.h"
#include "drawing/RecordingSurface.h"
#include "drawing/TrackWalk.h"
#include "support/TestState.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numbers>

using namespace pellorin;

// The guide's pictures lay out text, and fontconfig keeps caches until the
// process ends, which LeakSanitizer would report.
extern "C" const char* __lsan_default_suppressions() {
    // Each line of the returned text is one suppression. LeakSanitizer drops a leak when a frame
    // of its allocation stack matches the name, so leaks that do not pass through fontconfig still
    // fail the run.
    return "leak:libfontconfig.so\n";
}

namespace {

constexpr const char* straightCode = "X5"; // a straight 5 cm long
constexpr const char* curveCode = "X30R";  // a right-hand curve of 30°
constexpr int straightDetailLine = 28;     // below the catalogue's own lines

// Builds a complete row for a piece without special cases. Size class and stock group are both the
// table's piece count at the moment of the call, so SetUp builds each row only as it appends it.
PieceRecord plainRow(const PieceTable& t, const char* code, const char* description,
                     PieceShape shape, int detailOrder) {
    PieceRecord r;
    r.system = static_cast<std::int16_t>(TrackSystem::Scalextric);
    r.code = code;
    r.shortName = description;
    r.description = description;
    r.sizeClass = t.pieceCount;
    r.stockGroup = t.pieceCount;
    r.price = 1.5F;
    r.shape = shape;
    // The lane lengths are worked out from the row itself, so the shape has to be in place before
    // this call.
    setLaneLengths(r);
    r.captions.button = code;
    r.captions.detailOrder = static_cast<std::int16_t>(detailOrder);
    r.captions.detail = std::string(code) + " - " + description;
    r.captions.guideLabel = code;
    return r;
}

// Every test gets a fresh state with the two rows appended to its own catalogue, so nothing one
// test lays or adds reaches the next.
class ExtraPieces : public testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureGuiApplication(); }

    void SetUp() override {
        PieceTable& t = state->catalogue;
        straight = appendRow(t, plainRow(t, straightCode, "test straight",
                                         plainStraight(TrackSystem::Scalextric, 5.0F),
                                         straightDetailLine));
        // 30 and 45.5 are the inner and outer radius, 15.5 apart like the edges of the classic
        // track; the sweep is the last argument, pi/6 or 30°.
        curve = appendRow(t, plainRow(t, curveCode, "test curve",
                                      plainCurve(TrackSystem::Scalextric, Hand::Right, 30.0F, 45.5F,
                                                 std::numbers::pi / 6.0),
                                      straightDetailLine + 1));
        // A negative index means the row was not taken. A fatal failure in SetUp keeps the test
        // body from running with codes the catalogue does not have.
        ASSERT_GE(straight, 0);
        ASSERT_GE(curve, 0);
    }

    std::unique_ptr<State> state = test::makeState();
    int straight = -1;
    int curve = -1;
};

} // namespace

TEST_F(ExtraPieces, AreDrawnAndWalkedByTheirShape) {
    test::addPieces(*state, {straightCode, curveCode, "C160"});
    const PieceTable& t = state->catalogue;
    const PieceContext context{t, state->document, state->colors, false, 0};
    RecordingSurface surface;
    PenState pen;
    for (const char* code : {straightCode, curveCode}) {
        // Clears the operations of the piece before, so that the check for drawn output speaks for
        // this code alone.
        surface.reset();
        const auto moved = drawPiece(pen, context, surface, code, 0);
        ASSERT_TRUE(moved.has_value()) << code;
        EXPECT_FALSE(surface.ops().empty()) << code;
        // The returned pose is not written back to the pen, so both pieces start from the default
        // pose. The comparison is exact: drawing and shape must arrive at the same floats.
        const Pose want = poseAfter(t.row(code)->shape, {});
        EXPECT_EQ(moved->penX, want.x) << code;
        EXPECT_EQ(moved->penY, want.y) << code;
        EXPECT_EQ(moved->penAngle, want.angle) << code;
    }

    const TrackGeometry walked = walkTrack(t, state->document, 0);
    ASSERT_EQ(walked.elements.size(), 3U);
    EXPECT_TRUE(walked.elements[0].drawn);
    EXPECT_TRUE(walked.elements[1].drawn);
    EXPECT_NEAR(walked.elements[0].pen.y, 5.0F, 1e-6);
    // The straight leads up the y axis, and a right-hand curve lowers the angle. From 0 it would
    // be -pi/6, which is kept as 2 pi - pi/6, or 330°.
    EXPECT_NEAR(walked.elements[1].pen.angle, 2 * std::numbers::pi - std::numbers::pi / 6, 1e-5);
}

TEST_F(ExtraPieces, AreCountedPricedAndListed) {
    test::addPieces(*state, {straightCode, straightCode, curveCode, "C160"});
    const TrackStatistics s = trackStatistics(*state, completeCircuit, true);
    // An unknown tag gives a default line, so a missing piece shows up as a failed comparison of
    // its count.
    const auto lineOf = [&](std::string_view tag) {
        for (const DetailLine& l : s.detail.lines) {
            if (l.tag == tag) {
                return l;
            }
        }
        return DetailLine{};
    };
    EXPECT_EQ(lineOf("X5").count, "2");
    EXPECT_EQ(lineOf("X5").caption, "X5 - test straight");
    // Detail lines are kept per piece and not per hand: the code laid is X30R, its tag X30.
    EXPECT_EQ(lineOf("X30").count, "1");
    EXPECT_EQ(s.detail.lines[static_cast<std::size_t>(straightDetailLine)].tag, "X5");
    // 5 + 5 + 35 plus the curve's outer lane, (45.5 - 3.8) * pi/6 = 21.83.
    EXPECT_EQ(s.frames[0].lblLL, "66");
    // The length above loses its fraction, 66.83 becoming 66, while the price keeps it: three
    // added pieces at 1.5 make 4.5, and C160 adds nothing here.
    EXPECT_EQ(s.frames[0].lblPrice, "4.5");

    const std::vector<std::string> lines = shoppingListLines(state->catalogue, s.detail, "£");
    const auto listed = [&](const std::string& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(start) != std::string::npos;
        });
    };
    // The code is padded to six characters before the description, hence four spaces after X5 and
    // three after X30.
    EXPECT_TRUE(listed("2 x X5    (test straight)"));
    EXPECT_TRUE(listed("1 x X30   (test curve)"));
}

TEST_F(ExtraPieces, GetAGuidePictureEach) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    state->session.paths.workingDir = dir.path().toStdString() + "/";
    // Only the straight is laid, yet the curve must get its picture too: the guide draws pieces of
    // the catalogue that the circuit does not use.
    test::addPieces(*state, {straightCode});
    QImage plan(20, 20, QImage::Format_RGB32);
    plan.fill(Qt::white);
    ASSERT_TRUE(writeBuildingGuide(*state, QImage(), plan).ok());
    QImage pictures[2];
    int k = 0;
    for (const char* code : {straightCode, curveCode}) {
        const QString path = dir.filePath(QString::fromLatin1(code) + QStringLiteral(".gif"));
        ASSERT_TRUE(QFileInfo::exists(path)) << code;
        pictures[k++] = QImage(path);
    }
    EXPECT_FALSE(pictures[0].isNull());
    EXPECT_NE(pictures[0], pictures[1]);
}

TEST_F(ExtraPieces, AreLaidByTheClosingSearch) {
    // Eleven of the 30° curves leave one to close the circle; a gap of 5 cm
    // between two half ovals needs the short straight.
    for (int k = 0; k < 11; ++k) {
        test::addPieces(*state, {curveCode});
    }
    const TrackClosure circle = closeTrack(state->catalogue, state->document, state->colors, 0, 4);
    ASSERT_FALSE(circle.suggestions.empty());
    EXPECT_EQ(circle.suggestions[0].codes, (std::vector<std::string>{curveCode}));

    // The oval goes on the second track, so the unfinished circle on the first stays as it is.
    state->session.selection.activeTrack = 1;
    // The second side is C160 and X5, 35 + 5 = 40 cm, and the first only C160, 35 cm. The end
    // therefore stops 5 cm short of the start, facing the right way.
    test::addPieces(*state, {"C160", "C151R", "C151R", "C151R", "C151R", "C160", straightCode,
                             "C151R", "C151R", "C151R", "C151R"});
    const TrackClosure oval = closeTrack(state->catalogue, state->document, state->colors, 1, 4);
    ASSERT_FALSE(oval.suggestions.empty());
    EXPECT_EQ(oval.suggestions[0].codes, (std::vector<std::string>{straightCode}));
}
