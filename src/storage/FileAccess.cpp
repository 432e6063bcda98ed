#include "storage/FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace pellorin {
namespace {

QString qPath(const std::string& path) {
    return QString::fromStdString(path);
}

} // namespace

FileBytes readFileBytes(const std::string& path, std::size_t maxBytes) {
    const QFileInfo info(qPath(path));
    if (info.isDir()) {
        return {{}, "Is a directory"};
    }
    QFile file(qPath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, file.errorString().toStdString()};
    }
    if (file.size() > static_cast<qint64>(maxBytes)) {
        return {{}, "File too large"};
    }
    // Bounded, for devices whose size tells nothing.
    const QByteArray content = file.read(static_cast<qint64>(maxBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        return {{}, file.errorString().toStdString()};
    }
    if (static_cast<std::size_t>(content.size()) > maxBytes) {
        return {{}, "File too large"};
    }
    return {content.toStdString(), {}};
}

FileResult writeFileAtomically(const std::string& path, std::string_view bytes) {
    QSaveFile file(qPath(path));
    // Unbuffered, so that a short write (a full disk) shows here: a buffered
    // flush can drop it and let commit() put a cut-off file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return FileResult::failure(couldNotSave(path, file.errorString().toStdString()));
    }
    const char* data = bytes.data();
    auto left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0) {
            const std::string reason = file.error() != QFileDevice::NoError
                                           ? file.errorString().toStdString()
                                           : std::string("the file could not be written");
            file.cancelWriting();
            return FileResult::failure(couldNotSave(path, reason));
        }
        data += written;
        left -= written;
    }
    if (!file.commit()) {
        return FileResult::failure(couldNotSave(path, file.errorString().toStdString()));
    }
    return {};
}

std::string couldNotSave(const std::string& path, const std::string& reason) {
    return "Could not save " + path + ": " + reason;
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace pellorin
