// SPDX-License-Identifier: GPL-3.0-or-later
#include "redraw/Redraw.h"

#include "drawing/PieceRoutines.h"
#include "drawing/UnderpassSurface.h"
#include "layout/TrackLaying.h"
#include "numbers/NumberText.h"
#include "view/GridAndRoom.h"
#include "view/ViewControl.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellorin {
namespace {

bool activeShown(const Selection& selection) {
    return !selection.allTracks && selection.hasActiveTrack();
}

std::vector<UnderpassSurface::Area> areasOf(const std::vector<OutlineQuad>& quads) {
    std::vector<UnderpassSurface::Area> areas;
    areas.reserve(quads.size());
    for (const OutlineQuad& q : quads) {
        UnderpassSurface::Area a;
        for (std::size_t k = 0; k < q.size(); ++k) {
            a[k] = {static_cast<float>(q[k].x), static_cast<float>(q[k].y)};
        }
        areas.push_back(a);
    }
    return areas;
}

// Where a joint's height label goes: the middle of the track there.
void labelJoint(const Pose& at, float width, float height, const ViewState& view,
                Surface& surface) {
    const double a = at.angle;
    surface.point(static_cast<float>(at.x + width / 2.0 * std::cos(a)),
                  static_cast<float>(at.y + width / 2.0 * std::sin(a)));
    surface.text(heightLabel(height, view));
}

void labelHeights(const LaidTrack& laid, const ViewState& view, Surface& surface) {
    const LaidElement* first = nullptr;
    for (const LaidElement& e : laid.elements) {
        if (!e.laid()) {
            continue;
        }
        if (first == nullptr) {
            first = &e;
        }
        if (e.endHeight != 0.0F) {
            labelJoint(e.end, e.shape().trackWidth, e.endHeight, view, surface);
        }
    }
    // A loop's start is its last joint, labelled already.
    if (first != nullptr && first->startHeight != 0.0F &&
        !(laid.closedLoop() && laid.elements.back().endHeight == first->startHeight)) {
        labelJoint(laid.start, first->shape().trackWidth, first->startHeight, view, surface);
    }
}

} // namespace

std::string heightLabel(float height, const ViewState& view) {
    const bool inches = view.unitMode != 0 && view.unitFactor > 0.0F;
    const double shown = inches ? height / static_cast<double>(view.unitFactor) : height;
    return " " + plainNumber(std::round(shown * 10.0) / 10.0) + (inches ? " in" : " cm");
}

Availability redraw_Track(const State& state, Surface& surface) {
    drawUnderActiveTrack(state, surface);
    const Availability shown =
        availability(state.catalogue, state.stock, state.document, state.colors);
    drawActiveTrackAndRoom(state, shown, surface);
    return shown;
}

void drawUnderActiveTrack(const State& state, Surface& surface) {
    const ViewState& view = state.session.view;
    const Selection& selection = state.session.selection;
    surface.setBackgroundColor(state.colors.colorBackground);
    surface.setFontSize(view.fontSize);
    surface.clear();
    applyView(view, surface);
    draw_Grid(view, surface);
    writeAreaCaption(view, surface, areaCaption(view));
    const Underpasses heights = underpasses(state.catalogue, state.document);
    // The inactive tracks are drawn in one colour: no availability needed.
    const Availability none;
    const bool overActive = activeShown(selection);
    for (int t = 0; t < trackCount; ++t) {
        if (t != selection.activeTrack) {
            drawParts(state, none, surface, t, heights, {},
                      overActive ? Raised::NotOver : Raised::All, selection.activeTrack);
        }
    }
}

void drawActiveTrackAndRoom(const State& state, const Availability& shown, Surface& surface,
                            const ElementHook& hook) {
    const Selection& selection = state.session.selection;
    // The active track goes on top of the others, but for their bridges
    // over it.
    if (activeShown(selection)) {
        const Underpasses heights = underpasses(state.catalogue, state.document);
        drawParts(state, shown, surface, selection.activeTrack, heights, hook);
        if (!heights.empty()) {
            const Availability none;
            for (int t = 0; t < trackCount; ++t) {
                if (t != selection.activeTrack) {
                    drawParts(state, none, surface, t, heights, {}, Raised::OnlyOver,
                              selection.activeTrack);
                }
            }
        }
    }
    draw_Room(state.document.room, surface);
}

namespace {

// The element numbers of one track, each at its piece's label point as a
// blank and the number. One that would run into a number drawn before it on
// the track, as on a row of short pieces, is left out: zooming in brings it
// back. Numbers out of the window are passed to the surface as they are
// (it shows none of them) and keep none in the window out. Where the surface
// cannot tell how large its text is, all are drawn.
class ElementNumbers {
public:
    ElementNumbers(Surface& surface, const ViewState& view)
        : surface_(surface), window_{std::min(view.viewLeft, view.viewRight),
                                     std::min(view.viewBottom, view.viewTop),
                                     std::max(view.viewLeft, view.viewRight),
                                     std::max(view.viewBottom, view.viewTop)} {}

