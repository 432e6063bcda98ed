#pragma once

#include "catalogue/PieceTable.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace pellorin {

// PieceTable::find through a sorted copy of the codes' keys: the statistics
// look up every element of every track several times.
class PieceLookup {
public:
    explicit PieceLookup(const PieceTable& table);
    // The first entry whose code equals code exactly, or -1.
    int find(std::string_view code) const;

private:
    struct Keyed {
        std::uint64_t key;
        std::int16_t index;
    };
    const PieceTable& table_;
    std::array<Keyed, pieceTableSize> sorted_{};
    int count_ = 0;
};

} // namespace pellorin
