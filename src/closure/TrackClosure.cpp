/*
 * Suggests pieces that would close an open track and puts the answer into words. The track is
 * walked first; one that is empty, already closed or without a system to continue in returns early
 * with no suggestions. Otherwise a search over composed moves, with slightly widened limits,
 * proposes sequences, and each is laid again with the drawing routines, whose result decides
 * whether it closes. The survivors are reduced to one per set of pieces and end place, ranked, and
 * checked against the layout until enough are kept.
 */
#include "closure/TrackClosure.h"

#include "catalogue/Geometry.h"
#include "closure/ClosureSearch.h"
#include "drawing/NullSurface.h"
#include "drawing/PieceRoutines.h"
#include "drawing/TrackSystem.h"
#include "drawing/TrackWalk.h"
#include "driving/OverlapCheck.h"
#include "layout/Availability.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace pellorin {

namespace {

// The routines keep the pen in floats, so a composed move may be off the
// real walk by a few hundred-thousandths: search a little wider, then walk.
constexpr double searchMargin = 0.01;

// A PieceSequence holds positions in the list of these, so that list must keep its order from the
// search to the final lookup of codes.
struct Candidate {
    int catalogueIndex = 0;
    int stockGroup = 0;
    bool straight = false;
    PieceMove move;
};

// A sequence as the drawing routines lay it, with gap and heading error measured from their pen
// rather than from the composed moves.
struct Walked {
    PieceSequence sequence;
    Pose end;
    float gap = 0.0F;
    float angleError = 0.0F;
    bool closes = false; // by the track walk's own rule
    bool fromStock = false;
    int distinctCodes = 0;
};

// Needs a track with elements, which closeTrack() has checked by then. When last is 0 there is no
// piece before it to pass on.
std::optional<TrackSystem> systemAfterLast(const PieceTable& catalogue, const Document& document,
                                           int track) {
    const int last = document.last(track);
    return systemAfter(catalogue, document.code(track, last),
                       last > 0 ? document.code(track, last - 1) : "");
}

// Learns each move by drawing the row once, from a default pen, on a surface that shows nothing:
// where the pen ends up is the move.
std::vector<Candidate> plainPieces(const PieceTable& catalogue, const PieceContext& context,
                                   TrackSystem system) {
    std::vector<Candidate> pieces;
    NullSurface nothing;
    // The plain pieces of the system; the converter would leave it.
    for (int i = 0; i < catalogue.pieceCount; ++i) {
        const PieceRecord& r = catalogue.entry(i);
        if (r.trackSystem() != system || r.special() || r.converter) {
            continue;
        }
        const std::optional<PenState> moved = drawRow(PenState{}, context, nothing, r, 0);
        const double turn = wrappedAngle(moved->penAngle);
        pieces.push_back({i, r.stockGroup, turn == 0.0, {moved->penX, moved->penY, turn}});
    }
    return pieces;
}

// The sequence laid with the drawing's own routines after the track's end.
Walked walk(const PieceSequence& sequence, const std::vector<Candidate>& pieces,
            const PieceTable& catalogue, const PieceContext& context, const TrackGeometry& track,
            const std::array<int, pieceTableSize>& free) {
    NullSurface nothing;
    PenState pen;
    pen.penX = track.end.x;
    pen.penY = track.end.y;
    pen.penAngle = track.end.angle;
    auto index = static_cast<std::int16_t>(track.elements.size());
    // Counted per stock group, since codes may share one: two different codes of the same group,
    // laid once each, need 2 from it.
    std::array<int, pieceTableSize> needed{};
    std::vector<int> codes;
    for (const std::int8_t p : sequence) {
        const Candidate& c = pieces[static_cast<std::size_t>(p)];
        pen = *drawPiece(pen, context, nothing, catalogue.entry(c.catalogueIndex).code, index++);
        ++needed[static_cast<std::size_t>(c.stockGroup)];
        codes.push_back(c.catalogueIndex);
    }
    // Filled in so that isClosed() judges the extended track by the same rule as the track itself.
    TrackGeometry g;
    g.start = track.start;
    g.end = {pen.penX, pen.penY, pen.penAngle};
    g.gap = static_cast<float>(std::hypot(static_cast<double>(g.end.x) - g.start.x,
                                          static_cast<double>(g.end.y) - g.start.y));
    g.angleError =
        static_cast<float>(wrappedAngle(static_cast<double>(g.end.angle) - g.start.angle));
    Walked w{sequence, g.end, g.gap, g.angleError, isClosed(g), true, 0};
    for (std::size_t group = 0; group < needed.size(); ++group) {
        // Groups the sequence does not use are passed over, so a shortage there does not count
        // against it.
        w.fromStock = w.fromStock && (needed[group] == 0 || needed[group] <= free[group]);
    }
    // Sorting brings equal codes together for std::unique: indices 5, 3, 5 become 3, 5, 5 and
    // count as 2.
    std::sort(codes.begin(), codes.end());
    w.distinctCodes = static_cast<int>(std::unique(codes.begin(), codes.end()) - codes.begin());
    return w;
}

// Straights before curves, then catalogue order: the ordering shown of a
// set of pieces.
std::vector<int> layingKey(const PieceSequence& sequence, const std::vector<Candidate>& pieces) {
    std::vector<int> key;
    for (const std::int8_t p : sequence) {
        const Candidate& c = pieces[static_cast<std::size_t>(p)];
        // The 1000 puts straights first as long as catalogue indices stay below it: straight 12
        // gives 12, curve 3 gives 1003.
        key.push_back((c.straight ? 0 : 1000) + c.catalogueIndex);
    }
    return key;
}

// Another order of the same pieces may end a rounding error away, hence the tolerances. The
// difference is wrapped so that headings a full turn apart match.
bool samePlace(const Pose& a, const Pose& b) {
    return std::hypot(a.x - b.x, a.y - b.y) < 0.05F &&
           std::abs(wrappedAngle(static_cast<double>(a.angle) - b.angle)) < 1e-3;
}

} // namespace

