// SPDX-License-Identifier: GPL-3.0-or-later
// Reading track-system files: the built-in ones to the bit, a file written
// back, damaged files, and files that clash.
#include "catalogue/BuiltInSystems.h"
#include "catalogue/ClassicFigures.h"
#include "catalogue/SystemFileWriter.h"
#include "catalogue/SystemLibrary.h"

#include <bit>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace pellorin {
namespace {

// Returns a copy of the text, so a test can alter it freely. An unknown name gives an empty text,
// which a library then reports as a file without its format line.
std::string builtIn(std::string_view name) {
    for (const BuiltInSystem& s : builtInSystems()) {
        if (s.fileName == name) {
            return std::string(s.text);
        }
    }
    return {};
}

// Builds a library from texts held in memory, each name serving as the path as well. The files are
// added in the order given, which matters when two of them clash, and finish() comes after the
// last one, before anything is asked of the library.
SystemLibrary libraryOf(std::initializer_list<std::pair<std::string, std::string>> files) {
    SystemLibrary library;
    for (const auto& [name, text] : files) {
        library.add(name, name, SystemOrigin::Installed, text);
    }
    library.finish();
    return library;
}

// Compares stricter than == on floats: a difference in the last binary digit shows, and so do 0
// and -0, which == takes for equal.
std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}
// The overload keeps doubles at full width. Both sides of a comparison need the same type, or
// patterns of 32 and 64 bits would be set against each other.
std::uint64_t bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

// Every figure of a row, bit for bit.
void expectSameRow(const PieceRecord& a, const PieceRecord& b) {
    // Names the row in each failure, which otherwise shows nothing but two bit patterns.
    SCOPED_TRACE(a.code);
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.system, b.system);
    EXPECT_EQ(a.sizeClass, b.sizeClass);
    EXPECT_EQ(a.stockGroup, b.stockGroup);
    EXPECT_EQ(bits(a.laneLength1), bits(b.laneLength1));
    EXPECT_EQ(bits(a.laneLength2), bits(b.laneLength2));
    const PieceShape& s = a.shape;
    const PieceShape& t = b.shape;
    EXPECT_EQ(s.kind, t.kind);
    EXPECT_EQ(s.figure, t.figure);
    EXPECT_EQ(s.hand, t.hand);
    // Only the first pair is spelt out; it fixes the element type, and the braces after it are
    // converted to that type.
    for (const auto& [x, y] : {std::pair{s.length, t.length},
                               {s.innerRadius, t.innerRadius},
                               {s.outerRadius, t.outerRadius},
                               {s.trackWidth, t.trackWidth},
                               {s.laneInset, t.laneInset},
                               {s.startWidth, t.startWidth},
                               {s.startLaneInset, t.startLaneInset},
                               {s.chicaneLaneInset, t.chicaneLaneInset}}) {
        EXPECT_EQ(bits(x), bits(y));
    }
    EXPECT_EQ(bits(s.sweep), bits(t.sweep));
    EXPECT_EQ(bits(s.catalogueSweep), bits(t.catalogueSweep));
    EXPECT_EQ(a.captions.detail, b.captions.detail);
    EXPECT_EQ(a.captions.buttonFrame, b.captions.buttonFrame);
}

