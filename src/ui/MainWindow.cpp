/*
 * Ties the main window's widgets to the program state in one loop. A control's signal calls a
 * command of the project, and the project's changed signal comes back to refresh(), which copies
 * the touched parts of the state into the widgets and redraws the plan. Widgets whose signals
 * would start a new command are written with those signals blocked, so a refresh does not set off
 * another one. Loading, quitting and resetting first ask about work that would be lost, and a file
 * command reports its failure through warn().
 */
#include "ui/MainWindow.h"

#include "drawing/TrackSystem.h"
#include "drawing/TrackWalk.h"
#include "drawing/UnknownCodes.h"
#include "drawing/raster/RasterSurface.h"
#include "layout/Availability.h"
#include "layout/TrackEditing.h"
#include "project/Project.h"
#include "project/RecentCircuits.h"
#include "project/Startup.h"
#include "redraw/Redraw.h"
#include "storage/SettingsFile.h"
#include "ui/AboutWindow.h"
#include "ui/BackgroundPicture.h"
#include "ui/BrowserLauncher.h"
#include "ui/ClosePanel.h"
#include "ui/ClosureStatus.h"
#include "ui/ColorDialog.h"
#include "ui/ControlPanel.h"
#include "ui/DocumentCommands.h"
#include "ui/DrawAreaDialog.h"
#include "ui/FileDrop.h"
#include "ui/GroupFrameStyle.h"
#include "ui/MainForm.h"
#include "ui/ManualLocation.h"
#include "ui/PieceButton.h"
#include "ui/PieceButtonPanel.h"
#include "ui/PlanWidget.h"
#include "ui/ProjectQuestions.h"
#include "ui/RecentMenu.h"
#include "ui/StatsWindow.h"
#include "ui/StockWindow.h"
#include "ui/TrackFileQuestions.h"
#include "ui/TwipLayout.h"
#include "ui/WindowPlacement.h"
#include "view/Picking.h"
#include "view/ViewControl.h"
#include "view/ZoomToFit.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>

