#include "bom/DesignChecks.h"

#include "bom/Tally.h"
#include "driving/LaidPiece.h"
#include "layout/Availability.h"
#include "layout/Colors.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pellorin {
namespace {

using Icon = DesignWarning::Icon;

std::string numbered(const char* text, int track) {
    return text + std::to_string(track + 1) + " !";
}

bool isNinco(std::string_view code) {
    return code.starts_with('N');
}

void checkChangeOvers(const PieceTable& table, const Tally& tally, std::vector<DesignWarning>& out,
                      int track) {
    int changeOvers = 0;
    for (std::size_t k = 0; k < tally.rows().size(); ++k) {
        if (table.entry(tally.headOf(static_cast<int>(k))).changeOver) {
            changeOvers += tally.rows()[k].count;
        }
    }
    if (changeOvers % 2 != 0) {
        out.push_back(
            {Icon::Exclamation,
             numbered("You have used an uneven number of change-over sections for track", track)});
    }
}

// Each C8007 that opens a chicane pairs with the next C8007; only extensions
// may lie between them. A C8007 in the last two places opens none.
void checkChicanes(const Document& d, std::vector<DesignWarning>& out, int track) {
    const int last = d.last(track);
    for (int e = 0; e <= last; ++e) {
        if (d.code(track, e) != "C8007" || e + 1 >= last) {
            continue;
        }
        for (++e; e <= last && d.code(track, e) != "C8007"; ++e) {
            const std::string& code = d.code(track, e);
            if (code != "C8009" && code != "C8010L" && code != "C8010R") {
                out.push_back(
                    {Icon::Exclamation, numbered("Check your chicane design for track", track)});
            }
        }
    }
}

// The track is a loop: the first element follows the last.
void checkTrackSystems(const Document& d, std::vector<DesignWarning>& out, int track) {
    const int last = d.last(track);
    for (int e = 0; e <= last; ++e) {
        const std::string& code = d.code(track, e);
        const std::string& before = d.code(track, e == 0 ? last : e - 1);
        const bool intoNinco = isNinco(code) && code != "N10110" && !isNinco(before);
        const bool outOfNinco = code.starts_with('C') && isNinco(before) && before != "N10110";
        if (intoNinco || outOfNinco) {
            out.push_back(
                {Icon::Exclamation, numbered("Check your Ninco track design for track", track)});
            return;
        }
    }
}

int freeOf(const PieceTable& table, const Availability& a, std::string_view name) {
    for (int j = 0; j < table.pieceCount; ++j) {
        if (table.isGroupHead(j) && stockGroupName(table.entry(j).code) == name) {
            return table.entry(j).ownedCount - a.usedCount[static_cast<std::size_t>(j)];
        }
    }
    return 0;
}

struct UnusedSpecials {
    std::string_view plain;
    std::vector<std::string_view> specials;
    const char* text;
};

} // namespace

int dspMall(const PieceTable& table, const Document& document, std::string_view name) {
    return freeOf(table, availability(table, document, Colors{}), name);
}

std::vector<DesignWarning> designWarnings(const PieceTable& table, const Document& document) {
    std::vector<DesignWarning> out = pieceWarnings(table, document);
    for (DesignWarning& open : openTrackWarnings(table, document)) {
        out.push_back(std::move(open));
    }
    if (auto overlaps = overlapWarning(findOverlaps(table, document))) {
        out.push_back(std::move(*overlaps));
    }
    return out;
}

std::vector<DesignWarning> pieceWarnings(const PieceTable& table, const Document& document) {
    std::vector<DesignWarning> out;
    Tally tally(table);
    for (int t = 0; t < trackCount; ++t) {
        tally.zeroIt();
        tally.addTrack(document, t);
        checkChangeOvers(table, tally, out, t);
        checkChicanes(document, out, t);
        checkTrackSystems(document, out, t);
    }
    // The pieces placed in all three tracks are what the availability
    // marking counts.
    const Availability a = availability(table, document, Colors{});
    const std::array<UnusedSpecials, 4> checks{{
        {"C159", {"C277", "C367"}, "You have not used all your half straight sized special track"},
        {"C160",
         {"C164", "C248", "C8005", "C8006", "C8007", "C8009"},
         "You have not used all your standard straight sized special track"},
        {"C151", {"C8010"}, "You have not used all your standard curve sized special track"},
        {"N10102", {"N10111"}, "You have not used all your Ninco change-over sections"},
    }};
    for (const UnusedSpecials& c : checks) {
        const bool unused = std::any_of(c.specials.begin(), c.specials.end(),
                                        [&](auto name) { return freeOf(table, a, name) > 0; });
        if (freeOf(table, a, c.plain) < 0 && unused) {
            out.push_back({Icon::Information, c.text});
        }
    }
    return out;
}

std::vector<DesignWarning> openTrackWarnings(const PieceTable& table, const Document& document) {
    std::vector<DesignWarning> out;
    for (int t = 0; t < trackCount; ++t) {
        if (document.last(t) < 0) {
            continue;
        }
        const LaidTrack laid = layTrack(table, document, t);
        if (!laid.closed) {
            const double gap = std::hypot(static_cast<double>(laid.end.x - laid.start.x),
                                          static_cast<double>(laid.end.y - laid.start.y));
            out.push_back({Icon::Exclamation, openTrackText(t, gap)});
        }
    }
    return out;
}

std::string openTrackText(int track, double gapCentimetres) {
    return "Track " + std::to_string(track + 1) + " does not close: its end is " +
           fixedDecimals(gapCentimetres, 1) + " cm from its start.";
}

std::optional<DesignWarning> overlapWarning(const OverlapReport& report) {
    if (report.overlaps.empty()) {
        return std::nullopt;
    }
    std::string text = "These pieces overlap, so the track cannot be built as planned:";
    const std::size_t shown = std::min(report.overlaps.size(), overlapListed);
    for (std::size_t k = 0; k < shown; ++k) {
        text += "\n" + overlapText(report.overlaps[k]);
    }
    if (report.truncated) {
        text += "\nand more.";
    } else if (report.overlaps.size() > shown) {
        text += "\nand " + std::to_string(report.overlaps.size() - shown) + " more.";
    }
    return DesignWarning{Icon::Exclamation, text};
}

} // namespace pellorin
