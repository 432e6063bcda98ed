// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/UnderpassSurface.h"

#include "drawing/DashedSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellorin {
namespace {

// Dashes under a bridge, in plan centimetres.
constexpr float dash = 1.5F;
constexpr float gap = 1.0F;
// How finely a line or an arc is looked at to find where it passes under.
constexpr double step = 0.5;                         // cm along a line
// One degree, so the length of a piece of arc grows with the radius: about 0.35 cm at a radius of
// 20 cm.
constexpr double arcStep = std::numbers::pi / 180.0; // an arc's sweep
constexpr double turn = 2.0 * std::numbers::pi;

// The cross product's sign tells which side of the edge from p to q the point is on. Corners may
// run either way round, since only a change of sign rules the point out. A zero, on an edge's own
// line, decides nothing, so a point on the border counts as inside.
bool inside(const UnderpassSurface::Area& a, double x, double y) {
    // Inside a convex area: on the same side of every edge.
    int sign = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const SurfacePoint& p = a[k];
        const SurfacePoint& q = a[(k + 1) % a.size()];
        const double cross = (static_cast<double>(q.x) - p.x) * (y - p.y) -
                             (static_cast<double>(q.y) - p.y) * (x - p.x);
        const int s = cross > 0.0 ? 1 : cross < 0.0 ? -1 : 0;
        if (s != 0) {
            if (sign != 0 && s != sign) {
                return false;
            }
            sign = s;
        }
    }
    return true;
}

} // namespace

// Compares upright boxes only, so true may still mean that nothing is covered, while false rules
// it out and spares the callers the sampling.
bool UnderpassSurface::near(double left, double bottom, double right, double top) const {
    return std::any_of(areas_.begin(), areas_.end(), [&](const Area& a) {
        const auto [lx, hx] = std::minmax({a[0].x, a[1].x, a[2].x, a[3].x});
        const auto [ly, hy] = std::minmax({a[0].y, a[1].y, a[2].y, a[3].y});
        return lx <= right && hx >= left && ly <= top && hy >= bottom;
    });
}

bool UnderpassSurface::covered(double x, double y) const {
    return std::any_of(areas_.begin(), areas_.end(),
                       [&](const Area& a) { return inside(a, x, y); });
}

void UnderpassSurface::line(float x1, float y1, float x2, float y2, Rgb color) {
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const double length = std::hypot(dx, dy);
    // Written as !(length > 0.0) so that a NaN length is passed on unsplit too, along with a line
    // of no length.
    if (!(length > 0.0) || !std::isfinite(length) ||
        !near(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2))) {
        target_.line(x1, y1, x2, y2, color);
        return;
    }
    // Runs of the line that lie under a bridge or not, each drawn whole.
    const int n = std::clamp(static_cast<int>(std::ceil(length / step)), 1, 10000);
    DashedSurface dashed(target_, color, dash, gap);
    const auto at = [&](double k) {
        return SurfacePoint{static_cast<float>(x1 + dx * k), static_cast<float>(y1 + dy * k)};
    };
    int from = 0;
    // Each piece is judged by its midpoint alone, so a change between solid and dashed falls on a
    // piece's boundary.
    bool under = covered(x1 + dx * 0.5 / n, y1 + dy * 0.5 / n);
    for (int i = 1; i <= n; ++i) {
        // The last turn has no next piece; i == n then gets past the continue and draws the final
        // run.
        const bool next = i < n && covered(x1 + dx * (i + 0.5) / n, y1 + dy * (i + 0.5) / n);
        if (i < n && next == under) {
            continue;
        }
        // The outer ends are the caller's own coordinates, not recomputed ones, so rounding cannot
        // shift them.
        const SurfacePoint a = from == 0 ? SurfacePoint{x1, y1} : at(static_cast<double>(from) / n);
        const SurfacePoint b = i == n ? SurfacePoint{x2, y2} : at(static_cast<double>(i) / n);
        (under ? static_cast<Surface&>(dashed) : target_).line(a.x, a.y, b.x, b.y, color);
        from = i;
        under = next;
    }
}

void UnderpassSurface::circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                              std::optional<float> aspect) {
    // Full circles and ellipses go through undashed, even under a bridge; only circular arcs are
    // split.
    if (!angles || aspect || !(r > 0.0F) || !near(x - r, y - r, x + r, y + r)) {
        target_.circle(x, y, r, color, angles, aspect);
        return;
    }
    double span = static_cast<double>(angles->end) - angles->start;
    // An arc may pass through angle zero: from 6.0 to 0.5 the difference is -5.5, and a full turn
    // more gives 0.783, cut into 45 pieces.
    if (span < 0.0) {
        span += turn;
    }
    const int n = std::clamp(static_cast<int>(std::ceil(span / arcStep)), 1, 3600);
    DashedSurface dashed(target_, color, dash, gap);
    const auto angleAt = [&](double k) {
        // fmod keeps the sign of its first operand, so a negative angle needs a turn added to come
        // out between 0 and a full turn.
        const double a = std::fmod(angles->start + span * k, turn);
        return static_cast<float>(a < 0.0 ? a + turn : a);
    };
    const auto coveredAt = [&](double k) {
        const double a = angles->start + span * k;
        return covered(x + r * std::cos(a), y + r * std::sin(a));
    };
    int from = 0;
    bool under = coveredAt(0.5 / n);
    for (int i = 1; i <= n; ++i) {
        const bool next = i < n && coveredAt((i + 0.5) / n);
        if (i < n && next == under) {
            continue;
        }
        // With equal start and end angles there is one piece, and both are handed on exactly as
        // given.
        const float a = from == 0 ? angles->start : angleAt(static_cast<double>(from) / n);
        const float b = i == n ? angles->end : angleAt(static_cast<double>(i) / n);
        (under ? static_cast<Surface&>(dashed) : target_).arc(x, y, r, color, a, b);
        from = i;
        under = next;
    }
}

} // namespace pellorin
