// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

namespace pellorin {

// A system file compiled into the program, so that it plans with these
// systems when no file is installed. An installed or user file of the same
// name takes its place.
struct BuiltInSystem {
    std::string_view fileName; // "scalextric.toml"
    std::string_view text;
};

std::span<const BuiltInSystem> builtInSystems();

} // namespace pellorin
