// SPDX-License-Identifier: GPL-3.0-or-later
// Where the subcommands write: never onto their own inputs, and never
// through a link at a name the program chooses.
#include "tests/cli/CliRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

namespace pellorin::test {
namespace {

enum class Via { SamePath, SymbolicLink, HardLink };

struct OutputCommand {
    const char* name;
    // The command line writing to out: a file, or the folder of the guide.
    QStringList (*line)(const QString& track, const QString& settings, const QString& out);
    // The file in out that a link to an input is put at.
    const char* written;
};

void PrintTo(const OutputCommand& c, std::ostream* os) {
    *os << c.name;
}

class OutputOntoInput : public testing::TestWithParam<OutputCommand> {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeBytes(track(), fileBytes(cliData("layout.trk"))));
        ASSERT_TRUE(writeBytes(settings(), fileBytes(cliData("stock.ini"))));
        ASSERT_TRUE(QDir(dir.path()).mkdir("kit"));
    }
    QString track() const { return dir.filePath("same.trk"); }
    QString settings() const { return dir.filePath("same.ini"); }
    QTemporaryDir dir;
};

TEST_P(OutputOntoInput, IsAWrongCommandLineAndLeavesTheInputWhole) {
    const OutputCommand& c = GetParam();
    const bool toFolder = QString(c.written).size() > 0;
    for (const QString& input : {track(), settings()}) {
        for (const Via via : {Via::SamePath, Via::SymbolicLink, Via::HardLink}) {
            SCOPED_TRACE(input.toStdString() + " via " + std::to_string(static_cast<int>(via)));
            const QByteArray before = fileBytes(input);
            QString out = toFolder ? dir.filePath("kit") : dir.filePath("out.png");
            const QString at = toFolder ? dir.filePath(QString("kit/") + c.written) : out;
            QFile::remove(at);
            switch (via) {
            case Via::SamePath:
                if (toFolder) {
                    continue; // the folder's names are the guide's own
                }
                out = input;
                break;
            case Via::SymbolicLink:
                ASSERT_TRUE(QFile::link(input, at));
                break;
            case Via::HardLink:
                ASSERT_EQ(::link(input.toLocal8Bit().constData(), at.toLocal8Bit().constData()), 0);
                break;
            }
            const CliRun run = runCli(c.line(track(), settings(), out));
            EXPECT_EQ(run.status, 2) << run.err.toStdString();
            ASSERT_FALSE(run.errLines().isEmpty());
            EXPECT_TRUE(run.errLines()[0].contains(" would replace the input file " + input))
                << run.err.toStdString();
            EXPECT_EQ(fileBytes(input), before);
            QFile::remove(at);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OutputOntoInput,
    testing::Values(OutputCommand{"render",
                                  [](const QString& t, const QString& s, const QString& o) {
                                      return QStringList{"render", t, "--settings", s, "--out", o};
                                  },
                                  ""},
                    OutputCommand{"export",
                                  [](const QString& t, const QString& s, const QString& o) {
                                      return QStringList{"export", t,       "--settings", s,
                                                         "--out",  o, "--format",   "svg"};
                                  },
                                  ""},
                    OutputCommand{"shoppingList",
                                  [](const QString& t, const QString& s, const QString& o) {
                                      return QStringList{"shopping-list", t, "--settings", s,
                                                         "--out",         o};
                                  },
                                  ""},
                    OutputCommand{"guidePicture",
                                  [](const QString& t, const QString& s, const QString& o) {
                                      return QStringList{"guide", t, "--settings", s, "--dir", o};
                                  },
                                  "C160.gif"},
                    OutputCommand{"guidePage",
                                  [](const QString& t, const QString& s, const QString& o) {
                                      return QStringList{"guide", t, "--settings", s, "--dir", o};
                                  },
                                  "guide.html"}),
    [](const testing::TestParamInfo<OutputCommand>& info) { return std::string(info.param.name); });

// An unpacked archive keeps its links: the guide neither writes through one
// nor creates the file a dangling one points to.
TEST(CliOutput, TheGuideRefusesALinkAtAnyOfItsNames) {
    QTemporaryDir dir;
    ASSERT_TRUE(writeBytes(dir.filePath("notes.txt"), "notes"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("kit"));
    struct Case {
        const char* name;
        const char* target;
    };
    for (const Case& c : {Case{"C160.gif", "../notes.txt"}, Case{"guide.html", "../elsewhere.html"},
                          Case{"track.gif", "../notes.txt"}}) {
        SCOPED_TRACE(c.name);
        const QString link = dir.filePath(QString("kit/") + c.name);
        QFile::remove(link); // written by the run before
        ASSERT_TRUE(QFile::link(c.target, link));
        const CliRun run = runCli({"guide", cliData("layout.trk"), "--dir", dir.filePath("kit")});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errLines(),
                  QStringList{"Could not write " + link + ": it is a symbolic link to " + c.target +
                              ", which Pellorin does not follow."});
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        ASSERT_TRUE(QFile::remove(link));
    }
    EXPECT_EQ(fileBytes(dir.filePath("notes.txt")), "notes");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("elsewhere.html")));
}