    void draw(float x, float y, int element) {
        surface_.point(x, y);
        const std::string text = " " + std::to_string(element);
        const std::optional<Box> box = boxAt(x, y, text);
        if (box && box->overlaps(window_)) {
            if (std::any_of(drawn_.begin(), drawn_.end(),
                            [&](const Box& d) { return box->overlaps(d); })) {
                return;
            }
            drawn_.push_back(*box);
        }
        surface_.text(text);
    }

private:
    struct Box {
        double left, bottom, right, top;
        bool overlaps(const Box& o) const {
            return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
        }
    };

    // The digits' box, the text's top-left corner at (x, y) with y up: the
    // same for every number of as many digits, so measured once for each.
    std::optional<Box> boxAt(float x, float y, const std::string& text) {
        if (unmeasured_) {
            return std::nullopt;
        }
        if (!blank_) {
            const auto blank = surface_.textSize(" ");
            if (!blank) {
                unmeasured_ = true;
                return std::nullopt;
            }
            blank_ = blank->width;
        }
        auto known = sizes_.find(text.size());
        if (known == sizes_.end()) {
            const auto size = surface_.textSize(text);
            if (!size) {
                unmeasured_ = true;
                return std::nullopt;
            }
            known = sizes_.emplace(text.size(), *size).first;
        }
        const SurfaceSize& size = known->second;
        return Box{double{x} + *blank_, double{y} - size.height, double{x} + size.width, y};
    }

    Surface& surface_;
    Box window_;
    bool unmeasured_ = false;
    std::optional<float> blank_;
    std::map<std::size_t, SurfaceSize> sizes_;
    std::vector<Box> drawn_; // in the window, none overlapping another
};

} // namespace

void drawParts(const State& state, const Availability& availability, Surface& surface, int track,
               const ElementHook& hook) {
    drawParts(state, availability, surface, track, underpasses(state.catalogue, state.document),
              hook);
}

void drawParts(const State& state, const Availability& availability, Surface& surface, int track,
               const Underpasses& heights, const ElementHook& hook, Raised which, int overTrack) {
    if (track < 0 || track >= trackCount) {
        return;
    }
    const Selection& selection = state.session.selection;
    const Colors& colors = state.colors;
    // The routines draw the pieces; the numbers are placed here, where those
    // already on the track are known.
    const PieceContext context{colors};
    ElementNumbers numbers(surface, state.session.view);
    const bool active = track == selection.activeTrack;
    const auto& trackColor = availability.trackColor[static_cast<std::size_t>(track)];
    const LaidTrack laid = layTrack(state.catalogue, state.document, track);
    const auto over = [&](const Underpasses::Element* u) {
        return u != nullptr && u->bridge &&
               std::find(u->tracksUnder.begin(), u->tracksUnder.end(), overTrack) !=
                   u->tracksUnder.end();
    };
    // A piece that passes over a lower one comes after the pieces that do
    // not, the higher after the lower.
    std::vector<const LaidElement*> order;
    order.reserve(laid.elements.size());
    for (const LaidElement& e : laid.elements) {
        const Underpasses::Element* u = heights.of(track, e.index);
        if ((which == Raised::NotOver && over(u)) || (which == Raised::OnlyOver && !over(u))) {
            continue;
        }
        order.push_back(&e);
    }
    if (!heights.empty()) {
        const auto height = [&](const LaidElement* e) {
            const Underpasses::Element* u = heights.of(track, e->index);
            return u != nullptr && u->bridge ? u->height : -1.0F;
        };
        std::stable_sort(
            order.begin(), order.end(),
            [&](const LaidElement* a, const LaidElement* b) { return height(a) < height(b); });
    }
    // A code no system has is passed over; the next piece starts where the
    // previous one ended and keeps its own number.
    for (const LaidElement* e : order) {
        const int i = e->index;
        const bool current = active && i == selection.cursor(track);
        Rgb color = trackColor[static_cast<std::size_t>(i)];
        if (!active) {
            color = colors.colorInactive;
        } else if (current) {
            color = colors.colorActive;
        }
        if (hook) {
            hook(i, false);
        }
        if (current) {
            surface.beginCurrent();
        }
        const Underpasses::Element* u = heights.of(track, i);
        if (u != nullptr && !u->covered.empty()) {
            UnderpassSurface under(surface, areasOf(u->covered));
            drawLaid(*e, color, context, under);
        } else {
            drawLaid(*e, color, context, surface);
        }
        if (state.session.numbersShown && e->laid()) {
            numbers.draw(e->labelX, e->labelY, i);
        }
        if (current) {
            surface.endCurrent();
        }
        if (hook) {
            hook(i, true);
        }
    }
    if (which != Raised::OnlyOver && !heights.empty()) {
        labelHeights(laid, state.session.view, surface);
    }
}

} // namespace pellorin
