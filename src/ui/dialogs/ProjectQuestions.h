// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Document.h"

namespace pellorin::ui {

inline constexpr const char* discardQuestion = "Discard unsaved data?";
inline constexpr const char* reinitQuestion = "Send data on its way to binary oblivion?";

// Quitting asks first when some track holds an element and changes are unsaved.
inline bool quitNeedsQuestion(const Document& document, bool dataChanged) {
    for (int t = 0; t < trackCount; ++t) {
        if (document.last(t) >= 0) {
            return dataChanged;
        }
    }
    return false;
}

// A new project asks only when some track holds two or more elements.
inline bool reinitNeedsQuestion(const Document& document, bool dataChanged) {
    for (int t = 0; t < trackCount; ++t) {
        if (document.last(t) >= 1) {
            return dataChanged;
        }
    }
    return false;
}

} // namespace pellorin::ui
