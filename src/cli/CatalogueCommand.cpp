/*
 * Prints the built-in piece catalogue as a JSON array, filling a fresh PieceTable and writing one
 * object for each used entry. It reads no track file and no settings, so the result depends on the
 * program alone. The help text describes the same keys by hand and has to change along with them.
 */
#include "catalogue/PieceTable.h"
#include "cli/Commands.h"
#include "cli/JsonWriter.h"

namespace pellorin::cli {
namespace {

class CatalogueCommand : public Command {
public:
    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs&, CommandOutput& output) const override {
        PieceTable table;
        buildPieceTable(table);
        JsonWriter json(1);
        json.beginArray();
        // Stops at pieceCount, not at the array size: of the 51 entries only the 39 used ones, 0
        // to 38, are printed.
        for (int i = 0; i < table.pieceCount; ++i) {
            const PieceRecord& p = table.entry(i);
            // The system goes out as its number, which scripts read as the help explains it;
            // renumbering TrackSystem would change the output.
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
                .endObject();
        }
        json.endArray();
        output.out = json.text() + "\n";
    }

private:
    // The empty lists mean no positionals and no options, so any further word but "--help" is a
    // usage error. The key lines start with spaces so that wrapText keeps their columns.
    CommandSyntax syntax_{
        "catalogue",
        "Print the piece catalogue as JSON.",
        {},
        {},
        "Prints a JSON array of the 39 catalogue entries in index order, each an object:\n"
        "\n"
        "  index        the entry's index, 0 to 38\n"
        "  code         the piece code stored in track files, such as \"C151L\" or \"N10102\"\n"
        "  system       1 Scalextric, 2 Ninco\n"
        "  shortName    the short name of lists and reports\n"
        "  description  the longer name of reports\n"
        "  sizeClass    index of the plain piece whose footprint the piece has\n"
        "  stockGroup   index of the entry that holds the piece's stock count\n"
        "  laneLength1  length of the left lane in cm\n"
        "  laneLength2  length of the right lane in cm\n"
        "  changeOver   true for the pieces on which the lanes cross over\n"};
};

} // namespace

std::unique_ptr<Command> makeCatalogueCommand() {
    return std::make_unique<CatalogueCommand>();
}

} // namespace pellorin::cli
