// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/PieceTable.h"
#include "cli/Commands.h"
#include "cli/JsonWriter.h"
#include "cli/LayoutInput.h"

namespace pellorin::cli {
namespace {

// Prints the piece catalogue as a JSON array, one object for each entry that passes the --system
// filter. run() starts a program state, walks its catalogue table by index and gathers the text in
// the writer, which goes to the output in one piece at the end. The syntax_ member holds the name,
// option and help text that syntax() hands out.
class CatalogueCommand : public Command {
public:
    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        // This command has no settings option, so no path is passed on.
        const auto state = startedState(std::nullopt, output);
        const PieceTable& table = state->catalogue;
        const SystemId only = systemOption(args, table);
        JsonWriter json(1);
        json.beginArray();
        for (int i = 0; i < table.pieceCount; ++i) {
            const PieceRecord& p = table.entry(i);
            // noSystem lets every entry through. The index written is the place in the whole
            // table, not among the objects printed: with 39 core entries first, a list of the next
            // system alone starts at index 39.
            if (only != noSystem && p.system != only) {
                continue;
            }
            // May be null, in which case the name is written as an empty string.
            const SystemInfo* system = table.system(p.system);
            json.beginObject()
                .member("index", i)
                .member("code", p.code)
                .member("system", static_cast<int>(p.system))
                .member("shortName", p.shortName)
                .member("description", p.description)
                .member("sizeClass", static_cast<int>(p.sizeClass))
                .member("stockGroup", static_cast<int>(p.stockGroup))
                .member("laneLength1", p.laneLength1)
                .member("laneLength2", p.laneLength2)
                .member("changeOver", p.changeOver)
                .member("systemName", system != nullptr ? system->name : std::string())
                .member("partNumber", p.partNumber)
                .endObject();
        }
        json.endArray();
        output.out = json.text() + "\n";
    }

private:
    // The keys listed here have to match those run() writes. wrapText keeps lines that start with
    // a space as they are, so the list must be broken to width by hand.
    CommandSyntax syntax_{
        "catalogue",
        "Print the piece catalogue as JSON.",
        {},
        {systemOption()},
        "Prints a JSON array of the catalogue entries of every loaded track system (of the one "
        "--system names), in index order: the core systems' 39 entries first, as they have "
        "always been numbered. Each an object:\n"
        "\n"
        "  index        the entry's index\n"
        "  code         the piece code stored in track files, such as \"C151L\" or \"N10102\"\n"
        "  system       the system's number: 1 Scalextric, 2 Ninco, then the others in the\n"
        "               order `pellorin-cli systems` gives them\n"
        "  shortName    the short name of lists and reports\n"
        "  description  the longer name of reports\n"
        "  sizeClass    index of the plain piece whose footprint the piece has\n"
        "  stockGroup   index of the entry that holds the piece's stock count\n"
        "  laneLength1  length of the left lane in cm\n"
        "  laneLength2  length of the right lane in cm\n"
        "  changeOver   true for the pieces on which the lanes cross over\n"
        "  systemName   the system's name\n"
        "  partNumber   the maker's part number\n"};
};

} // namespace

// The class is local to this file, so other code gets the command through this function.
std::unique_ptr<Command> makeCatalogueCommand() {
    return std::make_unique<CatalogueCommand>();
}

} // namespace pellorin::cli
