// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/UnknownCodes.h"

namespace pellorin {
namespace {

// A message box lays out all of its text, which for a code of megabytes
// takes minutes: the notice names a few codes, each cut short.
constexpr std::size_t listedAtMost = 5;
constexpr std::size_t shownCodeBytes = 40;

} // namespace

// The size check guarantees that code[end] exists. That is the first byte left out: while it is a
// UTF-8 continuation byte the cut would split a character, so it moves back. A three-byte
// character at bytes 39 to 41 makes the cut fall at 39. The dots come on top of the 40 bytes.
std::string shownCode(const std::string& code) {
    if (code.size() <= shownCodeBytes) {
        return code;
    }
    std::size_t end = shownCodeBytes;
    while (end > 0 && (static_cast<unsigned char>(code[end]) & 0xC0U) == 0x80U) {
        --end;
    }
    return code.substr(0, end) + "...";
}

std::vector<UnknownCode> unknownCodes(const PieceTable& catalogue, const Document& document) {
    std::vector<UnknownCode> found;
    for (int t = 0; t < trackCount; ++t) {
        // last() is itself an element's index, hence the <=. The result is ordered by track, then
        // element, and a code used twice is listed twice.
        for (int i = 0; i <= document.last(t); ++i) {
            const std::string& code = document.code(t, i);
            if (catalogue.find(code) < 0) {
                found.push_back({t, i, code});
            }
        }
    }
    return found;
}

std::string unknownCodesMessage(const std::string& fileName,
                                const std::vector<UnknownCode>& unknown) {
    if (unknown.empty()) {
        return {};
    }
    const std::size_t n = unknown.size();
    std::string text = fileName + ": " + std::to_string(n) + " piece code" + (n == 1 ? "" : "s") +
                       " not in any installed track system, kept but not drawn: ";
    for (std::size_t i = 0; i < n && i < listedAtMost; ++i) {
        const UnknownCode& u = unknown[i];
        // Tracks are stored from 0 but named from 1; element numbers are shown as stored.
        text += (i == 0 ? "" : ", ") + shownCode(u.code) + " (track " +
                std::to_string(u.track + 1) + ", element " + std::to_string(u.element) + ")";
    }
    // The count in front covers all of them: with 7 unknown, five are listed and " and 2 more"
    // follows.
    if (n > listedAtMost) {
        text += " and " + std::to_string(n - listedAtMost) + " more";
    }
    return text + ".";
}

} // namespace pellorin
