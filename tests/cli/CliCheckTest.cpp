// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/CliRunner.h"

#include <QImage>
#include <QTemporaryDir>

namespace pellorin::test {
namespace {

// Drives the command line program through runCli and holds its warnings about a layout to fixed
// results. The check tests read the exit status together with the JSON output: 0 goes with an
// empty warnings array, 3 with a filled one, and 1 with a file that cannot be read. The last two
// tests look at the same layout through trace and render, counting marks with and without
// --overlaps. Edited inputs and pictures go into a QTemporaryDir, which deletes them when the test
// ends.
TEST(CliCheck, EveryWarningInOrderAndExitStatusThree) {
    const CliRun run = runCli({"check", cliData("layout.trk"), "--settings", cliData("stock.ini")});
    EXPECT_EQ(run.status, 3) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    const QJsonObject out = parseJson(run.out).object();
    const QJsonArray warnings = out["warnings"].toArray();
    // The entries below are read by position, so a wrong count stops the test here.
    ASSERT_EQ(warnings.size(), 5);
    EXPECT_EQ(warnings[0].toObject(),
              (QJsonObject{{"kind", "unknown"},
                           {"track", 2},
                           {"element", 1},
                           {"code", "X999"},
                           {"text", "Track 2: element 1 has the piece code X999, not in any "
                                    "installed track system, kept but not drawn"}}));
    const QJsonObject overlap = warnings[1].toObject();
    EXPECT_EQ(overlap["kind"].toString(), "overlap");
    // Tracks count from 1 but elements from 0, so element 4 is the fifth element of the track.
    EXPECT_EQ(overlap["track"].toInt(), 1);
    EXPECT_EQ(overlap["element"].toInt(), 4);
    EXPECT_EQ(overlap["otherTrack"].toInt(), 2);
    EXPECT_EQ(overlap["otherElement"].toInt(), 2);
    EXPECT_EQ(overlap["text"].toString(), "Track 1: element 4 overlaps track 2 element 2");
    EXPECT_EQ(warnings[2].toObject()["kind"].toString(), "overlap");
    const QJsonObject open = warnings[3].toObject();
    EXPECT_EQ(open["kind"].toString(), "open");
    EXPECT_EQ(open["track"].toInt(), 2);
    // 35 for the first straight plus 17.5 for the half straight makes 52.5; the unknown X999
    // between them adds no length.
    EXPECT_EQ(open["text"].toString(),
              "Track 2 does not close: its end is 52.5 cm from its start.");
    const QJsonObject design = warnings[4].toObject();
    EXPECT_EQ(design["kind"].toString(), "design");
    EXPECT_EQ(design["icon"].toString(), "information");
    // The default of true makes a missing key fail too.
    EXPECT_FALSE(out["overlapsTruncated"].toBool(true));
}

TEST(CliCheck, AClosedOvalAloneHasNothingToSay) {
    const CliRun run = runCli({"check", cliData("closed-oval.trk")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(parseJson(run.out).object()["warnings"].toArray().isEmpty());
    // A file that cannot be read is still exit status 1, not a warning.
    EXPECT_EQ(runCli({"check", cliData("no-such.trk")}).status, 1);
}

TEST(CliCheck, UnknownCodesInAClosedOvalAreWarnings) {
    // Four of them before the first piece: the oval still closes, since the
    // drawing passes over them.
    QTemporaryDir dir;
    const QString path = dir.filePath("oval.trk");
    QByteArray text = fileBytes(cliData("closed-oval.trk"));
    // indexOf finds the first C160 line, so the new codes become elements 0 to 3. The pattern
    // needs plain LF line ends in the fixture.
    text.insert(text.indexOf("C160\n"), "X999\nX999\nX999\nX999\n");
    ASSERT_TRUE(writeBytes(path, text));
    const CliRun run = runCli({"check", path});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.err.isEmpty());
    const QJsonArray warnings = parseJson(run.out).object()["warnings"].toArray();
    ASSERT_EQ(warnings.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QJsonObject w = warnings[i].toObject();
        EXPECT_EQ(w["kind"].toString(), "unknown");
        EXPECT_EQ(w["track"].toInt(), 1);
        EXPECT_EQ(w["element"].toInt(), i);
    }
}

TEST(CliCheck, TheTraceMarksOverlapsOnlyWhenAsked) {
    // The warning colour, 255 + 65536 * 255.
    const auto marks = [](const QStringList& extra) {
        const CliRun run = runCli(QStringList{"trace", cliData("layout.trk")} + extra);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        // Counts in the raw text, so it depends on the JSON having no space after the colon.
        return QString::fromUtf8(run.out).count(QStringLiteral("\"color\":16711935"));
    };
    EXPECT_EQ(marks({}), 0);
    // Both overlapping pairs' three pieces, each outlined.
    EXPECT_GE(marks({"--overlaps"}), 12);
}

// The picture fills the overlapping pieces with the warning colour's tint.
TEST(CliCheck, TheRenderFillsOverlapsOnlyWhenAsked) {
    QTemporaryDir dir;
    const auto tinted = [&](const QStringList& extra) {
        const QString out = dir.filePath("plan.png");
        const CliRun run = runCli(
            QStringList{"render", cliData("layout.trk"), "--out", out, "--size", "600"} + extra);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        // A picture that fails to load has no rows and counts 0, which would fail the check with
        // --overlaps.
        const QImage image(out);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // White under a translucent magenta, once or twice.
                const QColor c = image.pixelColor(x, y);
                // White (green 255) and solid magenta (green 0) both fall outside the green range,
                // so it is the tinted fill that adds to the count.
                count += c.red() > 235 && c.blue() > 235 && c.green() > 60 && c.green() < 215;
            }
        }
        return count;
    };
    EXPECT_EQ(tinted({}), 0);
    // Three marked pieces of some 400 pixels each, less their lines.
    EXPECT_GT(tinted({"--overlaps"}), 600);
}

} // namespace
} // namespace pellorin::test
