// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/ViewControl.h"

#include "numbers/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellorin {

namespace {

// Moves and resizes the square window through which the plan is seen, and keeps the scroll bars in
// step with it. Zooming changes the edges first and then derives bar steps and font from the new
// width; scrolling sets the centre first and rebuilds the edges around it. The width is not stored
// but taken from the left and right edges, and it stands for the height too, so code that moves
// edges must keep the window square. Plan y grows upwards, which makes viewTop the larger value.
constexpr std::int16_t int16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int16_t int16Min = std::numeric_limits<std::int16_t>::min();

// Rounded halves to even and held inside the bars' 16-bit range.
std::int16_t barNumber(double v) {
    if (const auto r = toInteger16(v)) {
        return *r;
    }
    // NaN has to be caught before the sign test, which would otherwise send it to the minimum.
    if (std::isnan(v)) {
        return 0;
    }
    return v > 0 ? int16Max : int16Min;
}

// A scroll step must move the bar, so it is never below 1.
std::int16_t barStep(double v) {
    const std::int16_t r = barNumber(v);
    return r < 1 ? std::int16_t{1} : r;
}

// A width of 320 gives steps of 16 and 320; a width of 10 gives 0.5, which rounds to 0 and is
// raised to 1.
void setSteps(ViewState& view, double w) {
    const std::int16_t small = barStep(std::abs(w) / 20.0);
    const std::int16_t large = barStep(std::abs(w));
    for (ScrollBarState* bar : {&view.hMov, &view.vMov}) {
        bar->smallChange = small;
        bar->largeChange = large;
    }
}

double widthOf(const ViewState& view) {
    return static_cast<double>(view.viewRight) - view.viewLeft;
}

// The width changes by twice `by`, and a negative value shrinks the window. All four edges move
// equally, so the centre and the bars' values need no update.
void grow(ViewState& view, double by) {
    view.viewLeft = static_cast<float>(view.viewLeft - by);
    view.viewRight = static_cast<float>(view.viewRight + by);
    view.viewTop = static_cast<float>(view.viewTop + by);
    view.viewBottom = static_cast<float>(view.viewBottom - by);
}

// Steps and element-number font follow the window's width.
double afterZoom(ViewState& view) {
    const double w = widthOf(view);
    setSteps(view, w);
    view.fontSize = w > 400.0 ? 6.0F : 8.25F;
    return w;
}

constexpr double zoomStep = 10.0;

// How far each edge moves: a full step, or what is left to the limit.
double zoomInBy(const ViewState& view) {
    // Halved because both sides move: a width of 24 leaves 7 per side and lands on 10, while 100
    // would leave 45 and is held to 10. A window already below the limit gives 0.
    return std::clamp((widthOf(view) - smallestViewWidth) / 2.0, 0.0, zoomStep);
}

double zoomOutBy(const ViewState& view) {
    return std::clamp((largestViewWidth - widthOf(view)) / 2.0, 0.0, zoomStep);
}

ZoomButton zoomButtonAfter(const ViewState& view) {
    return canZoomIn(view) ? ZoomButton::Enable : ZoomButton::Disable;
}

// Scales the window by its new width over the old about (x, y).
void zoomAbout(ViewState& view, double x, double y, double by) {
    const double w = widthOf(view);
    // A width of 0 or NaN is turned away here, before the division by it.
    if (by == 0.0 || !(w > 0.0)) {
        return;
    }
    // With left 0, width 100, x 30 and by -10, k is 0.8 and the window becomes 6 to 86: x still
    // lies three tenths of the way across.
    const double k = (w + 2.0 * by) / w;
    const double left = x + (view.viewLeft - x) * k;
    const double top = y + (view.viewTop - y) * k;
    view.viewLeft = static_cast<float>(left);
    // Right and bottom are measured from the new left and top by the same scaled width, which
    // keeps the window square.
    view.viewRight = static_cast<float>(left + w * k);
    view.viewTop = static_cast<float>(top);
    view.viewBottom = static_cast<float>(top - w * k);
    view.viewCentreX = static_cast<float>(left + w * k / 2.0);
    view.viewCentreY = static_cast<float>(top - w * k / 2.0);
    // The bars hold whole numbers, so they get the rounded centre while the view keeps the
    // unrounded one.
    ViewState::setScrollValue(view.hMov, barNumber(view.viewCentreX));
    ViewState::setScrollValue(view.vMov, barNumber(-static_cast<double>(view.viewCentreY)));
    afterZoom(view);
}

} // namespace

bool canZoomIn(const ViewState& view) {
    return widthOf(view) > smallestViewWidth;
}

