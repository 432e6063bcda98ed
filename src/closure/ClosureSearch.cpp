// SPDX-License-Identifier: GPL-3.0-or-later
#include "closure/ClosureSearch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellorin {

// Searches depth first for piece sequences that bring a pen back to a start pose. The Search
// constructor prepares two bounds, the longest reach of a piece and the turns reachable with a
// given number of pieces; extend then uses them to give up hopeless branches early. A Search
// serves one run, as the results are moved out of it.
Placement movedBy(const Placement& pen, const PieceMove& move) {
    const double c = std::cos(pen.angle);
    const double s = std::sin(pen.angle);
    return {pen.x + c * move.x - s * move.y, pen.y + s * move.x + c * move.y,
            pen.angle + move.turn};
}

namespace {

class Search {
public:
    explicit Search(const ClosingSearch& s) : s_(s) {
        for (const PieceMove& m : s.pieces) {
            reach_ = std::max(reach_, std::hypot(m.x, m.y));
        }
        // turnsWithin_[r]: the total turns of at most r pieces, wrapped.
        turnsWithin_.resize(static_cast<std::size_t>(std::max(s.maxPieces, 0)) + 1);
        turnsWithin_[0] = {0.0};
        for (std::size_t r = 1; r < turnsWithin_.size(); ++r) {
            // Starting from the previous set keeps the shorter combinations, which makes the set
            // mean "at most r" and not "exactly r".
            std::vector<double> turns = turnsWithin_[r - 1];
            for (const double t : turnsWithin_[r - 1]) {
                for (const PieceMove& m : s.pieces) {
                    turns.push_back(wrappedAngle(t + m.turn));
                }
            }
            std::sort(turns.begin(), turns.end());
            // Needs the sorted order, since unique compares neighbours only. Many orders of
            // turning give the same total, and without the merge each step would multiply the set.
            turns.erase(std::unique(turns.begin(), turns.end(),
                                    [](double a, double b) { return b - a < 1e-9; }),
                        turns.end());
            turnsWithin_[r] = std::move(turns);
        }
    }

    std::vector<PieceSequence> run() {
        if (s_.maxPieces > 0 && !s_.pieces.empty() && canStillClose(s_.end, s_.maxPieces)) {
            extend(s_.end, s_.maxPieces);
        }
        return std::move(found_);
    }

private:
    bool closes(const Placement& p) const {
        return std::hypot(p.x - s_.start.x, p.y - s_.start.y) < s_.gapLimit &&
               std::abs(wrappedAngle(p.angle - s_.start.angle)) < s_.headingLimit;
    }

    // Whether at most `left` more pieces could bring p within the limits.
    bool canStillClose(const Placement& p, int left) const {
        const double gap = std::hypot(p.x - s_.start.x, p.y - s_.start.y);
        // With a reach of 20, two pieces left and a limit of 0.5, a gap of 40.5 is given up: even
        // two straight moves leave 0.5, and the limit is exclusive.
        if (gap >= left * reach_ + s_.gapLimit) {
            return false;
        }
        const double off = wrappedAngle(s_.start.angle - p.angle);
        const auto& turns = turnsWithin_[static_cast<std::size_t>(left)];
        return std::any_of(turns.begin(), turns.end(), [&](double t) {
            return std::abs(wrappedAngle(off - t)) < s_.headingLimit;
        });
    }

    void extend(const Placement& p, int left) {
        // The rotation of movedBy written out, so that sine and cosine are computed once for all
        // the pieces tried at this pen.
        const double c = std::cos(p.angle);
        const double s = std::sin(p.angle);
        for (std::size_t i = 0; i < s_.pieces.size(); ++i) {
            const PieceMove& m = s_.pieces[i];
            const Placement next{p.x + c * m.x - s * m.y, p.y + s * m.x + c * m.y,
                                 p.angle + m.turn};
            sequence_.push_back(static_cast<std::int8_t>(i));
            if (closes(next)) {
                found_.push_back(sequence_);
            } else if (left > 1 && canStillClose(next, left - 1)) {
                extend(next, left - 1);
            }
            sequence_.pop_back();
        }
    }

    // Refers to the caller's search, which must outlive this object.
    const ClosingSearch& s_;
    double reach_ = 0.0;
    std::vector<std::vector<double>> turnsWithin_;
    PieceSequence sequence_;
    std::vector<PieceSequence> found_;
};

} // namespace

std::vector<PieceSequence> findClosings(const ClosingSearch& search) {
    return Search(search).run();
}

} // namespace pellorin
