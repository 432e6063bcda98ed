// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/CliRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

namespace pellorin::test {
namespace {

// Checks the guide subcommand, which fills an existing folder with a GIF for each piece, a plan
// named track.gif and a page named guide.html. The fixture gives each test a fresh folder, counts
// what lies in it and draws a plan with the render subcommand for comparison. The tests for
// success compare bytes of the page and the pictures, and the others check the status, the error
// line and which files were left behind. Since rendered() puts its own subfolder into the shared
// folder, filesIn() has to be called before it.
class CliGuide : public testing::Test {
protected:
    QTemporaryDir dir;

    QString out(const char* name) const { return dir.filePath(QLatin1String(name)); }
    int filesIn() const {
        // Folders count as well as files, but only at the top level, so a subfolder adds one
        // whatever it holds.
        return static_cast<int>(
            QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size());
    }
    // The picture pellorin-cli render writes of the file, as GIF bytes.
    QByteArray rendered(const QString& track, const QStringList& extra = {}) const {
        // The subfolder keeps this picture apart from the files guide writes, and the .gif ending
        // selects the format. A second call overwrites the first picture, whose bytes have already
        // been returned.
        const QString gif = dir.filePath(QStringLiteral("rendered/plan.gif"));
        QDir().mkpath(QFileInfo(gif).path());
        const CliRun run = runCli(QStringList{"render", track, "--out", gif} + extra);
        // ASSERT cannot be used in a function that returns a value, so a failed run is reported
        // and the function goes on.
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        return fileBytes(gif);
    }
};

TEST_F(CliGuide, WritesTheGuideThePiecePicturesAndThePlan) {
    const CliRun run = runCli({"guide", cliData("layout.trk"), "--dir", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, layoutNotice());
    EXPECT_TRUE(run.out.isEmpty());
    // 39 piece pictures, plus guide.html and track.gif, make 41 entries.
    EXPECT_EQ(filesIn(), 39 + 2);
    for (const char* piece : {"C151R.gif", "C8007.gif", "N10110.gif", "N10111.gif"}) {
        QImageReader reader(out(piece));
        EXPECT_EQ(reader.format(), "gif") << piece;
        EXPECT_EQ(reader.size(), QSize(73, 81)) << piece;
    }
    // The plan is the picture render draws at the nominal size.
    EXPECT_EQ(fileBytes(out("track.gif")), rendered(cliData("layout.trk")));

    const QByteArray guide = fileBytes(out("guide.html"));
    // The page uses CR LF line ends throughout these checks, so a change to bare line feeds would
    // fail them.
    EXPECT_TRUE(guide.startsWith("<html>\r\n<head>\r\n"));
    EXPECT_TRUE(guide.contains("\r\n<center><h1>layout</h1></center>\r\n"));
    // The unknown code has no picture, so it is named as text.
    EXPECT_TRUE(guide.contains("\r\n<br>\r\n<h3>Track 2</h3>\r\n<img SRC=\"C160.gif\" "
                               ">&nbsp;->&nbsp;\r\nX999&nbsp;->&nbsp;\r\n"));
    EXPECT_TRUE(guide.endsWith("<br>\r\n</font><br><hr></body></html>\r\n"));
    // The third track of the fixture is empty, and an empty track gets no heading.
    EXPECT_FALSE(guide.contains("Track 3"));
}

TEST_F(CliGuide, SettingsColourThePlanButNotThePieces) {
    // A second folder takes a guide made without settings, as the yardstick for both comparisons
    // below.
    QTemporaryDir plain;
    ASSERT_EQ(runCli({"guide", cliData("layout.trk"), "--dir", plain.path()}).status, 0);
    const QStringList settings{"--settings", cliData("colours.ini")};
    const CliRun run =
        runCli(QStringList{"guide", cliData("layout.trk"), "--dir", dir.path()} + settings);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(fileBytes(out("track.gif")), rendered(cliData("layout.trk"), settings));
    // Without this check the test would also pass if guide and render both ignored the settings.
    EXPECT_NE(fileBytes(out("track.gif")), fileBytes(plain.filePath("track.gif")));
    EXPECT_EQ(fileBytes(out("C160.gif")), fileBytes(plain.filePath("C160.gif")));
}

TEST_F(CliGuide, TheProjectNameIsEscaped) {
    const QString track = dir.filePath(QStringLiteral("a<b&c.trk"));
    ASSERT_TRUE(QFile::copy(cliData("layout.trk"), track));
    // The guide gets a folder of its own, apart from the copied track file.
    const QString folder = dir.filePath(QStringLiteral("guide"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(runCli({"guide", track, "--dir", folder}).status, 0);
    // The heading is the file name without .trk. The ampersand of &lt; must not be escaped a
    // second time, which would give &amp;lt;.
    EXPECT_TRUE(fileBytes(folder + QStringLiteral("/guide.html"))
                    .contains("\r\n<center><h1>a&lt;b&amp;c</h1></center>\r\n"));
}

TEST_F(CliGuide, AFolderThatCannotBeWrittenIsOneLineAndNothingIsWritten) {
    // An ordinary file stands where the second case names a folder.
    ASSERT_TRUE(writeBytes(out("plain"), "x"));
    struct Case {
        QString folder;
        QString reason;
    };
    for (const Case& c :
         {Case{out("missing"), "it does not exist"}, Case{out("plain"), "it is not a folder"}}) {
        const CliRun run = runCli({"guide", cliData("layout.trk"), "--dir", c.folder});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errLines(),
                  QStringList{QStringLiteral("The working folder %1/ cannot be written: %2.")
                                  .arg(c.folder, c.reason)});
    }
    // The one entry is the file made above, so the missing folder was not created either.
    EXPECT_EQ(filesIn(), 1);
}

TEST_F(CliGuide, ABlockedPictureEndsTheRunWithoutAGuide) {
    // A folder that bears a picture's name cannot be overwritten by a file, so the run fails at
    // exactly this piece.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("C8005.gif")));
    const CliRun run = runCli({"guide", cliData("layout.trk"), "--dir", dir.path()});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.errLines().size(), 1);
    EXPECT_TRUE(run.errLines()[0].startsWith("Could not write " + dir.path() + "/C8005.gif: "))
        << run.err.toStdString();
    // C160.gif is written before C8005.gif and stays. The plan and the page come after the pieces,
    // so a guide.html is not left behind with pictures missing.
    EXPECT_TRUE(QFileInfo::exists(out("C160.gif")));
    EXPECT_FALSE(QFileInfo::exists(out("track.gif")));
    EXPECT_FALSE(QFileInfo::exists(out("guide.html")));
}

TEST_F(CliGuide, ADamagedTrackFileWritesNothing) {
    const CliRun run = runCli({"guide", cliData("damaged/not-a-number.trk"), "--dir", dir.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errLines().size(), 1);
    // The track file is read in full before the first file is written.
    EXPECT_EQ(filesIn(), 0);
}

TEST_F(CliGuide, WithoutDirIsAWrongCommandLine) {
    const CliRun run = runCli({"guide", cliData("layout.trk")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("--dir")) << run.err.toStdString();
}

} // namespace
} // namespace pellorin::test
