#pragma once

#include <cstdint>
#include <string>

namespace pellorin {

enum class TrackSystem : std::int16_t { None = 0, Scalextric = 1, Ninco = 2 };

// One catalogue entry. usedCount, ownedCount and price are meaningful in group
// heads only (entries whose stockGroup is their own index).
struct PieceRecord {
    std::int16_t system = 0;
    std::string code;
    std::string shortName;
    std::string description;
    std::int16_t sizeClass = 0;
    std::int16_t stockGroup = 0;
    std::int16_t usedCount = 0;
    std::int16_t ownedCount = 0;
    float price = 0.0F;
    float laneLength1 = 0.0F;
    float laneLength2 = 0.0F;
    bool changeOver = false;
};

} // namespace pellorin
