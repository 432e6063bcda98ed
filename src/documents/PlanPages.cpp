// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PlanPages.h"

#include "documents/ElevationPicture.h"
#include "documents/PaperPlanDrawing.h"
#include "documents/PlanSheet.h"
#include "documents/TileContents.h"
#include "drawing/vector/PainterSurface.h"
#include "redraw/OverlapMarks.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <optional>

namespace pellorin {
namespace {

// Decides how a plan is spread over sheets of paper and paints those sheets. planPages() chooses
// between the plan sheet, a single page and tiles, and fixes the scale; paintPages() then lets a
// PagePainter follow that PagePlan page by page. The two halves repeat some sums, such as the
// split of the sheet between plan and table, and these must stay equal or the page count will not
// match what is painted. Positions are reckoned in millimetres and turned into device units at the
// last moment.
double textPixels(double points, double unitsPerMm) {
    return points * 25.4 / 72.0 * unitsPerMm;
}

QFont paperFont(double points, double unitsPerMm, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Sized in device units, so that text keeps its size on paper at any resolution: 10 points at
    // 1200 dpi give 10 / 72 * 1200, rounded to 167. At least 1, since Qt takes no pixel size of
    // zero.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(textPixels(points, unitsPerMm)))));
    font.setBold(bold);
    return font;
}

// A length of plan that makes a bar of 20 to 100 mm: 1, 2 or 5 times a power of ten.
double scaleBarLength(int scale) {
    const double k = mmPerCm(scale);
    double best = 1.0;
    // Lengths are tried in rising order and the last that fits stays. With k = 0.3 mm per cm, 200
    // cm makes 60 mm and 500 cm would make 150 mm, so the result is 200.
    for (double decade = 0.01; decade <= 1e7; decade *= 10.0) {
        for (const double m : {1.0, 2.0, 5.0}) {
            if (m * decade * k <= 100.0) {
                best = m * decade;
            }
        }
    }
    return best;
}

std::string lengthText(double cm) {
    const auto plain = [](double v) {
        std::string s = std::to_string(v);
        // std::to_string always writes six decimals. Zeros are cut only back to the point, which
        // then goes too: 50 becomes "50.000000", "50." and "50", while 250 cm becomes "2.5 m".
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') {
            s.pop_back();
        }
        return s;
    };
    return cm >= 100.0 ? plain(cm / 100.0) + " m" : plain(cm) + " cm";
}

double unitsPerMm(const QPagedPaintDevice& device) {
    return device.logicalDpiX() / 25.4;
}

// Paints one PagePlan on one device. It keeps references only, so the device, state, request and
// pages must outlive it, and paint() has to run first, since it sets the units and the page area
// the other methods reckon with.
class PagePainter {
public:
    PagePainter(QPagedPaintDevice& device, const State& state, const PaperRequest& request,
                const PagePlan& pages)
        : device_(device), state_(state), request_(request), pages_(pages) {}

    bool paint() {
        // Starting the painter also opens the first page, which is why nextPage() adds none on its
        // first call.
        if (!painter_.begin(&device_)) {
            return false;
        }
        // From the resolution, not from the page's paint rectangle in pixels:
        // Qt rounds that through whole points, which would stretch the plan
        // by up to a part in a thousand.
        unitsPerMm_ = unitsPerMm(device_);
        area_ = QRectF(0.0, 0.0, device_.width(), device_.height());
        if (pages_.sheet) {
            paintSheet();
        } else if (pages_.single) {
            paintSingle();
        }
        // Not an else branch: a plan sheet can be followed by tiles, which then come after it with
        // their map in front.
        if (pages_.tiling) {
            paintMap();
            const Tiling& t = *pages_.tiling;
            for (const long long index : pages_.printedTiles) {
                // A tile's index counts along the rows: with 4 columns, index 6 is row 1, column
                // 2, both from 0.
                paintTile(static_cast<int>(index / t.columns), static_cast<int>(index % t.columns));
            }
        }
        return painter_.end();
    }

private:
    double mm(double v) const { return v * unitsPerMm_; }

