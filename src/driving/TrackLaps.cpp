// SPDX-License-Identifier: GPL-3.0-or-later
#include "driving/TrackLaps.h"

#include "driving/LapModel.h"
#include "layout/TrackLaying.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace pellorin {
namespace {

constexpr double metresPerCm = 0.01;
// The lap times a car in the Driving ranges can give, with room to spare: a
// lap shows as at least 0.001 s, and even 501 pieces at the slowest speed
// take minutes, not a day.
constexpr double shortestLap = 0.0005;
constexpr double longestLap = 86400.0;
// Pairs of straights whose lap times the search works out in full, picked
// by how the lanes' segment times add up.
constexpr std::size_t exactlyTried = 8;

// The length and radius of the lane slot in `lane` (0 left) of a piece.
LaneSegment laneSegment(const PieceRecord& row, int lane) {
    const PieceShape& s = row.shape;
    const double length = lane == 0 ? row.laneLength1 : row.laneLength2;
    if (s.kind == ShapeKind::Straight) {
        return {length * metresPerCm, 0.0};
    }
    const bool inner = (lane == 0) == (s.hand == Hand::Left);
    const double radius =
        inner ? double{s.innerRadius} + s.laneInset : double{s.outerRadius} - s.laneInset;
    return {length * metresPerCm, radius * metresPerCm};
}

struct Lap {
    std::vector<LaneSegment> segments;
    int endLane = 0;
};

Lap lapFrom(const std::vector<const PieceRecord*>& rows, int lane) {
    Lap lap;
    lap.segments.reserve(rows.size());
    bool swapped = false;
    for (const PieceRecord* row : rows) {
        if (row->changeOver) {
            swapped = !swapped;
        }
        lap.segments.push_back(laneSegment(*row, swapped ? 1 - lane : lane));
    }
    lap.endLane = swapped ? 1 - lane : lane;
    return lap;
}

// The cycle a car starting in `lane` runs: one lap, or two when it ends the
// first in the other lane.
std::vector<LaneSegment> cycleFrom(const std::vector<const PieceRecord*>& rows, int lane) {
    Lap lap = lapFrom(rows, lane);
    if (lap.endLane != lane) {
        const Lap other = lapFrom(rows, lap.endLane);
        lap.segments.insert(lap.segments.end(), other.segments.begin(), other.segments.end());
    }
    return lap.segments;
}

std::array<LaneLap, 2> lanesOf(const std::vector<const PieceRecord*>& rows,
                               const CarSettings& car) {
    std::array<LaneLap, 2> lanes{};
    for (int lane = 0; lane < 2; ++lane) {
        const std::vector<LaneSegment> cycle = cycleFrom(rows, lane);
        const LaneRun run = lapOfLoop(cycle, rows.size(), car);
        LaneLap& l = lanes[static_cast<std::size_t>(lane)];
        l.lane = lane;
        l.seconds = run.seconds;
        l.topSpeed = run.topSpeed;
        l.cornersLimit = run.topSpeed < double{car.topSpeed} * (1.0 - 1e-9);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            l.length += cycle[i].length / metresPerCm;
        }
    }
    return lanes;
}

double differenceOf(const std::array<LaneLap, 2>& lanes) {
    return lanes[0].seconds - lanes[1].seconds;
}

// The change-over section that may take the place of each plain straight.
const PieceRecord* changeOverFor(const PieceTable& table, const PieceRecord& row) {
    if (row.special() || row.shape.kind != ShapeKind::Straight || row.changeOver) {
        return nullptr;
    }
    const int index = table.find(row.code);
    for (int k = 0; k < table.pieceCount; ++k) {
        const PieceRecord& r = table.entry(k);
        if (r.changeOver && r.sizeClass == index && r.system == row.system) {
            return &r;
        }
    }
    return nullptr;
}

struct Candidate {
    std::size_t first = 0; // positions among the rows
    std::size_t second = 0;
    double estimate = 0.0; // |difference| the segment times foretell
};

// As the lane lengths' advice does it: replacing positions i < j swaps the
// lanes from i up to j, so with P(k) the sum of (left - right) segment times
// before k the difference becomes D - 2 (P(j) - P(i)). For every j the best
// i has P(i) nearest P(j) - D/2.
std::vector<Candidate> estimatedPairs(const std::vector<std::size_t>& positions,
                                      const std::vector<double>& leftTimes,
                                      const std::vector<double>& rightTimes, double d) {
    std::vector<double> prefix(leftTimes.size() + 1, 0.0);
    for (std::size_t k = 0; k < leftTimes.size(); ++k) {
        prefix[k + 1] = prefix[k] + leftTimes[k] - rightTimes[k];
    }
    std::vector<Candidate> found;
    std::map<double, std::size_t> earlier; // prefix -> first position with it
    for (const std::size_t j : positions) {
        const double wanted = prefix[j] - d / 2.0;
        auto it = earlier.lower_bound(wanted);
        std::optional<Candidate> best;
        for (int side = 0; side < 2; ++side) {
            if (side == 1) {
                if (it == earlier.begin()) {
                    break;
                }
                --it;
            }
            if (it == earlier.end()) {
                continue;
            }
            const double after = std::abs(d - 2.0 * (prefix[j] - it->first));
            if (!best || after < best->estimate) {
                best = Candidate{it->second, j, after};
            }
        }
        if (best) {
            found.push_back(*best);
        }
        earlier.emplace(prefix[j], j);
    }
    std::sort(found.begin(), found.end(),
              [](const Candidate& a, const Candidate& b) { return a.estimate < b.estimate; });
    if (found.size() > exactlyTried) {
        found.resize(exactlyTried);
    }
    return found;
}

