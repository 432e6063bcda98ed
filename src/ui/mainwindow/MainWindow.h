// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Placement.h"
#include "layout/State.h"
#include "layout/Transforms.h"
#include "project/Changes.h"
#include "redraw/PlanRedraw.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/mainwindow/MainMenus.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QScrollBar;

namespace pellorin {
class Project;
class RasterSurface;
class RecentCircuits;
} // namespace pellorin

namespace pellorin::ui {

class AboutWindow;
class ClosePanel;
class SidePanel;
class SuggestPanel;
class StockWindow;
class ControlPanel;
class MainForm;
class PaperCommands;

// frmPellorin, the main window. It owns the project, which owns the state:
// the window reads the state, turns its controls' events into the project's
// commands and setters, and refreshes from the project's change signal only
// the parts a change touched. The plan is drawn at most once per turn of the
// event loop, however many changes came in it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    Project& project() { return *project_; }
    // The picture no longer shows the state: it is drawn again once, at the
    // next turn of the event loop, or sooner when painted or read.
    void redraw_Track();
    // The plan's surface with the picture up to date.
    RasterSurface& surface();
    RecentCircuits& recentCircuits() { return *recent_; }

    // Opens a track file as Circuit > Load does once a file is chosen, with
    // the same question about unsaved changes and the same messages (the
    // command line, a drop, the recent list). False when nothing was loaded.
    bool openCircuit(const std::string& path);

    // The warnings of the start, about the settings and recent files: shown once, over
    // the shown window, by the first call (the first show makes one).
    void showStartupMessages();

signals:
    // The Quit command has run: the program ends.
    void programEnded();

protected:
    // The Circuit menu's track file commands. Save writes the circuit's own
    // file, and asks for one as Save As does while there is none; both tell
    // whether the file was written.
    virtual bool mnuCircuitSave_Click();
    bool mnuCircuitSaveAs_Click();
    virtual void mnuCircuitLoad_Click();
    // Circuit > Import...: an XTrackCAD layout's tracks in place of the
    // layout, after Load's question; what it left out in one message.
    void mnuImport_Click();

    // Shows the manual's page; tells later whether a program opened it.
    virtual void openManual(const QString& file, std::function<void(bool opened)> outcome);

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initialise();
    void connectControls();
    void connectMenus();

    // Everything the window shows of the state, for the parts `what` touched.
    void refresh(Changes what, const DocumentChange& document);
    void refreshElementList(Changes what, const DocumentChange& document);
    // Delete, Insert, the piece buttons, the track choice, Modify Track,
    // Close Track and the closure status: what follows the selection.
    void refreshEditing();
    void refreshSession();
    void refreshViewControls();
    void refreshScrollBars();
    // The one routine that draws the plan, run by the plan widget.
    QRect drawPlan(RasterSurface& surface);
    // Enables or disables Delete, Insert and the piece buttons.
    void interface_Setup(bool enabled);

    void cmdElement_MouseDown(int index);
    void cmdElement_MouseUp(int index, bool add);
    void lstTrack_Click(int row);
    void picCircuit_MouseDown(QPointF pixel);
    void picCircuit_Wheel(int notches, QPointF pixel);

    void mnuQuit_Click();
    void mnuCircuitReinit_Click();
    void mnuBackgroundSelect_Click();
    void mnuDrawArea_Click();
    void mnuDriving_Click();
    void mnuTrackSystems_Click();
    void mnuColors_Click();
    void mnuBackgroundFit_Click();
    void mnuHeight_Click();
    void mnuElevation_Click();
    void mnuManual_Click();
    void mnuAbout_Click();
    void mnuCloseTrack_Click();
    void mnuSuggest_Click();
    // A side panel's first showing: docked beside the plan; then shown and
    // brought to the front, the window widened for it.
    void dockBesidePlan(SidePanel* panel);
    void showPanel(SidePanel* panel);
    void fitPanels();
    void mnuStats_Click();
    void mnuTrackStock_Click();
    // While the corner button is held, every piece button shows the free
    // pieces of its size.
    void cmdSeeRemaining_MouseDown();
    void cmdSeeRemaining_MouseUp();

    // The Quit command without closing the window: the question, then the end.
    // False while the program stays open, when the save it asked for was
    // cancelled or failed.
    bool quitProgram();
    // Load's question about unsaved changes: true when the load may go ahead.
    bool loadMayReplace();
    bool loadCircuitFile(const std::string& path);
    bool writeCircuitFile(const std::string& path);
    // The piece buttons of the system the active track ends in, as after
    // laying its last piece.
    // A file that was written, named in the status bar for a while.
    void showWritten(const QString& message);
    void recordWorkingDir();
    void mnuZoomToFit_Click();
    // The size of the last run, or one that suits the screen at the first start.
    void placeWindow();
    void warn(const QString& text);

    Dialogs& dialogs_;
    std::unique_ptr<Project> project_;
    const State& state_;
    MainForm* form_;
    ControlPanel* controls_;
    std::unique_ptr<MainMenus> menus_;
    std::unique_ptr<RecentCircuits> recent_;
    PaperCommands* paper_ = nullptr;
    QLabel* status_;
    QPointer<AboutWindow> about_;
    QPointer<ClosePanel> closePanel_;
    QPointer<SuggestPanel> suggestPanel_;
    QPointer<StockWindow> stock_;
    int listTrack_ = -1; // the track whose codes the element list shows
    bool ending_ = false;
    int panelsWidened_ = 0; // pixels the window was widened by for the side panels
    std::vector<std::string> startupMessages_; // until the window is up
    bool workingDirUnsaved_ = false;           // said once; every load would say it again
    std::int16_t tooltipUnitMode_ = -1;
    bool backgroundChanged_ = true; // the surface is still to take the background picture
    PlanRedraw planRedraw_;
    std::optional<std::vector<bool>> stockFaces_; // as the buttons show them
};

} // namespace pellorin::ui
