// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LayoutChange.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace pellorin;

namespace {

// Gives a track exactly these codes. The old ones are cleared first, because documents are
// compared with the slots past the end included, and a shorter list would leave old codes there.
void setCodes(Document& d, int track, const std::vector<std::string>& codes) {
    for (int i = 0; i <= d.last(track); ++i) {
        d.code(track, i).clear();
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        d.code(track, static_cast<int>(i)) = codes[i];
    }
    // The index of the last element, not a count: an empty list gives -1.
    d.trackLast[static_cast<std::size_t>(track)] = static_cast<std::int16_t>(codes.size()) - 1;
}

// Up to and including maxCount codes, possibly none. The pool is small and holds an empty code, so
// repeats and blank slots within a track turn up often.
std::vector<std::string> randomCodes(std::mt19937& rng, int maxCount) {
    static const std::vector<std::string> pool{"C160", "C151L", "C151R", "N10102", "C8007", ""};
    std::vector<std::string> codes(std::uniform_int_distribution<int>(0, maxCount)(rng));
    for (std::string& c : codes) {
        c = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng)];
    }
    return codes;
}

} // namespace

// Any two documents: forward gives the second exactly, backward the first,
// including the emptied slots past a track's end.
TEST(LayoutChange, TurnsEitherDocumentIntoTheOther) {
    // A fixed seed gives the same documents on every run, so a round named in a failure can be
    // repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        Document a;
        Document b;
        for (int t = 0; t < trackCount; ++t) {
            // Every tenth round may draw tracks up to the full length, the others at most 12
            // pieces.
            const int size = round % 10 == 0 ? maxElements : 12;
            setCodes(a, t, randomCodes(rng, size));
            // Every third round compares unrelated tracks. In the others b starts as a copy of a,
            // so that long equal stretches surround the edit made below.
            setCodes(b, t,
                     round % 3 == 0
                         ? randomCodes(rng, size)
                         : std::vector<std::string>(a.trackCode[t].begin(),
                                                    a.trackCode[t].begin() + (a.last(t) + 1)));
        }
        // Every other round also changes values that belong to no element: a start angle and the
        // room.
        if (round % 2 == 0) {
            b.startAngle[1] = 0.25F;
            b.room.roomAngle = 1.0F;
            b.room.roomPoints[3] = {10, -20, 1};
        }
        if (round % 3 != 0) {
            // A small edit in the middle of one track.
            const int t = round % trackCount;
            std::vector<std::string> codes(b.trackCode[t].begin(),
                                           b.trackCode[t].begin() + (b.last(t) + 1));
            codes.insert(codes.begin() + static_cast<long>(codes.size() / 2), "C159");
            setCodes(b, t, codes);
        }
        const LayoutChange change = LayoutChange::between(a, b);
        Document d = a;
        change.apply(d);
        ASSERT_EQ(d, b) << "round " << round;
        // Goes on from the document just changed, so going back is tried on b itself.
        change.revert(d);
        ASSERT_EQ(d, a) << "round " << round;
    }
}

// A height or a crossing's mark is part of its element: a change of either
// alone is a change, and goes back with the element.
TEST(LayoutChange, HeightsAndMarksGoWithTheirElements) {
    Document a;
    setCodes(a, 0, {"C160", "C8210", "C160", "C8210"});
    Document b = a;
    b.setHeight(0, 0, 4.0F);
    b.startHeight[0] = 2.0F;
    b.setLink(0, 1, 1);
    b.setLink(0, 3, -1);
    // One element is replaced by two, so the last crossing moves from index 3 to 4. Its mark of -1
    // has to move with it, as checked after apply.
    b.splice(0, 2, 1, std::vector<Element>{{"C159", 6.0F, 0}, {"C158", 6.5F, 0}});
    const LayoutChange change = LayoutChange::between(a, b);
    Document d = a;
    change.apply(d);
    EXPECT_EQ(d, b);
    EXPECT_EQ(d.element(0, 4), (Element{"C8210", 0.0F, -1}));
    change.revert(d);
    EXPECT_EQ(d, a);
    Document c = a;
    // Only a height differs here, and all codes are equal.
    c.setHeight(0, 3, 0.5F);
    EXPECT_FALSE(LayoutChange::between(a, c).empty());
}

TEST(LayoutChange, EqualDocumentsGiveNoChange) {
    Document a;
    setCodes(a, 0, {"C160", "C151L"});
    EXPECT_TRUE(LayoutChange::between(a, a).empty());
    Document b = a;
    // Even a moved start on a track without pieces counts as a change.
    b.startX[2] = 1.0F;
    EXPECT_FALSE(LayoutChange::between(a, b).empty());
}
