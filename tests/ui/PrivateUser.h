// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>

namespace pellorin::test {

// A user of their own while it lives: configuration, data and home folders in
// a temporary folder inside the configuration folder the test run was given
// (the system's temporary folder without one), so that no test reads or
// writes the real user's settings or documents.
class PrivateUser {
public:
    PrivateUser()
        : savedConfig_(qgetenv("XDG_CONFIG_HOME")), savedData_(qgetenv("XDG_DATA_HOME")),
          savedHome_(qgetenv("HOME")), dir_(runConfigFolder() + QStringLiteral("/user-XXXXXX")) {
        QDir().mkpath(home());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data()));
        qputenv("HOME", QFile::encodeName(home()));
    }
    ~PrivateUser() {
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        qputenv("XDG_DATA_HOME", savedData_);
        qputenv("HOME", savedHome_);
    }
    PrivateUser(const PrivateUser&) = delete;
    PrivateUser& operator=(const PrivateUser&) = delete;

    // The folder XDG_CONFIG_HOME names for the test run, if any.
    static QString runConfigFolder() {
        const QString given = qEnvironmentVariable("XDG_CONFIG_HOME");
        return given.isEmpty() ? QDir::tempPath() : given;
    }

    QString config() const { return dir_.filePath(QStringLiteral("config")); }
    QString home() const { return dir_.filePath(QStringLiteral("home")); }
    QString data() const { return dir_.filePath(QStringLiteral("data")); }
    // Where the user's own track-system files go.
    QString systemsFolder() const { return data() + QStringLiteral("/pellorin/systems"); }
    QString settingsFile() const { return config() + QStringLiteral("/pellorin/pellorin.ini"); }
    // A folder for the test's own files, with its trailing "/".
    std::string files() const { return dir_.path().toStdString() + "/"; }

    void writeSettings(const std::string& text) const {
        QDir().mkpath(config() + QStringLiteral("/pellorin"));
        QFile f(settingsFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }

private:
    QByteArray savedConfig_;
    QByteArray savedData_;
    QByteArray savedHome_;
    QTemporaryDir dir_;
};

} // namespace pellorin::test
