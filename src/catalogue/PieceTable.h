#pragma once

#include "catalogue/PieceRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pellorin {

inline constexpr int pieceTableSize = 51;   // entries 0..50; 39 are used
inline constexpr int pieceButtonCount = 28; // entries 0..27 have a button

struct PieceTable {
    std::array<PieceRecord, pieceTableSize> pieceTable{};
    std::int16_t pieceCount = 0;
    std::int16_t stockGroupCount = 0;

    // Index of the first entry whose code equals code exactly, or -1.
    int find(std::string_view code) const;
    // The used entries' code keys in order, with the entry of each: a
    // shortcut for find that buildPieceTable and appendRow keep. find checks
    // every entry the keys point to and searches the codes themselves when
    // the keys miss.
    std::array<std::uint64_t, pieceTableSize> sortedKeys{};
    std::array<std::int16_t, pieceTableSize> keyedEntries{};
    std::int16_t keyedCount = 0;
    void keyCodes();
    // The entry of that code, or null.
    const PieceRecord* row(std::string_view code) const {
        const int i = find(code);
        return i < 0 ? nullptr : &entry(i);
    }

    bool isGroupHead(int index) const {
        return pieceTable[static_cast<std::size_t>(index)].stockGroup == index;
    }
    PieceRecord& entry(int index) { return pieceTable[static_cast<std::size_t>(index)]; }
    const PieceRecord& entry(int index) const {
        return pieceTable[static_cast<std::size_t>(index)];
    }
    // The entry that holds the stock data of entry index.
    PieceRecord& stockOf(int index) { return entry(entry(index).stockGroup); }
    const PieceRecord& stockOf(int index) const { return entry(entry(index).stockGroup); }

    // The entry of stock group `group` that turns to `hand` (the group head
    // itself for a piece without a hand), or -1.
    int ofGroupWithHand(int group, Hand hand) const;
};

// The length and the first seven characters of a code in one number: equal
// codes have equal keys, and most unequal codes have unequal ones.
std::uint64_t pieceCodeKey(std::string_view code);

// Fills entries 0..38; owned counts, used counts and prices are left alone.
void buildPieceTable(PieceTable& table);

// Puts `record` after the used entries and counts its stock group; returns
// its index, or -1 when the table is full. A record whose stockGroup is its
// own new index heads a group of its own.
int appendRow(PieceTable& table, PieceRecord record);

// Track width and lane-slot inset of a system's plain pieces.
struct SystemSize {
    float width = 0.0F;
    float inset = 0.0F;
};
SystemSize systemSize(TrackSystem system);

// The shape of a plain straight or curve of a system, as the catalogue's own
// plain pieces have it (a curve's arcs meet across angle 0 beyond PI/2).
PieceShape plainStraight(TrackSystem system, float length);
PieceShape plainCurve(TrackSystem system, Hand hand, float innerRadius, float outerRadius,
                      double sweep);

// Both lane lengths of a row from its shape: a straight's length, or for a
// curve (inner edge + lane inset) and (outer edge - lane inset) times its
// catalogue sweep, the inner lane on the left of a left-hand curve.
void setLaneLengths(PieceRecord& row);

// The system of the catalogue entry of `code`; a code the catalogue does not
// know is taken by its first letter ("C" Scalextric, "N" Ninco), else None.
TrackSystem systemOfCode(const PieceTable& table, std::string_view code);
// The same with the code's entry looked up already (null when there is none).
TrackSystem systemOfCode(const PieceRecord* row, std::string_view code);

// The code without a trailing "L" or "R", then without a leading "N":
// "C151L" -> "C151", "N10105R" -> "10105".
std::string buttonCaption(std::string_view code);

// The code without a trailing "L" or "R": the name of a stock group.
std::string stockGroupName(std::string_view code);

} // namespace pellorin
