// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"
#include "cli/DrawOptions.h"
#include "cli/ExportArguments.h"
#include "cli/LayoutInput.h"
#include "cli/OutputFile.h"
#include "documents/ExportFormats.h"

namespace pellorin::cli {
namespace {

// Offers the export subcommand and runs it. The constructor assembles the option list from
// drawOptionSpecs and settingOptions and puts the formats that take an option before its help, so
// the help follows the formats there are. A run goes from the cheap checks to the work: the output
// must not be an input, a format is chosen, options it does not take are refused, and then the
// shared writeLayout loads the track and writes it. settingOf links the two halves, as it decides
// both what the help says and what is refused.
constexpr const char* formatOptionName = "--format";

// "(bmp, png, gif) " before the help of an option of those formats.
std::string takenBy(ExportSetting setting, const std::string& help) {
    return "(" + formatNamesText(formatsTaking(setting)) + ") " + help;
}

// --format wins over the extension: "--format pdf --out plan.svg" writes a PDF under that name. A
// wrong format name is an error even when the extension would have settled the matter. The caller
// gets a reference to a format it does not own.
const ExportFormat& chosenFormat(const ParsedArgs& args, const std::string& out) {
    if (const auto name = args.value(formatOptionName)) {
        if (const ExportFormat* f = exportFormatNamed(*name)) {
            return *f;
        }
        throw UsageError("--format takes " + formatNamesText(exportFormats()) + ", not " + *name);
    }
    if (const ExportFormat* f = exportFormatOf(out)) {
        return *f;
    }
    throw UsageError("--out must end in " + extensionsText(exportFormats()) +
                     " (or --format names the format): " + out);
}

// An option of a setting the format does not take is a wrong command line.
void refuseOptionsNotTaken(const ParsedArgs& args, const ExportFormat& format) {
    // Options that belong to no setting, such as --out and --format, pass whatever the format. The
    // first one refused ends the run, so a command line with two wrong options names one of them.
    for (const auto& [name, value] : args.options) {
        const auto setting = settingOf(name);
        if (setting && !format.takes(*setting)) {
            throw UsageError(name + " is for " + formatNamesText(formatsTaking(*setting)) +
                             " output, not " + std::string(format.name()));
        }
    }
}

// "  pdf  PDF files (*.pdf)", one line per format.
std::string formatList() {
    std::string text;
    for (const ExportFormat* f : exportFormats()) {
        const std::string_view filter = f->filter();
        // The filter is cut at its first '|', which leaves the readable part. Without a '|' find
        // returns npos and substr keeps the whole text.
        text += "  " + std::string(f->name()) + "  " +
                std::string(filter.substr(0, filter.find('|'))) + "\n";
    }
    return text;
}

std::string formatChoices() {
    std::string text;
    for (const ExportFormat* f : exportFormats()) {
        // The separator goes before each name but the first, so the result reads like
        // "bmp|png|gif" with no stray bar at either end.
        text += (text.empty() ? "" : "|") + std::string(f->name());
    }
    return text;
}

class ExportCommand : public Command {
public:
    // syntax_ already has its name and description when this body runs, since member initializers
    // come first; the body only appends. The options are held in the order they are pushed.
    ExportCommand() {
        syntax_.options.push_back(
            {outOptionName, "FILE",
             "Write the plan to FILE, in the format its extension names (in any case).", true});
        syntax_.options.push_back(
            {formatOptionName, formatChoices(), "Write that format whatever FILE's extension."});
        syntax_.options.push_back(settingsOption());
        for (const OptionSyntax& o : drawOptionSpecs()) {
            // Going through settingOf gives --overlaps its own list of formats, apart from the
            // other draw options.
            const auto setting = settingOf(o.name).value_or(ExportSetting::ShownTrack);
            syntax_.options.push_back({o.name, o.valueName, takenBy(setting, o.help)});
        }
        for (const SettingOption& o : settingOptions()) {
            syntax_.options.push_back(
                {o.syntax.name, o.syntax.valueName, takenBy(o.setting, o.syntax.help)});
        }
        // The description ends with the "Formats:" heading, so the list must be appended last and
        // further prose belongs before that heading.
        syntax_.description += formatList();
    }

    const CommandSyntax& syntax() const override { return syntax_; }
    bool rendersText() const override { return true; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        // The dereference counts on --out being there, which is why the option is declared with
        // the trailing true.
        const std::string out = *args.value(outOptionName);
        // The paths are compared before the format is looked at and before anything is loaded, so
        // a track file cannot be named as its own output.
        refuseOutputsOnInputs(outOptionName, out, {out}, args);
        const ExportFormat& format = chosenFormat(args, out);
        refuseOptionsNotTaken(args, format);
        writeLayout(args, format, out, output);
    }

private:
    CommandSyntax syntax_{
        "export",
        "Write a track file's plan in one of the export formats.",
        {"TRACKFILE"},
        {},
        "Loads TRACKFILE as Circuit > Load does and writes its plan as Circuit > Export does: "
        "in the format --format names, or else the one FILE's extension names. Each option "
        "below says which formats take it; an option of another format is a wrong command "
        "line. FILE is replaced atomically: on any error it keeps its old content, or does not "
        "appear.\n"
        "\n"
        "Formats:\n"};
};

} // namespace

std::unique_ptr<Command> makeExportCommand() {
    return std::make_unique<ExportCommand>();
}

} // namespace pellorin::cli