// Sets the rows built from the files against the constants in geo. One piece stands for each curve
// family, with left and right versions mixed, and plain straights and sweeps follow. Near equality
// is not enough here: a figure read from decimal text must end up as the same float that the
// constant holds.
TEST(SystemFile, TheClassicFilesGiveTheProgramsOwnFiguresToTheBit) {
    PieceTable t;
    buildPieceTable(t);
    // Looks the row up without testing for a missing one, so the codes used here must be in the
    // table.
    const auto shape = [&](const char* code) { return t.row(code)->shape; };
    const Geometry& g = geo;
    const struct {
        const char* code;
        float inner, outer;
    } curves[] = {
        {"C151L", g.standardCurveInnerRadius, g.standardCurveOuterRadius},
        {"C152R", g.innerCurveInnerRadius, g.innerCurveOuterRadius},
        {"C153L", g.outerCurveInnerRadius, g.outerCurveOuterRadius},
        {"C187R", g.bankedCurveInnerRadius, g.bankedCurveOuterRadius},
        {"N10105L", g.nincoStandardCurveInnerRadius, g.nincoStandardCurveOuterRadius},
        {"N10106R", g.nincoInnerCurveInnerRadius, g.nincoInnerCurveOuterRadius},
        {"N10107L", g.nincoOuterCurveInnerRadius, g.nincoOuterCurveOuterRadius},
        {"N10108R", g.nincoOutmostCurveInnerRadius, g.nincoOutmostCurveOuterRadius},
    };
    for (const auto& c : curves) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(bits(shape(c.code).innerRadius), bits(c.inner));
        EXPECT_EQ(bits(shape(c.code).outerRadius), bits(c.outer));
    }
    // Straights have a single figure to compare, so they get a shorter row than the curves above.
    const struct {
        const char* code;
        float length;
    } straights[] = {{"C157", g.shortStraightLength},
                     {"C158", g.quarterStraightLength},
                     {"C159", g.halfStraightLength},
                     {"C160", g.standardStraightLength},
                     {"N10102", g.nincoStandardStraightLength},
                     {"N10103", g.nincoHalfStraightLength},
                     {"N10104", g.nincoQuarterStraightLength}};
    for (const auto& s : straights) {
        EXPECT_EQ(bits(shape(s.code).length), bits(s.length)) << s.code;
    }
    EXPECT_EQ(bits(shape("C160").trackWidth), bits(g.trackWidth));
    EXPECT_EQ(bits(shape("C160").laneInset), bits(g.railInset));
    EXPECT_EQ(bits(shape("N10102").trackWidth), bits(g.nincoTrackWidth));
    EXPECT_EQ(bits(shape("N10102").laneInset), bits(g.nincoRailInset));
    EXPECT_EQ(bits(shape("C151L").sweep), bits(g.PI / 4));
    EXPECT_EQ(bits(shape("C156L").sweep), bits(g.PI / 2));
    // Half a turn divided by 3.2 is 56.25°, the angle the curve is drawn at; the next line checks
    // the 60° its lanes are reckoned by.
    EXPECT_EQ(bits(shape("C187L").sweep), bits(g.PI / 3.2));
    EXPECT_EQ(bits(shape("C187L").catalogueSweep), bits(g.PI / 3));
}

// Reads both files, writes the definition of one back to text, and reads the pair again with that
// text in place of the original. The second library must build the same table, so the writer may
// lose neither a digit nor a field that the rows depend on.
TEST(SystemFile, WrittenAndReadBackChangesNoBit) {
    for (const char* name : {"scalextric.toml", "ninco.toml"}) {
        SCOPED_TRACE(name);
        // Both files are loaded in either pass, so the two tables have the same systems and can be
        // compared row by row.
        const SystemLibrary read = libraryOf({{"scalextric.toml", builtIn("scalextric.toml")},
                                              {"ninco.toml", builtIn("ninco.toml")}});
        ASSERT_TRUE(read.problems().empty());
        std::string scalextric = builtIn("scalextric.toml");
        std::string ninco = builtIn("ninco.toml");
        // The entry is looked up by the name of the system, not of the file. Turning one side into
        // a std::string makes the test compare characters; two plain pointers would compare
        // addresses.
        const SystemFileEntry* own =
            read.fileOf(name == std::string("ninco.toml") ? "Ninco" : "Scalextric");
        ASSERT_NE(own, nullptr);
        (name == std::string("ninco.toml") ? ninco : scalextric) = systemFileText(*own->definition);
        const SystemLibrary back =
            libraryOf({{"scalextric.toml", scalextric}, {"ninco.toml", ninco}});
        // The message is only put together when the check fails, so front() is not called on an
        // empty list.
        ASSERT_TRUE(back.problems().empty()) << back.problems().front().text();
        const PieceTable a = read.build({});
        const PieceTable b = back.build({});
        // The counts must agree before the rows are compared in pairs.
        ASSERT_EQ(a.pieceCount, b.pieceCount);
        for (int i = 0; i < a.pieceCount; ++i) {
            expectSameRow(a.entry(i), b.entry(i));
        }
        // Compared on the definitions rather than on the built tables, like the figures' other
        // route through the writer.
        EXPECT_EQ(notedFigures(*own->definition),
                  notedFigures(*back.fileOf(own->definition->info.name)->definition));
        EXPECT_EQ(a.systems[0].panel, b.systems[0].panel);
        EXPECT_EQ(a.systems[1].stockBoxes, b.systems[1].stockBoxes);
    }
}

