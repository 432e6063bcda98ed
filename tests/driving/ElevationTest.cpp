// SPDX-License-Identifier: GPL-3.0-or-later
#include "driving/Elevation.h"

#include "driving/HeightGap.h"
#include "driving/OverlapCheck.h"
#include "support/Flyover.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>

using namespace pellorin;

using test::rampOver;

TEST(Elevation, EachTracksHeightsAlongItsLengthWithItsRampsAndBridges) {
    const auto s = rampOver(12.0F);
    const std::vector<TrackProfile> profiles = elevationProfiles(s->catalogue, s->document);
    ASSERT_EQ(profiles.size(), 2U);
    const TrackProfile& flat = profiles[0];
    EXPECT_EQ(flat.track, 0);
    EXPECT_TRUE(flat.ramps.empty());
    EXPECT_TRUE(flat.bridges.empty());
    const TrackProfile& over = profiles[1];
    EXPECT_EQ(over.track, 1);
    EXPECT_DOUBLE_EQ(over.length, 70.0);
    ASSERT_EQ(over.joints.size(), 3U);
    EXPECT_EQ(over.joints[0].element, -1);
    EXPECT_DOUBLE_EQ(over.joints[1].at, 35.0);
    EXPECT_EQ(over.joints[1].height, 12.0F);
    ASSERT_EQ(over.ramps.size(), 1U);
    EXPECT_EQ(over.ramps[0].element, 0);
    EXPECT_NEAR(over.ramps[0].percent, 12.0 / 35.0 * 100.0, 1e-4);
    EXPECT_TRUE(over.ramps[0].steep);
    ASSERT_EQ(over.bridges.size(), 1U);
    const ProfileBridge& bridge = over.bridges[0];
    EXPECT_EQ(bridge.element, 1);
    EXPECT_DOUBLE_EQ(bridge.at, 52.5);
    EXPECT_EQ(bridge.otherTrack, 0);
    EXPECT_FLOAT_EQ(bridge.clearance, 12.0F);
    EXPECT_TRUE(bridge.enough);
    EXPECT_FALSE(elevationProfiles(s->catalogue, rampOver(9.0F)->document)[1].bridges[0].enough);
}

// The overlap check looks for where two pieces come closest in height, and
// the search that skips the parts over the lower piece finds the same as
// the full one that the plan's dashes use, pair by pair.
TEST(HeightGap, TheQuickSearchFindsWhatTheFullOneDoes) {
    auto s = test::makeState();
    std::uint32_t seed = 7;
    for (int t = 0; t < 2; ++t) {
        selectTrack(s->session.selection, t);
        for (int i = 0; i < 120; ++i) {
            seed = seed * 1103515245U + 12345U;
            addPiece(s->document, s->session.selection,
                     s->catalogue.entry(static_cast<int>((seed >> 16) % 39U)).code);
            s->document.setHeight(t, i, static_cast<float>((seed >> 8) % 200U) / 10.0F);
        }
    }
    const OutlineIndex index(s->catalogue, s->document);
    const auto& entries = index.entries();
    int compared = 0;
    index.forEachCandidatePair([&](int i, int j) {
        const auto& a = entries[static_cast<std::size_t>(i)];
        const auto& b = entries[static_cast<std::size_t>(j)];
        const HeightGap full = heightGap(a.raised(), b.raised(), overlapTolerance);
        const HeightGap quick = heightGap(a.raised(), b.raised(), overlapTolerance, false);
        EXPECT_EQ(quick.overlap, full.overlap);
        EXPECT_EQ(quick.gap, full.gap);
        EXPECT_EQ(quick.heightA, full.heightA);
        EXPECT_EQ(quick.heightB, full.heightB);
        EXPECT_TRUE(quick.over.empty());
        compared += full.overlap && full.gap > 0.0 ? 1 : 0;
        return true;
    });
    EXPECT_GT(compared, 20); // pairs apart in height, where the two searches differ most
}

// A ramp across a flat piece comes closest to it where it is lowest over
// it: high enough there it passes, else the warning gives that height.
TEST(Elevation, ARampOverAPieceIsCheckedWhereItComesLowest) {
    struct Case {
        float from, to;
        bool overlaps;
    };
    for (const Case c :
         {Case{8.0F, 28.0F, false}, Case{4.0F, 24.0F, true}, Case{24.0F, 4.0F, true}}) {
        const auto s = rampOver(0.0F);
        s->document.setHeight(1, 0, c.from);
        s->document.setHeight(1, 1, c.to);
        const OverlapReport r = findOverlaps(s->catalogue, s->document);
        const auto it = std::find_if(r.overlaps.begin(), r.overlaps.end(), [](const Overlap& o) {
            return o.track == 0 && o.element == 0 && o.otherTrack == 1 && o.otherElement == 1;
        });
        const bool found = it != r.overlaps.end();
        EXPECT_EQ(found, c.overlaps) << c.from << " to " << c.to;
        if (found) {
            const Overlap& o = *it;
            EXPECT_EQ(o.height, 0.0F);
            // Lowest over the flat piece: a little above where the ramp starts
            // to reach over it, well below the middle.
            EXPECT_GT(o.otherHeight, std::min(c.from, c.to));
            EXPECT_LT(o.otherHeight, (c.from + c.to) / 2.0F - 2.0F);
        }
    }
}
