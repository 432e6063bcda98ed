// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StatisticsInput.h"

#include "cli/ArgumentParser.h"
#include "cli/LayoutInput.h"

namespace pellorin::cli {
namespace {

// Provides the options and the calculation common to the subcommands that need track statistics.
// runStatistics() starts a State, loads the track file into it and computes the figures.
constexpr const char* detailOptionName = "--detail";
constexpr const char* includeOwnedOptionName = "--include-owned";

} // namespace

std::vector<OptionSyntax> statisticsOptions() {
    return {settingsOption(),
            {detailOptionName, "0|1|2|3",
             "The Detail button pressed: 0, 1 or 2 for Track 1 to Track 3, 3 for the complete "
             "circuit. Default: 3, as the window opens."},
            {includeOwnedOptionName, "",
             "Tick \"Include already owned track\": the detail list counts every piece, not only "
             "those still to buy."}};
}

StatisticsRun runStatistics(const ParsedArgs& args, CommandOutput& output) {
    // Read before any file is opened, so a bad --detail is reported first. Without the option the
    // complete circuit is used.
    const int detail = wholeOption(args, detailOptionName, completeCircuit, 0, completeCircuit);
    StatisticsRun run;
    // The state is handed back with the figures because callers such as the shopping list still
    // need its catalogue, stock and currency.
    run.state = startedState(args.value(settingsOptionName), output);
    loadLayout(*run.state, args.positionals.at(0), output);
    run.statistics = trackStatistics(*run.state, detail, args.has(includeOwnedOptionName));
    return run;
}

} // namespace pellorin::cli
