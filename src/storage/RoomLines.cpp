// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/RoomLines.h"

#include "numbers/NumberText.h"

#include <algorithm>

namespace pellorin {

// Converts a room between its model form and the text lines that store it. Writer and field reader
// both take their offsets from roomPointColumns, so a change to that table moves both together.
std::string_view roomPointField(std::string_view line, std::size_t field) {
    const RoomColumns c = roomPointColumns.at(field);
    return c.first >= line.size() ? std::string_view() : line.substr(c.first, c.width);
}

std::string roomField(std::int16_t value, std::size_t width) {
    std::string text = (value >= 0 ? " " : "") + numberText(value);
    // 250 at width 10 becomes " 250" and then gets six more blanks in front.
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text.substr(text.size() - width);
}

std::vector<std::string> roomLines(const Room& room) {
    const int points = std::clamp(static_cast<int>(room.roomPointCount), 0, maxRoomPoints);
    std::vector<std::string> lines;
    lines.push_back(" " + numberText(static_cast<float>(points)) + " ");
    for (int i = 1; i <= points; ++i) {
        // Points live in slots 1 to the count; slot 0 is not written.
        const auto& p = room.roomPoints[static_cast<std::size_t>(i)];
        std::string line;
        for (std::size_t f = 0; f < roomPointColumns.size(); ++f) {
            line += roomField(p[f], roomPointColumns[f].width);
        }
        lines.push_back(std::move(line));
    }
    lines.push_back(numberText(room.roomAngle));
    return lines;
}

} // namespace pellorin
