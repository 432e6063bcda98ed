#include "cli/QtSession.h"

#include <QGuiApplication>
#include <QtGlobal>

namespace pellorin::cli {
namespace {

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

void silenceQtMessages() {
    qInstallMessageHandler(dropMessage);
}

GuiSession::GuiSession() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt is given no arguments of ours: it would take options such as
    // -platform out of the command line.
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

GuiSession::~GuiSession() = default;

} // namespace pellorin::cli
