#include "cli/ArgumentParser.h"
#include "cli/Commands.h"
#include "cli/DrawOptions.h"
#include "cli/LayoutInput.h"
#include "cli/OutputFile.h"
#include "documents/PictureFile.h"
#include "documents/PictureMemory.h"
#include "documents/PlanFiles.h"
#include "documents/PngWriter.h"
#include "drawing/raster/RasterSurface.h"
#include "numbers/NumberText.h"
#include "redraw/Redraw.h"
#include "storage/FileAccess.h"

#include <QDate>
#include <algorithm>
#include <cctype>

namespace pellorin::cli {
namespace {

constexpr int nominalSize = 337; // the main window's picture
constexpr int maxSize = 4096;

enum class VectorFormat { Pdf, Svg };

// What --out and --format ask for: a picture, or a PDF or SVG file.
struct OutputKind {
    std::optional<PictureFormat> picture;
    std::optional<VectorFormat> vector;
};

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
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        if (const auto vector = vectorFormatNamed(path.substr(dot + 1))) {
            return {std::nullopt, vector};
        }
    }
    throw UsageError("--out must end in .bmp, .png, .gif, .pdf or .svg: " + path);
}

// "1:20" -> 20.
int scaleDenominator(const std::string& text) {
    const std::optional<long long> n =
        text.starts_with("1:") ? strictInteger(std::string_view(text).substr(2)) : std::nullopt;
    if (!n || *n < 1 || *n > 100000) {
        throw UsageError("--scale takes 1:N with N a whole number from 1 to 100000, not " + text);
    }
    return static_cast<int>(*n);
}

// The options of paper output, refused for pictures, and those of pictures,
// refused for paper.
void checkOptionsFor(const ParsedArgs& args, const OutputKind& kind) {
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
    if (kind.vector == VectorFormat::Svg) {
        refuse({"--full-size", "--tile-room", "--paper", "--landscape", "--sheet"},
               "needs PDF output");
    }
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
        syntax_.options.push_back(
            {outOptionName, "FILE",
             "Write the picture to FILE, a BMP, PNG, GIF, PDF or SVG file by its extension "
             "(.bmp, .png, .gif, .pdf, .svg, in any case).",
             true});
        syntax_.options.push_back(
            {"--format", "pdf|svg", "Write a PDF or SVG file whatever FILE's extension."});
        syntax_.options.push_back(settingsOption());
        for (OptionSyntax& o : drawOptionSpecs()) {
            syntax_.options.push_back(std::move(o));
        }
        syntax_.options.push_back(
            {"--size", "PIXELS",
             "The picture's width and height, from 1 to " + std::to_string(maxSize) +
                 ". Default: " + std::to_string(nominalSize) + ", the main window's picture."});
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
             "track its lane lengths, their difference and its pieces with counts and prices."});
        syntax_.options.push_back(
            {"--screen-colours", "",
             "PDF and SVG: the colours of the settings instead of ink on white."});
    }

    const CommandSyntax& syntax() const override { return syntax_; }
    bool rendersText() const override { return true; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        const std::string out = *args.value(outOptionName);
        refuseOutputsOnInputs(outOptionName, out, {out}, args);
        const OutputKind kind = outputKind(args, out);
        checkOptionsFor(args, kind);
        if (kind.vector) {
            runPaper(args, out, *kind.vector, output);
            return;
        }
        const PictureFormat format = *kind.picture;
        const int size = wholeOption(args, "--size", nominalSize, 1, maxSize);
        const int compression = wholeOption(args, "--png-compression", defaultPngCompression,
                                            fastestPngCompression, smallestPngCompression);
        const DrawOptions options = drawOptions(args);
        auto state = startedState(args.value(settingsOptionName), output);
        loadLayout(*state, args.positionals.at(0), output);
        applyDrawOptions(*state, options);

        // Said before anything is drawn, the same for every format.
        const QSize pixels(size, size);
        if (const std::string problem = pictureMemoryProblem(pixels); !problem.empty()) {
            throw InputError(couldNotSave(out, problem));
        }
        RasterSurface surface(pixels);
        if (surface.pixels().isNull()) {
            throw InputError(couldNotSave(out, notEnoughMemoryFor(pixels)));
        }
        drawWithOptions(*state, options, surface);
        if (const FileResult written = writePicture(out, surface.pixels(), format, compression);
            !written.ok()) {
            throw InputError(written.message);
        }
    }

    static void runPaper(const ParsedArgs& args, const std::string& out, VectorFormat format,
                         CommandOutput& output) {
        std::optional<int> scale;
        if (const auto text = args.value("--scale")) {
            scale = scaleDenominator(*text);
        }
        Paper paper;
        if (const auto name = args.value("--paper")) {
            const auto size = paperSizeNamed(*name);
            if (!size) {
                throw UsageError("--paper takes a4, a3 or letter, not " + *name);
            }
            paper.size = *size;
        }
        paper.landscape = args.has("--landscape");
        const DrawOptions options = drawOptions(args);
        auto state = startedState(args.value(settingsOptionName), output);
        const std::string& trackFile = args.positionals.at(0);
        loadLayout(*state, trackFile, output);
        applyDrawOptions(*state, options);

        PaperLook look;
        look.screenColours = args.has("--screen-colours");
        FileResult written;
        if (format == VectorFormat::Svg) {
            written = writePlanSvg(out, *state, look, scale.value_or(1));
        } else {
            PaperRequest request;
            request.scale = scale;
            request.fullSize = args.has("--full-size");
            request.tileRoom = args.has("--tile-room");
            request.sheet = args.has("--sheet");
            request.title = captionName(fileNameOf(trackFile));
            request.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
            request.look = look;
            written = writePlanPdf(out, *state, request, paper);
        }
        if (!written.ok()) {
            throw InputError(written.message);
        }
    }

private:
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

std::unique_ptr<Command> makeRenderCommand() {
    return std::make_unique<RenderCommand>();
}

} // namespace pellorin::cli
