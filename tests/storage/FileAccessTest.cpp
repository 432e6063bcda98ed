// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FileAccess.h"

#include "storage/FileBatch.h"
#include "storage/StorageTestSupport.h"
#include "storage/TemporaryFile.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utime.h>
#include <vector>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Test nodes of each special kind, made in the test's own folder.
enum class Node { CharacterDevice, Fifo, Socket };

// The name also becomes the suffix of the test's name, so it may hold just letters, digits and
// underscores.
struct SpecialFile {
    const char* name;
    Node node;
};

class SpecialFiles : public ::testing::TestWithParam<SpecialFile> {
protected:
    // Makes the node; false where this system will not let the test make it.
    bool make(const std::string& path) {
        switch (GetParam().node) {
        case Node::CharacterDevice: // a twin of /dev/null
            // Making a device node needs privileges, so for an ordinary user this fails and the
            // test is skipped.
            return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        case Node::Fifo:
            return ::mkfifo(path.c_str(), 0666) == 0;
        case Node::Socket: {
            // Stored in the member at once, so that TearDown closes it even when a later step here
            // fails.
            socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // Refusing an equal length leaves room for the closing zero. The copy below does not
            // write one; it comes from the zeroed address.
            if (path.size() >= sizeof address.sun_path) {
                return false;
            }
            path.copy(address.sun_path, path.size());
            // Binding is what creates the socket's node in the folder.
            return ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        }
        }
        return false;
    }
    void TearDown() override {
        // Still -1 for the device and the fifo, which open no descriptor.
        if (socket_ >= 0) {
            ::close(socket_);
        }
    }

    static mode_t typeOf(const std::string& path) {
        struct stat info {};
        ::lstat(path.c_str(), &info);
        // lstat looks at the node itself and does not follow a link. The mask keeps the file type
        // and drops the permissions. If lstat fails, the zeroed struct gives 0, which matches no
        // type.
        return info.st_mode & S_IFMT;
    }

    TempFolder dir;
    int socket_ = -1;
};

TEST_P(SpecialFiles, AreNeitherReplacedNorReadAndNeverBlock) {
    const std::string path = dir.path("special");
    if (!make(path)) {
        GTEST_SKIP() << "cannot make the node here";
    }
    // Remembered before the write; a replacement would turn the node into a regular file.
    const mode_t type = typeOf(path);
    EXPECT_EQ(writeFileAtomically(path, "[Settings]\r\n").message,
              "Could not save " + path + ": not a regular file.");
    EXPECT_EQ(typeOf(path), type) << "the node was replaced";
    // Opening a fifo to read normally waits for a writer, and there is none here, so a blocking
    // open would hang the test instead of failing it.
    EXPECT_EQ(readFileBytes(path, maxTextFileBytes).error, "not a regular file");

    // Through a symbolic link the same.
    const std::string link = dir.path("link");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    EXPECT_EQ(writeFileAtomically(link, "x").message,
              "Could not save " + link + ": not a regular file.");
    EXPECT_EQ(typeOf(path), type);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFiles,
                         ::testing::Values(SpecialFile{"device", Node::CharacterDevice},
                                           SpecialFile{"fifo", Node::Fifo},
                                           SpecialFile{"socket", Node::Socket}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileAccess, AFolderIsNamedAsOne) {
    TempFolder dir;
    // "Is a directory" is the system's own text for the error EISDIR.
    EXPECT_EQ(writeFileAtomically(dir.root(), "x").message,
              "Could not save " + dir.root() + ": Is a directory");
    EXPECT_EQ(readFileBytes(dir.root(), maxTextFileBytes).error, "Is a directory");
}

TEST(FileAccess, APipeWithAWriterIsRead) {
    // As a shell's <(cat a.trk): the writer comes a little later and closes.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The writer waits first, so reading starts on an empty pipe and must not take that for its
    // end. Closing the write end is what lets the reader see the end of the data.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(::write(ends[1], "[Settings]\n", 11), 11);
        ::close(ends[1]);
    });
    // This path names the process's own descriptor, as a shell's process substitution does.
    const FileBytes read = readFileBytes("/dev/fd/" + std::to_string(ends[0]), maxTextFileBytes);
    // The read end stays open until the writer is done, since writing to a pipe without a reader
    // raises SIGPIPE.
    writer.join();
    ::close(ends[0]);
    EXPECT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.bytes, "[Settings]\n");
}

