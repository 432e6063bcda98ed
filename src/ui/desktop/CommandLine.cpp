// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/CommandLine.h"

namespace pellorin::ui {

// Sorts the arguments into run, help, version or error by walking the list twice. The first walk
// looks just for the help and version switches, so they win wherever they stand before "--"; the
// second takes the file name and refuses the rest. Problems come back as an Error action with its
// text.
CommandLine parseCommandLine(const QStringList& arguments) {
    for (const QString& a : arguments) {
        if (a == QLatin1String("--")) {
            break;
        }
        // The earlier switch wins: "-v -h" gives Version. "a.trk b.trk -h" still gives Help,
        // because the walk that would refuse two files is not reached.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            return {CommandLine::Action::Help, {}, {}};
        }
        if (a == QLatin1String("--version") || a == QLatin1String("-v")) {
            return {CommandLine::Action::Version, {}, {}};
        }
    }
    CommandLine line;
    bool optionsEnded = false;
    for (const QString& a : arguments) {
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // A lone "-" passes as a file name. After "--" a name such as "-x.trk" does too.
        if (!optionsEnded && a.startsWith(QLatin1Char('-')) && a != QLatin1String("-")) {
            return {CommandLine::Action::Error, {}, QStringLiteral("unknown option %1").arg(a)};
        }
        if (!line.file.isEmpty()) {
            return {CommandLine::Action::Error,
                    {},
                    QStringLiteral("only one track file can be opened")};
        }
        line.file = a;
    }
    return line;
}

QString commandLineUsage() {
    return QStringLiteral("Usage: pellorin [TRACKFILE]\n"
                          "       pellorin --help | --version\n"
                          "\n"
                          "Plans slot-car circuits. With TRACKFILE (a .trk or .pellorin file) the\n"
                          "program starts with that circuit loaded, as Circuit > Load loads it.\n"
                          "\n"
                          "  -h, --help     show this help and end\n"
                          "  -v, --version  show the version and end\n");
}

QString versionText() {
    return QStringLiteral("pellorin " PELLORIN_VERSION "\n");
}

} // namespace pellorin::ui