    void nextPage() {
        if (!first_) {
            device_.newPage();
        }
        first_ = false;
    }

    // The plan at 1:N centred in the rectangle (device units), with the
    // overlapping pieces marked when `marks`.
    void paintPlanCentred(const QRectF& rect, int scale, bool marks = false) {
        const PlanBox& box = pages_.plan;
        const double k = mmPerCm(scale);
        // A plan larger than the rectangle is cut to it, not shrunk, so the scale stays true.
        const double w = std::min(rect.width(), mm(box.width() * k));
        const double h = std::min(rect.height(), mm(box.height() * k));
        const QRectF target(rect.center().x() - w / 2.0, rect.center().y() - h / 2.0, w, h);
        const double cx = (box.left + box.right) / 2.0;
        const double cy = (box.bottom + box.top) / 2.0;
        // Back from device units to plan centimetres, so the window covers just what the target
        // can show. At 1 mm per cm, a 300 cm plan in a 200 mm rectangle gives a half width of 100
        // cm and loses 50 cm on each side.
        const double halfW = w / unitsPerMm_ / k / 2.0;
        const double halfH = h / unitsPerMm_ / k / 2.0;
        paintPlan(target, {cx - halfW, cy - halfH, cx + halfW, cy + halfH}, scale, marks);
    }

    // The target's size must be the window's size at this scale; the callers work out one from the
    // other.
    void paintPlan(const QRectF& target, const PlanBox& window, int scale, bool marks = false) {
        PainterSurface surface(painter_, target, unitsPerMm_, mmPerCm(scale));
        // Laid out once for all the pages.
        if (!drawing_) {
            drawing_.emplace(state_, request_.look);
        }
        drawing_->draw(surface, window);
        if (marks) {
            const OverlapReport report = findOverlaps(state_.catalogue, state_.document);
            // Drawn after the plan so the marks lie on top, in a colour taken from the same set
            // the tracks were drawn in.
            drawOverlapMarks(
                markedOutlines(state_.catalogue, state_.document, report), surface,
                overlapMarkColor(request_.look.screenColours ? state_.colors : paperColors()));
        }
    }

    // The point is the left end of the text's baseline, not its top corner, so the letters stand
    // above it.
    void text(const QPointF& at, const std::string& s, double points, bool bold = false) {
        painter_.setFont(paperFont(points, unitsPerMm_, bold));
        painter_.setPen(Qt::black);
        painter_.drawText(at, QString::fromStdString(s));
    }

    // The bar with its left end at `at` (device units, the bar's bottom).
    void scaleBar(const QPointF& at, int scale) {
        const double length = scaleBarLength(scale);
        const double barMm = length * mmPerCm(scale);
        const double height = mm(2.0);
        painter_.setPen(QPen(Qt::black, mm(0.2)));
        // Four equal parts, black and white in turn; the outline makes the white ones visible on
        // the paper.
        for (int i = 0; i < 4; ++i) {
            const QRectF part(at.x() + mm(barMm * i / 4.0), at.y() - height, mm(barMm / 4.0),
                              height);
            painter_.fillRect(part, i % 2 == 0 ? Qt::black : Qt::white);
            painter_.drawRect(part);
        }
        text(QPointF(at.x(), at.y() + mm(4.0)), "0", 8.0);
        // Moved 3 mm to the left so that the text stands under the end of the bar rather than
        // beyond it.
        text(QPointF(at.x() + mm(barMm) - mm(3.0), at.y() + mm(4.0)), lengthText(length), 8.0);
    }

