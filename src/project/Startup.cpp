// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/Startup.h"

#include "catalogue/PieceTable.h"
#include "layout/TrackEditing.h"
#include "storage/FileAccess.h"
#include "storage/SettingsFile.h"
#include "storage/SettingsStartup.h"
#include "storage/SystemFiles.h"
#include "view/ViewControl.h"

#include <QFileInfo>
#include <QString>

namespace pellorin {
namespace {

constexpr const char* startsBuiltIn = ". Pellorin starts with its built-in settings.";

// The window's settings: the user's file, made from the built-in one on the
// first start. A file that cannot be made or read gives the built-in values
// and one message.
std::vector<std::string> userSettings(State& state) {
    const std::string path = userSettingsPath();
    state.session.paths.settingsPath = path;
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        if (const FileResult created = createSettingsFile(path); !created.ok()) {
            applyBuiltInSettings(state);
            return {created.message + startsBuiltIn};
        }
    }
    const FileBytes file = readFileBytes(path, maxTextFileBytes);
    if (!file.ok()) {
        // Said once here; recording the working folder later stays quiet.
        state.session.paths.settingsRefused = true;
        applyBuiltInSettings(state);
        return {"Could not read " + path + ": " + file.error + startsBuiltIn};
    }
    if (!isSettingsText(file.bytes)) {
        // Kept as it is for the user to look at; nothing writes into it.
        state.session.paths.settingsRefused = true;
        applyBuiltInSettings(state);
        return {notSettingsMessage(path) + startsBuiltIn};
    }
    return applySettingsFile(state, file.bytes, path);
}

} // namespace

void useSystems(State& state, std::shared_ptr<const SystemLibrary> systems) {
    state.systems = std::move(systems);
    state.catalogue = state.systems->build(state.variants);
}

StartupResult startProgram(State& state, const SettingsSource& source) {
    if (!state.systems) {
        state.systems = loadSystemLibrary(systemFolders());
    }
    // Every geometry has the same codes, so the settings are read with the
    // systems' own and the chosen ones drawn after.
    state.variants.clear();
    useSystems(state, state.systems);
    StartupResult result;
    switch (source.kind) {
    case SettingsSource::Kind::UserFile:
        result.messages = userSettings(state);
        break;
    case SettingsSource::Kind::File: {
        const FileBytes file = readFileBytes(source.path, maxTextFileBytes);
        if (!file.ok()) {
            return {false, {"Could not read " + source.path + ": " + file.error}};
        }
        if (!isSettingsText(file.bytes)) {
            return {false, {notSettingsMessage(source.path)}};
        }
        result.messages = applySettingsFile(state, file.bytes, source.path);
        break;
    }
    case SettingsSource::Kind::BuiltIn:
        applyBuiltInSettings(state);
        break;
    }
    state.catalogue = state.systems->build(state.variants);
    setupScrollBars(state.session.view);
    initialiseTracks(state.document, state.session.selection);
    state.session.shownSystem = state.catalogue.systems.empty() ? noSystem : SystemId{1};
    return result;
}

} // namespace pellorin
