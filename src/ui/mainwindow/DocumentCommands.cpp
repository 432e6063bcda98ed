// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/DocumentCommands.h"

#include "documents/BuildingGuide.h"
#include "drawing/raster/RasterSurface.h"
#include "project/Project.h"
#include "ui/desktop/BrowserLauncher.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/widgets/PlanWidget.h"

namespace pellorin::ui {

// Turns the plan picture now on screen into a building guide or a bitmap file. Each click hands a
// writer the plan's image with what it needs of the project. A failed write ends in a message box,
// and a good one emits fileWritten with the path. Only the guide goes on to offer a look at the
// result, through browser_, which setBrowser can replace.
DocumentCommands::DocumentCommands(Project& project, PlanWidget& plan, Dialogs& dialogs,
                                   QObject* parent)
    : QObject(parent), project_(project), plan_(plan), dialogs_(dialogs), browser_(&openInBrowser) {
    setObjectName(QStringLiteral("documentCommands"));
}

void DocumentCommands::mnuReport_Click() {
    const DocumentResult written = writeBuildingGuide(
        project_.state(), project_.backgroundPicture(), plan_.surface().image(), &piecePictures_);
    if (!written.ok()) {
        warn(written.error);
        return;
    }
    // Emitted before the question, so the file is named even when the user answers No.
    emit fileWritten(
        QStringLiteral("Guide written to %1").arg(QString::fromStdString(written.path)));
    if (dialogs_.message(programName, "Guide written to " + written.path + "!\nView now?",
                         MessageIcon::None, MessageButtons::YesNo) != Answer::Yes) {
        return;
    }
    // The outcome may arrive after this method has returned, so the lambda carries its own copy of
    // the path.
    const std::string path = written.path;
    browser_(QString::fromStdString(path), this, [this, path](bool opened) {
        if (!opened) {
            warn("No program could open the guide " + path + ".");
        }
    });
}

void DocumentCommands::mnuWMF_Click() {
    const DocumentResult written =
        exportBitmap(project_.state().session.paths.workingDir, plan_.surface().image());
    if (!written.ok()) {
        warn(written.error);
        return;
    }
    emit fileWritten(
        QStringLiteral("Bitmap written to %1").arg(QString::fromStdString(written.path)));
}

void DocumentCommands::warn(const std::string& text) {
    dialogs_.message(programName, text, MessageIcon::Exclamation, MessageButtons::Ok);
}

} // namespace pellorin::ui
