// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LayoutChange.h"

#include <bit>
#include <cstdint>

namespace pellorin {

// Records the difference between two documents so that it can be applied, reverted or joined with
// a later one. between keeps at most one splice per track, and before/after pairs of the start
// points and the room where these differ; apply writes the after side, revert the before side.
// Splices go by index and count without checking what they take out, so apply needs the document
// as it was before the change and revert as it was after. touched tells which tracks either
// direction disturbs, and from which element on.
LayoutChange LayoutChange::between(const Document& before, const Document& after) {
    LayoutChange c;
    for (int t = 0; t < trackCount; ++t) {
        const int n = before.last(t) + 1;
        const int m = after.last(t) + 1;
        int head = 0;
        const auto same = [&](int i, int j) {
            return before.code(t, i) == after.code(t, j) &&
                   before.height(t, i) == after.height(t, j) &&
                   before.link(t, i) == after.link(t, j);
        };
        while (head < n && head < m && same(head, head)) {
            ++head;
        }
        int tail = 0;
        // The tail stops where the head ended, so that no element is counted in both. From A A to
        // A A A the head takes 2 and the tail 0, which leaves one A inserted at index 2.
        while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) {
            ++tail;
        }
        // Both lengths are checked, since head == n also holds when elements were only added at
        // the end.
        if (head == n && head == m) {
            continue;
        }
        Splice s;
        s.track = t;
        s.at = head;
        for (int i = head; i < n - tail; ++i) {
            s.removed.push_back(before.element(t, i));
        }
        for (int i = head; i < m - tail; ++i) {
            s.inserted.push_back(after.element(t, i));
        }
        c.splices_.push_back(std::move(s));
    }
    const StartPoints from = startPointsOf(before);
    const StartPoints to = startPointsOf(after);
    // The start points of all tracks are kept together even when one moved; touched sorts out
    // which.
    if (!(from == to)) {
        c.startPoints_ = {from, to};
    }
    if (!(before.room == after.room)) {
        c.room_ = {before.room, after.room};
    }
    return c;
}

namespace {

// A before/after pair followed by another: the first before, the last after.
// Kept even where the two compare equal: 0 and -0 are stored apart.
template <typename T>
void chain(std::optional<std::array<T, 2>>& first, const std::optional<std::array<T, 2>>& next) {
    if (!next) {
        return;
    }
    // A start moved from 1 to 5 and then from 5 to 9 is kept as 1 to 9.
    if (!first) {
        first = next;
    } else {
        (*first)[1] = (*next)[1];
    }
}

} // namespace

// Joins only changes without splices, as the indexes of a later splice count from the document the
// earlier one left. next must follow directly on this change; when the answer is false, nothing
// was altered.
bool LayoutChange::absorb(const LayoutChange& next) {
    if (!splices_.empty() || !next.splices_.empty()) {
        return false;
    }
    chain(startPoints_, next.startPoints_);
    chain(room_, next.room_);
    return true;
}

// A change that absorbed its own reversal is not empty, since its pair stays.
bool LayoutChange::empty() const {
    return splices_.empty() && !startPoints_ && !room_;
}

void LayoutChange::apply(Document& document) const {
    // Each splice made by between has a track to itself, so none shifts the indexes of another.
    for (const Splice& s : splices_) {
        document.splice(s.track, s.at, static_cast<int>(s.removed.size()), s.inserted);
    }
    if (startPoints_) {
        setStartPoints(document, (*startPoints_)[1]);
    }
    if (room_) {
        document.room = (*room_)[1];
    }
}

void LayoutChange::revert(Document& document) const {
    for (const Splice& s : splices_) {
        // The same index serves here, because nothing before it was changed.
        document.splice(s.track, s.at, static_cast<int>(s.inserted.size()), s.removed);
    }
    if (startPoints_) {
        setStartPoints(document, (*startPoints_)[0]);
    }
    if (room_) {
        document.room = (*room_)[0];
    }
}

// Going back swaps the counts taken out and put in; the revision keeps its default.
DocumentChange LayoutChange::touched(bool forward) const {
    DocumentChange c;
    for (const Splice& s : splices_) {
        const int out = static_cast<int>(forward ? s.removed.size() : s.inserted.size());
        const int in = static_cast<int>(forward ? s.inserted.size() : s.removed.size());
        c.tracks[static_cast<std::size_t>(s.track)] = TrackChange{s.at, s.at, out, in};
    }
    if (startPoints_) {
        const StartPoints& a = (*startPoints_)[0];
        const StartPoints& b = (*startPoints_)[1];
        for (std::size_t t = 0; t < trackCount; ++t) {
            // Compared as stored: a 0 that became -0 counts as moved.
            const auto moved = [&](const std::array<float, trackCount>& before,
                                   const std::array<float, trackCount>& after) {
                return std::bit_cast<std::uint32_t>(before[t]) !=
                       std::bit_cast<std::uint32_t>(after[t]);
            };
            if (moved(a.x, b.x) || moved(a.y, b.y) || moved(a.angle, b.angle) ||
                moved(a.height, b.height)) {
                // A splice on this track keeps its place and counts, and only `from` drops to 0,
                // because a moved start can shift the whole track: a splice at 4 gives from 0, at
                // 4.
                std::optional<TrackChange>& track = c.tracks[t];
                if (!track) {
                    track.emplace();
                }
                track->from = 0;
            }
        }
    }
    c.room = room_.has_value();
    return c;
}

LayoutChange::StartPoints LayoutChange::startPointsOf(const Document& d) {
    return {d.startX, d.startY, d.startAngle, d.startHeight};
}

void LayoutChange::setStartPoints(Document& d, const StartPoints& p) {
    d.startX = p.x;
    d.startY = p.y;
    d.startAngle = p.angle;
    d.startHeight = p.height;
}

} // namespace pellorin
