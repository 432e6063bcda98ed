#pragma once

#include "layout/Placement.h"
#include "layout/State.h"
#include "layout/Transforms.h"
#include "project/Changes.h"
#include "ui/Dialogs.h"
#include "ui/MainMenus.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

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
class StockWindow;
class ControlPanel;
class MainForm;

// frmPellorin, the main window. It owns no program state: it shows the State
// it is given through the project that changes it, turns its controls'
// events into the project's commands, and refreshes everything it shows
// from the project's one change signal.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(State& state, Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    Project& project() { return *project_; }
    // Rebuilds the picture from the state (the Refresh button).
    void redraw_Track();
    RasterSurface& surface();
    RecentCircuits& recentCircuits() { return *recent_; }

    // Opens a track file as Circuit > Load does once a file is chosen, with
    // the same question about unsaved changes and the same messages (the
    // command line, a drop, the recent list). False when nothing was loaded.
    bool openCircuit(const std::string& path);

signals:
    // The Quit command has run: the program ends.
    void programEnded();

protected:
    // The Circuit menu's track file commands. Save tells whether the file
    // was written.
    virtual bool mnuCircuitSave_Click();
    virtual void mnuCircuitLoad_Click();

    // Shows the manual's page; false when no program could open it.
    virtual bool openManual(const QString& file);

    void closeEvent(QCloseEvent* event) override;

private:
    void initialise();
    void connectControls();
    void connectMenus();

    // Everything the window shows of the state, for the parts `what` touched.
    void refresh(Changes what);
    void refreshElementList(Changes what);
    void refreshControls();
    void refreshScrollBars();
    // Enables or disables Delete, Insert and the piece buttons.
    void interface_Setup(bool enabled);

    void cmdElement_MouseDown(int index);
    void cmdElement_MouseUp(int index);
    void lstTrack_Click(int row);
    void picCircuit_MouseDown(QPointF pixel);
    void picCircuit_Wheel(int notches, QPointF pixel);

    void mnuQuit_Click();
    void mnuCircuitReinit_Click();
    void mnuBackgroundSelect_Click();
    void mnuDrawArea_Click();
    void mnuColors_Click();
    void mnuBackgroundFit_Click();
    void mnuManual_Click();
    void mnuAbout_Click();
    void mnuCloseTrack_Click();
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
    void recordWorkingDir();
    void mnuZoomToFit_Click();
    // The size of the last run, or one that suits the screen at the first start.
    void placeWindow();
    void warn(const QString& text);

    State& state_;
    Dialogs& dialogs_;
    std::unique_ptr<Project> project_;
    MainForm* form_;
    ControlPanel* controls_;
    std::unique_ptr<MainMenus> menus_;
    std::unique_ptr<RecentCircuits> recent_;
    QLabel* status_;
    QPointer<AboutWindow> about_;
    QPointer<ClosePanel> closePanel_;
    QPointer<StockWindow> stock_;
    int listTrack_ = -1; // the track whose codes the element list shows
    bool ending_ = false;
    bool workingDirUnsaved_ = false; // said once; every load would say it again
    std::int16_t tooltipUnitMode_ = -1;
};

} // namespace pellorin::ui
