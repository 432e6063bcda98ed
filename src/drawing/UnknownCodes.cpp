#include "drawing/UnknownCodes.h"

namespace pellorin {
namespace {

constexpr std::size_t listedAtMost = 10;

} // namespace

std::vector<UnknownCode> unknownCodes(const PieceTable& catalogue, const Document& document) {
    std::vector<UnknownCode> found;
    for (int t = 0; t < trackCount; ++t) {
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
    std::string text = fileName + ": " + std::to_string(n) + " unknown piece code" +
                       (n == 1 ? "" : "s") + " kept but not drawn: ";
    for (std::size_t i = 0; i < n && i < listedAtMost; ++i) {
        const UnknownCode& u = unknown[i];
        text += (i == 0 ? "" : ", ") + u.code + " (track " + std::to_string(u.track + 1) +
                ", element " + std::to_string(u.element) + ")";
    }
    if (n > listedAtMost) {
        text += " and " + std::to_string(n - listedAtMost) + " more";
    }
    return text + ".";
}

} // namespace pellorin
