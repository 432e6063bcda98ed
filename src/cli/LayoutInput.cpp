// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LayoutInput.h"

#include "cli/OutputFile.h"
#include "drawing/UnknownCodes.h"
#include "layout/Crossings.h"
#include "project/CircuitFiles.h"
#include "project/Startup.h"
#include "storage/CircuitFile.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace pellorin::cli {

// Turns the command line's settings, track system and file arguments into a State that a
// subcommand can work on, and writes its layout back. The calls have an order: startedState()
// fills the catalogue and settings, then loadLayout() or loadLayoutQuietly() puts the circuit into
// that same State, and writeLayout() can save it. Problems that stop the work are thrown as
// UsageError or InputError; the others are collected in CommandOutput::warnings.
OptionSyntax settingsOption() {
    return {settingsOptionName, "FILE",
            "Read the settings (colours, grid, units, loose track) from FILE instead of the "
            "built-in ones. The file is never written."};
}

OptionSyntax systemOption() {
    return {systemOptionName, "NAME",
            "The track system of that name, or of the title of its buttons, in any case "
            "(pellorin-cli systems lists them)."};
}

namespace {

// Both ends are passed to std::equal, so texts of different length are unequal and a mere prefix
// does not match. The casts are needed because std::tolower is undefined for a negative char,
// which a byte of a UTF-8 name can be.
bool sameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

SystemId systemOption(const ParsedArgs& args, const PieceTable& catalogue) {
    const std::optional<std::string> name = args.value(systemOptionName);
    if (!name) {
        return noSystem;
    }
    // The catalogue's own lookup goes first, so a name it finds wins even if a title of another
    // system reads the same.
    if (const SystemInfo* s = catalogue.systemNamed(*name)) {
        return s->id;
    }
    // "sport" for "Scalextric Sport / Digital", when no other system answers to it.
    std::vector<SystemId> matches;
    // A system is added once even when both its name and its title match, so it cannot make itself
    // ambiguous.
    for (const SystemInfo& s : catalogue.systems) {
        if (sameText(s.name, *name) || sameText(s.panel.title, *name)) {
            matches.push_back(s.id);
        }
    }
    // Two systems answering to the same text are not decided by their order: that case ends in the
    // UsageError below, like no match at all.
    if (matches.size() == 1) {
        return matches.front();
    }
    std::string known;
    for (const SystemInfo& s : catalogue.systems) {
        known += (known.empty() ? "" : ", ") + s.name;
        if (!s.panel.title.empty() && s.panel.title != s.name) {
            known += " (" + s.panel.title + ")";
        }
    }
    throw UsageError("--system takes the name of a loaded track system (" + known + "), not \"" +
                     *name + "\"");
}

std::unique_ptr<State> startedState(const std::optional<std::string>& settingsFile,
                                    CommandOutput& output) {
    auto state = std::make_unique<State>();
    // An empty --settings value has always meant the built-in settings.
    const bool fromFile = settingsFile && !settingsFile->empty();
    const SettingsSource source{fromFile ? SettingsSource::Kind::File
                                         : SettingsSource::Kind::BuiltIn,
                                fromFile ? *settingsFile : std::string()};
    const StartupResult started = startProgram(*state, source);
    if (!started.ok) {
        // Only the first message is reported, so this relies on a failed start leaving at least
        // one.
        throw InputError(started.messages.front());
    }
    output.warnings.insert(output.warnings.end(), started.messages.begin(), started.messages.end());
    // Problems that are not fatal are passed over here, since only a fatal one leaves the file
    // out.
    for (const SystemProblem& p : state->systems->problems()) {
        if (p.fatal) {
            output.warnings.push_back(p.text() + " (the file is left out)");
        }
    }
    return state;
}

void loadLayoutQuietly(State& state, const std::string& path) {
    if (const FileResult loaded = loadCircuit(state, path, LoadMessages::CommandLine);
        !loaded.ok()) {
        throw InputError(loaded.message);
    }
}

void loadLayout(State& state, const std::string& path, CommandOutput& output) {
    loadLayoutQuietly(state, path);
    if (std::string notice =
            unknownCodesMessage(path, unknownCodes(state.catalogue, state.document));
        !notice.empty()) {
        output.warnings.push_back(std::move(notice));
    }
    if (std::string notice =
            strayPassesMessage(path, passProblems(state.catalogue, state.document));
        !notice.empty()) {
        output.warnings.push_back(std::move(notice));
    }
}

void writeLayout(const State& state, const std::string& path) {
    const Document& d = state.document;
    const bool circuit = isCircuitFilePath(path);
    // This check stands before either writer is called, so a refused layout leaves an existing
    // file at path untouched.
    if (!circuit && (d.hasHeights() || d.hasPasses())) {
        throw InputError(path + ": " + trackFileLosesText(d) + "; name a ." +
                         std::string(circuitFileSuffix) + " file to keep them");
    }
    const FileResult written = circuit ? writeCircuitFile(path, d, state.session.view)
                                       : writeTrackFile(path, d, state.session.view);
    if (!written.ok()) {
        throw InputError(written.message);
    }
}

InputError positionsOutOfRange(const std::string& path) {
    return InputError(path + ": the positions of the layout are too large to compute");
}

} // namespace pellorin::cli
