#include "cli/LayoutInput.h"

#include "catalogue/PieceTable.h"
#include "layout/TrackEditing.h"
#include "storage/FileAccess.h"
#include "storage/SettingsStartup.h"
#include "storage/TrackFile.h"
#include "view/ViewControl.h"

#include <QFileInfo>
#include <QString>

namespace pellorin::cli {

OptionSyntax settingsOption() {
    return {settingsOptionName, "FILE",
            "Read the settings (colours, grid, units, loose track) from FILE instead of the "
            "built-in ones. The file is never written."};
}

std::unique_ptr<State> startedState(const std::optional<std::string>& settingsFile,
                                    CommandOutput& output) {
    auto state = std::make_unique<State>();
    buildPieceTable(state->catalogue);
    const CliSettings settings = cliSettings(*state, settingsFile.value_or(std::string()));
    if (!settings.ok) {
        throw InputError(settings.messages.empty() ? "Could not read " + *settingsFile
                                                   : settings.messages.front());
    }
    output.warnings.insert(output.warnings.end(), settings.messages.begin(),
                           settings.messages.end());
    for (int i = 0; i < state->catalogue.pieceCount; ++i) {
        state->catalogue.entry(i).usedCount = 0;
    }
    setupScrollBars(state->view);
    initialiseTracks(*state);
    return state;
}

void loadLayout(State& state, const std::string& path) {
    const FileBytes file = readFileBytes(path, maxTextFileBytes);
    if (!file.ok()) {
        throw InputError("Could not open " + path + ": " + file.error);
    }
    const TrackFileParse parse = parseTrackFile(file.bytes, path);
    if (!parse.data) {
        throw InputError(parse.error);
    }
    const std::string full =
        QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    applyTrackFile(state, *parse.data, full);
}

InputError positionsOutOfRange(const std::string& path) {
    return InputError(path + ": the positions of the layout are too large to compute");
}

} // namespace pellorin::cli
