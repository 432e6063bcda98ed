#include "driving/Elevation.h"

#include "support/Flyover.h"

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
