// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/NoDesigns.h"

#include "layout/TrackLaying.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

namespace pellorin {
namespace {

constexpr double fullTurn = 2.0 * std::numbers::pi;
constexpr double degreesPerRadian = 180.0 / std::numbers::pi;
// How long the search without the space may take to tell whether the
// pieces close at all, at most.
constexpr double unboundedSeconds = 5.0;
// What the closure rule forgives a circuit in width, with room to spare.
constexpr double closureSlack = 1.0; // cm

struct Curve {
    double sweep = 0.0; // radians
    int count = 0;
};

std::string length(double cm, double unitFactor, std::string_view unit) {
    return fixedDecimals(cm / unitFactor, 1) + " " + std::string(unit);
}

// Whether the pieces may close at all, in any space: the search again
// without one, ended by the first circuit it finds; true too when it runs
// out of time before it can tell.
bool closesAnywhere(const PieceTable& table, const DesignRequest& request) {
    DesignRequest anywhere = request;
    anywhere.space = {};
    anywhere.others.clear();
    anywhere.keep = 1;
    anywhere.timeLimit =
        request.timeLimit > 0.0 ? std::min(request.timeLimit, unboundedSeconds) : unboundedSeconds;
    std::atomic<bool> found{false};
    anywhere.cancel = &found;
    anywhere.found = [&](const Design&) { found = true; };
    const DesignResult result = searchDesigns(table, anywhere);
    return found || !result.designs.empty() || !result.complete;
}

} // namespace

NoDesigns whyNoDesigns(const PieceTable& table, const DesignRequest& request,
                       const DesignResult& result, double unitFactor, std::string_view unit) {
    if (!result.designs.empty()) {
        return {};
    }
    if (!(unitFactor > 0.0)) {
        unitFactor = 1.0;
    }
    const auto count = [&](int row) {
        const auto group = static_cast<std::size_t>(table.entry(row).stockGroup);
        return group < request.counts.size() ? std::max(0, request.counts[group]) : 0;
    };
    // The pieces the search takes, each count once (both hands of a curve
    // share one).
    std::vector<int> groups;
    int pieces = 0;
    std::vector<Curve> curves;
    double tightest = std::numeric_limits<double>::infinity();  // centre line radius, cm
    double narrowest = std::numeric_limits<double>::infinity(); // track width, cm
    const auto take = [&](int row) {
        const PieceRecord& r = table.entry(row);
        if (std::find(groups.begin(), groups.end(), r.stockGroup) != groups.end() ||
            count(row) == 0) {
            return;
        }
        groups.push_back(r.stockGroup);
        pieces += count(row);
        narrowest = std::min(narrowest, double{r.shape.trackWidth});
        if (r.shape.kind == ShapeKind::Curve) {
            curves.push_back({std::abs(r.shape.sweep), count(row)});
            tightest = std::min(tightest, (r.shape.innerRadius + r.shape.outerRadius) / 2.0);
        }
    };
    for (const int row : plainPieces(table, request.system)) {
        take(row);
    }
    if (request.changeOvers) {
        for (int row = 0; row < table.pieceCount; ++row) {
            const PieceRecord& r = table.entry(row);
            if (r.changeOver && r.system == request.system && !r.converter) {
                take(row);
            }
        }
    }
    // A figure of eight over a crossing turns both ways and crosses itself:
    // the reasons of a full circle do not hold for it.
    bool crossings = false;
    for (int row = 0; row < table.pieceCount; ++row) {
        const PieceRecord& r = table.entry(row);
        if (r.shape.crossing() && r.system == request.system && table.isGroupHead(row) &&
            count(row) > 0) {
            crossings = true;
            take(row);
        }
    }
    if (pieces == 0) {
        const SystemInfo* system = table.system(request.system);
        return {NoDesignReason::NoPieces, system != nullptr
                                              ? "there are no " + system->name + " pieces to use"
                                              : std::string("there are no pieces to use")};
    }
    const double forgiven = closedHeadingDegrees / degreesPerRadian;
    double turn = 0.0;
    for (const Curve& c : curves) {
        turn += c.sweep * c.count;
    }
    if (!crossings && turn < fullTurn - forgiven) {
        const std::string made =
            curves.empty()
                ? "these pieces have no curves"
                : "these curves make " +
                      plainNumber(std::round(turn * degreesPerRadian * 10.0) / 10.0) + "\u00B0";
        return {NoDesignReason::NoFullTurn,
                "a closed circuit needs turns adding up to a full circle: " + made};
    }
    // The fewest curves that make a full circle: the widest turns first.
    std::sort(curves.begin(), curves.end(),
              [](const Curve& a, const Curve& b) { return a.sweep > b.sweep; });
    int fewest = 0;
    double made = 0.0;
    for (const Curve& c : curves) {
        for (int k = 0; k < c.count && made < fullTurn - forgiven; ++k) {
            made += c.sweep;
            ++fewest;
        }
    }
    if (!crossings && fewest > request.maxPieces) {
        return {NoDesignReason::TooFewPieces, "a full circle takes at least " + numberText(fewest) +
                                                  " of these curves, more than the " +
                                                  numberText(request.maxPieces) +
                                                  " pieces allowed"};
    }
    // A closed track that turns no tighter than its tightest curve holds a
    // circle of that radius inside its centre line, so it is at least that
    // circle's width and its own across.
    if (!crossings && request.space.bounded()) {
        const OutlineBox box = request.space.box();
        const double across = 2.0 * tightest + narrowest;
        const double room =
            std::min(box.right - box.left, box.top - box.bottom) - 2.0 * designMargin;
        if (room < across - closureSlack) {
            return {NoDesignReason::TooNarrow,
                    "the space is too narrow: a circuit of these curves is at least " +
                        length(across, unitFactor, unit) + " across, and the space leaves " +
                        length(std::max(room, 0.0), unitFactor, unit) + " inside its " +
                        length(designMargin, unitFactor, unit) + " margins"};
        }
    }
    if (result.oddChangeOvers > 0 && result.unplaced == 0 && !result.spaceCut) {
        return {NoDesignReason::OddChangeOvers,
                "every circuit these pieces make has an odd number of change-over sections, "
                "which leaves each car in the other lane after a lap"};
    }
    const bool cancelled = request.cancel != nullptr && request.cancel->load();
    if ((result.unplaced > 0 || result.spaceCut) && !cancelled &&
        (result.unplaced > 0 || closesAnywhere(table, request))) {
        return {NoDesignReason::NoRoom,
                "none of the circuits these pieces make fits in the space, " +
                    length(designMargin, unitFactor, unit) + " from its walls"};
    }
    if (!result.complete) {
        return {NoDesignReason::Stopped,
                cancelled ? std::string("the search was cancelled before it found a circuit")
                          : "the search stopped after " + plainNumber(request.timeLimit) +
                                " s, before it found a circuit: give it more time"};
    }
    return {NoDesignReason::NoCircuit, "these pieces make no closed circuit of up to " +
                                           numberText(request.maxPieces) +
                                           " pieces without one piece over another"};
}

} // namespace pellorin
