// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

#include <memory>
#include <vector>

namespace pellorin::cli {

// One factory per subcommand, each in the subcommand's own file.
std::unique_ptr<Command> makeCatalogueCommand();
std::unique_ptr<Command> makeSystemsCommand();
std::unique_ptr<Command> makeGeometryCommand();
std::unique_ptr<Command> makeTraceCommand();
std::unique_ptr<Command> makeResaveCommand();
std::unique_ptr<Command> makeHeightCommand();
std::unique_ptr<Command> makeRenderCommand();
std::unique_ptr<Command> makeExportCommand();
std::unique_ptr<Command> makeImportCommand();
std::unique_ptr<Command> makeGuideCommand();
std::unique_ptr<Command> makeCloseCommand();
std::unique_ptr<Command> makeDesignCommand();
std::unique_ptr<Command> makeStatsCommand();
std::unique_ptr<Command> makeCheckCommand();
std::unique_ptr<Command> makeShoppingListCommand();

// Every subcommand, in the order the help lists them.
std::vector<std::unique_ptr<Command>> allCommands();

} // namespace pellorin::cli
