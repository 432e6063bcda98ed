#pragma once

#include "layout/Document.h"

namespace pellorin::ui {

inline constexpr const char* trackFilter = "Track files (*.trk)|*.trk";
inline constexpr const char* loadCircuitTitle = "Load Circuit";
inline constexpr const char* saveCircuitTitle = "Save Circuit";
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
