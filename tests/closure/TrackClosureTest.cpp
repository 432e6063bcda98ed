// SPDX-License-Identifier: GPL-3.0-or-later
#include "closure/TrackClosure.h"

#include "driving/OverlapCheck.h"
#include "layout/TrackLaying.h"
#include "support/GermanLocale.h"
#include "support/TestState.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pellorin {
namespace {

using Codes = std::vector<std::string>;

// Lays open tracks piece by piece, asks closeTrack for sequences that would close them, and tests
// the answers by laying them too and measuring with layTrack or findOverlaps. A parameterised
// suite covers tracks whose best answer is known; single tests cover reorderings, loose stock,
// overlaps, the piece limit and the wording. Pieces go to the track that the session's selection
// names, so a test that builds on track 2 must set activeTrack before it lays anything.
void lay(State& s, const Codes& codes) {
    for (const std::string& c : codes) {
        addPiece(s.document, s.session.selection, c);
    }
}

// The codes in laid leave a gap, and best is the sequence expected as the first suggestion. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct OpenTrack {
    const char* name;
    Codes laid;
    Codes best;
};

class KnownClosings : public testing::TestWithParam<OpenTrack> {};

const Codes fourRight = {"C151R", "C151R", "C151R", "C151R"};
const Codes fourNinco = {"N10105R", "N10105R", "N10105R", "N10105R"};

