// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/PaperLayout.h"
#include "documents/PaperPlan.h"
#include "layout/State.h"

#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace pellorin {

// What is to go on paper.
struct PaperRequest {
    std::optional<int> scale; // 1:N; nothing fits the plan to the page
    bool fullSize = false;    // tiles at 1:1 (after the sheet, or after a map page)
    bool tileRoom = false;    // full size: the tiles cover the room outline, not the pieces alone
    bool sheet = false;       // the plan sheet with the lanes and parts first
    std::string title;
    std::string date;
    PaperLook look;
};

// The pages worked out before anything is drawn.
struct PagePlan {
    PlanBox plan;  // what goes on paper, plan cm
    int scale = 1; // of the plan on the sheet or the single page
    bool sheet = false;
    int sheetPages = 0;           // the sheet, its continued table and a raised circuit's elevation
    bool single = false;          // one page with the plan, its scale bar and caption
    std::optional<Tiling> tiling; // a map page, then the tiles
    // The tiles printed, as row * columns + column, ascending: those that
    // show something, unless the user picked others. The map shows the rest.
    std::vector<long long> printedTiles;
    int tableLines = 0;

    long long pageCount() const;
    bool printed(int row, int column) const;
};

// Heights on a sheet and a plan page, in mm of the printable area.
inline constexpr double sheetHeaderMm = 28.0;
inline constexpr double sheetLineMm = 4.8;
inline constexpr double planFooterMm = 14.0;
// Round the pieces at full size: the width of their lines, no more.
inline constexpr double tileMarginCm = 1.0;

// Single page or tiles: the plan fits the page at the scale (or is fitted
// to it), otherwise it is tiled at that scale; full size always tiles at 1:1,
// over the pieces (and the room only when asked) with tileMarginCm round
// them. Only tiles that show something are printed.
PagePlan planPages(const State& state, const PaperRequest& request, const PageArea& area);

// "The plan needs 512 pages at this scale; more than 400 are not printed."
std::string tooManyPagesMessage(long long pages);

// Paints the pages of the plan onto a PDF writer or printer, starting on its
// current page; its page layout's paint rectangle is the printable area.
// False when the device cannot be painted on.
bool paintPages(QPagedPaintDevice& device, const State& state, const PaperRequest& request,
                const PagePlan& pages);

// The printable area of a device's page layout.
PageArea deviceArea(const QPagedPaintDevice& device);

} // namespace pellorin
