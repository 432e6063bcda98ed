// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/ColorPalette.h"

namespace pellorin {

// Clears the surface to the background colour, sets a scale of 60 by 60 units, then draws the
// track colours as level lines from a table of heights, which are in those units.
void drawColorPreview(const Colors& colors, Surface& surface) {
    surface.setBackgroundColor(colors.colorBackground);
    surface.clear();
    surface.scale(0.0F, 60.0F, 60.0F, 0.0F);
    const struct {
        float y;
        Rgb color;
    } lines[] = {
        {7.0F, colors.colorRail},      {17.0F, colors.colorNonOwned}, {27.0F, colors.colorOwned},
        {37.0F, colors.colorInactive}, {47.0F, colors.colorActive},
    };
    for (const auto& l : lines) {
        surface.line(5.0F, l.y, 55.0F, l.y, l.color);
    }
}

} // namespace pellorin