    void paintSheet() {
        nextPage();
        const PlanSheet sheet = planSheet(state_, request_.title, request_.date, pages_.scale);
        text(QPointF(0.0, mm(7.0)), sheet.title, 16.0, true);
        text(QPointF(0.0, mm(13.0)), sheet.date + "    Scale " + sheet.scale, 10.0);
        scaleBar(QPointF(area_.width() - mm(110.0), mm(12.0)), pages_.scale);
        const std::vector<std::string> lines = sheet.lines();
        const double tableMm = static_cast<double>(lines.size()) * sheetLineMm;
        const double areaMm = area_.height() / unitsPerMm_;
        // The plan gets what the header and the table leave, but at least half the page; a longer
        // table runs on to further pages. planPages() uses the same formula to choose the scale.
        const double planMm = std::max(areaMm / 2.0, areaMm - sheetHeaderMm - tableMm);
        paintPlanCentred(QRectF(0.0, mm(sheetHeaderMm - 6.0), area_.width(), mm(planMm)),
                         pages_.scale, true);
        double y = sheetHeaderMm - 6.0 + planMm + sheetLineMm;
        for (const std::string& line : lines) {
            // Further pages have no header, so their first line stands one line height from the
            // top. The number of pages made here has to agree with sheetPages.
            if (y > areaMm) {
                nextPage();
                y = sheetLineMm;
            }
            text(QPointF(0.0, mm(y)), line, 10.0);
            y += sheetLineMm;
        }
        if (state_.document.hasHeights()) {
            paintElevationPage();
        }
    }

    // The heights of a raised circuit, as Circuit > Elevation shows them.
    void paintElevationPage() {
        nextPage();
        text(QPointF(0.0, mm(7.0)), request_.title + ": elevation", 16.0, true);
        const QRectF picture(0.0, mm(12.0), area_.width(), area_.height() - mm(12.0));
        PainterSurface surface(painter_, picture, unitsPerMm_, 1.0);
        // The size is given in millimetres, hence the division by unitsPerMm_.
        drawElevation(surface, static_cast<float>(picture.width() / unitsPerMm_),
                      static_cast<float>(picture.height() / unitsPerMm_),
                      elevationProfiles(state_.catalogue, state_.document),
                      elevationLook(state_.session.view));
    }

    void paintSingle() {
        nextPage();
        const double footer = mm(planFooterMm);
        // Leaves out the same footer height as planPages() does when it tests the fit, so a plan
        // found to fit is not cut here.
        paintPlanCentred(QRectF(0.0, 0.0, area_.width(), area_.height() - footer), pages_.scale);
        scaleBar(QPointF(0.0, area_.height() - mm(6.0)), pages_.scale);
        text(QPointF(mm(110.0), area_.height() - mm(4.0)),
             request_.title + "    Scale " + scaleText(pages_.scale), 9.0);
    }

