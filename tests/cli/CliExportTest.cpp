// SPDX-License-Identifier: GPL-3.0-or-later
// pellorin-cli export: every registered format through one command, the
// format from --format or the extension, and the options each format takes.
#include "tests/cli/CliRunner.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace pellorin::test;

namespace {

// The extension of file chooses the format, and the options go to render and export alike. The
// name ends the test's name, so it may hold only letters and digits.
struct SameAsRender {
    const char* name;
    const char* file;
    QStringList options;
};

class CliExportLikeRender : public testing::TestWithParam<SameAsRender> {};

// Export and render write through the same format: the same bytes.
TEST_P(CliExportLikeRender, WritesTheSameFile) {
    const SameAsRender& c = GetParam();
    QTemporaryDir dir;
    // The prefix keeps the two outputs apart in one directory and leaves the extension, which
    // picks the format, as it is.
    const QString rendered = dir.filePath(QStringLiteral("r-") + c.file);
    const QString exported = dir.filePath(QStringLiteral("e-") + c.file);
    const CliRun r =
        runCli(QStringList{"render", cliData("layout.trk"), "--out", rendered} + c.options);
    const CliRun e =
        runCli(QStringList{"export", cliData("layout.trk"), "--out", exported} + c.options);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    ASSERT_EQ(e.status, 0) << e.err.toStdString();
    EXPECT_EQ(e.err, r.err);
    // Two empty files would be equal as well, so the comparison below needs this one first.
    EXPECT_FALSE(fileBytes(exported).isEmpty());
    EXPECT_EQ(fileBytes(exported), fileBytes(rendered));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CliExportLikeRender,
    testing::Values(SameAsRender{"Bmp", "plan.bmp", {"--size", "64", "--numbers"}},
                    SameAsRender{"Png", "plan.PNG", {"--overlaps", "--png-compression", "9"}},
                    SameAsRender{"Gif", "plan.gif", {"--active", "all"}},
                    SameAsRender{"Svg", "plan.svg", {"--scale", "1:10", "--screen-colours"}}),
    [](const auto& info) { return std::string(info.param.name); });

// No registered format has the extension .txt, so --format alone can decide here, and its value is
// taken in capitals too.
TEST(CliExport, FormatOptionWinsOverTheExtension) {
    QTemporaryDir dir;
    const QString out = dir.filePath("plan.txt");
    const CliRun run =
        runCli({"export", cliData("closed-oval.trk"), "--out", out, "--format", "SVG"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(fileBytes(out).contains("<svg")) << fileBytes(out).left(100).toStdString();
}

struct ExportRefusal {
    const char* name;
    QStringList args;
    const char* problem;
};

class CliExportRefusal : public testing::TestWithParam<ExportRefusal> {};

TEST_P(CliExportRefusal, IsAWrongCommandLineAndWritesNothing) {
    QTemporaryDir dir;
    QStringList args{"export", cliData("closed-oval.trk")};
    for (const QString& a : GetParam().args) {
        // File arguments are the ones beginning with "plan.", and they go into the temporary
        // directory so that the test for an empty directory at the end would find them. Options
        // and values such as png pass unchanged.
        args << (a.startsWith("plan.") ? dir.filePath(a) : a);
    }
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 2);
    ASSERT_FALSE(run.errLines().isEmpty());
    QString problem = QString::fromUtf8(GetParam().problem);
    // %1 stands for the temporary directory, known only at run time: %1/plan.jpg becomes the path
    // that was passed in. Without a %1, QString::arg would print a warning, so such texts are left
    // alone.
    if (problem.contains(QLatin1String("%1"))) {
        problem = problem.arg(dir.path());
    }
    EXPECT_EQ(run.errLines().front(), "pellorin-cli export: " + problem);
    // A refusal must come before the output is created, or an empty file would lie here.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliExportRefusal,
    testing::Values(ExportRefusal{"UnknownFormat",
                                  {"--out", "plan.eps", "--format", "eps"},
                                  "--format takes bmp, png, gif, pdf, svg, xtc or dxf, not eps"},
                    ExportRefusal{
                        "UnknownExtension",
                        {"--out", "plan.jpg"},
                        "--out must end in .bmp, .png, .gif, .pdf, .svg, .xtc or .dxf (or --format "
                        "names the format): %1/plan.jpg"},
                    ExportRefusal{"SheetForAPicture",
                                  {"--out", "plan.png", "--sheet"},
                                  "--sheet is for pdf output, not png"},
                    ExportRefusal{"CompressionForABitmap",
                                  {"--out", "plan.bmp", "--png-compression", "3"},
                                  "--png-compression is for png output, not bmp"},
                    ExportRefusal{"NumbersForAnXtrackcadLayout",
                                  {"--out", "plan.xtc", "--numbers"},
                                  "--numbers is for bmp, png, gif, pdf or svg output, not xtc"},
                    ExportRefusal{"SizeForAnSvg",
                                  {"--out", "plan.svg", "--size", "100"},
                                  "--size is for bmp, png or gif output, not svg"}),
    [](const auto& info) { return std::string(info.param.name); });

// The tracks of a track file, as geometry reports them: codes, starts and
// the heights of the joints.
struct Tracks {
    // One string for each track, its codes joined by spaces, so a piece that moved to another
    // track shows up as a difference.
    QStringList codes;
    // x, y and angle of each track in turn, so the start of track k, counted from 0, begins at
    // index 3k.
    std::vector<double> starts;
    // For each track the height of its start and then one for each element, so a track of 4
    // elements adds 5 values.
    std::vector<double> heights;
};

Tracks tracksOf(const QString& trackFile) {
    const CliRun run = runCli({"geometry", trackFile});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    Tracks t;
    for (const QJsonValue track : QJsonDocument::fromJson(run.out)["tracks"].toArray()) {
        const QJsonObject start = track["start"].toObject();
        t.starts.insert(t.starts.end(),
                        {start["x"].toDouble(), start["y"].toDouble(), start["angle"].toDouble()});
        t.heights.push_back(track["startHeight"].toDouble());
        QStringList codes;
        for (const QJsonValue e : track["elements"].toArray()) {
            codes << e["code"].toString();
            t.heights.push_back(e["height"].toDouble());
        }
        t.codes << codes.join(' ');
    }
    return t;
}

// A circuit with a raised run: the layout carries its heights, and the
// import gives them back.
TEST(CliImport, GivesBackTheTracksExportWrote) {
    // The circuit is raised, written as .xtc and read back. Both ends of the round trip are read
    // through geometry, so the comparison does not depend on how the two files are written.
    QTemporaryDir dir;
    const QString raised = dir.filePath("raised.pellorin");
    const QString layout = dir.filePath("plan.xtc");
    const QString back = dir.filePath("back.pellorin");
    ASSERT_EQ(runCli({"height", cliData("exchange.trk"), "--elements", "1-3", "--from", "2.5",
                      "--to", "9", "--out", raised})
                  .status,
              0);
    ASSERT_EQ(runCli({"export", raised, "--out", layout}).status, 0);
    const CliRun run = runCli({"import", layout, "--out", back});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The room's lines are drawings to XTrackCAD.
    EXPECT_EQ(run.errLines(),
              QStringList{layout + ": 3 drawings, texts and other objects besides track left out"});
    const Tracks before = tracksOf(raised);
    const Tracks after = tracksOf(back);
    EXPECT_EQ(after.codes, before.codes);
    // The loop indexes both lists by the size of before, so the sizes must match first.
    ASSERT_EQ(after.starts.size(), before.starts.size());
    for (std::size_t k = 0; k < before.starts.size(); ++k) {
        EXPECT_NEAR(after.starts[k], before.starts[k], 1e-4) << k;
    }
    ASSERT_EQ(after.heights.size(), before.heights.size());
    // Without this a circuit left flat would pass, since equal heights compare equal whatever they
    // are. 8.9 leaves a little room below the 9 asked for.
    EXPECT_GT(*std::max_element(before.heights.begin(), before.heights.end()), 8.9);
    for (std::size_t k = 0; k < before.heights.size(); ++k) {
        EXPECT_NEAR(after.heights[k], before.heights[k], 0.01) << k;
    }
}

TEST(CliImport, NamesWhatItLeavesOutAndRefusesADamagedLayout) {
    QTemporaryDir dir;
    const QString ninco = QStringLiteral(PELLORIN_TEST_DATA "/exchange/ninco-scx.xtc");
    const QString out = dir.filePath("ninco.trk");
    const CliRun run = runCli({"import", ninco, "--out", out});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Left-out pieces are named with their line and do not change the status, while drawings are
    // only counted. One object takes the singular wording where the test above, with 3, has the
    // plural.
    EXPECT_EQ(run.errLines(),
              (QStringList{ninco + ", line 47: TURNOUT 5 (SCX SCX Full Strait 84060) is a piece of "
                                   "no loaded track system, left out",
                           ninco + ", line 56: flexible track, CURVE 6, left out",
                           ninco + ": 1 drawing, text or other object besides track left out"}));
    EXPECT_TRUE(QFile::exists(out));

    const QString bad = dir.filePath("bad.xtc");
    ASSERT_TRUE(writeBytes(bad, "VERSION 10 3.0.0\nTURNOUT 1 0 0 0 0 1/32 2 0 0 0 0 \"a\"\n"));
    const QString none = dir.filePath("none.trk");
    const CliRun damaged = runCli({"import", bad, "--out", none});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.errLines(),
              QStringList{bad + ", line 2: TURNOUT 1 (a) of line 2 has no END"});
    // A damaged layout leaves no track file, unlike the layout above, where pieces were merely
    // left out.
    EXPECT_FALSE(QFile::exists(none));
}

} // namespace
