// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Document.h"

#include <string>

namespace pellorin::ui {

inline constexpr const char* trackFilter = "Track files (*.trk)|*.trk";
inline constexpr const char* circuitFilter = "Pellorin circuits (*.pellorin)|*.pellorin";
// Load takes either; Save As offers both, the one the circuit needs first.
inline constexpr const char* loadFilter = "Circuits (*.trk *.pellorin)|*.trk;*.pellorin|"
                                          "Track files (*.trk)|*.trk|"
                                          "Pellorin circuits (*.pellorin)|*.pellorin";
inline std::string saveFilter(const Document& document) {
    const bool circuitFirst = document.hasHeights() || document.hasPasses();
    return std::string(circuitFirst ? circuitFilter : trackFilter) + "|" +
           (circuitFirst ? trackFilter : circuitFilter);
}
inline constexpr const char* loadCircuitTitle = "Load Circuit";
inline constexpr const char* saveCircuitTitle = "Save Circuit";
inline constexpr const char* importFilter = "XTrackCAD layouts (*.xtc)|*.xtc";
inline constexpr const char* importTitle = "Import Circuit";
// The notes an import shows at most; the rest are counted.
inline constexpr int importNotesShown = 15;
inline constexpr const char* loadQuestion = "All data will be lost if you proceed.";
inline constexpr const char* overwriteQuestion = "A file with that name already exists. Overwrite?";
inline constexpr const char* notSavedMessage = "Circuit not saved.";

// Loading warns only when some track holds two or more elements and changes
// are unsaved.
inline bool loadNeedsQuestion(const Document& document, bool dataChanged) {
    for (int t = 0; t < trackCount; ++t) {
        if (document.last(t) >= 1) {
            return dataChanged;
        }
    }
    return false;
}

} // namespace pellorin::ui
