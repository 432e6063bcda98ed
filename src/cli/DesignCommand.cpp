// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ArgumentParser.h"
#include "cli/Commands.h"
#include "cli/JsonWriter.h"
#include "cli/LayoutInput.h"
#include "design/DesignSearch.h"
#include "design/DesignSystem.h"
#include "design/NoDesigns.h"
#include "driving/OverlapCheck.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace pellorin::cli {
namespace {

// Searches for closed circuits that fit a given space and prints the best as JSON. run() first
// settles which kind of space was asked for, then fills a DesignRequest from the options, the
// settings and, with --room, a track file. searchDesigns works on that request, and whyNoDesigns
// explains an empty result from the same request and result. The limits below are the ranges run()
// accepts, and the help text in syntax_ repeats them as words.
constexpr int defaultDesignPieces = 20;
constexpr int mostDesignPieces = 100;
constexpr int defaultTop = 10;
constexpr int mostTop = 1000;
constexpr double defaultTimeLimit = 10.0; // s
constexpr double leastTimeLimit = 0.1;    // s
// The sides of a space, in cm: a piece is wider than the least.
constexpr double leastSide = 1.0;
constexpr double mostSide = 100000.0;

// Both kinds of space end in the same request: a rectangle sets width and depth, a room sets the
// outline and the pieces already lying there. Everything after that branch is common to the two.
class DesignCommand : public Command {
public:
    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        // True when either side is given, so that half a pair is noticed below rather than
        // ignored.
        const bool rectangle = args.has("--width") || args.has("--depth");
        // Exactly one kind of space must be chosen. With neither, both sides of the first test are
        // false and equal, which is an error; with --width and --room both are true, also an
        // error. --width alone passes the first test and is caught by the second.
        if (rectangle == args.has("--room") || args.has("--width") != args.has("--depth")) {
            throw UsageError("design takes either --room or both --width and --depth");
        }
        if (args.has("--track") && !args.has("--room")) {
            throw UsageError("design takes --track only with --room");
        }
        DesignRequest request;
        request.maxPieces =
            wholeOption(args, "--max-pieces", defaultDesignPieces, 2, mostDesignPieces);
        // The lower limit of 1 keeps the conversion to an unsigned type from ever seeing a
        // negative number.
        request.keep = static_cast<std::size_t>(wholeOption(args, "--top", defaultTop, 1, mostTop));
        request.timeLimit =
            numberOption(args, "--time-limit", defaultTimeLimit, leastTimeLimit, 86400.0);
        request.changeOvers = args.has("--change-overs");
        // Started for a rectangle too, since the catalogue, the stock and the car are needed
        // whichever space is used.
        auto state = startedState(args.value(settingsOptionName), output);
        if (rectangle) {
            // The 0.0 defaults are not used: the checks above make sure that both options are
            // present here.
            request.space.width = numberOption(args, "--width", 0.0, leastSide, mostSide);
            request.space.depth = numberOption(args, "--depth", 0.0, leastSide, mostSide);
        } else {
            const int track = wholeOption(args, "--track", 1, 1, trackCount) - 1;
            // Can be dereferenced without a test, because without a rectangle the first check has
            // already required --room.
            const std::string path = *args.value("--room");
            // Unlike the loading in the close command, this call is not given the output, so it
            // adds no warnings there.
            loadLayoutQuietly(*state, path);
            request.space.outline = roomOutline(state->document.room);
            // A file that loads but has no outline leaves nothing to fit the circuits in, so it
            // counts as bad input.
            if (!request.space.room()) {
                throw InputError(path + ": the file has no room outline");
            }
            // The circuits are for one track: the file's others stay where they are.
            const OutlineIndex laid(state->catalogue, state->document);
            for (const OutlineIndex::Entry& e : laid.entries()) {
                // The chosen track is left out because the new circuits are meant to take its
                // place. With --track 2, track is 1, and the outlines of tracks 0 and 2 are kept
                // as obstacles.
                if (e.track != track) {
                    request.others.push_back(e.outline);
                }
            }
        }
        // The limits on pieces come from the stock in the settings, also when the room comes from
        // a track file.
        request.counts = ownedCounts(state->catalogue, state->stock);
        request.system = designSystem(state->catalogue, state->stock, state->document, -1,
                                      systemOption(args, state->catalogue));
        // The car affects the lap times, so other settings can give other seconds for the same
        // circuit.
        request.car = state->session.car;
        const DesignResult result = searchDesigns(state->catalogue, request);
        const NoDesigns why = whyNoDesigns(state->catalogue, request, result);
        // The reason for finding nothing takes precedence over the time limit, so at most one of
        // these warnings is added. Neither touches output.status, which stays 0.
        if (why.reason != NoDesignReason::None) {
            output.warnings.push_back("no circuit: " + why.text);
        } else if (!result.complete) {
            output.warnings.push_back("the time limit stopped the search; longer circuits may "
                                      "be missing");
        }

