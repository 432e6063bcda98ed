// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bom/TrackStatistics.h"
#include "cli/Command.h"

#include <memory>
#include <vector>

namespace pellorin::cli {

// The options that choose what the statistics window shows: the Detail
// button pressed and "Include already owned track".
std::vector<OptionSyntax> statisticsOptions();

// The statistics of TRACKFILE with the settings and options of args, as
// the window shows them after opening and pressing Detail.
struct StatisticsRun {
    std::unique_ptr<State> state;
    TrackStatistics statistics;
};
StatisticsRun runStatistics(const ParsedArgs& args, CommandOutput& output);

} // namespace pellorin::cli
