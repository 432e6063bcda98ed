#pragma once

#include "layout/Transforms.h"

#include <QKeySequence>
#include <array>

class QAction;
class QMenuBar;

namespace pellorin::ui {

// The main window's menus Circuit, Edit, Settings and Help with all entries.
// Entries whose commands are not available yet are present and disabled.
struct MainMenus {
    explicit MainMenus(QMenuBar* bar);

    // Available only where the selected element's size group allows.
    void setModifyEnabled(const std::array<bool, modifyEntryCount>& enabled);

    QAction* mnuCircuitLoad;
    QAction* mnuCircuitSave;
    QAction* mnuWMF;
    QAction* mnuReport;
    QAction* mnuStats;
    QAction* mnuCircuitReinit;
    QAction* mnuQuit;
    QAction* mnuScalextricNinco;
    QAction* mnuMirror;
    QAction* mnuInvert;
    std::array<QAction*, modifyEntryCount> modify{}; // indexed by ModifyEntry
    QAction* mnuBackgroundSelect;
    QAction* mnuBackgroundClear;
    QAction* mnuTrackStock;
    QAction* mnuDrawArea;
    QAction* mnuColors;
    QAction* mnuManual;
    QAction* mnuAbout;
};

} // namespace pellorin::ui
