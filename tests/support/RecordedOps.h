// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/RecordingSurface.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace pellorin::test {

// A directed line segment as recorded.
struct Segment {
    float x1, y1, x2, y2;
};

// Lets a failed containsSegment print the wanted and the recorded segments as (x1, y1)-(x2, y2).
inline std::ostream& operator<<(std::ostream& os, const Segment& s) {
    return os << "(" << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", " << s.y2 << ")";
}

// The bound is inclusive: a difference equal to the tolerance still counts as near. A NaN
// coordinate is near nothing, as its comparison is false.
inline bool near(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance;
}

// Compares start with start and end with end, so the same line drawn backwards does not match: (0,
// 0)-(1, 0) differs from (1, 0)-(0, 0).
inline bool sameSegment(const Segment& a, const Segment& b, float tolerance = 1e-3F) {
    return near(a.x1, b.x1, tolerance) && near(a.y1, b.y1, tolerance) &&
           near(a.x2, b.x2, tolerance) && near(a.y2, b.y2, tolerance);
}

// Copies the matching operations in drawing order, so the result stays usable after the surface is
// gone.
inline std::vector<SurfaceOp> opsOfKind(const RecordingSurface& s, SurfaceOp::Kind kind) {
    std::vector<SurfaceOp> out;
    for (const SurfaceOp& o : s.ops()) {
        if (o.kind == kind) {
            out.push_back(o);
        }
    }
    return out;
}

// The recorded lines of one colour, in drawing order.
inline std::vector<Segment> linesIn(const RecordingSurface& s, Rgb color) {
    std::vector<Segment> out;
    for (const SurfaceOp& o : s.ops()) {
        if (o.kind == SurfaceOp::Kind::Line && o.color == color) {
            out.push_back({o.x1, o.y1, o.x2, o.y2});
        }
    }
    return out;
}

inline ::testing::AssertionResult containsSegment(const std::vector<Segment>& lines,
                                                  const Segment& wanted, float tolerance = 1e-3F) {
    for (const Segment& l : lines) {
        if (sameSegment(l, wanted, tolerance)) {
            return ::testing::AssertionSuccess();
        }
    }
    // The message lists every candidate, so a near miss shows in the test log; with no lines at
    // all it ends at "among".
    auto failure = ::testing::AssertionFailure() << "no line " << wanted << " among";
    for (const Segment& l : lines) {
        failure << " " << l;
    }
    return failure;
}

} // namespace pellorin::test
