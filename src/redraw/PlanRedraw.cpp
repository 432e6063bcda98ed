// SPDX-License-Identifier: GPL-3.0-or-later
#include "redraw/PlanRedraw.h"

#include "redraw/Redraw.h"

#include <algorithm>
#include <utility>

namespace pellorin {

// Draws the plan as a layer under the active track, which the surface can keep, and the active
// track, the room and the caller's marks over it. draw() compares the keys from underOf() and
// overOf() with those of the picture shown, then tries the cheapest way first: nothing, moving the
// current element's mark, swapping in an earlier picture, drawing over the kept layer, drawing
// everything. over_, cursor_ and elementBoxes_ describe the picture on the surface and must change
// together with it. Anything new that affects the drawing must enter one of the keys, or an
// outdated picture stays.
PlanRedraw::Under PlanRedraw::underOf(const State& state, const DocumentRevision& revision,
                                      QSize size) {
    Under under{size,
                state.session.view,
                state.colors,
                state.session.numbersShown,
                state.session.selection.activeTrack,
                revision.tracks,
                state.catalogue.generation};
    // Bridges of the active track over the others, and theirs over it,
    // change what the layer shows, and so do its crossings, which passes on
    // the others run over.
    if (state.session.selection.hasActiveTrack() && !state.document.hasHeights() &&
        !state.document.hasPasses()) {
        // With its revision blanked, an edit of the active track leaves the key equal and the
        // layer in use.
        under.tracks[static_cast<std::size_t>(under.activeTrack)] = 0;
    }
    return under;
}

PlanRedraw::Over PlanRedraw::overOf(const State& state, const DocumentRevision& revision,
                                    const Availability& shown) {
    Over over{revision, state.session.selection, {}, state.catalogue.generation};
    const int active = over.selection.activeTrack;
    if (over.selection.hasActiveTrack()) {
        // draw() compares the cursor on its own. Left in the key, each step along the track would
        // look like a new picture and moveCursor() would never be tried.
        over.selection.trackCursor[static_cast<std::size_t>(active)] = -1;
        over.activeColours = shown.trackColor[static_cast<std::size_t>(active)];
    }
    return over;
}

QRect PlanRedraw::elementBox(int element) const {
    return element >= 0 && element < static_cast<int>(elementBoxes_.size())
               ? elementBoxes_[static_cast<std::size_t>(element)]
               : QRect();
}

bool PlanRedraw::moveCursor(const State& state, RasterSurface& surface, const OnTop& onTop,
                            int cursor, Drawn& result) {
    // Only the current element has moved: nothing else shows differently.
    const QRect box = elementBox(cursor_) | elementBox(cursor);
    // Neither element has a box, so no pixels change, but the new cursor must still be remembered
    // for the next comparison.
    if (box.isEmpty()) {
        cursor_ = cursor;
        result.changed = QRect();
        return true;
    }
    // The layer is put back inside the box first, which removes the old mark, and the drawing that
    // follows is limited to the same box. On false the caller goes on to its other ways of
    // drawing.
    if (!(surface.restorePicture(box) && surface.limitTo(box))) {
        return false;
    }
    drawActiveTrackAndRoom(state, result.availability, surface);
    if (onTop) {
        onTop(surface);
    }
    surface.unlimit();
    cursor_ = cursor;
    result.changed = box;
    return true;
}

void PlanRedraw::keepShown(const RasterSurface& surface) {
    const QImage& shown = surface.pixels();
    // A picture larger than keptBytes gives 0, which the clamp raises to 1, so one is still kept.
    // The inner maximum avoids a division by zero for an empty image.
    const std::size_t room = std::clamp<std::size_t>(
        static_cast<std::size_t>(keptBytes / std::max<qsizetype>(1, shown.sizeInBytes())), 1,
        keptPictures);
    Kept kept;
    while (pictures_.size() >= room) {
        // Its pixels take the new ones.
        kept = std::move(pictures_.back());
        pictures_.pop_back();
    }
    if (kept.pixels.size() != shown.size() || kept.pixels.format() != shown.format()) {
        kept.pixels = QImage(shown.size(), shown.format());
    }
    // The copy below takes all rows as one block, which needs equal row lengths. If memory ran out
    // or the rows differ, the kept pictures are given up.
    if (kept.pixels.isNull() || kept.pixels.bytesPerLine() != shown.bytesPerLine()) {
        pictures_.clear();
        return;
    }
    std::copy_n(shown.constBits(), shown.sizeInBytes(), kept.pixels.bits());
    kept.over = *over_;
    kept.cursor = cursor_;
    kept.elementBoxes = elementBoxes_;
    pictures_.insert(pictures_.begin(), std::move(kept));
}

PlanRedraw::Drawn PlanRedraw::draw(const State& state, const DocumentRevision& revision,
                                   RasterSurface& surface, const OnTop& onTop,
                                   bool onTopFollowsDocument) {
    Drawn result{availability(state.catalogue, state.stock, state.document, state.colors),
                 QRect(QPoint(0, 0), surface.size())};
    const Selection& selection = state.session.selection;
    const bool activeShown = !selection.allTracks && selection.hasActiveTrack();
    const int cursor = activeShown ? selection.cursor(selection.activeTrack) : -1;
    Under under = underOf(state, revision, surface.size());
    const bool sameUnder = drawn_ && *drawn_ == under;
    std::optional<Over> over;
    // Without a key, sameOver is false and no finished picture is reused; at best the layer is.
    if (onTopFollowsDocument) {
        over = overOf(state, revision, result.availability);
    }
    const bool sameOver = over && over_ && *over == *over_;
    const bool sameSurface = surface.pictureSerial() == serial_;
    if (sameUnder && sameOver && cursor == cursor_ && sameSurface) {
        result.changed = QRect();
        return result;
    }
    const bool cursorMovable =
        kept_ && surface.hasKeptPicture() && activeShown && surface.limitable();
    if (sameUnder && sameOver && cursorMovable &&
        moveCursor(state, surface, onTop, cursor, result)) {
        return result;
    }

    if (sameUnder && sameSurface && over) {
        // A picture kept of this document: the one shown takes its place.
        const auto kept = std::find_if(pictures_.begin(), pictures_.end(), [&](const Kept& k) {
            // A picture with another cursor is of use only if the mark can be moved afterwards.
            return k.over == *over && (k.cursor == cursor || cursorMovable);
        });
        if (kept != pictures_.end() && over_ && surface.swapPicture(kept->pixels)) {
            // The slot now holds the pixels that were shown, so their key, cursor and boxes go
            // with them. The rotation then makes it the newest: A, B, C with C used becomes C, A,
            // B.
            std::swap(*over_, kept->over);
            std::swap(cursor_, kept->cursor);
            std::swap(elementBoxes_, kept->elementBoxes);
            std::rotate(pictures_.begin(), kept, kept + 1);
            // All of the picture has changed, whatever the cursor's move adds.
            Drawn moved = result;
            // moveCursor() narrows the changed area to its box, so it gets a copy; result still
            // reports the whole surface.
            if (cursor == cursor_ || moveCursor(state, surface, onTop, cursor, moved)) {
                return result;
            }
        }
    }
    if (sameUnder && sameSurface && over && over_) {
        // A new picture over the same layer: the one shown now is kept.
        keepShown(surface);
    } else {
        // Kept pictures contain the layer beneath them, so they are worthless once it differs.
        pictures_.clear();
    }

    // For a new key the first pass draws the layer, the second draws it again and keeps it, and
    // from the third on it is restored.
    if (!(sameUnder && kept_ && surface.restorePicture())) {
        drawUnderActiveTrack(state, surface);
        // Kept only the second time round: the first may be a passing view.
        kept_ = sameUnder && surface.keepPicture();
        drawn_ = std::move(under);
    }
    // last() is an index, so a last element of 5 needs six boxes.
    elementBoxes_.assign(
        activeShown ? static_cast<std::size_t>(state.document.last(selection.activeTrack) + 1) : 0U,
        QRect());
    // Called before and after an element is drawn, this measures the area it covers, which
    // moveCursor() later repaints.
    drawActiveTrackAndRoom(state, result.availability, surface, [&](int element, bool done) {
        if (!done) {
            surface.beginBox();
        } else {
            elementBoxes_[static_cast<std::size_t>(element)] = surface.endBox();
        }
    });
    if (onTop) {
        onTop(surface);
    }
    over_ = std::move(over);
    cursor_ = cursor;
    serial_ = surface.pictureSerial();
    return result;
}

} // namespace pellorin