TEST(FileAccess, ReplacingAFileKeepsItsModeAndOwner) {
    TempFolder dir;
    const std::string path = dir.path("oval.trk");
    writeBytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Mode 0444 stops an ordinary owner from writing but not root, so the two have different
    // expected results. Giving the file to another owner needs root as well.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
    }
    const FileResult written = writeFileAtomically(path, "new");
    if (!root) {
        // Without root a read-only file is refused and stays as it was.
        EXPECT_FALSE(written.ok());
        EXPECT_EQ(readBytes(path), "old");
        return;
    }
    ASSERT_TRUE(written.ok()) << written.message;
    EXPECT_EQ(readBytes(path), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits together with the set-id and
    // sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0444U);
    EXPECT_EQ(info.st_uid, 1234U);
    EXPECT_EQ(info.st_gid, 5678U);
}

// The file could be written, but it is replaced through a new file beside it.
TEST(FileAccess, AReadOnlyFolderIsNamedWhenItsFileIsWritable) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
    TempFolder dir;
    const std::string folder = dir.path("kit");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string path = folder + "/pellorin.ini";
    writeBytes(path, "old");
    // Without write permission on the folder no new file can be created in it, though the file
    // inside stays writable.
    ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
    // The folder gets its permissions back directly after this call, before the checks, so that it
    // can be emptied whatever they find.
    const FileResult written = writeFileAtomically(path, "new");
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(written.message, "Could not save " + path + ": Permission denied: the folder " +
                                   folder + "/ is not writable");
    EXPECT_EQ(readBytes(path), "old");
}

} // namespace

namespace {

// What is at the name written to.
enum class At { LinkToFile, LinkToLinkToFile, DanglingLink, LinkToFolder };

// One kind of link combined with one origin of the name, and the outcome expected for the pair.
struct LinkCase {
    const char* name;
    At at;
    TargetName names;
    bool writesThrough; // else refused, and nothing anywhere changes
    const char* reason; // the message's end when refused
};

// googletest finds this through the namespace of LinkCase and prints the name; otherwise it would
// print the bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkTargets : public ::testing::TestWithParam<LinkCase> {
protected:
    // Files outside the folder written to, as an unpacked archive's links reach.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.path("kit"))));
        writeBytes(dir.path("notes.txt"), "notes");
        // A mode that new files do not usually get, so a target made anew with default permissions
        // would be noticed.
        ASSERT_EQ(::chmod(dir.path("notes.txt").c_str(), 0640), 0);
    }
    // A relative target is resolved from the folder that holds the link, so "../notes.txt" in kit
    // means notes.txt in the test's root.
    void link(const std::string& target) {
        ASSERT_EQ(::symlink(target.c_str(), dir.path("kit/out").c_str()), 0);
    }
    std::vector<std::string> entries(const std::string& folder) const {
        std::vector<std::string> names;
        // Hidden shows temporary files whose names begin with a dot, and System is needed for Qt
        // to list links that lead nowhere.
        for (const QString& n : QDir(QString::fromStdString(dir.path(folder)))
                                    .entryList(QDir::AllEntries | QDir::Hidden |
                                               QDir::NoDotAndDotDot | QDir::System)) {
            names.push_back(n.toStdString());
        }
        return names;
    }
    TempFolder dir;
};

