// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The least a Qt program does to put a plan on PDF pages: the plan's lines,
// arcs, dots and texts taken once, then drawn on each page straight through
// a QPainter on a QPdfWriter, only those that reach the page, the pen set
// only when it changes. What the program's own PDF is held against.
#include "documents/PaperPlan.h"
#include "documents/PlanPages.h"
#include "drawing/vector/PaperSurface.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace pellorin::bench {

// The plan's primitives in plan centimetres, as a paper surface gets them.
class PlanPrimitives : public PaperSurface {
public:
    // One record serves the four kinds, and the overrides below fill it by position, so a field
    // added or moved here must be matched in each push_back.
    struct Primitive {
        enum class Kind { Line, Circle, Dot, Text } kind = Kind::Line;
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0; // a line's ends; a circle's centre
        double r = 0.0;
        // Empty for a whole circle; otherwise radians, which drawPlan turns into degrees.
        std::optional<ArcAngles> angles;
        double aspect = 1.0;
        Rgb color = 0;
        double points = 0.0; // of a text
        std::string text;
    };

    explicit PlanPrimitives(double mmPerCm) : PaperSurface(mmPerCm) {}

    using Surface::circle;
    void line(float x1, float y1, float x2, float y2, Rgb color) override {
        all.push_back({Primitive::Kind::Line, x1, y1, x2, y2, 0.0, {}, 1.0, ink(color), 0.0, {}});
    }
    void circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                std::optional<float> aspect) override {
        // An aspect counts only strictly between 0 and 1: 0.5 halves the height, while 0, 1.5 or
        // none at all gives a round circle.
        const double a = aspect && *aspect > 0.0F && *aspect < 1.0F ? *aspect : 1.0;
        all.push_back({Primitive::Kind::Circle, x, y, 0.0, 0.0, r, angles, a, ink(color), 0.0, {}});
    }

    // Kept in the order of the drawing calls, which drawPlan repeats, so later primitives cover
    // earlier ones.
    std::vector<Primitive> all;
    Rgb background = 0xFFFFFF;

private:
    // Nothing is painted while recording; the colour is kept for drawPlan to fill its target with.
    void paintBackground() override { background = backgroundColor_; }
    void drawDot(double x, double y, double radius, Rgb color) override {
        all.push_back({Primitive::Kind::Dot, x, y, 0.0, 0.0, radius, {}, 1.0, color, 0.0, {}});
    }
    void drawText(double x, double y, const std::string& text) override {
        // Colour and size are copied now, since the surface's current text settings may differ by
        // the time a page is drawn.
        all.push_back(
            {Primitive::Kind::Text, x, y, 0.0, 0.0, 0.0, {}, 1.0, textColor_, fontSize_, text});
    }
};

class MinimalPdf {
public:
    // The plan is recorded once, at the tiles' scale if there are tiles and otherwise at the
    // single page's. The request and the pages are held by reference and must outlive this object;
    // the state is read only here.
    MinimalPdf(const State& state, const PaperRequest& request, const PagePlan& pages)
        : request_(request), pages_(pages),
          plan_(mmPerCm(pages.tiling ? pages.tiling->scale : pages.scale)) {
        drawPlanOnPaper(state, request.look, plan_, pages.plan);
    }

