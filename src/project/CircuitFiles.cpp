#include "project/CircuitFiles.h"

#include "storage/FileAccess.h"
#include "storage/TrackFile.h"

#include <QFileInfo>
#include <QString>

namespace pellorin {
namespace {

std::string absolutePath(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

} // namespace

FileResult loadCircuit(State& state, const std::string& path, LoadMessages names) {
    const std::string full = absolutePath(path);
    // The command line reads the path as given, so that its messages and the
    // file they name agree.
    const bool window = names == LoadMessages::Window;
    const std::string& opened = window ? full : path;
    const TrackFileParse parse = readTrackFile(opened, window ? fileNameOf(full) : path);
    if (!parse.data) {
        return FileResult::failure(parse.error);
    }
    applyTrackFile(state, *parse.data, full);
    return {};
}

FileResult saveCircuit(State& state, const std::string& path) {
    const std::string full = absolutePath(path);
    if (FileResult written = writeTrackFile(full, state.document, state.session.view);
        !written.ok()) {
        return written;
    }
    state.session.paths.workingDir = splitPath(full).folder;
    state.session.filePath = full;
    return {};
}

} // namespace pellorin
