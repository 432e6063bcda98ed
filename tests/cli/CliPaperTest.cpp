// SPDX-License-Identifier: GPL-3.0-or-later
// pellorin-cli render to PDF and SVG, run end to end.
#include "tests/cli/CliRunner.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sys/stat.h>

namespace pellorin::test {
namespace {

// Runs the render subcommand as a separate process and judges it by its exit status, its stderr
// lines and the file it leaves. Two parameterised suites feed tables of extra arguments through
// runCli: one reads the result back with pdfinfo or an XML reader, the other expects status 2 and
// no file. A last test covers runs whose command line is right but whose output cannot be made,
// which end with status 1. Output goes to a fresh temporary folder for each test, so the cases
// share no files. The pdfinfo helper returns -1 when the tool fails or prints no page count, a
// value no case expects.
int pdfPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        return -1;
    }
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Gives the rest of pdfinfo's "Page size:" line, trimmed. If the tool fails there is no match and
// the result is empty, so the caller's contains() check fails without a separate error path.
QString pdfPageSize(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([^\\n]+)"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.captured(1).trimmed();
}

// One row of the table. pages also picks the kind of check: with 0 the file is read as SVG, and
// pageSize is then the width attribute of its root element instead of a PDF page size.
struct PaperCase {
    const char* name;
    QStringList args; // after render layout.trk --out FILE
    const char* file;
    int pages;            // PDF pages, 0 for an SVG
    const char* pageSize; // as pdfinfo names it
};

class CliPaper : public ::testing::TestWithParam<PaperCase> {};

// layout.trk spans the 3 x 2 m room: 310 x 210 cm on paper.
TEST_P(CliPaper, WritesTheFileItsOptionsAskFor) {
    const PaperCase& c = GetParam();
    QTemporaryDir dir;
    const QString out = dir.filePath(QString::fromLatin1(c.file));
    // The case's own arguments come last, after --out, so a row can add options without repeating
    // the track or the file.
    const CliRun run = runCli(QStringList{"render", cliData("layout.trk"), "--out", out} + c.args);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    if (c.pages == 0) {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        ASSERT_TRUE(xml.readNextStartElement());
        EXPECT_EQ(xml.name(), QLatin1String("svg"));
        // The width carries its unit and is compared whole: 310 cm at full size gives 310cm, and
        // at 1:20 it gives 310 / 20 = 15.5cm.
        EXPECT_EQ(xml.attributes().value("width"), QLatin1String(c.pageSize));
        return;
    }
    EXPECT_EQ(pdfPages(out), c.pages);
    // A substring is enough here because pdfinfo puts the unit, and for known formats the paper's
    // name, after the two numbers.
    EXPECT_TRUE(pdfPageSize(out).contains(QLatin1String(c.pageSize)))
        << pdfPageSize(out).toStdString();
}

// Page counts are written as sums to show their parts: 1 + 24 is the map and the 25 tiles less the
// empty one, and 1 + 1 + 24 adds the sheet in front. Sizes are in points of 1/72 inch, so letter
// on its side is 11 x 72 = 792 by 8.5 x 72 = 612. The name plan.PDF also checks that the
// extension's case does not matter.
INSTANTIATE_TEST_SUITE_P(
    Outputs, CliPaper,
    ::testing::Values(
        PaperCase{"FitToA4", {}, "plan.pdf", 1, "595 x 842"},
        PaperCase{"SheetOnLetterLandscape",
                  {"--sheet", "--paper", "letter", "--landscape"},
                  "plan.PDF",
                  1,
                  "792 x 612"},
        // The pieces on 5 x 5 tiles, the one inside the oval left out, and the map.
        PaperCase{"FullSizeA4", {"--full-size"}, "plan.pdf", 1 + 24, "595 x 842"},
        // Turned, the pieces take 4 x 6 tiles, none of them empty.
        PaperCase{"FullSizeLetterLandscapeAfterTheSheet",
                  {"--full-size", "--paper", "letter", "--landscape", "--sheet"},
                  "plan.pdf",
                  1 + 1 + 24,
                  "792 x 612"},
        // The room takes 18 x 8 tiles of 180 x 267 mm steps; 65 show a wall or a piece.
        PaperCase{
            "FullSizeOverTheRoom", {"--full-size", "--tile-room"}, "plan.pdf", 1 + 65, "595 x 842"},
        // At 1:10 the plan is 310 mm wide: 2 x 1 tiles on A3 with the map.
        PaperCase{"ScaleTooLargeForThePageTiles",
                  {"--scale", "1:10", "--paper", "A3"},
                  "plan.pdf",
                  3,
                  "842 x 1191"},
        PaperCase{"FormatWinsOverTheExtension", {"--format", "pdf"}, "plan.out", 1, "595 x 842"},
        PaperCase{"SvgFullSize", {}, "plan.svg", 0, "310cm"},
        PaperCase{"SvgAtAScaleInScreenColours",
                  {"--scale", "1:20", "--screen-colours"},
                  "plan.svg",
                  0,
                  "15.5cm"}),
    [](const auto& info) { return std::string(info.param.name); });

// A command line that must be refused. message leaves out the "pellorin-cli render: " prefix,
// which the test puts in front.
struct RefusalCase {
    const char* name;
    QStringList args;
    const char* message; // the first line on stderr
};

class CliPaperRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CliPaperRefusal, IsAWrongCommandLine) {
    const RefusalCase& c = GetParam();
    QTemporaryDir dir;
    const QString out = dir.filePath("plan.pdf");
    QStringList args{"render", cliData("layout.trk")};
    // Most rows rely on this default: its .pdf ending is what makes --size wrong in SizeForAPdf. A
    // row that is about another kind of output, such as ScaleForAPicture, brings its own --out.
    if (!c.args.contains("--out")) {
        args << "--out" << out;
    }
    const CliRun run = runCli(args + c.args);
    EXPECT_EQ(run.status, 2);
    ASSERT_FALSE(run.errLines().isEmpty());
    // Only the first line is compared, so more text may follow the message on stderr.
    EXPECT_EQ(run.errLines().front(), QStringLiteral("pellorin-cli render: ") + c.message);
    EXPECT_FALSE(QFile::exists(out));
}

