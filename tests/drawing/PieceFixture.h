#pragma once

#include "drawing/PieceRoutines.h"
#include "drawing/RecordingSurface.h"
#include "support/RecordedOps.h"
#include "support/TestState.h"

#include <gtest/gtest.h>
#include <memory>

namespace pellorin::test {

// A started program with the pen at the origin heading up the plan.
class PieceFixture : public ::testing::Test {
protected:
    static constexpr Rgb outlineColor = rgb(10, 20, 30);

    std::unique_ptr<State> state = makeState();
    RecordingSurface surface;

    void SetUp() override { penAt(0.0F, 0.0F, 0.0F); }

    void penAt(float x, float y, float angle) {
        state->pen.penX = x;
        state->pen.penY = y;
        state->pen.penAngle = angle;
        state->pen.penColor = outlineColor;
    }

    Rgb railColor() const { return state->colors.colorRail; }
    std::vector<Segment> rails() const { return linesIn(surface, railColor()); }
    std::vector<Segment> outline() const { return linesIn(surface, outlineColor); }
};

} // namespace pellorin::test
