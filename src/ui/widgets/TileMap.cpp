// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/TileMap.h"

#include "drawing/vector/PainterSurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace pellorin::ui {

namespace {

// Draws the plan small, lays the page frames over it and turns left clicks into changes of the
// printed list. Until setPages() has supplied a tiling, painting stops at the background and
// clicks go to the base class. Painting, tileRect() and the click test all take their scale from
// mapRect(), so frames and clicks agree. printed_ has to stay ascending, because painting and
// clicking both use binary searches on it.
constexpr int mapMargin = 8;

} // namespace

// Only a reference to the state is kept, so the state must outlive the widget.
TileMap::TileMap(const State& state, PaperLook look, QWidget* parent)
    : QWidget(parent), state_(state), look_(std::move(look)) {
    setObjectName(QStringLiteral("tileMap"));
    setToolTip(QStringLiteral("Click a page to print it or leave it out."));
    setMinimumSize(160, 160);
}

void TileMap::setPages(const Tiling& tiling, std::vector<long long> printed) {
    tiling_ = tiling;
    printed_ = std::move(printed);
    update();
}

QSize TileMap::sizeHint() const {
    return {280, 360};
}

// Needs a tiling; callers check for one first. The smaller scale fits both directions: in a widget
// of 280 by 360, the room is 264 by 344, so a plan 400 by 200 gets k = 0.66 and a centred map of
// 264 by 132.
QRectF TileMap::mapRect() const {
    const PlanBox all = tiling_->covered();
    const QRectF room = QRectF(rect()).adjusted(mapMargin, mapMargin, -mapMargin, -mapMargin);
    const double k = std::min(room.width() / all.width(), room.height() / all.height());
    const double w = all.width() * k;
    const double h = all.height() * k;
    return {room.center().x() - w / 2.0, room.center().y() - h / 2.0, w, h};
}

QRectF TileMap::tileRect(int row, int column) const {
    if (!tiling_) {
        return {};
    }
    const PlanBox all = tiling_->covered();
    const QRectF map = mapRect();
    const double k = map.width() / all.width();
    const PlanBox tile = tiling_->tile(row, column);
    // Plan y grows upwards and widget y downwards, hence the distance is measured down from the
    // covered top.
    return {map.left() + (tile.left - all.left) * k, map.top() + (all.top - tile.top) * k,
            tile.width() * k, tile.height() * k};
}

void TileMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (!tiling_) {
        return;
    }
    const Tiling& t = *tiling_;
    const PlanBox all = tiling_->covered();
    const QRectF map = mapRect();
    const double unitsPerMm = logicalDpiX() / 25.4;
    {
        PainterSurface surface(painter, map, unitsPerMm, map.width() / unitsPerMm / all.width());
        drawPlanOnPaper(state_, look_, surface, all);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const auto isPrinted = [&](int r, int c) {
        return std::binary_search(printed_.begin(), printed_.end(),
                                  static_cast<long long>(r) * t.columns + c);
    };
    // Each unprinted frame costs a search and a rectangle, so a tiling with too many pages shows
    // only its printed ones.
    if (t.tilePages() <= maxPaperPagesAsked) {
        painter.setPen(QPen(QColor(160, 160, 160), 1.0, Qt::DashLine));
        for (int r = 0; r < t.rows; ++r) {
            for (int c = 0; c < t.columns; ++c) {
                if (!isPrinted(r, c)) {
                    painter.drawRect(tileRect(r, c));
                }
            }
        }
    }
    QFont small = font();
    // A font sized in pixels reports a point size of -1; the lower bound then gives 5.
    small.setPointSizeF(std::max(5.0, font().pointSizeF() * 0.75));
    painter.setFont(small);
    for (const long long index : printed_) {
        // Undoes row * columns + column: with 4 columns, index 9 is row 2, column 1, labelled 3-2.
        const int r = static_cast<int>(index / t.columns);
        const int c = static_cast<int>(index % t.columns);
        const QRectF tile = tileRect(r, c);
        painter.setPen(QPen(QColor(200, 0, 0), 1.5));
        painter.drawRect(tile);
        if (tile.width() > 24.0 && tile.height() > 12.0) {
            painter.drawText(tile.adjusted(2.0, 1.0, 0.0, 0.0), Qt::AlignLeft | Qt::AlignTop,
                             QStringLiteral("%1-%2").arg(r + 1).arg(c + 1));
        }
    }
}

void TileMap::mousePressEvent(QMouseEvent* event) {
    if (!tiling_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const Tiling& t = *tiling_;
    const PlanBox all = tiling_->covered();
    const QRectF map = mapRect();
    const QPointF at = event->position();
    if (!map.contains(at)) {
        return;
    }
    // Where pages overlap, the point belongs to the page whose step it lies in.
    const double k = map.width() / all.width();
    // Pages can be larger than their step, so a point near the far edge may count one step too
    // many; the clamp gives it to the last page.
    const int c =
        std::clamp(static_cast<int>((at.x() - map.left()) / (t.stepX * k)), 0, t.columns - 1);
    const int r = std::clamp(static_cast<int>((at.y() - map.top()) / (t.stepY * k)), 0, t.rows - 1);
    const long long index = static_cast<long long>(r) * t.columns + c;
    // Finds either the page itself or the place where inserting it keeps the list ascending.
    const auto it = std::lower_bound(printed_.begin(), printed_.end(), index);
    if (it != printed_.end() && *it == index) {
        printed_.erase(it);
    } else {
        printed_.insert(it, index);
    }
    update();
    emit picked();
}

} // namespace pellorin::ui
