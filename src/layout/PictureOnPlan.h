// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pellorin {

// Where a background picture lies when it is drawn to scale: its top-left
// corner on the plan and the plan width it covers, in centimetres. Its
// height follows from the picture's proportions.
struct PictureOnPlan {
    float left = 0.0F;
    float top = 0.0F;
    float width = 0.0F;

    bool operator==(const PictureOnPlan&) const = default;
};

} // namespace pellorin