    QByteArray write(const QPageLayout& layout, int resolution) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Resolution and layout are set before the painter begins, because the painter opens the
        // first page with them.
        writer.setResolution(resolution);
        writer.setPageLayout(layout);
        QPainter p(&writer);
        // Device pixels per millimetre, the factor behind the millimetre sizes below: 1200 dpi
        // gives 1200 / 25.4, about 47.2.
        units_ = writer.logicalDpiX() / 25.4;
        const QRectF area(0.0, 0.0, writer.width(), writer.height());
        pen_.reset();
        font_.reset();
        bool first = true;
        // The painter already stands on a first page, so newPage is called from the second one on;
        // calling it at once would leave a blank sheet in front.
        const auto page = [&] {
            if (!first) {
                writer.newPage();
            }
            first = false;
        };
        if (pages_.single) {
            page();
            const PlanBox& box = pages_.plan;
            const double k = mmPerCm(pages_.scale);
            // Plan centimetres become paper millimetres through k, then pixels through units_; the
            // results are capped at the page, less the footer strip in height.
            const double w = std::min(area.width(), box.width() * k * units_);
            const double h =
                std::min(area.height() - planFooterMm * units_, box.height() * k * units_);
            drawPlan(p, QRectF((area.width() - w) / 2.0, 0.0, w, h), box);
            text(p, QPointF(110.0 * units_, area.height() - 4.0 * units_), request_.title, 9.0);
        }
        if (pages_.tiling) {
            const Tiling& t = *pages_.tiling;
            page();
            const PlanBox all = t.covered();
            // The 12 mm taken off the height hold the heading, and the map starts just below them.
            const int scale = fitScale(all, {area.width() / units_, area.height() / units_ - 12.0});
            const double k = mmPerCm(scale) * units_;
            text(p, QPointF(0.0, 6.0 * units_), request_.title + ": the pages", 10.0);
            const QRectF map((area.width() - all.width() * k) / 2.0, 12.0 * units_, all.width() * k,
                             all.height() * k);
            drawPlan(p, map, all);
            const auto rectOf = [&](int r, int c) {
                const PlanBox tile = t.tile(r, c);
                // Plan heights grow upwards and page heights downwards, hence the top is
                // subtracted the other way round: a tile whose top is 30 cm below the covered top
                // starts 30 * k pixels down the map.
                return QRectF(map.left() + (tile.left - all.left) * k,
                              map.top() + (all.top - tile.top) * k, tile.width() * k,
                              tile.height() * k);
            };
            // Each tile's outline on the map, the printed ones named.
            for (int r = 0; r < t.rows; ++r) {
                for (int c = 0; c < t.columns; ++c) {
                    usePen(p, pages_.printed(r, c) ? 0x0000C8 : 0xA0A0A0, 0.3 * units_);
                    p.drawRect(rectOf(r, c));
                    if (pages_.printed(r, c)) {
                        text(p, rectOf(r, c).topLeft() + QPointF(units_, 3.5 * units_), label(r, c),
                             7.0, 0x0000C8);
                    }
                }
            }
            for (const long long index : pages_.printedTiles) {
                // Tiles are numbered row by row: with 4 columns, index 6 is row 1, column 2,
                // counted from zero, and is labelled 2-3.
                const int r = static_cast<int>(index / t.columns);
                const int c = static_cast<int>(index % t.columns);
                page();
                const PlanBox tile = t.tile(r, c);
                const double tk = mmPerCm(t.scale) * units_;
                const QRectF target(0.0, 0.0, tile.width() * tk, tile.height() * tk);
                drawPlan(p, target, tile);
                // The marks to line the sheets up on.
                usePen(p, 0, 0.2 * units_);
                // Half the overlap in from the edge is the middle of the strip shared with the
                // next sheet, so the outer crosses of neighbouring sheets fall on the same point
                // of the plan.
                const double half = t.overlap * tk / 2.0, arm = 4.0 * units_;
                for (const double x : {half, target.width() / 2.0, target.width() - half}) {
                    for (const double y : {half, target.height() / 2.0, target.height() - half}) {
                        p.drawLine(QPointF(x - arm, y), QPointF(x + arm, y));
                        p.drawLine(QPointF(x, y - arm), QPointF(x, y + arm));
                    }
                }
                text(p, QPointF(half + 5.0 * units_, half + 1.5 * units_),
                     "Row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) + " (" +
                         label(r, c) + " of " + std::to_string(t.rows) + " x " +
                         std::to_string(t.columns) + ")",
                     8.0);
                // The joining pages' names.
                for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    // The bounds are tested first, so printed() is not asked about a tile outside
                    // the grid. Diagonal neighbours are not named.
                    if (r + dr >= 0 && c + dc >= 0 && r + dr < t.rows && c + dc < t.columns &&
                        pages_.printed(r + dr, c + dc)) {
                        const double y = dr < 0   ? half
                                         : dr > 0 ? target.height() - half
                                                  : target.height() / 2.0;
                        const double x = dc < 0 ? half : target.width() / 2.0;
                        text(p, QPointF(x + 5.0 * units_, y), "> " + label(r + dr, c + dc), 8.0);
                    }
                }
            }
        }
        // Ending the painter completes the PDF in the buffer; the bytes must not be returned
        // before that.
        p.end();
        return bytes;
    }

