// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/RecentCircuits.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pellorin {
namespace {

// Checks the recent-circuits list against real files: its order and limit, what it keeps between
// runs, and how it behaves when its ini file is too large or cannot be used. Each test owns a
// Folder, which supplies the ini path and numbered circuit paths and deletes everything when it
// goes out of scope. What reached the disk is checked by building a second RecentCircuits on the
// same path.
struct Folder {
    QTemporaryDir dir;
    QString recent() const { return dir.filePath(QStringLiteral("recent.ini")); }
    std::string file(int n, bool create = true) const {
        const QString path = dir.filePath(QStringLiteral("c%1.trk").arg(n));
        if (create) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        return path.toStdString();
    }
};

TEST(RecentCircuits, NewestFirstWithoutRepeatsUpToTheLimitAndKeptInItsFile) {
    Folder folder;
    {
        RecentCircuits recent(folder.recent());
        EXPECT_TRUE(recent.files().empty());
        for (int n = 1; n <= 10; ++n) {
            recent.add(folder.file(n));
        }
        recent.add(folder.file(7)); // again: moves to the front
        recent.setWindowGeometry(QByteArray("\x01\x02geometry", 10));
    }
    const RecentCircuits again(folder.recent());
    // With room for eight, ten adds leave 10 down to 3, and 1 and 2 fall off the end. Adding 7
    // again moves it to the front without costing another entry.
    const std::vector<std::string> expected = {folder.file(7), folder.file(10), folder.file(9),
                                               folder.file(8), folder.file(6),  folder.file(5),
                                               folder.file(4), folder.file(3)};
    EXPECT_EQ(again.files(), expected);
    // The two leading control bytes show that binary geometry, not just text, survives the ini
    // file.
    EXPECT_EQ(again.windowGeometry(), QByteArray("\x01\x02geometry", 10));
}

TEST(RecentCircuits, RelativePathsBecomeAbsolute) {
    Folder folder;
    RecentCircuits recent(folder.recent());
    const QString saved = QDir::currentPath();
    QDir::setCurrent(folder.dir.path());
    recent.add("c1.trk");
    // The current folder belongs to the whole process, so it is put back before the check. The
    // expected path then matches only if add() resolved the name at the time of the call.
    QDir::setCurrent(saved);
    EXPECT_EQ(recent.files(), std::vector<std::string>{folder.file(1, false)});
}

TEST(RecentCircuits, MissingFilesStayListedUntilCleared) {
    Folder folder;
    RecentCircuits recent(folder.recent());
    recent.add(folder.file(1));
    recent.add(folder.file(2, false));
    recent.add(folder.file(3));
    EXPECT_EQ(recent.files().size(), 3U);
    // Newest first puts c2, the file never created, at index 1.
    EXPECT_FALSE(RecentCircuits::exists(recent.files()[1]));
    recent.removeMissing();
    EXPECT_EQ(recent.files(), (std::vector<std::string>{folder.file(3), folder.file(1)}));
    recent.clear();
    EXPECT_TRUE(RecentCircuits(folder.recent()).files().empty());
}

TEST(RecentCircuits, AFileTooLargeIsNeitherReadNorWritten) {
    Folder folder;
    QFile file(folder.recent());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[RecentCircuits]\nfiles=/a.trk\n");
    // The file starts with a valid entry and is one byte over the limit, so an empty list comes
    // from the size check and not from bad content.
    ASSERT_TRUE(file.resize(RecentCircuits::largestFile + 1));
    file.close();
    RecentCircuits recent(folder.recent());
    EXPECT_TRUE(recent.files().empty());
    EXPECT_EQ(recent.refusal(), folder.recent().toStdString() +
                                    " is larger than 1 MB and was not read: the list of recent "
                                    "circuits starts empty, and the file is left as it is.");
    recent.add(folder.file(1));
    EXPECT_EQ(recent.files().size(), 1U);
    // An unchanged size shows that add() changed only the list in memory.
    EXPECT_EQ(QFileInfo(folder.recent()).size(), RecentCircuits::largestFile + 1);
    EXPECT_TRUE(RecentCircuits(folder.dir.filePath(QStringLiteral("none.ini"))).refusal().empty());
}

TEST(RecentCircuits, AnUnusableFileGivesAnEmptyListAndIsLeftAlone) {
    Folder folder;
    // A folder where the file should be, and a folder that does not exist.
    QDir(folder.dir.path()).mkdir(QStringLiteral("recent.ini"));
    RecentCircuits blocked(folder.recent());
    blocked.add(folder.file(1));
    EXPECT_TRUE(QFileInfo(folder.recent()).isDir());
    RecentCircuits nowhere(folder.dir.filePath(QStringLiteral("gone/recent.ini")));
    nowhere.add(folder.file(1));
    EXPECT_EQ(nowhere.files().size(), 1U);
    // Saving must not create the parent folder either.
    EXPECT_FALSE(QFileInfo::exists(folder.dir.filePath(QStringLiteral("gone"))));
    EXPECT_EQ(RecentCircuits::pathBeside("/home/ann/.config/pellorin/pellorin.ini"),
              QStringLiteral("/home/ann/.config/pellorin/recent.ini"));
}

} // namespace
} // namespace pellorin
