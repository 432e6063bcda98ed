// Placeholder until the view helpers land.
#include "view/Picking.h"
#include "view/ViewControl.h"

namespace pellorin {

// Keep tells the caller to leave the Zoom In button as it is, and the window is not touched
// either.
ZoomButton zoomOut(ViewState&) { return ZoomButton::Keep; }
ZoomButton zoomIn(ViewState&) { return ZoomButton::Keep; }
void horizontalScrolled(ViewState&, std::int16_t) {}
void verticalScrolled(ViewState&, std::int16_t) {}
void setupScrollBars(ViewState&) {}
// Unlike its neighbours this one has an effect: the surface takes the window's edges as its scale,
// top-left corner first.
void applyView(const ViewState& v, Surface& s) { s.scale(v.viewLeft, v.viewTop, v.viewRight, v.viewBottom); }
std::string areaCaption(const ViewState&) { return {}; }
std::string plainAreaCaption(const ViewState&) { return {}; }
void writeAreaCaption(const ViewState&, Surface&, const std::string&) {}
void draw_Grid(const ViewState&, Surface&) {}
void draw_Room(const ViewState&, Surface&) {}
// An empty brace gives a default PlanPoint, so (0, 0) for whatever pixel and size.
PlanPoint planPointAt(const ViewState&, double, double, int, int) { return {}; }
PickResult pickElement(State&, Surface&, float, float) { return {}; }
bool systemSwitchNeeded(bool, std::string_view, std::string_view) { return false; }

} // namespace pellorin
