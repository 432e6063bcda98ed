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

int tell(std::FILE* stream, const QString& text, int status) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    using pellorin::ui::CommandLine;
    // Help and version need no display, so they come before the application.
    const CommandLine early = pellorin::ui::parseCommandLine(argumentsOf(argc, argv));
    if (early.action == CommandLine::Action::Help) {
        return tell(stdout, pellorin::ui::commandLineUsage(), 0);
    }
    if (early.action == CommandLine::Action::Version) {
        return tell(stdout, pellorin::ui::versionText(), 0);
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
        return tell(
            stderr,
            QStringLiteral("pellorin: %1\n%2").arg(line.error, pellorin::ui::commandLineUsage()),
            2);
    }
    pellorin::ui::QtDialogs dialogs;
    pellorin::ui::Application pellorin(dialogs);
    pellorin.start(line.file);
    return QApplication::exec();
}
