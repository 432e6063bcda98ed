#pragma once

#include "drawing/Surface.h"
#include "layout/State.h"

#include <cstdint>
#include <string>

namespace pellorin {

// What a zoom press does to the Zoom In button.
enum class ZoomButton { Keep, Enable, Disable };

// The window grows (out) or shrinks (in) by 10 cm on every side; scroll steps
// and the font size follow. Zoom in stops at 20 cm.
ZoomButton zoomOut(ViewState& view);
ZoomButton zoomIn(ViewState& view);

// The scroll bars' change handlers: the bar's value becomes the window centre
// (the vertical bar holds the negated centre).
void horizontalScrolled(ViewState& view, std::int16_t value);
void verticalScrolled(ViewState& view, std::int16_t value);

// The bars at program start: ranges of viewMaxWidth centred on 0 (widened
// where the centre lies outside), values from the centre, steps from the width.
void setupScrollBars(ViewState& view);

// Applies the view to a surface (its scale operation).
void applyView(const ViewState& view, Surface& surface);

// "Area: 320 x 320 cm" as the redraw writes it, and the plain form of
// start-up and reset.
std::string areaCaption(const ViewState& view);
std::string plainAreaCaption(const ViewState& view);
// Puts the text position near the bottom-left corner and writes the caption.
void writeAreaCaption(const ViewState& view, Surface& surface, const std::string& caption);

void draw_Grid(const ViewState& view, Surface& surface);
void draw_Room(const ViewState& view, Surface& surface);

// The plan point under a pixel of a surface of the given size showing the view.
struct PlanPoint {
    float x = 0.0F;
    float y = 0.0F;
};
PlanPoint planPointAt(const ViewState& view, double pixelX, double pixelY, int widthPixels,
                      int heightPixels);

} // namespace pellorin
