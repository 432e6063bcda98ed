// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SettingsFile.h"

#include "storage/SettingsStartup.h"
#include "storage/StorageTestSupport.h"
#include "storage/SystemFiles.h"
#include "support/TestState.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;
using Lines = std::vector<std::string>;

namespace {

std::string crlf(const Lines& lines) {
    std::string s;
    for (const std::string& l : lines) {
        s += l + "\r\n";
    }
    return s;
}

// A loose-track or price section: the given lines, then filler lines that
// match no stock group up to the full 28.
Lines stockSection(const char* header, Lines lines) {
    // The header goes in first, so the fill target of 29 is the header plus 28 stock lines. A
    // section of full length is not reported as cut short, which lets a test expect no message or
    // just its own.
    lines.insert(lines.begin(), header);
    while (lines.size() < 29) {
        lines.emplace_back("none=1");
    }
    return lines;
}

// Only the catalogue is built, because stock lookups go through its rows. Everything else is as
// State's constructor leaves it, so a value seen later comes from that, from the text read or from
// the test's own setup.
std::unique_ptr<State> zeroState() {
    auto s = std::make_unique<State>();
    buildPieceTable(s->catalogue);
    return s;
}

// What the stock holds on a catalogue row: a group's count and price are
// read on its first row, its other hand holds nothing of its own.
struct Held {
    std::int16_t ownedCount = 0;
    float price = 0.0F;
};
Held entry(const State& s, const char* code) {
    // The row is used unchecked, so callers pass complete codes such as "C151L" that the catalogue
    // holds; the shortened names of the settings file are not meant for this lookup.
    const int row = s.catalogue.find(code);
    // A row that does not head its group reports zeros even when the group has stock. C151R
    // therefore shows 0 while C151L shows the count of both hands.
    if (!s.catalogue.isGroupHead(row)) {
        return {};
    }
    const StockItem item = s.stock.of(s.catalogue.entry(row).stockCode);
    return {item.owned, item.price};
}

} // namespace

// Reads a stored file whose text is in a single-byte Windows encoding and checks values from
// nearly every section, so a shift of one line or column in the positional sections shows up here.
TEST(SettingsReader, ReadsAFileWrittenOnWindows) {
    auto s = zeroState();
    const Lines messages =
        applySettingsText(*s, readBytes(dataFile("windows-written.ini")), "pellorin.ini");
    // The streamed part is evaluated only when the check fails, and then there is a first message,
    // so front() is not reached on an empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();

    // The expected strings are UTF-8, while the file holds the pound sign as the single byte A3.
    // Equality here means the reader has converted the text and not just copied its bytes.
    EXPECT_EQ(s->session.paths.workingDir, "C:\\Users\\Jos\u00e9\\Circuits\\");
    EXPECT_EQ(s->session.view.currencyText, "\u00a3");
    EXPECT_FLOAT_EQ(s->session.view.viewCentreX, 10.0F);
    EXPECT_FLOAT_EQ(s->session.view.viewCentreY, -20.0F);
    // Both edges lie 200 from the centre: 10 - 200 = -190 on the left and -20 + 200 = 180 at the
    // top, so y grows upwards.
    EXPECT_FLOAT_EQ(s->session.view.viewLeft, -190.0F);
    EXPECT_FLOAT_EQ(s->session.view.viewTop, 180.0F);
    EXPECT_FLOAT_EQ(s->session.view.viewMaxWidth, 2000.0F);
    EXPECT_EQ(s->session.view.unitMode, 1);
    // An exact comparison works because the factor is picked by the unit type and not computed.
    // The next check pins the constant itself, so changing it cannot pass unnoticed.
    EXPECT_EQ(s->session.view.unitFactor, imperialUnitFactor);
    EXPECT_FLOAT_EQ(imperialUnitFactor, 2.5399957F);
    EXPECT_EQ(s->session.view.gridType, 2);
    EXPECT_EQ(s->session.view.gridStep, 5);
    EXPECT_EQ(s->document.room.roomPointCount, 4.0F);
    // Room points are numbered from 1, so index 3 is the third point and index 0 is not one of the
    // room's points. Each point is x, y and a third whole number.
    EXPECT_EQ(s->document.room.roomPoints[3], (std::array<std::int16_t, 3>{300, 250, 1}));
    EXPECT_FLOAT_EQ(s->document.room.roomAngle, 0.1963495F);
    EXPECT_EQ(entry(*s, "C151L").ownedCount, 1);
    EXPECT_EQ(entry(*s, "C151R").ownedCount, 0); // the group's count lives in C151L
    EXPECT_EQ(entry(*s, "N10111").ownedCount, 28);
    EXPECT_FLOAT_EQ(entry(*s, "C151L").price, 12.99F);
    EXPECT_FLOAT_EQ(entry(*s, "C152L").price, 2.5F);
    EXPECT_EQ(s->colors.colorBackground, 16777215);
    EXPECT_EQ(s->colors.colorNonOwned, 255);
    EXPECT_EQ(s->colors.colorActive, 65535);
}

