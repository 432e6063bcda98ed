// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/RecentCircuits.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <utility>

namespace pellorin {
namespace {

// Keeps a list of circuit paths and the window geometry in step with an INI file. The constructor
// reads both; add(), clear(), removeMissing() and setWindowGeometry() change the copy in memory
// and then call write(), which stores it. A refusal_ set while reading also stops write(), so the
// list then lasts only as long as the object.
const QString filesKey = QStringLiteral("RecentCircuits/files");
const QString geometryKey = QStringLiteral("Window/geometry");

} // namespace

QString RecentCircuits::pathBeside(const std::string& settingsPath) {
    return QFileInfo(QString::fromStdString(settingsPath)).dir().filePath(QLatin1String(fileName));
}

RecentCircuits::RecentCircuits(QString path) : path_(std::move(path)) {
    const QFileInfo info(path_);
    if (path_.isEmpty() || !info.isFile()) {
        return;
    }
    if (info.size() > largestFile) {
        refusal_ = path_.toStdString() +
                   " is larger than 1 MB and was not read: the list of recent circuits starts "
                   "empty, and the file is left as it is.";
        return;
    }
    const QSettings file(path_, QSettings::IniFormat);
    for (const QString& f : file.value(filesKey).toStringList()) {
        const std::string entry = f.toStdString();
        // The first of two equal entries wins, which keeps the newer place. Of 12 different paths
        // in the file, the first 8 are taken.
        if (!f.isEmpty() && std::find(files_.begin(), files_.end(), entry) == files_.end() &&
            files_.size() < static_cast<std::size_t>(limit)) {
            files_.push_back(entry);
        }
    }
    geometry_ = file.value(geometryKey).toByteArray();
}

void RecentCircuits::add(const std::string& path) {
    // Made absolute so that an entry still names the same file from another working folder, and so
    // that the comparison below finds it.
    const std::string full =
        QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    std::erase(files_, full);
    files_.insert(files_.begin(), full);
    // Only a path that was not listed can exceed the limit: 8 entries become 9, and the last, the
    // oldest, goes.
    if (files_.size() > static_cast<std::size_t>(limit)) {
        files_.resize(static_cast<std::size_t>(limit));
    }
    write();
}

void RecentCircuits::clear() {
    files_.clear();
    write();
}

void RecentCircuits::removeMissing() {
    std::erase_if(files_, [](const std::string& f) { return !exists(f); });
    write();
}

bool RecentCircuits::exists(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isFile();
}

void RecentCircuits::setWindowGeometry(const QByteArray& geometry) {
    geometry_ = geometry;
    write();
}

void RecentCircuits::write() const {
    // Only a file that is not a special one, in a folder that exists.
    const QFileInfo info(path_);
    // A missing file passes, as the first write creates it. After a refusal, writing would replace
    // a list that was never read.
    if (path_.isEmpty() || !refusal_.empty() || (info.exists() && !info.isFile()) ||
        !info.dir().exists()) {
        return;
    }
    QSettings file(path_, QSettings::IniFormat);
    QStringList list;
    for (const std::string& f : files_) {
        list << QString::fromStdString(f);
    }
    file.setValue(filesKey, list);
    if (!geometry_.isEmpty()) {
        file.setValue(geometryKey, geometry_);
    }
    file.sync();
}

} // namespace pellorin