TEST_P(LinkTargets, AreWrittenThroughOnlyWhenTheUserNamedAFile) {
    const LinkCase& c = GetParam();
    switch (c.at) {
    case At::LinkToFile:
        link("../notes.txt");
        break;
    case At::LinkToLinkToFile:
        // Makes the chain kit/out, middle, notes.txt, where the second link is resolved from the
        // root folder.
        ASSERT_EQ(::symlink("notes.txt", dir.path("middle").c_str()), 0);
        link("../middle");
        break;
    case At::DanglingLink:
        link("../missing.txt");
        break;
    case At::LinkToFolder:
        link("..");
        break;
    }
    // Listed after the links are made and before the write, so a difference later can come from
    // the write alone.
    const std::vector<std::string> outside = entries("");
    const std::string path = dir.path("kit/out");
    const FileResult written = writeFileAtomically(path, "new", c.names);
    struct stat info {};
    // lstat reports on the link; stat would report on what it leads to.
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link itself was replaced";
    EXPECT_EQ(entries("kit"), std::vector<std::string>{"out"}) << "a temporary file was left";
    EXPECT_EQ(entries(""), outside) << "a file appeared outside the folder";
    if (c.writesThrough) {
        ASSERT_TRUE(written.ok()) << written.message;
        EXPECT_EQ(readBytes(dir.path("notes.txt")), "new");
        // Here stat is given the target's own name, to check the mode set in SetUp.
        ASSERT_EQ(::stat(dir.path("notes.txt").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640U) << "the file written through keeps its mode";
        return;
    }
    EXPECT_EQ(written.message, "Could not save " + path + ": " + c.reason);
    EXPECT_EQ(readBytes(dir.path("notes.txt")), "notes");
}

// Four kinds of link times two origins of the name. Writing goes through just where the user gave
// the name and the links end at a file. The refusals quote the link's text as stored, and for a
// chain that of the first link.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LinkTargets,
    ::testing::Values(
        LinkCase{"UserNamedLinkToFile", At::LinkToFile, TargetName::User, true, ""},
        LinkCase{"UserNamedChainOfLinks", At::LinkToLinkToFile, TargetName::User, true, ""},
        LinkCase{"UserNamedDanglingLink", At::DanglingLink, TargetName::User, false,
                 "it is a symbolic link to ../missing.txt, which does not exist"},
        LinkCase{"UserNamedLinkToFolder", At::LinkToFolder, TargetName::User, false,
                 "Is a directory"},
        LinkCase{"FixedNameLinkToFile", At::LinkToFile, TargetName::Fixed, false,
                 "it is a symbolic link to ../notes.txt, which Pellorin does not follow"},
        LinkCase{"FixedNameChainOfLinks", At::LinkToLinkToFile, TargetName::Fixed, false,
                 "it is a symbolic link to ../middle, which Pellorin does not follow"},
        LinkCase{"FixedNameDanglingLink", At::DanglingLink, TargetName::Fixed, false,
                 "it is a symbolic link to ../missing.txt, which Pellorin does not follow"},
        LinkCase{"FixedNameLinkToFolder", At::LinkToFolder, TargetName::Fixed, false,
                 "it is a symbolic link to .., which Pellorin does not follow"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileBatch, ReplacesNothingBeforeCommitAndRemovesWhatIsDropped) {
    TempFolder dir;
    writeBytes(dir.path("a"), "old a");
    {
        // The block ends without a commit, so the batch is destroyed with two files prepared and
        // has to remove what it made for them.
        FileBatch batch(TargetName::Fixed);
        ASSERT_TRUE(batch.add(dir.path("a"), "new a").ok());
        ASSERT_TRUE(batch.add(dir.path("b"), "new b").ok());
        EXPECT_EQ(readBytes(dir.path("a")), "old a");
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.path("b"))));
    }
    EXPECT_EQ(readBytes(dir.path("a")), "old a");
    // Hidden files are listed too, so a forgotten temporary file would show up. The file b must
    // not exist either.
    EXPECT_EQ(QDir(QString::fromStdString(dir.root())).entryList(QDir::Files | QDir::Hidden),
              QStringList{"a"});

    // The failed add stands between two good ones, which shows that the file before it is kept and
    // that more can be added after it.
    FileBatch batch(TargetName::Fixed);
    ASSERT_TRUE(batch.add(dir.path("a"), "new a").ok());
    // A failed file leaves the batch as it was.
    EXPECT_FALSE(batch.add(dir.path("no/such/folder/c"), "c").ok());
    ASSERT_TRUE(batch.add(dir.path("b"), "new b").ok());
    ASSERT_TRUE(batch.commit().ok());
    EXPECT_EQ(readBytes(dir.path("a")), "new a");
    EXPECT_EQ(readBytes(dir.path("b")), "new b");
    // After the commit the two files have their final names and nothing else remains in the
    // folder.
    EXPECT_EQ(QDir(QString::fromStdString(dir.root())).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"a", "b"}));
}