namespace pellorin::ui {

namespace {} // namespace

MainWindow::MainWindow(State& state, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), state_(state), dialogs_(dialogs),
      project_(std::make_unique<Project>(state)) {
    setObjectName(QStringLiteral("frmPellorin"));
    // The catalogue comes first: the piece buttons take their codes from it.
    buildPieceTable(state_.catalogue);
    form_ = new MainForm(state_.catalogue, this);
    form_->setFont(formFont());
    // Frames with their caption on the top line, the controls inside.
    useGroupFrames(*form_);
    controls_ = form_->controls;
    setCentralWidget(form_);
    // The menus take the project's undo stack, so the project must exist first. It does, because
    // it is built in the initialiser list.
    menus_ = std::make_unique<MainMenus>(menuBar(), project_->undoStack());
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblClosure"));
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(true);
    connectControls();
    connectMenus();
    // Connected before initialise(), so that a change the project announces while starting already
    // reaches the window.
    connect(project_.get(), &Project::changed, this, &MainWindow::refresh);
    initialise();
    // recent_ is null up to this point. Nothing that runs during initialise() may use it, which
    // rules out loadCircuitFile(), quitProgram() and placeWindow() there.
    recent_ = std::make_unique<RecentCircuits>(
        RecentCircuits::pathBeside(state_.session.paths.settingsPath));
    connect(new RecentMenu(menus_->mnuRecent, *recent_), &RecentMenu::chosen, this,
            [this](const QString& path) { openCircuit(path.toStdString()); });
    // After the drop has ended, so that the questions do not hold up the
    // program the file came from.
    connect(
        new FileDrop(this), &FileDrop::dropped, this,
        [this](const QString& path) { openCircuit(path.toStdString()); }, Qt::QueuedConnection);
    placeWindow();
}

void MainWindow::placeWindow() {
    const QByteArray last = recent_->windowGeometry();
    // restoreGeometry() returns false for data it cannot read, so a damaged entry leads to the
    // first-start size just as a missing one does.
    if (!last.isEmpty() && restoreGeometry(last)) {
        return;
    }
    const QScreen* shown = screen();
    const QSize hint = sizeHint();
    const QSize size = shown != nullptr ? firstWindowSize(shown->availableGeometry().size(), hint,
                                                          MainForm::planSide(form_->sizeHint()))
                                        : hint;
    resize(size);
    if (shown != nullptr) {
        // The rectangle serves only to work out the corner. A window of 1200 by 800 on a free area
        // of 1920 by 1040 that starts at 0, 0 goes to 360, 120.
        QRect frame(QPoint(), size);
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Defined here because the header only forward-declares Project and RecentCircuits, and unique_ptr
// needs the complete types to delete them.
MainWindow::~MainWindow() = default;

RasterSurface& MainWindow::surface() {
    return form_->plan->surface();
}

void MainWindow::initialise() {
    // The settings come first, then everything that shows them.
    for (const std::string& message :
         startProgram(state_, {SettingsSource::Kind::UserFile, {}}).messages) {
        warn(QString::fromStdString(message));
    }
    // Set after startProgram(), so the window opens with the Ninco buttons hidden whatever that
    // call left in the state.
    state_.session.nincoButtonsShown = false;
    project_->started();
}

void MainWindow::connectControls() {
    ControlPanel* c = controls_;
    Project* p = project_.get();
    connect(c->pieces, &PieceButtonPanel::mouseDown, this, &MainWindow::cmdElement_MouseDown);
    connect(c->pieces, &PieceButtonPanel::mouseUp, this, &MainWindow::cmdElement_MouseUp);
    connect(c->cmdDelete, &QPushButton::clicked, p, &Project::deleteElement);
    // The shortcut belongs to the button, so the key does nothing while refreshControls() has the
    // button disabled, for example on an empty track.
    c->cmdDelete->setShortcut(QKeySequence::Delete);
    connect(c->cmdInsert, &QPushButton::clicked, p, &Project::toggleInsert);
    connect(c->lstTrack, &QListWidget::currentRowChanged, this, &MainWindow::lstTrack_Click);
    for (std::size_t t = 0; t < c->optTrack.size(); ++t) {
        // A radio button also emits toggled when it goes off. Only the button that goes on gives a
        // command, so changing from one track to another selects once. The index is captured by
        // value because the loop variable is gone when the signal arrives.
        connect(c->optTrack[t], &QRadioButton::toggled, this, [p, t](bool on) {
            if (on) {
                p->selectTrack(static_cast<int>(t));
            }
        });
    }
    connect(c->optAll, &QRadioButton::toggled, this, [p](bool on) {
        if (on) {
            p->selectAll();
        }
    });
    // The position of a button in the array is cast straight to Move, so the array must keep the
    // order of that enumeration.
    for (std::size_t m = 0; m < c->move.size(); ++m) {
        connect(c->move[m], &QPushButton::clicked, this,
                [p, m] { p->moveTrack(static_cast<Move>(m)); });
    }
    connect(c->cmdRotLeft, &QPushButton::clicked, p, &Project::rotateLeft);
    connect(c->cmdRotRight, &QPushButton::clicked, p, &Project::rotateRight);
    connect(c->cmdZoomIn, &QPushButton::clicked, p, &Project::zoomIn);
    connect(c->cmdZoomOut, &QPushButton::clicked, p, &Project::zoomOut);
    connect(c->cmdRefresh, &QPushButton::clicked, this, [this] { refresh(Change::All); });
    connect(c->chkNumbers, &QCheckBox::toggled, p, &Project::setNumbersShown);
    connect(form_->hMov, &QScrollBar::valueChanged, p, &Project::scrollHorizontally);
    connect(form_->vMov, &QScrollBar::valueChanged, p, &Project::scrollVertically);
    connect(form_->plan, &PlanWidget::pressed, this, &MainWindow::picCircuit_MouseDown);
    connect(form_->plan, &PlanWidget::wheelTurned, this, &MainWindow::picCircuit_Wheel);
    // The key goes through click(), which a disabled button ignores. The zoom limits that
    // refreshControls() puts on the two buttons therefore hold for the keyboard too.
    connect(form_->plan, &PlanWidget::zoomKey, this, [this](int direction) {
        (direction > 0 ? controls_->cmdZoomIn : controls_->cmdZoomOut)->click();
    });
    connect(form_->plan, &PlanWidget::surfaceResized, this, &MainWindow::redraw_Track);
    // Pressed and released are used instead of clicked, because the numbers have to appear while
    // the button is down and go when it comes up.
    connect(form_->cmdSeeRemaining, &QPushButton::pressed, this,
            &MainWindow::cmdSeeRemaining_MouseDown);
    connect(form_->cmdSeeRemaining, &QPushButton::released, this,
            &MainWindow::cmdSeeRemaining_MouseUp);
}

void MainWindow::connectMenus() {
    MainMenus& m = *menus_;
    Project* p = project_.get();
    connect(m.mnuCircuitLoad, &QAction::triggered, this, &MainWindow::mnuCircuitLoad_Click);
    connect(m.mnuCircuitSave, &QAction::triggered, this, &MainWindow::mnuCircuitSave_Click);
    connect(m.mnuCircuitReinit, &QAction::triggered, this, &MainWindow::mnuCircuitReinit_Click);
    auto* documents = new DocumentCommands(*p, surface(), dialogs_, this);
    connect(m.mnuReport, &QAction::triggered, documents, &DocumentCommands::mnuReport_Click);
    connect(m.mnuWMF, &QAction::triggered, documents, &DocumentCommands::mnuWMF_Click);
    connect(m.mnuQuit, &QAction::triggered, this, &MainWindow::mnuQuit_Click);
    connect(m.mnuScalextricNinco, &QAction::triggered, p, &Project::toggleTrackSystem);
    connect(m.mnuZoomToFit, &QAction::triggered, this, &MainWindow::mnuZoomToFit_Click);
    connect(m.mnuMirror, &QAction::triggered, p, &Project::mirrorTrack);
    connect(m.mnuInvert, &QAction::triggered, p, &Project::invertTrack);
    for (const ModifyEntryInfo& info : modifyEntries()) {
        // The enumerator is copied for the lambda, so that it does not depend on the table entry
        // the loop refers to.
        const ModifyEntry e = info.entry;
        connect(m.modify[static_cast<std::size_t>(e)], &QAction::triggered, this,
                [p, e] { p->modifyTrack(e); });
    }
    connect(m.mnuBackgroundSelect, &QAction::triggered, this,
            &MainWindow::mnuBackgroundSelect_Click);
    // A null image stands for no picture. refresh() tests for it with isNull() and then disables
    // the entry that fits the background.
    connect(m.mnuBackgroundClear, &QAction::triggered, this,
            [p] { p->setBackgroundPicture(QImage()); });
    connect(m.mnuDrawArea, &QAction::triggered, this, &MainWindow::mnuDrawArea_Click);
    connect(m.mnuColors, &QAction::triggered, this, &MainWindow::mnuColors_Click);
    connect(m.mnuBackgroundFit, &QAction::triggered, this, &MainWindow::mnuBackgroundFit_Click);
    connect(m.mnuManual, &QAction::triggered, this, &MainWindow::mnuManual_Click);
    connect(m.mnuAbout, &QAction::triggered, this, &MainWindow::mnuAbout_Click);
    connect(m.mnuCloseTrack, &QAction::triggered, this, &MainWindow::mnuCloseTrack_Click);
    connect(m.mnuStats, &QAction::triggered, this, &MainWindow::mnuStats_Click);
    connect(m.mnuTrackStock, &QAction::triggered, this, &MainWindow::mnuTrackStock_Click);
}

void MainWindow::refresh(Changes what) {
    // This matches a change of the history alone. If another part is set as well, the comparison
    // fails and the refresh goes on.
    if (what == Change::History) {
        return; // the undo actions follow the stack by themselves
    }
    if (what & (Change::Document | Change::Selection)) {
        refreshElementList(what);
    }
    if (what & Change::View) {
        refreshScrollBars();
    }
    if (what & Change::Session) {
        // The surface must have the picture and its placement before redraw_Track() below draws
        // with them.
        surface().setBackgroundPicture(project_->backgroundPicture());
        surface().setBackgroundPlacement(project_->backgroundPlacement());
        menus_->mnuBackgroundFit->setEnabled(!project_->backgroundPicture().isNull());
    }
    // These two run for whatever change gets this far, since the controls read the document, the
    // selection, the view and the session alike.
    refreshControls();
    redraw_Track();
}

void MainWindow::refreshElementList(Changes what) {
    const Selection& s = state_.session.selection;
    QListWidget* list = controls_->lstTrack;
    // Adding, removing and choosing rows can move the current row. Without the block,
    // currentRowChanged would call lstTrack_Click() and select an element in the middle of the
    // refresh.
    const QSignalBlocker block(list);
    // While "All" is chosen the list goes on showing the track chosen last.
    const int track = s.hasActiveTrack() ? s.activeTrack : std::max(listTrack_, 0);
    // The rows are compared only when another track is shown or the document changed. A mere move
    // of the cursor skips to the current row below.
    if (track != listTrack_ || (what & Change::Document)) {
        // Row by row: an edit at the end of a long track touches one row.
        listTrack_ = track;
        const std::vector<std::string> rows = elementListRows(state_.document, track);
        const int n = static_cast<int>(rows.size());
        while (list->count() > n) {
            // takeItem() hands the item over to the caller, so it has to be deleted here. Taking
            // from the end leaves the indexes of the other rows as they are.
            delete list->takeItem(list->count() - 1);
        }
        for (int i = 0; i < n; ++i) {
            const QString code = QString::fromStdString(rows[static_cast<std::size_t>(i)]);
            // Going from 3 rows to 4 with the first three equal adds one item and rewrites none. A
            // changed code in the middle rewrites just its own row.
            if (i >= list->count()) {
                list->addItem(code);
            } else if (QListWidgetItem* item = list->item(i); item->text() != code) {
                item->setText(code);
            }
        }
    }
    const int row = s.cursor(track);
    list->setCurrentRow(row);
    // A cursor of -1 means no current row, and item() gives null for a row beyond the end. Both
    // cases show 0 and an empty type, whereas row 0 shows 0 with its code.
    QListWidgetItem* item = row >= 0 ? list->item(row) : nullptr;
    controls_->lblselected->setText(QString::number(item ? row : 0));
    controls_->lblElType->setText(item ? item->text() : QString());
}

void MainWindow::refreshControls() {
    const Session& session = state_.session;
    const Selection& s = session.selection;
    const bool editable = s.editable();
    interface_Setup(editable);
    if (editable) {
        // This must follow interface_Setup(), which enables Delete for any editable track. Here it
        // is taken back when the track has no element.
        controls_->cmdDelete->setEnabled(state_.document.last(s.activeTrack) != -1);
        const int k = s.cursor(s.activeTrack);
        // While "All" is chosen the Modify Track entries keep their state.
        menus_->setModifyEnabled(
            k >= 0 ? modifyTrackAvailability(state_.document.code(s.activeTrack, k))
                   : std::array<bool, modifyEntryCount>{});
    }
    // The clamp keeps the index inside the array even if the active track lies outside the range:
    // -1 leads to the first button.
    QRadioButton* chosen = s.allTracks ? controls_->optAll
                                       : controls_->optTrack[static_cast<std::size_t>(
                                             std::clamp<int>(s.activeTrack, 0, trackCount - 1))];
    if (!chosen->isChecked()) {
        // Blocked so that showing the choice does not select the track again. The button that goes
        // off in exchange still emits its signal, but the handlers ignore toggled(false).
        const QSignalBlocker block(chosen);
        chosen->setChecked(true);
    }
    controls_->cmdInsert->setText(QString::fromStdString(insertButtonCaption(s)));
    if (controls_->chkNumbers->isChecked() != session.numbersShown) {
        const QSignalBlocker block(controls_->chkNumbers);
        controls_->chkNumbers->setChecked(session.numbersShown);
    }
    controls_->pieces->showNinco(session.nincoButtonsShown);
    menus_->mnuScalextricNinco->setText(
        QString::fromStdString(trackSystemMenuCaption(session.nincoButtonsShown)));
    controls_->pieces->setStockColours(pieceButtonsWithStock(state_.catalogue));
    // The tooltips are rewritten only when the unit mode changes. The remembered mode starts at
    // -1, so the first refresh writes them for mode 0 as well.
    if (tooltipUnitMode_ != session.view.unitMode) {
        tooltipUnitMode_ = session.view.unitMode;
        controls_->pieces->updateToolTips(state_.catalogue, session.view);
    }
    controls_->cmdZoomIn->setEnabled(canZoomIn(session.view));
    controls_->cmdZoomOut->setEnabled(canZoomOut(session.view));
    setWindowTitle(QString::fromStdString(session.caption()));
    status_->setText(QString::fromStdString(closureStatusText(state_)));
    // The order of the tests matters: the track is walked only once it is known to be editable and
    // to have at least one element.
    menus_->mnuCloseTrack->setEnabled(editable && state_.document.last(s.activeTrack) >= 0 &&
                                      !isClosed(walkTrack(state_.document, s.activeTrack)));
}

void MainWindow::refreshScrollBars() {
    const ViewState& v = state_.session.view;
    for (auto [bar, model] : {std::pair{form_->hMov, &v.hMov}, std::pair{form_->vMov, &v.vMov}}) {
        // setValue() would otherwise emit valueChanged and send the position back to the project
        // as a scroll command.
        const QSignalBlocker block(bar);
        // The range goes in before the value, because a scroll bar clamps its value to the range
        // it has. With an old maximum of 100 and a new one of 200, a value of 150 set first would
        // end up as 100.
        bar->setRange(model->minimum, model->maximum);
        bar->setSingleStep(model->smallChange);
        bar->setPageStep(model->largeChange);
        bar->setValue(model->value);
    }
}

void MainWindow::redraw_Track() {
    // The qualified name is needed: inside the class the plain name finds this method and hides
    // the free function.
    pellorin::redraw_Track(state_, surface());
    // The preview is drawn over the finished picture, so it has to come second. The pointer is
    // null until the panel is first opened.
    if (closePanel_) {
        closePanel_->drawPreview(surface());
    }
    form_->plan->update();
}

void MainWindow::interface_Setup(bool enabled) {
    controls_->cmdDelete->setEnabled(enabled);
    controls_->cmdInsert->setEnabled(enabled);
    controls_->pieces->setButtonsEnabled(enabled);
}

void MainWindow::cmdElement_MouseDown(int index) {
    PieceButton* b = controls_->pieces->button(index);
    // The count replaces the caption only while the mouse button is down. cmdElement_MouseUp()
    // puts the caption back from the same tag.
    b->setText(QString::number(remainingForButton(state_.catalogue, b->tag().toStdString())));
}

void MainWindow::cmdElement_MouseUp(int index) {
    PieceButton* b = controls_->pieces->button(index);
    const std::string tag = b->tag().toStdString();
    const AddResult result = project_->addPiece(tag);
    // The caption is restored before the result is looked at, so that the count does not stay on
    // the button when the piece was refused.
    b->setText(QString::fromStdString(buttonCaption(tag)));
    if (result == AddResult::TrackFull) {
        warn(QStringLiteral("Track is full: %1 pieces.").arg(maxElements));
        return;
    }
    if (result != AddResult::Added) {
        return;
    }
    // The conversion piece after a Ninco piece leads back to Scalextric.
    const Selection& s = state_.session.selection;
    const int a = s.activeTrack;
    // Finds the piece just added. In insert mode the cursor stands one past it, otherwise on it:
    // for a piece added as element 5 the cursor is 6 or 5, and k is 5 both times.
    const int k = s.insertMode ? s.cursor(a) - 1 : s.cursor(a);
    // The first piece of a track has no predecessor and gets an empty code. The conditional yields
    // a temporary string, which the reference keeps alive to the end of the method.
    const std::string& previous = k > 0 ? state_.document.code(a, k - 1) : std::string();
    // The command only toggles, so it may run just when the wanted system differs from the one
    // shown. No value means the buttons stay as they are.
    if (const auto system = systemAfter(tag, previous);
        system && (*system == TrackSystem::Ninco) != state_.session.nincoButtonsShown) {
        project_->toggleTrackSystem();
    }
}

// The list has already moved its current row when this runs, so a click that may not select has to
// be undone by setting the row from the cursor again.
void MainWindow::lstTrack_Click(int row) {
    const Selection& s = state_.session.selection;
    if (!s.editable()) {
        // With "All" chosen a click selects nothing: the list keeps showing
        // its track's current element.
        refreshElementList({});
        return;
    }
    project_->selectElement(row);
}

void MainWindow::picCircuit_MouseDown(QPointF pixel) {
    const QSize size = surface().size();
    const Session& session = state_.session;
    const PlanPoint p =
        planPointAt(session.view, pixel.x(), pixel.y(), size.width(), size.height());
    const PickResult r =
        pickElement(state_.document, session.selection, session.nincoButtonsShown, p.x, p.y);
    // A click that hits nothing leaves the selection alone.
    if (!r.picked) {
        return;
    }
    project_->selectElement(r.element);
    if (r.toggleSystem) {
        project_->toggleTrackSystem();
    }
}

void MainWindow::picCircuit_Wheel(int notches, QPointF pixel) {
    // The plan point under the pointer stays under it.
    const QSize size = surface().size();
    // Taken once, before the first step changes the view, and used for all the notches of this
    // turn.
    const PlanPoint p =
        planPointAt(state_.session.view, pixel.x(), pixel.y(), size.width(), size.height());
    // Steps past the zoom limit are dropped. With 3 notches and room for 2, one notch is left
    // over, and since it is positive the second loop does not run.
    for (; notches > 0 && canZoomIn(state_.session.view); --notches) {
        project_->zoomInAt(p.x, p.y);
    }
    for (; notches < 0 && canZoomOut(state_.session.view); ++notches) {
        project_->zoomOutAt(p.x, p.y);
    }
}

bool MainWindow::mnuCircuitSave_Click() {
    const FileRequest request{FileDialogKind::Save, trackFilter, state_.session.paths.workingDir,
                              state_.session.fileTitle(), saveCircuitTitle};
    const std::optional<std::string> path = dialogs_.chooseFile(request);
    if (!path || path->empty()) {
        return false;
    }
    // The question comes only for a file that exists. An answer other than Yes counts as a refusal
    // and is confirmed with a message.
    if (QFileInfo::exists(QString::fromStdString(*path)) &&
        dialogs_.message(programName, overwriteQuestion, MessageIcon::Question,
                         MessageButtons::YesNo) != Answer::Yes) {
        dialogs_.message(programName, notSavedMessage, MessageIcon::Information,
                         MessageButtons::Ok);
        return false;
    }
    if (const FileResult saved = project_->save(*path); !saved.ok()) {
        warn(QString::fromStdString(saved.message));
        // quitProgram() relies on false here to keep the program open.
        return false;
    }
    // This and the recent list read their paths from the session, so they follow the successful
    // save.
    recordWorkingDir();
    recent_->add(state_.session.filePath);
    return true;
}

void MainWindow::mnuCircuitLoad_Click() {
    // The warning only lets the load go ahead: the layout is replaced once a
    // file has been read whole, so a cancelled dialog or a refused file
    // loses nothing, and leaves unsaved changes marked as such.
    if (!loadMayReplace()) {
        return;
    }
    const FileRequest request{FileDialogKind::Open, trackFilter, state_.session.paths.workingDir,
                              "", loadCircuitTitle};
    const std::optional<std::string> path = dialogs_.chooseFile(request);
    if (!path || path->empty()) {
        return;
    }
    loadCircuitFile(*path);
}

bool MainWindow::openCircuit(const std::string& path) {
    // The file is not read unless the question allows it. A refusal and a failed load both give
    // false.
    return loadMayReplace() && loadCircuitFile(path);
}

bool MainWindow::loadMayReplace() {
    // With nothing to lose the question is skipped. Otherwise only Ok lets the load go ahead.
    return !loadNeedsQuestion(state_.document, project_->dataChanged()) ||
           dialogs_.message(programName, loadQuestion, MessageIcon::Question,
                            MessageButtons::OkCancel) == Answer::Ok;
}

bool MainWindow::loadCircuitFile(const std::string& path) {
    if (const FileResult loaded = project_->load(path); !loaded.ok()) {
        warn(QString::fromStdString(loaded.message));
        return false;
    }
    recordWorkingDir();
    recent_->add(state_.session.filePath);
    // The file keeps codes this program cannot draw; say why the track looks open.
    const std::string fileName = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    if (const std::string m = unknownCodesMessage(fileName, unknownCodes(state_.document));
        !m.empty()) {
        warn(QString::fromStdString(m));
    }
    // Unknown codes bring a message but do not undo the load, so the result is still true.
    return true;
}

void MainWindow::mnuZoomToFit_Click() {
    // The fit is worked out on a copy, and the state gets the new view only through the project's
    // command.
    ViewState view = state_.session.view;
    fitView(view, layoutBounds(state_.document));
    project_->setView(view);
}

// The settings file remembers the folder of the last track file.
void MainWindow::recordWorkingDir() {
    // The folder is stored each time. The flag, tested last, silences just the repeated message.
    if (const FileResult stored = storeWorkingDir(state_.session.paths);
        !stored.ok() && !workingDirUnsaved_) {
        workingDirUnsaved_ = true;
        warn(QString::fromStdString(stored.message));
    }
}

bool MainWindow::quitProgram() {
    // The Quit command gets here twice: once directly and again when close() leads to
    // closeEvent(). The flag lets the second pass through without asking again or emitting
    // programEnded twice.
    if (ending_) {
        return true;
    }
    // Only a save that was written ends the program after "No": a cancelled
    // or failed one keeps the layout open rather than losing it.
    if (quitNeedsQuestion(state_.document, project_->dataChanged()) &&
        dialogs_.message(programName, discardQuestion, MessageIcon::Question,
                         MessageButtons::YesNo) == Answer::No &&
        !mnuCircuitSave_Click()) {
        // Reached only when the answer was No and the save then returned false. Any other answer
        // ends the program without saving.
        return false;
    }
    // Nothing else is written at the end but the window's place beside the
    // recent list.
    ending_ = true;
    // Taken while the window still stands, before mnuQuit_Click() closes it.
    recent_->setWindowGeometry(saveGeometry());
    if (about_) {
        about_->close();
    }
    emit programEnded();
    return true;
}

void MainWindow::mnuQuit_Click() {
    if (quitProgram()) {
        close();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (quitProgram()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::mnuCircuitReinit_Click() {
    if (reinitNeedsQuestion(state_.document, project_->dataChanged()) &&
        dialogs_.message(programName, reinitQuestion, MessageIcon::Question,
                         MessageButtons::OkCancel) != Answer::Ok) {
        return;
    }
    project_->reset();
}

void MainWindow::mnuBackgroundSelect_Click() {
    const FileRequest request{FileDialogKind::Open, backgroundFilter,
                              state_.session.paths.workingDir, "", backgroundTitle};
    if (const auto path = dialogs_.chooseFile(request); path && !path->empty()) {
        const QString file = QString::fromStdString(*path);
        // A picture that cannot be read leaves the present background in place.
        if (const auto picture = readPicture(file)) {
            project_->setBackgroundPicture(*picture);
        } else {
            warn(unreadablePictureMessage(file));
        }
    }
}

// Both settings dialogs are modal; the plan is drawn again however they close.
void MainWindow::mnuDrawArea_Click() {
    DrawAreaDialog dialog(*project_, dialogs_, this);
    dialog.exec();
    redraw_Track();
}

void MainWindow::mnuColors_Click() {
    ColorDialog dialog(*project_, dialogs_, this);
    dialog.exec();
    redraw_Track();
}

void MainWindow::mnuBackgroundFit_Click() {
    const ViewState& view = state_.session.view;
    const auto texts = dialogs_.askValues(fitToPlanRequest(project_->backgroundPlacement(), view));
    // A cancelled question ends without a word, and input that cannot be used ends with its error.
    // The placement stays unchanged in both cases.
    if (!texts) {
        return;
    }
    const FitToPlanInput input = readFitToPlan(*texts, view);
    if (!input.placement) {
        warn(QString::fromStdString(input.error));
        return;
    }
    project_->setBackgroundPlacement(input.placement);
}

void MainWindow::mnuManual_Click() {
    const QString workingDir = QString::fromStdString(state_.session.paths.workingDir);
    const QString manual =
        findManual(manualPlaces(workingDir, QCoreApplication::applicationDirPath()));
    if (manual.isEmpty()) {
        warn(manualMissingMessage(workingDir));
    } else if (!openManual(manual)) {
        warn(QStringLiteral("No program could open the manual %1.").arg(manual));
    }
}

void MainWindow::mnuCloseTrack_Click() {
    // The panel is made once and then shown again. The connection belongs to its creation: made on
    // every click, it would redraw the plan several times for one change.
    if (!closePanel_) {
        closePanel_ = new ClosePanel(*project_, this);
        connect(closePanel_, &ClosePanel::previewChanged, this, &MainWindow::redraw_Track);
    }
    closePanel_->show();
    closePanel_->raise();
    closePanel_->activateWindow();
}

bool MainWindow::openManual(const QString& file) {
    return openInBrowser(file);
}

void MainWindow::mnuAbout_Click() {
    project_->setAboutFromMenu();
    // The window deletes itself when closed, which sets the QPointer to null, so the next click
    // builds a new one. One that is still open is only raised and is not moved back to the centre.
    if (!about_) {
        about_ = new AboutWindow(true, this);
        about_->setAttribute(Qt::WA_DeleteOnClose);
        QRect frame = about_->frameGeometry();
        frame.moveCenter(frameGeometry().center());
        about_->move(frame.topLeft());
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MainWindow::mnuStats_Click() {
    StatsWindow stats(state_, dialogs_, this);
    stats.showModal();
    redraw_Track();
}

void MainWindow::mnuTrackStock_Click() {
    // Works as for the About window: closing deletes it and clears the pointer, so at most one is
    // open.
    if (!stock_) {
        stock_ = new StockWindow(*project_, dialogs_, this);
        stock_->setAttribute(Qt::WA_DeleteOnClose);
    }
    stock_->show();
    stock_->raise();
    stock_->activateWindow();
    // The piece buttons and the drawing show the stock at once.
    project_->setStock(state_.catalogue);
}

void MainWindow::cmdSeeRemaining_MouseDown() {
    for (int i = 0; i < pieceButtonCount; ++i) {
        PieceButton* b = controls_->pieces->button(i);
        b->setText(QString::number(freeForButton(state_.catalogue, b->tag().toStdString())));
    }
}

void MainWindow::cmdSeeRemaining_MouseUp() {
    for (int i = 0; i < pieceButtonCount; ++i) {
        PieceButton* b = controls_->pieces->button(i);
        // The caption is worked out from the tag again, so nothing has to be remembered while the
        // button is held.
        b->setText(QString::fromStdString(buttonCaption(b->tag().toStdString())));
    }
}

void MainWindow::warn(const QString& text) {
    // The message has a single button, so its answer is not looked at.
    dialogs_.message(programName, text.toStdString(), MessageIcon::Exclamation, MessageButtons::Ok);
}

} // namespace pellorin::ui