Codes joined(std::initializer_list<Codes> parts) {
    Codes all;
    for (const Codes& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// The order within an expected answer matters. In the third case four curves, a C158 and three
// curves are laid: the eighth curve has to come first to finish the turn, and the second C158 then
// runs back opposite the first one.
INSTANTIATE_TEST_SUITE_P(
    Tracks, KnownClosings,
    testing::Values(
        OpenTrack{
            "OvalMissingItsLastCurve",
            joined({{"C160", "C160"}, fourRight, {"C160", "C160", "C151R", "C151R", "C151R"}}),
            {"C151R"}},
        OpenTrack{"OvalMissingTwoStraights",
                  joined({fourRight, {"C160", "C160"}, fourRight}),
                  {"C160", "C160"}},
        OpenTrack{"OvalMissingAQuarterStraightAndACurve",
                  joined({fourRight, {"C158"}, {"C151R", "C151R", "C151R"}}),
                  {"C151R", "C158"}},
        OpenTrack{"NincoLoopMissingACurve",
                  {"N10105L", "N10105L", "N10105L", "N10105L", "N10105L", "N10105L", "N10105L"},
                  {"N10105L"}},
        // Twice the same piece sequence with a half turn in it always closes.
        OpenTrack{"NincoAfterTheConverter",
                  joined({{"C160", "N10110"}, fourNinco, {"C160", "N10110"}}), fourNinco},
        OpenTrack{"ScalextricAfterTheConverterBack",
                  joined({{"N10102", "N10110"}, fourRight, {"N10102", "N10110"}}), fourRight}),
    [](const testing::TestParamInfo<OpenTrack>& info) { return std::string(info.param.name); });

TEST_P(KnownClosings, BestSuggestionAndEverySuggestionClosesTheTrack) {
    auto s = test::makeState();
    lay(*s, GetParam().laid);
    const TrackClosure closure = closeTrack(s->catalogue, s->stock, s->document, s->colors, 0);
    EXPECT_FALSE(closure.closed);
    ASSERT_FALSE(closure.suggestions.empty());
    EXPECT_LE(closure.suggestions.size(), 5U);
    EXPECT_EQ(closure.suggestions[0].codes, GetParam().best);
    // Taken from the expected answer and not from the first piece laid, since a track that passes
    // a converter ends in the other system: one case starts with C160 and has to close with
    // N10105R.
    const char system = GetParam().best[0][0];
    for (const ClosingSuggestion& suggestion : closure.suggestions) {
        SCOPED_TRACE(suggestionText(suggestion));
        // A fresh state for each suggestion, so that its pieces follow the open track and not the
        // suggestion tried before.
        auto withIt = test::makeState();
        lay(*withIt, GetParam().laid);
        lay(*withIt, suggestion.codes);
        const LaidTrack g = layTrack(withIt->catalogue, withIt->document, 0);
        EXPECT_TRUE(g.closure.closes());
        // Compared exactly: the figures a suggestion reports must be those that layTrack measures
        // once its pieces are really laid.
        EXPECT_EQ(g.closure.gap, suggestion.gap);
        EXPECT_EQ(g.closure.angleError, suggestion.angleError);
        for (const std::string& code : suggestion.codes) {
            const int i = s->catalogue.find(code);
            // The index is tested first, so entry() is not called for a code the catalogue lacks.
            EXPECT_TRUE(i >= 0 && isPlainPiece(s->catalogue.entry(i))) << code;
            EXPECT_EQ(code[0], system) << code;
        }
    }
    // Shorter sequences come first; equal lengths may follow each other.
    for (std::size_t i = 1; i < closure.suggestions.size(); ++i) {
        EXPECT_LE(closure.suggestions[i - 1].codes.size(), closure.suggestions[i].codes.size());
    }
}

TEST(TrackClosure, ReorderingsEndingInOnePlaceAreOneSuggestionStraightsFirst) {
    auto s = test::makeState();
    // The side opposite the gap holds C160 and C159, so the same two straights are missing, and
    // both orders of them end in one place.
    lay(*s, joined({fourRight, {"C160", "C159"}, fourRight}));
    const TrackClosure closure = closeTrack(s->catalogue, s->stock, s->document, s->colors, 0);
    ASSERT_FALSE(closure.suggestions.empty());
    EXPECT_EQ(closure.suggestions[0].codes, (Codes{"C159", "C160"}));
    for (std::size_t i = 1; i < closure.suggestions.size(); ++i) {
        Codes codes = closure.suggestions[i].codes;
        // Sorting undoes the order of the pieces, so a second suggestion of the same pair is
        // caught whichever way round it is.
        std::sort(codes.begin(), codes.end());
        EXPECT_NE(codes, (Codes{"C159", "C160"}));
    }
    // A curve after a straight, never the other way round, when both end alike.
    auto t = test::makeState();
    // Both straights and six of the eight curves lie already, which leaves two curves to find.
    lay(*t, joined({{"C160"}, fourRight, {"C160"}, {"C151R", "C151R"}}));
    const TrackClosure two = closeTrack(t->catalogue, t->stock, t->document, t->colors, 0);
    ASSERT_FALSE(two.suggestions.empty());
    EXPECT_EQ(two.suggestions[0].codes, (Codes{"C151R", "C151R"}));
}

TEST(TrackClosure, LooseTrackCoverage) {
    auto s = test::makeState();
    lay(*s, joined({{"C160", "C160"}, fourRight, {"C160", "C160", "C151R", "C151R", "C151R"}}));
    const auto owned = [&](const char* code, int n) { test::setOwned(*s, code, n); };
    // Seven owned and seven on the table leave none loose for the one curve that is missing.
    owned("C151R", 7); // all placed already
    EXPECT_FALSE(
        closeTrack(s->catalogue, s->stock, s->document, s->colors, 0).suggestions[0].fromStock);
    // With 8 owned and 7 placed there is a loose curve, although the count was entered under the
    // left hand and the track needs a right one.
    owned("C151L", 8); // the left and right hands share their stock
    const TrackClosure closure = closeTrack(s->catalogue, s->stock, s->document, s->colors, 0);
    EXPECT_TRUE(closure.suggestions[0].fromStock);
    EXPECT_EQ(suggestionText(closure.suggestions[0]),
              "C151R: closes to 0.0 cm, 0.0\u00B0, all from your loose track");
}

TEST(TrackClosure, NothingToSearch) {
    auto s = test::makeState();
    TrackClosure c = closeTrack(s->catalogue, s->stock, s->document, s->colors, 0);
    EXPECT_TRUE(c.empty);
    // The texts count tracks from 1, while closeTrack takes an index from 0.
    EXPECT_EQ(closureSummary(c), "Track 1 is empty: nothing to close.");

    lay(*s, joined({{"C160", "C160"}, fourRight, {"C160", "C160"}, fourRight}));
    c = closeTrack(s->catalogue, s->stock, s->document, s->colors, 0);
    EXPECT_TRUE(c.closed);
    EXPECT_TRUE(c.suggestions.empty());
    EXPECT_EQ(closureSummary(c), "Track 1 is already closed.");
}

// Full circles of inner curves through the oval, and with a second track
// across the oval's far side the closings that would run over it.
TEST(TrackClosure, ClosingsThatLayAPieceOverTheLayoutAreDropped) {
    for (const bool across : {false, true}) {
        SCOPED_TRACE(across ? "with track 2 across" : "the oval alone");
        auto s = test::makeState();
        lay(*s, joined({{"C160", "C160"}, fourRight, {"C160", "C160", "C151R", "C151R", "C151R"}}));
        if (across) {
            s->document.startX[1] = 90.0F;
            s->document.startY[1] = 30.0F;
            s->document.startAngle[1] = 1.5708F;
            s->session.selection.activeTrack = 1;
            lay(*s, {"C160", "C160", "C160"});
            // Without this the suggestions laid below would go onto track 2, as the copied state
            // takes its selection from here.
            s->session.selection.activeTrack = 0;
        }
        // The layout may hold overlaps of its own once track 2 runs across it, so a suggestion is
        // held to adding none and not to a total of zero.
        const std::size_t before = findOverlaps(s->catalogue, s->document).overlaps.size();
        // The last argument is the longest sequence to try; the calls without it get the default
        // of 4 that the summary texts name.
        const TrackClosure c = closeTrack(s->catalogue, s->stock, s->document, s->colors, 0, 6);
        EXPECT_GT(c.dropped, 0);
        ASSERT_FALSE(c.suggestions.empty());
        EXPECT_EQ(c.suggestions[0].codes, (Codes{"C151R"}));
        for (const ClosingSuggestion& suggestion : c.suggestions) {
            SCOPED_TRACE(suggestionText(suggestion));
            // A copy, so each suggestion is laid on the same layout and leaves nothing behind for
            // the next.
            State withIt = *s;
            lay(withIt, suggestion.codes);
            EXPECT_EQ(findOverlaps(withIt.catalogue, withIt.document).overlaps.size(), before);
        }
    }
}

TEST(TrackClosure, WhenEveryClosingOverlapsThePanelSaysSo) {
    auto s = test::makeState();
    lay(*s, {"C160"});
    // A long wall of track 2 right across both sides the track could turn to.
    s->document.startX[1] = -150.0F;
    s->document.startY[1] = 50.0F;
    s->document.startAngle[1] = -1.5708F;
    s->session.selection.activeTrack = 1;
    // Nine straights of 35 cm make a wall 315 cm long, from x = -150 to x = 165 at y = 50.
    lay(*s, {"C160", "C160", "C160", "C160", "C160", "C160", "C160", "C160", "C160"});
    const TrackClosure c = closeTrack(s->catalogue, s->stock, s->document, s->colors, 0, 6);
    EXPECT_TRUE(c.suggestions.empty());
    // An empty list could also mean that nothing closes at all. A count above zero shows that
    // closings were found and then rejected for lying over the layout.
    EXPECT_GT(c.dropped, 0);
    EXPECT_EQ(closureSummary(c), "No sequence of up to 6 pieces closes track 1 without laying a "
                                 "piece over the layout (gap 35.0 cm).");
}

TEST(TrackClosure, NoSequenceWithinTheLimit) {
    auto s = test::makeState();
    s->session.selection.activeTrack = 1;
    lay(*s, {"C160", "C160", "C160", "C160"});
    TrackClosure c = closeTrack(s->catalogue, s->stock, s->document, s->colors, 1);
    EXPECT_TRUE(c.suggestions.empty());
    // Four straights of 35 cm give the gap of 140 cm, and no four pieces turn round and come back
    // that far.
    EXPECT_EQ(closureSummary(c), "No sequence of up to 4 pieces closes track 2 (gap 140.0 cm).");
    // The unit is given as its length in centimetres and its name: 140 / 2.54 = 55.1.
    EXPECT_EQ(closureSummary(c, {2.54F, "in"}),
              "No sequence of up to 4 pieces closes track 2 (gap 55.1 in).");
    // Nor with more than the track has room for.
    for (int i = 4; i < maxElements - 2; ++i) {
        lay(*s, {"C151R"});
    }
    // last() is the index of the last piece, so only the places maxElements - 2 and maxElements -
    // 1 are free. That is why a suggestion may hold two pieces at most, although the search is
    // allowed six.
    ASSERT_EQ(s->document.last(1), maxElements - 3);
    c = closeTrack(s->catalogue, s->stock, s->document, s->colors, 1, 6);
    for (const ClosingSuggestion& suggestion : c.suggestions) {
        EXPECT_LE(suggestion.codes.size(), 2U);
    }
}

TEST(TrackClosure, TextsKeepTheDecimalPointUnderACommaLocale) {
    PELLORIN_UNDER_GERMAN_LOCALE(german);
    // Filled in by hand, without a search, so that only the formatting of numbers is tested.
    TrackClosure c;
    c.track = 2;
    c.gap = 12.44F;
    EXPECT_EQ(closureSummary(c), "No sequence of up to 4 pieces closes track 3 (gap 12.4 cm).");
    // The angle error is in radians and shown in degrees: 0.0872665 rad is 5.0 degrees.
    const ClosingSuggestion s{{"C160", "C151R"}, 0.25F, 0.0872665F, false};
    c.suggestions = {s, s};
    EXPECT_EQ(closureSummary(c, {2.54F, "in"}), "2 ways to close track 3 (gap 4.9 in):");
    EXPECT_EQ(suggestionText(s),
              "C160, C151R: closes to 0.2 cm, 5.0\u00B0, more than your loose track has");
}

} // namespace
} // namespace pellorin
