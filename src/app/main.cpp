#include "ui/Application.h"
#include "ui/QtDialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Also names the folder of the settings file.
    QApplication::setApplicationName(QStringLiteral("pellorin"));
    pellorin::ui::QtDialogs dialogs;
    pellorin::ui::Application pellorin(dialogs);
    pellorin.start();
    return QApplication::exec();
}
