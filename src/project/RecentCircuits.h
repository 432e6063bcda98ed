// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

namespace pellorin {

// The circuits loaded or saved last, newest first, and the main window's
// size and place, kept in a file of their own beside the settings file (whose
// layout is fixed). Every change is written at once; a file that cannot be
// read or written leaves an empty list and loses nothing else.
class RecentCircuits {
public:
    static constexpr int limit = 8;
    static constexpr const char* fileName = "recent.ini";

    // The file for a settings file path: recent.ini in the same folder.
    static QString pathBeside(const std::string& settingsPath);

    // A file larger than this is not read (QSettings would hold all of it,
    // several times over): the list starts empty and the file stays as it is.
    static constexpr qint64 largestFile = 1024 * 1024;

    explicit RecentCircuits(QString path);

    // Why the file was not read, for the user; empty when it was, or when
    // there is none yet.
    const std::string& refusal() const { return refusal_; }

    const std::vector<std::string>& files() const { return files_; }
    // Puts an absolute path first, dropping an older entry of it and the
    // oldest beyond the limit.
    void add(const std::string& path);
    void clear();
    // Drops the entries whose files are gone.
    void removeMissing();
    static bool exists(const std::string& path);

    QByteArray windowGeometry() const { return geometry_; }
    void setWindowGeometry(const QByteArray& geometry);

    const QString& path() const { return path_; }

private:
    void write() const;

    QString path_;
    std::vector<std::string> files_;
    QByteArray geometry_;
    std::string refusal_;
};

} // namespace pellorin
