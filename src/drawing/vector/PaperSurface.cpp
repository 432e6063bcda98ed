// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/vector/PaperSurface.h"

namespace pellorin {

void PaperSurface::scale(float x1, float y1, float x2, float y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    textX_ = x1;
    textY_ = y1;
}

void PaperSurface::clear() {
    textX_ = x1_;
    textY_ = y1_;
    paintBackground();
}

void PaperSurface::point(float x, float y) {
    drawDot(x, y, dotMm / 2.0 / mmPerCm_, textColor_);
    textX_ = x;
    textY_ = y;
}

void PaperSurface::text(const std::string& text) {
    if (!text.empty()) {
        drawText(textX_, textY_, text);
    }
    // The next line starts at the left edge, one line lower (y up or down).
    const double line = lineEm * fontSize_ * cmPerPoint();
    textX_ = x1_;
    textY_ += y1_ > y2_ ? -line : line;
}

} // namespace pellorin
