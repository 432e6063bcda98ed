/*
 * Writes the building guide, or the plan as a bitmap, into the working folder. Both exports first
 * have workingFolderProblem try the folder, then encode each picture in memory and hand its bytes
 * to writeBytes, which replaces the file atomically. The helpers report failure as a message and
 * success as an empty string, so each step is checked by whether its string is empty, and the
 * first message becomes the error of the DocumentResult.
 */
#include "documents/BuildingGuide.h"

#include "documents/GifWriter.h"
#include "documents/GuideText.h"
#include "documents/ImageEncoders.h"
#include "documents/PiecePictures.h"
#include "storage/FileAccess.h"

#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>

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

// The reason of a failed atomic write, without its "Could not save <path>: ".
std::string reasonOf(const std::string& path, const FileResult& result) {
    // Built with an empty reason to get just the opening words for this path. A message that does
    // not begin with them is passed on whole.
    const std::string prefix = couldNotSave(path, "");
    return result.message.compare(0, prefix.size(), prefix) == 0
               ? result.message.substr(prefix.size())
               : result.message;
}

// The size is passed along because picture data can hold zero bytes, which would cut a plain C
// string short. The reason is stripped first so that the final message names the path once.
std::string writeBytes(const std::string& path, const QByteArray& bytes) {
    const FileResult written = writeFileAtomically(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return written.ok() ? std::string() : couldNotWrite(path, reasonOf(path, written));
}

// A picture that cannot be encoded is reported like a failed write, and the file on disk is not
// touched.
std::string writeGif(const std::string& path, const QImage& image) {
    const EncodedImage gif = encodeGif(image);
    return gif.ok() ? writeBytes(path, gif.bytes) : couldNotWrite(path, gif.error);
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
    // Stops at one character so that the root "/" is kept.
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
    QTemporaryFile probe(QString::fromStdString(withSeparator(folder)) +
                         QStringLiteral(".pellorin-XXXXXX"));
    // Opening creates a file under a unique name made from the X pattern. QTemporaryFile removes
    // it again when probe goes out of scope, so the trial leaves nothing behind.
    if (!probe.open()) {
        return problem(probe.errorString().toStdString());
    }
    return {};
}

DocumentResult writeBuildingGuide(const State& state, const QImage& background,
                                  const QImage& plan) {
    const std::string folder = state.session.paths.workingDir;
    if (std::string problem = workingFolderProblem(folder); !problem.empty()) {
        return {{}, std::move(problem)};
    }
    const std::string dir = withSeparator(folder);
    const ViewState& view = state.session.view;
    const PieceTable& catalogue = state.catalogue;
    // One drawer serves all the pieces, with the view centre and the background fixed for the
    // whole run.
    PiecePictures pieces(catalogue, view.viewCentreX, view.viewCentreY, background);
    for (int j = 0; j < catalogue.pieceCount; ++j) {
        const std::string& code = catalogue.entry(j).code;
        if (std::string error = writeGif(dir + code + ".gif", pieces.draw(code)); !error.empty()) {
            return {{}, std::move(error)};
        }
    }
    if (std::string error = writeGif(dir + "track.gif", plan); !error.empty()) {
        return {{}, std::move(error)};
    }
    const std::string guidePath = dir + "guide.html";
    const std::string text = guideText(guideLines(guideProjectName(state.session), state.document));
    // Written last, so an earlier failure returns before the guide is touched, and a guide.html
    // from a previous run then stays as it was.
    if (std::string error = writeBytes(guidePath, QByteArray::fromStdString(text));
        !error.empty()) {
        return {{}, std::move(error)};
    }
    return {guidePath, {}};
}

DocumentResult exportBitmap(const std::string& workingDir, const QImage& plan) {
    if (std::string problem = workingFolderProblem(workingDir); !problem.empty()) {
        return {{}, std::move(problem)};
    }
    const std::string path = withSeparator(workingDir) + "track.bmp";
    const EncodedImage bmp = encodeBmp(plan);
    // Holds either the encoder's or the writer's message; both name the same path, and the write
    // is not attempted after a failed encoding.
    std::string error = bmp.ok() ? writeBytes(path, bmp.bytes) : couldNotWrite(path, bmp.error);
    if (!error.empty()) {
        return {{}, std::move(error)};
    }
    return {path, {}};
}

} // namespace pellorin
