// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/CliRunner.h"

#include <QTemporaryDir>
#include <algorithm>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace pellorin::test {
namespace {

// Runs pellorin-cli from the outside and checks what its subcommands have in common: version and
// help texts, the refusal of wrong command lines, and what reaches stdout and stderr. Each test
// hands an argument list to runCli and compares the exit status and captured output of the CliRun
// it gets back. Two parameterised suites are driven by tables, one with the options each
// subcommand's help must list, one with wrong command lines and the message expected for each. The
// other tests prepare surroundings, such as a full output device, an odd file name or Qt logging
// turned on. Output files go to a temporary folder of the test's own.
TEST(CliFrame, VersionIsPrintedOnStdout) {
    const CliRun run = runCli({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "pellorin-cli 2.0.1\n");
    EXPECT_TRUE(run.err.isEmpty());
}

TEST(CliFrame, ToolHelpNamesEverySubcommandAndTheExitStatuses) {
    const CliRun run = runCli({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.isEmpty());
    const QString help = QString::fromUtf8(run.out);
    EXPECT_TRUE(help.startsWith("usage: pellorin-cli SUBCOMMAND")) << help.toStdString();
    // The two digits keep the spaces around them so that they match a column in the list of exit
    // statuses; a bare digit could be found elsewhere in the text.
    for (const char* word :
         {"catalogue", "geometry", "trace", "resave", "render", "export", "guide", "close", "stats",
          "shopping-list", "check", "design", "--version", "Exit status", "  1  ", "  2  "}) {
        EXPECT_TRUE(help.contains(QString::fromUtf8(word))) << word;
    }
}

// One subcommand with the options its help must list. Each option is spelled as the help shows it,
// with the placeholder for its value, so a renamed placeholder fails the test as well.
struct HelpCase {
    const char* command;
    std::vector<const char*> options;
};

class SubcommandHelp : public testing::TestWithParam<HelpCase> {};

// Each row of the table is run three times, with --help last, first, and behind arguments that
// would otherwise be refused.
TEST_P(SubcommandHelp, DescribesEveryOption) {
    const HelpCase& c = GetParam();
    // --help wins wherever it stands, even next to a wrong argument.
    for (const QStringList& args :
         {QStringList{c.command, "--help"}, QStringList{"--help", c.command},
          QStringList{c.command, "no.trk", "--bogus", "--help"}}) {
        // The file no.trk need not exist: status 0 and an empty stderr show that help is answered
        // before arguments are judged or a file is opened.
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.err.isEmpty());
        const QString help = QString::fromUtf8(run.out);
        EXPECT_TRUE(help.startsWith(QStringLiteral("usage: pellorin-cli ") + c.command))
            << help.toStdString();
        EXPECT_TRUE(help.contains("Exit status"));
        for (const char* option : c.options) {
            // The line break and two spaces demand that the option starts its own line of the
            // option list, so a mention in the usage line or in another option's description does
            // not count.
            EXPECT_TRUE(help.contains(QStringLiteral("\n  ") + option)) << option;
        }
    }
}

// The test only looks for the options listed here and does not notice further ones in the help. A
// new option therefore needs its row extended by hand.
INSTANTIATE_TEST_SUITE_P(
    Each, SubcommandHelp,
    testing::Values(
        HelpCase{"catalogue", {"--help"}}, HelpCase{"geometry", {"--help"}},
        HelpCase{"trace",
                 {"--settings FILE", "--active 1|2|3|all", "--cursor N", "--numbers", "--overlaps",
                  "--help"}},
        HelpCase{"resave", {"--out FILE", "--help"}},
        HelpCase{"render",
                 {"--out FILE", "--settings FILE", "--active 1|2|3|all", "--cursor N", "--numbers",
                  "--overlaps", "--size PIXELS", "--help"}},
        HelpCase{"export",
                 {"--out FILE", "--format bmp|png|gif|pdf|svg|xtc|dxf", "--settings FILE", "--size PIXELS",
                  "--scale 1:N", "--paper a4|a3|letter", "--help"}},
        HelpCase{"stats", {"--settings FILE", "--detail 0|1|2|3", "--include-owned", "--help"}},
        HelpCase{"check", {"--settings FILE", "--help"}},
        HelpCase{"guide", {"--dir DIR", "--settings FILE", "--help"}},
        HelpCase{"close", {"--track 1|2|3", "--max-pieces N", "--settings FILE", "--help"}},
        HelpCase{"design",
                 {"--settings FILE", "--room TRACKFILE", "--width W", "--depth D", "--max-pieces N",
                  "--top K", "--time-limit S", "--change-overs", "--help"}},
        HelpCase{
            "shopping-list",
            {"--out FILE", "--settings FILE", "--detail 0|1|2|3", "--include-owned", "--help"}}),
    [](const testing::TestParamInfo<HelpCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in the name of a parameterised
        // test, so shopping-list has to become shopping_list.
        std::string name = info.param.command;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// One wrong command line. The name becomes the test's name unchanged, so it must be unique in the
// table and free of dashes and spaces.
struct BadLineCase {
    const char* name;
    QStringList args; // "@" stands for the layout fixture, "#" for an output file
    // The whole first line of stderr, compared for equality. It starts with "pellorin-cli: " while
    // no subcommand has been accepted, and with "pellorin-cli trace: " or the like afterwards.
    const char* problem;
};

class BadCommandLine : public testing::TestWithParam<BadLineCase> {};

// Status 2, the problem on the first line of stderr, then the usage; nothing
// on stdout and no output file.
TEST_P(BadCommandLine, GivesStatusTwoAndTheUsage) {
    QTemporaryDir dir;
    // Only the name is made here, not the file, so that its existence after the run can be blamed
    // on the tool.
    const QString out = dir.filePath("picture.png");
    QStringList args;
    for (const QString& a : GetParam().args) {
        // A placeholder is replaced only when it is the whole argument; anything else, such as
        // plan.jpg or --active=2, is passed on as it stands.
        args << (a == "@" ? cliData("layout.trk") : a == "#" ? out : a);
    }
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    const QStringList lines = run.errLines();
    // This has to be an ASSERT: the next checks index the first two lines, and after a mere EXPECT
    // they would read past the end of a shorter list.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0].toStdString(), GetParam().problem);
    EXPECT_TRUE(lines[1].startsWith("usage: pellorin-cli")) << lines[1].toStdString();
    // This has force in the rows that pass "#", where the tool was told the path and must refuse
    // before it creates the file.
    EXPECT_FALSE(QFile::exists(out));
}

// Ranges are probed one step outside their ends: --size allows 1 to 4096, so 0 and 4097 are tried.
// CursorPastTheTrack is of another kind: 10 lies within the general range of -1 to 500, but Track
// 1 of the fixture has ten elements, 0 to 9, so the refusal depends on the track's content and
// still has to give status 2. The values 1x, +2, 2,5 and 0x10 pin down that a number is taken only
// in plain decimal form, with no sign in front but a minus.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    testing::Values(
        BadLineCase{"NoSubcommand", {}, "pellorin-cli: no subcommand given"},
        BadLineCase{"UnknownSubcommand", {"draw"}, "pellorin-cli: unknown subcommand draw"},
        BadLineCase{"UnknownToolOption", {"--verbose"}, "pellorin-cli: unknown option --verbose"},
        BadLineCase{
            "VersionWithMore", {"--version", "trace"}, "pellorin-cli: unexpected argument trace"},
        BadLineCase{"HelpOfUnknownSubcommand",
                    {"--help", "draw"},
                    "pellorin-cli: unexpected argument draw"},
        BadLineCase{"MissingTrackFile", {"geometry"}, "pellorin-cli geometry: missing TRACKFILE"},
        BadLineCase{"ExtraArgument",
                    {"geometry", "@", "more.trk"},
                    "pellorin-cli geometry: unexpected argument more.trk"},
        BadLineCase{"OptionOfAnotherSubcommand",
                    {"geometry", "@", "--numbers"},
                    "pellorin-cli geometry: unknown option --numbers"},
        BadLineCase{"CatalogueTakesNoFile",
                    {"catalogue", "x.trk"},
                    "pellorin-cli catalogue: unexpected argument x.trk"},
        BadLineCase{"SwitchWithValue",
                    {"trace", "@", "--numbers=yes"},
                    "pellorin-cli trace: --numbers takes no value"},
        BadLineCase{"OptionTwice",
                    {"trace", "@", "--active", "1", "--active=2"},
                    "pellorin-cli trace: --active is given more than once"},
        BadLineCase{"OptionWithoutValue",
                    {"trace", "@", "--settings"},
                    "pellorin-cli trace: --settings needs a value (FILE)"},
        BadLineCase{"OptionFollowedByOption",
                    {"trace", "@", "--cursor", "--numbers"},
                    "pellorin-cli trace: --cursor needs a value (N)"},
        BadLineCase{"ActiveFour",
                    {"trace", "@", "--active", "4"},
                    "pellorin-cli trace: --active takes 1, 2, 3 or all, not 4"},
        BadLineCase{"CursorNotANumber",
                    {"trace", "@", "--cursor", "1x"},
                    "pellorin-cli trace: --cursor takes a number from -1 to 500, not 1x"},
        BadLineCase{"CursorBelowMinusOne",
                    {"trace", "@", "--cursor", "-2"},
                    "pellorin-cli trace: --cursor takes a number from -1 to 500, not -2"},
        BadLineCase{"CursorWithAll",
                    {"trace", "@", "--active", "all", "--cursor", "0"},
                    "pellorin-cli trace: --cursor needs a single track; it cannot go with "
                    "--active all"},
        BadLineCase{"CursorPastTheTrack",
                    {"trace", "@", "--cursor", "10"},
                    "pellorin-cli trace: --cursor 10: Track 1 has elements 0 to 9"},
        BadLineCase{"CursorOnEmptyTrack",
                    {"render", "@", "--out", "#", "--active", "3", "--cursor", "0"},
                    "pellorin-cli render: --cursor 0: Track 3 has no elements"},
        BadLineCase{"RenderWithoutOut", {"render", "@"}, "pellorin-cli render: missing --out FILE"},
        BadLineCase{"ResaveWithoutOut", {"resave", "@"}, "pellorin-cli resave: missing --out FILE"},
        BadLineCase{
            "RenderToJpeg",
            {"render", "@", "--out", "plan.jpg"},
            "pellorin-cli render: --out must end in .bmp, .png, .gif, .pdf or .svg: plan.jpg"},
        BadLineCase{"RenderWithoutExtension",
                    {"render", "@", "--out", "plan"},
                    "pellorin-cli render: --out must end in .bmp, .png, .gif, .pdf or .svg: plan"},
        BadLineCase{"SizeZero",
                    {"render", "@", "--out", "#", "--size", "0"},
                    "pellorin-cli render: --size takes a number from 1 to 4096, not 0"},
        BadLineCase{"SizeTooLarge",
                    {"render", "@", "--out", "#", "--size", "4097"},
                    "pellorin-cli render: --size takes a number from 1 to 4096, not 4097"},
        BadLineCase{"SizeNotWhole",
                    {"render", "@", "--out", "#", "--size", "2.5"},
                    "pellorin-cli render: --size takes a number from 1 to 4096, not 2.5"},
        BadLineCase{"PngCompressionTooHigh",
                    {"render", "@", "--out", "#", "--png-compression", "10"},
                    "pellorin-cli render: --png-compression takes a number from 0 to 9, not 10"},
        // Every numeric option of every subcommand in the same words.
        BadLineCase{"DetailFour",
                    {"stats", "@", "--detail", "4"},
                    "pellorin-cli stats: --detail takes a number from 0 to 3, not 4"},
        BadLineCase{"TrackWithAPlus",
                    {"close", "@", "--track", "+2"},
                    "pellorin-cli close: --track takes a number from 1 to 3, not +2"},
        BadLineCase{"DesignTopZero",
                    {"design", "--width", "100", "--depth", "100", "--top", "0"},
                    "pellorin-cli design: --top takes a number from 1 to 1000, not 0"},
        BadLineCase{"DesignWidthWithAComma",
                    {"design", "--width", "2,5", "--depth", "100"},
                    "pellorin-cli design: --width takes a number from 1 to 100000, not 2,5"},
        BadLineCase{"DesignTimeLimitInHex",
                    {"design", "--width", "100", "--depth", "100", "--time-limit", "0x10"},
                    "pellorin-cli design: --time-limit takes a number from 0.1 to 86400, not "
                    "0x10"}),
    [](const testing::TestParamInfo<BadLineCase>& info) { return std::string(info.param.name); });

// Standard output on a full disk: the run fails with a line, as the usual
// tools do, whatever it was printing.
TEST(CliFrame, AFullStandardOutputIsAFailure) {
    QTemporaryDir dir;
    const QString full = dir.filePath("full"); // a twin of /dev/full
    // Device 1, 7 is /dev/full on Linux, where each write fails for lack of space. Making a device
    // node usually needs root rights, so an ordinary user's run ends in the skip below.
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        // The test must stop here: without the node, the shell's redirection would create an
        // ordinary file of that name and the runs would succeed.
        GTEST_SKIP() << "no device node can be made here";
    }
    // Each entry is put into the shell line without quotes, so that "geometry --help" is split
    // into two arguments.
    for (const char* args : {"--version", "--help", "geometry --help", "catalogue"}) {
        // A shell is needed to send stdout to the node. With exec the tool takes the shell's
        // place, so the status is the tool's own.
        const CliRun run =
            runCli({"-c", QString("exec '%1' %2 > '%3'").arg(PELLORIN_CLI, args, full)},
                   cliEnvironment(), {}, QStringLiteral("/bin/sh"));
        // Status 1 and not 2, since the command line itself is right and only the writing failed.
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_EQ(run.errLines(), QStringList{"pellorin-cli: could not write to standard output"})
            << args;
    }
}

// Control characters of a file name are escaped in the line that quotes it.
TEST(CliFrame, EscapesControlCharactersOfNamesItQuotes) {
    QTemporaryDir dir;
    // The name holds an escape character and U+009B, a control character that UTF-8 encodes as the
    // two bytes c2 9b. No such file is created, so the run ends in the message that quotes the
    // name.
    const QString name = dir.filePath(QString::fromUtf8("a\x1b[2Jb\xc2\x9b.trk"));
    const CliRun run = runCli({"geometry", name});
    EXPECT_EQ(run.status, 1);
    // Escaping works on bytes: the single character U+009B comes out as two escapes, \xc2\x9b,
    // while the printable [2J after the escape character stays as it is.
    EXPECT_EQ(run.errLines(), QStringList{"Could not open " + dir.path() +
                                          "/a\\x1b[2Jb\\xc2\\x9b.trk: No such file or directory"});
}

// The run takes place inside the temporary folder so that the file can be given by its bare name.
// A full path would start with a slash and could not be mistaken for an option.
TEST(CliFrame, DoubleDashEndsTheOptions) {
    // A file whose name starts with a dash.
    QTemporaryDir dir;
    const QString path = dir.filePath("-odd.trk");
    ASSERT_TRUE(QFile::copy(cliData("layout.trk"), path));
    const CliRun run = runCli({"geometry", "--", "-odd.trk"}, cliEnvironment(), dir.path());
    EXPECT_EQ(run.status, 0);
    // The notice is expected to carry the name as it was typed, not the full path.
    EXPECT_EQ(run.err, layoutNotice("-odd.trk"));
    EXPECT_TRUE(parseJson(run.out).isObject());
}

TEST(CliFrame, DrawsWithoutADisplayEvenWhenDisplayNamesNone) {
    QTemporaryDir dir;
    QProcessEnvironment env = cliEnvironment();
    // A display is named rather than the variable removed, so a program that tried to connect to
    // it would fail here.
    env.insert("DISPLAY", ":97");
    const CliRun run = runCli(
        {"render", cliData("layout.trk"), "--out", dir.filePath("plan.png"), "--numbers"}, env);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, layoutNotice());
    EXPECT_TRUE(QFile::exists(dir.filePath("plan.png")));
}

TEST(CliFrame, KeepsQtMessagesOffStderr) {
    QTemporaryDir dir;
    QProcessEnvironment env = cliEnvironment();
    env.insert("QT_LOGGING_RULES", "*=true"); // Qt then logs every step it takes
    const CliRun run =
        runCli({"render", cliData("layout.trk"), "--out", dir.filePath("plan.gif")}, env);
    EXPECT_EQ(run.status, 0);
    // Comparing all of stderr means that one Qt log line too many fails the test. The failure text
    // is cut to 500 bytes because such a log can be very long.
    EXPECT_EQ(run.err, layoutNotice()) << run.err.left(500).toStdString();
    // The second run fails on purpose: keeping Qt quiet must not swallow the tool's own error
    // line.
    const CliRun failed =
        runCli({"render", cliData("damaged/empty.trk"), "--out", dir.filePath("other.gif")}, env);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.errLines().size(), 1) << failed.err.left(500).toStdString();
}

} // namespace
} // namespace pellorin::test
