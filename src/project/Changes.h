// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/DocumentChange.h"

#include <QFlags>

namespace pellorin {

// What a change touched, so that whoever shows the state refreshes only that.
enum class Change : unsigned {
    Document = 1U << 0,  // tracks, start points, room
    Selection = 1U << 1, // active track, "All", cursors, insert mode
    View = 1U << 2,      // window, scroll bars, units, grid
    Session = 1U << 3,   // file, folders, element numbers, shown button set, background picture
    Settings = 1U << 4,  // colours, the car of the lap times
    Stock = 1U << 5,     // owned counts and prices
    History = 1U << 6,   // what undo and redo would do, whether changes are unsaved
    Catalogue = 1U << 7, // the track systems' pieces or the geometry drawing them
    All = (1U << 8) - 1,
};
Q_DECLARE_FLAGS(Changes, Change)
Q_DECLARE_OPERATORS_FOR_FLAGS(Changes)

} // namespace pellorin
