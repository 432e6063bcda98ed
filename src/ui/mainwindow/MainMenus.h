// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/ExportFormat.h"
#include "layout/Transforms.h"

#include <QKeySequence>
#include <QString>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace pellorin::ui {

// The main window's menus Circuit, Edit, Settings and Help with all entries.
// Entries whose commands are not available yet are present and disabled.
// Undo and Redo follow the undo stack by themselves: named after the step
// they would take, disabled when there is none.
struct MainMenus {
    // The Modify Track entries come from the catalogue, which must outlive
    // the menus.
    MainMenus(QMenuBar* bar, const PieceTable& catalogue);

    // The Modify Track entries available with `code` selected: those of its
    // size class; none for an empty code.
    void setModifyEnabled(std::string_view code);
    // Undo and Redo name the step they would take, and are there only when
    // there is one.
    void showHistory(const QString& undoText, bool canUndo, const QString& redoText, bool canRedo);
    // The shown system ticked; the classic entry names the system it leads
    // to, and is hidden when there is none.
    void showSystem(const PieceTable& catalogue, SystemId shown, SystemId toggled);

    QAction* mnuCircuitLoad;
    QAction* mnuCircuitSave;
    QAction* mnuCircuitSaveAs;
    QMenu* mnuRecent; // filled by RecentMenu
    QAction* mnuImport;
    QAction* mnuWMF;
    // Export, one entry per title of the export formats, named "mnuExport"
    // and its first format's name ("mnuExportBmp", "mnuExportPdf").
    QMenu* mnuExport;
    struct ExportEntry {
        std::vector<const ExportFormat*> formats;
        QAction* action;
    };
    std::vector<ExportEntry> exportEntries;
    QAction* mnuPrint;
    QAction* mnuReport;
    QAction* mnuStats;
    QAction* mnuElevation;
    QAction* mnuSuggest;
    QAction* mnuCircuitReinit;
    QAction* mnuQuit;
    QAction* mnuUndo;
    QAction* mnuRedo;
    QAction* mnuScalextricNinco;
    // Edit > Track System: one checkable entry per system, its id as data.
    QMenu* mnuSystem;
    std::vector<QAction*> systemEntries;
    QMenu* mnuModTrack; // Modify Track, below Mirror and Invert
    QAction* mnuMirror;
    QAction* mnuInvert;
    QAction* mnuHeight;
    QAction* mnuCloseTrack;
    // Modify Track, one entry per catalogue row it offers, named "mnu" and
    // the row's stock group ("mnuC160", "mnuC151").
    struct ModifyAction {
        int target; // catalogue index
        QAction* action;
    };
    std::vector<ModifyAction> modify;
    QAction* mnuZoomToFit;
    QAction* mnuBackgroundSelect;
    QAction* mnuBackgroundClear;
    QAction* mnuBackgroundFit;
    QAction* mnuTrackStock;
    QAction* mnuDrawArea;
    QAction* mnuColors;
    QAction* mnuDriving;
    QAction* mnuTrackSystems;
    QAction* mnuManual;
    QAction* mnuAbout;

private:
    const PieceTable& catalogue_;
};

// The caption of the Edit menu entry that switches the shown piece buttons.
// "Use Ninco Track": the classic entry leading to a system.
QString trackSystemMenuCaption(const SystemInfo& system);

} // namespace pellorin::ui