TrackClosure closeTrack(const PieceTable& catalogue, const Document& document, const Colors& colors,
                        int track, int maxPieces) {
    TrackClosure result;
    result.track = track;
    // Asking for 9 searches up to 6, and the clamped number is the one closureSummary() reports.
    maxPieces = std::clamp(maxPieces, 0, mostClosingPieces);
    result.maxPieces = maxPieces;
    const TrackGeometry geometry = walkTrack(catalogue, document, track);
    result.gap = geometry.gap;
    result.angleError = geometry.angleError;
    result.empty = geometry.elements.empty();
    // Emptiness is tested first, so an empty track is never reported as closed.
    result.closed = !result.empty && isClosed(geometry);
    if (result.empty || result.closed) {
        return result;
    }
    const auto system = systemAfterLast(catalogue, document, track);
    if (!system) {
        return result;
    }
    const PieceContext context{catalogue, document, colors, false, track};
    const std::vector<Candidate> pieces = plainPieces(catalogue, context, *system);

    ClosingSearch search;
    search.end = {geometry.end.x, geometry.end.y, geometry.end.angle};
    search.start = {geometry.start.x, geometry.start.y, geometry.start.angle};
    for (const Candidate& c : pieces) {
        search.pieces.push_back(c.move);
    }
    // With room for 3 more elements and 4 pieces allowed, the search gets 3; a full track gives 0
    // and finds nothing.
    search.maxPieces =
        std::min(maxPieces, maxElements - static_cast<int>(geometry.elements.size()));
    search.gapLimit = closedGap + searchMargin;
    // The margin is added in degrees, before the conversion to radians.
    search.headingLimit = (closedHeadingDegrees + searchMargin) * geo.PI / 180.0;

    const Availability placed = availability(catalogue, document, colors);
    std::array<int, pieceTableSize> free{};
    // Owning 4 with 6 placed leaves -2, so a sequence that needs this group cannot count as
    // covered by stock.
    for (int h = 0; h < catalogue.pieceCount; ++h) {
        free[static_cast<std::size_t>(h)] =
            catalogue.entry(h).ownedCount - placed.usedCount[static_cast<std::size_t>(h)];
    }

    // Orderings of one set of pieces, each kept once per place it ends in.
    std::map<std::vector<int>, std::vector<Walked>> bySet;
    for (const PieceSequence& s : findClosings(search)) {
        Walked w = walk(s, pieces, catalogue, context, geometry, free);
        if (!w.closes) {
            continue;
        }
        std::vector<int> set = layingKey(s, pieces);
        // Sorting forgets the laying order: straight 12 and curve 3, laid either way, share the
        // set 12, 1003.
        std::sort(set.begin(), set.end());
        auto& kept = bySet[set];
        // A new end place is kept beside the others of the set; at a known one the smaller
        // unsorted key wins, so 12, 1003 replaces 1003, 12.
        const auto same = std::find_if(kept.begin(), kept.end(),
                                       [&](const Walked& k) { return samePlace(k.end, w.end); });
        if (same == kept.end()) {
            kept.push_back(std::move(w));
        } else if (layingKey(w.sequence, pieces) < layingKey(same->sequence, pieces)) {
            *same = std::move(w);
        }
    }
    std::vector<Walked> all;
    for (auto& [set, kept] : bySet) {
        for (Walked& w : kept) {
            all.push_back(std::move(w));
        }
    }
    // Tuples compare from the left. Gaps of 0.21 and 0.24 both round to 2 tenths, so stock decides
    // next, negated because false sorts before true. The exact gap counts only later, and the
    // laying key settles what is still equal.
    const auto rank = [&](const Walked& w) {
        return std::make_tuple(w.sequence.size(), std::lround(w.gap * 10.0F), !w.fromStock,
                               w.distinctCodes, w.gap, std::abs(w.angleError),
                               layingKey(w.sequence, pieces));
    };
    std::sort(all.begin(), all.end(),
              [&](const Walked& a, const Walked& b) { return rank(a) < rank(b); });
    const OutlineIndex outlines(catalogue, document);
    for (const Walked& w : all) {
        // Stopping here means dropped counts only the overlapping closings ranked ahead of the
        // last one kept, not every one found.
        if (result.suggestions.size() == static_cast<std::size_t>(mostSuggestions)) {
            break;
        }
        ClosingSuggestion s;
        for (const std::int8_t p : w.sequence) {
            s.codes.push_back(
                catalogue.entry(pieces[static_cast<std::size_t>(p)].catalogueIndex).code);
        }
        if (extensionOverlaps(catalogue, outlines, document, track, s.codes)) {
            ++result.dropped;
            continue;
        }
        s.gap = w.gap;
        s.angleError = w.angleError;
        s.fromStock = w.fromStock;
        result.suggestions.push_back(std::move(s));
    }
    return result;
}

