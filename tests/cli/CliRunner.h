// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace pellorin::test {

// What one run of pellorin-cli gave.
struct CliRun {
    // Stays -1 when the program did not start, crashed or ran out of time, so a check for 0, 1 or
    // 2 fails as well.
    int status = -1;
    QByteArray out;
    QByteArray err;

    // A closing newline leaves an empty last part after the split, which is dropped: "a\nb\n"
    // gives two lines, and empty output gives an empty list.
    QStringList errLines() const {
        QStringList lines = QString::fromUtf8(err).split('\n');
        if (!lines.isEmpty() && lines.back().isEmpty()) {
            lines.removeLast();
        }
        return lines;
    }
};

// The test's environment as a user's shell would have it: no platform chosen
// and no display.
inline QProcessEnvironment cliEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

// Runs pellorin-cli with args, or with program given another program (a shell
// that starts pellorin-cli itself).
inline CliRun runCli(const QStringList& args, const QProcessEnvironment& env = cliEnvironment(),
                     const QString& workingDirectory = {},
                     const QString& program = QStringLiteral(PELLORIN_CLI)) {
    QProcess process;
    if (!workingDirectory.isEmpty()) {
        process.setWorkingDirectory(workingDirectory);
    }
    process.setProgram(program);
    process.setArguments(args);
    process.setProcessEnvironment(env);
    process.start();
    CliRun run;
    // The order matters: the exit status means something only once the process has started and
    // ended. After 120 s the wait gives up, and the QProcess destructor kills what still runs.
    if (!process.waitForStarted() || !process.waitForFinished(120000) ||
        process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "pellorin-cli did not run to its end: " << args.join(' ').toStdString();
        return run;
    }
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

inline QString cliData(const QString& name) {
    return QStringLiteral(PELLORIN_TEST_DATA "/cli/") + name;
}

// A file that cannot be opened and an empty one both give an empty array; use QFile::exists to
// tell them apart.
inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. A short write counts as failure.
inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What pellorin-cli says on stderr about a copy of layout.trk at path, whose
// Track 2 keeps the unknown code X999 as its element 1.
inline QByteArray layoutNotice(const QString& path = cliData("layout.trk")) {
    return (path + ": 1 piece code not in any installed track system, kept but not drawn: X999 "
                   "(track 2, element 1).\n")
        .toUtf8();
}

// On bad JSON the test is marked failed and a null document comes back, whose object() is empty,
// so later lookups give empty values instead of crashing.
inline QJsonDocument parseJson(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc;
}

// The JSON objects of a trace, one a line.
inline std::vector<QJsonObject> traceOps(const QByteArray& out) {
    std::vector<QJsonObject> ops;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty()) {
            const QJsonDocument doc = parseJson(line);
            EXPECT_TRUE(doc.isObject()) << line.toStdString();
            ops.push_back(doc.object());
        }
    }
    return ops;
}

} // namespace pellorin::test
