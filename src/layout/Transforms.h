#pragma once

#include "layout/Document.h"
#include "layout/Selection.h"

#include <array>
#include <string>
#include <string_view>

namespace pellorin {

// Every curve of the active track turns the other way. False while "All" is
// selected (nothing changes).
bool mirrorTrack(Document& document, const Selection& selection);

// The active track driven the other way round: last piece first, every curve
// turned the other way; start point, heading and cursor index stay.
bool invertTrack(Document& document, const Selection& selection);

// The entries of Edit > Modify Track, in menu order.
enum class ModifyEntry {
    C160,
    C164,
    C248,
    C8005,
    C8006,
    C8007,
    C8009,
    C159,
    C277,
    C367,
    C151,
    C8010,
    N10102,
    N10111,
};
inline constexpr int modifyEntryCount = 14;

struct ModifyEntryInfo {
    ModifyEntry entry;
    const char* name;    // mnuC160 ...
    const char* caption; // "C160 - standard straight" ...
    const char* code;    // the code put in; curves get "L" or "R" added
    bool keepsDirection;
};
const std::array<ModifyEntryInfo, modifyEntryCount>& modifyEntries();

// Replaces the current element of the active track. False (nothing changes)
// while "All" is selected or without a current element.
bool modifyTrack(Document& document, const Selection& selection, ModifyEntry entry);

// Which entries a selected code makes available: those of its size group.
std::array<bool, modifyEntryCount> modifyTrackAvailability(std::string_view code);

// The caption of the Edit menu entry that switches the shown piece buttons.
std::string trackSystemMenuCaption(bool nincoButtonsShown);

} // namespace pellorin
