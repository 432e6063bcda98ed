// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/Surface.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pellorin {

// One call on a surface with its arguments, as passed.
struct SurfaceOp {
    enum class Kind {
        BackgroundColor,
        TextColor,
        FontSize,
        BackgroundPicture,
        Clear,
        Scale,
        Line,
        Circle,
        Point,
        Text,
    };
    Kind kind = Kind::Clear;
    float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F; // Scale, Line; x1, y1 for Circle, Point
    float r = 0.0F;
    Rgb color = 0; // Line, Circle, BackgroundColor, TextColor; Clear: the background colour
    std::optional<ArcAngles> angles;
    std::optional<float> aspect;
    float size = 0.0F; // FontSize
    std::string text;  // Text
    bool hasPicture = false;
};

// Keeps every operation in order; for tests and the trace output. It keeps
// at most a given number of operations (by default far more than any plan
// needs) and drops the rest, so that no input makes it grow without bound.
class RecordingSurface : public Surface {
public:
    using Surface::circle;

    static constexpr std::size_t defaultMaxOps = 2'000'000;

    explicit RecordingSurface(std::size_t maxOps = defaultMaxOps) : maxOps_(maxOps) {}

    void setBackgroundColor(Rgb color) override;
    void setTextColor(Rgb color) override;
    void setFontSize(float points) override;
    void setBackgroundPicture(const QImage& picture) override;
    void clear() override;
    void scale(float x1, float y1, float x2, float y2) override;
    void line(float x1, float y1, float x2, float y2, Rgb color) override;
    void circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                std::optional<float> aspect) override;
    void point(float x, float y) override;
    void text(const std::string& text) override;
    QImage image() const override { return {}; }

    const std::vector<SurfaceOp>& ops() const { return ops_; }
    // Whether operations were dropped at the limit since the last reset.
    bool overflowed() const { return overflowed_; }
    std::size_t maxOps() const { return maxOps_; }
    void reset() {
        ops_.clear();
        overflowed_ = false;
    }

private:
    void add(const SurfaceOp& o);

    std::size_t maxOps_;
    bool overflowed_ = false;
    std::vector<SurfaceOp> ops_;
    Rgb background_ = 0;
};

} // namespace pellorin
