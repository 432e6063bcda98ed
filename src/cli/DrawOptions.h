// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"
#include "drawing/Surface.h"
#include "layout/State.h"

#include <optional>
#include <vector>

namespace pellorin::cli {

// How the drawing subcommands set up the window before the redraw: the
// chosen track, its current element and the element numbers; and whether
// the overlapping pieces are marked after it, as on the window's plan.
struct DrawOptions {
    int active = 0;            // 0..2, or allTracksIndex for "all"
    std::optional<int> cursor; // -1 for none
    bool numbers = false;
    bool overlaps = false;
};

std::vector<OptionSyntax> drawOptionSpecs();

// Throws UsageError for a malformed value.
DrawOptions drawOptions(const ParsedArgs& args);

// Selects the track, sets its cursor and the numbers. A cursor outside the
// active track is a UsageError.
void applyDrawOptions(State& state, const DrawOptions& options);

// The redraw, then the overlap marks when the options ask for them.
void drawWithOptions(const State& state, const DrawOptions& options, Surface& surface);

} // namespace pellorin::cli
