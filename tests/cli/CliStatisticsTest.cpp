// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/CliRunner.h"

#include <QTemporaryDir>

namespace pellorin::test {
namespace {

// layout.trk with a loose track of 2 C151, 1 C160 and 1 C164, and prices for
// C151 (2.5), C159 (1.25) and C160 (4).
QStringList statsArgs(const QString& command) {
    // The command comes first and the options last, so callers can append more options with <<.
    return {command, cliData("layout.trk"), "--settings", cliData("stock.ini")};
}

// Looks an entry up by its tag, so the tests need not know its position. A missing tag is reported
// by name and gives an empty object; the caller goes on and its own comparison then fails too.
QJsonObject detailEntry(const QJsonObject& stats, const QString& tag) {
    for (const QJsonValue& v : stats["detail"].toArray()) {
        if (v.toObject()["tag"].toString() == tag) {
            return v.toObject();
        }
    }
    ADD_FAILURE() << "no detail entry " << tag.toStdString();
    return {};
}

TEST(CliStats, PrintsTheWindowAfterOpening) {
    const CliRun run = runCli(statsArgs("stats"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // A successful run still writes to stderr: the notice about the unknown code, and nothing
    // else.
    EXPECT_EQ(run.err, layoutNotice());
    const QJsonObject s = parseJson(run.out).object();
    // One frame for each of the three tracks, then one for the whole layout. The totals count
    // owned pieces too: 33.25 is 9 more than the 24.25 left to buy, which is the 2 C151 and 1 C160
    // in stock, 2 x 2.5 + 4.
    const QJsonArray frames = s["frames"].toArray();
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(frames[0].toObject()["lblLL"].toString(), "280");
    EXPECT_EQ(frames[0].toObject()["lblRL"].toString(), "230");
    EXPECT_EQ(frames[1].toObject()["lblPrice"].toString(), "5.25");
    EXPECT_EQ(frames[1].toObject()["lblElNum"].toString(), "3"); // the unknown code counts
    EXPECT_EQ(frames[2].toObject()["lblElNum"].toString(), "0");
    EXPECT_EQ(frames[3].toObject()["lblPrice"].toString(), "33.25");
    EXPECT_EQ(frames[3].toObject()["lblElNum"].toString(), "13");
    EXPECT_EQ(s["unit"].toString(), "cm");
    EXPECT_EQ(s["currency"].toString(), "£");
    const QJsonArray detail = s["detail"].toArray();
    // The count with the first and last entry pins the list's length and both its ends without
    // spelling out all 28.
    ASSERT_EQ(detail.size(), 28);
    EXPECT_EQ(detail[0].toObject()["tag"].toString(), "C157");
    EXPECT_EQ(detail[27].toObject()["caption"].toString(), "N10111 - change-over");
    // The complete circuit, less what is owned.
    EXPECT_EQ(detailEntry(s, "C151")["count"].toString(), "6");
    EXPECT_EQ(detailEntry(s, "C160")["count"].toString(), "2");
    // Counts times prices: 6 x 2.5 for C151, 1 x 1.25 for C159 and 2 x 4 for C160 make 24.25.
    EXPECT_EQ(s["lblTotPrice"].toString(), "24.25");
    const QJsonArray warnings = s["warnings"].toArray();
    ASSERT_EQ(warnings.size(), 3);
    EXPECT_EQ(warnings[0].toObject()["icon"].toString(), "information");
    EXPECT_EQ(warnings[0].toObject()["text"].toString(),
              "You have not used all your standard straight sized special track");
    // Track 2 is open, as the window's statistics say too.
    EXPECT_EQ(warnings[1].toObject()["icon"].toString(), "exclamation");
    // Only the start is compared, so the figures for the gap are not fixed here.
    EXPECT_TRUE(warnings[1].toObject()["text"].toString().startsWith(
        "Track 2 does not close: its end is "));
    // Track 2 is laid across the oval of track 1.
    EXPECT_EQ(warnings[2].toObject()["icon"].toString(), "exclamation");
    // Tracks are numbered from 1 in these texts but elements from 0, so element 0 is the first
    // piece of track 2.
    EXPECT_EQ(warnings[2].toObject()["text"].toString(),
              "These pieces overlap, so the track cannot be built as planned:\n"
              "Track 1: element 4 overlaps track 2 element 2\n"
              "Track 1: element 5 overlaps track 2 element 0");
    // One entry for each track, closed or not. Only the oval has lanes to even out; the open track
    // 2 has null for its advice.
    const QJsonArray lanes = s["lanes"].toArray();
    ASSERT_EQ(lanes.size(), 3);
    EXPECT_NEAR(lanes[0].toObject()["difference"].toDouble(), 49.64, 0.01);
    EXPECT_EQ(lanes[0].toObject()["advice"].toString(),
              "Replace elements 0 and 5 by change-over sections: lanes differ by 0.0 cm.");
    EXPECT_TRUE(lanes[1].toObject()["advice"].isNull());
    EXPECT_TRUE(
        lanes[0].toObject()["lapAdvice"].toString().startsWith("For even times replace elements "));
    // Both lanes of the oval, then one line each for the open and the empty track.
    const QJsonArray laps = s["laps"].toArray();
    ASSERT_EQ(laps.size(), 4);
    for (int lane = 0; lane < 2; ++lane) {
        const QJsonObject l = laps[lane].toObject();
        EXPECT_EQ(l["track"].toInt(), 1);
        EXPECT_EQ(l["lane"].toInt(), lane + 1);
        // Times and speeds come from a model of the car, so these are loose lower bounds that
        // survive a change to its figures. The order of the two lanes is checked below instead.
        EXPECT_GT(l["seconds"].toDouble(), 0.5);
        EXPECT_GT(l["topSpeed"].toDouble(), 1.0);
        // Two straights between the turns are too short for the car's 4 m/s.
        EXPECT_TRUE(l["cornersLimit"].toBool());
    }
    EXPECT_NEAR(laps[0].toObject()["length"].toDouble(), 280.49, 0.01); // as lblLL rounds it
    // Lane 1 is the longer way round, about 280 cm against 230, and must take more time.
    EXPECT_GT(laps[0].toObject()["seconds"].toDouble(), laps[1].toObject()["seconds"].toDouble());
    EXPECT_EQ(laps[2].toObject()["noTime"].toString(), "open");
    EXPECT_EQ(laps[3].toObject()["track"].toInt(), 3);
    EXPECT_EQ(laps[3].toObject()["noTime"].toString(), "empty");
}

// The value of --detail counts from 0, so 1 is Track 2, whose price of 5.25 also stands in
// frames[1] of the test above. It has one C160 and one C159, 4 + 1.25. With --include-owned the
// C160 in stock is not taken off, and a piece the track does not use stays in the list with count
// 0.
TEST(CliStats, DetailOfOneTrackWithOwnedPieces) {
    const CliRun run = runCli(statsArgs("stats") << "--detail"
                                                 << "1"
                                                 << "--include-owned");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject s = parseJson(run.out).object();
    EXPECT_EQ(detailEntry(s, "C160")["count"].toString(), "1");
    EXPECT_EQ(detailEntry(s, "C159")["count"].toString(), "1");
    EXPECT_EQ(detailEntry(s, "C151")["count"].toString(), "0");
    EXPECT_EQ(s["lblTotPrice"].toString(), "5.25");
}

// Compares the file byte for byte, so line ends (CR LF), column widths and the UTF-8 degree and
// pound signs all count. Only the three codes still to buy get a line, each with the price of a
// single piece, while the total multiplies by the counts. The unknown code appears on stderr
// alone.
TEST(CliShoppingList, WritesWhatTheShoppingListButtonWrites) {
    QTemporaryDir dir;
    const QString out = dir.filePath("list.txt");
    const CliRun run = runCli(statsArgs("shopping-list") << "--out" << out);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err, layoutNotice());
    EXPECT_EQ(fileBytes(out),
              QByteArray("SHOPPING LIST\r\n"
                         "-------------\r\n"
                         "\r\n"
                         "    6 x C151  (standard curve 45\xC2\xB0)   at 2.5\r\n"
                         "    1 x C159  (half straight)        at 1.25\r\n"
                         "    2 x C160  (standard straight)    at 4\r\n"
                         "                                       -----\r\n"
                         "Total                                  24.25\xC2\xA3\r\n"));
}

// Status 2 stands for a wrong command line and 1 for a file that cannot be read or written. The
// cases share one output path, which must not exist after any of them.
TEST(CliStatistics, BadInputFailsWithOneLineAndNoFile) {
    QTemporaryDir dir;
    const QString out = dir.filePath("list.txt");
    struct Case {
        const char* name;
        QStringList args;
        int status;
    };
    // With three tracks and the total the valid indexes are 0 to 3, so 4 is the first one out of
    // range. The last case fails because the folder "no" was never created in the temporary
    // folder.
    const std::vector<Case> cases{
        {"detail out of range",
         statsArgs("stats") << "--detail"
                            << "4",
         2},
        {"detail not a number", statsArgs("shopping-list") << "--out" << out << "--detail=x", 2},
        {"no --out", statsArgs("shopping-list"), 2},
        {"missing track file", {"shopping-list", dir.filePath("none.trk"), "--out", out}, 1},
        {"damaged track file", {"stats", cliData("damaged/not-a-number.trk")}, 1},
        {"unwritable output", statsArgs("shopping-list") << "--out" << dir.filePath("no/l.txt"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.out.isEmpty());
        // The one-line rule is checked for failing files only; a wrong command line may print more
        // than its message.
        if (c.status == 1) {
            EXPECT_EQ(run.errLines().size(), 1) << run.err.toStdString();
        }
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
} // namespace pellorin::test
