// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/CliRunner.h"

#include <QTemporaryDir>
#include <functional>

namespace pellorin::test {
namespace {

// figure-eight.trk: a figure of eight of Sport pieces whose elements 9 to 13
// cross over elements 19 and 0 to 3. Raised as a flyover: elements 4 to 8
// climb to `top`, 9 to 13 lie flat at it, 14 to 18 come down again.
QString flyover(const QTemporaryDir& dir, const QString& top) {
    const QString up = dir.filePath("up.pellorin");
    const QString flat = dir.filePath("flat.pellorin");
    const QString out = dir.filePath("flyover-" + top + ".pellorin");
    EXPECT_EQ(runCli({"height", cliData("figure-eight.trk"), "--elements", "4-8", "--from", "0",
                      "--to", top, "--out", up})
                  .status,
              0);
    EXPECT_EQ(runCli({"height", up, "--elements", "9-13", "--to", top, "--out", flat}).status, 0);
    EXPECT_EQ(runCli({"height", flat, "--elements", "14-18", "--to", "0", "--out", out}).status, 0);
    return out;
}

QJsonArray warningsOf(const QString& file) {
    const CliRun run = runCli({"check", file});
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    return parseJson(run.out).object()["warnings"].toArray();
}

// At the system's clearance (10 cm) the flyover passes; a centimetre lower
// its pieces overlap, and the warnings give both heights.
TEST(CliElevation, AFlyoverPassesAtTheClearanceAndNotBelowIt) {
    QTemporaryDir dir;
    const CliRun clear = runCli({"check", flyover(dir, "10")});
    EXPECT_EQ(clear.status, 0) << clear.out.toStdString();

    const QJsonArray low = warningsOf(flyover(dir, "9"));
    ASSERT_FALSE(low.isEmpty());
    for (const QJsonValue& w : low) {
        EXPECT_EQ(w.toObject()["kind"].toString(), "overlap");
    }
    EXPECT_EQ(low[0].toObject()["text"].toString(),
              "Track 1: element 0 at 0 cm overlaps track 1 element 9 at 9 cm");
    // Laid flat, the same pieces overlap without heights in the text.
    EXPECT_EQ(warningsOf(cliData("figure-eight.trk"))[0].toObject()["text"].toString(),
              "Track 1: element 0 overlaps track 1 element 9");
}

// A ramp steeper than the system's 10 % is named piece by piece.
TEST(CliElevation, ARampSteeperThanTheLimitIsNamed) {
    QTemporaryDir dir;
    const QJsonArray warnings = warningsOf(flyover(dir, "12"));
    ASSERT_EQ(warnings.size(), 10);
    const QJsonObject first = warnings[0].toObject();
    EXPECT_EQ(first["kind"].toString(), "gradient");
    EXPECT_EQ(first["track"].toInt(), 1);
    EXPECT_EQ(first["element"].toInt(), 4);
    EXPECT_NEAR(first["percent"].toDouble(), 12.0 / (5.0 * 29.2 * 3.14159265 / 4.0) * 100.0, 0.01);
    EXPECT_EQ(first["text"].toString(),
              "Track 1: element 4 climbs 10.5 %, more than the 10 % its track system allows");
    EXPECT_EQ(warnings[9].toObject()["text"].toString(),
              "Track 1: element 18 falls 10.5 %, more than the 10 % its track system allows");
}

// One support under each raised joint; a flat circuit needs none.
TEST(CliElevation, StatsCountTheSupports) {
    QTemporaryDir dir;
    const CliRun raised = runCli({"stats", flyover(dir, "10")});
    ASSERT_EQ(raised.status, 0) << raised.err.toStdString();
    const QJsonObject stats = parseJson(raised.out).object();
    EXPECT_EQ(stats["supports"].toArray(),
              (QJsonArray{QJsonObject{{"track", 1}, {"caption", "track support"}, {"count", 14}}}));
    // The design warnings of Statistics are the check's: none here.
    EXPECT_TRUE(stats["warnings"].toArray().isEmpty());
    const CliRun flat = runCli({"stats", cliData("figure-eight.trk")});
    EXPECT_TRUE(parseJson(flat.out).object()["supports"].toArray().isEmpty());

    const QString list = dir.filePath("list.txt");
    ASSERT_EQ(runCli({"shopping-list", flyover(dir, "10"), "--out", list}).status, 0);
    EXPECT_TRUE(QString::fromUtf8(fileBytes(list))
                    .contains(QStringLiteral("   14 x       (track support)       \r\n")));
}

QString pdfText(const QString& pdf, const QString& page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {"-f", page, "-l", page, pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The plan sheet of a raised circuit ends with its elevation: the ramps'
// gradients and the clearance of the bridge; a flat one has no such page.
TEST(CliElevation, ThePlanSheetCarriesTheElevation) {
    QTemporaryDir dir;
    const QString raised = dir.filePath("raised.pdf");
    ASSERT_EQ(runCli({"render", flyover(dir, "10"), "--out", raised, "--sheet"}).status, 0);
    const QString flat = dir.filePath("flat.pdf");
    ASSERT_EQ(runCli({"render", cliData("figure-eight.trk"), "--out", flat, "--sheet"}).status, 0);
    const QString last = pdfText(raised, "2");
    EXPECT_TRUE(last.contains(QStringLiteral("elevation"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("8.7 %"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("10 cm clear"))) << last.toStdString();
    EXPECT_TRUE(pdfText(flat, "2").trimmed().isEmpty());
}

// crossroads.pellorin: a figure of eight through a Sport crossroads (element
// 0), its track coming back over it at right angles as element 11.
QString crossroadsWith(const QTemporaryDir& dir, const QString& name,
                       const std::function<void(QJsonArray&)>& edit) {
    QJsonObject circuit = parseJson(fileBytes(cliData("crossroads.pellorin"))).object();
    QJsonArray tracks = circuit["tracks"].toArray();
    QJsonObject first = tracks[0].toObject();
    QJsonArray elements = first["elements"].toArray();
    edit(elements);
    first["elements"] = elements;
    tracks[0] = first;
    circuit["tracks"] = tracks;
    const QString path = dir.filePath(name);
    EXPECT_TRUE(writeBytes(path, QJsonDocument(circuit).toJson()));
    return path;
}

void setCode(QJsonArray& elements, int index, const QString& code) {
    QJsonObject element = elements[index].toObject();
    element["code"] = code;
    elements[index] = element;
}

// The pass over the crossroads is no overlap and the crossroads is one piece
// to buy; laid as two plain straights the same circuit overlaps, and a pass
// moved off the crossing's second path is named with how far off it lies.
TEST(CliElevation, AFigureOfEightRunsOverItsCrossroadsOnce) {
    const CliRun crossed = runCli({"check", cliData("crossroads.pellorin")});
    EXPECT_EQ(crossed.status, 0) << crossed.out.toStdString() << crossed.err.toStdString();
    EXPECT_TRUE(parseJson(crossed.out).object()["warnings"].toArray().isEmpty());

    const CliRun stats = runCli({"stats", cliData("crossroads.pellorin")});
    ASSERT_EQ(stats.status, 0) << stats.err.toStdString();
    QJsonObject crossroads;
    for (const QJsonValue& row : parseJson(stats.out).object()["detail"].toArray()) {
        if (row.toObject()["tag"].toString() == "C8210") {
            crossroads = row.toObject();
        }
    }
    EXPECT_EQ(crossroads["count"].toString(), "1");

    QTemporaryDir dir;
    const QString plain = crossroadsWith(dir, "plain.pellorin", [](QJsonArray& elements) {
        for (int index : {0, 11}) {
            elements[index] = QJsonObject{{"code", "C8205"}, {"height", 0}};
        }
    });
    const QJsonArray overlaps = warningsOf(plain);
    ASSERT_EQ(overlaps.size(), 1);
    EXPECT_EQ(overlaps[0].toObject()["text"].toString(),
              "Track 1: element 0 overlaps track 1 element 11");

    const QString off = crossroadsWith(dir, "off.pellorin", [](QJsonArray& elements) {
        setCode(elements, 10, "C8207");
        setCode(elements, 12, "C8207");
    });
    bool named = false;
    for (const QJsonValue& w : warningsOf(off)) {
        if (w.toObject()["kind"].toString() == "crossing") {
            named = true;
            EXPECT_EQ(w.toObject()["element"].toInt(), 11);
            EXPECT_TRUE(w.toObject()["text"].toString().startsWith(
                "Track 1: element 11 does not lie on the second path of its crossing "
                "(track 1 element 0)"));
        }
    }
    EXPECT_TRUE(named);
}

} // namespace
} // namespace pellorin::test
