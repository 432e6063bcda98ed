// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin::cli {

inline constexpr const char* toolName = "pellorin-cli";

// A wrong command line: exit status 2, the message and the usage on stderr.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Input that cannot be read or used, or an output file that cannot be
// written: exit status 1, the message as the one line on stderr.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OptionSyntax {
    std::string name;      // "--out"
    std::string valueName; // "FILE"; empty for a switch
    std::string help;
    bool required = false;
};

// What a subcommand takes and how its help describes it.
struct CommandSyntax {
    std::string name;
    std::string summary;                  // one line in the tool's help
    std::vector<std::string> positionals; // "TRACKFILE"
    std::vector<OptionSyntax> options;
    std::string description; // paragraphs of the subcommand's help
};

// A command line checked against a CommandSyntax.
struct ParsedArgs {
    std::vector<std::string> positionals;
    std::map<std::string, std::string, std::less<>> options; // name -> value ("" for a switch)
    bool help = false;

    bool has(std::string_view name) const { return options.find(name) != options.end(); }
    std::optional<std::string> value(std::string_view name) const {
        const auto it = options.find(name);
        return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

// What a subcommand hands back to the frame, which prints it only when the
// subcommand succeeds.
struct CommandOutput {
    std::string out;                   // for standard output
    std::vector<std::string> warnings; // one line each on standard error
    int status = 0;                    // the exit status when the subcommand succeeds
};

class Command {
public:
    virtual ~Command() = default;

    virtual const CommandSyntax& syntax() const = 0;
    // Whether the subcommand draws text into pixels, which needs the fonts of
    // a GUI application.
    virtual bool rendersText() const { return false; }
    // Throws UsageError or InputError.
    virtual void run(const ParsedArgs& args, CommandOutput& output) const = 0;
};

} // namespace pellorin::cli