// A name the user gave is a file the user means: a link to one is written
// through, as editors do, and a link to nothing is refused.
TEST(CliOutput, AnOutputTheUserNamedIsWrittenThroughALinkToAFile) {
    QTemporaryDir dir;
    const QString list = dir.filePath("list.txt");
    const QString picture = dir.filePath("plan.png");
    ASSERT_TRUE(writeBytes(list, "old"));
    ASSERT_TRUE(writeBytes(picture, "old"));
    ASSERT_TRUE(QFile::link("list.txt", dir.filePath("list-link.txt")));
    ASSERT_TRUE(QFile::link("plan.png", dir.filePath("plan-link.png")));
    ASSERT_TRUE(QFile::link("gone.png", dir.filePath("dangling.png")));

    EXPECT_EQ(
        runCli({"shopping-list", cliData("layout.trk"), "--out", dir.filePath("list-link.txt")})
            .status,
        0);
    EXPECT_TRUE(fileBytes(list).contains("Total"));
    const CliRun render =
        runCli({"render", cliData("layout.trk"), "--out", dir.filePath("plan-link.png")});
    EXPECT_EQ(render.status, 0) << render.err.toStdString();
    EXPECT_TRUE(fileBytes(picture).startsWith("\x89PNG"));
    EXPECT_TRUE(QFileInfo(dir.filePath("plan-link.png")).isSymLink());

    const CliRun dangling =
        runCli({"render", cliData("layout.trk"), "--out", dir.filePath("dangling.png")});
    EXPECT_EQ(dangling.status, 1);
    EXPECT_EQ(dangling.errLines(),
              QStringList{"Could not save " + dir.filePath("dangling.png") +
                          ": it is a symbolic link to gone.png, which does not exist"});
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("gone.png")));
}

// Under a cap on the address space (ulimit -v) a picture too large for what
// is left is refused before any drawing, in the same words for every format.
TEST(CliOutput, APictureThatDoesNotFitIntoMemoryIsRefusedBeforeDrawing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than any cap leaves";
#endif
    QTemporaryDir dir;
    const auto render = [&](int capKb, int size, const QString& out) {
        return runCli({"-c", QString("ulimit -v %1; exec '%2' render '%3' --numbers --size %4 "
                                     "--out '%5'")
                                 .arg(capKb)
                                 .arg(PELLORIN_CLI, cliData("full-layout.trk"))
                                 .arg(size)
                                 .arg(out)},
                      cliEnvironment(), {}, QStringLiteral("/bin/sh"));
    };
    // The least cap, in steps of 32 MB, under which a small picture is drawn;
    // a 4096 x 4096 one needs 64 MB for its pixels alone.
    int cap = 64 * 1024;
    while (cap < 2048 * 1024 && render(cap, 16, dir.filePath("small.png")).status != 0) {
        cap += 32 * 1024;
    }
    ASSERT_LT(cap, 2048 * 1024) << "no cap lets even a small picture be drawn";
    for (const char* name : {"big.bmp", "big.png", "big.gif"}) {
        const QString out = dir.filePath(name);
        const CliRun run = render(cap, 4096, out);
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.errLines(), QStringList{"Could not save " + out +
                                              ": not enough memory for a 4096 x 4096 picture"});
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

// Under any cap on the address space a plan in every format is either
// written or refused in the one line a failed write gives, naming the file:
// never an abort, a library's own words or a line without the file.
TEST(CliOutput, RunningOutOfMemoryNamesTheFileInEveryFormat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than any cap leaves";
#endif
    QTemporaryDir dir;
    const auto render = [&](int capKb, const QString& out, const QString& more) {
        return runCli({"-c", QString("ulimit -v %1; exec '%2' render '%3' --out '%4' %5")
                                 .arg(capKb)
                                 .arg(PELLORIN_CLI, cliData("full-layout.trk"), out, more)},
                      cliEnvironment(), {}, QStringLiteral("/bin/sh"));
    };
    constexpr int step = 4 * 1024;
    int least = 32 * 1024; // under which not even a small picture is drawn
    while (least < 2048 * 1024 &&
           render(least, dir.filePath("small.png"), "--size 16").status != 0) {
        least += step;
    }
    ASSERT_LT(least, 2048 * 1024) << "no cap lets even a small picture be drawn";
    for (const char* name : {"plan.pdf", "plan.svg", "plan.bmp", "plan.png", "plan.gif"}) {
        const QString out = dir.filePath(name);
        const QString more = out.endsWith("pdf") || out.endsWith("svg") ? "" : "--size 2500";
        bool written = false;
        for (int cap = least; cap <= least + 80 * 1024; cap += step) {
            const CliRun run = render(cap, out, more);
            if (run.status == 0) {
                written = true;
                continue;
            }
            EXPECT_EQ(run.status, 1)
                << name << " under " << cap << " kB: " << run.err.toStdString();
            ASSERT_EQ(run.errLines().size(), 1) << name << " under " << cap << " kB";
            EXPECT_TRUE(run.errLines()[0].startsWith("Could not save " + out + ": "))
                << run.err.toStdString();
        }
        EXPECT_TRUE(written) << name;
    }
}

} // namespace
} // namespace pellorin::test
