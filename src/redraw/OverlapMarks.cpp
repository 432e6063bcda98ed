#include "redraw/OverlapMarks.h"

#include <set>
#include <utility>

namespace pellorin {
namespace {

void edge(Surface& surface, const OutlinePoint& a, const OutlinePoint& b) {
    surface.line(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                 static_cast<float>(b.y), overlapColor);
}

// The boundary of the parts: both long sides of each, the start edge of the
// first and the far edge of the last.
void outline(Surface& surface, const PieceOutline& o) {
    if (o.parts.empty()) {
        return;
    }
    edge(surface, o.parts.front()[3], o.parts.front()[0]);
    for (const OutlineQuad& q : o.parts) {
        edge(surface, q[0], q[1]);
        edge(surface, q[2], q[3]);
    }
    edge(surface, o.parts.back()[1], o.parts.back()[2]);
}

} // namespace

void drawOverlapMarks(const State& state, const OverlapReport& report, Surface& surface) {
    drawOverlapMarks(markedOutlines(state.catalogue, state.document, report), surface);
}

std::vector<PieceOutline> markedOutlines(const PieceTable& table, const Document& document,
                                         const OverlapReport& report) {
    return report.overlaps.empty() ? std::vector<PieceOutline>{}
                                   : markedOutlines(OutlineIndex(table, document), report);
}

std::vector<PieceOutline> markedOutlines(const OutlineIndex& index, const OverlapReport& report) {
    std::vector<PieceOutline> outlines;
    if (report.overlaps.empty()) {
        return outlines;
    }
    std::set<std::pair<int, int>> marked;
    for (const Overlap& o : report.overlaps) {
        marked.emplace(o.track, o.element);
        marked.emplace(o.otherTrack, o.otherElement);
    }
    // The entries are in the order of track and element, as the marks are drawn.
    for (const OutlineIndex::Entry& e : index.entries()) {
        if (marked.contains({e.track, e.element})) {
            outlines.push_back(e.outline);
        }
    }
    return outlines;
}

void drawOverlapMarks(const std::vector<PieceOutline>& marked, Surface& surface) {
    for (const PieceOutline& o : marked) {
        outline(surface, o);
    }
}

} // namespace pellorin
