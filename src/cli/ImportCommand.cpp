// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"
#include "cli/LayoutInput.h"
#include "cli/OutputFile.h"
#include "project/Project.h"

namespace pellorin::cli {
namespace {

// Turns an XTrackCAD layout into a track or circuit file. A run checks the output path, builds a
// Project around a started state, lets it import the layout and writes the resulting state. What
// the import has to say travels in two ways: a failure ends the run as an InputError, while notes
// about a successful import become warnings and do not stop the write.
class ImportCommand : public Command {
public:
    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        const std::string out = *args.value(outOptionName);
        refuseOutputsOnInputs(outOptionName, out, {out}, args);
        // The state is moved out of the object startedState returns, which is a temporary and is
        // gone after this statement. From here on the project holds the state, so it has to be
        // reached through project.state().
        Project project(std::move(*startedState(args.value(settingsOptionName), output)));
        std::vector<std::string> notes;
        // The notes are gathered in a list of their own and passed on only after success; if the
        // read fails, the error message stands alone.
        if (const FileResult read =
                project.importLayout(args.positionals.at(0), notes, LoadMessages::CommandLine);
            !read.ok()) {
            throw InputError(read.message);
        }
        // Appending keeps warnings that are already in the output, such as those from starting the
        // state, ahead of the import's notes.
        output.warnings.insert(output.warnings.end(), notes.begin(), notes.end());
        writeLayout(project.state(), out);
    }

private:
    CommandSyntax syntax_{
        "import",
        "Read an XTrackCAD layout and write its tracks as a track file.",
        {"LAYOUT"},
        {{outOptionName, "FILE",
          "Write the plan to FILE: a circuit file when FILE ends in .pellorin, else a track file.",
          true},
         settingsOption()},
        "Reads LAYOUT, an XTrackCAD layout (.xtc), as Circuit > Import... does and writes the "
        "plan it gives to FILE as Circuit > Save writes it, the window fitted to the tracks. Every "
        "sectional piece whose maker and part number are those of a piece of a "
        "loaded track system (the layouts that export writes, or pieces of XTrackCAD's own "
        "slot-car parameter files) becomes that piece; pieces joined to one another make a "
        "track, followed from an open end or round a loop, up to three tracks of up to 501 "
        "pieces; elevations set in XTrackCAD become the heights of their joints. What is left out "
        "(pieces of no loaded system, flexible track, pieces with "
        "branches, a fourth track, drawings) is named on stderr, one line each. A layout that "
        "is damaged is exit status 1, one line naming its line. FILE is replaced atomically: "
        "on any error it keeps its old content, or does not appear.\n"};
};

} // namespace

std::unique_ptr<Command> makeImportCommand() {
    return std::make_unique<ImportCommand>();
}

} // namespace pellorin::cli
