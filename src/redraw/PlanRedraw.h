#pragma once

#include "drawing/raster/RasterSurface.h"
#include "layout/Availability.h"
#include "layout/State.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

namespace pellorin {

// redraw_Track for a picture drawn again and again on one surface, as the
// window's plan is, with what goes over it (the overlap marks, a preview).
// The picture is the one redraw_Track and onTop draw, pixel for pixel; only
// the work is less:
// - the layer under the active track (the grid, the caption, the other
//   tracks) is kept on the surface and comes back from there while nothing
//   it shows has changed, so that an edit of the active track or an undo of
//   one draws only the active track, the room and what goes on top;
// - when only the active track's current element has moved (a click), only
//   the pixels around the old and the new current element are drawn again;
// - the picture shown before the last one, over the same layer, is kept and
//   shown again when it is asked for (an undo right after an edit, a redo
//   right after an undo).
//
// A picture asked for again unchanged is not drawn again. The layer is
// kept once it has been drawn twice the same for different pictures: a
// scroll, a zoom or a resize, which change it every time, pays no copy for
// nothing, and neither does a picture drawn once. The catalogue
// is taken to keep its shapes, as it does for a whole run, and nothing but
// this draws on the surface between two calls.
class PlanRedraw {
public:
    using OnTop = std::function<void(Surface&)>;
    struct Drawn {
        Availability availability;
        // The pixels that may have changed since the picture before.
        QRect changed;
    };
    // onTopFollowsDocument: what onTop draws stays the same while the
    // document, the colours and the view do.
    Drawn draw(const State& state, RasterSurface& surface, const OnTop& onTop,
               bool onTopFollowsDocument);

private:
    // What the layer under the active track shows.
    struct Under {
        QSize size;
        ViewState view;
        Colors colors;
        bool numbersShown = false;
        int activeTrack = 0;
        // The inactive tracks, the active one left empty; the whole
        // document where it has heights.
        Document tracks;
        std::uint64_t catalogue = 0; // the pieces' geometry they are laid with
        bool operator==(const Under&) const = default;
    };
    // What the picture shows over that layer, but for which element of the
    // active track is the current one.
    struct Over {
        Document document;
        Selection selection; // the active track's cursor left out
        std::array<Rgb, maxElements> activeColours{};
        std::uint64_t catalogue = 0;
        bool operator==(const Over&) const = default;
    };
    static Under underOf(const State& state, QSize size);
    static Over overOf(const State& state, const Availability& shown);
    QRect elementBox(int element) const;

    std::optional<Under> drawn_;      // the layer last drawn from scratch
    bool kept_ = false;               // and kept on the surface
    std::optional<Over> over_;        // of the picture on the surface, when known
    std::vector<QRect> elementBoxes_; // of the active track's elements in it
    int cursor_ = -1;                 // the current element in it
    quint64 serial_ = 0;              // the surface's picture serial when it was drawn
    // The picture shown before the one on the surface, over the same layer:
    // an undo right after an edit, or a redo right after an undo, asks for
    // it again.
    // Without default member initialisers: clang cannot emplace a nested
    // struct that has them into a std::optional declared in its class.
    struct Previous {
        std::optional<Over> over;
        int cursor;
        std::vector<QRect> elementBoxes;
        QImage pixels;
    };
    std::optional<Previous> previous_;
};

} // namespace pellorin
