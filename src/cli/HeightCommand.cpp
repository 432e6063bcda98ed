// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"
#include "cli/LayoutInput.h"
#include "cli/OutputFile.h"
#include "layout/Heights.h"
#include "numbers/NumberText.h"

#include <cmath>

namespace pellorin::cli {
namespace {

// Sets the heights along a run of elements and writes the circuit. The helpers turn option texts
// into checked values or throw UsageError, and run calls them all before it loads anything. Once
// the file is loaded, the run of elements is checked against the real track, rampHeights changes
// the document inside the state, and that state is written out. Tracks are counted from 1 on the
// command line and in messages but from 0 inside, so "2" becomes 1 here; element numbers start at
// 0 in both.
int trackOption(const ParsedArgs& args) {
    const auto track = args.value("--track").value_or("1");
    if (track != "1" && track != "2" && track != "3") {
        throw UsageError("--track takes 1, 2 or 3, not " + track);
    }
    return track[0] - '1';
}

std::optional<int> elementNumber(std::string_view text) {
    const std::optional<double> v = strictNumber(text);
    // Only whole numbers from 0 to maxElements - 1 pass: 2.5 fails the floor test, and so does
    // NaN, which equals nothing; infinity fails the upper bound. The cast below therefore cannot
    // overflow.
    if (!v || std::floor(*v) != *v || *v < 0.0 || *v >= maxElements) {
        return std::nullopt;
    }
    return static_cast<int>(*v);
}

// --elements A-B, or A alone.
std::pair<int, int> elementsOption(const ParsedArgs& args) {
    const std::string given = *args.value("--elements");
    // The search starts at index 1 so that a leading minus is not taken for the separator. "3-7"
    // splits at index 1 into 3 and 7, while "-3" stays whole and is then refused as negative.
    const auto dash = given.find('-', 1);
    const auto first = elementNumber(std::string_view(given).substr(0, dash));
    // Without a dash, the substr above has taken the whole text and both ends are the same number:
    // "4" gives the run 4 to 4.
    const auto last =
        dash == std::string::npos ? first : elementNumber(std::string_view(given).substr(dash + 1));
    if (!first || !last || *first > *last) {
        throw UsageError("--elements takes element numbers A-B (A not after B) or one number, "
                         "not " +
                         given);
    }
    return {*first, *last};
}

// An empty result means only that the option was not given; a malformed height throws. The caller
// can thus use a default without hiding a typing error.
std::optional<float> heightOption(const ParsedArgs& args, const char* name) {
    const auto given = args.value(name);
    if (!given) {
        return std::nullopt;
    }
    const std::optional<float> h = heightFromText(*given);
    if (!h) {
        throw UsageError(std::string(name) + " takes a height " + heightRangeText() + ", not " +
                         *given);
    }
    return h;
}

class HeightCommand : public Command {
public:
    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        const int track = trackOption(args);
        const auto [first, last] = elementsOption(args);
        const std::optional<float> from = heightOption(args, "--from");
        // The dereference counts on --to being given, as its declaration below demands; --from may
        // be absent and stays optional.
        const float to = *heightOption(args, "--to");
        const std::string& path = args.positionals.at(0);
        const std::string out = *args.value(outOptionName);
        refuseOutputsOnInputs(outOptionName, out, {out}, args);
        auto state = startedState(std::nullopt, output);
        loadLayout(*state, path, output);
        Document& d = state->document;
        // Testing last is enough, because elementsOption has made sure that 0 <= first <= last.
        // For an empty track d.last is negative, so every run is refused.
        if (last > d.last(track)) {
            throw InputError(path + ": Track " + std::to_string(track + 1) +
                             (d.last(track) < 0
                                  ? " has no elements"
                                  : " has elements 0 to " + std::to_string(d.last(track))) +
                             ", not " + std::to_string(last));
        }
        // The start of an element is the end of the one before it, hence first - 1. For elements 3
        // to 5 without --from the ramp starts at the height stored for element 2, and for a run
        // from element 0 at index -1, the start of the track. That height is read before
        // rampHeights changes anything.
        rampHeights(state->catalogue, d, track, first, last,
                    from.value_or(d.height(track, first - 1)), to);
        // This writeLayout takes a state and a path; it is not the four-argument function that
        // render and export share.
        writeLayout(*state, out);
    }

private:
    CommandSyntax syntax_{
        "height",
        "Set the heights of a run of elements, as Edit > Height does, and write the circuit.",
        {"TRACKFILE"},
        {{"--track", "1|2|3", "The track. Default: 1."},
         {"--elements", "A-B",
          "The first and the last element of the run, as numbered on the plan; one number for "
          "one element.",
          true},
         {"--from", "H",
          "The height at the start of element A, cm. Default: the height it has now.", false},
         {"--to", "H", "The height at the end of element B, cm.", true},
         {outOptionName, "FILE", "Write the circuit to FILE.", true}},
        "Loads TRACKFILE as Circuit > Load does and sets the heights above the table of the "
        "joints from the start of element A to the end of element B: they climb evenly along "
        "the pieces' length from H1 to H2, as Edit > Height ramps them. Heights are "
        "centimetres from 0 to 1000. FILE is a circuit file (.pellorin) that keeps the heights, "
        "or a track file when it ends in anything else and every height is 0; a track file "
        "that would lose heights or crossing passes is refused (exit status 1). FILE is "
        "replaced atomically and may not be TRACKFILE.\n"};
};

} // namespace

std::unique_ptr<Command> makeHeightCommand() {
    return std::make_unique<HeightCommand>();
}

} // namespace pellorin::cli
