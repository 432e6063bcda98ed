// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SettingsStartup.h"

#include "storage/SettingsFile.h"
#include "support/TestState.h"

#include <gtest/gtest.h>
#include <set>

using namespace pellorin;
using namespace pellorin::test;
using Lines = std::vector<std::string>;

namespace {

// Checks that the settings text for a new user is complete and loads without complaint. The text
// is built for one working folder, searched for its section headings and applied to a fresh state,
// whose values are then compared. The piece table is filled first because the stock lines are
// listed from the catalogue.
std::unique_ptr<State> zeroState() {
    auto s = std::make_unique<State>();
    buildPieceTable(s->catalogue);
    return s;
}

} // namespace

TEST(BuiltInSettings, HoldEverySectionAndANewUsersValues) {
    const std::string text = builtInSettingsText("/home/ann/Documents/");
    for (std::string_view header : settingsHeaders) {
        EXPECT_NE(text.find(std::string(header) + "\r\n"), std::string::npos) << header;
    }
    auto s = zeroState();
    EXPECT_TRUE(applySettingsText(*s, text, "built-in").empty());
    EXPECT_EQ(s->session.paths.workingDir, "/home/ann/Documents/");
    EXPECT_FLOAT_EQ(s->session.view.viewLeft, -160.0F);
    EXPECT_FLOAT_EQ(s->session.view.viewTop, 160.0F);
    EXPECT_FLOAT_EQ(s->session.view.viewMaxWidth, 1000.0F);
    EXPECT_EQ(s->session.view.unitMode, 0);
    EXPECT_EQ(s->session.view.unitFactor, 1.0F);
    EXPECT_EQ(s->session.view.currencyText, "\u00a3");
    EXPECT_EQ(s->session.view.gridType, 1);
    EXPECT_EQ(s->session.view.gridStep, 10);
    EXPECT_EQ(s->document.room.roomPointCount, 0.0F);

    // Every stock group by its name, in catalogue order, at zero.
    const Lines stock = looseTrackLines(s->catalogue, s->stock);
    std::string expected = "[My Loose Track]\r\n";
    for (const std::string& line : stock) {
        EXPECT_TRUE(line.ends_with("=0")) << line;
        expected += line + "\r\n";
    }
    // The stock lines are sought as one block under their heading, so a missing, reordered or
    // interleaved group fails here.
    EXPECT_NE(text.find(expected), std::string::npos);
    EXPECT_EQ(stock.size(), 28U);

    const Colors& c = s->colors;
    const Rgb all[] = {c.colorBackground, c.colorInactive, c.colorRail,
                       c.colorNonOwned,   c.colorOwned,    c.colorActive};
    // A set drops equal values, so six entries mean that no two colours are the same.
    EXPECT_EQ(std::set<Rgb>(std::begin(all), std::end(all)).size(), 6U);
    // The limit is on the sum, 660: 230 + 220 + 210 passes.
    EXPECT_GE(redOf(c.colorBackground) + greenOf(c.colorBackground) + blueOf(c.colorBackground),
              3 * 220);
}
