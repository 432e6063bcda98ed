// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/DashedSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellorin {

namespace {

// Cuts lines and arcs into dashes by walking along them in steps of dash plus gap and sending each
// dash to the target in the stored colour, whatever colour the caller passed. Both walks begin
// with a dash and shorten the last one at the end. Arcs are walked in radians, so the plan lengths
// are first divided by the radius.
constexpr double turn = 2.0 * std::numbers::pi;

// fmod keeps the sign of its input, so -0.5 needs a turn added and becomes about 5.78.
float inOneTurn(double a) {
    const double r = std::fmod(a, turn);
    return static_cast<float>(r < 0.0 ? r + turn : r);
}

} // namespace

void DashedSurface::line(float x1, float y1, float x2, float y2, Rgb) {
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const double length = std::hypot(dx, dy);
    const double period = static_cast<double>(dash_) + gap_;
    // Written as negated comparisons so that NaN is caught too; a period of zero would never
    // advance the loop.
    if (!(length > 0.0) || !(period > 0.0) || !std::isfinite(length)) {
        return;
    }
    // With length 12, dash 3 and gap 2 the dashes are 0 to 3, 5 to 8 and 10 to 12.
    for (double from = 0.0; from < length; from += period) {
        const double to = std::min(length, from + dash_);
        target_.line(static_cast<float>(x1 + dx * from / length),
                     static_cast<float>(y1 + dy * from / length),
                     static_cast<float>(x1 + dx * to / length),
                     static_cast<float>(y1 + dy * to / length), color_);
    }
}

void DashedSurface::circle(float x, float y, float r, Rgb, std::optional<ArcAngles> angles,
                           std::optional<float> aspect) {
    // Full circles and ellipses pass through undashed; the radius test also keeps the divisions
    // below from dividing by zero.
    if (!angles || aspect || !(r > 0.0F)) {
        target_.circle(x, y, r, color_, angles, aspect);
        return;
    }
    double span = static_cast<double>(angles->end) - angles->start;
    // An end below the start means an arc through 0: 6.0 to 0.5 spans about 0.78.
    if (span < 0.0) {
        span += turn;
    }
    const double dash = dash_ / static_cast<double>(r);
    const double period = (static_cast<double>(dash_) + gap_) / r;
    if (!(period > 0.0) || !std::isfinite(span)) {
        return;
    }
    for (double from = 0.0; from < span; from += period) {
        const double to = std::min(span, from + dash);
        // A dash lying across angle 0 gets an end below its start, which a surface draws through
        // 0.
        target_.arc(x, y, r, color_, inOneTurn(angles->start + from),
                    inOneTurn(angles->start + to));
    }
}

} // namespace pellorin
