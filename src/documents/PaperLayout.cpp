// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PaperLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace pellorin {

// Works out how a plan goes on paper: sheet size, printable area, scale and page grid. Paper
// lengths are millimetres and plan lengths centimetres, with mmPerCm converting between them at a
// scale. fitScale picks the scale for a single page, while tilePlan takes a scale and returns a
// Tiling, whose tile and covered give plan boxes. Plan y grows upwards, so rows count down from
// the top edge.
double Paper::widthMm() const {
    double w = 210.0;
    double h = 297.0;
    if (size == PaperSize::A3) {
        w = 297.0;
        h = 420.0;
    } else if (size == PaperSize::Letter) {
        w = 215.9;
        h = 279.4;
    }
    return landscape ? h : w;
}

double Paper::heightMm() const {
    // The height is the width of the same sheet turned: upright A4 becomes landscape here and
    // yields 297.
    Paper turned = *this;
    turned.landscape = !landscape;
    return turned.widthMm();
}

std::optional<PaperSize> paperSizeNamed(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "a4") {
        return PaperSize::A4;
    }
    if (lower == "a3") {
        return PaperSize::A3;
    }
    if (lower == "letter") {
        return PaperSize::Letter;
    }
    return std::nullopt;
}

PageArea printableArea(const Paper& paper) {
    return {paper.widthMm() - 2.0 * pageMarginMm, paper.heightMm() - 2.0 * pageMarginMm};
}

PlanBox paperPlanBox(const std::optional<PlanBox>& layout) {
    if (!layout) {
        return {-160.0, -160.0, 160.0, 160.0};
    }
    constexpr double margin = 5.0;
    return {layout->left - margin, layout->bottom - margin, layout->right + margin,
            layout->top + margin};
}

const std::vector<int>& standardScales() {
    static const std::vector<int> scales{1,    2,     5,     10,    20,    25,   50,
                                         100,  200,   250,   500,   1000,  2000, 2500,
                                         5000, 10000, 20000, 50000, 100000};
    return scales;
}

int fitScale(const PlanBox& box, const PageArea& area) {
    // The scales ascend, so the first fit is the largest drawing. A 320 cm square on 190 by 277 mm
    // needs 320 mm at 1:10 but 160 mm at 1:20, so 20 is returned.
    for (const int n : standardScales()) {
        if (box.width() * mmPerCm(n) <= area.widthMm &&
            box.height() * mmPerCm(n) <= area.heightMm) {
            return n;
        }
    }
    return standardScales().back();
}

PlanBox Tiling::tile(int row, int column) const {
    const double l = left + column * stepX;
    const double t = top - row * stepY;
    return {l, t - tileHeight, l + tileWidth, t};
}

PlanBox Tiling::covered() const {
    // The overlap is added once, as the last page reaches that far beyond its step.
    return {left, top - rows * stepY - overlap, left + columns * stepX + overlap, top};
}

namespace {

// Pages along one direction: n pages cover n steps and one overlap.
int pagesAlong(double extentMm, double areaMm, double overlapMm) {
    const double step = areaMm - overlapMm;
    // With 190 mm pages and 10 mm overlap, 370 mm gives 360 / 180 = 2 pages. The small subtraction
    // keeps rounding error from adding a page to an exact fit.
    const double n = std::ceil((extentMm - overlapMm) / step - 1e-9);
    if (!std::isfinite(n) || n < 1.0) {
        return 1;
    }
    // Limited before the cast, since converting a double outside int's range is undefined.
    return static_cast<int>(std::min(n, 1e6));
}

} // namespace

Tiling tilePlan(const PlanBox& box, int scale, const PageArea& area, double overlapMm) {
    const double k = mmPerCm(scale);
    const double areaW = std::max(area.widthMm, overlapMm + 1.0);
    const double areaH = std::max(area.heightMm, overlapMm + 1.0);
    Tiling t;
    t.scale = scale;
    t.columns = pagesAlong(box.width() * k, areaW, overlapMm);
    t.rows = pagesAlong(box.height() * k, areaH, overlapMm);
    t.tileWidth = areaW / k;
    t.tileHeight = areaH / k;
    t.overlap = overlapMm / k;
    t.stepX = t.tileWidth - t.overlap;
    t.stepY = t.tileHeight - t.overlap;
    const double coveredW = t.columns * t.stepX + t.overlap;
    const double coveredH = t.rows * t.stepY + t.overlap;
    // Whole pages cover more than the box, and half the surplus goes on each side: 18 columns
    // covering 325 cm for a 320 cm plan start 2.5 cm left of it.
    t.left = box.left - (coveredW - box.width()) / 2.0;
    t.top = box.top + (coveredH - box.height()) / 2.0;
    return t;
}

} // namespace pellorin
