#include "layout/TrackEditing.h"

#include "catalogue/Geometry.h"

#include <algorithm>

namespace pellorin {
void putPenAtStart(State& state, int track) {
    const auto t = static_cast<std::size_t>(track);
    state.pen.penX = state.layout.startX[t];
    state.pen.penY = state.layout.startY[t];
    state.pen.penAngle = state.layout.startAngle[t];
}

void addTrack(State& state, std::string_view code) {
    LayoutState& l = state.layout;
    const int a = l.activeTrack;
    auto& codes = l.trackCode[static_cast<std::size_t>(a)];
    std::int16_t& last = l.trackLast[static_cast<std::size_t>(a)];
    std::int16_t& cursor = l.trackCursor[static_cast<std::size_t>(a)];

    if (!l.insertMode || last == 0) {
        // An insertion into an empty track is an append.
        codes[static_cast<std::size_t>(last)] = std::string(code);
        cursor = last;
    } else {
        const int k = std::max<int>(cursor, 0);
        for (int i = last - 1; i >= k; --i) {
            codes[static_cast<std::size_t>(i + 1)] = codes[static_cast<std::size_t>(i)];
        }
        codes[static_cast<std::size_t>(k)] = std::string(code);
        cursor = static_cast<std::int16_t>(k + 1);
    }
    l.dataChanged = true;
}

AddResult addPiece(State& state, std::string_view code) {
    LayoutState& l = state.layout;
    if (!l.hasActiveTrack() || l.allTracks) {
        return AddResult::NoActiveTrack;
    }
    std::int16_t& last = l.trackLast[static_cast<std::size_t>(l.activeTrack)];
    if (last >= maxElements - 1) {
        return AddResult::TrackFull;
    }
    ++last;
    addTrack(state, code);
    return AddResult::Added;
}

bool deleteElement(State& state) {
    LayoutState& l = state.layout;
    if (!l.hasActiveTrack() || l.allTracks) {
        return false;
    }
    const auto a = static_cast<std::size_t>(l.activeTrack);
    const int k = l.trackCursor[a];
    if (k < 0 || k > l.trackLast[a]) {
        return false;
    }
    auto& codes = l.trackCode[a];
    for (int i = k; i < l.trackLast[a]; ++i) {
        codes[static_cast<std::size_t>(i)] = codes[static_cast<std::size_t>(i + 1)];
    }
    codes[static_cast<std::size_t>(l.trackLast[a])].clear();
    --l.trackLast[a];
    if (l.trackCursor[a] > l.trackLast[a]) {
        l.trackCursor[a] = l.trackLast[a];
    }
    return true;
}

std::string insertButtonCaption(const State& state) {
    return state.layout.insertMode ? "Build" : "Insert";
}

std::string toggleInsert(State& state) {
    state.layout.insertMode = !state.layout.insertMode;
    return insertButtonCaption(state);
}

bool selectElement(State& state, int row) {
    LayoutState& l = state.layout;
    if (!l.hasActiveTrack()) {
        return false;
    }
    const auto a = static_cast<std::size_t>(l.activeTrack);
    if (row < -1 || row > l.trackLast[a]) {
        return false;
    }
    l.trackCursor[a] = static_cast<std::int16_t>(row);
    return true;
}

void selectTrack(State& state, int track) {
    LayoutState& l = state.layout;
    l.allTracks = false;
    l.insertMode = false;
    l.activeTrack = static_cast<std::int16_t>(track);
    putPenAtStart(state, track);
}

void selectAll(State& state) {
    state.layout.allTracks = true;
    state.layout.activeTrack = allTracksIndex;
}

void initialiseTracks(State& state) {
    LayoutState& l = state.layout;
    for (std::size_t t = 0; t < trackCount; ++t) {
        l.trackCursor[t] = -1;
        l.trackLast[t] = -1;
        l.startAngle[t] = 0.0F;
        l.startY[t] = 0.0F;
    }
    l.startX[0] = 0.0F;
    l.startX[1] = l.startX[0] + geo.trackWidth;
    l.startX[2] = l.startX[0] - geo.trackWidth;
    selectTrack(state, 0);
    l.dataChanged = false;
}

void resetProject(State& state) {
    LayoutState& l = state.layout;
    for (std::size_t t = 0; t < trackCount; ++t) {
        for (int i = 0; i <= l.trackLast[t]; ++i) {
            l.trackCode[t][static_cast<std::size_t>(i)].clear();
        }
        l.trackCursor[t] = -1;
    }
    state.pen.penX = 0.0F;
    state.pen.penY = 0.0F;
    state.pen.penAngle = 0.0F;
    for (int i = 0; i < state.catalogue.pieceCount; ++i) {
        state.catalogue.entry(i).usedCount = 0;
    }
    for (std::size_t t = 0; t < trackCount; ++t) {
        l.trackLast[t] = -1;
        l.startY[t] = 0.0F;
    }
    l.startX[0] = 0.0F;
    l.startX[1] = l.startX[0] + geo.trackWidth;
    l.startX[2] = l.startX[0] - geo.trackWidth;

    // Choosing Track 1 runs its selection only when it was not chosen already,
    // so insert mode survives a reset made while Track 1 is active.
    const bool trackOneWasSelected = !l.allTracks && l.activeTrack == 0;
    l.activeTrack = 0;
    if (!trackOneWasSelected) {
        selectTrack(state, 0);
    }
    putPenAtStart(state, 0);
    state.view.resetWindow();
    state.window.caption = std::string(captionPrefix) + "new project";
    l.dataChanged = false;
}

std::vector<std::string> elementListRows(const State& state, int track) {
    std::vector<std::string> rows;
    if (track < 0 || track >= trackCount) {
        return rows;
    }
    const auto t = static_cast<std::size_t>(track);
    rows.reserve(static_cast<std::size_t>(state.layout.trackLast[t] + 1));
    for (int i = 0; i <= state.layout.trackLast[t]; ++i) {
        rows.push_back(state.layout.trackCode[t][static_cast<std::size_t>(i)]);
    }
    return rows;
}

} // namespace pellorin
