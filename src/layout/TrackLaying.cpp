// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/TrackLaying.h"

#include "catalogue/AngleMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace pellorin {

// Lays a track by walking a pen from its start pose: layTrack and layCodes both feed lay, which
// looks up each code, has layNext place the piece at the pen and moves the pen to its end. The
// previous row is carried along, since it decides which way a converter leads. When the walk ends,
// the start and the final pen give the closure that closedLoop judges.
double Closure::headingErrorDegrees() const {
    return std::abs(static_cast<double>(angleError)) * 180.0 / std::numbers::pi;
}

Closure closureBetween(const Pose& start, const Pose& end) {
    Closure c;
    c.gap = static_cast<float>(
        std::hypot(static_cast<double>(end.x) - start.x, static_cast<double>(end.y) - start.y));
    // The difference is wrapped so that a full turn counts as none: an end heading of 6.28 from a
    // start of 0 is an error of about -0.003, not 6.28.
    c.angleError = static_cast<float>(wrappedAngle(static_cast<double>(end.angle) - start.angle));
    return c;
}

// Without a previous piece a converter leads into its own system. That holds for the first element
// and also after an unknown code, which lay passes on as null.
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
    // An empty track, or one of unknown codes alone, ends exactly where it starts and would pass
    // the closure test, so one laid piece is required first.
    for (const LaidElement& e : elements) {
        if (e.laid()) {
            return closure.closes();
        }
    }
    return false;
}

LaidElement layNext(const PieceRecord* row, int index, const Pose& at, const PieceRecord* before,
                    bool pass) {
    LaidElement e;
    e.index = index;
    e.row = row;
    e.pass = pass && row != nullptr && row->shape.crossing();
    // These values stand for an unknown code: it starts and ends at the pen, so the next piece
    // joins on as if it were absent.
    e.start = at;
    e.end = at;
    e.labelX = at.x;
    e.labelY = at.y;
    if (row == nullptr) {
        return e;
    }
    e.reversed = leadsBack(*row, before);
    e.closesChicane = before != nullptr && before->leavesLanesNarrowed;
    const PieceShape& shape = e.shape();
    const PieceCorners k = cornersOf(shape, at, e.reversed);
    e.end = {static_cast<float>(k.p2.x), static_cast<float>(k.p2.y),
             poseAfter(shape, at, e.reversed).angle};
    e.labelX = k.labelX;
    e.labelY = k.labelY;
    return e;
}

namespace {

// A second pass is laid along its crossing's second path when the circuit
// has that crossing; one that names none is passed over as an unknown code.
template <typename CodeAt, typename HeightAt, typename PassAt>
LaidTrack lay(const PieceTable& catalogue, int count, const Pose& start, const PieceRecord* before,
              CodeAt codeAt, HeightAt heightAt, PassAt passAt) {
    LaidTrack laid;
    laid.start = start;
    laid.elements.reserve(static_cast<std::size_t>(count));
    Pose pen = start;
    for (int i = 0; i < count; ++i) {
        const PieceRecord* row = catalogue.row(codeAt(i));
        // An empty optional means a second pass that names no crossing; its row is dropped and it
        // is handled like an unknown code. False is an ordinary piece.
        const std::optional<bool> pass = passAt(i, row);
        if (!pass) {
            row = nullptr;
        }
        LaidElement e = layNext(row, i, pen, before, pass.value_or(false));
        // Element i lies between joints i - 1 and i, so the first element asks heightAt for -1.
        e.startHeight = heightAt(i - 1);
        e.endHeight = heightAt(i);
        if (e.laid()) {
            pen = e.end;
        } else {
            // A code no system has keeps the last piece's number anchor.
            if (!laid.elements.empty()) {
                // The previous element may itself have copied its anchor, so a run of unknown
                // codes shares that of the last laid piece.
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
    // The marks of the crossings a second pass may name, only looked for
    // where the track has a pass.
    std::vector<std::int16_t> marks;
    const auto& links = document.trackLink[t];
    // The search stops at the track's last element, so links stored beyond it are ignored; an
    // empty track gives an empty range.
    if (std::any_of(links.begin(), links.begin() + (document.last(track) + 1),
                    [](std::int16_t l) { return l < 0; })) {
        // All tracks are searched, because the crossing that a pass names may lie on another
        // track.
        for (int u = 0; u < trackCount; ++u) {
            for (int i = 0; i <= document.last(u); ++i) {
                const PieceRecord* r =
                    document.link(u, i) > 0 ? catalogue.row(document.code(u, i)) : nullptr;
                if (r != nullptr && r->shape.crossing()) {
                    marks.push_back(document.link(u, i));
                }
            }
        }
    }
    return lay(
        catalogue, document.last(track) + 1, start, nullptr,
        [&](int i) -> const std::string& { return document.code(track, i); },
        [&](int i) { return document.height(track, i); },
        [&](int i, const PieceRecord* row) -> std::optional<bool> {
            // A pass carries the negated mark of its crossing: link -4 is laid as a pass only if
            // its own row is a crossing and 4 is among the marks.
            const std::int16_t link = document.link(track, i);
            if (link >= 0) {
                return false;
            }
            if (row == nullptr || !row->shape.crossing() ||
                std::find(marks.begin(), marks.end(), static_cast<std::int16_t>(-link)) ==
                    marks.end()) {
                return std::nullopt;
            }
            return true;
        });
}

LaidTrack layCodes(const PieceTable& catalogue, const std::vector<std::string>& codes,
                   const Pose& start, std::string_view previous) {
    // Bare codes carry no heights or links, so each element lies at height 0 and none is a second
    // pass.
    return lay(
        catalogue, static_cast<int>(codes.size()), start, catalogue.row(previous),
        [&](int i) -> const std::string& { return codes[static_cast<std::size_t>(i)]; },
        [](int) { return 0.0F; }, [](int, const PieceRecord*) { return std::optional(false); });
}

} // namespace pellorin
