// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/ElevationPicture.h"

#include "drawing/DashedSurface.h"
#include "drawing/Surface.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <cmath>

namespace pellorin {
namespace {

// Draws elevation profiles onto a surface measured in millimetres. drawElevation first takes the
// greatest length and height over all profiles, then gives each profile a band whose x and y
// mappings share those two scales, and draws axes, joints, ramps and bridges into it in that
// order. Text goes through label, which sets colour and size on each call, so no label depends on
// the one before.
constexpr Rgb black = rgb(0, 0, 0);
constexpr Rgb grey = rgb(150, 150, 150);
constexpr Rgb darkGrey = rgb(70, 70, 70);
constexpr Rgb red = rgb(200, 0, 0);
constexpr Rgb green = rgb(0, 130, 0);
// Labels of one kind closer than this along the track would run into each
// other; the later ones are left out (a long track shows every few numbers).
constexpr float numberSpacing = 4.0F;   // mm
constexpr float gradientSpacing = 9.0F; // mm
// A band taller than this would stretch the heights past reading.
constexpr float tallestBand = 100.0F; // mm
constexpr float smallText = 6.0F;     // points
constexpr float smallLine = 2.6F;     // mm, a line of it
// Liberation Sans averages about half an em a character.
float smallTextWidth(const std::string& text) {
    // Points become millimetres by 25.4 / 72: ten characters take 10 * 0.55 * 6 * 25.4 / 72, about
    // 11.6 mm.
    return static_cast<float>(text.size()) * 0.55F * smallText * 25.4F / 72.0F;
}

std::string inUnit(double cm, const ElevationLook& look) {
    // A factor of zero or less counts as 1, which keeps the division defined. With 2.54, 30 cm
    // gives 11.81 and is shown as 11.8.
    const double shown = cm / static_cast<double>(look.unitFactor > 0.0F ? look.unitFactor : 1.0F);
    return plainNumber(std::round(shown * 10.0) / 10.0) + " " + look.unit;
}

void label(Surface& surface, float x, float y, float points, Rgb colour, const std::string& text) {
    surface.setTextColor(colour);
    surface.setFontSize(points);
    surface.point(x, y);
    surface.text(text);
}

// The height of a profile at a distance along it, between its joints.
double heightAt(const TrackProfile& p, double at) {
    // Takes the first joint at or past the distance and interpolates from the one before, so
    // joints must be in ascending order. Between height 0 at 10 and height 4 at 30, distance 15
    // gives 4 * 5 / 20 = 1.
    for (std::size_t i = 1; i < p.joints.size(); ++i) {
        if (p.joints[i].at >= at) {
            const ProfileJoint& a = p.joints[i - 1];
            const ProfileJoint& b = p.joints[i];
            const double span = b.at - a.at;
            // Two joints at the same distance would divide by zero; the later one's height is
            // used.
            return span > 0.0 ? a.height + (b.height - a.height) * (at - a.at) / span
                              : static_cast<double>(b.height);
        }
    }
    // Past the last joint its height holds. The profile must have at least one joint, since back()
    // needs one.
    return static_cast<double>(p.joints.back().height);
}

} // namespace

ElevationLook elevationLook(const ViewState& view) {
    ElevationLook look;
    look.unitFactor = view.unitFactor > 0.0F ? view.unitFactor : 1.0F;
    // The name follows unitMode while the number follows unitFactor, so a label is right only
    // while the view keeps the two in step.
    look.unit = view.unitMode != 0 ? "in" : "cm";
    return look;
}

std::string clearanceLabel(const ProfileBridge& bridge, const ElevationLook& look) {
    return inUnit(bridge.clearance, look) + " clear over track " +
           std::to_string(bridge.otherTrack + 1) + " element " +
           std::to_string(bridge.otherElement) + (bridge.enough ? "" : ", too little");
}

void drawElevation(Surface& surface, float width, float height,
                   const std::vector<TrackProfile>& profiles, const ElevationLook& look) {
    surface.scale(0.0F, 0.0F, width, height);
    if (profiles.empty()) {
        label(surface, width / 2.0F - 15.0F, height / 2.0F, 10.0F, black, "No track has pieces.");
        return;
    }
    // Starting both at 1 keeps the divisors of x and y above zero when the profiles are flat or
    // have no length.
    double longest = 1.0;
    float highest = 1.0F;
    for (const TrackProfile& p : profiles) {
        longest = std::max(longest, p.length);
        highest = std::max(highest, p.highest);
    }
    // Three profiles on 240 mm get 80 mm each; a single one stops at 100 mm and leaves the rest
    // blank.
    const float band = std::min(tallestBand, height / static_cast<float>(profiles.size()));
    const float left = 18.0F;
    const float plotWidth = std::max(1.0F, width - 4.0F - left);
    for (std::size_t k = 0; k < profiles.size(); ++k) {
        const TrackProfile& p = profiles[k];
        const float top = band * static_cast<float>(k);
        // The 8 mm under the base line hold the element numbers, and the 14 mm at the top the two
        // heading lines. A band of 50 mm leaves 28 mm for the heights.
        const float base = top + band - 8.0F;
        const float plotHeight = std::max(1.0F, base - (top + 14.0F));
        const auto x = [&](double at) {
            return left + static_cast<float>(at / longest) * plotWidth;
        };
        const auto y = [&](double h) {
            // Paper y grows downwards, so a greater height is subtracted from the base.
            return base - static_cast<float>(h / static_cast<double>(highest)) * plotHeight;
        };
        const Rgb colour = look.trackColors[static_cast<std::size_t>(p.track) % 3];

        label(surface, 0.0F, top + 1.0F, 10.0F, colour, "Track " + std::to_string(p.track + 1));
        label(surface, 0.0F, top + 6.0F, 7.0F, black,
              inUnit(p.length, look) + " long, highest " + inUnit(p.highest, look));
        // The table, and the height scale at the left.
        surface.line(left, base, left + plotWidth, base, grey);
        surface.line(left, base, left, y(highest), grey);
        label(surface, 1.0F, base - 2.5F, smallText, darkGrey, inUnit(0.0, look));
        label(surface, 1.0F, y(highest) - 1.2F, smallText, darkGrey, inUnit(highest, look));

        // One spacing left of the paper's edge, so the first numbered joint passes the test below.
        float numbered = -numberSpacing;
        for (std::size_t i = 0; i < p.joints.size(); ++i) {
            const ProfileJoint& j = p.joints[i];
            if (i > 0) {
                const ProfileJoint& before = p.joints[i - 1];
                surface.line(x(before.at), y(before.height), x(j.at), y(j.height), colour);
            }
            surface.line(x(j.at), y(j.height) - 0.8F, x(j.at), y(j.height) + 0.8F, colour);
            // A joint with a negative element keeps its tick but gets no number.
            if (j.element >= 0 && x(j.at) - numbered >= numberSpacing) {
                numbered = x(j.at);
                label(surface, x(j.at) - 1.0F, base + 1.0F, smallText, darkGrey,
                      std::to_string(j.element));
            }
        }
        float graded = -gradientSpacing;
        std::string lastGradient;
        for (const ProfileRamp& r : p.ramps) {
            const double mid = (r.from + r.to) / 2.0;
            const std::string text = plainNumber(std::round(r.percent * 10.0) / 10.0) + " %";
            // An even ramp over several pieces says its gradient once in a while.
            if (text == lastGradient && x(mid) - graded < gradientSpacing && !r.steep) {
                // graded stays at the last label drawn, so skipped ramps add up: equal gradients
                // centred at 20, 25 and 30 mm are labelled at 20 and 30. A changed or steep
                // gradient is labelled however close it is.
                continue;
            }
            graded = x(mid);
            lastGradient = text;
            label(surface, x(mid) - 3.0F, y(heightAt(p, mid)) - 4.5F, smallText,
                  r.steep ? red : darkGrey, text);
        }
        // Bridges side by side label on lines of their own, each label on
        // the first line that is free where it starts.
        std::vector<float> lineEnds;
        for (const ProfileBridge& b : p.bridges) {
            const Rgb ink = b.enough ? green : red;
            // Clearance is measured down from the track, so the dashed line ends at this height.
            const double under = static_cast<double>(b.height) - b.clearance;
            DashedSurface dashed(surface, ink, 1.0F, 0.7F);
            dashed.line(x(b.at), y(b.height), x(b.at), y(under), ink);
            const std::string text = clearanceLabel(b, look);
            const float from = x(b.at) + 1.0F;
            std::size_t line = 0;
            // A line is free when its last label ends at or before this start. With labels from 30
            // to 51 mm and then from 40 mm, the second moves down a line; a third from 55 mm
            // returns to the first.
            while (line < lineEnds.size() && lineEnds[line] > from) {
                ++line;
            }
            if (line == lineEnds.size()) {
                // Only makes the slot; the label's end is stored next.
                lineEnds.push_back(0.0F);
            }
            lineEnds[line] = from + smallTextWidth(text) + 1.0F;
            const float middle = (y(b.height) + y(under)) / 2.0F;
            label(surface, from, middle + smallLine * static_cast<float>(line), smallText, ink,
                  text);
        }
    }
}

} // namespace pellorin