std::string seconds(double s) {
    return fixedDecimals(s, 3) + " s";
}

} // namespace

TrackLaps trackLaps(const PieceTable& table, const Document& document, int track,
                    const CarSettings& car, bool advise) {
    TrackLaps laps;
    laps.track = track;
    const LaidTrack laid = layTrack(table, document, track);
    std::vector<const PieceRecord*> rows;
    std::vector<int> elements; // of each row
    for (const LaidElement& e : laid.elements) {
        if (e.laid()) {
            rows.push_back(e.row);
            elements.push_back(e.index);
        }
    }
    laps.empty = rows.empty();
    laps.open = !laps.empty && !laid.closedLoop();
    if (!laps.timed()) {
        return laps;
    }
    laps.lanes = lanesOf(rows, car);
    laps.carTopSpeed = car.topSpeed;
    // Car values near 0 or far too large give no time worth the name.
    laps.untimable = std::any_of(laps.lanes.begin(), laps.lanes.end(), [](const LaneLap& lane) {
        return !(lane.seconds >= shortestLap && lane.seconds <= longestLap);
    });
    if (laps.untimable) {
        return laps;
    }
    laps.difference = differenceOf(laps.lanes);
    const double d = laps.difference;
    if (!advise || std::abs(d) <= evenLapTimes) {
        return laps;
    }
    std::vector<std::size_t> positions;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (changeOverFor(table, *rows[k]) != nullptr) {
            positions.push_back(k);
        }
    }
    if (positions.size() < 2) {
        return laps;
    }
    // Segment times of the car starting left and of the one starting right,
    // element by element: the two are always in opposite lanes.
    const auto lapTimes = [&](int lane) {
        std::vector<double> t = loopSegmentTimes(cycleFrom(rows, lane), car);
        t.resize(rows.size());
        return t;
    };
    double best = std::abs(d);
    for (const Candidate& c : estimatedPairs(positions, lapTimes(0), lapTimes(1), d)) {
        std::vector<const PieceRecord*> tried = rows;
        tried[c.first] = changeOverFor(table, *rows[c.first]);
        tried[c.second] = changeOverFor(table, *rows[c.second]);
        const double after = differenceOf(lanesOf(tried, car));
        if (std::abs(after) < best - 1e-9) {
            best = std::abs(after);
            laps.first = elements[c.first];
            laps.second = elements[c.second];
            laps.differenceAfter = after;
        }
    }
    if (laps.first >= 0) {
        laps.advice = "For even times replace elements " + std::to_string(laps.first) + " and " +
                      std::to_string(laps.second) + ": " + seconds(std::abs(laps.differenceAfter)) +
                      " apart.";
    }
    return laps;
}

std::string lapTimesText(const TrackLaps& laps) {
    if (laps.empty) {
        return "No lap time: the track is empty.";
    }
    if (laps.open) {
        return "No lap time: the track does not close.";
    }
    if (laps.untimable) {
        return "No lap time: the car of the Driving settings gives none.";
    }
    const LaneLap& left = laps.lanes[0];
    const LaneLap& right = laps.lanes[1];
    std::string text = "Laps: left lane " + seconds(left.seconds) + ", right lane " +
                       seconds(right.seconds) + ", " + seconds(std::abs(laps.difference)) +
                       " apart.";
    if (left.cornersLimit || right.cornersLimit) {
        const char* where = !right.cornersLimit  ? " in the left lane"
                            : !left.cornersLimit ? " in the right lane"
                                                 : "";
        const double fastest = std::max(left.cornersLimit ? left.topSpeed : 0.0,
                                        right.cornersLimit ? right.topSpeed : 0.0);
        text += std::string(" The corners, not the top speed, limit the lap") + where +
                ": at most " + fixedDecimals(fastest, 2) + " of the car's " +
                plainNumber(laps.carTopSpeed) + " m/s.";
    }
    if (laps.advice) {
        text += " " + *laps.advice;
    }
    return text;
}

} // namespace pellorin
