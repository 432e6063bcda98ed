#include "cli/Commands.h"
#include "cli/LayoutInput.h"
#include "cli/OutputFile.h"
#include "storage/TrackFile.h"

namespace pellorin::cli {
namespace {

class ResaveCommand : public Command {
public:
    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        auto state = startedState(std::nullopt, output);
        loadLayout(*state, args.positionals.at(0), output);
        if (const FileResult written = writeTrackFile(*args.value(outOptionName),
                                                      state->document, state->session.view);
            !written.ok()) {
            throw InputError(written.message);
        }
    }

private:
    CommandSyntax syntax_{
        "resave",
        "Load a track file and write it back as Circuit > Save does.",
        {"TRACKFILE"},
        {{outOptionName, "FILE", "Write the track file to FILE (it may be TRACKFILE itself).",
          true}},
        "Loads TRACKFILE as Circuit > Load does and writes the loaded layout to FILE exactly as "
        "Circuit > Save writes it: the same lines, numbers in their shortest form, CRLF line "
        "ends, UTF-8. Use it to check that a file loads and to normalise files written by other "
        "programs. FILE is replaced atomically: on any error it keeps its old content, or does "
        "not appear. The settings file is neither read nor written.\n"};
};

} // namespace

std::unique_ptr<Command> makeResaveCommand() {
    return std::make_unique<ResaveCommand>();
}

} // namespace pellorin::cli
