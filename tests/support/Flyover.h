// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/TestState.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace pellorin::test {

// Track 1 a straight up the plan from (0, 0); track 2 climbs to `top` on a
// straight and crosses over track 1 on the next, flat at that height.
inline std::unique_ptr<State> rampOver(float top) {
    auto s = makeState();
    addPieces(*s, {"C160"});
    selectTrack(s->session.selection, 1);
    addPieces(*s, {"C160", "C160"});
    Document& d = s->document;
    d.startX[1] = -45.0F;
    d.startY[1] = 25.0F;
    d.startAngle[1] = static_cast<float>(1.5 * std::numbers::pi);
    d.setHeight(1, 0, top);
    d.setHeight(1, 1, top);
    return s;
}

} // namespace pellorin::test
