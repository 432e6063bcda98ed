/*
 * Collects the warnings about a design from separate checks on the document and the catalogue. The
 * checks of a single track share one list of catalogue entries, looked up once per track, and
 * append to a common output, so the order of the calls is the order in which the warnings appear.
 * The stock checks instead need the usage summed over all tracks, so they run after that loop.
 * designWarnings joins these results with the open tracks and the overlaps, which can also be
 * asked for separately.
 */
#include "bom/DesignChecks.h"

#include "bom/PieceLookup.h"
#include "bom/Tally.h"
#include "driving/LaidPiece.h"
#include "layout/Availability.h"
#include "layout/Colors.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pellorin {
namespace {

using Icon = DesignWarning::Icon;

// Tracks are indexed from 0 but shown from 1, so index 2 is written as 3.
std::string numbered(const char* text, int track) {
    return text + std::to_string(track + 1) + " !";
}

// The catalogue entry of every element of a track, null for an unknown code.
using TrackRows = std::vector<const PieceRecord*>;

// An unknown code keeps its place as null, so a position in the result is also the element's
// position in the track. An empty track has last -1 and gives an empty list. The pointers lead
// into the table, which must outlive the list.
TrackRows rowsOf(const PieceTable& table, const PieceLookup& lookup, const Document& d, int track) {
    TrackRows rows;
    rows.reserve(static_cast<std::size_t>(d.last(track) + 1));
    for (int e = 0; e <= d.last(track); ++e) {
        const int j = lookup.find(d.code(track, e));
        rows.push_back(j < 0 ? nullptr : &table.entry(j));
    }
    return rows;
}

// False for an unknown code, so an unknown piece between two chicanes counts as something other
// than an extension and is warned about.
bool hasFigure(const PieceRecord* r, PieceFigure figure) {
    return r != nullptr && r->shape.figure == figure;
}

bool isConverter(const PieceRecord* r) {
    return r != nullptr && r->converter;
}

// Expects a tally that holds this track alone. Each change-over section swaps the two lanes, so
// after an odd number a car finishes the lap in the other lane; only the parity of the sum
// matters.
void checkChangeOvers(const PieceTable& table, const Tally& tally, std::vector<DesignWarning>& out,
                      int track) {
    int changeOvers = 0;
    for (std::size_t k = 0; k < tally.rows().size(); ++k) {
        if (table.entry(tally.headOf(static_cast<int>(k))).changeOver) {
            changeOvers += tally.rows()[k].count;
        }
    }
    if (changeOvers % 2 != 0) {
        out.push_back(
            {Icon::Exclamation,
             numbered("You have used an uneven number of change-over sections for track", track)});
    }
}

// Each chicane that opens pairs with the next chicane; only extensions may
// lie between them. A chicane in the last two places opens none.
void checkChicanes(const TrackRows& rows, std::vector<DesignWarning>& out, int track) {
    const int last = static_cast<int>(rows.size()) - 1;
    const auto row = [&](int e) { return rows[static_cast<std::size_t>(e)]; };
    const auto isChicane = [&](int e) { return hasFigure(row(e), PieceFigure::Chicane); };
    for (int e = 0; e <= last; ++e) {
        // With last = 9, a chicane at 8 or 9 opens nothing, while one at 7 still does.
        if (!isChicane(e) || e + 1 >= last) {
            continue;
        }
        // Moves the outer loop's own index. It stops on the closing chicane, and the outer ++e
        // then steps past it, so a closing chicane never opens the next pair. Without a closing
        // one it runs to the end of the track, giving one warning for each piece on the way that
        // is not an extension.
        for (++e; e <= last && !isChicane(e); ++e) {
            if (!hasFigure(row(e), PieceFigure::ChicaneExtension)) {
                out.push_back(
                    {Icon::Exclamation, numbered("Check your chicane design for track", track)});
            }
        }
    }
}

// The track is a loop: the first element follows the last.
void checkTrackSystems(const TrackRows& rows, const Document& d, std::vector<DesignWarning>& out,
                       int track) {
    const int last = d.last(track);
    for (int e = 0; e <= last; ++e) {
        const int b = e == 0 ? last : e - 1;
        const PieceRecord* row = rows[static_cast<std::size_t>(e)];
        const PieceRecord* rowBefore = rows[static_cast<std::size_t>(b)];
        const TrackSystem system = systemOfCode(row, d.code(track, e));
        const TrackSystem systemBefore = systemOfCode(rowBefore, d.code(track, b));
        // A converter counts as a Ninco piece here, so it excuses the change from either side:
        // going in, the current piece may be the converter; coming out, it is the piece before.
        // Coming out is only looked for where a Scalextric piece follows.
        const bool intoNinco =
            system == TrackSystem::Ninco && !isConverter(row) && systemBefore != TrackSystem::Ninco;
        const bool outOfNinco = system == TrackSystem::Scalextric &&
                                systemBefore == TrackSystem::Ninco && !isConverter(rowBefore);
        if (intoNinco || outOfNinco) {
            out.push_back(
                {Icon::Exclamation, numbered("Check your Ninco track design for track", track)});
            // Two joints are usual when a stretch of the other system is laid in, so stopping at
            // the first keeps it to one warning per track.
            return;
        }
    }
}

// Negative when more pieces are laid than owned: 4 owned and 6 used gives -2. head must be a group
// head's index, as the use is read under that index.
int freeOfHead(const PieceTable& table, const Availability& a, int head) {
    return table.entry(head).ownedCount - a.usedCount[static_cast<std::size_t>(head)];
}

// An unknown name gives 0, which a caller cannot tell from a group with nothing left.
int freeOf(const PieceTable& table, const Availability& a, std::string_view name) {
    for (int j = 0; j < table.pieceCount; ++j) {
        if (table.isGroupHead(j) && stockGroupName(table.entry(j).code) == name) {
            return freeOfHead(table, a, j);
        }
    }
    return 0;
}

// The plain pieces with a warning about their special pieces, in the order
// the warnings are given.
std::vector<int> plainPiecesWithSpecials(const PieceTable& table) {
    std::vector<int> plain;
    for (int j = 0; j < table.pieceCount; ++j) {
        // A negative order marks an entry that has no such warning.
        if (table.entry(j).captions.unusedSpecialsOrder >= 0) {
            plain.push_back(j);
        }
    }
    // The stable sort keeps entries with equal order in catalogue order, so the warnings come out
    // the same each time.
    std::stable_sort(plain.begin(), plain.end(), [&](int a, int b) {
        return table.entry(a).captions.unusedSpecialsOrder <
               table.entry(b).captions.unusedSpecialsOrder;
    });
    return plain;
}

} // namespace

