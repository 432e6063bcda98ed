// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/CliRunner.h"

#include <QTemporaryDir>

namespace pellorin::test {
namespace {

// The heights geometry gives track 1, its start first.
std::vector<double> heightsOf(const QString& file) {
    // The result has one entry more than the track has elements: h[0] is the start and h[i + 1]
    // the height at the end of element i, which is also the start of element i + 1.
    const CliRun run = runCli({"geometry", file});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject track = parseJson(run.out).object()["tracks"].toArray()[0].toObject();
    // A height that is missing or not a number becomes -1, which lies outside the allowed 0 to
    // 1000 and so cannot pass for a real one.
    std::vector<double> h{track["startHeight"].toDouble(-1.0)};
    for (const QJsonValue& e : track["elements"].toArray()) {
        h.push_back(e.toObject()["height"].toDouble(-1.0));
    }
    return h;
}

// height ramps a run as Edit > Height does and writes a circuit file that
// keeps it; geometry reads the heights back; a flat result is a track file
// again, byte for byte what resave writes.
TEST(CliHeight, RampsARunIntoACircuitFile) {
    QTemporaryDir dir;
    const QString raised = dir.filePath("raised.pellorin");
    const QString oval = cliData("closed-oval.trk");
    CliRun run =
        runCli({"height", oval, "--elements", "1-2", "--from", "2", "--to", "6", "--out", raised});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    const std::vector<double> h = heightsOf(raised);
    // The checks below index up to h[3], which takes the start and at least three elements.
    ASSERT_GE(h.size(), 4U);
    // The start stays at 0 while element 1 begins at 2, so element 0 takes up the climb between
    // them.
    EXPECT_EQ(h[0], 0.0);
    EXPECT_EQ(h[1], 2.0); // the start of element 1
    // This is the end of element 2, the last of the run.
    EXPECT_EQ(h[3], 6.0);

    const QString flat = dir.filePath("flat.trk");
    // The run now starts at element 0, so the start of the track and the ends of elements 0 to 2
    // all go to 0. Success with a .trk output shows that no height is left anywhere, since a track
    // file that would lose heights is refused.
    run = runCli({"height", raised, "--track", "1", "--elements", "0-2", "--from", "0", "--to", "0",
                  "--out", flat});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString resaved = dir.filePath("resaved.trk");
    // The flat file is compared with a resaved copy and not with the fixture, whose bytes the
    // writer need not reproduce.
    ASSERT_EQ(runCli({"resave", oval, "--out", resaved}).status, 0);
    EXPECT_EQ(fileBytes(flat), fileBytes(resaved));
}

TEST(CliHeight, ATrackFileThatWouldLoseHeightsIsRefused) {
    QTemporaryDir dir;
    const QString out = dir.filePath("raised.trk");
    const CliRun run = runCli(
        {"height", cliData("closed-oval.trk"), "--elements", "0", "--to", "3", "--out", out});
    // The command line is well formed, so this is status 1, and the line starts with the output
    // path instead of the tool's name.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errLines(),
              QStringList{out + ": a track file keeps no heights; name a .pellorin file to keep "
                                "them"});
    EXPECT_FALSE(QFile::exists(out));
}

TEST(CliHeight, WrongValuesAreRefusedWithTheirRange) {
    QTemporaryDir dir;
    const QString out = dir.filePath("x.pellorin");
    struct Case {
        QStringList args;
        int status;
        QString firstLine;
    };
    const QString oval = cliData("closed-oval.trk");
    // Status 2 goes to values that are wrong in themselves, status 1 to those that only the track
    // can refute. For example, 0-40 is a proper range, but this oval has twelve elements, 0 to 11,
    // so its end is refused after reading.
    for (const Case& c :
         {Case{{"--elements", "0", "--to", "-1"},
               2,
               "--to takes a height from 0 to 1000 cm, not -1"},
          Case{{"--elements", "0", "--to", "1000.5"},
               2,
               "--to takes a height from 0 to 1000 cm, not 1000.5"},
          Case{{"--elements", "0", "--from", "high", "--to", "1"},
               2,
               "--from takes a height from 0 to 1000 cm, not high"},
          Case{{"--elements", "3-1", "--to", "1"},
               2,
               "--elements takes element numbers A-B (A not after B) or one number, not 3-1"},
          Case{{"--elements", "0-40", "--to", "1"},
               1,
               oval + ": Track 1 has elements 0 to 11, not 40"},
          Case{{"--track", "2", "--elements", "0", "--to", "1"},
               1,
               oval + ": Track 2 has no elements, not 0"}}) {
        const CliRun run = runCli(QStringList{"height", oval, "--out", out} + c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        // A wrong command line is named with the subcommand, and the usage follows.
        const QString expected =
            c.status == 2 ? QStringLiteral("pellorin-cli height: ") + c.firstLine : c.firstLine;
        // value(0) gives an empty string when stderr is empty, so the comparison fails instead of
        // reading past the list.
        EXPECT_EQ(run.errLines().value(0), expected) << c.args.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
} // namespace pellorin::test
