// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"
#include "cli/JsonWriter.h"
#include "cli/StatisticsInput.h"

namespace pellorin::cli {
namespace {

// Implements the stats subcommand: runStatistics() loads the file and computes the figures,
// writeStatistics() walks them once in a fixed order, and run() hands the finished text to the
// output. The JsonWriter calls are chained and must nest correctly: each key is followed by one
// value or container, and each endArray() returns to the enclosing object, where the next member
// is added. Tracks and lanes count from 0 in the data and from 1 in the JSON.
void writeStatistics(JsonWriter& json, const TrackStatistics& s) {
    json.beginObject().key("frames").beginArray();
    for (const StatisticsFrame& f : s.frames) {
        json.beginObject()
            .member("lblLL", f.lblLL)
            .member("lblRL", f.lblRL)
            .member("lblPrice", f.lblPrice)
            .member("lblElNum", f.lblElNum)
            .endObject();
    }
    json.endArray().member("unit", s.unit).member("currency", s.currency);
    json.key("detail").beginArray();
    for (const DetailLine& l : s.detail.lines) {
        json.beginObject()
            .member("tag", l.tag)
            .member("caption", l.caption)
            .member("count", l.count)
            .endObject();
    }
    // The total is a member of the outer object, beside the detail array and not inside it.
    json.endArray().member("lblTotPrice", s.detail.lblTotPrice);
    json.key("warnings").beginArray();
    for (const DesignWarning& w : s.warnings) {
        json.beginObject()
            .member("icon",
                    w.icon == DesignWarning::Icon::Exclamation ? "exclamation" : "information")
            .member("text", w.text)
            .endObject();
    }
    json.endArray().key("lanes").beginArray();
    // The same index is used for lanes and laps, so both must be in track order and laps must have
    // at least as many entries.
    for (std::size_t t = 0; t < s.lanes.size(); ++t) {
        const LaneBalance& b = s.lanes[t];
        json.beginObject().member("difference", b.difference).key("advice");
        // Missing advice is written as null, not left out, so each lane object has the same three
        // members.
        if (b.advice) {
            json.value(*b.advice);
        } else {
            json.null();
        }
        json.key("lapAdvice");
        if (s.laps[t].advice) {
            json.value(*s.laps[t].advice);
        } else {
            json.null();
        }
        json.endObject();
    }
    json.endArray().key("laps").beginArray();
    // The array is flat: a timed track adds one object per lane, an untimed one a single object.
    // Two timed tracks of two lanes and one empty track give 2 + 2 + 1 = 5 objects.
    for (const TrackLaps& laps : s.laps) {
        if (!laps.timed()) {
            json.beginObject()
                .member("track", laps.track + 1)
                .member("noTime", laps.empty  ? "empty"
                                  : laps.open ? "open"
                                              : "untimable")
                .endObject();
            continue;
        }
        for (const LaneLap& lane : laps.lanes) {
            json.beginObject()
                .member("track", laps.track + 1)
                .member("lane", lane.lane + 1)
                .member("length", static_cast<float>(lane.length))
                .member("seconds", static_cast<float>(lane.seconds))
                .member("topSpeed", static_cast<float>(lane.topSpeed))
                .member("cornersLimit", lane.cornersLimit)
                .endObject();
        }
    }
    json.endArray().key("supports").beginArray();
    // Supports are a flat list as well, so each object names its track; a track without supports
    // adds nothing, and the array may be empty.
    for (int t = 0; t < trackCount; ++t) {
        for (const SupportLine& support : s.supports[static_cast<std::size_t>(t)]) {
            json.beginObject()
                .member("track", t + 1)
                .member("caption", support.caption)
                .member("count", support.count)
                .endObject();
        }
    }
    json.endArray().endObject();
}

class StatsCommand : public Command {
public:
    // The shared options are the whole list, so they replace the empty one set by the initializer
    // below.
    StatsCommand() { syntax_.options = statisticsOptions(); }

    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        const StatisticsRun run = runStatistics(args, output);
        // With 2 expanded levels the outer object and its arrays put each member or item on its
        // own line, while the objects inside the arrays, at level 3, stay on one line.
        JsonWriter json(2);
        writeStatistics(json, run.statistics);
        // The output is set only once the JSON is complete, so an error while loading leaves no
        // partial object in it.
        output.out = json.text() + "\n";
    }

private:
    CommandSyntax syntax_{
        "stats",
        "Print what the statistics window shows for a track file, as JSON.",
        {"TRACKFILE"},
        {},
        "Loads TRACKFILE as Circuit > Load does and computes Circuit > Statistics as the window "
        "shows it after opening and pressing the Detail button of --detail. Prints one JSON "
        "object:\n"
        "\n"
        "  frames       4 objects {lblLL, lblRL, lblPrice, lblElNum}: Track 1 to 3\n"
        "               and the complete circuit, the label texts (lengths in whole\n"
        "               units)\n"
        "  unit         \"cm\" or \"in\"\n"
        "  currency     the currency text of the settings, as stored\n"
        "  detail       28 objects {tag, caption, count} in the list's order\n"
        "  lblTotPrice  the total price of the detail list\n"
        "  warnings     {icon, text} in the order the window shows them; icon is\n"
        "               \"exclamation\" or \"information\"\n"
        "  lanes        per track {difference, advice, lapAdvice}: left minus right lane\n"
        "               in cm, which two standard straights to replace by change-over\n"
        "               sections to even the lanes out (null when they are even), and\n"
        "               lapAdvice, the same for even lap times\n"
        "  laps         per track, one object per lane {track, lane, length, seconds,\n"
        "               topSpeed, cornersLimit}: lane 1 is the left lane, length in cm,\n"
        "               one steady lap in seconds, the fastest the car gets in m/s and\n"
        "               whether that stays below its top speed (the corners, not the top\n"
        "               speed, limit the lap), for the car of the settings' [Driving]\n"
        "               section; a track without a lap time\n"
        "               gives one object {track, noTime} instead, noTime \"empty\",\n"
        "               \"open\" (it does not close) or \"untimable\" (the car's values\n"
        "               give no time)\n"
        "  supports     per track {track, caption, count}: the supports its joints above\n"
        "               the table stand on, one object per kind (its system's part\n"
        "               number and name), none for a flat track\n"
        "\n"
        "Without --include-owned a detail count is the pieces still to buy beyond the loose "
        "track of the settings. Nothing is written.\n"};
};

} // namespace

std::unique_ptr<Command> makeStatsCommand() {
    return std::make_unique<StatsCommand>();
}

} // namespace pellorin::cli
