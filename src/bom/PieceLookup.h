#pragma once

#include "catalogue/PieceTable.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace pellorin {

// PieceTable::find by hashing: the statistics look up every element of
// every track several times.
class PieceLookup {
public:
    explicit PieceLookup(const PieceTable& table);
    // The first entry whose code equals code exactly, or -1.
    int find(std::string_view code) const;

private:
    std::unordered_map<std::string_view, int> index_;
};

} // namespace pellorin
