// SPDX-License-Identifier: GPL-3.0-or-later
#include "driving/HeightGap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellorin {
namespace {

// How much a slice of a ramp may climb: finer than any clearance is given.
constexpr double sliceRise = 0.1; // cm
constexpr int mostSlices = 64;    // per part

struct Slice {
    OutlineQuad quad;
    OutlineBox box;
    double low = 0.0;
    double high = 0.0;
};

OutlinePoint between(const OutlinePoint& a, const OutlinePoint& b, double k) {
    return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k};
}

// Each part's corners run: start of the left edge, its end, end of the right
// edge, its start; a slice takes a stretch of both edges.
std::vector<Slice> slices(const RaisedOutline& r) {
    const std::vector<OutlineQuad>& parts = r.outline->parts;
    const double h0 = r.startHeight;
    const double rise = static_cast<double>(r.endHeight) - h0;
    const auto n = static_cast<double>(parts.size());
    const int perPart =
        r.flat() ? 1
                 : std::clamp(static_cast<int>(std::ceil(std::abs(rise) / n / sliceRise)), 1,
                              mostSlices);
    std::vector<Slice> out;
    out.reserve(parts.size() * static_cast<std::size_t>(perPart));
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const OutlineQuad& q = parts[k];
        for (int s = 0; s < perPart; ++s) {
            const double f0 = static_cast<double>(s) / perPart;
            const double f1 = static_cast<double>(s + 1) / perPart;
            Slice slice;
            slice.quad = perPart == 1
                             ? q
                             : OutlineQuad{between(q[0], q[1], f0), between(q[0], q[1], f1),
                                           between(q[3], q[2], f1), between(q[3], q[2], f0)};
            slice.box = boxAround(slice.quad);
            const double t0 = (static_cast<double>(k) + f0) / n;
            const double t1 = (static_cast<double>(k) + f1) / n;
            const double ha = h0 + rise * t0;
            const double hb = h0 + rise * t1;
            slice.low = std::min(ha, hb);
            slice.high = std::max(ha, hb);
            out.push_back(slice);
        }
    }
    return out;
}

bool boxesMeet(const OutlineBox& a, const OutlineBox& b, double slack) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > slack &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > slack;
}

double apartOf(const Slice& p, const Slice& q) {
    return std::max({q.low - p.high, p.low - q.high, 0.0});
}

// The closest two slices that reach into each other, without the parts
// over the lower piece: the slices that meet in their boxes are tried from
// the closest in height on, so the first that reaches into the other is
// the answer (the first in the order of their parts where several are as
// close, as the full search finds it).
HeightGap closest(const std::vector<Slice>& sa, const std::vector<Slice>& sb,
                  const OutlineBox& boxB, double slack) {
    struct Candidate {
        double apart;
        const Slice* p;
        const Slice* q;
    };
    std::vector<Candidate> candidates;
    for (const Slice& p : sa) {
        if (!boxesMeet(p.box, boxB, slack)) {
            continue;
        }
        for (const Slice& q : sb) {
            if (boxesMeet(p.box, q.box, slack)) {
                candidates.push_back({apartOf(p, q), &p, &q});
            }
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) { return x.apart < y.apart; });
    HeightGap g;
    for (const Candidate& c : candidates) {
        if (penetration(c.p->quad, c.q->quad) > slack) {
            g.overlap = true;
            g.gap = c.apart;
            g.heightA = static_cast<float>((c.p->low + c.p->high) / 2.0);
            g.heightB = static_cast<float>((c.q->low + c.q->high) / 2.0);
            break;
        }
    }
    return g;
}

} // namespace

HeightGap heightGap(const RaisedOutline& a, const RaisedOutline& b, double slack, bool parts) {
    const std::vector<Slice> sa = slices(a);
    const std::vector<Slice> sb = slices(b);
    if (!parts) {
        return closest(sa, sb, b.outline->box, slack);
    }
    HeightGap g;
    double least = std::numeric_limits<double>::infinity();
    // Which piece lies higher where they come closest: the other one's
    // parts under it are the ones a bridge covers.
    std::vector<const Slice*> overA;
    std::vector<const Slice*> overB;
    for (const Slice& p : sa) {
        if (!boxesMeet(p.box, b.outline->box, slack)) {
            continue;
        }
        for (const Slice& q : sb) {
            if (!boxesMeet(p.box, q.box, slack) || penetration(p.quad, q.quad) <= slack) {
                continue;
            }
            g.overlap = true;
            const double apart = apartOf(p, q);
            if (apart < least) {
                least = apart;
                g.heightA = static_cast<float>((p.low + p.high) / 2.0);
                g.heightB = static_cast<float>((q.low + q.high) / 2.0);
            }
            if (apart == 0.0) {
                return g; // they meet: none lies over the other, and no gap is less
            }
            if (apart > 0.0) {
                (p.low > q.high ? overA : overB).push_back(p.low > q.high ? &p : &q);
            }
        }
    }
    if (!g.overlap) {
        return g;
    }
    g.gap = least;
    if (least > 0.0) {
        std::vector<const Slice*>& higher = g.heightA > g.heightB ? overA : overB;
        std::sort(higher.begin(), higher.end());
        higher.erase(std::unique(higher.begin(), higher.end()), higher.end());
        for (const Slice* s : higher) {
            g.over.push_back(s->quad);
        }
    }
    return g;
}

} // namespace pellorin
