// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"
#include "cli/DrawOptions.h"
#include "cli/ExportArguments.h"
#include "cli/LayoutInput.h"
#include "cli/OutputFile.h"
#include "documents/ExportFormats.h"
#include "documents/PictureFile.h"
#include "documents/PngWriter.h"

#include <algorithm>
#include <cctype>

namespace pellorin::cli {
namespace {

// Implements the render subcommand, which draws a track file as a picture or as a PDF or SVG plan.
// The path of --out, or --format before it, is first reduced to an OutputKind; that decides which
// options are allowed and which registered ExportFormat does the writing. These checks come before
// the layout is handed on for export, so a wrong command line ends in a UsageError with no output
// written.
enum class VectorFormat { Pdf, Svg };

// What --out and --format ask for: a picture, or a PDF or SVG file.
struct OutputKind {
    // outputKind() sets exactly one of the two members; checkOptionsFor() and formatOf() take an
    // unset picture to mean paper output.
    std::optional<PictureFormat> picture;
    std::optional<VectorFormat> vector;
};

// The name is taken by value because it is lowered in place, so "PDF" and "Svg" are accepted too.
std::optional<VectorFormat> vectorFormatNamed(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "pdf") {
        return VectorFormat::Pdf;
    }
    if (name == "svg") {
        return VectorFormat::Svg;
    }
    return std::nullopt;
}

OutputKind outputKind(const ParsedArgs& args, const std::string& path) {
    // --format is looked at first and settles the matter: with --format pdf, plan.png becomes a
    // PDF file. A value other than pdf or svg is an error and does not fall back to the extension.
    if (const auto format = args.value("--format")) {
        if (const auto vector = vectorFormatNamed(*format)) {
            return {std::nullopt, vector};
        }
        throw UsageError("--format takes pdf or svg, not " + *format);
    }
    if (const auto format = pictureFormatOf(path)) {
        return {format, std::nullopt};
    }
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    // The dot must come after the last slash, or it belongs to a directory. In "out.d/plan" the
    // dot is at 3 and the slash at 5, so there is no extension; in "out.d/plan.SVG" the last dot
    // is at 10, and "SVG" is looked up.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        if (const auto vector = vectorFormatNamed(path.substr(dot + 1))) {
            return {std::nullopt, vector};
        }
    }
    throw UsageError("--out must end in .bmp, .png, .gif, .pdf or .svg: " + path);
}

// The registered format that writes it.
const ExportFormat& formatOf(const OutputKind& kind) {
    const char* name = "svg";
    if (kind.picture) {
        name = *kind.picture == PictureFormat::Bmp   ? "bmp"
               : *kind.picture == PictureFormat::Png ? "png"
                                                     : "gif";
    } else if (kind.vector == VectorFormat::Pdf) {
        name = "pdf";
    }
    // The result is dereferenced unchecked, so each name chosen above has to stay registered as an
    // export format.
    return *exportFormatNamed(name);
}

// The options of paper output, refused for pictures, and those of pictures,
// refused for paper.
void checkOptionsFor(const ParsedArgs& args, const OutputKind& kind) {
    // Throws for the first name in the list that was given, so one call reports at most one
    // option.
    const auto refuse = [&](std::initializer_list<const char*> names, const std::string& why) {
        for (const char* name : names) {
            if (args.has(name)) {
                throw UsageError(std::string(name) + " " + why);
            }
        }
    };
    if (kind.picture) {
        refuse({"--scale", "--full-size", "--tile-room", "--paper", "--landscape", "--sheet",
                "--screen-colours"},
               "needs PDF or SVG output");
    } else {
        refuse({"--size", "--png-compression"}, "is for BMP, PNG and GIF pictures");
    }
    // SVG has no pages, so it loses the page options but keeps --scale and --screen-colours, which
    // the list for pictures above refuses.
    if (kind.vector == VectorFormat::Svg) {
        refuse({"--full-size", "--tile-room", "--paper", "--landscape", "--sheet"},
               "needs PDF output");
    }
    // Only PDF output can get here with --full-size or --tile-room, as the lists above have
    // refused both for pictures and SVG.
    if (args.has("--full-size") && args.has("--scale")) {
        throw UsageError("--full-size prints at 1:1; it cannot go with --scale");
    }
    if (args.has("--tile-room") && !args.has("--full-size")) {
        throw UsageError("--tile-room goes with --full-size");
    }
}

