// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"
#include "cli/DrawOptions.h"
#include "cli/JsonWriter.h"
#include "cli/LayoutInput.h"
#include "drawing/RecordingSurface.h"
#include "redraw/Redraw.h"

namespace pellorin::cli {
namespace {

// One line per drawing operation; the colour settings are left out, as the
// colours already come with the operations that use them.
std::string traceLines(const std::vector<SurfaceOp>& ops, bool& allFinite) {
    using Kind = SurfaceOp::Kind;
    std::string text;
    // Empty until a size has been printed, so the first FontSize operation differs from it
    // whatever its value.
    std::optional<float> fontSize;
    for (const SurfaceOp& op : ops) {
        // A fresh writer for each operation makes each line a JSON document of its own. It also
        // lets a skipped operation simply abandon its half-built object, as text is appended to
        // only at the end of the loop body.
        JsonWriter json;
        json.beginObject();
        switch (op.kind) {
        case Kind::Clear:
            json.member("op", "clear").member("color", op.color);
            break;
        case Kind::Scale:
            json.member("op", "scale")
                .member("x1", op.x1)
                .member("y1", op.y1)
                .member("x2", op.x2)
                .member("y2", op.y2);
            break;
        case Kind::FontSize:
            // Sizes 12, 12, 14, 12 give three lines: 12, 14 and 12 again, because the comparison
            // is with the last size printed and not with all earlier ones.
            if (fontSize == op.size) {
                continue;
            }
            fontSize = op.size;
            json.member("op", "fontSize").member("size", op.size);
            break;
        case Kind::Line:
            json.member("op", "line")
                .member("x1", op.x1)
                .member("y1", op.y1)
                .member("x2", op.x2)
                .member("y2", op.y2)
                .member("color", op.color);
            break;
        case Kind::Circle:
            json.member("op", "circle")
                .member("x", op.x1)
                .member("y", op.y1)
                .member("r", op.r)
                .member("color", op.color);
            // Angles and aspect are tested separately, so a full circle has neither key and an arc
            // of an ellipse can have both.
            if (op.angles) {
                json.member("start", op.angles->start).member("end", op.angles->end);
            }
            if (op.aspect) {
                json.member("aspect", *op.aspect);
            }
            break;
        case Kind::Point:
            json.member("op", "point").member("x", op.x1).member("y", op.y1);
            break;
        case Kind::Text:
            json.member("op", "text").member("text", op.text);
            break;
        case Kind::BackgroundColor:
        case Kind::TextColor:
        case Kind::BackgroundPicture:
            // This continues the loop over the operations. A break would only leave the switch,
            // and an empty object would be printed for the operation.
            continue;
        }
        json.endObject();
        // The flag is only ever lowered here, so the caller must pass it in as true. One bad
        // number in any line leaves it false for the whole trace.
        allFinite = allFinite && json.allFinite();
        text += json.text();
        text += '\n';
    }
    return text;
}

// Draws the plan on a surface that records the operations instead of showing them, then turns the
// record into text. The output is set only when both checks in run have passed, so a failed trace
// leaves no partial listing.
class TraceCommand : public Command {
public:
    // The drawing options come from drawOptionSpecs rather than from the literal below, so that
    // the syntax offers what run reads back through drawOptions. The settings option comes first
    // in the list.
    TraceCommand() {
        syntax_.options.push_back(settingsOption());
        for (OptionSyntax& o : drawOptionSpecs()) {
            syntax_.options.push_back(std::move(o));
        }
    }

    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        const DrawOptions options = drawOptions(args);
        // The syntax asks for one TRACKFILE; at() would throw if run were called without it.
        const std::string& path = args.positionals.at(0);
        auto state = startedState(args.value(settingsOptionName), output);
        loadLayout(*state, path, output);
        // Follows loadLayout because the options choose a track and element of the plan just
        // loaded, and comes before drawing so that the choice shows in the trace.
        applyDrawOptions(*state, options);
        RecordingSurface surface;
        drawWithOptions(*state, options, surface);
        // Checked before any text is built: a plan beyond the recording limit ends as an error
        // instead of a listing that looks complete.
        if (surface.overflowed()) {
            throw InputError(path + ": the plan needs more than " +
                             std::to_string(surface.maxOps()) + " drawing operations");
        }
        bool allFinite = true;
        std::string text = traceLines(surface.ops(), allFinite);
        // JSON has no notation for infinity or NaN, so such a coordinate fails the whole command.
        if (!allFinite) {
            throw positionsOutOfRange(path);
        }
        output.out = std::move(text);
    }

private:
    CommandSyntax syntax_{
        "trace",
        "Print the drawing operations of one redraw of a track file, one JSON object a line.",
        {"TRACKFILE"},
        {},
        "Loads TRACKFILE as Circuit > Load does, chooses the track and its current element, "
        "and redraws the plan once as the main window does (view, grid, area caption, the "
        "other tracks, the chosen track on top, the room). Every drawing operation is printed "
        "in order as one JSON object on a line of its own:\n"
        "\n"
        "  {\"op\":\"clear\",\"color\":C}\n"
        "  {\"op\":\"scale\",\"x1\":..,\"y1\":..,\"x2\":..,\"y2\":..}\n"
        "  {\"op\":\"fontSize\",\"size\":S}       (the first time and when it changes)\n"
        "  {\"op\":\"line\",\"x1\":..,\"y1\":..,\"x2\":..,\"y2\":..,\"color\":C}\n"
        "  {\"op\":\"circle\",\"x\":..,\"y\":..,\"r\":..,\"color\":C}\n"
        "      with \"start\" and \"end\" (radians) for an arc, \"aspect\" for an ellipse\n"
        "  {\"op\":\"point\",\"x\":..,\"y\":..}\n"
        "  {\"op\":\"text\",\"text\":\"..\"}\n"
        "\n"
        "Coordinates are plan centimetres as passed to the drawing surface; scale gives the "
        "top-left (x1, y1) and bottom-right (x2, y2) corners. Colours are "
        "red+256*green+65536*blue.\n"};
};

} // namespace

std::unique_ptr<Command> makeTraceCommand() {
    return std::make_unique<TraceCommand>();
}

} // namespace pellorin::cli
