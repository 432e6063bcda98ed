#pragma once

#include "layout/Placement.h"
#include "layout/State.h"
#include "layout/Transforms.h"
#include "ui/Dialogs.h"
#include "ui/MainMenus.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QLabel;
class QScrollBar;

namespace pellorin {
class RasterSurface;
}

namespace pellorin::ui {

class AboutWindow;
class ControlPanel;
class MainForm;

// frmPellorin, the main window. It owns no program state: it shows the one
// State it is given and turns its controls' events into the model operations,
// ending each change with a full redraw of the plan.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(State& state, Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Rebuilds the picture from the model and brings the Modify Track entries,
    // the element list, the piece buttons and Delete up to date.
    void redraw_Track();
    // Enables or disables Delete, Insert and the piece buttons.
    void interface_Setup(bool enabled);
    // A new, empty project (the model reset and the controls that show it).
    void resetProject();
    // The element list shows the active track's codes.
    void refillElementList();
    // Brings the scroll bars to the ranges, steps and values of the view
    // state; a bar whose value changes runs its change handling, and the plan
    // is redrawn once at the end.
    void syncScrollBars();

    RasterSurface& surface();

signals:
    // The Quit command has run: the program ends.
    void programEnded();

protected:
    // The Circuit menu's track file commands.
    virtual void mnuCircuitSave_Click();
    virtual void mnuCircuitLoad_Click();

    void closeEvent(QCloseEvent* event) override;

private:
    class RedrawHold;

    void initialise();
    void connectControls();
    void connectMenus();

    void cmdElement_MouseDown(int index);
    void cmdElement_MouseUp(int index);
    void cmdDelete_Click();
    void cmdInsert_Click();
    void lstTrack_Click(int row);
    void optTrack_Click(int track);
    void optAll_Click();
    void moveClicked(Move move);
    void cmdRotLeft_Click();
    void cmdRotRight_Click();
    void cmdZoomIn_Click();
    void cmdZoomOut_Click();
    void hMov_Change(int value);
    void vMov_Change(int value);
    void picCircuit_MouseDown(QPointF pixel);
    void picCircuit_Wheel(int notches);
    void chkNumbers_Click(bool ticked);

    void mnuQuit_Click();
    void mnuCircuitReinit_Click();
    void mnuScalextricNinco_Click();
    void mnuMirror_Click();
    void mnuInvert_Click();
    void mnuModify_Click(ModifyEntry entry);
    void mnuBackgroundSelect_Click();
    void mnuBackgroundClear_Click();
    void mnuManual_Click();
    void mnuAbout_Click();

    // The Quit command without closing the window: the question, then the end.
    void quitProgram();
    // The controls after the model's layout was replaced (a new project or a
    // loaded file): the element list shows track 1, the bars the view.
    void showReplacedLayout(bool trackOneChosen);
    void applyScrollSteps();
    void selectListRow(int row);
    void showCurrentElement(int row);
    void showTrackSystem();
    void updateStatus();
    void warn(const QString& text);

    State& state_;
    Dialogs& dialogs_;
    MainForm* form_;
    ControlPanel* controls_;
    std::unique_ptr<MainMenus> menus_;
    QLabel* status_;
    QPointer<AboutWindow> about_;
    int listTrack_ = 0; // the track whose codes the element list shows
    int redrawHolds_ = 0;
    bool redrawPending_ = false;
    bool ending_ = false;
    std::int16_t tooltipUnitMode_ = -1;
};

} // namespace pellorin::ui