// A small file of one straight and one curve family, for damaging.
std::string smallFile(const std::string& extra = {}) {
    return "format = 1\n"
           "[system]\n"
           "name = \"Small\"\n"
           "track_width = 10\n"
           "lanes = [2.5, 7.5]\n" +
           extra +
           "[families]\n"
           "r1 = { inner_radius = 10, outer_radius = 20 }\n"
           "[[piece]]\n"
           "code = \"S10\"\n"
           "length = 10\n"
           "[[piece]]\n"
           "code = \"S45\"\n"
           "family = \"r1\"\n"
           "sweep = 45\n";
}

struct DamagedCase {
    // Becomes part of the test's name, so it may hold only letters and digits and must not occur
    // twice.
    const char* name;
    std::string text;
    int line;          // of the first problem; 0 for none
    // Only a part of the message, so the words around it can change without touching the case.
    const char* what;  // in the first problem's text
    bool fatal = true; // the file is left out
};

class DamagedFile : public testing::TestWithParam<DamagedCase> {};

// Only the first problem is examined; others may follow it. A fatal problem and a missing system
// must go together: the file with the uneven sweep is the one case that reports a problem and
// still yields a system.
TEST_P(DamagedFile, IsNamedInOneLineWithItsLine) {
    const DamagedCase& c = GetParam();
    const SystemFileResult r = readSystemFile(c.text, "small.toml");
    // front() below needs at least one problem.
    ASSERT_FALSE(r.problems.empty());
    const SystemProblem& p = r.problems.front();
    EXPECT_EQ(p.file, "small.toml");
    EXPECT_EQ(p.line, c.line);
    EXPECT_NE(p.what.find(c.what), std::string::npos) << p.text();
    EXPECT_EQ(p.fatal, c.fatal);
    EXPECT_EQ(r.system.has_value(), !c.fatal);
    EXPECT_EQ(p.text().find('\n'), std::string::npos);
    EXPECT_TRUE(p.text().starts_with("small.toml")) << p.text();
}