TEST(SettingsReader, FindsValuesByPositionAndStockNamesByPrefix) {
    auto s = zeroState();
    const Lines lines = [] {
        // In these sections the key text is not compared: the value starts after the five
        // characters that "Type=" or "Step=" would take. "Typo:3" thus gives 3 and "abcde10" gives
        // 10, while the blank in "Curr= EUR" belongs to the value.
        Lines l = {"; a comment line", "[Grid]", "Typo:3",   "abcde10",
                   "[Units]",          "Type=0", "Curr= EUR"};
        // Each name is looked up as the start of a group head's code, and the first head that fits
        // takes the number. A later line for the same group overwrites an earlier one: "C151=8"
        // sets C151L to 8, then "C15=2" finds C151L first and leaves 2.
        const Lines stock = stockSection("[My Loose Track]", {
                                                                 "C151=8",      // C151L's group
                                                                 "C160=3",      // full code
                                                                 "N10102   =4", // padded code
                                                                 "N10105   =5", // "L" not a space
                                                                 "C15=2",       // first head: C151L
                                                                 "C160L=9",     // no such head
                                                                 "C151R=6",     // not a head
                                                             });
        l.insert(l.end(), stock.begin(), stock.end());
        return l;
    }();
    // Names that match no head, the filler lines among them, are passed over without a message.
    EXPECT_TRUE(applySettingsText(*s, crlf(lines), "p.ini").empty());
    EXPECT_EQ(s->session.view.gridType, 3);
    EXPECT_EQ(s->session.view.gridStep, 10);
    EXPECT_EQ(s->session.view.currencyText, " EUR");
    EXPECT_EQ(s->session.view.unitFactor, 1.0F);
    EXPECT_EQ(entry(*s, "C151L").ownedCount, 2); // "C15" came after "C151"
    EXPECT_EQ(entry(*s, "C151R").ownedCount, 0);
    EXPECT_EQ(entry(*s, "C160").ownedCount, 3);
    EXPECT_EQ(entry(*s, "N10102").ownedCount, 4);
    // The code has an "L" where the padded name has a blank, so the 5 is dropped. The same padding
    // on N10102 is accepted because that code ends before the blanks.
    EXPECT_EQ(entry(*s, "N10105L").ownedCount, 0);
}

TEST(SettingsReader, IncompleteSectionWarnsOnceAndKeepsTheRest) {
    auto s = zeroState();
    // Presetting every group to 7 tells "not mentioned in the file" apart from "read as 0". Rows
    // that share a stock code set the same group again, which changes nothing.
    for (int k = 0; k < s->catalogue.pieceCount; ++k) {
        s->stock.setOwned(s->catalogue.entry(k).stockCode, 7);
    }
    const Lines lines = {"[My Loose Track]", "C151=1", "C152=1", "C153=1",   "C154=1",
                         "C156=1",           "",       "C157=5", "[Colors]", "Background=99"};
    // The loose track and the colours both end early: one warning for the file.
    const Lines messages = applySettingsText(*s, crlf(lines), "p.ini");
    // Both cut sections are joined into one message, with [Colors] named first although it stands
    // last in the file. The order follows the reader and not the text.
    EXPECT_EQ(messages,
              Lines{"p.ini incomplete: [Colors] cut short; its values are the built-in "
                    "ones. [My Loose Track] cut short; missing values defaulted to zero!"});
    EXPECT_EQ(entry(*s, "C156L").ownedCount, 1);
    EXPECT_EQ(entry(*s, "C157").ownedCount, 7); // after the gap: an ordinary line
    EXPECT_EQ(entry(*s, "N10111").ownedCount, 7);
    EXPECT_EQ(s->colors.colorBackground, 99);
}

// Each case ends one section early next to a complete [Grid], placed before or after it. Reading
// Type=1 and Step=2 correctly shows that the cut section neither swallowed the next header as a
// value nor stopped the rest of the file.
TEST(SettingsReader, ASectionCutShortNeverReadsTheNextOne) {
    struct Case {
        const char* name;
        Lines lines;
        // A view is enough here because the names are string literals, which outlive the cases.
        std::string_view cut;
    };
    const Case cases[] = {
        {"header inside a section",
         {"[Settings]", "MidX=5", "[Grid]", "Type=1", "Step=2"},
         "[Settings]"},
        {"end of file", {"[Grid]", "Type=1", "Step=2", "[Settings]", "MidX=5"}, "[Settings]"},
        {"room points cut short",
         {"[Grid]", "Type=1", "Step=2", "[Room]", " 3 ", "  1  2"},
         "[Room]"},
        {"working directory at the end",
         {"[Grid]", "Type=1", "Step=2", "[Working Directory]"},
         "[Working Directory]"},
    };
    for (const Case& c : cases) {
        auto s = zeroState();
        // This value matters for the last case, where the header has no line after it: the folder
        // must stay as it was and not become empty.
        s->session.paths.workingDir = "/kept/";
        EXPECT_EQ(applySettingsText(*s, crlf(c.lines), "p.ini"),
                  Lines{settingsIncompleteMessage("p.ini", {{c.cut, false}})})
            << c.name;
        EXPECT_EQ(s->session.view.gridType, 1) << c.name;
        EXPECT_EQ(s->session.view.gridStep, 2) << c.name;
        EXPECT_EQ(s->session.paths.workingDir, "/kept/") << c.name;
    }
    auto s = zeroState();
    // The count line promises three points but one line follows, so the count is lowered to 1.
    // Otherwise points 2 and 3 would count as part of the room without having been read.
    applySettingsText(*s, crlf({"[Room]", " 3 ", "        10        20    1"}), "p.ini");
    EXPECT_EQ(s->document.room.roomPointCount, 1.0F); // only the points that are there
}

