// SPDX-License-Identifier: GPL-3.0-or-later
// Any command line (arguments separated by NUL bytes) for every subcommand:
// the parser accepts it or refuses it with a usage error, never anything
// else; what it accepts names only the subcommand's options, with a value
// exactly where the option takes one, and as many file arguments as the
// subcommand takes. The drawing options' values are checked as the drawing
// subcommands check them. Nothing runs.
#include "cli/ArgumentParser.h"
#include "cli/Commands.h"
#include "cli/DrawOptions.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace pellorin::cli;

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "command line fuzzer: %s\n", what);
        std::abort();
    }
}

const std::vector<std::unique_ptr<Command>>& commands() {
    static const std::vector<std::unique_ptr<Command>> all = allCommands();
    return all;
}

bool takesDrawOptions(const CommandSyntax& syntax) {
    return std::any_of(syntax.options.begin(), syntax.options.end(),
                       [](const OptionSyntax& o) { return o.name == "--active"; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(std::move(arg));
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    args.push_back(std::move(arg));

    for (const auto& command : commands()) {
        const CommandSyntax& syntax = command->syntax();
        ParsedArgs parsed;
        try {
            parsed = parseArguments(syntax, args);
        } catch (const UsageError& e) {
            require(*e.what() != '\0', "a usage error without a message");
            continue;
        }
        if (parsed.help) {
            continue;
        }
        require(parsed.positionals.size() == syntax.positionals.size(),
                "accepted with the wrong number of file arguments");
        for (const auto& entry : parsed.options) {
            const std::string& name = entry.first;
            const std::string& value = entry.second;
            const auto option = std::find_if(syntax.options.begin(), syntax.options.end(),
                                             [&](const OptionSyntax& o) { return o.name == name; });
            require(option != syntax.options.end(), "accepted an option of another subcommand");
            require(option->valueName.empty() == value.empty(),
                    "a value for a switch, or none for an option that takes one");
        }
        if (takesDrawOptions(syntax)) {
            try {
                (void)drawOptions(parsed);
            } catch (const UsageError&) {
            }
        }
    }
    (void)commandHelp(commands().front()->syntax());
    return 0;
}
