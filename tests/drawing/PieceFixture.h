#pragma once

#include "drawing/PieceRoutines.h"
#include "drawing/RecordingSurface.h"
#include "support/RecordedOps.h"
#include "support/TestState.h"

#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace pellorin::test {

// A started program with the pen at the origin heading up the plan; pieces are
// drawn as elements of track 1.
class PieceFixture : public ::testing::Test {
protected:
    static constexpr Rgb outlineColor = rgb(10, 20, 30);

    std::unique_ptr<State> state = makeState();
    RecordingSurface surface;
    PenState pen;

    void SetUp() override { penAt(0.0F, 0.0F, 0.0F); }

    void penAt(float x, float y, float angle) {
        pen.penX = x;
        pen.penY = y;
        pen.penAngle = angle;
        pen.penColor = outlineColor;
    }

    PieceContext context() const {
        return {state->catalogue, state->document, state->colors, state->session.numbersShown, 0};
    }

    // Draws element `index` with the routine of `code` and moves the pen on;
    // false, with the pen kept, for a code without a routine.
    bool draw(std::string_view code, std::int16_t index) {
        const auto moved = drawPiece(pen, context(), surface, code, index);
        if (moved) {
            pen = *moved;
        }
        return moved.has_value();
    }

    Rgb railColor() const { return state->colors.colorRail; }
    std::vector<Segment> rails() const { return linesIn(surface, railColor()); }
    std::vector<Segment> outline() const { return linesIn(surface, outlineColor); }
};

} // namespace pellorin::test
