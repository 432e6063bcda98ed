// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Room.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pellorin {

inline constexpr int trackCount = 3;
inline constexpr int maxElements = 501; // indices 0..500

// The heights an element may have above the table.
inline constexpr float lowestHeight = 0.0F;     // cm
inline constexpr float highestHeight = 1000.0F; // cm

// One element of a track as the document keeps it.
struct Element {
    std::string code;
    float height = 0.0F; // above the table at its end, cm
    // A crossing that a track runs over again carries a mark of its own
    // (1, 2, ...); the element that runs over it the second time carries the
    // same mark negated. 0 for every other element.
    std::int16_t link = 0;

    bool operator==(const Element&) const = default;
};

// What a circuit file keeps of a circuit and what an undo step restores: the
// three tracks' elements (piece code, height and crossing link) and start
// points, and the room outline. The view the file also records belongs to
// the session.
struct Document {
    std::array<std::array<std::string, maxElements>, trackCount> trackCode{};
    std::array<std::array<float, maxElements>, trackCount> trackHeight{};
    std::array<std::array<std::int16_t, maxElements>, trackCount> trackLink{};
    std::array<std::int16_t, trackCount> trackLast{-1, -1, -1};
    std::array<float, trackCount> startX{};
    std::array<float, trackCount> startY{};
    std::array<float, trackCount> startAngle{};
    std::array<float, trackCount> startHeight{}; // cm above the table
    Room room;

    const std::string& code(int track, int index) const {
        return trackCode[static_cast<std::size_t>(track)][static_cast<std::size_t>(index)];
    }
    std::string& code(int track, int index) {
        return trackCode[static_cast<std::size_t>(track)][static_cast<std::size_t>(index)];
    }
    // The height at the end of element `index`; index -1 is the track's start.
    float height(int track, int index) const {
        const auto t = static_cast<std::size_t>(track);
        return index < 0 ? startHeight[t] : trackHeight[t][static_cast<std::size_t>(index)];
    }
    void setHeight(int track, int index, float h) {
        const auto t = static_cast<std::size_t>(track);
        (index < 0 ? startHeight[t] : trackHeight[t][static_cast<std::size_t>(index)]) = h;
    }
    std::int16_t link(int track, int index) const {
        return trackLink[static_cast<std::size_t>(track)][static_cast<std::size_t>(index)];
    }
    void setLink(int track, int index, std::int16_t mark) {
        trackLink[static_cast<std::size_t>(track)][static_cast<std::size_t>(index)] = mark;
    }
    std::int16_t last(int track) const { return trackLast[static_cast<std::size_t>(track)]; }
    bool empty() const { return trackLast[0] < 0 && trackLast[1] < 0 && trackLast[2] < 0; }

    Element element(int track, int index) const {
        return {code(track, index), height(track, index), link(track, index)};
    }
    void setElement(int track, int index, Element e);
    // Takes `count` elements out at `at` and puts `in` in their place, moving
    // the rest of the track up or down; the caller keeps the track within
    // maxElements.
    void splice(int track, int at, int count, std::span<const Element> in);
    // Whether the document has anything a track file cannot keep: a height
    // other than 0, or an element that runs over a crossing again.
    bool hasHeights() const;
    bool hasPasses() const;

    bool operator==(const Document&) const = default;
};

} // namespace pellorin
