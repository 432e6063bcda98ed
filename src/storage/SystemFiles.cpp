// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SystemFiles.h"

#include "catalogue/BuiltInSystems.h"
#include "storage/FileAccess.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

namespace pellorin {
namespace {

// More than any system folder holds: a folder of thousands of files is not
// read to the end.
constexpr int mostFilesPerFolder = 500;

// Both library builders start with this. A built-in system has no file, so its name with " (built
// in)" goes where a file's path would.
void addBuiltIn(SystemLibrary& library) {
    for (const BuiltInSystem& s : builtInSystems()) {
        library.add(std::string(s.fileName), std::string(s.fileName) + " (built in)",
                    SystemOrigin::BuiltIn, s.text);
    }
}

QString programFolder() {
    // The program's own file, whether or not a Qt application runs.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    // canonicalFilePath follows the link to the real executable, so a program started through a
    // symbolic link still finds the share folder beside its actual file.
    return QFileInfo(self.canonicalFilePath()).absolutePath();
}

} // namespace

// The order of the add calls is the order of the result. A folder reached twice keeps its first
// place and its first origin, so the user's folder stays User even if a later path leads to it.
std::vector<SystemFolder> systemFolders() {
    const QString below = QStringLiteral("/pellorin/systems");
    std::vector<SystemFolder> folders;
    QStringList seen;
    const auto add = [&](const QString& path, SystemOrigin origin) {
        if (path.isEmpty()) {
            return;
        }
        // Removes the ".." steps: "/opt/p/bin/../share/pellorin/systems" becomes
        // "/opt/p/share/pellorin/systems".
        const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        // Two paths to one folder through symbolic links share a canonical path. It is empty for a
        // folder that does not exist, and then the cleaned path serves as the key. The key is only
        // for comparing; the list gets the cleaned path.
        const QString real = QFileInfo(clean).canonicalFilePath();
        const QString key = real.isEmpty() ? clean : real;
        if (seen.contains(key)) {
            return;
        }
        seen << key;
        folders.push_back({clean.toStdString(), origin});
    };
    add(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + below,
        SystemOrigin::User);
    // Beside the program: an installed prefix's share/, or the build tree's.
    const QString program = programFolder();
    if (!program.isEmpty()) {
        add(program + QStringLiteral("/../share") + below, SystemOrigin::Installed);
        add(program + QStringLiteral("/../../share") + below, SystemOrigin::Installed);
    }
    const QStringList data = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // Starts at 1 because the first standard location is the writable one, already added above as
    // the user's own.
    for (qsizetype i = 1; i < data.size(); ++i) {
        add(data[i] + below, SystemOrigin::Installed);
    }
    return folders;
}

std::shared_ptr<const SystemLibrary> loadSystemLibrary(const std::vector<SystemFolder>& folders) {
    auto library = std::make_shared<SystemLibrary>();
    addBuiltIn(*library);
    for (const SystemFolder& folder : folders) {
        const QDir dir(QString::fromStdString(folder.path));
        if (!dir.exists()) {
            continue;
        }
        // By their ending rather than a name filter, which would bring in a
        // regular-expression engine for one suffix.
        QStringList names;
        // On Unix, QDir::System also lists pipes, sockets, devices and broken links, so these
        // reach the read below and can be reported rather than silently passed over.
        QDirIterator entries(dir.path(), QDir::Files | QDir::System);
        while (entries.hasNext()) {
            entries.next();
            if (const QString name = entries.fileName(); name.endsWith(QLatin1String(".toml"))) {
                names << name;
            }
        }
        // A directory is listed in no fixed order. Sorting before the cut makes the names that are
        // kept, and the order they are added in, the same on every run: of 600 names, the first
        // 500 in sorted order.
        std::sort(names.begin(), names.end());
        if (names.size() > mostFilesPerFolder) {
            names.resize(mostFilesPerFolder);
        }
        for (const QString& fileName : names) {
            const std::string name = fileName.toStdString();
            const std::string path = dir.absoluteFilePath(fileName).toStdString();
            const FileBytes bytes = readFileBytes(path, systemFileMaxBytes);
            if (!bytes.ok()) {
                library->addUnreadable(name, path, folder.origin, bytes.error);
                continue;
            }
            library->add(name, path, folder.origin, bytes.bytes);
        }
    }
    // Comes after the last add, as in builtInSystemLibrary; from here on callers hold the library
    // as const.
    library->finish();
    return library;
}

std::shared_ptr<const SystemLibrary> builtInSystemLibrary() {
    auto library = std::make_shared<SystemLibrary>();
    addBuiltIn(*library);
    library->finish();
    return library;
}

} // namespace pellorin
