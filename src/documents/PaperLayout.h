// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "view/ZoomToFit.h"

#include <optional>
#include <string_view>
#include <vector>

namespace pellorin {

enum class PaperSize { A4, A3, Letter };

struct Paper {
    PaperSize size = PaperSize::A4;
    bool landscape = false;

    double widthMm() const;
    double heightMm() const;
};

// "a4", "a3" or "letter" (in any case); nothing for another name.
std::optional<PaperSize> paperSizeNamed(std::string_view name);

// The printable area of a page: the paper less a margin all round.
inline constexpr double pageMarginMm = 10.0;
// How far neighbouring tiles of a full-size plan overlap.
inline constexpr double tileOverlapMm = 10.0;
// More pages than this are not printed without asking, nor written by the
// command-line tool.
inline constexpr int maxPaperPages = 400;
// Beyond this even the window does not offer to print: hours of output that
// no one means to tape together.
inline constexpr int maxPaperPagesAsked = 5000;

struct PageArea {
    double widthMm = 0.0;
    double heightMm = 0.0;
};
PageArea printableArea(const Paper& paper);

// The plan that goes on paper: the layout's extent with a margin of 5 cm,
// or, for an empty layout, the 320 cm square of a new project.
PlanBox paperPlanBox(const std::optional<PlanBox>& layout);

// Ratios 1:N offered and chosen for plans on paper, largest first.
const std::vector<int>& standardScales();

// Fit to page: the largest standard ratio at which the box fits the area
// (the smallest N); the smallest ratio when even that does not fit.
int fitScale(const PlanBox& box, const PageArea& area);

// Millimetres on paper per centimetre of plan at 1:N.
inline double mmPerCm(int scale) {
    return 10.0 / scale;
}

// A plan cut into pages at 1:N: columns from left to right, rows from the
// top, each page showing the printable area's worth of plan, neighbours
// overlapping by the overlap, the whole centred on the plan.
struct Tiling {
    int scale = 1;
    int columns = 1;
    int rows = 1;
    double left = 0.0;      // plan cm, of the first column's tile
    double top = 0.0;       // plan cm, of the first row's tile
    double tileWidth = 0.0; // plan cm one page shows
    double tileHeight = 0.0;
    double stepX = 0.0; // plan cm from one column to the next
    double stepY = 0.0;
    double overlap = 0.0; // plan cm

    long long tilePages() const { return static_cast<long long>(columns) * rows; }
    // The plan a page shows; row 0 is the top row.
    PlanBox tile(int row, int column) const;
    // The plan all the pages show together.
    PlanBox covered() const;
};

// The tiling of the box at 1:N on pages of that area. An area not larger
// than the overlap counts as one overlap plus a millimetre, so the count
// stays finite.
Tiling tilePlan(const PlanBox& box, int scale, const PageArea& area, double overlapMm);

} // namespace pellorin
