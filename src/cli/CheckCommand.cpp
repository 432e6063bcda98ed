// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/DesignChecks.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/JsonWriter.h"
#include "cli/LayoutInput.h"
#include "drawing/UnknownCodes.h"
#include "driving/Gradients.h"
#include "driving/OverlapCheck.h"
#include "layout/Crossings.h"
#include "layout/TrackLaying.h"
#include "numbers/NumberText.h"

namespace pellorin::cli {
namespace {

// Loads a track file, runs the checks over it and prints what they find as one JSON object, with
// an exit status that tells whether there was anything. run() starts a state from the settings and
// loads the layout into it; the checks then read that one catalogue and document. Each block adds
// its objects to the same array and raises count, in the order the help text promises. Output and
// status are set last, once the numbers are known to be fit to write.
class CheckCommand : public Command {
public:
    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        // parseArguments has already refused a command line without exactly one TRACKFILE, so the
        // element is there.
        const std::string& path = args.positionals.at(0);
        // Must come before loading, since the layout is loaded into this state. The settings
        // matter for the design warnings, which compare the layout with the stock.
        auto state = startedState(args.value(settingsOptionName), output);
        loadLayoutQuietly(*state, path);
        // Kept for the whole run: its pairs are listed further down and its truncated flag is
        // written after the array.
        const OverlapReport overlaps = findOverlaps(state->catalogue, state->document);
        // Goes up once for each object put in the array; in the end only zero or not zero matters.
        int count = 0;
        JsonWriter json(2);
        json.beginObject().key("warnings").beginArray();
        // Tracks are numbered from 0 in the program and from 1 in the output, hence the + 1 on
        // each track written. Element numbers are written as they are.
        for (const UnknownCode& u : unknownCodes(state->catalogue, state->document)) {
            json.beginObject()
                .member("kind", "unknown")
                .member("track", u.track + 1)
                .member("element", u.element)
                .member("code", u.code)
                .member("text", "Track " + std::to_string(u.track + 1) + ": element " +
                                    std::to_string(u.element) + " has the piece code " +
                                    shownCode(u.code) +
                                    ", not in any installed track system, kept but not drawn")
                .endObject();
            ++count;
        }
        // Worked out once and read twice. Passes that meet no crossing are reported here as
        // "unknown", next to the unknown codes, and the others after the overlaps as "crossing"; a
        // single loop would break the documented order.
        const std::vector<PassProblem> passes = passProblems(state->catalogue, state->document);
        for (const PassProblem& p : passes) {
            if (!p.noCrossing) {
                continue;
            }
            // The document is asked with the track number from 0, while the member written above
            // the code counts from 1.
            json.beginObject()
                .member("kind", "unknown")
                .member("track", p.track + 1)
                .member("element", p.element)
                .member("code", state->document.code(p.track, p.element))
                .member("text", passProblemText(p, state->document))
                .endObject();
            ++count;
        }
        for (const Overlap& o : overlaps.overlaps) {
            json.beginObject()
                .member("kind", "overlap")
                .member("track", o.track + 1)
                .member("element", o.element)
                .member("otherTrack", o.otherTrack + 1)
                .member("otherElement", o.otherElement)
                .member("text", overlapText(o))
                .endObject();
            ++count;
        }
        // The other half of passes: a crossing was found, but the piece lies off its second path
        // by the gap.
        for (const PassProblem& p : passes) {
            if (p.noCrossing) {
                continue;
            }
            json.beginObject()
                .member("kind", "crossing")
                .member("track", p.track + 1)
                .member("element", p.element)
                .member("gap", p.gap)
                .member("text", passProblemText(p, state->document))
                .endObject();
            ++count;
        }
        for (const SteepPiece& p : steepPieces(state->catalogue, state->document)) {
            json.beginObject()
                .member("kind", "gradient")
                .member("track", p.track + 1)
                .member("element", p.element)
                .member("percent", static_cast<float>(p.percent))
                .member("text", steepPieceText(p, state->document))
                .endObject();
            ++count;
        }
        for (int t = 0; t < trackCount; ++t) {
            const LaidTrack g = layTrack(state->catalogue, state->document, t);
            // A track without elements has nothing to close and gives no warning.
            if (g.elements.empty() || g.closure.closes()) {
                continue;
            }
            json.beginObject()
                .member("kind", "open")
                .member("track", t + 1)
                .member("gap", g.closure.gap)
                .member("text", openTrackText(t, static_cast<double>(g.closure.gap)))
                .endObject();
            ++count;
        }
        // The only check here that uses the stock, so its results can change with the settings
        // file while the track file stays the same.
        for (const DesignWarning& w :
             pieceWarnings(state->catalogue, state->stock, state->document)) {
            json.beginObject()
                .member("kind", "design")
                .member("icon",
                        w.icon == DesignWarning::Icon::Exclamation ? "exclamation" : "information")
                .member("text", w.text)
                .endObject();
            ++count;
        }
        // The flag is no warning of its own and does not raise count.
        json.endArray().member("overlapsTruncated", overlaps.truncated).endObject();
        // JSON has no way to write an infinity or a NaN, which positions far out of range can lead
        // to. Throwing here, before the output is set, means such a file gives an error and no
        // half-usable JSON.
        if (!json.allFinite()) {
            throw positionsOutOfRange(path);
        }
        output.out = json.text() + "\n";
        // One track left open is enough to make count 1 and the status exitWarnings, the 3 of the
        // help text; an empty array gives exitSuccess.
        output.status = count > 0 ? exitWarnings : exitSuccess;
    }

private:
    // The help lists the kinds in the order of run()'s blocks, with their members, so a change to
    // one needs the same change in the other. The lines that start with spaces are printed
    // unwrapped, which is why they are broken by hand.
    CommandSyntax syntax_{
        "check",
        "Print every warning about a track file, as JSON; exit status 3 when there is any.",
        {"TRACKFILE"},
        {settingsOption()},
        "Loads TRACKFILE as Circuit > Load does and checks it: piece codes it does not know, "
        "pieces whose track surfaces overlap (two pieces one over the other do not when they lie "
        "their track system's clearance apart in height), pieces steeper than their system "
        "allows, tracks that do not close, and the design warnings of Circuit > Statistics "
        "(the loose track they speak of comes from the settings). Prints one JSON object:\n"
        "\n"
        "  warnings           in this order:\n"
        "                     {\"kind\": \"unknown\", track, element, code, text} for\n"
        "                     each element whose piece code is unknown, or that runs\n"
        "                     over no crossing of the circuit as a second pass (kept\n"
        "                     in the file, not drawn),\n"
        "                     {\"kind\": \"overlap\", track, element, otherTrack,\n"
        "                     otherElement, text} for each pair of overlapping pieces\n"
        "                     (the text gives their heights where either is raised),\n"
        "                     {\"kind\": \"crossing\", track, element, gap, text} for\n"
        "                     each second pass over a crossing that does not lie on\n"
        "                     its second path (gap: cm from where it should start),\n"
        "                     {\"kind\": \"gradient\", track, element, percent, text} for\n"
        "                     each piece that climbs or falls more steeply than its\n"
        "                     track system allows (percent: rise over run times 100),\n"
        "                     {\"kind\": \"open\", track, gap, text} for each track with\n"
        "                     elements that does not close (gap in cm),\n"
        "                     {\"kind\": \"design\", icon, text} for each design warning\n"
        "  overlapsTruncated  true when the pairs stopped at 1000\n"
        "\n"
        "Tracks are 1 to 3, elements as numbered on the plan. The exit status is 0 when there "
        "is no warning and 3 when there is one or more, so that scripts can test it; nothing "
        "is written.\n"};
};

} // namespace

// The way in for other code, as the class itself is local to this file.
std::unique_ptr<Command> makeCheckCommand() {
    return std::make_unique<CheckCommand>();
}

} // namespace pellorin::cli