// Changes the first place where the text occurs, so the text searched for has to be specific
// enough. If it does not occur, replace() throws std::out_of_range, and a case can never run on an
// unaltered file by mistake.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// A wrong value is reported at its own line, but something missing from a piece, or a clash of its
// code or family, at the line that opens the piece: 8 or 11. The uneven sweep of 50° would need
// 7.2 pieces for a circle. In the control character case the doubled backslash leaves the escape
// for the TOML reader to decode, while the last cases put real characters beyond ASCII into the
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    testing::Values(
        DamagedCase{"NotToml", "format = 1\n[system\nname = 1\n", 2, "not readable as TOML"},
        DamagedCase{"Empty", "", 0, "no \"format = 1\" line"},
        DamagedCase{"OtherFormat", replaced(smallFile(), "format = 1", "format = 2"), 1,
                    "\"format\" must be 1"},
        DamagedCase{"NegativeLength", replaced(smallFile(), "length = 10", "length = -3"), 10,
                    "\"length\" must be a number above 0 up to 1000, not -3"},
        DamagedCase{"NoLength", replaced(smallFile(), "length = 10\n", ""), 8,
                    "gives no \"length\" and no curve"},
        DamagedCase{"NoSweep", replaced(smallFile(), "sweep = 45\n", ""), 11, "gives no \"sweep\""},
        DamagedCase{"UnevenSweep", replaced(smallFile(), "sweep = 45", "sweep = 50"), 14,
                    "a sweep of 50° does not divide a full circle evenly", false},
        DamagedCase{"UnknownFigure", smallFile() + "figure = \"bumpy\"\n", 15,
                    "unknown figure \"bumpy\""},
        DamagedCase{"UnknownKey", replaced(smallFile(), "track_width", "track_widht"), 4,
                    "unknown key \"track_widht\""},
        DamagedCase{"TextForANumber", replaced(smallFile(), "length = 10", "length = \"ten\""), 10,
                    "\"length\" must be a number"},
        DamagedCase{"TwiceTheSameCode", replaced(smallFile(), "\"S45\"", "\"S10\""), 11,
                    "code \"S10\" is given twice (lines 8 and 11)"},
        DamagedCase{"AFamilyNotThere", replaced(smallFile(), "family = \"r1\"", "family = \"r9\""),
                    11, "names the curve family \"r9\""},
        DamagedCase{"LopsidedLanes", replaced(smallFile(), "[2.5, 7.5]", "[2.5, 8]"), 5,
                    "as far from both edges"},
        DamagedCase{"InsideOutRadii",
                    replaced(smallFile(), "inner_radius = 10, outer_radius = 20",
                             "inner_radius = 20, outer_radius = 10"),
                    7, "the inner radius must be smaller than the outer one"},
        DamagedCase{
            "ABadStatus",
            replaced(smallFile(), "length = 10", "length = { value = 10, status = \"guessed\" }"),
            10, "unknown status \"guessed\""},
        DamagedCase{"ControlCharacter", replaced(smallFile(), "Small", "Sm\\u0001all"), 3,
                    "holds a control character"},
        DamagedCase{"BracketsInTheName", replaced(smallFile(), "Small", "Small]"), 3,
                    "may not hold [, ] or ="},
        // Characters beyond ASCII outside quotes, each from another block.
        DamagedCase{"ADegreeSignAfterANumber", replaced(smallFile(), "sweep = 45", "sweep = 45°"),
                    14, "not readable as TOML"},
        DamagedCase{"AnIdeographAfterANumber",
                    replaced(smallFile(), "sweep = 45", "sweep = 45\u3001"), 14,
                    "not readable as TOML"},
        DamagedCase{"APresentationFormInAKey", replaced(smallFile(), "[system]", "[sys\uFE30]"),
                    2, "not readable as TOML"}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// Two files fail in different ways, one by a length of 0, which is not above 0, and one that could
// not be read at all. Neither may keep the third from loading, and each problem names the path
// that was given, not the bare file name.
TEST(SystemLibrary, AFileThatFailsIsLeftOutAndTheOthersLoad) {
    SystemLibrary library;
    library.add("scalextric.toml", "scalextric.toml", SystemOrigin::BuiltIn,
                builtIn("scalextric.toml"));
    library.add("small.toml", "/share/small.toml", SystemOrigin::Installed,
                replaced(smallFile(), "length = 10", "length = 0"));
    // A file that could not be read has no text to hand over, so the reason is passed in its place
    // and comes back as a problem.
    library.addUnreadable("gone.toml", "/share/gone.toml", SystemOrigin::Installed,
                          "not a regular file");
    library.finish();
    const std::vector<SystemProblem> problems = library.problems();
    for (const SystemProblem& p : problems) {
        EXPECT_TRUE(p.fatal) << p.text();
        EXPECT_TRUE(p.file == "/share/small.toml" || p.file == "/share/gone.toml") << p.text();
    }
    EXPECT_EQ(library.systemNames(), (std::vector<std::string>{"Scalextric"}));
    const PieceTable t = library.build({});
    // The refused file leaves no system behind in the table.
    EXPECT_EQ(t.systems.size(), 1U);
    EXPECT_GE(t.find("C160"), 0);
}

// The file added first keeps the code, and the later one is left out whole, including its curve,
// whose code clashes with nothing.
TEST(SystemLibrary, ACodeOfAnotherSystemLeavesTheLaterFileOut) {
    const SystemLibrary library =
        libraryOf({{"scalextric.toml", builtIn("scalextric.toml")},
                   {"small.toml", replaced(smallFile(), "\"S10\"", "\"C160\"")}});
    const std::vector<SystemProblem> problems = library.problems();
    ASSERT_EQ(problems.size(), 1U);
    // One line naming both files.
    EXPECT_EQ(problems[0].text(), "small.toml: the code \"C160\" is a code of scalextric.toml "
                                  "already: no two systems may share a code");
    EXPECT_EQ(library.systemNames(), (std::vector<std::string>{"Scalextric"}));
}

// Three files share one name and differ in the length of S10, 10, 11 and 12, which shows whose
// file was used: the user's comes before the installed one, and that before the built-in one.
TEST(SystemLibrary, TheFileNearestTheUserTakesThePlaceOfOneOfItsName) {
    SystemLibrary library;
    library.add("small.toml", "built-in small", SystemOrigin::BuiltIn, smallFile());
    library.add("small.toml", "/usr/share/small.toml", SystemOrigin::Installed,
                replaced(smallFile(), "length = 10", "length = 11"));
    library.add("small.toml", "~/small.toml", SystemOrigin::User,
                replaced(smallFile(), "length = 10", "length = 12"));
    library.finish();
    EXPECT_EQ(library.build({}).row("S10")->shape.length, 12.0F);
    // A broken file of the user's: the installed one is used, and the
    // problem shown.
    SystemLibrary broken;
    broken.add("small.toml", "/usr/share/small.toml", SystemOrigin::Installed,
               replaced(smallFile(), "length = 10", "length = 11"));
    // The table header is never closed, so the text cannot be read and the length falls back to
    // the installed 11.
    broken.add("small.toml", "~/small.toml", SystemOrigin::User, "format = 1\n[system\n");
    broken.finish();
    EXPECT_EQ(broken.build({}).row("S10")->shape.length, 11.0F);
    ASSERT_EQ(broken.problems().size(), 1U);
    EXPECT_EQ(broken.problems()[0].file, "~/small.toml");
    // Another file of the same system's name is refused, and says how to replace it.
    const SystemLibrary twice = libraryOf(
        {{"small.toml", smallFile()}, {"mine.toml", replaced(smallFile(), "\"S10\"", "\"M10\"")}});
    // The file names differ here but both give the system name Small. The curve code is in both
    // files as well, yet only the clash of names is reported.
    ASSERT_EQ(twice.problems().size(), 1U);
    EXPECT_NE(twice.problems()[0].what.find("to take its place, give this file the same name ("),
              std::string::npos);
}

TEST(SystemLibrary, AVariantDrawsWithItsFiguresOnlyWhenChosen) {
    // A variant names the system it belongs to and gives only figures that differ. Track width and
    // lanes are not repeated, nor is the curve listed: it changes through its family's radii.
    const std::string variant = "format = 1\n"
                                "[system]\n"
                                "name = \"Small (measured)\"\n"
                                "variant_of = \"Small\"\n"
                                "status = \"measured\"\n"
                                "[families]\n"
                                "r1 = { inner_radius = 11, outer_radius = 21 }\n"
                                "[[piece]]\n"
                                "code = \"S10\"\n"
                                "length = 10.5\n";
    const SystemLibrary library = libraryOf({{"small.toml", smallFile()}, {"m.toml", variant}});
    ASSERT_TRUE(library.problems().empty()) << library.problems().front().text();
    EXPECT_EQ(library.variantsOf("Small"), (std::vector<std::string>{"Small (measured)"}));
    // Both tables come from the same library, so a choice affects only the table built with it.
    const PieceTable own = library.build({});
    const PieceTable measured = library.build({{"Small", "Small (measured)"}});
    EXPECT_EQ(own.row("S10")->shape.length, 10.0F);
    EXPECT_EQ(measured.row("S10")->shape.length, 10.5F);
    // The file's S45 is found in the table as S45L, with its hand added. Its inner radius is the
    // variant's 11, not the system's 10.
    EXPECT_EQ(measured.row("S45L")->shape.innerRadius, 11.0F);
    // The system keeps its name when a variant is chosen; the variant is named in a field of its
    // own.
    EXPECT_EQ(measured.systems[0].name, "Small");
    EXPECT_EQ(measured.systems[0].variantName, "Small (measured)");
    // A choice of a variant nobody has draws the system's own.
    EXPECT_EQ(library.build({{"Small", "Nope"}}).row("S10")->shape.length, 10.0F);

    // A variant with a piece of its own, or captions, is refused.
    const SystemLibrary extra =
        libraryOf({{"small.toml", smallFile()},
                   {"m.toml", variant + "[[piece]]\ncode = \"S99\"\nlength = 3\n"}});
    // S99 is no code of the system, and one such piece is enough to have the variant reported.
    ASSERT_EQ(extra.problems().size(), 1U);
    EXPECT_NE(extra.problems()[0].what.find("a variant has the same codes"), std::string::npos);
}

} // namespace
} // namespace pellorin
