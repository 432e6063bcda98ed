#include "storage/SettingsStartup.h"

#include "storage/FileAccess.h"
#include "storage/SettingsFile.h"
#include "storage/TrackFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

// Resources of a static library are registered by hand, from outside any namespace.
static void registerStorageResources() {
    Q_INIT_RESOURCE(storage_resources);
}

namespace pellorin {
namespace {

constexpr const char* builtInSettingsResource = ":/pellorin/pellorin.ini";

std::string withSlash(QString dir) {
    if (!dir.endsWith('/')) {
        dir += '/';
    }
    return dir.toStdString();
}

void applyBuiltIn(State& state) {
    applySettingsText(state, builtInSettingsText(defaultWorkingDir()), builtInSettingsResource);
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
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return withSlash(documents);
    }
    return withSlash(QDir::homePath());
}

std::string builtInSettingsText(const std::string& workingDir) {
    static const bool registered = (registerStorageResources(), true);
    (void)registered;
    QFile resource(builtInSettingsResource);
    const bool opened = resource.open(QIODevice::ReadOnly);
    Q_ASSERT(opened);
    (void)opened;
    const QByteArray text = resource.readAll();
    return rewriteSettingsText(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
        {{"[Working Directory]", {workingDir}}});
}

std::vector<std::string> startupSettings(State& state) {
    const std::string path = userSettingsPath();
    state.paths.settingsPath = path;
    const QString qpath = QString::fromStdString(path);
    if (!QFileInfo::exists(qpath)) {
        const std::string folder = splitPath(path).folder;
        std::string problem;
        if (!QDir().mkpath(QString::fromStdString(folder))) {
            problem = couldNotSave(path, "the folder " + folder + " could not be created");
        } else if (const FileResult created =
                       writeFileAtomically(path, builtInSettingsText(defaultWorkingDir()));
                   !created.ok()) {
            problem = created.message;
        }
        if (!problem.empty()) {
            applyBuiltIn(state);
            return {problem + ". Pellorin starts with its built-in settings."};
        }
    }
    const FileBytes file = readFileBytes(path, maxTextFileBytes);
    if (!file.ok()) {
        applyBuiltIn(state);
        return {"Could not read " + path + ": " + file.error +
                ". Pellorin starts with its built-in settings."};
    }
    return applySettingsText(state, file.bytes, path);
}

CliSettings cliSettings(State& state, const std::string& settingsFile) {
    if (settingsFile.empty()) {
        applyBuiltIn(state);
        return {};
    }
    const FileBytes file = readFileBytes(settingsFile, maxTextFileBytes);
    if (!file.ok()) {
        return {false, {"Could not read " + settingsFile + ": " + file.error}};
    }
    return {true, applySettingsText(state, file.bytes, settingsFile)};
}

} // namespace pellorin
