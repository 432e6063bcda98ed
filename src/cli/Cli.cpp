// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Cli.h"

#include "cli/ArgumentParser.h"
#include "cli/Commands.h"
#include "cli/QtSession.h"
#include "storage/FileAccess.h"
#include "storage/TextCodec.h"

#include <algorithm>
#include <new>
#include <optional>

namespace pellorin::cli {
namespace {

// Maps a command line to one subcommand run, its printed output and an exit status. runCli handles
// the tool's own --help and --version and looks up the subcommand by name; runCommand then parses
// the remaining arguments, runs the command and prints what it collected. Commands report failure
// by throwing, and runCommand turns UsageError into status 2, and InputError or a lack of memory
// into status 1. Text from a command is held back until run() has returned, so a command that
// throws leaves standard output untouched.
constexpr const char* exitStatusText =
    "Exit status:\n"
    "  0  Success.\n"
    "  1  An input file cannot be read or is damaged, or an output file cannot be\n"
    "     written. One line on stderr names the file, the line where one applies,\n"
    "     and the problem. No output file is written, not even part of one.\n"
    "  2  The command line is wrong: the problem and the usage on stderr.\n"
    "  3  check only: the track file has warnings (they are on stdout).\n"
    "\n"
    "Warnings that the desktop program would show in a message box (about the\n"
    "settings file, say, or piece codes of the track file it does not know) go\n"
    "to stderr, one line each, and leave the exit status alone.\n";

std::string toolUsage() {
    return std::string("usage: ") + toolName + " SUBCOMMAND [ARGUMENTS] [OPTIONS]\n" + "       " +
           toolName + " SUBCOMMAND --help\n" + "       " + toolName + " --help | --version\n";
}

// Whether standard output took all that was written to it; when it did not
// (a full disk, a closed pipe), a line says so.
bool flushed(std::ostream& out, std::ostream& err) {
    // The stream may buffer, so a full disk can show up only at the flush; testing the state
    // before it would miss that.
    out << std::flush;
    if (!out) {
        err << toolName << ": could not write to standard output\n";
        return false;
    }
    return true;
}

// The problem may quote an argument as typed, so oneLine keeps a line break in it from splitting
// the message.
int badToolLine(std::ostream& err, const std::string& problem) {
    err << toolName << ": " << oneLine(problem) << '\n'
        << toolUsage() << "Try '" << toolName << " --help' for more information.\n";
    return exitBadCommandLine;
}

int runCommand(const Command& command, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err) {
    const CommandSyntax& syntax = command.syntax();
    // Declared outside the try so that the bad_alloc handler can still read the options. It stays
    // empty when parsing itself fails.
    std::optional<ParsedArgs> line;
    try {
        const ParsedArgs& parsed = line.emplace(parseArguments(syntax, args));
        // Help is answered before any GUI session is made or any file is read.
        if (parsed.help) {
            out << commandHelp(syntax) << '\n' << exitStatusText;
            return flushed(out, err) ? exitSuccess : exitBadInput;
        }
        // Made only for commands that draw text, and kept to the end of the try block so that it
        // outlives run().
        std::optional<GuiSession> gui;
        if (command.rendersText()) {
            gui.emplace();
        }
        CommandOutput output;
        command.run(parsed, output);
        out << output.out;
        // A failed write replaces the command's own status with 1, and its warnings are then not
        // printed.
        if (!flushed(out, err)) {
            return exitBadInput;
        }
        for (const std::string& warning : output.warnings) {
            err << oneLine(warning) << '\n';
        }
        return output.status;
    } catch (const UsageError& e) {
        err << toolName << ' ' << syntax.name << ": " << oneLine(e.what()) << '\n'
            << usageLines(syntax) << "Try '" << toolName << ' ' << syntax.name
            << " --help' for more information.\n";
        return exitBadCommandLine;
    } catch (const InputError& e) {
        err << oneLine(e.what()) << '\n';
        return exitBadInput;
    } catch (const std::bad_alloc&) {
        // Named as a write that fails for any other reason names it.
        std::optional<std::string> written;
        // Without a parsed line the output name is unknown, and the message falls back to the
        // subcommand's name. Otherwise --out is preferred to --dir.
        if (line) {
            written = line->value("--out");
            written = written ? written : line->value("--dir");
        }
        err << oneLine(written ? couldNotSave(*written, "not enough memory")
                               : std::string(toolName) + ' ' + syntax.name + ": not enough memory")
            << '\n';
        return exitBadInput;
    }
}

} // namespace

std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; },
        ' ');
    // For text that is empty or all spaces the search returns npos, and npos + 1 wraps to 0, so
    // everything is erased. Example: "a\tb\r\n" has become "a b" plus two spaces here, and is cut
    // to "a b".
    text.erase(text.find_last_not_of(' ') + 1);
    return escapedControls(text);
}

std::string toolHelp() {
    std::string text = toolUsage() + "\n";
    text += wrapText("The headless companion of Pellorin: it loads track files as the desktop "
                     "program does and prints what it computes, draws or writes, for scripts, "
                     "checks and batch output. It needs no display and never shows a window.") +
            "\n";
    text += "Subcommands:\n";
    // Subcommands are laid out as options without a value name, so both lists share one format.
    std::vector<OptionSyntax> rows;
    for (const auto& command : allCommands()) {
        rows.push_back({command->syntax().name, "", command->syntax().summary});
    }
    text += optionList(rows) + "\n";
    text += "Options:\n" +
            optionList({{"--help", "", "Show this help and exit."},
                        {"--version", "", "Print the version and exit."}}) +
            "\n";
    text += wrapText(std::string("A track file is loaded as Circuit > Load loads it. The "
                                 "settings come from --settings FILE where a subcommand takes "
                                 "it, otherwise from the settings built into the program; the "
                                 "settings file is never written. Run '") +
                     toolName + " SUBCOMMAND --help' for the details of each subcommand.") +
            "\n";
    text += exitStatusText;
    return text;
}

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return badToolLine(err, "no subcommand given");
    }
    const std::string& first = args.front();
    // Needs exactly two arguments. A second one that names no subcommand falls through to the
    // "unexpected argument" error below.
    if (first == "--help" && args.size() == 2) {
        // "--help SUBCOMMAND" as "SUBCOMMAND --help".
        for (const auto& command : allCommands()) {
            if (command->syntax().name == args[1]) {
                return runCommand(*command, {"--help"}, out, err);
            }
        }
    }
    if (first == "--help" || first == "--version") {
        if (args.size() > 1) {
            return badToolLine(err, "unexpected argument " + args[1]);
        }
        if (first == "--help") {
            out << toolHelp();
        } else {
            out << toolName << ' ' << PELLORIN_VERSION << '\n';
        }
        return flushed(out, err) ? exitSuccess : exitBadInput;
    }
    // The temporary list lives as long as the loop, so the command stays valid while runCommand
    // uses it.
    for (const auto& command : allCommands()) {
        if (command->syntax().name == first) {
            return runCommand(*command, {args.begin() + 1, args.end()}, out, err);
        }
    }
    // Reached when no name matched; a leading dash only changes the wording, and the status is 2
    // either way.
    return badToolLine(err, (first.starts_with("-") ? "unknown option " : "unknown subcommand ") +
                                first);
}

} // namespace pellorin::cli
