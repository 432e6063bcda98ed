// SPDX-License-Identifier: GPL-3.0-or-later
#include "driving/Elevation.h"

#include "driving/Gradients.h"
#include "driving/OverlapCheck.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace pellorin {

// Builds the profiles in two passes. The first walks each track's laid elements, adding up run
// lengths to place joints and ramps, and notes each element's middle. The second, made only when
// the outline index reports something raised, adds each pass-over to the upper track's profile,
// placed by those noted middles. Finally each profile's bridges are cut down to the closest one
// per upper element.
std::vector<TrackProfile> elevationProfiles(const PieceTable& table, const Document& document) {
    const OutlineIndex index(table, document);
    std::vector<TrackProfile> profiles;
    // The middle of each element along its track, by element number.
    std::array<std::vector<double>, trackCount> middles;
    for (int t = 0; t < trackCount; ++t) {
        const LaidTrack& laid = index.laid(t);
        if (laid.elements.empty()) {
            continue;
        }
        TrackProfile p;
        p.track = t;
        p.joints.push_back({0.0, document.height(t, -1), -1});
        p.highest = document.height(t, -1);
        double at = 0.0;
        auto& middle = middles[static_cast<std::size_t>(t)];
        // Indexed by element number, not by position in the laid list, because the pass-overs
        // below name elements by number. Numbers that never come up keep 0.
        middle.assign(static_cast<std::size_t>(std::max(0, document.last(t) + 1)), 0.0);
        for (const LaidElement& e : laid.elements) {
            const double run = runLength(e);
            if (e.index >= 0 && static_cast<std::size_t>(e.index) < middle.size()) {
                // Runs of 20 and 30 cm give middles at 10 and 35, with joints at 0, 20 and 50. If
                // a number comes up twice, the later middle stands.
                middle[static_cast<std::size_t>(e.index)] = at + run / 2.0;
            }
            const double from = at;
            at += run;
            p.joints.push_back({at, e.endHeight, e.index});
            p.highest = std::max(p.highest, e.endHeight);
            // Being laid is checked first, since the ramp reads the element's row. Level pieces
            // make no ramp.
            if (e.laid() && e.startHeight != e.endHeight) {
                const double percent = gradientPercent(e);
                const SystemInfo* system = table.system(e.row->system);
                p.ramps.push_back(
                    {e.index, from, at, percent,
                     system != nullptr && steeperThan(percent, system->gradientLimit)});
            }
        }
        p.length = at;
        profiles.push_back(std::move(p));
    }
    if (!index.raised()) {
        return profiles;
    }
    index.forEachPassOver(false, [&](const OutlineIndex::Entry& high,
                                     const OutlineIndex::Entry& low, const HeightGap& g) {
        // Tracks without elements have no profile, so a track number is no index into this list
        // and the profile has to be searched for.
        auto profile = std::find_if(profiles.begin(), profiles.end(),
                                    [&](const TrackProfile& p) { return p.track == high.track; });
        if (profile != profiles.end()) {
            profile->bridges.push_back({high.element,
                                        middles[static_cast<std::size_t>(high.track)]
                                               [static_cast<std::size_t>(high.element)],
                                        std::max(g.heightA, g.heightB), low.track, low.element,
                                        static_cast<float>(g.gap),
                                        g.gap >= std::max(high.clearance, low.clearance)});
        }
    });
    // One bridge per piece that passes over others: where it comes closest.
    for (TrackProfile& p : profiles) {
        // The order matters: unique keeps the first of each run of equal elements, so the smallest
        // clearance must come first. Clearances of 9 and 7 over element 4 leave the 7. The other
        // track and element settle ties, so the result does not depend on the order of the search.
        std::sort(p.bridges.begin(), p.bridges.end(),
                  [](const ProfileBridge& x, const ProfileBridge& y) {
                      return std::tie(x.element, x.clearance, x.otherTrack, x.otherElement) <
                             std::tie(y.element, y.clearance, y.otherTrack, y.otherElement);
                  });
        p.bridges.erase(std::unique(p.bridges.begin(), p.bridges.end(),
                                    [](const ProfileBridge& x, const ProfileBridge& y) {
                                        return x.element == y.element;
                                    }),
                        p.bridges.end());
    }
    return profiles;
}

} // namespace pellorin
