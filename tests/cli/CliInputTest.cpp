// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/CliRunner.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace pellorin::test {
namespace {

// The subcommands that read a track file, with the output file they write.
QStringList commandLine(const QString& command, const QString& trackFile, const QString& out) {
    // The ending is added here, so callers pass a bare name and find the result under .trk or
    // .png.
    if (command == "resave") {
        return {command, trackFile, "--out", out + ".trk"};
    }
    if (command == "render") {
        return {command, trackFile, "--out", out + ".png"};
    }
    // The other commands print their result on stdout, so the output name is dropped.
    return {command, trackFile};
}

const QStringList readingCommands{"geometry", "trace", "resave", "render"};

// Status 1, exactly the one line on stderr, nothing on stdout, no file.
void expectRefused(const QString& trackFile, const QString& line) {
    // One call makes four runs, so the same refusal, word for word, is demanded of each command
    // that reads the file.
    for (const QString& command : readingCommands) {
        SCOPED_TRACE(command.toStdString());
        // The folder is made anew for each command, so the check for emptiness below cannot be
        // upset by an earlier run.
        QTemporaryDir dir;
        const QString out = dir.filePath("out");
        const CliRun run = runCli(commandLine(command, trackFile, out));
        EXPECT_EQ(run.status, 1);
        // This compares all of stderr: a notice or usage text beside the expected line would fail
        // it.
        EXPECT_EQ(run.errLines(), QStringList{line});
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "an output file was written";
    }
}

// A file in the damaged folder and the message it must cause. The file name also supplies the name
// of the test.
struct DamagedCase {
    const char* file;
    const char* problem; // after the path
};

class DamagedTrackFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedTrackFile, IsRefusedWithOneLineNamingFileLineAndProblem) {
    const QString path = cliData(QStringLiteral("damaged/") + GetParam().file);
    // The problem is joined directly to the path, which is why each one begins with a comma and
    // the line number.
    expectRefused(path, path + GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedTrackFile,
    testing::Values(DamagedCase{"empty.trk", ", line 1: the file ends before the first line"},
                    DamagedCase{"ends-early.trk",
                                ", line 11: the file ends before the room point 2"},
                    DamagedCase{"not-a-number.trk", ", line 6: window width is not a number"},
                    DamagedCase{"room-points.trk", ", line 9: more than 20 room points"},
                    DamagedCase{"scroll-range.trk",
                                ", line 4: x of the window centre lies outside -32768 to 32767"},
                    DamagedCase{"binary.trk", ", line 4: not a text file"}),
    [](const testing::TestParamInfo<DamagedCase>& info) {
        // GoogleTest allows neither dots nor dashes in a test name: ends-early.trk is cut at the
        // dot and then becomes endsearly. Two files that differ only in dashes would clash.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

TEST(CliInput, MissingFileOrFolderIsRefused) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.trk");
    expectRefused(missing, "Could not open " + missing + ": No such file or directory");
    expectRefused(dir.path(), "Could not open " + dir.path() + ": Is a directory");
}

TEST(CliInput, TrackOfMoreThan501PiecesIsRefused) {
    QTemporaryDir dir;
    QByteArray text = fileBytes(cliData("layout.trk"));
    // Section headers count from 0 while messages count from 1, so text put in front of [Track 1]
    // lands at the end of the track that messages call Track 1.
    const int header = text.indexOf("[Track 1]");
    // indexOf gives -1 when the header is not found, and the insertion below needs a real
    // position.
    ASSERT_GT(header, 0);
    text.insert(header, QByteArray("C160\r\n").repeated(492)); // 10 + 492 = 502
    const QString path = dir.filePath("long.trk");
    ASSERT_TRUE(writeBytes(path, text));
    // [Settings] 7 lines, [Room] 7, header and start 4, then 501 accepted pieces.
    expectRefused(path, path + ", line 520: more than 501 pieces in Track 1");
}

TEST(CliInput, DamagedInputLeavesAnExistingOutputFileAlone) {
    QTemporaryDir dir;
    const QString out = dir.filePath("kept");
    // Both names are filled because render would write the .png and resave the .trk.
    ASSERT_TRUE(writeBytes(out + ".png", "old picture"));
    ASSERT_TRUE(writeBytes(out + ".trk", "old track"));
    for (const QString& command : {QString("render"), QString("resave")}) {
        const CliRun run = runCli(commandLine(command, cliData("damaged/ends-early.trk"), out));
        EXPECT_EQ(run.status, 1);
    }
    EXPECT_EQ(fileBytes(out + ".png"), "old picture");
    EXPECT_EQ(fileBytes(out + ".trk"), "old track");
    // Hidden files are counted too, so a temporary file left beside the two old ones would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(CliInput, OutputThatCannotBeWrittenIsOneLine) {
    QTemporaryDir dir;
    const QString out = dir.filePath("no/such/folder/plan");
    for (const QString& command : {QString("render"), QString("resave")}) {
        SCOPED_TRACE(command.toStdString());
        const CliRun run = runCli(commandLine(command, cliData("layout.trk"), out));
        EXPECT_EQ(run.status, 1);
        ASSERT_EQ(run.errLines().size(), 1);
        // Only the beginning is compared; the ending added by commandLine and the reason follow
        // it.
        EXPECT_TRUE(run.errLines()[0].startsWith("Could not save " + out)) << run.err.toStdString();
    }
    // A GIF goes through its own writer.
    const CliRun gif = runCli({"render", cliData("layout.trk"), "--out", out + ".gif"});
    EXPECT_EQ(gif.status, 1);
    ASSERT_EQ(gif.errLines().size(), 1);
    EXPECT_TRUE(gif.errLines()[0].startsWith("Could not save " + out + ".gif: "));
}

TEST(CliInput, UnreadableSettingsFileIsRefused) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("pellorin.ini");
    for (const QString& command : {QString("trace"), QString("render")}) {
        SCOPED_TRACE(command.toStdString());
        QStringList args = commandLine(command, cliData("layout.trk"), dir.filePath("out"));
        args << "--settings" << missing;
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 1);
        // The track file is good but has a notice of its own; that notice must not appear beside
        // the settings error.
        EXPECT_EQ(run.errLines(),
                  QStringList{"Could not read " + missing + ": No such file or directory"});
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Besides the picture, this would reveal a settings file created in place of the missing one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

TEST(CliInput, SettingsWarningGoesToStderrAndKeepsStatusZero) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("short.ini");
    // [Settings] stops after its first key and the later sections are absent, so the warning has
    // to tell "cut short" from "missing".
    ASSERT_TRUE(writeBytes(settings, "[Working Directory]\r\n/tmp/\r\n[Settings]\r\nMidX=0\r\n"));
    const CliRun run = runCli({"trace", cliData("layout.trk"), "--settings", settings});
    EXPECT_EQ(run.status, 0);
    // The order matters: the settings warning comes first, then the notice about the track file.
    // The notice is trimmed because errLines holds lines without their line break.
    EXPECT_EQ(run.errLines(),
              (QStringList{settings + " incomplete: [Settings] cut short, [Units] missing, [Grid] "
                                      "missing, [Room] missing, [Colors] missing; their values are "
                                      "the built-in ones. [My Loose Track] missing, [Best Prices] "
                                      "missing; missing values defaulted to zero!",
                           QString::fromUtf8(layoutNotice()).trimmed()}));
    // The built-in rail colour, not black.
    EXPECT_TRUE(run.out.contains("\"color\":13107200")) << run.out.toStdString();

    // A damaged track file after it: the one line is about the track file.
    const QString damaged = cliData("damaged/not-a-number.trk");
    // The settings are still incomplete, yet their warning is dropped once the run fails.
    const CliRun failed = runCli({"trace", damaged, "--settings", settings});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.errLines(), QStringList{damaged + ", line 6: window width is not a number"});
}

