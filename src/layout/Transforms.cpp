#include "layout/Transforms.h"

#include <algorithm>
#include <vector>

namespace pellorin {
namespace {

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
    const auto a = static_cast<std::size_t>(selection.activeTrack);
    auto& codes = document.trackCode[a];
    const int n = document.trackLast[a];
    std::reverse(codes.begin(), codes.begin() + (n + 1));
    for (int j = 0; j <= n; ++j) {
        flipDirection(codes[static_cast<std::size_t>(j)]);
    }
    return true;
}

const std::array<ModifyEntryInfo, modifyEntryCount>& modifyEntries() {
    static const std::array<ModifyEntryInfo, modifyEntryCount> entries{{
        {ModifyEntry::C160, "mnuC160", "C160 - standard straight", "C160", false},
        {ModifyEntry::C164, "mnuC164", "C164 - rough terrain", "C164", false},
        {ModifyEntry::C248, "mnuC248", "C248 - hump back bridge", "C248", false},
        {ModifyEntry::C8005, "mnuC8005", "C8005 - skid chicane", "C8005", false},
        {ModifyEntry::C8006, "mnuC8006", "C8006 - change over section", "C8006", false},
        {ModifyEntry::C8007, "mnuC8007", "C8007 - standard chicane", "C8007", false},
        {ModifyEntry::C8009, "mnuC8009", "C8009 - straight chicane extension", "C8009", false},
        {ModifyEntry::C159, "mnuC159", "C159 - half straight", "C159", false},
        {ModifyEntry::C277, "mnuC277", "C277 - lap counter", "C277", false},
        {ModifyEntry::C367, "mnuC367", "C367 - rev start section", "C367", false},
        {ModifyEntry::C151, "mnuC151", "C151 - standard curve 45°", "C151", true},
        {ModifyEntry::C8010, "mnuC8010", "C8010 - curved chicane extension", "C8010", true},
        {ModifyEntry::N10102, "mnuN10102", "10102 - standard straight", "N10102", false},
        {ModifyEntry::N10111, "mnuN10111", "10111 - change-over section", "N10111", false},
    }};
    return entries;
}

bool modifyTrack(Document& document, const Selection& selection, ModifyEntry entry) {
    if (!selection.editable()) {
        return false;
    }
    const int a = selection.activeTrack;
    const int k = selection.cursor(a);
    if (k < 0 || k > document.last(a)) {
        return false;
    }
    const ModifyEntryInfo& info = modifyEntries()[static_cast<std::size_t>(entry)];
    std::string& code = document.code(a, k);
    std::string replacement = info.code;
    if (info.keepsDirection) {
        replacement += (!code.empty() && code.back() == 'R') ? "R" : "L";
    }
    code = replacement;
    return true;
}

std::array<bool, modifyEntryCount> modifyTrackAvailability(std::string_view code) {
    using E = ModifyEntry;
    struct Group {
        std::vector<std::string_view> codes;
        std::vector<E> entries;
    };
    static const std::array<Group, 4> groups{{
        {{"C160", "C164", "C248", "C8005", "C8006", "C8007", "C8009"},
         {E::C160, E::C164, E::C248, E::C8005, E::C8006, E::C8007, E::C8009}},
        {{"C159", "C277", "C367"}, {E::C159, E::C277, E::C367}},
        {{"C151L", "C151R", "C8010L", "C8010R"}, {E::C151, E::C8010}},
        {{"N10102", "N10111"}, {E::N10102, E::N10111}},
    }};
    std::array<bool, modifyEntryCount> available{};
    for (const Group& g : groups) {
        if (std::find(g.codes.begin(), g.codes.end(), code) != g.codes.end()) {
            for (E e : g.entries) {
                available[static_cast<std::size_t>(e)] = true;
            }
        }
    }
    return available;
}

std::string trackSystemMenuCaption(bool nincoButtonsShown) {
    return nincoButtonsShown ? "Use Scalextric Track" : "Use Ninco Track";
}

} // namespace pellorin
