// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/CliRunner.h"

#include <QTemporaryDir>
#include <cmath>
#include <numbers>

namespace pellorin::test {
namespace {

// Asks the close subcommand which pieces would close an open track and checks its answer against
// the program's own geometry. closeTrack runs it on one fixture file, expects success with nothing
// on the error output and returns the parsed JSON, so its callers differ just in the options they
// add. The first test lays the suggested piece into a copy of the file and measures that again;
// the others cover the search limits, an empty track and refused input.
QJsonObject closeTrack(const QStringList& extra = {}) {
    const CliRun run = runCli(QStringList{"close", cliData("open-oval.trk")} + extra);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    return parseJson(run.out).object();
}

TEST(CliClose, SuggestionsCloseTheTrackAsGeometrySeesIt) {
    const QJsonObject closure = closeTrack();
    EXPECT_EQ(closure["track"].toInt(), 1);
    EXPECT_FALSE(closure["closed"].toBool(true));
    EXPECT_GT(closure["gap"].toDouble(), 20.0);
    const QJsonArray suggestions = closure["suggestions"].toArray();
    ASSERT_FALSE(suggestions.isEmpty());
    ASSERT_LE(suggestions.size(), 5);
    const QJsonObject best = suggestions[0].toObject();
    EXPECT_EQ(best["codes"].toArray(), (QJsonArray{"C151R"}));
    EXPECT_FALSE(best["fromStock"].toBool(true)); // the built-in settings own nothing

    // The file with the best suggestion laid after track 1's last element.
    QTemporaryDir dir;
    QByteArray file = fileBytes(cliData("open-oval.trk"));
    // The file numbers its tracks from 0, so the header [Track 1] marks the end of what the
    // program calls track 1. Having the header in the pattern adds one curve there and leaves the
    // other C151R lines alone.
    file.replace("C151R\n[Track 1]", "C151R\nC151R\n[Track 1]");
    const QString closed = dir.filePath("closed.trk");
    ASSERT_TRUE(writeBytes(closed, file));
    const CliRun geometry = runCli({"geometry", closed});
    ASSERT_EQ(geometry.status, 0);
    const QJsonObject walked =
        parseJson(geometry.out).object()["tracks"].toArray()[0].toObject()["closure"].toObject();
    EXPECT_LT(walked["gap"].toDouble(), 0.5);
    EXPECT_LT(std::abs(walked["angleError"].toDouble()), std::numbers::pi / 180);
    // Exact equality, with no tolerance: the suggestion and the walked file must yield the very
    // same number.
    EXPECT_EQ(walked["gap"].toDouble(), best["gap"].toDouble());
    const CliRun again = runCli({"close", closed});
    ASSERT_EQ(again.status, 0);
    const QJsonObject done = parseJson(again.out).object();
    EXPECT_TRUE(done["closed"].toBool());
    EXPECT_TRUE(done["suggestions"].toArray().isEmpty());
}

TEST(CliClose, LongerSequencesOnRequestAndNoneForAnEmptyTrack) {
    // One straight: four pieces cannot turn it round; five make a hairpin,
    // but every hairpin runs over the curves of track 1 beside it.
    const QJsonObject straight = closeTrack({"--track", "2"});
    EXPECT_EQ(straight["track"].toInt(), 2);
    EXPECT_FALSE(straight["closed"].toBool(true));
    EXPECT_TRUE(straight["suggestions"].toArray().isEmpty());
    // The default of -1 tells a missing key from a real 0.
    EXPECT_EQ(straight["dropped"].toInt(-1), 0);
    const QJsonObject hairpins = closeTrack({"--track", "2", "--max-pieces", "6"});
    EXPECT_TRUE(hairpins["suggestions"].toArray().isEmpty());
    EXPECT_GT(hairpins["dropped"].toInt(), 0);
    const QJsonObject empty = closeTrack({"--track", "3"});
    // A gap of 0 does not make a track closed when it has no pieces.
    EXPECT_FALSE(empty["closed"].toBool(true));
    EXPECT_EQ(empty["gap"].toDouble(-1), 0.0);
    EXPECT_TRUE(empty["suggestions"].toArray().isEmpty());
}

TEST(CliClose, BadInputIsOneLine) {
    struct Case {
        QStringList args;
        int status;
        const char* start;
    };
    // 4 is one past the file's three tracks; 7 and 0 lie just outside 1 to 6. Status 2 is for bad
    // options, 1 for the unreadable file below.
    for (const Case& c :
         {Case{{"--track", "4"}, 2, "--track takes a number from 1 to 3, not 4"},
          Case{{"--max-pieces", "7"}, 2, "--max-pieces takes a number from 1 to 6, not 7"},
          Case{{"--max-pieces", "0"}, 2, "--max-pieces takes a number from 1 to 6, not 0"}}) {
        const CliRun run = runCli(QStringList{"close", cliData("open-oval.trk")} + c.args);
        EXPECT_EQ(run.status, c.status) << c.start;
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(c.start)))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    const CliRun missing = runCli({"close", cliData("no-such.trk")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errLines().size(), 1);
    EXPECT_TRUE(missing.out.isEmpty());
}

} // namespace
} // namespace pellorin::test
