// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/CliRunner.h"

#include <QTemporaryDir>
#include <cmath>
#include <numbers>

namespace pellorin::test {
namespace {

// stock.ini with the loose track changed to the given counts.
QString boxSettings(const QTemporaryDir& dir, const QList<QPair<QByteArray, int>>& counts) {
    QByteArray ini = fileBytes(cliData("stock.ini"));
    const int loose = static_cast<int>(ini.indexOf("[My Loose Track]"));
    const int prices = static_cast<int>(ini.indexOf("[Best Prices]"));
    // Only the part from the loose track's heading up to [Best Prices] is cut out, so a line for
    // the same code elsewhere in the file is left alone.
    QByteArray box = ini.mid(loose, prices - loose);
    for (const auto& [code, count] : counts) {
        // The newline before and the equals sign after make the code match a whole key at the
        // start of a line. With "\nC151=4\r" at offset 0, at is 0 and end is 7, so the 6
        // characters "C151=4" are replaced and both line ends stay. The code must already have a
        // line in the section, because a line is rewritten here and none is added.
        const int at = static_cast<int>(box.indexOf("\n" + code + "="));
        const int end = static_cast<int>(box.indexOf('\r', at + 1));
        box.replace(at + 1, end - at - 1, code + "=" + QByteArray::number(count));
    }
    // Turns a C164 count of 1 into 0, so the search cannot use that piece beside the counts given
    // by the caller. It comes after the loop, so a count of 1 passed in for C164 would be zeroed
    // as well.
    box.replace("\nC164=1", "\nC164=0");
    ini.replace(loose, prices - loose, box);
    const QString path = dir.filePath("box.ini");
    EXPECT_TRUE(writeBytes(path, ini));
    return path;
}

// A track file with the design laid as track 1 from the origin.
QString designFile(const QTemporaryDir& dir, const QJsonArray& codes) {
    // Sections count from 0 where the commands count tracks from 1, so [Track 0] is track 1. The
    // three zeros after its heading are x, y and angle of the start, and the piece codes follow,
    // one to a line.
    QByteArray file = "[Settings]\r\n0\r\n0\r\n0\r\n0\r\n320\r\n500\r\n[Room]\r\n 0 \r\n0\r\n"
                      "[Track 0]\r\n0\r\n0\r\n0\r\n";
    for (const QJsonValue& code : codes) {
        file += code.toString().toUtf8() + "\r\n";
    }
    file += "[Track 1]\r\n500\r\n500\r\n0\r\n[Track 2]\r\n-500\r\n500\r\n0\r\n";
    const QString path = dir.filePath("design.trk");
    EXPECT_TRUE(writeBytes(path, file));
    return path;
}

// layout.trk with the design laid as its track 2, from where it says.
QString besideLayout(const QTemporaryDir& dir, const QJsonObject& design) {
    QByteArray file = fileBytes(cliData("layout.trk"));
    const int from = static_cast<int>(file.indexOf("[Track 1]"));
    const int to = static_cast<int>(file.indexOf("[Track 2]"));
    const QJsonObject start = design["start"].toObject();
    QByteArray track = "[Track 1]\r\n";
    // The order of the keys is the order of the lines in the section. Nine significant digits are
    // written because the default of six would round 123.45678 to 123.457 and shift the circuit
    // from where the design put it.
    for (const char* key : {"x", "y", "angle"}) {
        track += QByteArray::number(start[key].toDouble(), 'g', 9) + "\r\n";
    }
    for (const QJsonValue& code : design["codes"].toArray()) {
        track += code.toString().toUtf8() + "\r\n";
    }
    file.replace(from, to - from, track);
    const QString path = dir.filePath("beside.trk");
    EXPECT_TRUE(writeBytes(path, file));
    return path;
}

// A C151 turns 45°, so eight of them close a circle of 8 pieces, and the two C160 stretch it to an
// oval of 10. Each circuit is then laid in a track file and judged by geometry and check, so the
// test does not rest only on the figures design gives about its own result.
TEST(CliDesign, OvalAndCircleFromTheLooseTrackCheckedByTheOtherCommands) {
    QTemporaryDir dir;
    const QString settings = boxSettings(dir, {{"C151", 8}, {"C160", 2}});
    const CliRun run =
        runCli({"design", "--settings", settings, "--width", "300", "--depth", "200"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QJsonObject result = parseJson(run.out).object();
    // The default is the opposite of what is expected, so a missing key fails too.
    EXPECT_TRUE(result["complete"].toBool(false));
    EXPECT_GT(result["searched"].toInt(), 0);
    const QJsonArray designs = result["designs"].toArray();
    ASSERT_EQ(designs.size(), 2);
    EXPECT_EQ(designs[0].toObject()["codes"].toArray().size(), 10);
    EXPECT_EQ(designs[1].toObject()["codes"].toArray().size(), 8);
    for (const QJsonValue& v : designs) {
        const QJsonObject d = v.toObject();
        EXPECT_EQ(d["piecesUsed"].toInt(), d["codes"].toArray().size());
        EXPECT_GT(d["length"].toDouble(), 150.0);
        EXPECT_GT(d["laneDifference"].toDouble(), 10.0);
        EXPECT_GT(d["seconds"].toArray()[0].toDouble(), 0.5);
        const QJsonObject bounds = d["bounds"].toObject();
        // The rectangle runs from 0 to 300 and from 0 to 200 with 2 cm kept free at the edges,
        // which gives 2 on the left and 198 at the top. The 1e-3 allows for rounding.
        EXPECT_GE(bounds["left"].toDouble(), 2.0 - 1e-3);
        EXPECT_LE(bounds["top"].toDouble(), 198.0 + 1e-3);

        const QString laid = designFile(dir, d["codes"].toArray());
        const CliRun geometry = runCli({"geometry", laid});
        ASSERT_EQ(geometry.status, 0);
        const QJsonObject closure = parseJson(geometry.out)
                                        .object()["tracks"]
                                        .toArray()[0]
                                        .toObject()["closure"]
                                        .toObject();
        EXPECT_LT(closure["gap"].toDouble(), 0.5);
        EXPECT_LT(std::abs(closure["angleError"].toDouble()), std::numbers::pi / 180);
        const CliRun check = runCli({"check", laid});
        EXPECT_EQ(check.status, 0) << check.out.toStdString();
    }
}

TEST(CliDesign, RoomTopAndTimeLimit) {
    QTemporaryDir dir;
    const QString settings = boxSettings(dir, {{"C151", 16}, {"C160", 8}, {"C159", 4}});
    // The room of layout.trk is 300 x 200 cm about the origin.
    const CliRun room = runCli({"design", "--settings", settings, "--room", cliData("layout.trk"),
                                "--max-pieces", "12", "--top", "3"});
    ASSERT_EQ(room.status, 0) << room.err.toStdString();
    const QJsonArray designs = parseJson(room.out).object()["designs"].toArray();
    ASSERT_EQ(designs.size(), 3);
    for (const QJsonValue& v : designs) {
        const QJsonObject bounds = v.toObject()["bounds"].toObject();
        // Half of 300 is 150 and half of 200 is 100; less the 2 cm margin that leaves 148 and 98
        // on either side of the origin.
        EXPECT_GE(bounds["left"].toDouble(), -148.0 - 1e-3);
        EXPECT_LE(bounds["right"].toDouble(), 148.0 + 1e-3);
        EXPECT_GE(bounds["bottom"].toDouble(), -98.0 - 1e-3);
        EXPECT_LE(bounds["top"].toDouble(), 98.0 + 1e-3);
    }
    EXPECT_GE(designs[0].toObject()["length"].toDouble(),
              designs[2].toObject()["length"].toDouble());

    // 28 is the whole box, 16 + 8 + 4, and the large area leaves room for it, so the search is
    // still busy when its 0.2 s are up. Being cut short is no failure: the status stays 0 and
    // stderr tells of the limit.
    const CliRun cut = runCli({"design", "--settings", settings, "--width", "1000", "--depth",
                               "1000", "--max-pieces", "28", "--time-limit", "0.2"});
    ASSERT_EQ(cut.status, 0) << cut.err.toStdString();
    EXPECT_FALSE(parseJson(cut.out).object()["complete"].toBool(true));
    EXPECT_TRUE(cut.err.contains("time limit"));
}

// For track 2 of layout.trk, the circuits keep clear of its oval on track 1,
// and lie where they say, turned as they fit.
TEST(CliDesign, CircuitsForOneTrackKeepClearOfTheFilesOtherTracks) {
    QTemporaryDir dir;
    const QString settings = boxSettings(dir, {{"C151", 8}, {"C160", 4}, {"C159", 2}});
    const CliRun run = runCli({"design", "--settings", settings, "--room", cliData("layout.trk"),
                               "--track", "2", "--max-pieces", "14", "--top", "5"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonArray designs = parseJson(run.out).object()["designs"].toArray();
    ASSERT_EQ(designs.size(), 5);
    for (const QJsonValue& v : designs) {
        const QJsonObject d = v.toObject();
        EXPECT_TRUE(d["clear"].toBool(false));
        const CliRun check = runCli({"check", besideLayout(dir, d)});
        for (const QJsonValue& w : parseJson(check.out).object()["warnings"].toArray()) {
            const QJsonObject warning = w.toObject();
            // An overlap names two tracks and the circuit may be either of them, so both fields
            // are compared.
            if (warning["kind"].toString() == "overlap") {
                EXPECT_NE(warning["track"].toInt(), 2) << warning["text"].toString().toStdString();
                EXPECT_NE(warning["otherTrack"].toInt(), 2)
                    << warning["text"].toString().toStdString();
            }
            if (warning["kind"].toString() == "open") {
                EXPECT_NE(warning["track"].toInt(), 2);
            }
        }
    }
}

// Nothing to build: the reason, in the output and on stderr, status 0.
TEST(CliDesign, NothingBuiltSaysWhy) {
    QTemporaryDir dir;
    const QString settings = boxSettings(dir, {{"C151", 6}, {"C160", 2}});
    const CliRun run =
        runCli({"design", "--settings", settings, "--width", "300", "--depth", "200"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject result = parseJson(run.out).object();
    EXPECT_TRUE(result["designs"].toArray().isEmpty());
    // Six curves of 45° make 270°, a quarter short of the full circle, and the C160 straights add
    // no turn.
    const QString why =
        "a closed circuit needs turns adding up to a full circle: these curves make 270\u00B0";
    EXPECT_EQ(result["reason"].toString(), why);
    EXPECT_TRUE(QString::fromUtf8(run.err).contains("no circuit: " + why)) << run.err.toStdString();
}

// One refused command line. The name ends the test's name, so it must be unique and hold only
// letters and digits. The status is 2 for a wrong command line and 1 for a file that cannot serve,
// and the message is a part of stderr, not all of it.
struct BadDesignLine {
    const char* name;
    QStringList args;
    int status;
    const char* message;
};

class CliDesignErrors : public testing::TestWithParam<BadDesignLine> {};

TEST_P(CliDesignErrors, RefusedWithAClearMessage) {
    const CliRun run = runCli(QStringList{"design"} + GetParam().args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.toStdString();
}

// RoomWithoutOutline is the one row with status 1: its options are right and only the content of
// the file is refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, CliDesignErrors,
    testing::Values(
        BadDesignLine{"NoSpace", {}, 2, "either --room or both --width and --depth"},
        BadDesignLine{"WidthAlone", {"--width", "100"}, 2, "both --width and --depth"},
        BadDesignLine{"RoomAndRectangle",
                      {"--room", "x.trk", "--width", "1", "--depth", "1"},
                      2,
                      "either --room"},
        BadDesignLine{"NegativeDepth", {"--width", "100", "--depth", "-5"}, 2, "--depth takes"},
        BadDesignLine{"OnePiece",
                      {"--width", "100", "--depth", "100", "--max-pieces", "1"},
                      2,
                      "--max-pieces takes"},
        BadDesignLine{"NoTimeLeft",
                      {"--width", "100", "--depth", "100", "--time-limit", "0"},
                      2,
                      "--time-limit takes"},
        BadDesignLine{"TrackWithoutRoom",
                      {"--width", "100", "--depth", "100", "--track", "2"},
                      2,
                      "--track only with --room"},
        BadDesignLine{
            "TrackFour", {"--room", cliData("layout.trk"), "--track", "4"}, 2, "--track takes"},
        BadDesignLine{"RoomWithoutOutline",
                      {"--room", cliData("closed-oval.trk")},
                      1,
                      "has no room outline"}),
    [](const testing::TestParamInfo<BadDesignLine>& info) { return info.param.name; });

} // namespace
} // namespace pellorin::test
