#include "closure/TrackClosure.h"

#include "catalogue/AngleMath.h"
#include "closure/ClosureSearch.h"
#include "driving/OverlapCheck.h"
#include "layout/Availability.h"
#include "layout/TrackLaying.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>

namespace pellorin {

namespace {

// The walk keeps the pen in floats, so a composed move may be off the real
// walk by a few hundred-thousandths: search a little wider, then walk.
constexpr double searchMargin = 0.01;

struct Candidate {
    int catalogueIndex = 0;
    int stockGroup = 0;
    bool straight = false;
    PieceMove move;
};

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
    const int last = document.last(track);
    const PieceRecord* row = catalogue.row(document.code(track, last));
    if (row == nullptr) {
        return noSystem;
    }
    return systemAfter(*row, last > 0 ? catalogue.row(document.code(track, last - 1)) : nullptr);
}

std::vector<Candidate> candidates(const PieceTable& catalogue, SystemId system) {
    std::vector<Candidate> pieces;
    // The plain pieces of the system; the converter would leave it.
    for (const int i : plainPieces(catalogue, system)) {
        const PieceRecord& r = catalogue.entry(i);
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
    std::vector<int> needed(free.size(), 0);
    std::vector<int> codes;
    const PieceRecord* before = last;
    for (const std::int8_t p : sequence) {
        const Candidate& c = pieces[static_cast<std::size_t>(p)];
        const PieceRecord& row = catalogue.entry(c.catalogueIndex);
        pen = layNext(&row, 0, pen, before).end;
        before = &row;
        ++needed[static_cast<std::size_t>(c.stockGroup)];
        codes.push_back(c.catalogueIndex);
    }
    const Closure closure = closureBetween(track.start, pen);
    Walked w{sequence, pen, closure.gap, closure.angleError, closure.closes(), true, 0};
    for (std::size_t group = 0; group < needed.size(); ++group) {
        w.fromStock = w.fromStock && (needed[group] == 0 || needed[group] <= free[group]);
    }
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
        key.push_back((c.straight ? 0 : 1000) + c.catalogueIndex);
    }
    return key;
}

bool samePlace(const Pose& a, const Pose& b) {
    return std::hypot(a.x - b.x, a.y - b.y) < 0.05F &&
           std::abs(wrappedAngle(static_cast<double>(a.angle) - b.angle)) < 1e-3;
}

} // namespace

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
    search.maxPieces =
        std::min(maxPieces, maxElements - static_cast<int>(geometry.elements.size()));
    search.gapLimit = closedGap + searchMargin;
    search.headingLimit = (closedHeadingDegrees + searchMargin) * std::numbers::pi / 180.0;

    const Availability placed = availability(catalogue, stock, document, colors);
    std::vector<int> free(static_cast<std::size_t>(catalogue.pieceCount), 0);
    for (int h = 0; h < catalogue.pieceCount; ++h) {
        free[static_cast<std::size_t>(h)] = placed.owned(h) - placed.used(h);
    }

    // Orderings of one set of pieces, each kept once per place it ends in.
    std::map<std::vector<int>, std::vector<Walked>> bySet;
    for (const PieceSequence& s : findClosings(search)) {
        Walked w = walk(s, pieces, catalogue, geometry, last, free);
        if (!w.closes) {
            continue;
        }
        std::vector<int> set = layingKey(s, pieces);
        std::sort(set.begin(), set.end());
        auto& kept = bySet[set];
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
    const auto rank = [&](const Walked& w) {
        return std::make_tuple(w.sequence.size(), std::lround(w.gap * 10.0F), !w.fromStock,
                               w.distinctCodes, w.gap, std::abs(w.angleError),
                               layingKey(w.sequence, pieces));
    };
    std::sort(all.begin(), all.end(),
              [&](const Walked& a, const Walked& b) { return rank(a) < rank(b); });
    const OutlineIndex outlines(catalogue, document);
    for (const Walked& w : all) {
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

double inUnits(float cm, const LengthUnit& unit) {
    return static_cast<double>(cm) / static_cast<double>(unit.factor > 0.0F ? unit.factor : 1.0F);
}

} // namespace

std::string suggestionText(const ClosingSuggestion& suggestion, const LengthUnit& unit) {
    std::string text;
    for (const std::string& code : suggestion.codes) {
        text += (text.empty() ? "" : ", ") + code;
    }
    text +=
        ": closes to " + fixedDecimals(inUnits(suggestion.gap, unit), 1) + " " + unit.name + ", " +
        fixedDecimals(
            std::abs(static_cast<double>(suggestion.angleError)) * 180.0 / std::numbers::pi, 1) +
        "\u00B0, ";
    text += suggestion.fromStock ? "all from your loose track" : "more than your loose track has";
    return text;
}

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
