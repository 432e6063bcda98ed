#include "layout/TrackLaying.h"

#include "catalogue/AngleMath.h"

#include <cmath>
#include <numbers>

namespace pellorin {

double Closure::headingErrorDegrees() const {
    return std::abs(static_cast<double>(angleError)) * 180.0 / std::numbers::pi;
}

Closure closureBetween(const Pose& start, const Pose& end) {
    Closure c;
    c.gap = static_cast<float>(
        std::hypot(static_cast<double>(end.x) - start.x, static_cast<double>(end.y) - start.y));
    c.angleError = static_cast<float>(wrappedAngle(static_cast<double>(end.angle) - start.angle));
    return c;
}

bool leadsBack(const PieceRecord& row, const PieceRecord* previous) {
    return row.converter && previous != nullptr && previous->system == row.system;
}

SystemId systemAfter(const PieceRecord& row, const PieceRecord* previous) {
    if (leadsBack(row, previous) && row.converterTo != noSystem) {
        return row.converterTo;
    }
    return row.system;
}

SystemId systemOfSelected(const PieceRecord& row, const PieceRecord* previous) {
    if (row.converter && previous != nullptr && previous->system != row.system) {
        return previous->system;
    }
    return row.system;
}

bool LaidTrack::closedLoop() const {
    for (const LaidElement& e : elements) {
        if (e.laid()) {
            return closure.closes();
        }
    }
    return false;
}

LaidElement layNext(const PieceRecord* row, int index, const Pose& at, const PieceRecord* before) {
    LaidElement e;
    e.index = index;
    e.row = row;
    e.start = at;
    e.end = at;
    e.labelX = at.x;
    e.labelY = at.y;
    if (row == nullptr) {
        return e;
    }
    e.reversed = leadsBack(*row, before);
    e.closesChicane = before != nullptr && before->leavesLanesNarrowed;
    const PieceCorners k = cornersOf(row->shape, at, e.reversed);
    e.end = {static_cast<float>(k.p2.x), static_cast<float>(k.p2.y),
             poseAfter(row->shape, at, e.reversed).angle};
    e.labelX = k.labelX;
    e.labelY = k.labelY;
    return e;
}

namespace {

template <typename CodeAt, typename HeightAt>
LaidTrack lay(const PieceTable& catalogue, int count, const Pose& start, const PieceRecord* before,
              CodeAt codeAt, HeightAt heightAt) {
    LaidTrack laid;
    laid.start = start;
    laid.elements.reserve(static_cast<std::size_t>(count));
    Pose pen = start;
    for (int i = 0; i < count; ++i) {
        const PieceRecord* row = catalogue.row(codeAt(i));
        LaidElement e = layNext(row, i, pen, before);
        e.startHeight = heightAt(i - 1);
        e.endHeight = heightAt(i);
        if (e.laid()) {
            pen = e.end;
        } else {
            // A code no system has keeps the last piece's number anchor.
            if (!laid.elements.empty()) {
                e.labelX = laid.elements.back().labelX;
                e.labelY = laid.elements.back().labelY;
            }
        }
        laid.elements.push_back(e);
        before = row;
    }
    laid.end = pen;
    laid.closure = closureBetween(laid.start, laid.end);
    return laid;
}

} // namespace

LaidTrack layTrack(const PieceTable& catalogue, const Document& document, int track) {
    if (track < 0 || track >= trackCount) {
        return {};
    }
    const auto t = static_cast<std::size_t>(track);
    const Pose start{document.startX[t], document.startY[t], document.startAngle[t]};
    return lay(
        catalogue, document.last(track) + 1, start, nullptr,
        [&](int i) -> const std::string& { return document.code(track, i); },
        [&](int i) { return document.height(track, i); });
}

LaidTrack layCodes(const PieceTable& catalogue, const std::vector<std::string>& codes,
                   const Pose& start, std::string_view previous) {
    return lay(
        catalogue, static_cast<int>(codes.size()), start, catalogue.row(previous),
        [&](int i) -> const std::string& { return codes[static_cast<std::size_t>(i)]; },
        [](int) { return 0.0F; });
}

} // namespace pellorin
