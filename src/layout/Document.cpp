// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Document.h"

#include <algorithm>

namespace pellorin {

// Edits and scans the arrays that hold each track's codes, heights and links side by side under
// one index. setElement writes all three, and splice uses it to fill a replaced stretch before it
// sets the new last index. hasHeights and hasPasses look only at the part in use.
void Document::setElement(int track, int index, Element e) {
    code(track, index) = std::move(e.code);
    setHeight(track, index, e.height);
    setLink(track, index, e.link);
}

void Document::splice(int track, int at, int count, std::span<const Element> in) {
    const auto t = static_cast<std::size_t>(track);
    auto& codes = trackCode[t];
    auto& heights = trackHeight[t];
    auto& links = trackLink[t];
    const int n = trackLast[t] + 1;
    const int inserted = static_cast<int>(in.size());
    const auto move = [&](int from, int to) {
        const auto f = static_cast<std::size_t>(from);
        const auto d = static_cast<std::size_t>(to);
        codes[d] = std::move(codes[f]);
        heights[d] = heights[f];
        links[d] = links[f];
    };
    // Growing moves the rest from its end backwards, so that no element is overwritten before it
    // has moved. With 5 elements, putting 3 in place of the one at index 2 moves 4 to 6, then 3 to
    // 5.
    if (inserted > count) {
        const int by = inserted - count;
        for (int i = n - 1; i >= at + count; --i) {
            move(i, i + by);
        }
    } else if (inserted < count) {
        const int by = count - inserted;
        for (int i = at + count; i < n; ++i) {
            move(i, i - by);
        }
        // The places freed at the end are cleared, because the defaulted comparison of documents
        // also covers what lies past trackLast.
        for (int i = n - by; i < n; ++i) {
            setElement(track, i, Element{});
        }
    }
    for (int i = 0; i < inserted; ++i) {
        setElement(track, at + i, in[static_cast<std::size_t>(i)]);
    }
    trackLast[t] = static_cast<std::int16_t>(n - count + inserted - 1);
}

bool Document::hasHeights() const {
    for (int t = 0; t < trackCount; ++t) {
        // Index -1 takes in the start height, even on a track without elements.
        for (int i = -1; i <= last(t); ++i) {
            if (height(t, i) != 0.0F) {
                return true;
            }
        }
    }
    return false;
}

bool Document::hasPasses() const {
    for (int t = 0; t < trackCount; ++t) {
        const auto& links = trackLink[static_cast<std::size_t>(t)];
        if (std::any_of(links.begin(), links.begin() + (last(t) + 1),
                        [](std::int16_t l) { return l < 0; })) {
            return true;
        }
    }
    return false;
}

} // namespace pellorin
