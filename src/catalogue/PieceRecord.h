// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceShape.h"
#include "catalogue/SystemInfo.h"

#include <cstdint>
#include <string>

namespace pellorin {

// Every text a window or file shows for a piece. Empty texts and an order of
// -1 mean the piece does not appear there.
struct PieceCaptions {
    std::string button; // the piece button: "C151", "10105"
    // Where the button stands: a frame of its system's panel (-1 for no
    // button), its column and row there, and a left edge in twips that
    // overrides the column's (-1 for none).
    std::int16_t buttonFrame = -1;
    std::int16_t buttonColumn = 0;
    std::int16_t buttonRow = 0;
    std::int16_t buttonLeft = -1;
    // The Loose Track dialog, one row per stock group: the group box of its
    // system it stands in, its place among all rows, the part number and the
    // text shown.
    std::int16_t stockBox = -1;
    int stockOrder = -1;
    std::string stockLabel;
    std::string stockText;
    // Edit > Modify Track: the entry that puts this piece in place of the
    // current element, and its place in the menu.
    int modifyOrder = -1;
    std::string modifyEntry;
    // The statistics' detail list, one line per stock group.
    int detailOrder = -1;
    std::string detail;
    // The name written on the piece's picture in the building guide.
    std::string guideLabel;
    // The statistics' note, for a plain piece that special pieces replace,
    // when some of them lie unused while plain ones are missing; its place
    // among those notes.
    int unusedSpecialsOrder = -1;
    std::string unusedSpecials;
};

// One catalogue entry: facts about a piece, the same for every user. What the
// user owns of it and pays for it is the stock's (layout/Stock.h); how many
// a plan uses is worked out from the plan (layout/Availability.h).
struct PieceRecord {
    SystemId system = noSystem;
    std::string code;
    std::string partNumber; // as the maker prints it: "C151", "10105"
    std::string stockCode;  // the stock group's code, both hands in one: "C151", "N10105"
    std::string shortName;
    std::string description;
    std::int16_t sizeClass = 0;
    std::int16_t stockGroup = 0;
    float laneLength1 = 0.0F;
    float laneLength2 = 0.0F;
    bool changeOver = false;

    PieceShape shape;
    // A crossing's second path, as a track that runs over it again lays it.
    PieceShape passShape;
    // A piece on which a car may change lanes (a digital lane changer); the
    // lanes themselves run on as they are.
    bool laneChanger = false;
    // The piece that joins a track of system converterTo to one of its own:
    // laid after a piece of its own system it leads back to the other one.
    bool converter = false;
    SystemId converterTo = noSystem;
    // A standard chicane laid right after this piece closes the chicane.
    bool leavesLanesNarrowed = false;
    PieceCaptions captions;

    // A special piece takes the place of the plain piece at sizeClass.
    bool special() const { return sizeClass != stockGroup; }
    bool hasButton() const { return captions.buttonFrame >= 0; }
};

} // namespace pellorin
