#pragma once

#include "catalogue/PieceShape.h"

#include <cstdint>
#include <string>

namespace pellorin {

enum class TrackSystem : std::int16_t { None = 0, Scalextric = 1, Ninco = 2 };

// Every text a window or file shows for a piece. Empty texts and an order of
// -1 mean the piece does not appear there.
struct PieceCaptions {
    std::string button; // the piece button: "C151", "10105"
    // The Loose Track dialog, one row per stock group: the group box it
    // stands in (0 Scalextric straights, 1 curves, 2 specialist track,
    // 3 Ninco), its place among all rows, the part number and the text shown.
    std::int16_t stockBox = -1;
    std::int16_t stockOrder = -1;
    std::string stockLabel;
    std::string stockText;
    // Edit > Modify Track: the entry that puts this piece in place of the
    // current element, and its place in the menu.
    std::int16_t modifyOrder = -1;
    std::string modifyEntry;
    // The statistics' detail list, one line per stock group.
    std::int16_t detailOrder = -1;
    std::string detail;
    // The name written on the piece's picture in the building guide.
    std::string guideLabel;
    // The statistics' note, for a plain piece that special pieces replace,
    // when some of them lie unused while plain ones are missing; its place
    // among those notes.
    std::int16_t unusedSpecialsOrder = -1;
    std::string unusedSpecials;
};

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

    PieceShape shape;
    // The piece that joins the two systems: laid after a piece of its own
    // system it leads back to the other one.
    bool converter = false;
    // A standard chicane laid right after this piece closes the chicane.
    bool leavesLanesNarrowed = false;
    PieceCaptions captions;

    TrackSystem trackSystem() const { return static_cast<TrackSystem>(system); }
    // A special piece takes the place of the plain piece at sizeClass.
    bool special() const { return sizeClass != stockGroup; }
};

} // namespace pellorin
