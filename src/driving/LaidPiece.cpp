/*
 * Walks a track's codes from its start pose, handing each piece the pose where the one before it
 * ended, and then judges whether the end meets the start. A track number out of range gives an
 * empty, open result.
 */
#include "driving/LaidPiece.h"

#include "catalogue/AngleMath.h"

#include <cmath>
#include <numbers>

namespace pellorin {
namespace {

// The window's closure rule, with its 32-bit gap and heading error.
constexpr float loopGap = 0.5F;            // cm
constexpr double loopHeadingDegrees = 1.0; // degrees

} // namespace

bool laidReversed(const PieceTable& table, const PieceRecord& row, std::string_view previous) {
    // An empty previous code never reverses a piece, so a converter that opens a track is laid
    // forwards.
    return row.converter && !previous.empty() && systemOfCode(table, previous) == row.trackSystem();
}

LaidTrack layTrack(const PieceTable& table, const Document& document, int track) {
    LaidTrack laid;
    if (track < 0 || track >= trackCount) {
        return laid;
    }
    const auto t = static_cast<std::size_t>(track);
    Pose pen{document.startX[t], document.startY[t], document.startAngle[t]};
    laid.start = pen;
    const int last = document.last(track);
    laid.pieces.reserve(static_cast<std::size_t>(last + 1));
    for (int i = 0; i <= last; ++i) {
        const PieceRecord* row = table.row(document.code(track, i));
        if (row == nullptr) {
            // The pen stays put, but i still counts, so element keeps the document's numbering
            // even where pieces has gaps.
            continue;
        }
        LaidPiece p;
        p.track = track;
        p.element = i;
        p.row = row;
        p.start = pen;
        p.reversed = laidReversed(table, *row, i > 0 ? document.code(track, i - 1) : "");
        pen = poseAfter(row->shape, pen, p.reversed);
        laid.pieces.push_back(p);
    }
    laid.end = pen;
    const auto gap = static_cast<float>(std::hypot(static_cast<double>(laid.end.x) - laid.start.x,
                                                   static_cast<double>(laid.end.y) - laid.start.y));
    const auto error =
        static_cast<float>(wrappedAngle(static_cast<double>(laid.end.angle) - laid.start.angle));
    const double heading = std::abs(static_cast<double>(error)) * 180.0 / std::numbers::pi;
    // An empty track ends exactly where it starts and would pass both limits, hence the check for
    // pieces. Both limits are strict: a gap of exactly 0.5 cm is open.
    laid.closed = !laid.pieces.empty() && gap < loopGap && heading < loopHeadingDegrees;
    return laid;
}

} // namespace pellorin
