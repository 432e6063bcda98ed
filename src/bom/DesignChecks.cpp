// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/DesignChecks.h"

#include "bom/Tally.h"
#include "layout/Availability.h"
#include "layout/Colors.h"
#include "layout/Crossings.h"
#include "layout/TrackLaying.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pellorin {
namespace {

using Icon = DesignWarning::Icon;

// Tracks count from 0 in the code and from 1 in the text: track 0 ends the message with "1 !".
std::string numbered(const char* text, int track) {
    return text + std::to_string(track + 1) + " !";
}

// The catalogue entry of every element of a track, null for an unknown code.
using TrackRows = std::vector<const PieceRecord*>;

// Unknown codes keep their place as null, so an index here is also the element's number in the
// track. An empty track has last() == -1 and gives no rows. The pointers lead into the table,
// which must outlive them.
TrackRows rowsOf(const PieceTable& table, const Document& d, int track) {
    TrackRows rows;
    rows.reserve(static_cast<std::size_t>(d.last(track) + 1));
    for (int e = 0; e <= d.last(track); ++e) {
        const int j = table.find(d.code(track, e));
        rows.push_back(j < 0 ? nullptr : &table.entry(j));
    }
    return rows;
}

// A null row has no figure, so an unknown piece between two chicanes counts as a foreign one.
bool hasFigure(const PieceRecord* r, PieceFigure figure) {
    return r != nullptr && r->shape.figure == figure;
}

bool isConverter(const PieceRecord* r) {
    return r != nullptr && r->converter;
}

// Expects a tally that holds this track alone. The counts of all change-over rows are added before
// the parity test, so one piece each of two kinds makes 2 and passes, while 3 of one kind warns.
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
        // With five pieces last is 4, so a chicane at 3 or 4 is passed over, while one at 2 still
        // opens a pair.
        if (!isChicane(e) || e + 1 >= last) {
            continue;
        }
        // The inner loop moves the outer index on. It stops at the closing chicane and the outer
        // step then passes it, so a closer does not open another pair. With chicanes at 0 and 3,
        // an extension at 1 and a straight at 2, place 2 warns once and the search resumes at 4.
        // Each foreign piece adds its own warning, and without a closer the search runs to the
        // track's end.
        for (++e; e <= last && !isChicane(e); ++e) {
            if (!hasFigure(row(e), PieceFigure::ChicaneExtension)) {
                out.push_back(
                    {Icon::Exclamation, numbered("Check your chicane design for track", track)});
            }
        }
    }
}

// Whether a system has a converter that leads into the other one.
bool convertsTo(const PieceTable& table, SystemId system, SystemId other) {
    // The direction matters: a converter from one system to the other says nothing about the way
    // back.
    for (int j = 0; j < table.pieceCount; ++j) {
        const PieceRecord& r = table.entry(j);
        if (r.system == system && r.converter && r.converterTo == other) {
            return true;
        }
    }
    return false;
}

// The track is a loop: the first element follows the last. Two pieces of
// different systems meet only through a converter; the warning names the
// system that has the converter between them, else the one entered.
void checkTrackSystems(const PieceTable& table, const TrackRows& rows, const Document& d,
                       std::vector<DesignWarning>& out, int track) {
    const int last = d.last(track);
    for (int e = 0; e <= last; ++e) {
        // A track of one piece is its own neighbour; the systems are then equal and nothing is
        // reported.
        const int b = e == 0 ? last : e - 1;
        const PieceRecord* row = rows[static_cast<std::size_t>(e)];
        const PieceRecord* rowBefore = rows[static_cast<std::size_t>(b)];
        const SystemId system = systemOfCode(row);
        const SystemId systemBefore = systemOfCode(rowBefore);
        // Unknown systems cannot be judged and are skipped. A converter on either side excuses the
        // joint, whichever system it leads to.
        if (system == noSystem || systemBefore == noSystem || system == systemBefore ||
            isConverter(row) || isConverter(rowBefore)) {
            continue;
        }
        // Going from A into B, the text names A only if A converts to B and B does not convert to
        // A. If both do, or neither, it names B.
        const bool fromBefore = convertsTo(table, systemBefore, system);
        const SystemId named =
            fromBefore && !convertsTo(table, system, systemBefore) ? systemBefore : system;
        const SystemInfo* info = table.system(named);
        const std::string text = "Check your " + (info != nullptr ? info->name : std::string()) +
                                 " track design for track";
        out.push_back({Icon::Exclamation, numbered(text.c_str(), track)});
        // The first bad joint ends the check, so a track gets at most one such warning.
        return;
    }
}

// Negative when more are placed than owned: 3 owned and 5 used give -2.
int freeOfHead(const Availability& a, int head) {
    return a.owned(head) - a.used(head);
}

// Only group heads are looked at, and the first match wins. An unknown name gives 0, the same as a
// piece with none left.
int freeOf(const PieceTable& table, const Availability& a, std::string_view name) {
    for (int j = 0; j < table.pieceCount; ++j) {
        if (table.isGroupHead(j) && table.entry(j).stockCode == name) {
            return freeOfHead(a, j);
        }
    }
    return 0;
}

