// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"
#include "cli/JsonWriter.h"
#include "cli/LayoutInput.h"
#include "driving/OverlapCheck.h"
#include "layout/TrackLaying.h"

namespace pellorin::cli {
namespace {

// Prints where the elements of a track file lie, as one JSON object. A run loads the file into a
// new state, has layTrack walk each track and streams the results straight into a JsonWriter, so
// the order of the calls is the order of the output. findOverlaps then reads the same catalogue
// and document for the list of pairs. The text reaches output.out only after the writer has
// confirmed that its numbers were finite. writePose gives start, pen and end the same shape.
void writePose(JsonWriter& json, std::string_view name, const Pose& pose) {
    json.key(name)
        .beginObject()
        .member("x", pose.x)
        .member("y", pose.y)
        .member("angle", pose.angle)
        .endObject();
}

class GeometryCommand : public Command {
public:
    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        const std::string& path = args.positionals.at(0);
        auto state = startedState(std::nullopt, output);
        loadLayout(*state, path, output);
        JsonWriter json(4);
        json.beginObject().key("tracks").beginArray();
        // Every track gets its object, an empty one too, with an empty "elements" array. The
        // position in "tracks" is thus the track's number counted from 0.
        for (int t = 0; t < trackCount; ++t) {
            const LaidTrack g = layTrack(state->catalogue, state->document, t);
            json.beginObject();
            writePose(json, "start", g.start);
            // Index -1 is the joint before element 0. The other indices give the height at the end
            // of an element, so a track of three elements has four heights: -1, 0, 1 and 2.
            json.member("startHeight", state->document.height(t, -1));
            json.key("elements").beginArray();
            for (const LaidElement& e : g.elements) {
                json.beginObject()
                    .member("index", e.index)
                    .member("code", state->document.code(t, e.index))
                    .member("drawn", e.laid());
                // Pen and height are written whether or not the element was laid, so a reader can
                // follow the list without gaps; only the label depends on it.
                writePose(json, "pen", e.end);
                json.member("height", state->document.height(t, e.index));
                // The key is left out altogether for an element that was not laid, so a reader has
                // to look at "drawn" before using "label".
                if (e.laid()) {
                    json.key("label")
                        .beginObject()
                        .member("x", e.labelX)
                        .member("y", e.labelY)
                        .endObject();
                }
                json.endObject();
            }
            json.endArray();
            writePose(json, "end", g.end);
            json.key("closure")
                .beginObject()
                .member("gap", g.closure.gap)
                .member("angleError", g.closure.angleError)
                .endObject();
            json.endObject();
        }
        // endArray closes "tracks" and leaves the outer object open, which is where the "overlaps"
        // key has to go.
        json.endArray().key("overlaps").beginArray();
        const OverlapReport overlaps = findOverlaps(state->catalogue, state->document);
        for (const Overlap& o : overlaps.overlaps) {
            // Tracks are counted from 0 inside and from 1 here, while elements keep their numbers:
            // o.track 0 with o.element 4 is printed as track 1, element 4. The "tracks" array
            // above has no such shift, so its entry 0 is the track called 1 in a pair.
            json.beginObject()
                .member("track", o.track + 1)
                .member("element", o.element)
                .member("otherTrack", o.otherTrack + 1)
                .member("otherElement", o.otherElement)
                .endObject();
        }
        // The last endObject closes the outermost object; text() below is complete JSON only after
        // it.
        json.endArray().member("overlapsTruncated", overlaps.truncated).endObject();
        // The writer puts 0 in place of a number that is not finite and remembers that it did. The
        // text would still parse but give false positions, so the whole result is dropped here,
        // before output.out is set.
        if (!json.allFinite()) {
            throw positionsOutOfRange(path);
        }
        output.out = json.text() + "\n";
    }

private:
    // The description is what users have to read the output by, so a key added, renamed or dropped
    // in run must be changed in this text too. The empty option list matches run, which starts the
    // state without a settings file.
    CommandSyntax syntax_{
        "geometry",
        "Print where every piece of a track file lies, as JSON.",
        {"TRACKFILE"},
        {},
        "Loads TRACKFILE as Circuit > Load does and walks each of the three tracks from its "
        "start point as the drawing does, without drawing. Prints one JSON object:\n"
        "\n"
        "  {\"tracks\": [track 0, track 1, track 2], \"overlaps\": [...],\n"
        "   \"overlapsTruncated\": true when the pairs stopped at 1000}\n"
        "\n"
        "where each track is\n"
        "\n"
        "  start       {\"x\", \"y\", \"angle\"}: the start point (cm) and heading (radians)\n"
        "  startHeight the start's height above the table, cm\n"
        "  elements    one object per element, in laying order:\n"
        "                index, code, drawn (false for a code the catalogue does not know:\n"
        "                it is passed over and the pen stays), pen {x, y, angle} after the\n"
        "                element, height (cm above the table at its end), label {x, y}\n"
        "                where its number goes (only when drawn)\n"
        "  end         {\"x\", \"y\", \"angle\"}: the pen after the last element\n"
        "  closure     {\"gap\", \"angleError\"}: the distance from the end to the start in\n"
        "              cm, and the end heading minus the start heading in (-pi, pi]\n"
        "\n"
        "and each overlap is {\"track\", \"element\", \"otherTrack\", \"otherElement\"}: two "
        "elements whose track surfaces reach more than 0.2 cm into each other (tracks 1 to 3, "
        "elements as numbered on the plan, in order of track and element; neighbours that share "
        "a joint never count; at most 1000 pairs).\n"
        "\n"
        "The pen is the start of the next piece's left-hand edge, seen in the direction of "
        "travel. Coordinates are plan centimetres with y up; angles are headings in radians as "
        "the track file stores them: 0 runs up the plan and they grow counter-clockwise.\n"};
};

} // namespace

std::unique_ptr<Command> makeGeometryCommand() {
    return std::make_unique<GeometryCommand>();
}

} // namespace pellorin::cli
