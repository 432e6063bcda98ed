// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceRecord.h"
#include "catalogue/SystemInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// The pieces of every loaded track system, each system in the geometry
// chosen for it. Rows are in catalogue order: the core systems' pieces
// without a replacement role first, then the core systems' special pieces,
// then every other system's pieces as its file lists them. Rows refer to
// one another (a curve's two hands, the piece a special one replaces) by
// their index, worked out once from the codes the files give.
struct PieceTable {
    std::vector<PieceRecord> pieceTable;
    std::vector<SystemInfo> systems; // system id n at [n - 1]
    std::int16_t pieceCount = 0;
    std::int16_t stockGroupCount = 0;
    // Different for every catalogue built in a run, so that whoever keeps
    // what pieces were drawn like knows when their geometry has changed.
    std::uint64_t generation = 0;

    // Index of the first entry whose code equals code exactly, or -1.
    int find(std::string_view code) const;
    // The entry of that code, or null.
    const PieceRecord* row(std::string_view code) const {
        const int i = find(code);
        return i < 0 ? nullptr : &entry(i);
    }

    bool isGroupHead(int index) const { return entry(index).stockGroup == index; }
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

    // The system of an id, or null for noSystem and ids of no system.
    const SystemInfo* system(SystemId id) const;
    // The system of that name (its own name, not a variant's), or null.
    const SystemInfo* systemNamed(std::string_view name) const;

    // Sorts the codes' keys for find; whoever fills the rows calls it last.
    void keyCodes();

private:
    std::vector<std::uint64_t> sortedKeys_;
    std::vector<std::int16_t> keyedEntries_;
};

// The length and the first seven characters of a code in one number: equal
// codes have equal keys, and most unequal codes have unequal ones.
std::uint64_t pieceCodeKey(std::string_view code);

// The catalogue of the systems built into the program, in their own
// geometry: what the program plans with when no system file is installed.
// Owned counts, used counts and prices are left alone.
void buildPieceTable(PieceTable& table);

// Track width and lane-slot inset of a system's plain pieces.
struct SystemSize {
    float width = 0.0F;
    float inset = 0.0F;
};
SystemSize systemSize(const SystemInfo& system);

// The shape of a plain straight or curve of a system, as its own plain
// pieces have it.
PieceShape plainStraight(const SystemInfo& system, float length);
PieceShape plainCurve(const SystemInfo& system, Hand hand, float innerRadius, float outerRadius,
                      double sweep);

// Both lane lengths of a row from its shape: a straight's length, or for a
// curve (inner edge + lane inset) and (outer edge - lane inset) times its
// catalogue sweep, the inner lane on the left of a left-hand curve.
void setLaneLengths(PieceRecord& row);

// The system of the catalogue entry of `code`; noSystem for a code no
// loaded system has.
SystemId systemOfCode(const PieceTable& table, std::string_view code);
// The same with the code's entry looked up already (null when there is none).
SystemId systemOfCode(const PieceRecord* row);

// A system's plain pieces: those with a button that are not special, not a
// converter and carry no figure (a change-over, a lane changer): what the
// closing search and the circuit search lay, both hands of a curve apart.
bool isPlainPiece(const PieceRecord& row);
std::vector<int> plainPieces(const PieceTable& table, SystemId system);

// The code without a trailing "L" or "R": the name of a stock group.
std::string stockGroupName(std::string_view code);

} // namespace pellorin
