// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace pellorin::ui {

// What the desktop program's command line asks for.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString file;  // the track file to open, may be empty
    QString error; // for Error: one line naming the problem
};

// Reads the arguments after the program name. --help (-h) and --version
// win over everything else; one track file may be given; after "--" every
// argument is a file name.
CommandLine parseCommandLine(const QStringList& arguments);

QString commandLineUsage();
QString versionText();

} // namespace pellorin::ui
