// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TileContents.h"

#include "drawing/RecordingSurface.h"
#include "driving/OverlapCheck.h"
#include "view/GridAndRoom.h"

#include <algorithm>
#include <cmath>

namespace pellorin {
namespace {

// The columns (or rows) whose tiles reach into [low, high] along one direction,
// tiles starting at `first` and following each other by `step`.
std::pair<long long, long long> tileRange(double low, double high, double first, double size,
                                          double step, int count) {
    // Tile i covers first + i * step to that plus size. With first 0, size 20 and step 18, the
    // interval 30 to 40 gives 0 to 2; tile 0 ends at 20, so the range can hold one tile too many,
    // which the caller's own test must reject.
    const double from = std::floor((low - first - size) / step);
    const double to = std::floor((high - first) / step);
    const double last = count - 1;
    // Clamping before the cast keeps huge values from overflowing. An interval before the first
    // tile ends at -1, which makes the range empty. count must be at least 1, or the clamp's
    // bounds would be reversed.
    return {static_cast<long long>(std::clamp(from, 0.0, last)),
            static_cast<long long>(std::clamp(to, -1.0, last))};
}

OutlineQuad quadOf(const PlanBox& b) {
    return {{{b.left, b.bottom}, {b.right, b.bottom}, {b.right, b.top}, {b.left, b.top}}};
}

// Whether the segment from a to b passes through the box (Liang and Barsky's clip).
bool crosses(double ax, double ay, double bx, double by, const PlanBox& box) {
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = bx - ax;
    const double dy = by - ay;
    // Narrows t0 to t1, the stretch of the segment inside the sides tested so far. For x from 0 to
    // 10 and a box from 4 to 6, the left side raises t0 to 0.4 and the right lowers t1 to 0.6.
    // Merely touching a side counts as crossing.
    const auto clip = [&](double p, double q) {
        if (p == 0.0) {
            return q >= 0.0;
        }
        const double r = q / p;
        if (p < 0.0) {
            t0 = std::max(t0, r);
        } else {
            t1 = std::min(t1, r);
        }
        return t0 <= t1;
    };
    return clip(-dx, ax - box.left) && clip(dx, box.right - ax) && clip(-dy, ay - box.bottom) &&
           clip(dy, box.top - ay);
}

class TileMarks {
public:
    explicit TileMarks(const Tiling& t) : t_(t) {}

    // Marks every tile whose box meets `box` and passes `shows`.
    template <typename Shows> void mark(const PlanBox& box, Shows shows) {
        // A NaN would pass through the clamp in tileRange, and casting it to an integer is
        // undefined.
        if (!std::isfinite(box.left) || !std::isfinite(box.right) || !std::isfinite(box.bottom) ||
            !std::isfinite(box.top)) {
            return;
        }
        const auto [c0, c1] =
            tileRange(box.left, box.right, t_.left, t_.tileWidth, t_.stepX, t_.columns);
        // Rows count down from the top.
        const auto [r0, r1] =
            tileRange(-box.top, -box.bottom, -t_.top, t_.tileHeight, t_.stepY, t_.rows);
        // The rows came from negated heights: under a top of 100, a box from 30 to 50 becomes -50
        // to -30 counted from -100, which is 50 to 70 below the top.
        for (long long r = r0; r <= r1; ++r) {
            for (long long c = c0; c <= c1; ++c) {
                if (shows(t_.tile(static_cast<int>(r), static_cast<int>(c)))) {
                    marked_.push_back(r * t_.columns + c);
                }
            }
        }
    }

    // Several parts can mark the same tile, and unique only removes neighbours, so sorting comes
    // first. The list is moved out, so this is called once, at the end.
    std::vector<long long> take() {
        std::sort(marked_.begin(), marked_.end());
        marked_.erase(std::unique(marked_.begin(), marked_.end()), marked_.end());
        return std::move(marked_);
    }

private:
    // Held by reference, so the Tiling must outlive this object.
    const Tiling& t_;
    std::vector<long long> marked_;
};

PlanBox grown(const PlanBox& b, double by) {
    return {b.left - by, b.bottom - by, b.right + by, b.top + by};
}

} // namespace

// Each part of a piece's outline, and each room line if asked, first selects candidate tiles by
// its bounding box, then an exact test decides. This keeps a slanting part from marking tiles that
// only its box meets.
std::vector<long long> tilesShowing(const State& state, const Tiling& tiling, bool room) {
    TileMarks marks(tiling);
    const OutlineIndex pieces(state.catalogue, state.document);
    for (const OutlineIndex::Entry& e : pieces.entries()) {
        for (const OutlineQuad& part : e.outline.parts) {
            const OutlineBox b = boxAround(part);
            // The box grows by the same reach as the tile in the test below; with a smaller one,
            // tiles within reach would never be tested.
            marks.mark(grown({b.left, b.bottom, b.right, b.top}, tileReachCm),
                       [&](const PlanBox& tile) {
                           return penetration(part, quadOf(grown(tile, tileReachCm))) > 0.0;
                       });
        }
    }
    if (room) {
        RecordingSurface lines;
        draw_Room(state.document.room, lines);
        for (const SurfaceOp& op : lines.ops()) {
            if (op.kind != SurfaceOp::Kind::Line) {
                continue;
            }
            // A line may run in either direction, while tileRange needs the lower value first.
            const PlanBox b{std::min(op.x1, op.x2), std::min(op.y1, op.y2), std::max(op.x1, op.x2),
                            std::max(op.y1, op.y2)};
            marks.mark(
                b, [&](const PlanBox& tile) { return crosses(op.x1, op.y1, op.x2, op.y2, tile); });
        }
    }
    return marks.take();
}

} // namespace pellorin
