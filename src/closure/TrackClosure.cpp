// SPDX-License-Identifier: GPL-3.0-or-later
#include "closure/TrackClosure.h"

#include "catalogue/AngleMath.h"
#include "closure/ClosureSearch.h"
#include "driving/OverlapCheck.h"
#include "layout/Availability.h"
#include "layout/Crossings.h"
#include "layout/TrackLaying.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>

namespace pellorin {

namespace {

// The walk keeps the pen in floats, so a composed move may be off the real
// walk by a few hundred-thousandths: search a little wider, then walk.
constexpr double searchMargin = 0.01;

// A piece the search may lay. Its position in the candidate vector is the number a PieceSequence
// stores, so the order must not change once sequences exist.
struct Candidate {
    int catalogueIndex = 0;
    int stockGroup = 0;
    bool straight = false;
    PieceMove move;
    // A second pass over a crossing of the layout: laid along its second
    // path, and taking no piece of the stock.
    bool pass = false;
    int crossingTrack = -1;
    int crossingElement = -1;
};

// A sequence after it has been laid with the real track walk, with the measures closeTrack filters
// and ranks by.
struct Walked {
    PieceSequence sequence;
    Pose end;
    float gap = 0.0F;
    float angleError = 0.0F;
    bool closes = false; // by the track walk's own rule
    bool fromStock = false;
    int distinctCodes = 0;
};

// The system the track continues in after its last element.
SystemId systemAfterLast(const PieceTable& catalogue, const Document& document, int track) {
    // The track must have an element; closeTrack returns for an empty one before it gets here.
    const int last = document.last(track);
    const PieceRecord* row = catalogue.row(document.code(track, last));
    if (row == nullptr) {
        return noSystem;
    }
    // The piece before the last is passed as well, or null when the track has just one, because
    // the last piece alone may not settle which system follows.
    return systemAfter(*row, last > 0 ? catalogue.row(document.code(track, last - 1)) : nullptr);
}

std::vector<Candidate> candidates(const PieceTable& catalogue, SystemId system) {
    std::vector<Candidate> pieces;
    // The plain pieces of the system; the converter would leave it.
    for (const int i : plainPieces(catalogue, system)) {
        const PieceRecord& r = catalogue.entry(i);
        // Laying the shape from a default pose makes the resulting pose the move itself, in the
        // form PieceMove asks for.
        const Pose moved = poseAfter(r.shape, Pose{});
        const double turn = wrappedAngle(moved.angle);
        pieces.push_back({i, r.stockGroup, turn == 0.0, {moved.x, moved.y, turn}});
    }
    return pieces;
}

// The sequence laid, as the track walk lays it, after the track's end.
Walked walk(const PieceSequence& sequence, const std::vector<Candidate>& pieces,
            const PieceTable& catalogue, const LaidTrack& track, const PieceRecord* last,
            const std::vector<int>& free) {
    Pose pen = track.end;
    // Counted by stock group, not by code, so different codes of one group draw on the same
    // supply.
    std::vector<int> needed(free.size(), 0);
    std::vector<int> codes;
    const PieceRecord* before = last;
    for (const std::int8_t p : sequence) {
        const Candidate& c = pieces[static_cast<std::size_t>(p)];
        const PieceRecord& row = catalogue.entry(c.catalogueIndex);
        // Each piece is laid with its predecessor in view, starting with the track's own last
        // piece. The search knows only the moves.
        pen = layNext(&row, 0, pen, before, c.pass).end;
        before = &row;
        if (!c.pass) {
            ++needed[static_cast<std::size_t>(c.stockGroup)];
        }
        codes.push_back(c.catalogueIndex);
    }
    const Closure closure = closureBetween(track.start, pen);
    Walked w{sequence, pen, closure.gap, closure.angleError, closure.closes(), true, 0};
    for (std::size_t group = 0; group < needed.size(); ++group) {
        // Needing 3 where 2 are free makes this false. A group the sequence does not use passes
        // even if its free count is negative, which happens when the layout already uses more than
        // is owned.
        w.fromStock = w.fromStock && (needed[group] == 0 || needed[group] <= free[group]);
    }
    std::sort(codes.begin(), codes.end());
    // unique removes neighbouring duplicates only, hence the sort. Codes 7, 3, 7 count as two.
    w.distinctCodes = static_cast<int>(std::unique(codes.begin(), codes.end()) - codes.begin());
    return w;
}

// Straights before curves, then catalogue order: the ordering shown of a
// set of pieces.
std::vector<int> layingKey(const PieceSequence& sequence, const std::vector<Candidate>& pieces) {
    std::vector<int> key;
    for (const std::int8_t p : sequence) {
        const Candidate& c = pieces[static_cast<std::size_t>(p)];
        // A straight at catalogue index 40 gives 40 and a curve at 12 gives 1012, so the straight
        // comes first. This relies on catalogue indices staying below 1000.
        key.push_back((c.straight ? 0 : 1000) + c.catalogueIndex);
    }
    return key;
}

// Closings that run over a crossing of the layout a track has not passed
// yet: pieces from the track's end to where the crossing's second path
// begins, the pass along it, and pieces from its far end back to the start,
// as many in all as a closing may have. The passes are added to `all`.
std::vector<PieceSequence> passingClosings(const PieceTable& catalogue, const Document& document,
                                           const LaidTrack& geometry, const ClosingSearch& search,
                                           std::vector<Candidate>& all) {
    std::vector<PieceSequence> found;
    std::array<LaidTrack, trackCount> laid;
    for (int t = 0; t < trackCount; ++t) {
        // All tracks are laid, not only the one to close, since the crossing may belong to another
        // track.
        laid[static_cast<std::size_t>(t)] = layTrack(catalogue, document, t);
    }
    for (const LaidCrossing& c : laidCrossings(catalogue, document, laid)) {
        const PieceRecord* row = catalogue.row(document.code(c.track, c.element));
        // A sequence names its pieces by a small number.
        if (c.passed || row == nullptr || search.maxPieces < 1 ||
            all.size() >= static_cast<std::size_t>(std::numeric_limits<std::int8_t>::max())) {
            continue;
        }
        const Pose path = poseAfter(row->passShape, Pose{});
        // The new candidate's number is the vector's size before it is added. The limit tested
        // above keeps that number within std::int8_t.
        const auto pass = static_cast<std::int8_t>(all.size());
        all.push_back({catalogue.find(row->code),
                       row->stockGroup,
                       true,
                       {path.x, path.y, wrappedAngle(path.angle)},
                       true,
                       c.track,
                       c.element});
        for (const Pose& entry : c.entry) {
            // To the crossing: none, or pieces that end where it begins.
            ClosingSearch to = search;
            to.start = {entry.x, entry.y, entry.angle};
            // One piece is set aside for the pass. With a maximum of 1 no search is made, and only
            // a track that already ends at the crossing can go on.
            to.maxPieces = search.maxPieces - 1;
            std::vector<PieceSequence> before =
                to.maxPieces > 0 ? findClosings(to) : std::vector<PieceSequence>{};
            // findClosings returns no empty sequence, so the case of needing no piece before the
            // crossing is added by hand.
            if (closureBetween(entry, geometry.end).closes()) {
                before.emplace_back();
            }
            for (const PieceSequence& first : before) {
                Pose pen = geometry.end;
                for (const std::int8_t p : first) {
                    // Laid again because the search works with widened limits and composed moves.
                    // The predecessor is left out here; walk lays the finished sequence with it
                    // and has the final say.
                    pen = layNext(&catalogue.entry(all[static_cast<std::size_t>(p)].catalogueIndex),
                                  0, pen, nullptr)
                              .end;
                }
                if (!closureBetween(entry, pen).closes()) {
                    continue;
                }
                // The last argument picks the crossing's second path. The search back then starts
                // from the pose this pass really reaches, not from the ideal entry.
                pen = layNext(row, 0, pen, nullptr, true).end;
                ClosingSearch back = search;
                back.end = {pen.x, pen.y, pen.angle};
                // From a maximum of 4, one piece before the crossing and the pass itself leave 2
                // for the way back.
                back.maxPieces = search.maxPieces - 1 - static_cast<int>(first.size());
                std::vector<PieceSequence> after =
                    back.maxPieces > 0 ? findClosings(back) : std::vector<PieceSequence>{};
                // Again the empty sequence is added by hand, for a pass that ends at the track's
                // start.
                if (closureBetween(geometry.start, pen).closes()) {
                    after.emplace_back();
                }
                for (const PieceSequence& second : after) {
                    // A first part {2}, pass 9 and second part {0, 1} become 2, 9, 0, 1. Each way
                    // in is joined with each way back found for it.
                    PieceSequence s = first;
                    s.push_back(pass);
                    s.insert(s.end(), second.begin(), second.end());
                    found.push_back(std::move(s));
                }
            }
        }
    }
    return found;
}

bool samePlace(const Pose& a, const Pose& b) {
    return std::hypot(a.x - b.x, a.y - b.y) < 0.05F &&
           std::abs(wrappedAngle(static_cast<double>(a.angle) - b.angle)) < 1e-3;
}

} // namespace

// Finds closings in stages: a wide geometric search, a second laying by the track walk's rule, one
// ordering kept per piece set and end place, a ranking, and last the overlap check. The early
// returns still carry the track's gap and angle error, so a summary can be given without
// suggestions.
TrackClosure closeTrack(const PieceTable& catalogue, const Stock& stock, const Document& document,
                        const Colors& colors, int track, int maxPieces) {
    TrackClosure result;
    result.track = track;
    maxPieces = std::clamp(maxPieces, 0, mostClosingPieces);
    result.maxPieces = maxPieces;
    const LaidTrack geometry = layTrack(catalogue, document, track);
    result.gap = geometry.closure.gap;
    result.angleError = geometry.closure.angleError;
    result.empty = geometry.elements.empty();
    result.closed = !result.empty && geometry.closure.closes();
    if (result.empty || result.closed) {
        return result;
    }
    const SystemId system = systemAfterLast(catalogue, document, track);
    if (system == noSystem) {
        return result;
    }
    const std::vector<Candidate> pieces = candidates(catalogue, system);
    const PieceRecord* last = catalogue.row(document.code(track, document.last(track)));

    ClosingSearch search;
    search.end = {geometry.end.x, geometry.end.y, geometry.end.angle};
    search.start = {geometry.start.x, geometry.start.y, geometry.start.angle};
    for (const Candidate& c : pieces) {
        search.pieces.push_back(c.move);
    }
    // A closing may not push the track past maxElements. With room for 2 more and a maximum of 4
    // the search gets 2; a full track gets 0 and finds nothing. result.maxPieces keeps the
    // requested maximum after clamping.
    search.maxPieces =
        std::min(maxPieces, maxElements - static_cast<int>(geometry.elements.size()));
    search.gapLimit = closedGap + searchMargin;
    search.headingLimit = (closedHeadingDegrees + searchMargin) * std::numbers::pi / 180.0;

    const Availability placed = availability(catalogue, stock, document, colors);
    std::vector<int> free(static_cast<std::size_t>(catalogue.pieceCount), 0);
    for (int h = 0; h < catalogue.pieceCount; ++h) {
        // May go below zero when the layout uses more of a group than is owned.
        free[static_cast<std::size_t>(h)] = placed.owned(h) - placed.used(h);
    }

    // Orderings of one set of pieces, each kept once per place it ends in.
    std::map<std::vector<int>, std::vector<Walked>> bySet;
    std::vector<PieceSequence> closings = findClosings(search);
    // Starts as a copy in the same order, so numbers found by either search mean the same piece in
    // all. The crossing passes are appended behind and never enter search.pieces, which keeps the
    // plain search from choosing one.
    std::vector<Candidate> all = pieces;
    const std::vector<PieceSequence> passing =
        passingClosings(catalogue, document, geometry, search, all);
    closings.insert(closings.end(), passing.begin(), passing.end());
    for (const PieceSequence& s : closings) {
        Walked w = walk(s, all, catalogue, geometry, last, free);
        // Drops what only the search margin let through.
        if (!w.closes) {
            continue;
        }
        // Sorting makes the key the same for every order of the same pieces.
        std::vector<int> set = layingKey(s, all);
        std::sort(set.begin(), set.end());
        auto& kept = bySet[set];
        const auto same = std::find_if(kept.begin(), kept.end(),
                                       [&](const Walked& k) { return samePlace(k.end, w.end); });
        if (same == kept.end()) {
            // Of two orders ending in one place, the one with its straights earlier wins: keys 40,
            // 1012 replace 1012, 40. Orders that end elsewhere stay as separate closings.
            kept.push_back(std::move(w));
        } else if (layingKey(w.sequence, all) < layingKey(same->sequence, all)) {
            *same = std::move(w);
        }
    }
    std::vector<Walked> ranked;
    for (auto& [set, kept] : bySet) {
        for (Walked& w : kept) {
            ranked.push_back(std::move(w));
        }
    }
    const auto rank = [&](const Walked& w) {
        // Shorter sequences come first, then gaps compared in steps of a tenth: 1.2 and 1.4 cm
        // scale to 12 and 14 and so differ, while 0.12 and 0.14 both round to 1 and leave the
        // decision to the stock. false sorts before true, so fromStock is negated to put closings
        // from stock ahead. The laying key comes last to settle remaining ties.
        return std::make_tuple(w.sequence.size(), std::lround(w.gap * 10.0F), !w.fromStock,
                               w.distinctCodes, w.gap, std::abs(w.angleError),
                               layingKey(w.sequence, all));
    };
    std::sort(ranked.begin(), ranked.end(),
              [&](const Walked& a, const Walked& b) { return rank(a) < rank(b); });
    // Built once, as the layout does not change while the suggestions are checked.
    const OutlineIndex outlines(catalogue, document);
    for (const Walked& w : ranked) {
        // The limit counts accepted suggestions only, so dropped ones make room for lower ranks.
        // Ranks after the last accepted one are not checked and do not appear in dropped.
        if (result.suggestions.size() == static_cast<std::size_t>(mostSuggestions)) {
            break;
        }
        ClosingSuggestion s;
        std::vector<ExtensionPass> passes;
        for (const std::int8_t p : w.sequence) {
            const Candidate& c = all[static_cast<std::size_t>(p)];
            if (c.pass) {
                // Recorded before the code is added, so the size is the pass's own position: after
                // two codes it is 2.
                passes.push_back(
                    {static_cast<int>(s.codes.size()), c.crossingTrack, c.crossingElement});
            }
            s.codes.push_back(catalogue.entry(c.catalogueIndex).code);
        }
        // The passes tell the check which crossings are run over on purpose. This costly test
        // comes after the ranking so that it runs only until enough suggestions are found.
        if (extensionOverlaps(catalogue, outlines, document, track, s.codes, passes)) {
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

double inUnits(float cm, const LengthUnit& unit) {
    // The factor is centimetres per unit: 5.08 cm at 2.54 gives 2. A factor of zero or less counts
    // as 1, which avoids dividing by zero.
    return static_cast<double>(cm) / static_cast<double>(unit.factor > 0.0F ? unit.factor : 1.0F);
}

} // namespace

std::string suggestionText(const ClosingSuggestion& suggestion, const LengthUnit& unit) {
    std::string text;
    for (const std::string& code : suggestion.codes) {
        text += (text.empty() ? "" : ", ") + code;
    }
    // The angle error is shown without its sign and in degrees, so -0.005 radians reads as 0.3.
    text +=
        ": closes to " + fixedDecimals(inUnits(suggestion.gap, unit), 1) + " " + unit.name + ", " +
        fixedDecimals(
            std::abs(static_cast<double>(suggestion.angleError)) * 180.0 / std::numbers::pi, 1) +
        "\u00B0, ";
    text += suggestion.fromStock ? "all from your loose track" : "more than your loose track has";
    return text;
}

// The order of the tests matters: empty and closed tracks have no suggestions either, and would
// otherwise be reported as having no closing sequence. Tracks are numbered from 0 inside and from
// 1 in the text.
std::string closureSummary(const TrackClosure& closure, const LengthUnit& unit) {
    const std::string number = std::to_string(closure.track + 1);
    if (closure.empty) {
        return "Track " + number + " is empty: nothing to close.";
    }
    if (closure.closed) {
        return "Track " + number + " is already closed.";
    }
    const std::string gap = fixedDecimals(inUnits(closure.gap, unit), 1) + " " + unit.name;
    if (closure.suggestions.empty()) {
        // Names the overlap only if a closing was dropped for it. Otherwise the text says plainly
        // that no sequence was found, which also covers a track whose following system is unknown.
        return "No sequence of up to " + std::to_string(closure.maxPieces) +
               " pieces closes track " + number +
               (closure.dropped > 0 ? " without laying a piece over the layout" : "") + " (gap " +
               gap + ").";
    }
    const std::size_t ways = closure.suggestions.size();
    // Ends in a colon because the suggestions are meant to follow, each as a line from
    // suggestionText.
    return std::to_string(ways) + " way" + (ways == 1 ? "" : "s") + " to close track " + number +
           " (gap " + gap + "):";
}

} // namespace pellorin