// The plain pieces with a warning about their special pieces, in the order
// the warnings are given.
std::vector<int> plainPiecesWithSpecials(const PieceTable& table) {
    std::vector<int> plain;
    for (int j = 0; j < table.pieceCount; ++j) {
        // A negative order marks a piece without such a warning.
        if (table.entry(j).captions.unusedSpecialsOrder >= 0) {
            plain.push_back(j);
        }
    }
    // Stable, so pieces with equal order numbers stay in table order.
    std::stable_sort(plain.begin(), plain.end(), [&](int a, int b) {
        return table.entry(a).captions.unusedSpecialsOrder <
               table.entry(b).captions.unusedSpecialsOrder;
    });
    return plain;
}

} // namespace

// Works out the availability of the whole table on each call, so it is costly in a loop. The
// result can be negative.
int dspMall(const PieceTable& table, const Stock& stock, const Document& document,
            std::string_view name) {
    return freeOf(table, availability(table, stock, document, Colors{}), name);
}

// The order of the calls is the order in which the warnings are listed. Overlaps and steep pieces
// give at most one warning each, with their pieces listed inside it; open tracks and pass problems
// give one apiece.
std::vector<DesignWarning> designWarnings(const PieceTable& table, const Stock& stock,
                                          const Document& document) {
    std::vector<DesignWarning> out = pieceWarnings(table, stock, document);
    for (DesignWarning& open : openTrackWarnings(table, document)) {
        out.push_back(std::move(open));
    }
    if (auto overlaps = overlapWarning(findOverlaps(table, document))) {
        out.push_back(std::move(*overlaps));
    }
    if (auto steep = steepWarning(steepPieces(table, document), document)) {
        out.push_back(std::move(*steep));
    }
    for (const PassProblem& p : passProblems(table, document)) {
        out.push_back({Icon::Exclamation, passProblemText(p, document) + "."});
    }
    return out;
}

std::vector<DesignWarning> pieceWarnings(const PieceTable& table, const Stock& stock,
                                         const Document& document) {
    std::vector<DesignWarning> out;
    Tally tally(table, stock);
    for (int t = 0; t < trackCount; ++t) {
        // One tally serves all tracks in turn. Without the reset, an odd count in one track would
        // carry into the next and upset its parity.
        tally.zeroIt();
        tally.addTrack(document, t);
        checkChangeOvers(table, tally, out, t);
        const TrackRows rows = rowsOf(table, document, t);
        checkChicanes(rows, out, t);
        checkTrackSystems(table, rows, document, out, t);
    }
    // The pieces placed in all three tracks are what the availability
    // marking counts.
    const Availability a = availability(table, stock, document, Colors{});
    // Special pieces lying unused while plain pieces of their size are missing.
    for (const int plain : plainPiecesWithSpecials(table)) {
        bool unused = false;
        for (int j = 0; j < table.pieceCount; ++j) {
            const PieceRecord& r = table.entry(j);
            // For a special piece, sizeClass is compared with a table index: that of the plain
            // piece it stands in for.
            unused = unused || (table.isGroupHead(j) && r.special() && r.sizeClass == plain &&
                                freeOfHead(a, j) > 0);
        }
        // Both halves are needed: with 4 plain pieces owned, 6 placed and one special free, the
        // hint appears; with all 6 owned it does not.
        if (freeOfHead(a, plain) < 0 && unused) {
            out.push_back({Icon::Information, table.entry(plain).captions.unusedSpecials});
        }
    }
    return out;
}

std::vector<DesignWarning> openTrackWarnings(const PieceTable& table, const Document& document) {
    std::vector<DesignWarning> out;
    for (int t = 0; t < trackCount; ++t) {
        // An empty track has no ends to compare and is not reported as open.
        if (document.last(t) < 0) {
            continue;
        }
        const LaidTrack laid = layTrack(table, document, t);
        // closedLoop() alone decides; the gap is worked out only for the text, as the straight
        // distance in the plan from end to start.
        if (!laid.closedLoop()) {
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

std::optional<DesignWarning> steepWarning(const std::vector<SteepPiece>& steep,
                                          const Document& document) {
    if (steep.empty()) {
        return std::nullopt;
    }
    std::string text = "These pieces are steeper than their track system allows:";
    // The cap is the one used for overlaps. If it were 5, seven steep pieces would give five lines
    // and "and 2 more."
    const std::size_t shown = std::min(steep.size(), overlapListed);
    for (std::size_t k = 0; k < shown; ++k) {
        text += "\n" + steepPieceText(steep[k], document);
    }
    if (steep.size() > shown) {
        text += "\nand " + std::to_string(steep.size() - shown) + " more.";
    }
    return DesignWarning{Icon::Exclamation, text};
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
    // A truncated report does not hold all overlaps, so its size is no total and the closing line
    // gives no number. This is tested first, since the count below is right only for a complete
    // report.
    if (report.truncated) {
        text += "\nand more.";
    } else if (report.overlaps.size() > shown) {
        text += "\nand " + std::to_string(report.overlaps.size() - shown) + " more.";
    }
    return DesignWarning{Icon::Exclamation, text};
}

} // namespace pellorin
