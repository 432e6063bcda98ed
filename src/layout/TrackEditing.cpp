#include "layout/TrackEditing.h"

#include "layout/Placement.h"

#include <algorithm>

namespace pellorin {

namespace {

void placeStartPoints(Document& d) {
    for (std::size_t t = 0; t < trackCount; ++t) {
        d.startY[t] = 0.0F;
    }
    d.startX[0] = 0.0F;
    d.startX[1] = d.startX[0] + trackSpacing;
    d.startX[2] = d.startX[0] - trackSpacing;
}

} // namespace

void addTrack(Document& document, Selection& selection, std::string_view code) {
    const auto a = static_cast<std::size_t>(selection.activeTrack);
    auto& codes = document.trackCode[a];
    const std::int16_t last = document.trackLast[a];
    std::int16_t& cursor = selection.trackCursor[a];

    if (!selection.insertMode || last == 0) {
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
}

AddResult addPiece(Document& document, Selection& selection, std::string_view code) {
    if (!selection.editable()) {
        return AddResult::NoActiveTrack;
    }
    std::int16_t& last = document.trackLast[static_cast<std::size_t>(selection.activeTrack)];
    if (last >= maxElements - 1) {
        return AddResult::TrackFull;
    }
    ++last;
    addTrack(document, selection, code);
    return AddResult::Added;
}

bool deleteElement(Document& document, Selection& selection) {
    if (!selection.editable()) {
        return false;
    }
    const auto a = static_cast<std::size_t>(selection.activeTrack);
    const int k = selection.trackCursor[a];
    std::int16_t& last = document.trackLast[a];
    if (k < 0 || k > last) {
        return false;
    }
    auto& codes = document.trackCode[a];
    for (int i = k; i < last; ++i) {
        codes[static_cast<std::size_t>(i)] = codes[static_cast<std::size_t>(i + 1)];
    }
    codes[static_cast<std::size_t>(last)].clear();
    --last;
    if (selection.trackCursor[a] > last) {
        selection.trackCursor[a] = last;
    }
    return true;
}

std::string insertButtonCaption(const Selection& selection) {
    return selection.insertMode ? "Build" : "Insert";
}

void toggleInsert(Selection& selection) {
    selection.insertMode = !selection.insertMode;
}

bool selectElement(const Document& document, Selection& selection, int row) {
    if (!selection.hasActiveTrack()) {
        return false;
    }
    const int a = selection.activeTrack;
    if (row < -1 || row > document.last(a)) {
        return false;
    }
    selection.trackCursor[static_cast<std::size_t>(a)] = static_cast<std::int16_t>(row);
    return true;
}

void selectTrack(Selection& selection, int track) {
    selection.allTracks = false;
    selection.insertMode = false;
    selection.activeTrack = static_cast<std::int16_t>(track);
}

void selectAll(Selection& selection) {
    selection.allTracks = true;
    selection.activeTrack = allTracksIndex;
}

void initialiseTracks(Document& document, Selection& selection) {
    for (std::size_t t = 0; t < trackCount; ++t) {
        selection.trackCursor[t] = -1;
        document.trackLast[t] = -1;
        document.startAngle[t] = 0.0F;
    }
    placeStartPoints(document);
    selectTrack(selection, 0);
}

void resetProject(State& state) {
    Document& d = state.document;
    Selection& s = state.session.selection;
    for (std::size_t t = 0; t < trackCount; ++t) {
        for (int i = 0; i <= d.trackLast[t]; ++i) {
            d.trackCode[t][static_cast<std::size_t>(i)].clear();
        }
        d.trackLast[t] = -1;
        s.trackCursor[t] = -1;
    }
    placeStartPoints(d);

    // Choosing Track 1 runs its selection only when it was not chosen already,
    // so insert mode survives a reset made while Track 1 is active.
    const bool trackOneWasSelected = !s.allTracks && s.activeTrack == 0;
    if (!trackOneWasSelected) {
        selectTrack(s, 0);
    }
    state.session.view.resetWindow();
    state.session.filePath.clear();
}

std::vector<std::string> elementListRows(const Document& document, int track) {
    std::vector<std::string> rows;
    if (track < 0 || track >= trackCount) {
        return rows;
    }
    const auto t = static_cast<std::size_t>(track);
    rows.reserve(static_cast<std::size_t>(document.trackLast[t] + 1));
    for (int i = 0; i <= document.trackLast[t]; ++i) {
        rows.push_back(document.trackCode[t][static_cast<std::size_t>(i)]);
    }
    return rows;
}

} // namespace pellorin