// The rows cover values out of range, unknown names and options that do not go together.
// SheetForAnSvg keeps the default plan.pdf, so it is refused only because --format counts for more
// than the extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliPaperRefusal,
    ::testing::Values(
        RefusalCase{"ScaleZero",
                    {"--scale", "1:0"},
                    "--scale takes 1:N with N a whole number from 1 to 100000, not 1:0"},
        RefusalCase{"ScaleNotOneToN",
                    {"--scale", "2:3"},
                    "--scale takes 1:N with N a whole number from 1 to 100000, not 2:3"},
        RefusalCase{"UnknownPaper", {"--paper", "b5"}, "--paper takes a4, a3 or letter, not b5"},
        RefusalCase{"UnknownFormat", {"--format", "eps"}, "--format takes pdf or svg, not eps"},
        RefusalCase{"FullSizeWithScale",
                    {"--full-size", "--scale", "1:5"},
                    "--full-size prints at 1:1; it cannot go with --scale"},
        RefusalCase{
            "TileRoomWithoutFullSize", {"--tile-room"}, "--tile-room goes with --full-size"},
        RefusalCase{"SizeForAPdf", {"--size", "100"}, "--size is for BMP, PNG and GIF pictures"},
        RefusalCase{"SheetForAnSvg", {"--sheet", "--format", "svg"}, "--sheet needs PDF output"},
        RefusalCase{"ScaleForAPicture",
                    {"--out", "plan.png", "--scale", "1:5"},
                    "--scale needs PDF or SVG output"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three failures that show up only once the work has begun: too many pages, a folder that does not
// exist and a target that is no regular file. Each must give status 1, not the 2 of a wrong
// command line.
TEST(CliPaperFiles, FailuresAreOneLineAndLeaveTheOldFileWhole) {
    QTemporaryDir dir;
    const QString out = dir.filePath("plan.pdf");
    {
        // The inner block closes the file, and so flushes "old" to disk, before the program is
        // started on the same path.
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The full layout wanders over 100 m: far too many pages at full size.
    const CliRun huge = runCli({"render", cliData("full-layout.trk"), "--out", out, "--full-size"});
    EXPECT_EQ(huge.status, 1);
    ASSERT_EQ(huge.errLines().size(), 1);
    // Four or more digits before "pages" show that the message gives the real count, without tying
    // the test to an exact number.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b\\d{4,} pages\\b"))
                    .match(huge.errLines().front())
                    .hasMatch())
        << huge.err.toStdString();
    EXPECT_EQ(fileBytes(out), QByteArray("old"));

    const QString missing = dir.filePath("no/such/folder/plan.svg");
    const CliRun unwritable = runCli({"render", cliData("layout.trk"), "--out", missing});
    EXPECT_EQ(unwritable.status, 1);
    ASSERT_EQ(unwritable.errLines().size(), 1);
    // Just the start is fixed; the reason after the path is left open.
    EXPECT_TRUE(unwritable.errLines().front().startsWith("Could not save " + missing));

    // The name has no extension, so --format pdf has to say what to write. Opening a fifo for
    // writing blocks while nobody reads it, so a program that simply opened it would hang until
    // runCli gives up after 120 seconds.
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    const CliRun special =
        runCli({"render", cliData("layout.trk"), "--out", fifo, "--format", "pdf"});
    EXPECT_EQ(special.status, 1);
    EXPECT_EQ(special.errLines(), QStringList{"Could not save " + fifo + ": not a regular file."});
    // The fifo must still be one afterwards: a save that renames a finished file over the target
    // would have put a regular file in its place.
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

} // namespace
} // namespace pellorin::test
