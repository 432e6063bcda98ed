// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/SystemLibrary.h"
#include "ui/dialogs/Dialogs.h"

#include <QDialog>
#include <map>

class QComboBox;
class QPlainTextEdit;
class QTreeWidget;

namespace pellorin {
class Project;
}

namespace pellorin::ui {

// frmTrackSystems, "Track Systems": every track-system file found, where it
// came from and what is wrong with it, and per system the geometry that
// draws the plan. OK keeps the choice in the settings file and draws with
// it; Cancel changes nothing.
class TrackSystemsWindow : public QDialog {
    Q_OBJECT
public:
    TrackSystemsWindow(Project& project, Dialogs& dialogs, QWidget* parent = nullptr);

    // The geometry chosen in the boxes, the systems' own left out.
    VariantChoices chosen() const;
    void cmdOK_Click();

private:
    void showFile();

    Project& project_;
    Dialogs& dialogs_;
    std::map<std::string, QComboBox*> variants_; // by system
    QTreeWidget* files_;
    QPlainTextEdit* details_;
};

} // namespace pellorin::ui
