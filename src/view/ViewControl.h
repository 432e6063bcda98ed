// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/Surface.h"
#include "layout/ViewState.h"

#include <cstdint>
#include <string>

namespace pellorin {

// What a zoom press does to the Zoom In button.
enum class ZoomButton { Keep, Enable, Disable };

// The zoom keeps the window between these widths: no closer than 10 cm, no
// wider than the scroll bars' 16-bit steps can hold.
inline constexpr float smallestViewWidth = 10.0F;
inline constexpr float largestViewWidth = 32767.0F;

// The window grows (out) or shrinks (in) by 10 cm on every side, about its
// centre, but not past the limits above; the bars' arrow steps become |w| / 20
// and their page steps |w| (halves to even, never below 1) and the
// element-number font 6 points above 400 cm, else 8.25. Zoom in disables its
// button once the window is at the smallest width; at a limit either call
// leaves the window alone. The caller redraws.
ZoomButton zoomOut(ViewState& view);
ZoomButton zoomIn(ViewState& view);
// The bars' steps and the number font for the window's width, as a zoom sets them.
void fitStepsToWidth(ViewState& view);
bool canZoomIn(const ViewState& view);
bool canZoomOut(const ViewState& view);

// The same steps and limits about a plan point instead of the centre: the
// point stays where it is in the picture (the wheel under the pointer). The
// bars take the new centre, rounded.
void zoomInAbout(ViewState& view, float x, float y);
void zoomOutAbout(ViewState& view, float x, float y);

// The scroll bars' change handlers: the bar's value becomes the window centre
// (the vertical bar holds the negated centre).
void horizontalScrolled(ViewState& view, std::int16_t value);
void verticalScrolled(ViewState& view, std::int16_t value);

// The bars at program start: ranges of viewMaxWidth centred on 0 (widened
// where the centre lies outside), values from the centre, steps from the width.
void setupScrollBars(ViewState& view);

// Applies the view to a surface (its scale operation).
void applyView(const ViewState& view, Surface& surface);

// "Area: 320 x 320 cm" as the redraw writes it (the width in display units,
// cut to one decimal: "Area: 125.9 x 125.9 in"), and the plain form of
// start-up and reset, always in centimetres and not cut.
std::string areaCaption(const ViewState& view);
std::string plainAreaCaption(const ViewState& view);
// Puts the text position near the bottom-left corner and writes the caption.
void writeAreaCaption(const ViewState& view, Surface& surface, const std::string& caption);

// The plan point at a pixel position of a surface of the given size showing
// the view: (0, 0) is the picture's top-left corner, so the centre of pixel
// (i, j) is (i + 0.5, j + 0.5).
struct PlanPoint {
    float x = 0.0F;
    float y = 0.0F;
};
PlanPoint planPointAt(const ViewState& view, double pixelX, double pixelY, int widthPixels,
                      int heightPixels);

} // namespace pellorin