TEST(CliInput, NothingButTheOutputFileIsEverWritten) {
    QTemporaryDir dir;
    const QString track = dir.filePath("layout.trk");
    const QString settings = dir.filePath("pellorin.ini");
    ASSERT_TRUE(QFile::copy(cliData("layout.trk"), track));
    ASSERT_TRUE(QFile::copy(cliData("colours.ini"), settings));
    const QByteArray settingsBefore = fileBytes(settings);
    const QByteArray trackBefore = fileBytes(track);
    QProcessEnvironment env = cliEnvironment();
    // The configuration and home folders are placed inside the watched folder but not created, so
    // anything the tool stored there would turn up in the listing below.
    const QString config = dir.filePath("config");
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("HOME", dir.filePath("home"));
    QTemporaryDir cache; // where fontconfig may refresh its caches
    env.insert("XDG_CACHE_HOME", cache.path());

    const QList<QStringList> runs{
        {"geometry", track},
        {"trace", track, "--settings", settings, "--numbers"},
        {"render", track, "--settings", settings, "--out", dir.filePath("plan.gif")},
        {"resave", track, "--out", dir.filePath("copy.trk")},
    };
    for (const QStringList& args : runs) {
        const CliRun run = runCli(args, env);
        EXPECT_EQ(run.status, 0) << args.join(' ').toStdString() << run.err.toStdString();
    }
    QStringList written;
    // The walk includes hidden entries, subfolders and the folders themselves, so even an empty
    // configuration folder would be listed.
    QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        written << QDir(dir.path()).relativeFilePath(it.next());
    }
    // The iterator promises no order, so the names are sorted before the comparison.
    written.sort();
    EXPECT_EQ(written, (QStringList{"copy.trk", "layout.trk", "pellorin.ini", "plan.gif"}));
    EXPECT_EQ(fileBytes(settings), settingsBefore);
    EXPECT_EQ(fileBytes(track), trackBefore);
}

