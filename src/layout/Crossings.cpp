// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Crossings.h"

#include "numbers/NumberText.h"

#include <algorithm>
#include <cmath>

namespace pellorin {
namespace {

// Finds crossings that a track runs over twice and ties the two elements together through the
// document's link numbers: a positive mark on the crossing, the same number negated on the pass.
// Poses come from laying all three tracks, so laidCrossings works on a finished laying, while
// linkCrossingPasses lays everything again after each link it writes. forgetPass clears a mark
// once its pass is gone. passProblems reports the passes that do not fit, which the two text
// functions put into words. No state is kept here besides the links in the document.
std::array<LaidTrack, trackCount> layAll(const PieceTable& catalogue, const Document& document) {
    std::array<LaidTrack, trackCount> laid;
    for (int t = 0; t < trackCount; ++t) {
        laid[static_cast<std::size_t>(t)] = layTrack(catalogue, document, t);
    }
    return laid;
}

// The mark must be above 0: with 0, an element without a link would match, as -0 is 0.
bool anyPassNames(const Document& document, std::int16_t mark) {
    for (int t = 0; t < trackCount; ++t) {
        for (int i = 0; i <= document.last(t); ++i) {
            if (document.link(t, i) == -mark) {
                return true;
            }
        }
    }
    return false;
}

// One above the greatest link by absolute value, so a pass whose crossing is gone still keeps its
// number from being given out again. Links 2, -2 and -5 give 6; a document without links gives 1.
std::int16_t freeMark(const Document& document) {
    std::int16_t highest = 0;
    for (int t = 0; t < trackCount; ++t) {
        for (int i = 0; i <= document.last(t); ++i) {
            highest = std::max<std::int16_t>(
                highest, static_cast<std::int16_t>(std::abs(document.link(t, i))));
        }
    }
    return static_cast<std::int16_t>(highest + 1);
}

} // namespace

std::vector<LaidCrossing> laidCrossings(const PieceTable& catalogue, const Document& document,
                                        const std::array<LaidTrack, trackCount>& laid) {
    (void)catalogue;
    std::vector<LaidCrossing> crossings;
    for (int t = 0; t < trackCount; ++t) {
        for (const LaidElement& e : laid[static_cast<std::size_t>(t)].elements) {
            // An element already laid as a pass is not listed as a crossing of its own, so no
            // further pass can be tied to it.
            if (!e.laid() || e.pass || !e.row->shape.crossing()) {
                continue;
            }
            LaidCrossing c;
            c.track = t;
            c.element = e.index;
            c.mark = document.link(t, e.index);
            c.passed = c.mark > 0 && anyPassNames(document, c.mark);
            c.entry[0] = crossingPathStart(e.row->shape, e.start, false);
            c.entry[1] = crossingPathStart(e.row->shape, e.start, true);
            crossings.push_back(c);
        }
    }
    return crossings;
}

// End 0 is tried first and wins should the pen close on both.
std::optional<int> entryAt(const LaidCrossing& crossing, const Pose& pen) {
    for (int k = 0; k < 2; ++k) {
        if (closureBetween(crossing.entry[k], pen).closes()) {
            return k;
        }
    }
    return std::nullopt;
}

bool linkCrossingPasses(const PieceTable& catalogue, Document& document, int track, int from) {
    bool linked = false;
    // Each link lays the track anew: a pass runs along the second path,
    // which may be of another length than the first.
    for (int round = 0; round <= document.last(track); ++round) {
        // Worked out again in each round, because the link written in the one before may have
        // moved everything after it. A round links at most one element, so a track of n elements
        // needs no more than n rounds.
        const std::array<LaidTrack, trackCount> laid = layAll(catalogue, document);
        const std::vector<LaidCrossing> crossings = laidCrossings(catalogue, document, laid);
        bool found = false;
        for (const LaidElement& e : laid[static_cast<std::size_t>(track)].elements) {
            // An element with a link is left alone: a negative one is a pass already, and a
            // positive one marks the first run over a crossing, which cannot be a second one too.
            if (e.index < from || !e.laid() || e.pass || !e.row->shape.crossing() ||
                document.link(track, e.index) != 0) {
                continue;
            }
            for (const LaidCrossing& c : crossings) {
                // On its own track the crossing must come earlier: element 7 can pass over element
                // 3, but not 3 over 7. On another track the order does not matter. The crossing
                // must also be free of a pass and have the same piece code as the element.
                const bool before = c.track != track || c.element < e.index;
                if (!before || c.passed || !entryAt(c, e.start) ||
                    document.code(c.track, c.element) != document.code(track, e.index)) {
                    continue;
                }
                std::int16_t mark = c.mark;
                // A crossing may carry a mark that no pass names; that mark is used again instead
                // of a new one.
                if (mark == 0) {
                    mark = freeMark(document);
                    document.setLink(c.track, c.element, mark);
                }
                document.setLink(track, e.index, static_cast<std::int16_t>(-mark));
                found = true;
                break;
            }
            // Both loops are left at once, since the laying and the crossings they read describe
            // the document before this link.
            if (found) {
                break;
            }
        }
        if (!found) {
            break;
        }
        linked = true;
    }
    return linked;
}

void forgetPass(Document& document, std::int16_t link) {
    // A link of 0 or more belongs to no pass. The element must already be out of the document, or
    // its own negative link would be found here and the mark kept.
    if (link >= 0 || anyPassNames(document, static_cast<std::int16_t>(-link))) {
        return;
    }
    for (int t = 0; t < trackCount; ++t) {
        for (int i = 0; i <= document.last(t); ++i) {
            if (document.link(t, i) == -link) {
                document.setLink(t, i, 0);
            }
        }
    }
}

std::vector<PassProblem> passProblems(const PieceTable& catalogue, const Document& document) {
    std::vector<PassProblem> problems;
    // Saves laying three tracks when no element has a negative link.
    if (!document.hasPasses()) {
        return problems;
    }
    const std::array<LaidTrack, trackCount> laid = layAll(catalogue, document);
    const std::vector<LaidCrossing> crossings = laidCrossings(catalogue, document, laid);
    for (int t = 0; t < trackCount; ++t) {
        for (const LaidElement& e : laid[static_cast<std::size_t>(t)].elements) {
            const std::int16_t link = document.link(t, e.index);
            if (link >= 0) {
                continue;
            }
            if (!e.pass) {
                problems.push_back({t, e.index, true, 0.0F});
                continue;
            }
            const auto c = std::find_if(crossings.begin(), crossings.end(),
                                        [&](const auto& x) { return x.mark == -link; });
            if (c != crossings.end() && !entryAt(*c, e.start)) {
                // The gap told is the one to the nearer end: 3.0 and 1.4 cm give 1.4.
                const float gap = std::min(closureBetween(c->entry[0], e.start).gap,
                                           closureBetween(c->entry[1], e.start).gap);
                problems.push_back({t, e.index, false, gap});
            }
        }
    }
    return problems;
}

// Reads the link from the document, so the problem must have been worked out from that same
// content. Tracks are counted from 1 in the text but elements from 0: track 0, element 7 reads
// "Track 1: element 7".
std::string passProblemText(const PassProblem& p, const Document& document) {
    const std::string at =
        "Track " + std::to_string(p.track + 1) + ": element " + std::to_string(p.element);
    if (p.noCrossing) {
        return at + " runs over no crossing of the circuit, kept but not drawn";
    }
    const std::int16_t mark = static_cast<std::int16_t>(-document.link(p.track, p.element));
    std::string crossing;
    for (int t = 0; t < trackCount && crossing.empty(); ++t) {
        for (int i = 0; i <= document.last(t); ++i) {
            if (document.link(t, i) == mark) {
                crossing = "track " + std::to_string(t + 1) + " element " + std::to_string(i);
                break;
            }
        }
    }
    return at + " does not lie on the second path of its crossing (" + crossing + "): it starts " +
           fixedDecimals(p.gap, 1) + " cm away";
}

std::string strayPassesMessage(const std::string& fileName,
                               const std::vector<PassProblem>& problems) {
    std::string where;
    int count = 0;
    for (const PassProblem& p : problems) {
        // The separator depends on count still being 0 for the first pass named, so count is
        // raised only after the text is added.
        if (p.noCrossing) {
            where += std::string(count == 0 ? "" : "; ") + "track " + std::to_string(p.track + 1) +
                     ", element " + std::to_string(p.element);
            ++count;
        }
    }
    if (count == 0) {
        return {};
    }
    return fileName + ": " + std::to_string(count) +
           (count == 1 ? " second pass" : " second passes") +
           " over no crossing of the circuit, kept but not drawn: " + where + ".";
}

} // namespace pellorin