namespace {

// Divides by centimetres per unit: 0.5 cm at a factor of 2.5 is 0.2. A factor of zero or less is
// taken as 1, which avoids dividing by zero.
double inUnits(float cm, const LengthUnit& unit) {
    return static_cast<double>(cm) / static_cast<double>(unit.factor > 0.0F ? unit.factor : 1.0F);
}

} // namespace

// The heading error is shown in degrees without its sign, so -0.01 radians reads as 0.6.
std::string suggestionText(const ClosingSuggestion& suggestion, const LengthUnit& unit) {
    std::string text;
    for (const std::string& code : suggestion.codes) {
        text += (text.empty() ? "" : ", ") + code;
    }
    text +=
        ": closes to " + fixedDecimals(inUnits(suggestion.gap, unit), 1) + " " + unit.name + ", " +
        fixedDecimals(std::abs(static_cast<double>(suggestion.angleError)) * 180.0 / geo.PI, 1) +
        "\u00B0, ";
    text += suggestion.fromStock ? "all from your loose track" : "more than your loose track has";
    return text;
}

// Tracks count from 0 in the code and from 1 in the text. Empty and closed are tested first, as
// they too come with no suggestions.
std::string closureSummary(const TrackClosure& closure, const LengthUnit& unit) {
    const std::string number = std::to_string(closure.track + 1);
    if (closure.empty) {
        return "Track " + number + " is empty: nothing to close.";
    }
    if (closure.closed) {
        return "Track " + number + " is already closed.";
    }
    const std::string gap = fixedDecimals(inUnits(closure.gap, unit), 1) + " " + unit.name;
    // With nothing kept, the loop in closeTrack() has tried every closing, so a dropped count
    // above 0 means overlaps ruled out all of them. A track with no system to continue in also
    // ends here.
    if (closure.suggestions.empty()) {
        return "No sequence of up to " + std::to_string(closure.maxPieces) +
               " pieces closes track " + number +
               (closure.dropped > 0 ? " without laying a piece over the layout" : "") + " (gap " +
               gap + ").";
    }
    const std::size_t ways = closure.suggestions.size();
    return std::to_string(ways) + " way" + (ways == 1 ? "" : "s") + " to close track " + number +
           " (gap " + gap + "):";
}

} // namespace pellorin
