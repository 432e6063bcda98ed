// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/CircuitFiles.h"

#include "layout/TrackEditing.h"
#include "storage/CircuitFile.h"
#include "storage/FileAccess.h"
#include "storage/TrackFile.h"

#include <QFileInfo>
#include <QString>

namespace pellorin {
namespace {

// Moves a layout between files on disk and the program's State. Loading parses the file first and
// only then resets the project and fills in view, room and tracks, so a failed read leaves the
// state as it was. Saving chooses the format from the path. Both record the absolute path and its
// folder in the session only after success.
std::string absolutePath(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

} // namespace

void applyTrackFile(State& state, const TrackFileData& data, const std::string& path) {
    resetProject(state);
    ViewState& v = state.session.view;
    // The ranges go in before the values, because setScrollValue widens a range that its value
    // lies outside: with 0 to 100 and a value of 120, the maximum becomes 120. Set afterwards, the
    // ranges would undo that.
    v.hMov.minimum = data.hMov.minimum;
    v.hMov.maximum = data.hMov.maximum;
    v.vMov.minimum = data.vMov.minimum;
    v.vMov.maximum = data.vMov.maximum;
    ViewState::setScrollValue(v.hMov, data.hMov.value);
    ViewState::setScrollValue(v.vMov, data.vMov.value);
    v.viewCentreX = data.viewCentreX;
    v.viewCentreY = data.viewCentreY;
    // The four edges are derived from centre and width: centre x 10 and width 320 give -150 to
    // 170.
    v.setWindowFromCentre(data.viewCentreX, data.viewCentreY, data.windowWidth);

    Document& document = state.document;
    document.room = data.room;
    for (int t = 0; t < trackCount; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        const TrackFileTrack& track = data.tracks[ti];
        document.startX[ti] = track.startX;
        document.startY[ti] = track.startY;
        document.startAngle[ti] = track.startAngle;
        document.startHeight[ti] = track.startHeight;
        // Holds the last index, not a count, so an empty track gets -1 and loops up to it do not
        // run.
        document.trackLast[ti] =
            static_cast<std::int16_t>(static_cast<int>(track.codes.size()) - 1);
        for (std::size_t i = 0; i < track.codes.size(); ++i) {
            document.trackCode[ti][i] = track.codes[i];
            // Heights and links may be shorter than the codes; the remaining pieces get height 0
            // and link 0, meaning no crossing.
            document.trackHeight[ti][i] = i < track.heights.size() ? track.heights[i] : 0.0F;
            document.trackLink[ti][i] = i < track.links.size() ? track.links[i] : std::int16_t{0};
        }
    }

    state.session.paths.workingDir = splitPath(path).folder;
    state.session.filePath = path;
}

FileResult loadCircuit(State& state, const std::string& path, LoadMessages names) {
    const std::string full = absolutePath(path);
    // The command line reads the path as given, so that its messages and the
    // file they name agree.
    const bool window = names == LoadMessages::Window;
    const std::string& opened = window ? full : path;
    const TrackFileParse parse = readLayoutFile(opened, window ? fileNameOf(full) : path);
    if (!parse.data) {
        return FileResult::failure(parse.error);
    }
    // The session gets the absolute path in either mode, so it names the same file even if the
    // current directory changes.
    applyTrackFile(state, *parse.data, full);
    return {};
}

FileResult saveCircuit(State& state, const std::string& path) {
    const std::string full = absolutePath(path);
    const FileResult written = isCircuitFilePath(full)
                                   ? writeCircuitFile(full, state.document, state.session.view)
                                   : writeTrackFile(full, state.document, state.session.view);
    if (!written.ok()) {
        return written;
    }
    // Saving under another name makes that file the session's current one.
    state.session.paths.workingDir = splitPath(full).folder;
    state.session.filePath = full;
    return {};
}

} // namespace pellorin
