// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"
#include "cli/LayoutInput.h"
#include "cli/OutputFile.h"

namespace pellorin::cli {
namespace {

// Implements the resave subcommand: it loads a layout into a fresh State and saves it again, with
// writeLayout() choosing the format by the ending of FILE. The input is read completely before the
// output is written, which is why FILE may be TRACKFILE and no check for that is made.
class ResaveCommand : public Command {
public:
    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        // Passing no settings file selects the built-in settings, so the result does not depend on
        // a user's own.
        auto state = startedState(std::nullopt, output);
        // An unreadable or damaged file throws here, before FILE is touched.
        loadLayout(*state, args.positionals.at(0), output);
        writeLayout(*state, *args.value(outOptionName));
    }

private:
    CommandSyntax syntax_{
        "resave",
        "Load a track or circuit file and write it back as Circuit > Save does.",
        {"TRACKFILE"},
        {{outOptionName, "FILE",
          "Write the circuit to FILE (it may be TRACKFILE itself): a circuit file when FILE ends "
          "in .pellorin, else a track file.",
          true}},
        "Loads TRACKFILE as Circuit > Load does and writes the loaded layout to FILE exactly as "
        "Circuit > Save writes it. A track file has the same lines, numbers in their shortest "
        "form, CRLF line ends, UTF-8; a circuit that has heights or crossing passes is refused "
        "there (exit status 1), since a track file cannot keep them. Use it to check that a file "
        "loads and to normalise files written by other "
        "programs. FILE is replaced atomically: on any error it keeps its old content, or does "
        "not appear. The settings file is neither read nor written.\n"};
};

} // namespace

std::unique_ptr<Command> makeResaveCommand() {
    return std::make_unique<ResaveCommand>();
}

} // namespace pellorin::cli
