// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/QtSession.h"

#include "cli/Cli.h"
#include "cli/Command.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QtGlobal>
#include <iostream>

namespace pellorin::cli {
namespace {

// Qt's warnings and debug output are dropped. A fatal message ends the
// program right after this, so it is kept, as one line.
void keepOnlyFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::cerr << toolName << ": " << oneLine(message.toStdString()) << std::endl;
    }
}

} // namespace

void silenceQtMessages() {
    qInstallMessageHandler(keepOnlyFatal);
}

GuiSession::GuiSession() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt is given no arguments of ours: it would take options such as
    // -platform out of the command line.
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    // The fonts are looked up now, before a large picture takes the memory:
    // the font library does not survive running out of it.
    static_cast<void>(QFontDatabase::families());
}

GuiSession::~GuiSession() = default;

} // namespace pellorin::cli
