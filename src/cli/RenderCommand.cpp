#include "cli/Commands.h"
#include "cli/DrawOptions.h"
#include "cli/LayoutInput.h"
#include "cli/OutputFile.h"
#include "documents/PictureFile.h"
#include "drawing/raster/RasterSurface.h"
#include "redraw/Redraw.h"

#include <algorithm>
#include <cctype>

namespace pellorin::cli {
namespace {

constexpr int nominalSize = 337; // the main window's picture
constexpr int maxSize = 4096;

PictureFormat formatOf(const std::string& path) {
    if (const auto format = pictureFormatOf(path)) {
        return *format;
    }
    throw UsageError("--out must end in .bmp, .png or .gif: " + path);
}

int pictureSize(const ParsedArgs& args) {
    const auto text = args.value("--size");
    if (!text) {
        return nominalSize;
    }
    const bool digits = !text->empty() && text->size() <= 5 &&
                        std::all_of(text->begin(), text->end(),
                                    [](unsigned char c) { return std::isdigit(c) != 0; });
    const int size = digits ? std::stoi(*text) : 0;
    if (size < 1 || size > maxSize) {
        throw UsageError("--size takes a whole number of pixels from 1 to " +
                         std::to_string(maxSize) + ", not " + *text);
    }
    return size;
}

int pngCompression(const ParsedArgs& args) {
    const auto text = args.value("--png-compression");
    if (!text) {
        return defaultPngCompression;
    }
    if (text->size() != 1 || std::isdigit(static_cast<unsigned char>((*text)[0])) == 0) {
        throw UsageError("--png-compression takes a whole number from 0 to 9, not " + *text);
    }
    return (*text)[0] - '0';
}

class RenderCommand : public Command {
public:
    RenderCommand() {
        syntax_.options.push_back(
            {outOptionName, "FILE",
             "Write the picture to FILE, a BMP, PNG or GIF file by its extension (.bmp, .png, "
             ".gif, in any case).",
             true});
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
    }

    const CommandSyntax& syntax() const override { return syntax_; }
    bool rendersText() const override { return true; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        const std::string out = *args.value(outOptionName);
        const PictureFormat format = formatOf(out);
        const int size = pictureSize(args);
        const int compression = pngCompression(args);
        const DrawOptions options = drawOptions(args);
        auto state = startedState(args.value(settingsOptionName), output);
        loadLayout(*state, args.positionals.at(0));
        applyDrawOptions(*state, options);

        RasterSurface surface(QSize(size, size));
        drawWithOptions(*state, options, surface);
        if (const FileResult written = writePicture(out, surface.pixels(), format, compression);
            !written.ok()) {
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
        "error it keeps its old content, or does not appear.\n"};
};

} // namespace

std::unique_ptr<Command> makeRenderCommand() {
    return std::make_unique<RenderCommand>();
}

} // namespace pellorin::cli