    void paintMap() {
        nextPage();
        const Tiling& t = *pages_.tiling;
        const PlanBox all = t.covered();
        const double headerMm = 12.0;
        const PageArea room{area_.width() / unitsPerMm_, area_.height() / unitsPerMm_ - headerMm};
        // The scale of the map itself, chosen so that all tiles fit under the header; t.scale is
        // the one the tiles are printed at.
        const int scale = fitScale(all, room);
        const auto printed = static_cast<long long>(pages_.printedTiles.size());
        std::string header = request_.title + ": ";
        // Gives "6 of 12 pages" when some tiles are left out, and just "12 pages" otherwise.
        if (printed < t.tilePages()) {
            header += std::to_string(printed) + " of ";
        }
        header +=
            std::to_string(t.tilePages()) + " pages at " + scaleText(t.scale) + ", " +
            std::to_string(t.rows) + " rows of " + std::to_string(t.columns) + ", overlapping by " +
            std::to_string(static_cast<int>(std::lround(t.overlap * mmPerCm(t.scale)))) + " mm";
        if (printed < t.tilePages()) {
            header += "; those in grey are not printed";
        }
        text(QPointF(0.0, mm(6.0)), header, 10.0);
        const double k = mmPerCm(scale);
        const double w = mm(all.width() * k);
        const double h = mm(all.height() * k);
        const QRectF target((area_.width() - w) / 2.0, mm(headerMm), w, h);
        paintPlan(target, all, scale);
        const auto rectOf = [&](int r, int c) {
            const PlanBox tile = t.tile(r, c);
            // Plan heights grow upwards and page positions downwards, so the top is measured down
            // from the top of the whole area.
            return QRectF(target.left() + mm((tile.left - all.left) * k),
                          target.top() + mm((all.top - tile.top) * k), mm(tile.width() * k),
                          mm(tile.height() * k));
        };
        painter_.setBrush(Qt::NoBrush);
        // The pages left out, where there are few enough to draw.
        if (t.tilePages() <= maxPaperPagesAsked) {
            painter_.setPen(QPen(QColor(160, 160, 160), mm(0.2), Qt::DashLine));
            for (int r = 0; r < t.rows; ++r) {
                for (int c = 0; c < t.columns; ++c) {
                    if (!pages_.printed(r, c)) {
                        painter_.drawRect(rectOf(r, c));
                    }
                }
            }
        }
        painter_.setFont(paperFont(7.0, unitsPerMm_));
        // Drawn after the grey outlines, because neighbouring tiles overlap and the printed ones
        // should stay on top.
        for (const long long index : pages_.printedTiles) {
            const int r = static_cast<int>(index / t.columns);
            const int c = static_cast<int>(index % t.columns);
            const QRectF rect = rectOf(r, c);
            painter_.setPen(QPen(QColor(200, 0, 0), mm(0.3)));
            painter_.drawRect(rect);
            painter_.setPen(QColor(200, 0, 0));
            painter_.drawText(rect.adjusted(mm(1.0), mm(1.0), 0.0, 0.0),
                              Qt::AlignLeft | Qt::AlignTop,
                              QString::fromStdString(tileLabel(r, c)));
        }
    }

    // Rows and columns are counted from 1 on paper: row 0, column 2 is "1-3". The map and the
    // tiles share this form, so that a sheet can be found on the map.
    static std::string tileLabel(int row, int column) {
        return std::to_string(row + 1) + "-" + std::to_string(column + 1);
    }

    void cross(double x, double y) {
        const double arm = mm(4.0);
        painter_.drawLine(QPointF(x - arm, y), QPointF(x + arm, y));
        painter_.drawLine(QPointF(x, y - arm), QPointF(x, y + arm));
    }

