// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <numbers>

namespace pellorin {

// The classic systems' dimensions as the program has always had them, in
// centimetres, worked out as it always did: derived values are formed from
// the stored 32-bit values of the ones above them, in this order. The
// system files must give exactly these bits.
struct Geometry {
    double PI = 0.0;
    float standardStraightLength = 0.0F;
    float quarterStraightLength = 0.0F;
    float halfStraightLength = 0.0F;
    float shortStraightLength = 0.0F;
    float trackWidth = 0.0F;
    float railInset = 0.0F;
    float standardCurveInnerRadius = 0.0F;
    float standardCurveOuterRadius = 0.0F;
    float outerCurveInnerRadius = 0.0F;
    float outerCurveOuterRadius = 0.0F;
    float innerCurveInnerRadius = 0.0F;
    float innerCurveOuterRadius = 0.0F;
    float bankedCurveInnerRadius = 0.0F;
    float bankedCurveOuterRadius = 0.0F;
    float nincoStandardStraightLength = 0.0F;
    float nincoQuarterStraightLength = 0.0F;
    float nincoHalfStraightLength = 0.0F;
    float nincoTrackWidth = 0.0F;
    float nincoRailInset = 0.0F;
    float nincoStandardCurveInnerRadius = 0.0F;
    float nincoStandardCurveOuterRadius = 0.0F;
    float nincoInnerCurveInnerRadius = 0.0F;
    float nincoInnerCurveOuterRadius = 0.0F;
    float nincoOuterCurveInnerRadius = 0.0F;
    float nincoOuterCurveOuterRadius = 0.0F;
    float nincoOutmostCurveInnerRadius = 0.0F;
    float nincoOutmostCurveOuterRadius = 0.0F;
};

constexpr Geometry makeGeometry() {
    Geometry g;
    g.PI = std::numbers::pi;
    g.standardStraightLength = 35.0F;
    g.quarterStraightLength = g.standardStraightLength / 4.0F;
    g.halfStraightLength = g.standardStraightLength / 2.0F;
    g.shortStraightLength = g.quarterStraightLength * 7.0F / 8.0F;
    g.trackWidth = 15.5F;
    g.railInset = 3.8F;
    g.standardCurveInnerRadius = 21.8F;
    g.standardCurveOuterRadius = 37.3F;
    g.outerCurveInnerRadius = g.standardCurveOuterRadius;
    g.outerCurveOuterRadius = g.outerCurveInnerRadius + g.trackWidth;
    // 21.8 - 15.5 in 32-bit floats: one step below the float nearest 6.3, so
    // that the inner and standard curves share their edge exactly.
    g.innerCurveInnerRadius = g.standardCurveInnerRadius - g.trackWidth;
    g.innerCurveOuterRadius = 21.8F;
    g.bankedCurveInnerRadius = 21.1F;
    g.bankedCurveOuterRadius = 36.6F;
    g.nincoStandardStraightLength = 40.0F;
    g.nincoQuarterStraightLength = g.nincoStandardStraightLength / 4.0F;
    g.nincoHalfStraightLength = g.nincoStandardStraightLength / 2.0F;
    g.nincoTrackWidth = 17.5F;
    g.nincoRailInset = 4.0F;
    g.nincoStandardCurveInnerRadius = 24.0F;
    g.nincoStandardCurveOuterRadius = 41.5F;
    g.nincoInnerCurveInnerRadius = 6.5F;
    g.nincoInnerCurveOuterRadius = g.nincoInnerCurveInnerRadius + g.nincoTrackWidth;
    g.nincoOuterCurveInnerRadius = 41.5F;
    g.nincoOuterCurveOuterRadius = g.nincoOuterCurveInnerRadius + g.nincoTrackWidth;
    g.nincoOutmostCurveInnerRadius = 59.0F;
    g.nincoOutmostCurveOuterRadius = g.nincoOutmostCurveInnerRadius + g.nincoTrackWidth;
    return g;
}

inline constexpr Geometry geo = makeGeometry();

} // namespace pellorin
