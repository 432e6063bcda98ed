// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/Surface.h"

#include <array>
#include <vector>

namespace pellorin {

// Draws onto another surface, with the lines and arcs that pass under a
// bridge dashed: inside any of the given convex four-cornered areas (the
// parts of higher pieces), solid elsewhere. Everything else is passed on
// as it is.
class UnderpassSurface : public Surface {
public:
    using Area = std::array<SurfacePoint, 4>;
    UnderpassSurface(Surface& target, std::vector<Area> areas)
        : target_(target), areas_(std::move(areas)) {}

    using Surface::circle;
    void setBackgroundColor(Rgb color) override { target_.setBackgroundColor(color); }
    void setTextColor(Rgb color) override { target_.setTextColor(color); }
    void setFontSize(float points) override { target_.setFontSize(points); }
    void setBackgroundPicture(const QImage& picture) override {
        target_.setBackgroundPicture(picture);
    }
    void clear() override { target_.clear(); }
    void scale(float x1, float y1, float x2, float y2) override { target_.scale(x1, y1, x2, y2); }
    void line(float x1, float y1, float x2, float y2, Rgb color) override;
    void circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                std::optional<float> aspect) override;
    void markArea(std::span<const SurfacePoint> corners, Rgb color) override {
        target_.markArea(corners, color);
    }
    void point(float x, float y) override { target_.point(x, y); }
    void text(const std::string& text) override { target_.text(text); }
    QImage image() const override { return target_.image(); }
    std::optional<SurfaceSize> textSize(const std::string& text) override {
        return target_.textSize(text);
    }
    void beginCurrent() override { target_.beginCurrent(); }
    void endCurrent() override { target_.endCurrent(); }

private:
    bool covered(double x, double y) const;
    // Whether any area may reach into the box.
    bool near(double left, double bottom, double right, double top) const;

    Surface& target_;
    std::vector<Area> areas_;
};

} // namespace pellorin
