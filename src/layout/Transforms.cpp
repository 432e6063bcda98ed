// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Transforms.h"

#include "layout/Crossings.h"

#include <algorithm>
#include <vector>

namespace pellorin {
namespace {

// Codes ending in any other letter, and empty ones, pass unchanged.
void flipDirection(std::string& code) {
    if (code.empty()) {
        return;
    }
    if (code.back() == 'R') {
        code.back() = 'L';
    } else if (code.back() == 'L') {
        code.back() = 'R';
    }
}

} // namespace

bool mirrorTrack(Document& document, const Selection& selection) {
    if (!selection.editable()) {
        return false;
    }
    const auto a = static_cast<std::size_t>(selection.activeTrack);
    for (int e = 0; e <= document.trackLast[a]; ++e) {
        flipDirection(document.trackCode[a][static_cast<std::size_t>(e)]);
    }
    return true;
}

bool invertTrack(Document& document, const Selection& selection) {
    if (!selection.editable()) {
        return false;
    }
    const int a = selection.activeTrack;
    const auto t = static_cast<std::size_t>(a);
    const int n = document.last(a);
    // Each piece keeps the heights at its two ends, met the other way round:
    // the track now starts at the height it ended at.
    std::vector<float> joints;
    for (int j = -1; j <= n; ++j) {
        joints.push_back(document.height(a, j));
    }
    auto& codes = document.trackCode[t];
    std::reverse(codes.begin(), codes.begin() + (n + 1));
    auto& links = document.trackLink[t];
    std::reverse(links.begin(), links.begin() + (n + 1));
    // Run the other way, a track meets a crossing of its own at what was its
    // second pass first: that becomes the crossing, the other the pass.
    for (int j = 0; j <= n; ++j) {
        const std::int16_t mark = links[static_cast<std::size_t>(j)];
        if (mark >= 0) {
            continue;
        }
        for (int k = j + 1; k <= n; ++k) {
            if (links[static_cast<std::size_t>(k)] == -mark) {
                links[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(-mark);
                links[static_cast<std::size_t>(k)] = mark;
                break;
            }
        }
    }
    for (int j = -1; j <= n; ++j) {
        document.setHeight(a, j, joints[static_cast<std::size_t>(n - j)]);
    }
    for (int j = 0; j <= n; ++j) {
        flipDirection(codes[static_cast<std::size_t>(j)]);
    }
    return true;
}

std::vector<int> modifyTargets(const PieceTable& catalogue) {
    std::vector<int> targets;
    for (int i = 0; i < catalogue.pieceCount; ++i) {
        // A negative modifyOrder marks a row that is not offered.
        if (catalogue.entry(i).captions.modifyOrder >= 0) {
            targets.push_back(i);
        }
    }
    // Stable, so rows with equal modifyOrder keep their catalogue order.
    std::stable_sort(targets.begin(), targets.end(), [&](int a, int b) {
        return catalogue.entry(a).captions.modifyOrder < catalogue.entry(b).captions.modifyOrder;
    });
    return targets;
}

bool modifyTrack(const PieceTable& catalogue, Document& document, const Selection& selection,
                 int target) {
    if (!selection.editable() || target < 0 || target >= catalogue.pieceCount) {
        return false;
    }
    const int a = selection.activeTrack;
    const int k = selection.cursor(a);
    if (k < 0 || k > document.last(a)) {
        return false;
    }
    std::string& code = document.code(a, k);
    const PieceRecord& wanted = catalogue.entry(target);
    // Another piece is no crossing, or no pass over one, that this one was.
    if (const std::int16_t link = document.link(a, k); link != 0 && code != wanted.code) {
        document.setLink(a, k, 0);
        forgetPass(document, link);
    }
    if (wanted.shape.hand == Hand::None) {
        code = wanted.code;
        return true;
    }
    // A curve turns the way the element did; anything but a right-hand
    // element becomes a left-hand curve.
    const PieceRecord* before = catalogue.row(code);
    const bool right =
        before != nullptr ? before->shape.hand == Hand::Right : !code.empty() && code.back() == 'R';
    const int turned =
        catalogue.ofGroupWithHand(wanted.stockGroup, right ? Hand::Right : Hand::Left);
    code = catalogue.entry(turned < 0 ? target : turned).code;
    return true;
}

bool modifyAvailable(const PieceTable& catalogue, std::string_view code, int target) {
    const PieceRecord* selected = catalogue.row(code);
    // A code without a catalogue row has no size class to compare, so nothing is available for it.
    if (selected == nullptr || target < 0 || target >= catalogue.pieceCount) {
        return false;
    }
    const PieceRecord& wanted = catalogue.entry(target);
    return wanted.captions.modifyOrder >= 0 && wanted.sizeClass == selected->sizeClass;
}

} // namespace pellorin
