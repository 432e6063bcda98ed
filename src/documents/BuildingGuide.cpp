// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/BuildingGuide.h"

#include "bom/ListedSystems.h"
#include "documents/GifWriter.h"
#include "documents/GuideText.h"
#include "documents/ImageEncoders.h"
#include "documents/PictureMemory.h"
#include "documents/PiecePictureCache.h"
#include "storage/FileAccess.h"
#include "storage/FileBatch.h"
#include "storage/TemporaryFile.h"

#include <QFileInfo>
#include <QString>
#include <cstring>
#include <new>

namespace pellorin {
namespace {

// The text ended by a full stop, unless it has one already.
std::string sentence(std::string text) {
    if (text.empty() || text.back() != '.') {
        text += '.';
    }
    return text;
}

// An empty folder stays empty instead of turning into "/", which would point at the root; "plans"
// becomes "plans/".
std::string withSeparator(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

constexpr const char* planPicture = "track.gif";
constexpr const char* guidePage = "guide.html";

// "Could not save <path>: <reason>" of a failed write as "Could not write
// <path>: <reason>.".
std::string asWriteError(const FileResult& result) {
    constexpr std::string_view saved = "Could not save ";
    const std::string& m = result.message;
    return sentence(m.starts_with(saved) ? "Could not write " + m.substr(saved.size()) : m);
}

// The picture as a file of the format, or "not enough memory for a W x H
// picture" when there is no room to encode it.
EncodedImage encodeWith(EncodedImage (*encode)(const QImage&), const QImage& picture) {
    if (std::string problem = pictureMemoryProblem(picture.size()); !problem.empty()) {
        return {{}, std::move(problem)};
    }
    try {
        return encode(picture);
    } catch (const std::bad_alloc&) {
        return {{}, notEnoughMemoryFor(picture.size())};
    }
}

std::string addFile(FileBatch& batch, const std::string& path, const EncodedImage& encoded) {
    if (!encoded.ok()) {
        return couldNotWrite(path, encoded.error);
    }
    const FileResult added =
        batch.add(path, std::string_view(encoded.bytes.constData(),
                                         static_cast<std::size_t>(encoded.bytes.size())));
    return added.ok() ? std::string() : asWriteError(added);
}

} // namespace

// A reason of "disk full" for a.gif gives "Could not write a.gif: disk full."; a reason that
// brings its own full stop does not get a second.
std::string couldNotWrite(const std::string& path, const std::string& reason) {
    return sentence("Could not write " + path + ": " + reason);
}

std::string workingFolderProblem(const std::string& folder) {
    const auto problem = [&folder](const std::string& reason) {
        return sentence("The working folder " + folder + " cannot be written: " + reason);
    };
    if (folder.empty()) {
        return problem("no folder is set");
    }
    // "plain/" would not exist even where "plain" is a file.
    std::string bare = folder;
    while (bare.size() > 1 && bare.back() == '/') {
        bare.pop_back();
    }
    const QFileInfo info(QString::fromStdString(bare));
    if (!info.exists()) {
        return problem("it does not exist");
    }
    if (!info.isDir()) {
        return problem("it is not a folder");
    }
    // Permissions tell too little (a read-only file system, or a user who
    // may write anywhere): try a file.
    if (const TemporaryFile probe(withSeparator(folder)); !probe.ok()) {
        return problem(std::strerror(probe.error()));
    }
    return {};
}

DocumentResult writeBuildingGuide(const State& state, const QImage& background, const QImage& plan,
                                  PiecePictureCache* cache) {
    const std::string folder = state.session.paths.workingDir;
    if (std::string problem = workingFolderProblem(folder); !problem.empty()) {
        return {{}, std::move(problem)};
    }
    const std::string dir = withSeparator(folder);
    const ViewState& view = state.session.view;
    PiecePictureCache once;
    const std::vector<int> rows = picturedRows(state);
    const std::vector<EncodedImage>& pieces =
        (cache != nullptr ? *cache : once)
            .pictures(state.catalogue, rows, view.viewCentreX, view.viewCentreY, background);
    // The files in the order of their names.
    std::vector<EncodedImage> files(pieces.begin(), pieces.end());
    files.push_back(encodeWith(encodeGif, plan));
    files.push_back({QByteArray::fromStdString(guideText(guideLines(
                         guideProjectName(state.session), state.document, state.catalogue))),
                     {}});
    const std::vector<std::string> names = buildingGuideFiles(state);
    // One wait for the disk for all files, instead of one per file.
    FileBatch batch(TargetName::Fixed);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (std::string error = addFile(batch, dir + names[i], files[i]); !error.empty()) {
            // What was written before the failure is kept, as it always was.
            static_cast<void>(batch.commit());
            return {{}, std::move(error)};
        }
    }
    if (const FileResult committed = batch.commit(); !committed.ok()) {
        return {{}, asWriteError(committed)};
    }
    return {dir + guidePage, {}};
}

std::vector<int> picturedRows(const State& state) {
    const std::vector<bool> listed = listedSystems(state.catalogue, state.stock, state.document);
    std::vector<int> rows;
    for (int j = 0; j < state.catalogue.pieceCount; ++j) {
        const auto system = static_cast<std::size_t>(state.catalogue.entry(j).system);
        if (system < listed.size() && listed[system]) {
            rows.push_back(j);
        }
    }
    return rows;
}

std::vector<std::string> buildingGuideFiles(const State& state) {
    std::vector<std::string> names;
    for (const int j : picturedRows(state)) {
        names.push_back(state.catalogue.entry(j).code + ".gif");
    }
    names.emplace_back(planPicture);
    names.emplace_back(guidePage);
    return names;
}

DocumentResult exportBitmap(const std::string& workingDir, const QImage& plan) {
    if (std::string problem = workingFolderProblem(workingDir); !problem.empty()) {
        return {{}, std::move(problem)};
    }
    const std::string path = withSeparator(workingDir) + "track.bmp";
    FileBatch batch(TargetName::Fixed);
    std::string error = addFile(batch, path, encodeWith(encodeBmp, plan));
    if (error.empty()) {
        if (const FileResult committed = batch.commit(); !committed.ok()) {
            error = asWriteError(committed);
        }
    }
    if (!error.empty()) {
        return {{}, std::move(error)};
    }
    return {path, {}};
}

} // namespace pellorin
