#include "view/GridAndRoom.h"

#include <cmath>

namespace pellorin {

namespace {

constexpr Rgb gridColor = rgb(64, 64, 64);
// More lines than any picture has pixels only fill it; such a grid is left out.
constexpr double maxGridLines = 10000.0;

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
    if (!std::isfinite(kx0) || !std::isfinite(kx1) || !std::isfinite(ky0) || !std::isfinite(ky1) ||
        kx1 - kx0 > maxGridLines || ky0 - ky1 > maxGridLines) {
        return;
    }
    const auto xFirst = static_cast<long>(kx0);
    const auto xLast = static_cast<long>(kx1);
    const auto yFirst = static_cast<long>(ky0);
    const auto yLast = static_cast<long>(ky1);
    const auto at = [step](long k) { return static_cast<float>(step * static_cast<double>(k)); };

    surface.beginGrid(static_cast<float>(step));
    if (view.gridType == 1) {
        for (long k = xFirst; k <= xLast; ++k) {
            surface.line(at(k), at(yFirst), at(k), at(yLast), gridColor);
        }
        for (long k = yFirst; k >= yLast; --k) {
            surface.line(at(xFirst), at(k), at(xLast), at(k), gridColor);
        }
    } else {
        const auto r =
            static_cast<float>((static_cast<double>(view.viewRight) - view.viewLeft) / 500.0);
        for (long kx = xFirst; kx <= xLast; ++kx) {
            for (long ky = yFirst; ky >= yLast; --ky) {
                surface.circle(at(kx), at(ky), r, gridColor);
            }
        }
    }
    surface.endGrid();
}

} // namespace pellorin
