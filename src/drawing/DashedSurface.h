// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/NullSurface.h"

namespace pellorin {

// Draws lines and arcs onto another surface as dashes in one colour, for
// shapes shown over the plan that are not part of it. Points and text are
// left out; clear, scale and the settings are not passed on, so the picture
// underneath stays as it is.
class DashedSurface : public NullSurface {
public:
    // dash and gap in plan units along the line or arc.
    DashedSurface(Surface& target, Rgb color, float dash = 3.0F, float gap = 2.0F)
        : target_(target), color_(color), dash_(dash), gap_(gap) {}

    using Surface::circle;
    void line(float x1, float y1, float x2, float y2, Rgb color) override;
    void circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                std::optional<float> aspect) override;
    QImage image() const override { return target_.image(); }

private:
    Surface& target_;
    Rgb color_;
    float dash_;
    float gap_;
};

} // namespace pellorin
