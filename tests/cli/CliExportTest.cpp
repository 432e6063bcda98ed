// pellorin-cli export: every registered format through one command, the
// format from --format or the extension, and the options each format takes.
#include "tests/cli/CliRunner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pellorin::test;

namespace {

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
    const QString rendered = dir.filePath(QStringLiteral("r-") + c.file);
    const QString exported = dir.filePath(QStringLiteral("e-") + c.file);
    const CliRun r = runCli(QStringList{"render", cliData("layout.trk"), "--out", rendered} +
                            c.options);
    const CliRun e = runCli(QStringList{"export", cliData("layout.trk"), "--out", exported} +
                            c.options);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    ASSERT_EQ(e.status, 0) << e.err.toStdString();
    EXPECT_EQ(e.err, r.err);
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

TEST(CliExport, FormatOptionWinsOverTheExtension) {
    QTemporaryDir dir;
    const QString out = dir.filePath("plan.txt");
    const CliRun run = runCli({"export", cliData("closed-oval.trk"), "--out", out, "--format", "SVG"});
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
        args << (a.startsWith("plan.") ? dir.filePath(a) : a);
    }
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 2);
    ASSERT_FALSE(run.errLines().isEmpty());
    QString problem = QString::fromUtf8(GetParam().problem);
    if (problem.contains(QLatin1String("%1"))) {
        problem = problem.arg(dir.path());
    }
    EXPECT_EQ(run.errLines().front(), "pellorin-cli export: " + problem);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliExportRefusal,
    testing::Values(
        ExportRefusal{"UnknownFormat",
                      {"--out", "plan.eps", "--format", "eps"},
                      "--format takes bmp, png, gif, pdf, svg or xtc, not eps"},
        ExportRefusal{"UnknownExtension",
                      {"--out", "plan.jpg"},
                      "--out must end in .bmp, .png, .gif, .pdf, .svg or .xtc (or --format names "
                      "the format): %1/plan.jpg"},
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

} // namespace