private:
    static std::string label(int r, int c) {
        return std::to_string(r + 1) + "-" + std::to_string(c + 1);
    }

    void usePen(QPainter& p, Rgb color, double width) {
        // The test trusts pen_ to match the painter. Code that sets pen or brush directly, or
        // restores the painter, must reset pen_ afterwards, or a needed change is skipped.
        if (pen_ && pen_->color == color && pen_->width == width) {
            return;
        }
        QPen pen(QColor(redOf(color), greenOf(color), blueOf(color)), width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        // Without this, outlines drawn after a dot would be filled with its colour.
        p.setBrush(Qt::NoBrush);
        pen_ = PenKey{color, width};
    }

    void text(QPainter& p, const QPointF& at, const std::string& s, double points, Rgb color = 0) {
        // Points to whole pixels, at least 1 since Qt refuses a pixel size of 0: 9 points are
        // 3.175 mm, which is 150 pixels at 1200 dpi.
        const int pixels =
            std::max(1, static_cast<int>(std::lround(points * 25.4 / 72.0 * units_)));
        if (font_ != pixels) {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(pixels);
            p.setFont(font);
            font_ = pixels;
        }
        // Qt draws text in the pen's colour. The width of 0 also makes the next line of real width
        // set its own pen.
        usePen(p, color, 0.0);
        p.drawText(at, QString::fromStdString(s));
    }

    // The plan window onto the target, only what reaches it.
    void drawPlan(QPainter& p, const QRectF& target, const PlanBox& window) {
        // The clip and the antialiasing last until the restore at the end, so marks and labels
        // drawn afterwards are not cut at the target.
        p.save();
        p.setClipRect(target);
        p.setRenderHint(QPainter::Antialiasing);
        pen_.reset();
        font_.reset();
        p.fillRect(target, QColor(redOf(plan_.background), greenOf(plan_.background),
                                  blueOf(plan_.background)));
        const double sx = target.width() / window.width();
        // Negative to turn the plan's upward axis over. With a window from 100 down to 0 on a
        // target 1000 pixels high from 0, sy is -10 and oy 1000, so height 100 lands at 0 and
        // height 0 at 1000.
        const double sy = -target.height() / window.height();
        const double ox = target.left() - sx * window.left;
        const double oy = target.top() - sy * window.top;
        const auto at = [&](double x, double y) { return QPointF(ox + sx * x, oy + sy * y); };
        const double width = PaperSurface::lineWidthMm * units_;
        // Widened by a line width, so that a stroke centred just outside the target still shows
        // the part that falls inside.
        const QRectF reach = target.adjusted(-width, -width, width, width);
        for (const auto& q : plan_.all) {
            using Kind = PlanPrimitives::Primitive::Kind;
            switch (q.kind) {
            case Kind::Line: {
                const QPointF a = at(q.x1, q.y1), b = at(q.x2, q.y2);
                // A level or upright line has a box without height or width, which QRectF never
                // counts as intersecting; the half pixel on each side prevents its loss.
                if (!QRectF(a, b).normalized().adjusted(-0.5, -0.5, 0.5, 0.5).intersects(reach)) {
                    continue;
                }
                usePen(p, q.color, width);
                p.drawLine(a, b);
                break;
            }
            case Kind::Circle: {
                const QPointF c = at(q.x1, q.y1);
                const double rx = q.r * sx, ry = q.r * std::abs(sy) * q.aspect;
                const QRectF box(c.x() - rx, c.y() - ry, 2.0 * rx, 2.0 * ry);
                // The whole circle's box is tested even for an arc, so an arc off the page may
                // pass and is then clipped.
                if (!box.intersects(reach)) {
                    continue;
                }
                usePen(p, q.color, width);
                if (!q.angles) {
                    p.drawEllipse(box);
                    break;
                }
                double span = static_cast<double>(q.angles->end) - q.angles->start;
                // An arc through the zero angle ends below its start: from 6.0 to 0.5 gives -5.5,
                // and a full turn more makes 0.78 radians, about 45 degrees.
                if (span < 0.0) {
                    span += 2.0 * std::numbers::pi;
                }
                QPainterPath path;
                // Moving to the start first keeps arcTo from joining it to the path's origin with
                // a line. The signs are reversed because Qt counts angles anticlockwise.
                path.arcMoveTo(box, -q.angles->start * 180.0 / std::numbers::pi);
                path.arcTo(box, -q.angles->start * 180.0 / std::numbers::pi,
                           -span * 180.0 / std::numbers::pi);
                p.drawPath(path);
                break;
            }
            case Kind::Dot: {
                const QPointF c = at(q.x1, q.y1);
                const double d = q.r * sx;
                if (!QRectF(c.x() - d, c.y() - d, 2.0 * d, 2.0 * d).intersects(reach)) {
                    continue;
                }
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(redOf(q.color), greenOf(q.color), blueOf(q.color)));
                p.drawEllipse(c, d, d);
                // The pen and brush were set past usePen, so the remembered pen no longer holds.
                pen_.reset();
                break;
            }
            case Kind::Text: {
                const QPointF c = at(q.x1, q.y1);
                const double size = q.points * 25.4 / 72.0 * units_;
                // The width is a rough guess of one full text size per byte, enough to decide
                // whether the text may reach the target.
                if (!QRectF(c, QSizeF(size * static_cast<double>(q.text.size()), 1.2 * size))
                         .intersects(target)) {
                    continue;
                }
                // The recorded point is the text's top, while drawText wants the baseline: for a
                // size of 100 pixels that is 90.5 further down.
                text(p, QPointF(c.x(), c.y() + 0.905 * size), q.text, q.points, q.color);
                break;
            }
            }
        }
        p.restore();
        // The restore brought back the earlier pen and font, so both must be set afresh at their
        // next use.
        pen_.reset();
        font_.reset();
    }

    struct PenKey {
        Rgb color;
        double width;
    };
    const PaperRequest& request_;
    const PagePlan& pages_;
    PlanPrimitives plan_;
    double units_ = 1.0;
    // What the painter is known to have set; empty means unknown and forces the next call to set
    // it.
    std::optional<PenKey> pen_;
    std::optional<int> font_;
};

} // namespace pellorin::bench
