// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"

namespace pellorin::cli {

// Builds a new list of subcommand objects, owned by the caller, on each call. toolHelp prints them
// in this order and runCli searches them by name, so a new factory must be added here before its
// subcommand can be run or listed.
std::vector<std::unique_ptr<Command>> allCommands() {
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(makeCatalogueCommand());
    commands.push_back(makeSystemsCommand());
    commands.push_back(makeGeometryCommand());
    commands.push_back(makeTraceCommand());
    commands.push_back(makeResaveCommand());
    commands.push_back(makeHeightCommand());
    commands.push_back(makeRenderCommand());
    commands.push_back(makeExportCommand());
    commands.push_back(makeImportCommand());
    commands.push_back(makeGuideCommand());
    commands.push_back(makeCloseCommand());
    commands.push_back(makeDesignCommand());
    commands.push_back(makeStatsCommand());
    commands.push_back(makeCheckCommand());
    commands.push_back(makeShoppingListCommand());
    return commands;
}

} // namespace pellorin::cli