// Special files: never read, never replaced, and never a wait for a writer.
TEST(CliInput, SpecialFilesAreRefusedAtBothEnds) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    const QString device = dir.filePath("nulldev"); // a twin of /dev/null
    // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the run
    // instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    // Device 1, 3 is /dev/null on Linux. Where the rights to make the node are lacking, the test
    // goes on with the pipe alone.
    const bool haveDevice =
        ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    QStringList nodes{fifo};
    if (haveDevice) {
        nodes << device;
    }
    for (const QString& node : nodes) {
        SCOPED_TRACE(node.toStdString());
        expectRefused(node, "Could not open " + node + ": not a regular file");
        const CliRun settings = runCli({"trace", cliData("layout.trk"), "--settings", node});
        EXPECT_EQ(settings.status, 1);
        EXPECT_EQ(settings.errLines(),
                  QStringList{"Could not read " + node + ": not a regular file"});

        const CliRun out = runCli({"resave", cliData("layout.trk"), "--out", node});
        EXPECT_EQ(out.status, 1);
        EXPECT_EQ(out.errLines(), QStringList{"Could not save " + node + ": not a regular file."});
        struct stat info {};
        // lstat looks at the node itself and does not follow a link that might have taken its
        // place.
        ASSERT_EQ(::lstat(QFile::encodeName(node).constData(), &info), 0);
        // A save that writes a new file and renames it over the target would get this far without
        // an error and leave a regular file here.
        EXPECT_FALSE(S_ISREG(info.st_mode)) << "the node was replaced by a file";
    }
    const CliRun folder = runCli({"resave", cliData("layout.trk"), "--out", dir.path()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.errLines(), QStringList{"Could not save " + dir.path() + ": Is a directory"});

    // A pipe with a writer, as the shell gives for <(cat FILE), is read.
    const CliRun piped =
        runCli({"-c", QString("exec '%1' geometry <(cat '%2')")
                          .arg(QStringLiteral(PELLORIN_CLI), cliData("layout.trk"))},
               cliEnvironment(), {}, QStringLiteral("/bin/bash"));
    // The form <(...) belongs to bash, not to plain sh. This input is no regular file either, so
    // the refusal above cannot rest on the file type alone.
    EXPECT_EQ(piped.status, 0) << piped.err.toStdString();
    EXPECT_FALSE(piped.out.isEmpty());
}

TEST(CliInput, SettingsThatAreNotSettingsAreRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pellorin.ini");
    // The second entry is [Grid] in UTF-16 with its byte order mark. Its length is given as 14, 2
    // bytes for the mark and 12 for six characters, because the zero bytes would otherwise end the
    // string early.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\xFF\xFE[\0G\0r\0i\0d\0]\0", 14),
                                    QByteArray("random text\r\nwithout a header\r")}) {
        ASSERT_TRUE(writeBytes(path, bytes));
        const CliRun run = runCli({"trace", cliData("layout.trk"), "--settings", path});
        EXPECT_EQ(run.status, 1);
        // A file without one recognisable section is an error, whereas an incomplete one only
        // causes a warning.
        EXPECT_EQ(run.errLines(), QStringList{path + " could not be read as a settings file"});
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(CliInput, AWindowOfNoWidthIsRefusedBeforeAnyDrawing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.trk");
    // Splitting at the line feed leaves the carriage return on each line, so the replacement below
    // has to bring its own.
    QList<QByteArray> lines = fileBytes(cliData("layout.trk")).split('\n');
    ASSERT_GT(lines.size(), 6);
    lines[5] = "-1e21\r";
    ASSERT_TRUE(writeBytes(path, lines.join('\n')));
    expectRefused(path, path + ", line 6: the window width is not above zero");
}

TEST(CliInput, AFileSizeLimitGivesTheUsualLineAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString out = dir.filePath("plan.png");
    ASSERT_TRUE(writeBytes(out, "old picture"));
    // ulimit -f counts blocks of 1024 bytes in bash; the picture is larger.
    const CliRun run =
        runCli({"-c", QString("ulimit -f 1; exec '%1' render '%2' --out '%3'")
                          .arg(QStringLiteral(PELLORIN_CLI), cliData("layout.trk"), out)},
               cliEnvironment(), {}, QStringLiteral("/bin/bash"));
    // Writing past the limit raises SIGXFSZ, which ends a process by default. An ordinary exit
    // with status 1 shows that the tool survives it and reports the failed write.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errLines(), QStringList{"Could not save " + out + ": File too large"});
    EXPECT_EQ(fileBytes(out), "old picture");
    // Only the old picture remains; a partly written temporary file, hidden or not, would raise
    // the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
} // namespace pellorin::test
