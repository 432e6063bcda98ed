// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/ShoppingList.h"
#include "cli/Commands.h"
#include "cli/OutputFile.h"
#include "cli/StatisticsInput.h"
#include "storage/ShoppingListFile.h"

namespace pellorin::cli {
namespace {

// Implements the shopping-list subcommand. It shares its options and its calculation with the
// stats subcommand through statisticsOptions() and runStatistics(), then turns the detail list
// into lines and saves them to the file of --out.
class ShoppingListCommand : public Command {
public:
    ShoppingListCommand() {
        syntax_.options.push_back(
            {outOptionName, "FILE", "Write the shopping list to FILE.", true});
        // The temporary vector lives until the loop ends, so its elements can be moved out.
        for (OptionSyntax& o : statisticsOptions()) {
            syntax_.options.push_back(std::move(o));
        }
    }

    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        const std::string out = *args.value(outOptionName);
        // Has to precede the calculation and the save, or the list could replace the track file it
        // was made from.
        refuseOutputsOnInputs(outOptionName, out, {out}, args);
        const StatisticsRun run = runStatistics(args, output);
        // The lines follow the detail list, so --detail and --include-owned shape them too:
        // --detail 1 gives the list for Track 2. The prices' currency text comes from the loaded
        // state's view.
        const std::vector<std::string> lines =
            shoppingListLines(run.state->catalogue, run.state->stock, run.statistics.detail,
                              run.state->session.view.currencyText);
        if (const FileResult saved = saveShoppingList(out, lines); !saved.ok()) {
            throw InputError(saved.message);
        }
    }

private:
    CommandSyntax syntax_{
        "shopping-list",
        "Write the shopping list of a track file as the statistics window does.",
        {"TRACKFILE"},
        {},
        "Loads TRACKFILE as Circuit > Load does, opens the statistics as `stats` does and "
        "writes to FILE exactly what the Shopping List button writes: the pieces the detail "
        "list counts with their unit prices, and the total with the currency. UTF-8, CRLF line "
        "ends. FILE is replaced atomically: on any error it keeps its old content, or does not "
        "appear. Nothing is printed.\n"};
};

} // namespace

std::unique_ptr<Command> makeShoppingListCommand() {
    return std::make_unique<ShoppingListCommand>();
}

} // namespace pellorin::cli
