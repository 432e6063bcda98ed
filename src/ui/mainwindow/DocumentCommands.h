// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/PiecePictureCache.h"

#include <QObject>
#include <QString>
#include <functional>

namespace pellorin {
class Project;
} // namespace pellorin

namespace pellorin::ui {

class Dialogs;
class PlanWidget;

// The Circuit menu's output documents: Create Instructions writes the
// building guide and offers to show it, Export bitmap writes the plan as
// track.bmp. Both take the plan as the window shows it and change nothing;
// the files go into the working folder.
class DocumentCommands : public QObject {
    Q_OBJECT
public:
    // Opens a file in the browser and tells, later, whether it did.
    using Browser = std::function<void(const QString& file, QObject* context,
                                       std::function<void(bool opened)> outcome)>;

    DocumentCommands(Project& project, PlanWidget& plan, Dialogs& dialogs, QObject* parent);

    void mnuReport_Click();
    void mnuWMF_Click();

    // The browser "View now?" opens the guide in.
    void setBrowser(Browser browser) { browser_ = std::move(browser); }

signals:
    // A document was written: the message names its file.
    void fileWritten(const QString& message);

private:
    void warn(const std::string& text);

    Project& project_;
    PlanWidget& plan_;
    Dialogs& dialogs_;
    Browser browser_;
    // The piece pictures stay the same from one guide to the next.
    PiecePictureCache piecePictures_;
};

} // namespace pellorin::ui
