// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ArgumentParser.h"
#include "cli/Commands.h"
#include "cli/JsonWriter.h"
#include "cli/LayoutInput.h"
#include "closure/TrackClosure.h"

namespace pellorin::cli {
namespace {

// Loads a track file into a state started from the settings, asks closeTrack for piece sequences
// that close the chosen track, and prints the result as one JSON object. The settings must be in
// the state before the search, because the stock they bring is passed to closeTrack. syntax_
// supplies both the rules the arguments are parsed by and the help text, while run() only fills
// the CommandOutput it is given.
class CloseCommand : public Command {
public:
    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        // The command line counts tracks from 1 and the code from 0: --track 3 gives 2, and the
        // default 1 gives 0. The output adds the 1 back.
        const int track = wholeOption(args, "--track", 1, 1, trackCount) - 1;
        const int maxPieces =
            wholeOption(args, "--max-pieces", defaultClosingPieces, 1, mostClosingPieces);
        const std::string& path = args.positionals.at(0);
        auto state = startedState(args.value(settingsOptionName), output);
        loadLayout(*state, path, output);
        const TrackClosure closure = closeTrack(state->catalogue, state->stock, state->document,
                                                state->colors, track, maxPieces);
        JsonWriter json(2);
        json.beginObject()
            .member("track", track + 1)
            .member("closed", closure.closed)
            .member("gap", closure.gap)
            .member("angleError", closure.angleError)
            .key("suggestions")
            .beginArray();
        // Written in the order closeTrack returned them; with none, the array is still there but
        // empty.
        for (const ClosingSuggestion& s : closure.suggestions) {
            json.beginObject().key("codes").beginArray();
            for (const std::string& code : s.codes) {
                json.value(code);
            }
            json.endArray()
                .member("gap", s.gap)
                .member("angleError", s.angleError)
                .member("fromStock", s.fromStock)
                .endObject();
        }
        json.endArray().member("dropped", closure.dropped).endObject();
        // JSON has no notation for infinity or NaN, so such a value makes the command fail, naming
        // the file. The test comes before output.out is set, so no partial result is left there.
        if (!json.allFinite()) {
            throw positionsOutOfRange(path);
        }
        output.out = json.text() + "\n";
    }

private:
    // The help spells out the default and the limits as text, while run() takes them from
    // constants, so a change to one needs the same change in the other.
    CommandSyntax syntax_{
        "close",
        "Suggest pieces that close an open track, as JSON.",
        {"TRACKFILE"},
        {{"--track", "1|2|3", "The track to close. Default: 1."},
         {"--max-pieces", "N",
          "The longest sequence tried, 1 to 6 pieces. Default: 4; 5 and 6 take longer."},
         settingsOption()},
        "Loads TRACKFILE as Circuit > Load does and looks for sequences of plain pieces that, "
        "laid after the track's last element, bring it back to its start point: within 0.5 cm "
        "and 1 degree, as the status bar counts a track closed. The pieces are those of the "
        "system the track ends in that have a button, curves of both hands, without the "
        "converter or any special piece. Prints one JSON object:\n"
        "\n"
        "  track        the track, 1 to 3\n"
        "  closed       whether it is closed already (then there are no suggestions)\n"
        "  gap          the distance from its end to its start, cm\n"
        "  angleError   its end heading minus its start heading, radians in (-pi, pi]\n"
        "  suggestions  at most 5, best first: {\"codes\": [...], \"gap\", \"angleError\",\n"
        "               \"fromStock\"}, the track's gap and heading error with the codes\n"
        "               added, and whether the loose track (owned minus placed, from the\n"
        "               settings) has all of them\n"
        "  dropped      how many closings were left out because they would lay a piece\n"
        "               over this track or another one\n"
        "\n"
        "Suggestions with fewer pieces come first, then those with the smaller gap, then those "
        "the loose track covers, then those with fewer different codes. Orderings of the same "
        "pieces that end in the same place are one suggestion, straights first. An empty "
        "track, or one with no sequence within the limit, has no suggestions.\n"};
};

} // namespace

// The class is local to this file, so this factory is the way other files get at it.
std::unique_ptr<Command> makeCloseCommand() {
    return std::make_unique<CloseCommand>();
}

} // namespace pellorin::cli
