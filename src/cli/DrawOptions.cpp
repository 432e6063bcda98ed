// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DrawOptions.h"

#include "cli/ArgumentParser.h"
#include "driving/OverlapCheck.h"
#include "layout/TrackEditing.h"
#include "redraw/OverlapMarks.h"
#include "redraw/Redraw.h"

#include <string>

namespace pellorin::cli {
namespace {

// Carries the drawing options from the command line to the picture in three steps. drawOptions
// checks what can be judged without a track file, applyDrawOptions checks the cursor against the
// loaded document and sets the selection in the state, and drawWithOptions draws from that state.
// The document must therefore be loaded before the second step, and the second must come before
// the third.
std::string trackName(int track) {
    return "Track " + std::to_string(track + 1);
}

} // namespace

std::vector<OptionSyntax> drawOptionSpecs() {
    return {
        {"--active", "1|2|3|all",
         "The chosen track, drawn last with its availability colours; the others are drawn in "
         "the inactive colour. With all, every track is drawn in the inactive colour. "
         "Default: 1."},
        {"--cursor", "N",
         "Element N of the chosen track is the current element, drawn in the active colour. "
         "N runs from 0 to the track's last element; -1 (the default) means none."},
        {"--numbers", "", "Draw the element numbers (Display Numbers)."},
        {"--overlaps", "",
         "Mark overlapping pieces over the plan in the warning colour, as the main window "
         "does: filled and outlined in a picture, outlined in the trace."},
    };
}

DrawOptions drawOptions(const ParsedArgs& args) {
    DrawOptions options;
    if (const auto active = args.value("--active")) {
        if (*active == "all") {
            options.active = allTracksIndex;
        } else if (*active == "1" || *active == "2" || *active == "3") {
            // One of the digits 1 to 3 is certain here, so subtracting '1' gives the track index:
            // "3" becomes 2.
            options.active = (*active)[0] - '1';
        } else {
            throw UsageError("--active takes 1, 2, 3 or all, not " + *active);
        }
    }
    if (args.has("--cursor")) {
        // Only a coarse limit, since the track's length is not known yet; applyDrawOptions makes
        // the exact check.
        options.cursor = wholeOption(args, "--cursor", -1, -1, maxElements - 1);
        // An explicit -1 is let through with all, because it asks for no current element.
        if (options.active == allTracksIndex && *options.cursor != -1) {
            throw UsageError("--cursor needs a single track; it cannot go with --active all");
        }
    }
    options.numbers = args.has("--numbers");
    options.overlaps = args.has("--overlaps");
    return options;
}

void applyDrawOptions(State& state, const DrawOptions& options) {
    if (options.active == allTracksIndex) {
        selectAll(state.session.selection);
    } else {
        selectTrack(state.session.selection, options.active);
        const int cursor = options.cursor.value_or(-1);
        const int last = state.document.last(options.active);
        // On an empty track last is negative; a cursor of -1 still passes, while 0 is refused with
        // "has no elements". On a track of five elements last is 4, so 4 passes and 5 is refused.
        if (cursor > last) {
            const std::string name = trackName(options.active);
            throw UsageError("--cursor " + std::to_string(cursor) + ": " +
                             (last < 0 ? name + " has no elements"
                                       : name + " has elements 0 to " + std::to_string(last)));
        }
        // Only the chosen track's cursor is set, and the check above keeps it from pointing past
        // the last element.
        state.session.selection.trackCursor[static_cast<std::size_t>(options.active)] =
            static_cast<std::int16_t>(cursor);
    }
    state.session.numbersShown = options.numbers;
}

void drawWithOptions(const State& state, const DrawOptions& options, Surface& surface) {
    redraw_Track(state, surface);
    // The track goes first so that the marks lie on top of it. Overlaps are searched for only when
    // asked for.
    if (options.overlaps) {
        drawOverlapMarks(state, findOverlaps(state.catalogue, state.document), surface);
    }
}

} // namespace pellorin::cli
