#include "redraw/PlanRedraw.h"

#include "redraw/Redraw.h"

#include <algorithm>
#include <utility>

namespace pellorin {

PlanRedraw::Under PlanRedraw::underOf(const State& state, QSize size) {
    Under under{size,
                state.session.view,
                state.colors,
                state.session.numbersShown,
                state.session.selection.activeTrack,
                Document{},
                state.catalogue.generation};
    const Document& d = state.document;
    if (d.hasHeights()) {
        // Bridges of the active track over the others, and theirs over it,
        // change what the layer shows.
        under.tracks = d;
        return under;
    }
    for (int t = 0; t < trackCount; ++t) {
        if (t == under.activeTrack) {
            continue;
        }
        const auto k = static_cast<std::size_t>(t);
        under.tracks.trackLast[k] = d.trackLast[k];
        under.tracks.startX[k] = d.startX[k];
        under.tracks.startY[k] = d.startY[k];
        under.tracks.startAngle[k] = d.startAngle[k];
        for (int i = 0; i <= d.last(t); ++i) {
            under.tracks.code(t, i) = d.code(t, i);
        }
    }
    return under;
}

PlanRedraw::Over PlanRedraw::overOf(const State& state, const Availability& shown) {
    Over over{state.document, state.session.selection, {}, state.catalogue.generation};
    const int active = over.selection.activeTrack;
    if (over.selection.hasActiveTrack()) {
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

PlanRedraw::Drawn PlanRedraw::draw(const State& state, RasterSurface& surface, const OnTop& onTop,
                                   bool onTopFollowsDocument) {
    Drawn result{availability(state.catalogue, state.stock, state.document, state.colors),
                 QRect(QPoint(0, 0), surface.size())};
    const Selection& selection = state.session.selection;
    const bool activeShown = !selection.allTracks && selection.hasActiveTrack();
    const int cursor = activeShown ? selection.cursor(selection.activeTrack) : -1;
    Under under = underOf(state, surface.size());
    const bool sameUnder = drawn_ && *drawn_ == under;
    std::optional<Over> over;
    if (onTopFollowsDocument) {
        over = overOf(state, result.availability);
    }
    const bool sameOver = over && over_ && *over == *over_;
    if (sameUnder && sameOver && cursor == cursor_ && surface.pictureSerial() == serial_) {
        result.changed = QRect();
        return result;
    }

    if (sameUnder && sameOver && kept_ && surface.hasKeptPicture() && activeShown) {
        // Only the current element has moved: nothing else shows differently.
        const QRect box = elementBox(cursor_) | elementBox(cursor);
        if (box.isEmpty()) {
            cursor_ = cursor;
            result.changed = QRect();
            return result;
        }
        if (surface.restorePicture(box) && surface.limitTo(box)) {
            drawActiveTrackAndRoom(state, result.availability, surface);
            if (onTop) {
                onTop(surface);
            }
            surface.unlimit();
            cursor_ = cursor;
            result.changed = box;
            return result;
        }
    }

    const bool sameSurface = surface.pictureSerial() == serial_;
    if (sameUnder && sameSurface && over && previous_ && previous_->over == over &&
        previous_->cursor == cursor && surface.swapPicture(previous_->pixels)) {
        // The picture before the last: the two change places.
        std::swap(over_, previous_->over);
        std::swap(cursor_, previous_->cursor);
        std::swap(elementBoxes_, previous_->elementBoxes);
        return result;
    }
    if (sameUnder && sameSurface && over && over_) {
        // A new picture over the same layer: the one shown now is kept.
        if (!previous_) {
            previous_.emplace();
        }
        const QImage& shown = surface.pixels();
        if (previous_->pixels.size() != shown.size() ||
            previous_->pixels.format() != shown.format()) {
            previous_->pixels = QImage(shown.size(), shown.format());
        }
        if (previous_->pixels.isNull() ||
            previous_->pixels.bytesPerLine() != shown.bytesPerLine()) {
            previous_.reset();
        } else {
            std::copy_n(shown.constBits(), shown.sizeInBytes(), previous_->pixels.bits());
            previous_->over = over_;
            previous_->cursor = cursor_;
            previous_->elementBoxes = elementBoxes_;
        }
    } else {
        previous_.reset();
    }

    if (!(sameUnder && kept_ && surface.restorePicture())) {
        drawUnderActiveTrack(state, surface);
        // Kept only the second time round: the first may be a passing view.
        kept_ = sameUnder && surface.keepPicture();
        drawn_ = std::move(under);
    }
    elementBoxes_.assign(
        activeShown ? static_cast<std::size_t>(state.document.last(selection.activeTrack) + 1) : 0U,
        QRect());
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
