// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the track-system files: the user's own first, then the installed
// ones, the built-in ones last; nothing but regular files read.
#include "storage/SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace pellorin {
namespace {

// Checks which system files are picked up and which win when several share a name. The tests fill
// temporary folders, pass them to loadSystemLibrary in order of precedence, and read the outcome
// from its file list, its problems and the table it builds. The folder order itself is tested
// through systemFolders, with the environment changed for that one call. A failed assertion in
// this helper ends the helper, not the test that called it.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// EXPECT is used because ASSERT needs a function returning void; if the file does not open, the
// test is marked failed and the result is empty.
QByteArray shipped(const char* name) {
    QFile f(QStringLiteral(PELLORIN_SOURCE_DIR "/systems/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Gives nullptr when no entry has the label. The pointer leads into the library's list, so the
// library has to outlive it.
const SystemFileEntry* entryLabelled(const SystemLibrary& library, const std::string& label) {
    for (const SystemFileEntry& f : library.files()) {
        if (f.label == label) {
            return &f;
        }
    }
    return nullptr;
}

TEST(SystemFiles, AUserFileTakesThePlaceOfTheInstalledOneOfItsName) {
    QTemporaryDir user;
    QTemporaryDir installed;
    ASSERT_TRUE(user.isValid() && installed.isValid());
    write(installed.filePath("scalextric.toml"), shipped("scalextric.toml"));
    write(installed.filePath("ninco.toml"), shipped("ninco.toml"));
    QByteArray mine = shipped("scalextric.toml");
    // Only the description changes, so the text found for C160 tells which copy was used.
    mine.replace("description = \"standard straight\"", "description = \"my straight\"");
    write(user.filePath("scalextric.toml"), mine);

    const auto library =
        loadSystemLibrary({{user.path().toStdString(), SystemOrigin::User},
                           {installed.path().toStdString(), SystemOrigin::Installed}});
    EXPECT_TRUE(library->problems().empty());
    const PieceTable t = library->build({});
    EXPECT_EQ(t.row("C160")->description, "my straight");
    // The user folder has no ninco.toml, so taking over one file must not hide the other systems.
    EXPECT_EQ(t.row("N10102")->description, "Ninco std straight");
    const std::string userFile = user.filePath("scalextric.toml").toStdString();
    const std::string installedFile = installed.filePath("scalextric.toml").toStdString();
    ASSERT_NE(entryLabelled(*library, userFile), nullptr);
    EXPECT_TRUE(entryLabelled(*library, userFile)->used);
    // A displaced file stays in the list, marked as not used.
    EXPECT_FALSE(entryLabelled(*library, installedFile)->used);
    // The built-in ones stand behind both.
    EXPECT_FALSE(entryLabelled(*library, "scalextric.toml (built in)")->used);
}

TEST(SystemFiles, OnlyRegularFilesOfTheirSizeAreRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A FIFO nobody writes to must not keep the start waiting.
    ASSERT_EQ(::mkfifo(dir.filePath("waiting.toml").toLocal8Bit().constData(), 0600), 0);
    // The folder's name ends like a system file's, yet it is passed over without a problem being
    // reported.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.toml")));
    // One byte over the limit. A line of # is a valid TOML comment, so the size is the reason to
    // refuse it.
    write(dir.filePath("huge.toml"), QByteArray(int(systemFileMaxBytes) + 1, '#'));
    write(dir.filePath("notes.txt"), "not a system");
    const auto library = loadSystemLibrary({{dir.path().toStdString(), SystemOrigin::User}});
    std::vector<std::string> named;
    for (const SystemProblem& p : library->problems()) {
        EXPECT_TRUE(p.fatal);
        named.push_back(QFileInfo(QString::fromStdString(p.file)).fileName().toStdString());
    }
    // Sorted so that the comparison does not depend on the order in which the problems were
    // reported.
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, (std::vector<std::string>{"huge.toml", "waiting.toml"}));
    // The built-in systems still plan.
    EXPECT_EQ(library->systemNames(), (std::vector<std::string>{"Ninco", "Scalextric"}));
}

TEST(SystemFiles, TheUsersFolderComesFirst) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    const std::vector<SystemFolder> folders = systemFolders();
    // Put back before the first assertion, since a failing ASSERT leaves the test at once and
    // later tests would see the temporary folder.
    qputenv("XDG_DATA_HOME", before);
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders[0].path, home.path().toStdString() + "/pellorin/systems");
    EXPECT_EQ(folders[0].origin, SystemOrigin::User);
    for (std::size_t k = 1; k < folders.size(); ++k) {
        EXPECT_EQ(folders[k].origin, SystemOrigin::Installed);
    }
}

} // namespace
} // namespace pellorin
