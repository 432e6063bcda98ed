// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pellorin {

// Where a figure of a track system comes from: printed by the maker or a
// source quoting it, measured on the plastic, set by us where nothing better
// is known, or not known at all (the piece is then drawn with a stand-in).
enum class FigureStatus : std::int8_t { Published, Measured, Nominal, Unknown };

struct FigureNote {
    FigureStatus status = FigureStatus::Nominal;
    std::string source;

    bool operator==(const FigureNote&) const = default;
};

// "published", "measured", "nominal", "unknown".
std::string_view figureStatusName(FigureStatus status);
// The status of that name, or false.
bool figureStatusNamed(std::string_view name, FigureStatus& status);

// One figure of a system or of a piece with its value as the file gives it.
struct NotedFigure {
    std::string piece; // the piece's code, empty for a figure of the system
    std::string name;  // as in the file: "track_width", "inner_radius" ...
    double value = 0.0;
    FigureNote note;

    bool operator==(const NotedFigure&) const = default;
};

} // namespace pellorin
