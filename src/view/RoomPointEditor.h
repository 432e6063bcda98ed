// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Room.h"

#include <string>

namespace pellorin {

// The room point boxes: x and y as typed, and the Line flag.
struct RoomPointEntry {
    std::string x;
    std::string y;
    bool line = true;

    bool operator==(const RoomPointEntry&) const = default;
};

inline constexpr const char* roomFullMessage = "Room definition is restricted to 20 points.";
inline constexpr const char* roomCoordinatesMessage = "Please specify the coordinates first.";

// Edits a room point by point. The selector runs from 1 to count + 1:
// positions up to the count select a point, the last one is the slot for a
// new point. The boxes hold display units; the room keeps centimetres.
class RoomPointEditor {
public:
    explicit RoomPointEditor(const Room& room, int unitMode = 0);

    int unitMode() const { return unitMode_; }
    // The units the boxes are shown and read in from now on.
    void setUnitMode(int unitMode) { unitMode_ = unitMode != 0 ? 1 : 0; }

    const Room& room() const { return room_; }
    int count() const;
    int position() const { return position_; }
    int maximum() const { return count() + 1; }
    bool atNewSlot() const { return position_ > count(); }

    // Moves the selector, held inside its range.
    void select(int position);
    // The boxes for the selected position: its point, or empty boxes with
    // Line ticked at the new-point slot.
    RoomPointEntry shown() const;

    // True when the boxes hold something that add() has not stored: a
    // coordinate typed at the new-point slot, or a selected point changed.
    bool pending(const RoomPointEntry& typed) const;

    // Stores the entry at the selected position (x and y converted to
    // centimetres and rounded to whole ones, halves to even). At the new-point slot the count grows
    // and the selector moves on to the next slot. Returns the message for the user when it refuses:
    // beyond point 20, or x or y not a number that fits.
    std::string add(const RoomPointEntry& entry);
    // Removes the selected point, the following ones moving up a place; the
    // selector stays. False, and nothing changes, at the new-point slot.
    bool remove();

private:
    Room room_;
    int position_ = 1;
    int unitMode_ = 0;
};

} // namespace pellorin
