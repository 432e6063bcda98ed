#include "storage/FileAccess.h"

#include "storage/StorageTestSupport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Test nodes of each special kind, made in the test's own folder.
enum class Node { CharacterDevice, Fifo, Socket };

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
            return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        case Node::Fifo:
            return ::mkfifo(path.c_str(), 0666) == 0;
        case Node::Socket: {
            socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (path.size() >= sizeof address.sun_path) {
                return false;
            }
            path.copy(address.sun_path, path.size());
            return ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        }
        }
        return false;
    }
    void TearDown() override {
        if (socket_ >= 0) {
            ::close(socket_);
        }
    }

    static mode_t typeOf(const std::string& path) {
        struct stat info {};
        ::lstat(path.c_str(), &info);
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
    const mode_t type = typeOf(path);
    EXPECT_EQ(writeFileAtomically(path, "[Settings]\r\n").message,
              "Could not save " + path + ": not a regular file.");
    EXPECT_EQ(typeOf(path), type) << "the node was replaced";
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
    EXPECT_EQ(writeFileAtomically(dir.root(), "x").message,
              "Could not save " + dir.root() + ": Is a directory");
    EXPECT_EQ(readFileBytes(dir.root(), maxTextFileBytes).error, "Is a directory");
}

TEST(FileAccess, APipeWithAWriterIsRead) {
    // As a shell's <(cat a.trk): the writer comes a little later and closes.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(::write(ends[1], "[Settings]\n", 11), 11);
        ::close(ends[1]);
    });
    const FileBytes read = readFileBytes("/dev/fd/" + std::to_string(ends[0]), maxTextFileBytes);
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
    ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
    const FileResult written = writeFileAtomically(path, "new");
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(written.message, "Could not save " + path + ": Permission denied: the folder " +
                                   folder + "/ is not writable");
    EXPECT_EQ(readBytes(path), "old");
}

} // namespace
