// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TextCodec.h"
#include "ui/Application.h"
#include "ui/desktop/CommandLine.h"
#include "ui/dialogs/QtDialogs.h"
#include "ui/widgets/DeferredIconStyle.h"

#include <QApplication>
#include <csignal>
#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList list;
    for (int i = 1; i < argc; ++i) {
        list << QString::fromLocal8Bit(argv[i]);
    }
    return list;
}

// Help and version: 0, or 1 with a line on stderr when standard output did
// not take all of it (a full disk, a closed pipe), as the usual tools have it.
int print(const QString& text) {
    if (std::fputs(text.toLocal8Bit().constData(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fputs("pellorin: could not write to standard output\n", stderr);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    using pellorin::ui::CommandLine;
    // Help and version need no display, so they come before the application.
    const CommandLine early = pellorin::ui::parseCommandLine(argumentsOf(argc, argv));
    if (early.action == CommandLine::Action::Help) {
        return print(pellorin::ui::commandLineUsage());
    }
    if (early.action == CommandLine::Action::Version) {
        return print(pellorin::ui::versionText());
    }
    // A save past the file size limit then fails with a message.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    // Over the style Qt has chosen, the user's -style included.
    QApplication::setStyle(new pellorin::ui::DeferredIconStyle(QApplication::style()));
    // Also names the folder of the settings file.
    QApplication::setApplicationName(QStringLiteral("pellorin"));
    // Qt has taken its own options (-platform, -style, ...) out by now.
    QStringList rest = QApplication::arguments();
    rest.removeFirst();
    const CommandLine line = pellorin::ui::parseCommandLine(rest);
    if (line.action == CommandLine::Action::Error) {
        // The error quotes the argument, whose control characters are escaped.
        const std::string error =
            "pellorin: " + pellorin::escapedControls(line.error.toStdString()) + "\n";
        std::fputs(error.c_str(), stderr);
        std::fputs(pellorin::ui::commandLineUsage().toLocal8Bit().constData(), stderr);
        return 2;
    }
    pellorin::ui::QtDialogs dialogs;
    pellorin::ui::Application pellorin(dialogs);
    pellorin.start(line.file);
    return QApplication::exec();
}
