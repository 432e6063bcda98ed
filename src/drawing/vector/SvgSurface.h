// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/vector/PaperSurface.h"

#include <string>

namespace pellorin {

// Writes SVG text. The user coordinates are plan centimetres with y turned
// down (a plan point (x, y) is (x, -y)), so the viewBox is the plan rectangle
// of the last scale() in centimetres, and the width and height are that
// rectangle's size on paper, in centimetres, so that the picture opens at its
// real size. Lines stay lines, arcs are path arcs, numbers are text.
// Named groups become <g id="...">.
class SvgSurface : public PaperSurface {
public:
    explicit SvgSurface(double mmPerCm);

    using Surface::circle;
    void line(float x1, float y1, float x2, float y2, Rgb color) override;
    void circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                std::optional<float> aspect) override;
    void beginGroup(const std::string& id) override;
    void endGroup() override;

    // The whole SVG file, with what was drawn since the last clear().
    std::string document() const;

private:
    void paintBackground() override;
    void drawDot(double x, double y, double radius, Rgb color) override;
    void drawText(double x, double y, const std::string& text) override;
    void number(double value);
    void coordinates(double x, double y);
    void colorAttribute(const char* name, Rgb color);

    std::string body_;
    bool inGroup_ = false;
};

} // namespace pellorin