QStringList entriesOf(const TempFolder& dir) {
    return QDir(QString::fromStdString(dir.root()))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A killed write leaves no temporary behind: it has no name while it is
// written, and a name a signal finds is removed before the program ends.
class KilledWrites : public ::testing::Test {
protected:
    // The child writes where the test looks: forked, not started afresh.
    static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "fast"); }
    TempFolder dir;
};

TEST_F(KilledWrites, LeaveNoTemporaryBehind) {
    writeBytes(dir.path("old"), "old");
    for (const int signal : {SIGKILL, SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                FileBatch batch(TargetName::Fixed);
                (void)batch.add(dir.path("old"), std::string(1 << 20, 'x'));
                (void)batch.add(dir.path("new"), "new");
                ::raise(signal);
            },
            ::testing::KilledBySignal(signal), "");
        EXPECT_EQ(entriesOf(dir), QStringList{"old"}) << signal;
        EXPECT_EQ(readBytes(dir.path("old")), "old");
    }
}

TEST_F(KilledWrites, ANamedTemporaryGoesWithTheSignal) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EXIT(
            {
                TemporaryFile file(dir.root());
                if (file.giveName() == 0 && entriesOf(dir).size() == 1) {
                    ::raise(signal);
                }
                std::_Exit(1);
            },
            ::testing::KilledBySignal(signal), "");
        EXPECT_TRUE(entriesOf(dir).isEmpty()) << signal;
    }
}

// The next write into a folder removes what killed writes left there, and
// only that.
TEST(TemporaryFiles, TheNextWriteClearsWhatKilledWritesLeft) {
    TempFolder dir;
    const pid_t gone = ::fork();
    if (gone == 0) {
        std::_Exit(0);
    }
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string running = std::to_string(::getpid());
    const std::string dead = std::to_string(gone);
    struct Entry {
        std::string name;
        bool old; // written two hours ago
        bool kept;
    };
    const Entry entries[] = {
        {".pellorin-" + dead + "-0a1b2c3d4e", false, false},
        {".pellorin-" + running + "-0a1b2c3d4e", true, true}, // still being written
        {".pellorin-0a1b2c3d4e", true, false},                // the earlier form, old
        {".pellorin-a1B2c3", true, false},                    // the earlier folder check
        {".pellorin-0a1b2c3d4e5", true, true},                // not a name of ours
        {".pellorin-" + dead + "-notes", true, true},
        {"notes.txt", true, true},
        {".pellorin-0a1b2c3d4f", false, true}, // the earlier form, recent
    };
    for (const Entry& e : entries) {
        writeBytes(dir.path(e.name), "left");
        if (e.old) {
            const utimbuf twoHoursAgo{std::time(nullptr) - 7200, std::time(nullptr) - 7200};
            ASSERT_EQ(::utime(dir.path(e.name).c_str(), &twoHoursAgo), 0);
        }
    }
    // A folder of that name is never ours.
    ASSERT_TRUE(
        QDir().mkdir(QString::fromStdString(dir.path(".pellorin-" + dead + "-aaaaaaaaaa"))));

    ASSERT_TRUE(writeFileAtomically(dir.path("plan.trk"), "plan").ok());
    QStringList expected{"plan.trk", QString::fromStdString(".pellorin-" + dead + "-aaaaaaaaaa")};
    for (const Entry& e : entries) {
        if (e.kept) {
            expected << QString::fromStdString(e.name);
        }
    }
    QStringList found = entriesOf(dir);
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);
}

} // namespace
