// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ExportArguments.h"

#include "cli/ArgumentParser.h"
#include "cli/DrawOptions.h"
#include "cli/LayoutInput.h"
#include "documents/PaperLayout.h"
#include "documents/PngWriter.h"
#include "layout/Session.h"
#include "numbers/NumberText.h"
#include "storage/FileAccess.h"

#include <QDate>

namespace pellorin::cli {
namespace {

// "1:20" -> 20.
int scaleDenominator(const std::string& text) {
    // The prefix is tested first, so substr(2) drops exactly "1:". A text without it, such as "20"
    // or "2:20", becomes nullopt and meets the same error as an unreadable number.
    const std::optional<long long> n =
        text.starts_with("1:") ? strictInteger(std::string_view(text).substr(2)) : std::nullopt;
    if (!n || *n < 1 || *n > 100000) {
        throw UsageError("--scale takes 1:N with N a whole number from 1 to 100000, not " + text);
    }
    // The bound of 100000 above keeps this narrowing from long long lossless.
    return static_cast<int>(*n);
}

} // namespace

// The table is built anew on every call because some help texts are joined from constants at run
// time. One setting may own several rows: --full-size and --tile-room share FullSize, --paper and
// --landscape share Paper, so a format takes or refuses such a pair together. A new option needs a
// row here to be offered and to be found by settingOf, and a read in exportOptions to have an
// effect.
std::vector<SettingOption> settingOptions() {
    using S = ExportSetting;
    return {
        {S::PictureSize,
         {"--size", "PIXELS",
          "A picture's width and height, from 1 to " + std::to_string(maxPictureSize) +
              ". Default: " + std::to_string(nominalPictureSize) + ", the main window's picture."}},
        {S::PngCompression,
         {"--png-compression", "LEVEL",
          "How hard a PNG file is packed, from 0 (not at all) to 9 (smallest, slowest). "
          "Default: " +
              std::to_string(defaultPngCompression) + ", fast."}},
        {S::Scale,
         {"--scale", "1:N",
          "The plan at 1:N. A PDF plan larger than the page is tiled at that scale. Default: "
          "the PDF fits the plan to the page at the largest standard ratio (1:5, 1:10, 1:20, "
          "1:25, 1:50 ...); the SVG is full size."}},
        {S::FullSize,
         {"--full-size", "",
          "The pieces at 1:1 on as many pages as they need, overlapping by 10 mm, with "
          "alignment marks, the neighbouring pages named on the edges and a first page that "
          "maps them. Pages with nothing on them are left out."}},
        {S::FullSize,
         {"--tile-room", "", "With --full-size: the pages cover the room outline too."}},
        {S::Paper, {"--paper", "a4|a3|letter", "The paper size. Default: a4."}},
        {S::Paper, {"--landscape", "", "The paper turned landscape."}},
        {S::Sheet,
         {"--sheet", "",
          "The plan sheet first: title, date, scale and scale bar, the plan, and per track its "
          "lane lengths, their difference and its pieces with counts and prices."}},
        {S::ScreenColours,
         {"--screen-colours", "", "The colours of the settings instead of ink on white."}},
    };
}

std::optional<ExportSetting> settingOf(std::string_view option) {
    for (const SettingOption& o : settingOptions()) {
        if (o.syntax.name == option) {
            return o.setting;
        }
    }
    // This test must stay ahead of the loop below, which answers ShownTrack for whatever it finds,
    // so that the overlap marks keep a setting of their own.
    if (option == "--overlaps") {
        return ExportSetting::OverlapMarks;
    }
    for (const OptionSyntax& o : drawOptionSpecs()) {
        if (o.name == option) {
            return ExportSetting::ShownTrack;
        }
    }
    // An option without a setting is no error here: refuseOptionsNotTaken lets it pass for every
    // format.
    return std::nullopt;
}

// Works from the command line alone: trackFile gives only its name for the title and is not
// opened. Single values are checked as they are read, combinations at the end.
ExportOptions exportOptions(const ParsedArgs& args, const std::string& trackFile) {
    ExportOptions options;
    options.pictureSize = wholeOption(args, "--size", nominalPictureSize, 1, maxPictureSize);
    options.pngCompression = wholeOption(args, "--png-compression", defaultPngCompression,
                                         fastestPngCompression, smallestPngCompression);
    options.overlapMarks = args.has("--overlaps");
    PaperRequest& request = options.request;
    // scaleDenominator returns at least 1, so the later test of request.scale holds whenever the
    // option was given.
    if (const auto text = args.value("--scale")) {
        request.scale = scaleDenominator(*text);
    }
    // Without --paper the size that ExportOptions starts with is kept; an unknown name is an error
    // and does not fall back to it.
    if (const auto name = args.value("--paper")) {
        const auto size = paperSizeNamed(*name);
        if (!size) {
            throw UsageError("--paper takes a4, a3 or letter, not " + *name);
        }
        options.paper.size = *size;
    }
    options.paper.landscape = args.has("--landscape");
    request.fullSize = args.has("--full-size");
    request.tileRoom = args.has("--tile-room");
    request.sheet = args.has("--sheet");
    request.title = captionName(fileNameOf(trackFile));
    // This is the local date of the run in year-month-day form, so two exports of one track file
    // on different days can differ.
    request.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    request.look.screenColours = args.has("--screen-colours");
    // The combinations are tested only now that both sides have been read, so the order of the
    // options on the command line does not matter.
    if (request.fullSize && request.scale) {
        throw UsageError("--full-size prints at 1:1; it cannot go with --scale");
    }
    // --tile-room only widens what the full-size pages cover, so on its own it is refused instead
    // of being silently ignored.
    if (request.tileRoom && !request.fullSize) {
        throw UsageError("--tile-room goes with --full-size");
    }
    return options;
}

// Both option readers run before startedState, so a wrong command line is reported without
// touching the settings or the track file. From there the order is fixed: start the state, load
// into it, select the track, write.
void writeLayout(const ParsedArgs& args, const ExportFormat& format, const std::string& out,
                 CommandOutput& output) {
    const std::string& trackFile = args.positionals.at(0);
    const ExportOptions options = exportOptions(args, trackFile);
    const DrawOptions shown = drawOptions(args);
    auto state = startedState(args.value(settingsOptionName), output);
    loadLayout(*state, trackFile, output);
    // This has to follow loadLayout, because the cursor is checked against the elements of the
    // track just loaded. A cursor that does not fit is therefore a UsageError that comes after the
    // load but before the write.
    applyDrawOptions(*state, shown);
    if (const FileResult written = format.write(*state, out, options); !written.ok()) {
        throw InputError(written.message);
    }
}

} // namespace pellorin::cli
