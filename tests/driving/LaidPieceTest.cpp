/*
 * Checks that layTrack puts pieces exactly where walkTrack moves the drawing's pen. One helper
 * steps through both results for a track and compares them piece by piece; the tests feed it
 * pseudo-random tracks, a track with converters, and an oval. Pieces go to whichever track is
 * selected, so selection comes before adding.
 */
#include "driving/LaidPiece.h"

#include "drawing/TrackWalk.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

namespace pellorin {
namespace {

// Every pose must be the drawing's pen to the bit, or outlines drift off the plan.
void expectSameAsTheWalk(const State& state, int track) {
    const TrackGeometry walk = walkTrack(state.catalogue, state.document, track);
    const LaidTrack laid = layTrack(state.catalogue, state.document, track);
    std::size_t k = 0;
    Pose pen = walk.start;
    for (const WalkedElement& e : walk.elements) {
        if (!e.drawn) {
            continue;
        }
        // Undrawn elements have no laid piece, so k counts the drawn ones and can fall behind
        // e.index. A failed ASSERT leaves this helper at once, before the subscript below could
        // run past the end.
        ASSERT_LT(k, laid.pieces.size());
        const LaidPiece& p = laid.pieces[k++];
        EXPECT_EQ(p.element, e.index);
        EXPECT_EQ(p.start.x, pen.x) << "element " << e.index;
        EXPECT_EQ(p.start.y, pen.y) << "element " << e.index;
        EXPECT_EQ(p.start.angle, pen.angle) << "element " << e.index;
        // The pose after this element is the expected start of the next drawn one; skipped
        // elements leave it alone.
        pen = e.pen;
    }
    EXPECT_EQ(k, laid.pieces.size());
    EXPECT_EQ(laid.end.x, walk.end.x);
    EXPECT_EQ(laid.end.y, walk.end.y);
    EXPECT_EQ(laid.end.angle, walk.end.angle);
    // An empty walk must come out as not closed, so isClosed is asked only when there are
    // elements.
    EXPECT_EQ(laid.closed, !walk.elements.empty() && isClosed(walk));
}

TEST(LaidPiece, PosesAreTheDrawingWalksOnAWanderingLayout) {
    auto state = test::makeState();
    std::uint32_t seed = 777;
    for (int t = 0; t < trackCount; ++t) {
        state->document.startX[static_cast<std::size_t>(t)] = 40.0F * t;
        state->document.startAngle[static_cast<std::size_t>(t)] = 0.7F * t;
        selectTrack(state->session.selection, t);
        for (int i = 0; i < 200; ++i) {
            // Unsigned arithmetic wraps at 32 bits, so every run lays the same pieces. The index
            // comes from the higher bits because the low bits of such a sequence repeat after a
            // short period.
            seed = seed * 1103515245U + 12345U;
            const int entry = static_cast<int>((seed >> 16) % 40U);
            // One in forty is a code the catalogue lacks.
            addPiece(state->document, state->session.selection,
                     entry == 39 ? "X99" : state->catalogue.entry(entry).code);
        }
    }
    for (int t = 0; t < trackCount; ++t) {
        expectSameAsTheWalk(*state, t);
    }
}

TEST(LaidPiece, ConverterLeadsBackAfterANincoPieceAndClosureFollowsTheWindow) {
    auto state = test::makeState();
    // The N10110 at index 1 leads from C160 to N10102 and the one at index 3 leads back, so only
    // the latter is reversed.
    test::addPieces(*state, {"C160", "N10110", "N10102", "N10110", "C160"});
    const LaidTrack laid = layTrack(state->catalogue, state->document, 0);
    ASSERT_EQ(laid.pieces.size(), 5U);
    EXPECT_FALSE(laid.pieces[1].reversed);
    EXPECT_TRUE(laid.pieces[3].reversed);
    expectSameAsTheWalk(*state, 0);

    auto oval = test::makeState();
    test::addPieces(*oval, {"C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160", "C160",
                            "C151R", "C151R", "C151R", "C151R"});
    EXPECT_TRUE(layTrack(oval->catalogue, oval->document, 0).closed);
    expectSameAsTheWalk(*oval, 0);
    EXPECT_FALSE(layTrack(oval->catalogue, oval->document, 1).closed); // empty
}

} // namespace
} // namespace pellorin
