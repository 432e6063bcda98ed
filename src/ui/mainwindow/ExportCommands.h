// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/ExportFormat.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pellorin {
class Project;
} // namespace pellorin

namespace pellorin::ui {

class Dialogs;
class PlanWidget;

// The Circuit menu's Export entries: one per title of the registered formats
// (the picture formats share Bitmap...). Each asks for a file with its
// formats' filters, proposing the circuit's name in the working folder, and
// writes the plan in the format the file's extension names; the status bar
// names the file written. A format may have its own questions, asked before
// and after the file is chosen. Nothing changes in the project.
class ExportCommands : public QObject {
    Q_OBJECT
public:
    // Each returns false when the user cancelled; the options may change.
    struct Questions {
        std::function<bool(ExportOptions&)> beforeFile;
        std::function<bool(ExportOptions&)> beforeWrite;
    };

    ExportCommands(Project& project, PlanWidget& plan, Dialogs& dialogs, QObject* parent);

    // Export to one of formats, which share a title.
    void exportTo(const std::vector<const ExportFormat*>& formats);
    // The questions of the format of that name.
    void setQuestions(const std::string& format, Questions questions);

signals:
    // A file was written: the message names it.
    void fileWritten(const QString& message);

private:
    void warn(const std::string& text);

    Project& project_;
    PlanWidget& plan_;
    Dialogs& dialogs_;
    std::map<std::string, Questions, std::less<>> questions_;
};

// The export formats in groups of one title, in menu order.
std::vector<std::vector<const ExportFormat*>> exportMenuGroups();

} // namespace pellorin::ui
