// SPDX-License-Identifier: GPL-3.0-or-later
// The input most fuzzers share: settings text, a line "=====", and a track
// file; without that line it is all track file, read with the built-in
// settings. The state is started as the programs start it.
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Availability.h"
#include "layout/State.h"
#include "layout/TrackEditing.h"
#include "project/CircuitFiles.h"
#include "storage/SettingsFile.h"
#include "storage/SettingsStartup.h"
#include "storage/TrackFile.h"
#include "view/ViewControl.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace pellorin::fuzz {

inline std::unique_ptr<State> startedState(std::string_view bytes) {
    auto state = std::make_unique<State>();
    buildPieceTable(state->catalogue);
    applyBuiltInSettings(*state);
    constexpr std::string_view separator = "\n=====\n";
    if (const auto at = bytes.find(separator); at != std::string_view::npos) {
        applySettingsFile(*state, bytes.substr(0, at + 1), "fuzz.ini");
        bytes.remove_prefix(at + separator.size());
    }
    setupScrollBars(state->session.view);
    initialiseTracks(state->document, state->session.selection);
    const TrackFileParse parse = parseTrackFile(bytes, "fuzz.trk");
    if (parse.data) {
        applyTrackFile(*state, *parse.data, "/fuzz/circuit.trk");
    }
    return state;
}

inline void require(bool condition, const char* fuzzer, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "%s fuzzer: %s\n", fuzzer, what);
        std::abort();
    }
}

} // namespace pellorin::fuzz