        JsonWriter json(2);
        json.beginObject()
            .member("searched", static_cast<int>(std::min<std::uint64_t>(result.searched, INT_MAX)))
            .member("complete", result.complete);
        // Uses the same test as the warning, so the key is present exactly when stderr says "no
        // circuit".
        if (why.reason != NoDesignReason::None) {
            json.member("reason", why.text);
        }
        json.key("designs").beginArray();
        for (const Design& d : result.designs) {
            json.beginObject().key("codes").beginArray();
            // The order matters: the codes are laid one after another from the start position
            // printed below.
            for (const std::string& code : d.codes) {
                json.value(code);
            }
            json.endArray()
                .member("length", static_cast<float>(d.length))
                .member("laneDifference", static_cast<float>(d.laneDifference))
                .key("seconds")
                .beginArray()
                .value(static_cast<float>(d.seconds[0]))
                .value(static_cast<float>(d.seconds[1]))
                .endArray()
                .key("bounds")
                .beginObject()
                .member("left", static_cast<float>(d.bounds.left))
                .member("bottom", static_cast<float>(d.bounds.bottom))
                .member("right", static_cast<float>(d.bounds.right))
                .member("top", static_cast<float>(d.bounds.top))
                .endObject()
                .key("start")
                .beginObject()
                .member("x", d.start.x)
                .member("y", d.start.y)
                .member("angle", d.start.angle)
                .endObject()
                .member("clear", d.clear)
                .member("piecesUsed", d.piecesUsed)
                .endObject();
        }
        json.endArray().endObject();
        output.out = json.text() + "\n";
    }

private:
    // Limits and defaults appear here as plain text. Changing defaultDesignPieces, for example,
    // also means changing "Default: 20" below.
    CommandSyntax syntax_{
        "design",
        "Suggest closed circuits built from the loose track, as JSON.",
        {},
        {settingsOption(),
         {"--room", "TRACKFILE", "Fit the circuits in the room outline of TRACKFILE."},
         {"--track", "1|2|3",
          "With --room: the track the circuits are for; they keep clear of the file's other "
          "tracks. Default: 1."},
         {"--width", "W", "Fit the circuits in a rectangle W cm wide (with --depth), 1 to 100000."},
         {"--depth", "D", "Fit the circuits in a rectangle D cm deep (with --width), 1 to 100000."},
         {"--max-pieces", "N", "The most pieces a circuit has, 2 to 100. Default: 20."},
         {"--top", "K", "How many of the best circuits to print, 1 to 1000. Default: 10."},
         {"--time-limit", "S", "Stop searching after S seconds, 0.1 to 86400. Default: 10."},
         {"--change-overs", "", "Also use the change-over sections owned."},
         systemOption()},
        "Looks for every closed circuit that the loose track of the settings (the pieces "
        "owned) makes: one track of the plain pieces with a button, curves turned either way, "
        "of the system --system names, else the system of which the most pieces are owned "
        "(the first listed by `pellorin-cli systems` on a tie). A circuit closes "
        "as the status bar counts a track closed (within 0.5 cm and 1 degree), uses no more of "
        "a piece than owned (change-over sections only in even numbers), lays no piece over "
        "another and keeps 2 cm inside the room outline or the rectangle. Each is placed "
        "turned as laid, then a quarter, a half and three quarters, then at every angle that "
        "lays a side of its outline's convex hull along a wall, then at every other whole "
        "degree; the first angle and shift where it fits wins, a place clear of the room "
        "file's other tracks before one over them. The same circuit started "
        "elsewhere, run the other way or mirrored is one circuit. Circuits with fewer pieces "
        "are searched first. Prints one JSON object:\n"
        "\n"
        "  searched    how many sequences of pieces were looked at\n"
        "  complete    false when the time limit stopped the search\n"
        "  reason      only when there is no circuit: why, in words\n"
        "  designs     the best, best first: {\"codes\": [...], \"length\" (cm, the mean of\n"
        "              both lanes), \"laneDifference\" (cm), \"seconds\" (a steady lap of the\n"
        "              left and the right lane with the car of the settings), \"bounds\"\n"
        "              ({\"left\", \"bottom\", \"right\", \"top\"}, plan cm, the exact box of\n"
        "              its surface laid from start), \"start\" ({\"x\", \"y\", \"angle\"}, cm\n"
        "              and radians: where its first code starts and heads), \"clear\"\n"
        "              (false when it fits only over another track), \"piecesUsed\"}\n"
        "\n"
        "Longer laps come first, then those with the smaller lane difference, then those that "
        "use more of the pieces. A stopped search prints what it found, warns on stderr and "
        "exits with status 0; so does a search that found nothing, saying why.\n"};
};

} // namespace

// Hands the file-local class out as a Command, the type allCommands collects.
std::unique_ptr<Command> makeDesignCommand() {
    return std::make_unique<DesignCommand>();
}

} // namespace pellorin::cli
