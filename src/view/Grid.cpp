// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/GridAndRoom.h"

#include <cmath>

namespace pellorin {

namespace {

constexpr Rgb gridColor = rgb(64, 64, 64);
// More lines than any picture has pixels only fill it; such a grid is left out.
constexpr double maxGridLines = 10000.0;
// Lines and dots together: a dot grid of a fine step over a wide window would
// otherwise ask for millions of dots. Beyond it the grid is left out too.
constexpr double maxGridPrimitives = 100000.0;
// Step multiples are counted in integers only where a double holds every
// whole number exactly; beyond that the loop could not advance.
constexpr double maxMultiple = 4503599627370496.0; // 2^52

bool countable(double k) {
    return std::isfinite(k) && std::fabs(k) <= maxMultiple;
}

} // namespace

void draw_Grid(const ViewState& view, Surface& surface) {
    if (view.gridType != 1 && view.gridType != 2) {
        return;
    }
    const double step = static_cast<double>(view.gridStep) * view.unitFactor;
    if (!(step > 0.0)) {
        return;
    }
    // Whole multiples of the step, reaching at least one step beyond each edge.
    const double kx0 = std::floor((view.viewLeft - step) / step);
    const double kx1 = std::floor((view.viewRight + step) / step);
    const double ky0 = std::floor((view.viewTop + step) / step);
    const double ky1 = std::floor((view.viewBottom - step) / step);
    if (!countable(kx0) || !countable(kx1) || !countable(ky0) || !countable(ky1) || kx1 < kx0 ||
        ky0 < ky1) {
        return;
    }
    const double columns = kx1 - kx0 + 1.0;
    const double rows = ky0 - ky1 + 1.0;
    const double primitives = view.gridType == 1 ? columns + rows : columns * rows;
    if (columns > maxGridLines || rows > maxGridLines || primitives > maxGridPrimitives) {
        return;
    }
    const auto xFirst = static_cast<long long>(kx0);
    const auto xLast = static_cast<long long>(kx1);
    const auto yFirst = static_cast<long long>(ky0);
    const auto yLast = static_cast<long long>(ky1);
    const auto at = [step](long long k) {
        return static_cast<float>(step * static_cast<double>(k));
    };

    surface.beginGrid(static_cast<float>(step));
    if (view.gridType == 1) {
        for (long long k = xFirst; k <= xLast; ++k) {
            surface.line(at(k), at(yFirst), at(k), at(yLast), gridColor);
        }
        for (long long k = yFirst; k >= yLast; --k) {
            surface.line(at(xFirst), at(k), at(xLast), at(k), gridColor);
        }
    } else {
        const auto r =
            static_cast<float>((static_cast<double>(view.viewRight) - view.viewLeft) / 500.0);
        for (long long kx = xFirst; kx <= xLast; ++kx) {
            for (long long ky = yFirst; ky >= yLast; --ky) {
                surface.circle(at(kx), at(ky), r, gridColor);
            }
        }
    }
    surface.endGrid();
}

} // namespace pellorin
