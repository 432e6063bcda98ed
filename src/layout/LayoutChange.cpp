/*
 * Records how one document differs from another as per-track splices plus optional before/after
 * pairs, and replays that difference in either direction. between() builds the change; apply() and
 * revert() share replace(), which takes the removed and inserted runs in swapped roles, so both
 * directions follow one path. Splices refer to slot positions, so apply() needs a document whose
 * codes match the before state and revert() one that matches the after state. absorb() folds a
 * following change into this one only while both are free of splices.
 */
#include "layout/LayoutChange.h"

#include <algorithm>

namespace pellorin {

LayoutChange LayoutChange::between(const Document& before, const Document& after) {
    LayoutChange c;
    for (int t = 0; t < trackCount; ++t) {
        const int n = before.last(t) + 1;
        const int m = after.last(t) + 1;
        int head = 0;
        while (head < n && head < m && before.code(t, head) == after.code(t, head)) {
            ++head;
        }
        // The bounds n - head and m - head keep the common end from overlapping the common start.
        // From A A to A A A, head is 2 and tail stays 0, so the splice is at 2, removing nothing
        // and inserting one A.
        int tail = 0;
        while (tail < n - head && tail < m - head &&
               before.code(t, n - 1 - tail) == after.code(t, m - 1 - tail)) {
            ++tail;
        }
        if (head == n && head == m) {
            continue;
        }
        Splice s;
        s.track = t;
        s.at = head;
        for (int i = head; i < n - tail; ++i) {
            s.removed.push_back(before.code(t, i));
        }
        for (int i = head; i < m - tail; ++i) {
            s.inserted.push_back(after.code(t, i));
        }
        c.splices_.push_back(std::move(s));
    }
    const StartPoints from = startPointsOf(before);
    const StartPoints to = startPointsOf(after);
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
    // An existing pair keeps its before and takes only the new after: 0 to 5 followed by 5 to 9
    // becomes 0 to 9.
    if (!first) {
        first = next;
    } else {
        (*first)[1] = (*next)[1];
    }
}

} // namespace

bool LayoutChange::absorb(const LayoutChange& next) {
    if (!splices_.empty() || !next.splices_.empty()) {
        return false;
    }
    chain(startPoints_, next.startPoints_);
    chain(room_, next.room_);
    return true;
}

bool LayoutChange::empty() const {
    return splices_.empty() && !startPoints_ && !room_;
}

void LayoutChange::apply(Document& document) const {
    for (const Splice& s : splices_) {
        replace(document, s.track, s.at, s.removed, s.inserted);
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
        replace(document, s.track, s.at, s.inserted, s.removed);
    }
    if (startPoints_) {
        setStartPoints(document, (*startPoints_)[0]);
    }
    if (room_) {
        document.room = (*room_)[0];
    }
}

LayoutChange::StartPoints LayoutChange::startPointsOf(const Document& d) {
    return {d.startX, d.startY, d.startAngle};
}

void LayoutChange::setStartPoints(Document& d, const StartPoints& p) {
    d.startX = p.x;
    d.startY = p.y;
    d.startAngle = p.angle;
}

// Replaces the codes `out` standing at `at` by the codes `in`, moving the
// rest of the track up or down.
void LayoutChange::replace(Document& d, int track, int at, const std::vector<std::string>& out,
                           const std::vector<std::string>& in) {
    auto& codes = d.trackCode[static_cast<std::size_t>(track)];
    std::int16_t& last = d.trackLast[static_cast<std::size_t>(track)];
    const int n = last + 1;
    const int removed = static_cast<int>(out.size());
    const int inserted = static_cast<int>(in.size());
    const auto slot = [&](int i) -> std::string& { return codes[static_cast<std::size_t>(i)]; };
    if (inserted > removed) {
        const int by = inserted - removed;
        // Growing moves the rest from the back, so no code is overwritten before it has moved.
        // With n 5, at 1, one code out and three in, slots 4, 3, 2 go to 6, 5, 4.
        for (int i = n - 1; i >= at + removed; --i) {
            slot(i + by) = std::move(slot(i));
        }
    } else if (inserted < removed) {
        const int by = removed - inserted;
        for (int i = at + removed; i < n; ++i) {
            slot(i - by) = std::move(slot(i));
        }
        // The vacated slots at the end hold moved-from strings, whose content is unspecified, so
        // they are cleared explicitly.
        for (int i = n - by; i < n; ++i) {
            slot(i).clear();
        }
    }
    std::copy(in.begin(), in.end(), codes.begin() + at);
    // The index of the last code, not the count: 5 codes with 1 out and 3 in give 6, and a track
    // left without codes gives -1.
    last = static_cast<std::int16_t>(n - removed + inserted - 1);
}

} // namespace pellorin
