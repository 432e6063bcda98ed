#pragma once

#include "layout/Transforms.h"

#include <QKeySequence>
#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QUndoStack;

namespace pellorin::ui {

// The main window's menus Circuit, Edit, Settings and Help with all entries.
// Entries whose commands are not available yet are present and disabled.
// Undo and Redo follow the undo stack by themselves: named after the step
// they would take, disabled when there is none.
struct MainMenus {
    MainMenus(QMenuBar* bar, QUndoStack& undoStack);

    // Available only where the selected element's size group allows.
    void setModifyEnabled(const std::array<bool, modifyEntryCount>& enabled);

    QAction* mnuCircuitLoad;
    QAction* mnuCircuitSave;
    QMenu* mnuRecent; // filled by RecentMenu
    QAction* mnuWMF;
    QAction* mnuPrint;
    QAction* mnuExportPdf;
    QAction* mnuExportSvg;
    QAction* mnuReport;
    QAction* mnuStats;
    QAction* mnuSuggest;
    QAction* mnuCircuitReinit;
    QAction* mnuQuit;
    QAction* mnuUndo;
    QAction* mnuRedo;
    QAction* mnuScalextricNinco;
    QAction* mnuMirror;
    QAction* mnuInvert;
    QAction* mnuCloseTrack;
    std::array<QAction*, modifyEntryCount> modify{}; // indexed by ModifyEntry
    QAction* mnuZoomToFit;
    QAction* mnuBackgroundSelect;
    QAction* mnuBackgroundClear;
    QAction* mnuBackgroundFit;
    QAction* mnuTrackStock;
    QAction* mnuDrawArea;
    QAction* mnuColors;
    QAction* mnuDriving;
    QAction* mnuManual;
    QAction* mnuAbout;
};

} // namespace pellorin::ui
