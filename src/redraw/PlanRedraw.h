// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/raster/RasterSurface.h"
#include "layout/Availability.h"
#include "layout/DocumentChange.h"
#include "layout/State.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <cstdint>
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
// - the last few pictures shown over the same layer are kept and shown
//   again when they are asked for: the undos and redos that go back and
//   forth over the last few steps.
//
// What the document holds is told by its revision (DocumentRevision), which
// must change with every change of the document, as the project's does. A
// picture asked for again unchanged is not drawn again. The layer is kept
// once it has been drawn twice the same for different pictures: a scroll, a
// zoom or a resize, which change it every time, pays no copy for nothing,
// and neither does a picture drawn once. The catalogue is taken to keep its
// shapes, as it does for a whole run, and nothing but this draws on the
// surface between two calls.
class PlanRedraw {
public:
    using OnTop = std::function<void(Surface&)>;
    struct Drawn {
        Availability availability;
        // The pixels that may have changed since the picture before.
        QRect changed;
    };
    // Pictures kept besides the one shown: at most three, and no more than
    // fit into keptBytes, but always one (two at the window's opening size on
    // a screen of 1600 x 1000, three on smaller ones).
    static constexpr std::size_t keptPictures = 3;
    static constexpr qsizetype keptBytes = 5 << 20;

    // onTopFollowsDocument: what onTop draws stays the same while the
    // document, the colours and the view do.
    Drawn draw(const State& state, const DocumentRevision& revision, RasterSurface& surface,
               const OnTop& onTop, bool onTopFollowsDocument);

private:
    // What the layer under the active track shows.
    struct Under {
        QSize size;
        ViewState view;
        Colors colors;
        bool numbersShown = false;
        int activeTrack = 0;
        // The inactive tracks' revisions, the active one's left out; all of
        // them where the layout has heights or passes.
        std::array<std::uint64_t, trackCount> tracks{};
        std::uint64_t catalogue = 0; // the pieces' geometry they are laid with
        bool operator==(const Under&) const = default;
    };
    // What the picture shows over that layer, but for which element of the
    // active track is the current one.
    struct Over {
        DocumentRevision revision;
        Selection selection; // the active track's cursor left out
        std::array<Rgb, maxElements> activeColours{};
        std::uint64_t catalogue = 0;
        bool operator==(const Over&) const = default;
    };
    struct Kept {
        Over over;
        int cursor = -1;
        std::vector<QRect> elementBoxes;
        QImage pixels;
    };
    static Under underOf(const State& state, const DocumentRevision& revision, QSize size);
    static Over overOf(const State& state, const DocumentRevision& revision,
                       const Availability& shown);
    QRect elementBox(int element) const;
    // Draws again only the pixels around the current element of the picture
    // on the surface and the new one; false where that cannot be done.
    bool moveCursor(const State& state, RasterSurface& surface, const OnTop& onTop, int cursor,
                    Drawn& result);
    // Keeps the picture on the surface, dropping the one kept longest.
    void keepShown(const RasterSurface& surface);

    std::optional<Under> drawn_;      // the layer last drawn from scratch
    bool kept_ = false;               // and kept on the surface
    std::optional<Over> over_;        // of the picture on the surface, when known
    std::vector<QRect> elementBoxes_; // of the active track's elements in it
    int cursor_ = -1;                 // the current element in it
    quint64 serial_ = 0;              // the surface's picture serial when it was drawn
    // Pictures shown before the one on the surface, over the same layer, the
    // latest first.
    std::vector<Kept> pictures_;
};

} // namespace pellorin
