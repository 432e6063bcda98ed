// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/SystemLibrary.h"
#include "layout/State.h"
#include "layout/TrackEditing.h"
#include "storage/SystemFiles.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace pellorin::test {

// The track systems shipped in systems/, as the program loads them.
inline std::shared_ptr<const SystemLibrary> shippedSystems() {
    static const auto library =
        loadSystemLibrary({{PELLORIN_SOURCE_DIR "/systems", SystemOrigin::Installed}});
    return library;
}

// A state planning with the shipped systems, each in its own geometry or in
// the variants chosen.
inline std::unique_ptr<State> shippedState(const VariantChoices& variants = {}) {
    auto s = std::make_unique<State>();
    s->systems = shippedSystems();
    s->variants = variants;
    s->catalogue = s->systems->build(variants);
    initialiseTracks(s->document, s->session.selection);
    return s;
}

inline void layCodes(State& s, int track, const std::vector<std::string>& codes, float x = 0.0F,
                     float y = 0.0F, float angle = 0.0F) {
    const auto t = static_cast<std::size_t>(track);
    s.document.startX[t] = x;
    s.document.startY[t] = y;
    s.document.startAngle[t] = angle;
    s.session.selection.activeTrack = static_cast<std::int16_t>(track);
    for (const std::string& code : codes) {
        addPiece(s.document, s.session.selection, code);
    }
}

// A system's standard oval: its first plain curve, turning left, round a
// full circle, split by its longest plain straight on either side.
inline std::vector<std::string> standardOval(const PieceTable& catalogue, SystemId system) {
    std::string curve;
    std::string straight;
    float longest = 0.0F;
    double sweep = 0.0;
    for (const int i : plainPieces(catalogue, system)) {
        const PieceRecord& row = catalogue.entry(i);
        if (row.shape.kind == ShapeKind::Curve && row.shape.hand == Hand::Left && curve.empty()) {
            curve = row.code;
            sweep = row.shape.sweep;
        } else if (row.shape.kind == ShapeKind::Straight && row.shape.length > longest) {
            straight = row.code;
            longest = row.shape.length;
        }
    }
    const int half = static_cast<int>(std::lround(std::numbers::pi / sweep));
    std::vector<std::string> codes{straight};
    codes.insert(codes.end(), static_cast<std::size_t>(half), curve);
    codes.push_back(straight);
    codes.insert(codes.end(), static_cast<std::size_t>(half), curve);
    return codes;
}

// A figure of eight of Scalextric Sport pieces over the crossroads: a loop
// to the right from the crossing back over its second path, then a loop to
// the left back to its start.
inline std::vector<std::string> figureOfEight() {
    const std::vector<std::string> four(4, "C8236");
    std::vector<std::string> codes{"C8210"};
    for (const char* hand : {"R", "L"}) {
        const std::string quarter = std::string("C8201") + hand;
        codes.insert(codes.end(), four.begin(), four.end());
        codes.insert(codes.end(), {quarter, "C8205", quarter, "C8205", quarter});
        codes.insert(codes.end(), four.begin(), four.end());
        if (*hand == 'R') {
            codes.push_back("C8210");
        }
    }
    return codes;
}

} // namespace pellorin::test