bool canZoomOut(const ViewState& view) {
    return widthOf(view) < largestViewWidth;
}

ZoomButton zoomOut(ViewState& view) {
    const double by = zoomOutBy(view);
    if (by == 0.0) {
        return zoomButtonAfter(view);
    }
    grow(view, by);
    afterZoom(view);
    return canZoomIn(view) ? ZoomButton::Enable : ZoomButton::Keep;
}

ZoomButton zoomIn(ViewState& view) {
    const double by = zoomInBy(view);
    if (by == 0.0) {
        // The button is disabled here; a call anyway leaves the window alone.
        return ZoomButton::Disable;
    }
    grow(view, -by);
    afterZoom(view);
    // The last step ends on the smallest width, where no further zoom in is possible, so the
    // button goes off with that press.
    return canZoomIn(view) ? ZoomButton::Keep : ZoomButton::Disable;
}

void zoomInAbout(ViewState& view, float x, float y) {
    zoomAbout(view, x, y, -zoomInBy(view));
}

void zoomOutAbout(ViewState& view, float x, float y) {
    zoomAbout(view, x, y, zoomOutBy(view));
}

void fitStepsToWidth(ViewState& view) {
    afterZoom(view);
}

void horizontalScrolled(ViewState& view, std::int16_t value) {
    view.hMov.value = value;
    view.viewCentreX = value;
    // Read before either edge moves, since the width comes from those edges. A value of 50 with a
    // width of 320 puts them at -110 and 210.
    const double w = widthOf(view);
    view.viewRight = static_cast<float>(view.viewCentreX + w / 2.0);
    view.viewLeft = static_cast<float>(view.viewCentreX - w / 2.0);
}

void verticalScrolled(ViewState& view, std::int16_t value) {
    view.vMov.value = value;
    view.viewCentreY = -static_cast<float>(value);
    // The window is square, so its height is its width.
    const double w = widthOf(view);
    view.viewTop = static_cast<float>(view.viewCentreY + w / 2.0);
    view.viewBottom = static_cast<float>(view.viewCentreY - w / 2.0);
}

void setupScrollBars(ViewState& view) {
    const double half = static_cast<double>(view.viewMaxWidth) / 2.0;
    // The ranges must be set before the values below: setting a value can widen a range, and
    // writing the limits afterwards would undo that.
    for (ScrollBarState* bar : {&view.hMov, &view.vMov}) {
        bar->minimum = barNumber(-half);
        bar->maximum = barNumber(half);
    }
    // A centre outside the range widens it rather than being moved.
    ViewState::setScrollValue(view.vMov, barNumber(-static_cast<double>(view.viewCentreY)));
    ViewState::setScrollValue(view.hMov, barNumber(view.viewCentreX));
    // Sets the steps only; unlike a zoom, this leaves the font size alone.
    setSteps(view, widthOf(view));
}

void applyView(const ViewState& view, Surface& surface) {
    surface.scale(view.viewLeft, view.viewTop, view.viewRight, view.viewBottom);
}

std::string areaCaption(const ViewState& view) {
    // Scaling by 10 around the floor cuts to one decimal instead of rounding: 125.98 becomes 1259
    // and then 125.9.
    const double shown = std::floor(10.0 * widthOf(view) / view.unitFactor) / 10.0;
    const std::string s = numberText(static_cast<float>(shown));
    return "Area: " + s + " x " + s + (view.unitMode != 0 ? " in" : " cm");
}

std::string plainAreaCaption(const ViewState& view) {
    const std::string t = numberText(static_cast<float>(widthOf(view)));
    return "Area: " + t + " x " + t + " cm";
}

void writeAreaCaption(const ViewState& view, Surface& surface, const std::string& caption) {
    const double w = widthOf(view);
    // 2% of the width in from the left and 5% up from the bottom, so the caption keeps its
    // relative place at any zoom.
    surface.point(static_cast<float>(view.viewLeft + 2.0 * w / 100.0),
                  static_cast<float>(view.viewBottom + 5.0 * w / 100.0));
    surface.text(caption);
}

PlanPoint planPointAt(const ViewState& view, double pixelX, double pixelY, int widthPixels,
                      int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        return {view.viewLeft, view.viewTop};
    }
    const double x = view.viewLeft + pixelX / widthPixels * widthOf(view);
    // Bottom minus top is negative, so y falls as pixelY grows: with top 160, bottom -160 and 640
    // pixels, pixel 160 gives 80.
    const double y = view.viewTop +
                     pixelY / heightPixels * (static_cast<double>(view.viewBottom) - view.viewTop);
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace pellorin