TEST(SettingsReader, ValuesThatDoNotFitAreSkippedWithAMessage) {
    auto s = zeroState();
    // The presets differ from zero and from the values in the text, so a refused value that was
    // cleared or clamped would be noticed.
    s->session.view.gridStep = 10;
    s->document.room.roomPointCount = 2.0F;
    const std::string text =
        crlf({"[Grid]", "Type=1", "Step=99999", "[Room]", " 25 ", "[Colors]", "Background=1E99",
              "Inactive=1", "Rail=2", "NonOwned=3", "Owned=4", "Active=5", "[Settings]",
              "MidX=1E39", "MidY=1", "Zoom=100", "MWid=5000"});
    const Lines messages = applySettingsText(*s, text, "/cfg/pellorin.ini");
    // A room point count outside 0 to 20 drops the whole room, since the number of point lines to
    // read depends on it. That gives its own message and no "cut short" one, and the old count of
    // 2 stays.
    EXPECT_EQ(messages,
              (Lines{"/cfg/pellorin.ini, line 3: the value is out of range and was not read",
                     "/cfg/pellorin.ini, line 5: the room point count is not a whole number from "
                     "0 to 20, the room was not read",
                     "/cfg/pellorin.ini, line 7: the value is out of range and was not read",
                     "/cfg/pellorin.ini, line 14: the value is out of range and was not read"}));
    EXPECT_EQ(s->session.view.gridStep, 10);
    EXPECT_EQ(s->document.room.roomPointCount, 2.0F);
    EXPECT_EQ(s->colors.colorInactive, 1);
    EXPECT_FLOAT_EQ(s->session.view.viewCentreY, 1.0F);
    EXPECT_FLOAT_EQ(s->session.view.width(), 100.0F);
}

struct DrivingCase {
    // This becomes part of the test's name, for which GoogleTest allows letters, digits and
    // underscores and needs each to be different. That is why these names have no spaces, unlike
    // the case names used in loops elsewhere.
    const char* name;
    Lines section; // after the header, line 2 onwards
    // The complete expected result, in the order top speed, acceleration, braking, grip. A value
    // that is not read appears here as its built-in default.
    CarSettings car;
    Lines messages;
};

// Empty on purpose: it only carries the parameter type and gives TEST_P and the instantiation
// below a common suite name.
class DrivingSection : public ::testing::TestWithParam<DrivingCase> {};

// [Driving] is read by key; a value that does not parse, or lies outside
// the range that makes sense for a toy car, is named and not read.
TEST_P(DrivingSection, IsReadByKeyWithinTheRanges) {
    const DrivingCase& c = GetParam();
    auto s = zeroState();
    Lines lines = c.section;
    lines.insert(lines.begin(), "[Driving]");
    // The whole list is compared, so an extra or reordered message fails just as a missing one
    // does.
    EXPECT_EQ(applySettingsText(*s, crlf(lines), "p.ini"), c.messages);
    EXPECT_EQ(s->session.car, c.car);
}

// Value-initialised, so it holds the member defaults of CarSettings, which are also what a state
// starts with before a file is read.
constexpr CarSettings builtIn{};

