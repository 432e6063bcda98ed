// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SettingsStartup.h"

#include "storage/FileAccess.h"
#include "storage/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

// Resources of a static library are registered by hand, from outside any namespace.
static void registerStorageResources() {
    // The linker may drop a resource object from a static library when nothing refers to it; this
    // reference keeps it in, so the ":/" path can be opened.
    Q_INIT_RESOURCE(storage_resources);
}

namespace pellorin {
namespace {

constexpr const char* builtInSettingsResource = ":/pellorin/pellorin.ini";

// Adds the slash only where it is missing: "/home/a" becomes "/home/a/", while "/" stays as it is.
std::string withSlash(QString dir) {
    if (!dir.endsWith('/')) {
        dir += '/';
    }
    return dir.toStdString();
}

} // namespace

std::string userSettingsPath() {
    // The application's configuration folder for the name "pellorin" without
    // an organisation, worked out without relying on the application object.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/pellorin/pellorin.ini";
}

std::string defaultWorkingDir() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // QStandardPaths can name a Documents folder that does not exist, so the folder itself is
    // checked before it is preferred to the home folder.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return withSlash(documents);
    }
    return withSlash(QDir::homePath());
}

std::string builtInSettingsText(const std::string& workingDir) {
    // The static's initialiser runs the registration once, on the first call, even with several
    // threads. It has to come before the resource is opened.
    static const bool registered = (registerStorageResources(), true);
    (void)registered;
    QFile resource(builtInSettingsResource);
    const bool opened = resource.open(QIODevice::ReadOnly);
    Q_ASSERT(opened);
    (void)opened;
    const QByteArray text = resource.readAll();
    // The view points into text, which therefore has to stay alive until the rewriting returns.
    return rewriteSettingsText(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
        {{"[Working Directory]", {workingDir}}});
}

void applyBuiltInSettings(State& state) {
    applySettingsText(state, builtInSettingsText(defaultWorkingDir()), builtInSettingsResource);
}

// mkpath also succeeds when the folder is already there, so only a folder that cannot be made ends
// the call before the write.
FileResult createSettingsFile(const std::string& path) {
    const std::string folder = splitPath(path).folder;
    if (!QDir().mkpath(QString::fromStdString(folder))) {
        return FileResult::failure(
            couldNotSave(path, "the folder " + folder + " could not be created"));
    }
    return writeFileAtomically(path, builtInSettingsText(defaultWorkingDir()));
}

} // namespace pellorin