// Works out the availability anew on each call, which matters to a caller that asks for many names
// in a row.
int dspMall(const PieceTable& table, const Document& document, std::string_view name) {
    return freeOf(table, availability(table, document, Colors{}), name);
}

std::vector<DesignWarning> designWarnings(const PieceTable& table, const Document& document) {
    std::vector<DesignWarning> out = pieceWarnings(table, document);
    for (DesignWarning& open : openTrackWarnings(table, document)) {
        out.push_back(std::move(open));
    }
    // The overlaps give one warning at most, unlike the other two sources, so an optional takes
    // the place of a list.
    if (auto overlaps = overlapWarning(findOverlaps(table, document))) {
        out.push_back(std::move(*overlaps));
    }
    return out;
}

std::vector<DesignWarning> pieceWarnings(const PieceTable& table, const Document& document) {
    std::vector<DesignWarning> out;
    Tally tally(table);
    const PieceLookup lookup(table);
    for (int t = 0; t < trackCount; ++t) {
        // The tally is reused, so it must be emptied first. With one change-over section in each
        // of tracks 1 and 2, a running sum would reach 2 at the second track and hide its odd
        // number.
        tally.zeroIt();
        tally.addTrack(document, t);
        checkChangeOvers(table, tally, out, t);
        const TrackRows rows = rowsOf(table, lookup, document, t);
        checkChicanes(rows, out, t);
        checkTrackSystems(rows, document, out, t);
    }
    // The pieces placed in all three tracks are what the availability
    // marking counts.
    const Availability a = availability(table, document, Colors{});
    // Special pieces lying unused while plain pieces of their size are missing.
    for (const int plain : plainPiecesWithSpecials(table)) {
        bool unused = false;
        for (int j = 0; j < table.pieceCount; ++j) {
            const PieceRecord& r = table.entry(j);
            // sizeClass holds the catalogue index of the plain piece that a special one matches in
            // size, so it is compared with plain directly. Only group heads are asked, since stock
            // is counted per group.
            unused = unused || (table.isGroupHead(j) && r.special() && r.sizeClass == plain &&
                                freeOfHead(table, a, j) > 0);
        }
        // Both sides are needed: a plain piece at -2 with a matching special at +1 warns, but a
        // plain piece at 0 is not missing, however many specials lie unused.
        if (freeOfHead(table, a, plain) < 0 && unused) {
            out.push_back({Icon::Information, table.entry(plain).captions.unusedSpecials});
        }
    }
    return out;
}

std::vector<DesignWarning> openTrackWarnings(const PieceTable& table, const Document& document) {
    std::vector<DesignWarning> out;
    for (int t = 0; t < trackCount; ++t) {
        // A track without pieces has nothing to close and is passed over before it is laid.
        if (document.last(t) < 0) {
            continue;
        }
        const LaidTrack laid = layTrack(table, document, t);
        if (!laid.closed) {
            // The straight distance between the two ends: 3 cm across and 4 cm down is reported as
            // 5.0 cm. Whether the track counts as closed was decided by layTrack, not by this
            // figure.
            const double gap = std::hypot(static_cast<double>(laid.end.x - laid.start.x),
                                          static_cast<double>(laid.end.y - laid.start.y));
            out.push_back({Icon::Exclamation, openTrackText(t, gap)});
        }
    }
    return out;
}

std::string openTrackText(int track, double gapCentimetres) {
    return "Track " + std::to_string(track + 1) + " does not close: its end is " +
           fixedDecimals(gapCentimetres, 1) + " cm from its start.";
}

std::optional<DesignWarning> overlapWarning(const OverlapReport& report) {
    if (report.overlaps.empty()) {
        return std::nullopt;
    }
    std::string text = "These pieces overlap, so the track cannot be built as planned:";
    const std::size_t shown = std::min(report.overlaps.size(), overlapListed);
    for (std::size_t k = 0; k < shown; ++k) {
        text += "\n" + overlapText(report.overlaps[k]);
    }
    // A truncated report does not know how many pairs there are, so no number is given. Otherwise
    // the rest is counted: 23 overlaps list 20 and end with "and 3 more."
    if (report.truncated) {
        text += "\nand more.";
    } else if (report.overlaps.size() > shown) {
        text += "\nand " + std::to_string(report.overlaps.size() - shown) + " more.";
    }
    return DesignWarning{Icon::Exclamation, text};
}

} // namespace pellorin
