// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/TrackEditing.h"

#include "layout/Crossings.h"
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
    const int a = selection.activeTrack;
    const std::int16_t last = document.last(a);
    std::int16_t& cursor = selection.trackCursor[static_cast<std::size_t>(a)];
    // An insertion into an empty track is an append.
    const bool append = !selection.insertMode || last == 0;
    const int at = append ? last : std::max<int>(cursor, 0);
    // The slot the caller made room in is taken back: the splice makes room.
    --document.trackLast[static_cast<std::size_t>(a)];
    // A new piece lies flat at the height of the joint it goes in at, so
    // that the pieces around it keep theirs.
    const Element e{std::string(code), document.height(a, at - 1), 0};
    document.splice(a, at, 0, std::span(&e, 1));
    cursor = static_cast<std::int16_t>(append ? at : at + 1);
}

AddResult addPiece(Document& document, Selection& selection, std::string_view code) {
    if (!selection.editable()) {
        return AddResult::NoActiveTrack;
    }
    std::int16_t& last = document.trackLast[static_cast<std::size_t>(selection.activeTrack)];
    // Tested before anything changes, since the last usable slot is maxElements - 1 and a refusal
    // must leave the track as it was.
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
    // The piece after it now climbs from the joint before the deleted one.
    const std::int16_t link = document.link(selection.activeTrack, k);
    document.splice(selection.activeTrack, k, 1, {});
    forgetPass(document, link);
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
    // Row -1 is accepted and leaves the track without a current element.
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

// The cursors stay, so each track still has its current element when it is chosen again. Index 3
// makes hasActiveTrack() false, which stops the single-track edits.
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
    for (int t = 0; t < trackCount; ++t) {
        d.splice(t, 0, d.last(t) + 1, {});
        d.startHeight[static_cast<std::size_t>(t)] = 0.0F;
        s.trackCursor[static_cast<std::size_t>(t)] = -1;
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
    // For an empty track -1 + 1 reserves nothing, and the loop below does not run.
    rows.reserve(static_cast<std::size_t>(document.trackLast[t] + 1));
    for (int i = 0; i <= document.trackLast[t]; ++i) {
        rows.push_back(document.trackCode[t][static_cast<std::size_t>(i)]);
    }
    return rows;
}

} // namespace pellorin
