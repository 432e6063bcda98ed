// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"
#include "layout/TrackLaying.h"

#include <optional>
#include <string>
#include <vector>

namespace pellorin {

// A crossing laid on the plan, and where a track enters its second path.
struct LaidCrossing {
    int track = 0;
    int element = 0;
    std::int16_t mark = 0; // 0 while no track runs over it again
    bool passed = false;   // a second pass names its mark
    // The second path's two ends, each as the pose a track enters it from.
    Pose entry[2];
};

// Every crossing of the laid tracks, in the order of track and element.
std::vector<LaidCrossing> laidCrossings(const PieceTable& catalogue, const Document& document,
                                        const std::array<LaidTrack, trackCount>& laid);

// Which end of a crossing's second path a pen at `pen` enters by, within
// the closure rule's tolerance, or nothing.
std::optional<int> entryAt(const LaidCrossing& crossing, const Pose& pen);

// Makes each crossing element of `track` from element `from` on that a
// track enters at the second path of a crossing not yet run over again
// (one laid before it on its own track, or on another) the second pass over
// it: the crossing gets a mark, where it has none, and the element its
// negation. Returns whether any element became a pass.
bool linkCrossingPasses(const PieceTable& catalogue, Document& document, int track, int from = 0);

// After an element of that link was taken out: its crossing, where it was
// a second pass, is left without a mark when no other pass names it.
void forgetPass(Document& document, std::int16_t link);

// A second pass that cannot be laid as one: it names no crossing of the
// circuit (kept, and passed over as an unknown element), or it does not
// enter its crossing's second path within the closure rule's tolerance.
struct PassProblem {
    int track = 0;
    int element = 0;
    bool noCrossing = false;
    float gap = 0.0F; // cm from where it should start, when it has its crossing

    bool operator==(const PassProblem&) const = default;
};
std::vector<PassProblem> passProblems(const PieceTable& catalogue, const Document& document);
// "Track 2: element 7 runs over no crossing of the circuit, kept but not drawn" /
// "Track 1: element 12 does not lie on the second path of its crossing (track 1 element 3):
// it starts 1.4 cm away"
std::string passProblemText(const PassProblem& problem, const Document& document);

// "eight.pellorin: 2 second passes over no crossing of the circuit, kept but
// not drawn: track 1, element 9; track 2, element 4." for the passes that
// name no crossing; empty when there is none.
std::string strayPassesMessage(const std::string& fileName,
                               const std::vector<PassProblem>& problems);

} // namespace pellorin