// A key with an unusable value still counts as present: "Braking=" gets a "not a number" message
// but the section is not called cut short, which happens only when a key is absent altogether.
// "2,5" is refused outright and not read as 2. A blank line does not end this section, as "grip"
// first and "Acceleration" last show.
INSTANTIATE_TEST_SUITE_P(
    SettingsReader, DrivingSection,
    ::testing::Values(
        DrivingCase{"AsWritten",
                    {"TopSpeed=2.25", "Acceleration=5", "Braking=7.5", "Grip=9"},
                    {2.25F, 5.0F, 7.5F, 9.0F},
                    {}},
        DrivingCase{"InAnyOrderAndCase",
                    {"grip = 9", "Braking=7.5", "", "TOPSPEED=2.25", "Acceleration= 5"},
                    {2.25F, 5.0F, 7.5F, 9.0F},
                    {}},
        DrivingCase{"DecimalCommaAndWords",
                    {"TopSpeed=2,5", "Acceleration=fast", "Braking=", "Grip=12"},
                    {builtIn.topSpeed, builtIn.acceleration, builtIn.braking, 12.0F},
                    {"p.ini, line 2: the value is not a number and was not read",
                     "p.ini, line 3: the value is not a number and was not read",
                     "p.ini, line 4: the value is not a number and was not read"}},
        DrivingCase{
            "OutOfRange",
            {"TopSpeed=1e-38", "Acceleration=1e-16", "Braking=-2", "Grip=101"},
            builtIn,
            {"p.ini, line 2: TopSpeed is from 0.5 to 50 m/s; the value was not read",
             "p.ini, line 3: Acceleration is from 0.5 to 100 m/s\u00B2; the value was not read",
             "p.ini, line 4: Braking is from 0.5 to 100 m/s\u00B2; the value was not read",
             "p.ini, line 5: Grip is from 0.5 to 100 m/s\u00B2; the value was not read"}},
        DrivingCase{
            "AnUnknownKey",
            {"TopSpeed=3", "Acceleration=5", "Braking=7.5", "Grip=9", "Weight=80"},
            {3.0F, 5.0F, 7.5F, 9.0F},
            {"p.ini, line 6: the line is none of TopSpeed, Acceleration, Braking and Grip and was "
             "not read"}},
        DrivingCase{"AMissingKey",
                    {"TopSpeed=3", "Braking=7.5", "Grip=9"},
                    {3.0F, builtIn.acceleration, 7.5F, 9.0F},
                    {settingsIncompleteMessage("p.ini", {{"[Driving]", false}})}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsReader, ADrivingSectionWrittenReadsBack) {
    auto t = zeroState();
    // A file without the section keeps the defaults.
    EXPECT_TRUE(applySettingsText(*t, crlf({"[Grid]", "Type=1", "Step=5"}), "x").empty());
    EXPECT_EQ(t->session.car, CarSettings{});
    // These values have exact binary forms, so they survive the trip through text and can be
    // compared for equality.
    const CarSettings car{2.25F, 5.0F, 7.5F, 9.0F};
    // drivingLines gives only the key lines; the header is added by hand, as in the other tests
    // that use it.
    Lines section = drivingLines(car);
    section.insert(section.begin(), "[Driving]");
    EXPECT_TRUE(applySettingsText(*t, crlf(section), "x").empty());
    EXPECT_EQ(t->session.car, car);
}

TEST(SettingsWriter, ADrivingSaveReplacesAllOfTheSection) {
    TempFolder dir;
    const std::string path = dir.path("pellorin.ini");
    // The old section reaches from its header to [Grid], across the blank line and the unknown
    // Weight line. All six lines between the two headers go, and the new ones take their place, so
    // no stale key can remain behind a gap.
    writeBytes(path, crlf({"[Driving]", "Grip=9", "TopSpeed=3", "", "Braking=7", "Acceleration=5",
                           "Weight=80", "[Grid]", "Type=1", "Step=5"}));
    const CarSettings car{2.25F, 5.0F, 7.5F, 9.0F};
    ASSERT_TRUE(saveDriving(path, car).ok());
    Lines expected = drivingLines(car);
    expected.insert(expected.begin(), "[Driving]");
    expected.insert(expected.end(), {"[Grid]", "Type=1", "Step=5"});
    EXPECT_EQ(readBytes(path), crlf(expected));
}

TEST(SettingsReader, UnreadableFileChangesNothing) {
    TempFolder dir;
    auto s = zeroState();
    // A folder given as the settings path makes the read fail whatever the user's rights are, and
    // the system's own reason ends up in the message.
    s->session.paths.settingsPath = dir.root();
    s->session.view.gridStep = 4;
    EXPECT_EQ(readSettings(*s), Lines{"Could not read " + dir.root() + ": Is a directory"});
    EXPECT_EQ(s->session.view.gridStep, 4);
}

TEST(SettingsWriter, TwoDrawAreaSavesLeaveOneAngleLine) {
    TempFolder dir;
    const std::string path = dir.path("pellorin.ini");
    // The old room has two points followed by an angle line without a key. The new room has three
    // points, so the section must grow by a line while the old ".5" is found and replaced, not
    // left behind as a second angle.
    writeBytes(path, crlf({"[Settings]", "MidX=0", "MidY=0", "Zoom=320", "MWid=1000", "[Units]",
                           "Type=0", "Curr=x", "[Grid]", "Type=1", "Step=10", "[Room]", " 2 ",
                           "         1         1    1", "         2         2    1", ".5",
                           "[Colors]", "Background=1"}));
    auto s = makeState();
    s->session.view.gridType = 2;
    s->session.view.gridStep = 5;
    s->session.view.unitMode = 1;
    s->session.view.currencyText = "\u20ac";
    s->document.room.roomPointCount = 3.0F;
    s->document.room.roomPoints[1] = {150, -20, 1};
    s->document.room.roomPoints[2] = {-120, 0, 0};
    s->document.room.roomPoints[3] = {0, 300, 1};
    s->document.room.roomAngle = 0.25F;
    // In order these become MidX, MidY, Zoom and MWid. They come from the dialog's fields and not
    // from the view, which supplies the unit, currency and grid lines.
    const DrawAreaFields fields{12.0F, -13.0F, 400.0F, 200.0F};
    ASSERT_TRUE(saveDrawArea(path, fields, s->session.view, s->document.room).ok());
    const std::string once = readBytes(path);
    ASSERT_TRUE(saveDrawArea(path, fields, s->session.view, s->document.room).ok());
    // Saving the same values again must give the same bytes. A section measured one line too short
    // would leave an extra line behind with each save.
    EXPECT_EQ(readBytes(path), once);
    // Point columns are right-aligned, 10, 10 and 5 characters wide, so -20 takes seven blanks
    // before it. The angle 0.25 is written without its leading zero, and [Colors] after the room
    // is untouched.
    EXPECT_EQ(once, crlf({"[Settings]", "MidX=12", "MidY=-13", "Zoom=400", "MWid=200", "[Units]",
                          "Type=1", "Curr=\u20ac", "[Grid]", "Type=2", "Step=5", "[Room]", " 3 ",
                          "       150       -20    1", "      -120         0    0",
                          "         0       300    1", ".25", "[Colors]", "Background=1"}));
}

// The working folder is recorded only where the file has its section; a
// dialog's Save adds its missing section, so the values read back are the
// ones saved.
TEST(SettingsWriter, ReplacesOnlyItsSectionsAndTheDialogsAddTheirMissingOnes) {
    TempFolder dir;
    const std::string path = dir.path("pellorin.ini");
    // The file has no [Colors], and its folder section is followed by "tail". Only the one line
    // after [Working Directory] belongs to that section, so "tail" must survive both saves.
    const std::string original =
        crlf({"; kept", "[Grid]", "Type=1", "Step=10", "[Working Directory]", "/old/", "tail"});
    writeBytes(path, original);
    auto colours = makeState();
    colours->colors.colorRail = rgb(1, 2, 3);
    EXPECT_TRUE(saveColors(path, colours->colors).ok());
    const std::vector<std::string> added = colorLines(colours->colors);
    std::vector<std::string> expected{
        "; kept", "[Grid]", "Type=1",  "Step=10", "[Working Directory]",
        "/old/",  "tail",   "[Colors]"};
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(readBytes(path), crlf(expected));
    auto back = makeState();
    // Clears the colours first, so the rail colour checked below can only have come from the file.
    back->colors = {};
    applySettingsText(*back, readBytes(path), path);
    EXPECT_EQ(back->colors.colorRail, rgb(1, 2, 3));
    writeBytes(path, original);

    auto s = makeState();
    s->session.paths.settingsPath = path;
    s->session.paths.workingDir = "/home/ann/circuits/";
    EXPECT_TRUE(storeWorkingDir(s->session.paths).ok());
    EXPECT_EQ(readBytes(path), crlf({"; kept", "[Grid]", "Type=1", "Step=10", "[Working Directory]",
                                     "/home/ann/circuits/", "tail"}));

    // The header is the very end of the file, without a line end. The save must finish that line
    // before it writes the folder, or the two would run together; the new ends are CR LF like
    // those above.
    writeBytes(path, "[Grid]\r\nType=1\r\nStep=10\r\n[Working Directory]");
    EXPECT_TRUE(storeWorkingDir(s->session.paths).ok());
    EXPECT_EQ(readBytes(path),
              crlf({"[Grid]", "Type=1", "Step=10", "[Working Directory]", "/home/ann/circuits/"}));
}

TEST(SettingsWriter, RewritingAWindowsFileKeepsEveryOtherValue) {
    TempFolder dir;
    const std::string path = dir.path("pellorin.ini");
    writeBytes(path, readBytes(dataFile("windows-written.ini")));
    auto before = zeroState();
    // The values are taken before the save, as the reference for everything that saving the
    // colours must not disturb.
    applySettingsText(*before, readBytes(path), path);

    auto s = makeState();
    ASSERT_TRUE(saveColors(path, s->colors).ok());
    const std::string after = readBytes(path);
    // Looks for the raw byte A3. Writing the whole file back as UTF-8 would turn it into two
    // bytes, even though the decoded currency compared below would still be equal.
    EXPECT_NE(after.find("Curr=\xA3\r\n"), std::string::npos); // copied as it was
    auto reread = zeroState();
    EXPECT_TRUE(applySettingsText(*reread, after, path).empty());
    EXPECT_EQ(reread->session.paths.workingDir, before->session.paths.workingDir);
    EXPECT_EQ(reread->session.view.currencyText, before->session.view.currencyText);
    EXPECT_EQ(reread->document.room.roomPoints, before->document.room.roomPoints);
    EXPECT_EQ(entry(*reread, "N10111").ownedCount, 28);
    EXPECT_EQ(reread->colors.colorActive, s->colors.colorActive);
}

TEST(SettingsWriter, LooseTrackAndPricesFollowTheCatalogue) {
    TempFolder dir;
    const std::string path = dir.path("pellorin.ini");
    // Both stock sections hold a single line, and they end differently: the first at a blank line,
    // the second directly at the next header. One saveLooseTrack call must bring both up to full
    // length.
    const Lines shortStock = {"[My Loose Track]", "C151=1", "",
                              "[Best Prices]",    "C151=1", "[Colors]"};
    writeBytes(path, crlf(shortStock));
    auto s = makeState();
    setOwned(*s, "C151L", 12);
    setPrice(*s, "N10111", 3.75F);
    ASSERT_TRUE(saveLooseTrack(path, s->catalogue, s->stock).ok());

    // The 28 names in the order they are written. The hand letter is left off, so C151L is written
    // as "C151" and N10105L as "N10105"; the reader's prefix match leads these back to the same
    // groups.
    const Lines names = {"C151",   "C152",   "C153",   "C154",   "C156",   "C157",   "C158",
                         "C159",   "C160",   "C187",   "N10102", "N10103", "N10104", "N10105",
                         "N10106", "N10107", "N10108", "N10110", "C164",   "C248",   "C8005",
                         "C8006",  "C8007",  "C8009",  "C277",   "C367",   "C8010",  "N10111"};
    Lines expected = {"[My Loose Track]"};
    for (const std::string& n : names) {
        expected.push_back(n + (n == "C151" ? "=12" : "=0"));
    }
    expected.emplace_back(""); // where the old section ended
    // The price section needs no blank line after it because the old one had none. The save keeps
    // what followed each section and does not add separators.
    expected.emplace_back("[Best Prices]");
    for (const std::string& n : names) {
        expected.push_back(n + (n == "N10111" ? "=3.75" : "=0"));
    }
    expected.emplace_back("[Colors]");
    EXPECT_EQ(readBytes(path), crlf(expected));

    auto reread = zeroState();
    // The empty [Colors] section at the end is the only incomplete one.
    EXPECT_EQ(applySettingsText(*reread, readBytes(path), path),
              Lines{settingsIncompleteMessage(path, {{"[Colors]", false}})});
    EXPECT_EQ(entry(*reread, "C151L").ownedCount, 12);
    EXPECT_FLOAT_EQ(entry(*reread, "N10111").price, 3.75F);
}

TEST(SettingsWriter, AFailedReplaceLeavesTheOldFileWhole) {
    TempFolder dir;
    // The folder "gone" is not created, so the save has nowhere to write and must report the
    // system's reason.
    const std::string missing = dir.path("gone/pellorin.ini");
    const FileResult noFolder = saveColors(missing, makeState()->colors);
    EXPECT_EQ(noFolder.message, "Could not save " + missing + ": No such file or directory");

    const std::string path = dir.path("pellorin.ini");
    const std::string original = readBytes(dataFile("windows-written.ini"));
    writeBytes(path, original);
    auto s = makeState();
    s->session.paths.settingsPath = path;
    s->session.paths.workingDir = "/a/b/";
    {
        // The limit is held by this block and ends with it, so the checks and the save below run
        // without it.
        FileSizeLimit full(100);
        const FileResult r = storeWorkingDir(s->session.paths);
        // rfind with start 0 returns 0 only when the message begins with this text. The reason
        // after it is left open and is printed if the check fails.
        EXPECT_EQ(r.message.rfind("Could not save " + path + ": ", 0), 0U) << r.message;
    }
    EXPECT_EQ(readBytes(path), original);
    // The one entry is pellorin.ini itself, so the failed save has not left a partly written file
    // beside it.
    EXPECT_EQ(QDir(QString::fromStdString(dir.root())).entryList(QDir::Files).size(), 1);

    // Written as it stands, this folder would add a [Colors] header of its own to the file. The
    // value is refused before anything is written, so the file below is unchanged.
    s->session.paths.workingDir = "/a/b\n[Colors]\n";
    EXPECT_EQ(storeWorkingDir(s->session.paths).message,
              "Could not save " + path + ": a value holds a line break");
    EXPECT_EQ(readBytes(path), original);
}

TEST(SettingsReader, TextThatIsNotSettingsIsRefusedWhole) {
    const std::string real = crlf({"[Grid]", "Type=1", "Step=10", "[Colors]", "Background=5"});
    std::string utf16;
    // Puts a zero after each byte, which is UTF-16 with the low byte first. This holds because the
    // text is plain ASCII.
    for (char c : real) {
        utf16 += c;
        utf16 += '\0';
    }
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The big-endian text is the little-endian one moved by a byte: a zero in front and the last
    // zero dropped turn 5B 00 47 00 into 00 5B 00 47. In the last case a single NUL after
    // otherwise good text is enough to refuse all of it.
    const Case cases[] = {
        {"empty", ""},
        {"random bytes", std::string("\x8f\x13\xfe\x01\x99[\x07\xc3", 8)},
        {"no known header", crlf({"[Grid", "Type=1", "hello"})},
        {"UTF-16 LE", "\xFF\xFE" + utf16},
        {"UTF-16 BE", "\xFE\xFF" + std::string(1, '\0') + utf16.substr(0, utf16.size() - 1)},
        {"NUL bytes", real + std::string(1, '\0')},
    };
    for (const Case& c : cases) {
        auto s = zeroState();
        // The good text would set these to 5 and 10, so 77 and 4 still being there shows that
        // nothing was applied before the refusal.
        s->colors.colorBackground = 77;
        s->session.view.gridStep = 4;
        EXPECT_EQ(applySettingsText(*s, c.bytes, "p.ini"),
                  Lines{"p.ini could not be read as a settings file"})
            << c.name;
        EXPECT_EQ(s->colors.colorBackground, 77) << c.name;
        EXPECT_EQ(s->session.view.gridStep, 4) << c.name;
    }
}

TEST(SettingsReader, CrOnlyLineEndsReadAsOthers) {
    auto s = zeroState();
    // The text is written out because crlf would add the usual line ends. A lone CR must count as
    // one here, or the whole text would be a single line.
    EXPECT_TRUE(applySettingsText(*s, "[Grid]\rType=2\rStep=7\r", "p.ini").empty());
    EXPECT_EQ(s->session.view.gridType, 2);
    EXPECT_EQ(s->session.view.gridStep, 7);
}

TEST(SettingsReader, AWindowOfNoWidthIsSkipped) {
    for (const char* zoom : {"Zoom=-1e21", "Zoom=0", "Zoom=1E99"}) {
        auto s = zeroState();
        s->session.view.setWindowFromCentre(0.0F, 0.0F, 320.0F);
        const Lines lines = {"[Settings]", "MidX=1", "MidY=2", zoom, "MWid=1000"};
        EXPECT_EQ(applySettingsText(*s, crlf(lines), "p.ini"),
                  Lines{"p.ini, line 4: the value is out of range and was not read"})
            << zoom;
        // Only the width is refused. The centre still moves to MidX=1 and the window keeps its
        // earlier width of 320 around it.
        EXPECT_FLOAT_EQ(s->session.view.width(), 320.0F) << zoom;
        EXPECT_FLOAT_EQ(s->session.view.viewCentreX, 1.0F) << zoom;
    }
}

TEST(SettingsWriter, EveryLineOutsideTheSectionIsCopiedByteForByte) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    // The ends are spelled out because they are what is tested. The header keeps its own end, even
    // where the new lines take CR LF, and the text after the section keeps its bytes. With
    // "[Grid]" followed by one line at the end of the file, both new lines are still written.
    const Case cases[] = {
        {"LF", "a\n[Grid]\nType=1\nStep=10\nz\n", "a\n[Grid]\nType=2\nStep=5\nz\n"},
        {"byte order mark", "\xEF\xBB\xBF[Grid]\r\nType=1\r\nStep=10\r\n",
         "\xEF\xBB\xBF[Grid]\r\nType=2\r\nStep=5\r\n"},
        {"CR only", "x\r[Grid]\rType=1\rStep=10\ry", "x\r[Grid]\rType=2\rStep=5\ry"},
        {"Windows-1252 line", "Curr=\xA3\r\n[Grid]\r\nType=1\r\nStep=10\r\n",
         "Curr=\xA3\r\n[Grid]\r\nType=2\r\nStep=5\r\n"},
        // Where the ends differ, new lines take CR LF: a CR alone before an
        // empty LF line, or an LF after a CR alone, would join into one line end.
        {"mixed ends", "a\n[Grid]\r\nType=1\rStep=10\r\nb\r",
         "a\n[Grid]\r\nType=2\r\nStep=5\r\nb\r"},
        {"CR first, LF later", "[Grid]\rType=1\rStep=10\r\nz", "[Grid]\rType=2\r\nStep=5\r\nz"},
        {"CR before an empty line", "[Grid]\rT\rS\n\nz", "[Grid]\rType=2\r\nStep=5\r\n\nz"},
        {"LF after a CR header", "a\n[Grid]\rT\n", "a\n[Grid]\rType=2\r\nStep=5\r\n"},
        {"no last line end", "[Grid]\r\nType=1", "[Grid]\r\nType=2\r\nStep=5\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rewriteSettingsText(c.before, {{"[Grid]", {"Type=2", "Step=5"}}}), c.after)
            << c.name;
    }
    // A section added at the end follows a last line without a line end.
    EXPECT_EQ(rewriteSettingsText("[Grid]\nType=1\nStep=1", {{"[Colors]", {"Background=1"}}},
                                  MissingSection::Append),
              "[Grid]\nType=1\nStep=1\n[Colors]\nBackground=1\n");
}

TEST(SettingsWriter, RefusesFilesItCannotReadAndSectionsNothingAdds) {
    TempFolder dir;
    const std::string path = dir.path("pellorin.ini");
    // The length is given because construction from a plain literal would stop at the first zero
    // byte. The 14 bytes are the mark FF FE and the six characters of "[Grid]" at two bytes each.
    const std::string binary("\xFF\xFE[\0G\0r\0i\0d\0]\0", 14);
    writeBytes(path, binary);
    EXPECT_EQ(saveColors(path, Colors{}).message,
              "Could not save " + path +
                  ": the file could not be read as settings and was left alone");
    EXPECT_EQ(readBytes(path), binary);

    const std::string noFolder = crlf({"[Grid]", "Type=1", "Step=10"});
    writeBytes(path, noFolder);
    // With the last value false, a missing folder section is an error that the caller hears about.
    // Unlike the colours, the folder does not get its section added.
    Paths paths{path, "/home/ann/", false};
    EXPECT_EQ(storeWorkingDir(paths).message,
              "Could not save " + path + ": the file has no [Working Directory] section");
    EXPECT_EQ(readBytes(path), noFolder);

    // Once the start has said the file is refused, recording the folder is quiet.
    writeBytes(path, binary);
    paths.settingsRefused = true;
    EXPECT_TRUE(storeWorkingDir(paths).ok());
    EXPECT_EQ(readBytes(path), binary);
}

// Each bad value is skipped with a line of its own, and the one before it stays.
TEST(SettingsReader, BadValuesAndControlCharactersAreSkippedWithAMessage) {
    struct Case {
        const char* name;
        Lines lines;
        const char* message;
    };
    const char* const notANumber = "p.ini, line 3: the value is not a number and was not read";
    const char* const control = "p.ini, line 3: the text holds control characters and was not read";
    const char* const outOfRange = "p.ini, line 3: the value is out of range and was not read";
    // Price cases go through stockSection so that a "cut short" message does not join the expected
    // one. In the C1 case the bytes C2 9B are one character, U+009B, so the test for control
    // characters has to cover more than the codes below 32. "MidX=1" ahead of [Settings] is
    // outside any section and is ignored.
    const Case cases[] = {
        {"nan step", {"[Grid]", "Type=1", "Step=nan"}, notANumber},
        {"empty step", {"[Grid]", "Type=1", "Step="}, notANumber},
        {"blank colour",
         {"[Colors]", "Background=1", "Inactive=  ", "Rail=1", "NonOwned=1", "Owned=1", "Active=1"},
         notANumber},
        {"nan window",
         {"MidX=1", "[Settings]", "MidX=0", "MidY=0", "Zoom=nan", "MWid=1"},
         "p.ini, line 5: the value is not a number and was not read"},
        {"empty price", stockSection("[Best Prices]", {"C151=1", "C152="}), notANumber},
        {"negative price", stockSection("[Best Prices]", {"C151=1", "C152=-5"}), outOfRange},
        {"price above the highest", stockSection("[Best Prices]", {"C151=1", "C152=100000.01"}),
         outOfRange},
        {"escape in currency", {"[Units]", "Type=0", "Curr=\x1b[31m$"}, control},
        {"tab in currency", {"[Units]", "Type=0", "Curr=\t$"}, control},
        {"C1 control in currency", {"[Units]", "Type=0", "Curr=\xc2\x9b$"}, control},
        {"bell in working folder", {"", "[Working Directory]", "/home/\a/"}, control},
    };
    for (const Case& c : cases) {
        auto s = zeroState();
        // Every value a case could wrongly overwrite is preset, so the same checks below serve all
        // cases.
        s->session.view.gridStep = 4;
        s->session.view.currencyText = "kept";
        s->session.view.setWindowFromCentre(0.0F, 0.0F, 320.0F);
        s->colors.colorInactive = 9;
        s->session.paths.workingDir = "/kept/";
        setPrice(*s, "C152L", 2.5F);
        EXPECT_EQ(applySettingsText(*s, crlf(c.lines), "p.ini"), Lines{c.message}) << c.name;
        EXPECT_EQ(s->session.view.gridStep, 4) << c.name;
        EXPECT_EQ(s->session.view.currencyText, "kept") << c.name;
        EXPECT_EQ(s->session.view.width(), 320.0F) << c.name;
        EXPECT_EQ(s->colors.colorInactive, 9) << c.name;
        EXPECT_EQ(s->session.paths.workingDir, "/kept/") << c.name;
        EXPECT_EQ(entry(*s, "C152L").price, 2.5F) << c.name;
    }
    // Blank room point columns read as zero, as in the track file.
    auto s = zeroState();
    // The point line stops after its first ten columns, so the other two numbers are blank. The
    // "0" below it is the room's angle line, not part of the point.
    EXPECT_TRUE(applySettingsText(*s, crlf({"[Room]", " 1 ", "        10", "0"}), "p.ini").empty());
    EXPECT_EQ(s->document.room.roomPoints[1], (std::array<std::int16_t, 3>{10, 0, 0}));
}

namespace {

// A state with the shipped systems in their own geometries.
std::unique_ptr<State> shippedState() {
    auto s = std::make_unique<State>();
    // The systems come from the source tree, so the test needs no installation. They must be
    // loaded first, since the catalogue is built from them.
    s->systems = loadSystemLibrary({{PELLORIN_SOURCE_DIR "/systems", SystemOrigin::Installed}});
    s->catalogue = s->systems->build({});
    return s;
}

// The first plain piece's stock group of the system whose name starts so,
// and the system's full name.
struct Group {
    std::string code;
    std::string system;
};
// Walks the rows in catalogue order and returns copies, so the result does not depend on the
// state. If no system name or plain piece fits, both strings are empty, which the first caller
// checks before using the codes.
Group groupIn(const State& s, std::string_view system) {
    const PieceTable& t = s.catalogue;
    for (int k = 0; k < t.pieceCount; ++k) {
        // A row stores its system's number counted from 1, so row value 1 means index 0 of the
        // list.
        const std::string& name = t.systems[static_cast<std::size_t>(t.entry(k).system - 1)].name;
        if (name.starts_with(system) && isPlainPiece(t.entry(k))) {
            return {t.entry(k).stockCode, name};
        }
    }
    return {};
}

} // namespace

// The sections of the other systems and the choice of geometry come back as
// they were saved, and stay whole through every other section's save.
TEST(SystemSections, AreReadBackAfterEverySave) {
    TempFolder dir;
    const std::string path = dir.path("pellorin.ini");
    writeBytes(path, builtInSettingsText(dir.root()));
    auto saved = shippedState();
    const std::string carrera = groupIn(*saved, "Carrera Evolution").code;
    const std::string policar = groupIn(*saved, "Policar").code;
    ASSERT_FALSE(carrera.empty());
    ASSERT_FALSE(policar.empty());
    saved->stock.setOwned(carrera, 12);
    saved->stock.setPrice(policar, 3.25F);
    saved->stock.setOwned(groupOf(*saved, "C160"), 4);
    // Maps a system's name to the name of the geometry chosen for it.
    const VariantChoices variants{{"Ninco", "Ninco (measured)"}};
    ASSERT_TRUE(saveTrackSystems(path, variants).ok());
    ASSERT_TRUE(saveLooseTrack(path, saved->catalogue, saved->stock).ok());
    ASSERT_TRUE(saveDriving(path, CarSettings{2.0F, 5.0F, 7.0F, 9.0F}).ok());
    ASSERT_TRUE(saveColors(path, saved->colors).ok());
    // Saved a second time with the other saves in between: the section already exists now and must
    // be replaced where it is, not added again.
    ASSERT_TRUE(saveTrackSystems(path, variants).ok());

    // A fresh state with the same shipped catalogue, so the codes in the file are known and every
    // value checked below has come through the file.
    auto read = shippedState();
    read->session.paths.settingsPath = path;
    EXPECT_EQ(readSettings(*read), Lines{});
    EXPECT_EQ(read->variants, variants);
    EXPECT_EQ(read->stock.owned(carrera), 12);
    EXPECT_EQ(read->stock.price(policar), 3.25F);
    EXPECT_EQ(ownedOf(*read, "C160"), 4);
    EXPECT_EQ(read->session.car.grip, 9.0F);
    // Each section once.
    const std::string text = readBytes(path);
    Lines headers;
    // The first hit is a bracket, the later ones are the line feed before a bracket, so brackets
    // inside a line are not taken for headers after the first. For "\n[Grid]" the start moves on
    // by one and the length runs to the closing bracket, giving "[Grid]".
    for (std::size_t at = text.find('['); at != std::string::npos; at = text.find("\n[", at + 1)) {
        const std::size_t from = text[at] == '[' ? at : at + 1;
        headers.push_back(text.substr(from, text.find(']', from) - from + 1));
    }
    Lines unique = headers;
    // std::unique only finds equal neighbours, so the headers are sorted first. It then returns
    // the end exactly when no header occurs twice.
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << text;
    EXPECT_NE(std::find(headers.begin(), headers.end(), "[Track Systems]"), headers.end());
}

// A keyed section after a section cut short, or right after [Driving], is
// still read: its header never counts as a value line.
TEST(SystemSections, EndTheSectionBeforeThem) {
    auto s = shippedState();
    // Both parts are needed: the section header carries the system's full name and not the prefix
    // searched for, and the line below it the group's code.
    const auto [carrera, name] = groupIn(*s, "Carrera Evolution");
    const std::string text = crlf({"[Best Prices]", "1.5", "[Loose Track: " + name + "]",
                                   carrera + "=5", "[Driving]", "TopSpeed=4", "Acceleration=6",
                                   "Braking=8", "Grip=10", "[Track Systems]",
                                   "Scalextric=Scalextric Classic (measured)"});
    const Lines messages = applySettingsText(*s, text, "p.ini");
    // Only the price section counts as cut short. The loose track section of another system holds
    // a single line and draws no message, since it has no fixed number of lines.
    EXPECT_EQ(messages, (Lines{settingsIncompleteMessage("p.ini", {{"[Best Prices]", false}})}));
    EXPECT_EQ(s->stock.owned(carrera), 5);
    EXPECT_EQ(s->variants.at("Scalextric"), "Scalextric Classic (measured)");
}
