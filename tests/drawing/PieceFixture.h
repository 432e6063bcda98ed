// SPDX-License-Identifier: GPL-3.0-or-later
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

    // Where the next piece starts, and the number anchor of the last one.
    struct Pen {
        float penX = 0.0F;
        float penY = 0.0F;
        float penAngle = 0.0F;
        float labelX = 0.0F;
        float labelY = 0.0F;
    };

    std::unique_ptr<State> state = makeState();
    RecordingSurface surface;
    Pen pen;

    void SetUp() override { penAt(0.0F, 0.0F, 0.0F); }

    void penAt(float x, float y, float angle) {
        pen.penX = x;
        pen.penY = y;
        pen.penAngle = angle;
    }

    PieceContext context() const { return {state->colors}; }

    // Draws element `index` of track 1 as the piece `code`, laid after the
    // track's element before it, and moves the pen on; false, with the pen
    // kept, for a code no system has.
    bool draw(std::string_view code, std::int16_t index) {
        const PieceTable& c = state->catalogue;
        const PieceRecord* row = c.row(code);
        const PieceRecord* before = index > 0 ? c.row(state->document.code(0, index - 1)) : nullptr;
        const LaidElement e = layNext(row, index, {pen.penX, pen.penY, pen.penAngle}, before);
        drawLaid(e, outlineColor, context(), surface);
        if (row == nullptr) {
            return false;
        }
        pen = {e.end.x, e.end.y, e.end.angle, e.labelX, e.labelY};
        return true;
    }

    Rgb railColor() const { return state->colors.colorRail; }
    std::vector<Segment> rails() const { return linesIn(surface, railColor()); }
    std::vector<Segment> outline() const { return linesIn(surface, outlineColor); }
};

} // namespace pellorin::test