    void paintTile(int row, int column) {
        nextPage();
        const Tiling& t = *pages_.tiling;
        const PlanBox tile = t.tile(row, column);
        const double k = mmPerCm(t.scale);
        const QRectF target(0.0, 0.0, mm(tile.width() * k), mm(tile.height() * k));
        paintPlan(target, tile, t.scale);
        // Marks in the middle of every overlap strip: the neighbour's marks
        // fall on the same plan points, so the sheets line up on them.
        painter_.setPen(QPen(Qt::black, mm(0.2)));
        // Half the width of the overlap strip, in device units, which puts the marks on its middle
        // line.
        const double half = mm(t.overlap * k / 2.0);
        const std::array<double, 3> xs{half, target.width() / 2.0, target.width() - half};
        const std::array<double, 3> ys{half, target.height() / 2.0, target.height() - half};
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < 3; ++j) {
                // Leaves out the centre of the sheet, so that eight crosses are drawn, at the
                // corners and the middles of the edges.
                if (i != 1 || j != 1) {
                    cross(xs[i], ys[j]);
                }
            }
        }
        text(QPointF(half + mm(5.0), half + mm(1.5)),
             "Row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + " (" +
                 tileLabel(row, column) + " of " + std::to_string(t.rows) + " x " +
                 std::to_string(t.columns) + ")",
             8.0);
        // Beside the middle mark of each edge, the page that joins there.
        const double midX = target.width() / 2.0;
        const double midY = target.height() / 2.0;
        // The gap of 5 mm clears the 4 mm arm of the cross beside the label. The labels for left
        // and right stand above that arm instead, ending 1 mm over it.
        const double gap = mm(5.0);
        const double line = mm(5.0);
        const struct Edge {
            int dr, dc;
            const char* arrow;
            QRectF box;
        } edges[] = {
            {-1, 0, "\u2191", QRectF(midX + gap, half - line / 2.0, midX - 2.0 * gap, line)},
            {1, 0, "\u2193",
             QRectF(midX + gap, target.height() - half - line / 2.0, midX - 2.0 * gap, line)},
            {0, -1, "\u2190", QRectF(half + gap, midY - line - mm(1.0), midX - half, line)},
            {0, 1, "\u2192", QRectF(midX, midY - line - mm(1.0), midX - half - gap, line)},
        };
        painter_.setFont(paperFont(8.0, unitsPerMm_));
        painter_.setPen(Qt::black);
        for (const Edge& e : edges) {
            const int r = row + e.dr;
            const int c = column + e.dc;
            // The range is tested before printed() is asked, since an index made from a column
            // outside the grid can belong to another tile: with 4 columns, row 1 and column -1
            // give 3, the last tile of row 0. A neighbour that is not printed gets no label
            // either.
            if (r < 0 || c < 0 || r >= t.rows || c >= t.columns || !pages_.printed(r, c)) {
                continue;
            }
            // The arrow points off the page, on the side of the edge.
            const bool right = e.dc > 0;
            const std::string label = right ? tileLabel(r, c) + " " + e.arrow
                                            : std::string(e.arrow) + " " + tileLabel(r, c);
            painter_.drawText(e.box, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                              QString::fromStdString(label));
        }
    }

    QPagedPaintDevice& device_;
    const State& state_;
    const PaperRequest& request_;
    const PagePlan& pages_;
    QPainter painter_;
    double unitsPerMm_ = 1.0;
    QRectF area_;
    bool first_ = true;
    // Empty until the first plan is painted, then used again for the map and each tile, which
    // differ only in window and scale.
    std::optional<PaperPlanDrawing> drawing_;
};

} // namespace

long long PagePlan::pageCount() const {
    long long n = sheet ? sheetPages : (single ? 1 : 0);
    // The extra page is the map in front of the tiles: a sheet of 2 pages with 6 printed tiles
    // makes 2 + 1 + 6 = 9.
    if (tiling) {
        n += 1 + static_cast<long long>(printedTiles.size());
    }
    return n;
}

bool PagePlan::printed(int row, int column) const {
    // The search needs printedTiles in rising order. The row is widened before it is multiplied,
    // so that a very large grid does not overflow an int.
    return tiling && std::binary_search(printedTiles.begin(), printedTiles.end(),
                                        static_cast<long long>(row) * tiling->columns + column);
}

namespace {

// Full size tiles the pieces alone unless asked for the room; a layout
// without pieces is tiled as a scale would tile it.
PlanBox fullSizeBox(const State& state, const PaperRequest& request, const PlanBox& plan) {
    if (request.tileRoom) {
        return plan;
    }
    const auto pieces = piecesBounds(state.catalogue, state.document);
    if (!pieces) {
        return plan;
    }
    // The order is left, bottom, right, top, and the margin widens the box on all four sides.
    return {pieces->left - tileMarginCm, pieces->bottom - tileMarginCm,
            pieces->right + tileMarginCm, pieces->top + tileMarginCm};
}

void tile(PagePlan& pages, const State& state, const PlanBox& box, int scale, const PageArea& area,
          bool room) {
    // The tiling has to be stored first, because tilesShowing() picks the tiles to print from it.
    pages.tiling = tilePlan(box, scale, area, tileOverlapMm);
    pages.printedTiles = tilesShowing(state, *pages.tiling, room);
}

} // namespace

