#pragma once

#include <array>
#include <string_view>

namespace pellorin {

inline constexpr int detailRowCount = 28;

// A line of the statistics window's detail list: the stock group it counts
// and its description.
struct DetailRowInfo {
    std::string_view tag;
    std::string_view caption;
};

// The detail list's lines from top to bottom.
const std::array<DetailRowInfo, detailRowCount>& detailRows();

} // namespace pellorin
