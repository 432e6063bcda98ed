#include "ui/Application.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <csignal>

int main(int argc, char** argv) {
    // A save past the file size limit then fails with a message.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    // Also names the folder of the settings file.
    QApplication::setApplicationName(QStringLiteral("pellorin"));
    pellorin::ui::QtDialogs dialogs;
    pellorin::ui::Application pellorin(dialogs);
    pellorin.start();
    return QApplication::exec();
}