PagePlan planPages(const State& state, const PaperRequest& request, const PageArea& area) {
    PagePlan pages;
    // Kept in the result, since the painter centres the plan in the page by the same box.
    pages.plan = paperPlanBox(layoutBounds(state.catalogue, state.document));
    const PlanBox& box = pages.plan;
    const auto fits = [&](int scale, const PageArea& room) {
        return box.width() * mmPerCm(scale) <= room.widthMm &&
               box.height() * mmPerCm(scale) <= room.heightMm;
    };
    if (request.sheet) {
        pages.sheet = true;
        // Made only to count the table's lines. The real scale is not known yet, as it depends on
        // the room those lines leave, so 1 is passed.
        const PlanSheet sheet = planSheet(state, request.title, request.date, 1);
        pages.tableLines = static_cast<int>(sheet.lines().size());
        const double tableMm = pages.tableLines * sheetLineMm;
        const double planMm =
            std::max(area.heightMm / 2.0, area.heightMm - sheetHeaderMm - tableMm);
        const PageArea room{area.widthMm, planMm};
        // A requested scale is used on the sheet only if the plan fits at it; otherwise the sheet
        // shows the plan as large as fits, and the requested scale is met by tiles further down.
        pages.scale =
            request.scale && fits(*request.scale, room) ? *request.scale : fitScale(box, room);
        // The height left for the table under the plan on the first page. If that is 40 mm and the
        // table needs 100 mm, 60 mm remain; with 250 mm usable on a further page, ceil(60 / 250)
        // adds one page.
        const double below = area.heightMm - (sheetHeaderMm - 6.0 + planMm + sheetLineMm);
        const double rest = tableMm - std::max(0.0, below);
        pages.sheetPages =
            1 +
            (rest > 0.0 ? static_cast<int>(std::ceil(rest / (area.heightMm - sheetLineMm))) : 0) +
            (state.document.hasHeights() ? 1 : 0); // the elevation
        // Full size goes before a requested scale when both are set.
        if (request.fullSize) {
            tile(pages, state, fullSizeBox(state, request, box), 1, area, request.tileRoom);
        } else if (request.scale && *request.scale != pages.scale) {
            tile(pages, state, box, *request.scale, area, true);
        }
        return pages;
    }
    const PageArea room{area.widthMm, area.heightMm - planFooterMm};
    if (request.fullSize) {
        pages.scale = 1;
        // Tiles get the whole area rather than room, because they carry no footer.
        tile(pages, state, fullSizeBox(state, request, box), 1, area, request.tileRoom);
    } else if (request.scale && !fits(*request.scale, room)) {
        pages.scale = *request.scale;
        tile(pages, state, box, *request.scale, area, true);
    } else {
        // Reached when no scale was asked for or when the one asked for fits on a single page.
        pages.scale = request.scale.value_or(fitScale(box, room));
        pages.single = true;
    }
    return pages;
}

std::string tooManyPagesMessage(long long pages) {
    return "The plan needs " + std::to_string(pages) + " pages; more than " +
           std::to_string(maxPaperPages) + " are not printed.";
}

bool paintPages(QPagedPaintDevice& device, const State& state, const PaperRequest& request,
                const PagePlan& pages) {
    // Held on the heap so that the handler below can decide whether it is destroyed; a local
    // object would be destroyed before the handler runs.
    auto painter = std::make_unique<PagePainter>(device, state, request, pages);
    try {
        return painter->paint();
    } catch (const std::bad_alloc&) {
        // A QPainter whose end() ran out of memory runs end() again as it is
        // destroyed, and a second exception there ends the program at once:
        // it is let go of instead, a few kilobytes for a clear message.
        static_cast<void>(painter.release());
        throw;
    }
}

PageArea deviceArea(const QPagedPaintDevice& device) {
    const double k = unitsPerMm(device);
    // The device's drawable size turned from its own units into the millimetres that planPages()
    // expects.
    return {device.width() / k, device.height() / k};
}

} // namespace pellorin
