// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/RoomPointEditor.h"

#include "numbers/NumberText.h"
#include "view/DrawAreaSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pellorin {

namespace {

// Edits a copy of the room through text entries: typed lengths become whole centimetres on the way
// in and display text on the way out. Points sit at indexes 1 to count(), and position_ may stand
// one past them, the slot where add() appends. The count is read back from the room each time, so
// changing it also shifts which position is the new slot.
std::optional<std::int16_t> coordinate(const std::string& text, int unitMode) {
    if (const auto n = strictNumber(text)) {
        return toInteger16(*n * static_cast<double>(unitFactorFor(unitMode)));
    }
    return std::nullopt;
}

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

RoomPointEditor::RoomPointEditor(const Room& room, int unitMode) : room_(room) {
    setUnitMode(unitMode);
    position_ = maximum();
}

int RoomPointEditor::count() const {
    const float n = room_.roomPointCount;
    // The negated test also sends NaN to 0.
    if (!(n > 0.0F)) {
        return 0;
    }
    return std::min(static_cast<int>(std::lround(n)), maxRoomPoints);
}

void RoomPointEditor::select(int position) {
    position_ = std::clamp(position, 1, maximum());
}

RoomPointEntry RoomPointEditor::shown() const {
    if (atNewSlot()) {
        return {};
    }
    const auto& p = room_.roomPoints[static_cast<std::size_t>(position_)];
    return {lengthText(p[0], unitMode_), lengthText(p[1], unitMode_), p[2] == 1};
}

bool RoomPointEditor::pending(const RoomPointEntry& typed) const {
    if (atNewSlot()) {
        return !blank(typed.x) || !blank(typed.y);
    }
    // Compared as stored, so a replaced point whose boxes still hold what
    // was typed ("90.4" kept as 90) is not pending.
    const auto& p = room_.roomPoints[static_cast<std::size_t>(position_)];
    // Text that holds no number yields an empty optional, which differs from any stored value and
    // so counts as pending.
    return coordinate(typed.x, unitMode_) != p[0] || coordinate(typed.y, unitMode_) != p[1] ||
           typed.line != (p[2] == 1);
}

std::string RoomPointEditor::add(const RoomPointEntry& entry) {
    if (position_ > maxRoomPoints) {
        return roomFullMessage;
    }
    // Both are parsed before anything is written, so a refused entry leaves the room as it was.
    const auto x = coordinate(entry.x, unitMode_);
    const auto y = coordinate(entry.y, unitMode_);
    if (!x || !y) {
        return roomCoordinatesMessage;
    }
    // Taken before the count grows, because atNewSlot() depends on it.
    const bool appended = atNewSlot();
    room_.roomPoints[static_cast<std::size_t>(position_)] = {
        *x, *y, static_cast<std::int16_t>(entry.line ? 1 : 0)};
    if (appended) {
        room_.roomPointCount = static_cast<float>(count() + 1);
        position_ = maximum();
    }
    return {};
}

bool RoomPointEditor::remove() {
    if (atNewSlot()) {
        return false;
    }
    const int n = count();
    // With 5 points and position 2, points 3 to 5 move to 2 to 4, slot 5 is cleared and the count
    // becomes 4.
    for (int i = position_; i < n; ++i) {
        room_.roomPoints[static_cast<std::size_t>(i)] =
            room_.roomPoints[static_cast<std::size_t>(i + 1)];
    }
    room_.roomPoints[static_cast<std::size_t>(n)] = {};
    room_.roomPointCount = static_cast<float>(n - 1);
    return true;
}

} // namespace pellorin