class RenderCommand : public Command {
public:
    RenderCommand() {
        // The last field is set for --out alone among the options written out here, and run()
        // dereferences the value of --out without a check.
        syntax_.options.push_back(
            {outOptionName, "FILE",
             "Write the picture to FILE, a BMP, PNG, GIF, PDF or SVG file by its extension "
             "(.bmp, .png, .gif, .pdf, .svg, in any case).",
             true});
        syntax_.options.push_back(
            {"--format", "pdf|svg", "Write a PDF or SVG file whatever FILE's extension."});
        syntax_.options.push_back(settingsOption());
        // The specifications are moved, not copied, into the syntax, which owns its options from
        // then on.
        for (OptionSyntax& o : drawOptionSpecs()) {
            syntax_.options.push_back(std::move(o));
        }
        // The limits and defaults in the help are built from the constants, so the text follows
        // when one of them changes.
        syntax_.options.push_back({"--size", "PIXELS",
                                   "The picture's width and height, from 1 to " +
                                       std::to_string(maxPictureSize) +
                                       ". Default: " + std::to_string(nominalPictureSize) +
                                       ", the main window's picture."});
        syntax_.options.push_back(
            {"--png-compression", "LEVEL",
             "How hard a PNG file is packed, from 0 (not at all) to 9 (smallest, slowest). "
             "Default: " +
                 std::to_string(defaultPngCompression) + ", fast."});
        syntax_.options.push_back(
            {"--scale", "1:N",
             "PDF and SVG: the plan at 1:N. A PDF plan larger than the page is tiled at that "
             "scale. Default: the PDF fits the plan to the page at the largest standard ratio "
             "(1:5, 1:10, 1:20, 1:25, 1:50 ...); the SVG is full size."});
        syntax_.options.push_back(
            {"--full-size", "",
             "PDF: the pieces at 1:1 on as many pages as they need, overlapping by 10 mm, with "
             "alignment marks, the neighbouring pages named on the edges and a first page "
             "that maps them. Pages with nothing on them are left out."});
        syntax_.options.push_back(
            {"--tile-room", "", "PDF with --full-size: the pages cover the room outline too."});
        syntax_.options.push_back({"--paper", "a4|a3|letter", "PDF: the paper size. Default: a4."});
        syntax_.options.push_back({"--landscape", "", "PDF: the paper turned landscape."});
        syntax_.options.push_back(
            {"--sheet", "",
             "PDF: the plan sheet first: title, date, scale and scale bar, the plan, and per "
             "track its lane lengths, their difference and its pieces with counts and prices; "
             "for a circuit with heights, a page with its elevation after them."});
        syntax_.options.push_back(
            {"--screen-colours", "",
             "PDF and SVG: the colours of the settings instead of ink on white."});
    }

    const CommandSyntax& syntax() const override { return syntax_; }
    // The plan carries text such as the area caption, and fonts for drawn text need the Qt
    // application that GuiSession provides.
    bool rendersText() const override { return true; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        const std::string out = *args.value(outOptionName);
        // Comes before the format is even worked out, so that naming TRACKFILE or the settings
        // file as output is refused while both are still intact.
        refuseOutputsOnInputs(outOptionName, out, {out}, args);
        const OutputKind kind = outputKind(args, out);
        checkOptionsFor(args, kind);
        // This is the overload that takes the arguments and an export format, not the one in
        // LayoutInput.h that saves a State.
        writeLayout(args, formatOf(kind), out, output);
    }

private:
    // The option list is left empty here and filled by the constructor, whose body runs after this
    // initializer.
    CommandSyntax syntax_{
        "render",
        "Draw a track file as the main window shows it and write the picture.",
        {"TRACKFILE"},
        {},
        "Loads TRACKFILE as Circuit > Load does, chooses the track and its current element, "
        "and draws the plan once as the main window does: the window of the file, the grid, "
        "the area caption, the tracks in the colours of the settings, the room outline. The "
        "picture is square; lines and text grow with it. FILE is replaced atomically: on any "
        "error it keeps its old content, or does not appear.\n"
        "\n"
        "A PDF or SVG file holds the whole layout to scale instead, as lines, arcs and text, "
        "in ink on white unless --screen-colours is given: a PDF as Circuit > Print prints "
        "it (with a scale bar), an SVG as the plan alone, its viewBox in plan centimetres and "
        "its width and height in centimetres on paper, with one group per track (track-1 to "
        "track-3). A PDF of more than 400 pages is refused.\n"};
};

} // namespace

// The class is local to this file, so callers get it only through the Command interface.
std::unique_ptr<Command> makeRenderCommand() {
    return std::make_unique<RenderCommand>();
}

} // namespace pellorin::cli
