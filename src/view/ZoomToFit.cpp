// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/ZoomToFit.h"

#include "drawing/NullSurface.h"
#include "drawing/PieceRoutines.h"
#include "layout/Colors.h"
#include "view/GridAndRoom.h"
#include "view/ViewControl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellorin {

namespace {

// Collects the extent of lines and circles; text and points are left out,
// since their size on the plan depends on the zoom being chosen.
class BoundsSurface : public NullSurface {
public:
    using Surface::circle;

    void line(float x1, float y1, float x2, float y2, Rgb) override {
        add(x1, y1);
        add(x2, y2);
    }

    void circle(float x, float y, float r, Rgb, std::optional<ArcAngles> angles,
                std::optional<float> aspect) override {
        const double rx = std::abs(static_cast<double>(r));
        const double ry = aspect && *aspect < 1.0F ? rx * std::abs(*aspect) : rx;
        if (!angles) {
            add(x - rx, y - ry);
            add(x + rx, y + ry);
            return;
        }
        // An arc reaches its end points and every axis direction it sweeps over.
        constexpr double turn = 2.0 * std::numbers::pi;
        const double start = std::fmod(std::fmod(angles->start, turn) + turn, turn);
        double sweep = std::fmod(std::fmod(angles->end - start, turn) + turn, turn);
        if (sweep == 0.0) {
            sweep = turn;
        }
        const auto at = [&](double a) { add(x + rx * std::cos(a), y + ry * std::sin(a)); };
        at(start);
        at(start + sweep);
        for (int k = 0; k < 8; ++k) {
            const double axis = k * turn / 4.0;
            if (axis > start && axis < start + sweep) {
                at(axis);
            }
        }
    }

    std::optional<PlanBox> box() const { return box_; }

private:
    void add(double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) {
            return;
        }
        if (!box_) {
            box_ = PlanBox{x, y, x, y};
            return;
        }
        box_->left = std::min(box_->left, x);
        box_->right = std::max(box_->right, x);
        box_->bottom = std::min(box_->bottom, y);
        box_->top = std::max(box_->top, y);
    }

    std::optional<PlanBox> box_;
};

// The zoom-in button stops at this width; a fitted window is never narrower.
constexpr double narrowestWindow = 20.0;

} // namespace

namespace {

void drawPieces(const PieceTable& catalogue, const Document& document, Surface& bounds) {
    const Colors colors;
    const PieceContext context{colors};
    for (int t = 0; t < trackCount; ++t) {
        drawLaidTrack(layTrack(catalogue, document, t), context, bounds, [](int) { return Rgb{}; });
    }
}

} // namespace

std::optional<PlanBox> layoutBounds(const PieceTable& catalogue, const Document& document) {
    BoundsSurface bounds;
    drawPieces(catalogue, document, bounds);
    draw_Room(document.room, bounds);
    return bounds.box();
}

std::optional<PlanBox> piecesBounds(const PieceTable& catalogue, const Document& document) {
    BoundsSurface bounds;
    drawPieces(catalogue, document, bounds);
    return bounds.box();
}

void fitView(ViewState& view, const std::optional<PlanBox>& box) {
    if (!box) {
        view.resetWindow();
        fitStepsToWidth(view);
        return;
    }
    // The bars hold whole centimetres, so the window is centred on one and
    // made wide enough to show the box from there.
    const double cx = std::round((box->left + box->right) / 2.0);
    const double cy = std::round((box->bottom + box->top) / 2.0);
    const double half =
        std::max({cx - box->left, box->right - cx, cy - box->bottom, box->top - cy});
    const double size = std::max(box->width(), box->height());
    const double width =
        std::max(2.0 * half + 2.0 * fitMargin * size / (1.0 - 2.0 * fitMargin), narrowestWindow);
    view.setWindowFromCentre(static_cast<float>(cx), static_cast<float>(cy),
                             static_cast<float>(width));
    view.viewCentreX = static_cast<float>(cx);
    view.viewCentreY = static_cast<float>(cy);
    ViewState::setScrollValue(view.hMov,
                              static_cast<std::int16_t>(std::clamp(cx, -32768.0, 32767.0)));
    ViewState::setScrollValue(view.vMov,
                              static_cast<std::int16_t>(std::clamp(-cy, -32768.0, 32767.0)));
    fitStepsToWidth(view);
}

} // namespace pellorin
