// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/FigureNote.h"

#include <array>
#include <utility>

namespace pellorin {
namespace {

// Both lookups below read this one table, so a new status needs a row here and a larger array
// size.
constexpr std::array<std::pair<FigureStatus, std::string_view>, 4> names{{
    {FigureStatus::Published, "published"},
    {FigureStatus::Measured, "measured"},
    {FigureStatus::Nominal, "nominal"},
    {FigureStatus::Unknown, "unknown"},
}};

} // namespace

std::string_view figureStatusName(FigureStatus status) {
    for (const auto& [s, name] : names) {
        if (s == status) {
            return name;
        }
    }
    // Reached only for a value that has no row in the table.
    return "unknown";
}

// The name must match exactly, including case; on false the status is left untouched.
bool figureStatusNamed(std::string_view name, FigureStatus& status) {
    for (const auto& [s, n] : names) {
        if (n == name) {
            status = s;
            return true;
        }
    }
    return false;
}

} // namespace pellorin
