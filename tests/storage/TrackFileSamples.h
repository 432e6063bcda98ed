// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/State.h"
#include "storage/TrackFile.h"
#include "support/TestState.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace pellorin::test {

// The bars as start-up sets them for a maximum width of 1000.
inline void startupBars(State& s) {
    s.session.view.hMov = {-500, 500, 0, 16, 320};
    s.session.view.vMov = {-500, 500, 0, 16, 320};
}

inline void setCodes(State& s, int track, const std::vector<std::string>& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        s.document.code(track, static_cast<int>(i)) = codes[i];
    }
    s.document.trackLast[static_cast<std::size_t>(track)] =
        static_cast<std::int16_t>(static_cast<int>(codes.size()) - 1);
}

// The layout of the second golden file: view off the origin, two room points,
// an unknown code, an empty middle track.
inline std::unique_ptr<State> viewAndRoomState() {
    auto s = makeState();
    ViewState& v = s->session.view;
    v.hMov = {-500, 500, 20, 16, 400};
    v.vMov = {-550, 450, -50, 16, 400};
    v.viewCentreX = 20.0F;
    v.viewCentreY = 50.0F;
    v.setWindowFromCentre(20.0F, 50.0F, 400.0F);
    Document& d = s->document;
    d.room.roomPointCount = 2.0F;
    d.room.roomPoints[1] = {150, -20, 1};
    d.room.roomPoints[2] = {-120, 0, 0};
    d.room.roomAngle = 0.5F;
    d.startX = {-10.0F, 15.5F, -15.5F};
    d.startY = {20.5F, 0.0F, -3.0F};
    d.startAngle = {1.5707964F, 0.0F, 0.0F};
    setCodes(*s, 0, {"C160", "C151L", "X999"});
    setCodes(*s, 2, {"N10105R"});
    return s;
}

inline TrackFileData parsed(const std::string& text) {
    const TrackFileParse p = parseTrackFile(text, "t.trk");
    EXPECT_TRUE(p.data.has_value()) << p.error;
    return p.data.value_or(TrackFileData{});
}

} // namespace pellorin::test
