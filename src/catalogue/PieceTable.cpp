// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/PieceTable.h"

#include "catalogue/BuiltInSystems.h"
#include "catalogue/SystemLibrary.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <utility>

namespace pellorin {

// The lowest byte takes the length and the seven bytes above it the first seven characters, so
// "C8L" gives 0x4C384303. Codes that share their length and first seven characters share a key, so
// a match still needs the whole code compared.
std::uint64_t pieceCodeKey(std::string_view code) {
    std::uint64_t key = code.size() & 0xffU;
    const std::size_t n = std::min<std::size_t>(code.size(), 7);
    for (std::size_t k = 0; k < n; ++k) {
        // Widening by way of unsigned char keeps a byte above 0x7F from turning into a negative
        // number whose set upper bits would flood the later characters.
        key |= std::uint64_t{static_cast<unsigned char>(code[k])} << (8 * (k + 1));
    }
    return key;
}

// Needs each row's code and stockGroup filled in. It leaves two parallel lists: sortedKeys_[k] is
// the key of row keyedEntries_[k]. A later change to the rows' codes or order makes both stale.
// Row numbers are kept in 16 bits, so a table can hold at most 32767 rows.
void PieceTable::keyCodes() {
    static std::atomic<std::uint64_t> built{0};
    // Counting starts at 1, so a table that was never keyed, with generation 0, differs from each
    // keyed one.
    generation = ++built;
    pieceCount = static_cast<std::int16_t>(pieceTable.size());
    std::int16_t heads = 0;
    for (int i = 0; i < pieceCount; ++i) {
        heads = static_cast<std::int16_t>(heads + (isGroupHead(i) ? 1 : 0));
    }
    stockGroupCount = heads;
    std::vector<std::uint64_t> keys(pieceTable.size());
    for (std::size_t i = 0; i < pieceTable.size(); ++i) {
        keys[i] = pieceCodeKey(pieceTable[i].code);
    }
    keyedEntries_.resize(pieceTable.size());
    std::iota(keyedEntries_.begin(), keyedEntries_.end(), std::int16_t{0});
    // Equal keys stay in table order, so the first entry of equal codes is met first.
    std::stable_sort(
        keyedEntries_.begin(), keyedEntries_.end(), [&](std::int16_t a, std::int16_t b) {
            return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
        });
    sortedKeys_.resize(pieceTable.size());
    for (std::size_t k = 0; k < keyedEntries_.size(); ++k) {
        sortedKeys_[k] = keys[static_cast<std::size_t>(keyedEntries_[k])];
    }
}

int PieceTable::find(std::string_view code) const {
    if (code.empty()) {
        return -1;
    }
    const std::uint64_t key = pieceCodeKey(code);
    const auto begin = sortedKeys_.begin();
    const auto end = sortedKeys_.end();
    // Starts at the first of the rows that share the key and walks through them; "ABCDEFG1" and
    // "ABCDEFG2" share one, and only the full comparison tells them apart.
    for (auto it = std::lower_bound(begin, end, key); it != end && *it == key; ++it) {
        const int i = keyedEntries_[static_cast<std::size_t>(it - begin)];
        if (i < pieceCount && entry(i).code == code) {
            return i;
        }
    }
    return -1;
}

int PieceTable::ofGroupWithHand(int group, Hand hand) const {
    // Relies on a group's rows standing together with the head first: the walk stops at the first
    // row of another group. A negative or too large group gives -1.
    for (int i = group; i >= 0 && i < pieceCount; ++i) {
        const PieceRecord& r = entry(i);
        if (r.stockGroup != group) {
            break;
        }
        if (r.shape.hand == hand || r.shape.hand == Hand::None) {
            return i;
        }
    }
    return -1;
}

const SystemInfo* PieceTable::system(SystemId id) const {
    if (id <= 0 || static_cast<std::size_t>(id) > systems.size()) {
        return nullptr;
    }
    return &systems[static_cast<std::size_t>(id - 1)];
}

const SystemInfo* PieceTable::systemNamed(std::string_view name) const {
    for (const SystemInfo& s : systems) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

void buildPieceTable(PieceTable& table) {
    SystemLibrary library;
    for (const BuiltInSystem& s : builtInSystems()) {
        library.add(std::string(s.fileName), std::string(s.fileName) + " (built in)",
                    SystemOrigin::BuiltIn, s.text);
    }
    library.finish();
    table = library.build({});
}

SystemSize systemSize(const SystemInfo& system) {
    return {system.trackWidth, system.laneInset};
}

PieceShape plainStraight(const SystemInfo& system, float length) {
    PieceShape s;
    s.length = length;
    s.trackWidth = system.trackWidth;
    s.laneInset = system.laneInset;
    s.startWidth = system.trackWidth;
    s.startLaneInset = system.laneInset;
    s.chicaneLaneInset = system.chicaneLaneInset;
    return s;
}

PieceShape plainCurve(const SystemInfo& system, Hand hand, float innerRadius, float outerRadius,
                      double sweep) {
    // Starting from a straight of length 0 brings in the system's width and insets. Both sweeps
    // start equal; a curve drawn with another angle needs its sweep set afterwards.
    PieceShape s = plainStraight(system, 0.0F);
    s.kind = ShapeKind::Curve;
    s.hand = hand;
    s.innerRadius = innerRadius;
    s.outerRadius = outerRadius;
    s.sweep = sweep;
    s.catalogueSweep = sweep;
    return s;
}

void setLaneLengths(PieceRecord& row) {
    const PieceShape& s = row.shape;
    if (s.kind == ShapeKind::Straight) {
        row.laneLength1 = s.length;
        row.laneLength2 = s.length;
        return;
    }
    // With radii 20 and 30, an inset of 2.5 and a sweep of 1 radian the lanes measure 22.5 and
    // 27.5; lane 1 is the 22.5 one on a left-hand curve and the 27.5 one on a right-hand curve.
    const auto inner = static_cast<float>((double{s.innerRadius} + s.laneInset) * s.catalogueSweep);
    const auto outer = static_cast<float>((double{s.outerRadius} - s.laneInset) * s.catalogueSweep);
    row.laneLength1 = s.hand == Hand::Left ? inner : outer;
    row.laneLength2 = s.hand == Hand::Left ? outer : inner;
}

SystemId systemOfCode(const PieceTable& table, std::string_view code) {
    return systemOfCode(table.row(code));
}

SystemId systemOfCode(const PieceRecord* row) {
    return row != nullptr ? row->system : noSystem;
}

bool isPlainPiece(const PieceRecord& row) {
    return row.hasButton() && !row.special() && !row.converter && !row.changeOver &&
           !row.laneChanger && row.shape.figure == PieceFigure::Plain;
}

std::vector<int> plainPieces(const PieceTable& table, SystemId system) {
    std::vector<int> rows;
    for (int i = 0; i < table.pieceCount; ++i) {
        if (table.entry(i).system == system && isPlainPiece(table.entry(i))) {
            rows.push_back(i);
        }
    }
    return rows;
}

// Takes off one letter at most: "C8L" and "C8R" both give "C8", and "C8" stays as it is.
std::string stockGroupName(std::string_view code) {
    if (!code.empty() && (code.back() == 'L' || code.back() == 'R')) {
        code.remove_suffix(1);
    }
    return std::string(code);
}

} // namespace pellorin
