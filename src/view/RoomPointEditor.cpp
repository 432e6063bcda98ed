#include "view/RoomPointEditor.h"

#include "numbers/NumberText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pellorin {

namespace {

std::optional<std::int16_t> coordinate(const std::string& text) {
    if (const auto n = strictNumber(text)) {
        return toInteger16(*n);
    }
    return std::nullopt;
}

} // namespace

RoomPointEditor::RoomPointEditor(const Room& room) : room_(room) {
    position_ = maximum();
}

int RoomPointEditor::count() const {
    const float n = room_.roomPointCount;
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
    return {numberText(p[0]), numberText(p[1]), p[2] == 1};
}

std::string RoomPointEditor::add(const RoomPointEntry& entry) {
    if (position_ > maxRoomPoints) {
        return roomFullMessage;
    }
    const auto x = coordinate(entry.x);
    const auto y = coordinate(entry.y);
    if (!x || !y) {
        return roomCoordinatesMessage;
    }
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
    for (int i = position_; i < n; ++i) {
        room_.roomPoints[static_cast<std::size_t>(i)] =
            room_.roomPoints[static_cast<std::size_t>(i + 1)];
    }
    room_.roomPoints[static_cast<std::size_t>(n)] = {};
    room_.roomPointCount = static_cast<float>(n - 1);
    return true;
}

} // namespace pellorin
