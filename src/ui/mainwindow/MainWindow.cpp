// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainWindow.h"

#include "drawing/UnknownCodes.h"
#include "drawing/raster/RasterSurface.h"
#include "layout/Availability.h"
#include "layout/Crossings.h"
#include "layout/TrackEditing.h"
#include "numbers/NumberText.h"
#include "project/Project.h"
#include "project/RecentCircuits.h"
#include "project/Startup.h"
#include "redraw/OverlapMarks.h"
#include "storage/CircuitFile.h"
#include "storage/FileAccess.h"
#include "storage/SettingsFile.h"
#include "ui/desktop/BrowserLauncher.h"
#include "ui/desktop/FileDrop.h"
#include "ui/desktop/ManualLocation.h"
#include "ui/desktop/WindowPlacement.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/BackgroundPicture.h"
#include "ui/dialogs/ColorDialog.h"
#include "ui/dialogs/DrawAreaDialog.h"
#include "ui/dialogs/DrivingDialog.h"
#include "ui/dialogs/ElevationWindow.h"
#include "ui/dialogs/HeightRequest.h"
#include "ui/dialogs/ProjectQuestions.h"
#include "ui/dialogs/StatsWindow.h"
#include "ui/dialogs/StockWindow.h"
#include "ui/dialogs/TrackFileQuestions.h"
#include "ui/dialogs/TrackSystemsWindow.h"
#include "ui/mainwindow/ClosePanel.h"
#include "ui/mainwindow/ControlPanel.h"
#include "ui/mainwindow/DocumentCommands.h"
#include "ui/mainwindow/ExportCommands.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PaperCommands.h"
#include "ui/mainwindow/PieceButtonPanel.h"
#include "ui/mainwindow/PlanStatus.h"
#include "ui/mainwindow/RecentMenu.h"
#include "ui/mainwindow/SuggestPanel.h"
#include "ui/widgets/GroupFrameStyle.h"
#include "ui/widgets/PieceButton.h"
#include "ui/widgets/PlanWidget.h"
#include "ui/widgets/StatusLabel.h"
#include "ui/widgets/TwipLayout.h"
#include "view/Picking.h"
#include "view/ViewControl.h"
#include "view/ZoomToFit.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <utility>

namespace pellorin::ui {

namespace {

// Joins the project to the main window: widget signals become calls on the project, and its
// changed signal comes back to refresh, which updates only the widgets that the change flags
// concern. Widgets are set with their signals blocked where an echo would otherwise reach the
// project as a new command. The plan is drawn later, on request, through drawPlan. Loading, saving
// and quitting put their questions first and report failures in message boxes. The two side panels
// are made on first use, draw previews over the plan and widen the window while docked.
constexpr int writtenMessageMs = 10000;

QString rowText(const std::string& code) {
    // A very long unknown code shows cut, as the unknown-code notice names it.
    return QString::fromStdString(shownCode(code));
}

// Only the rows between the common start and the common end change: an
// element added, deleted or swapped in a long track touches one row, and
// the rows after it keep their items.
void updateRows(QListWidget& list, const std::vector<std::string>& rows) {
    QStringList codes;
    codes.reserve(static_cast<qsizetype>(rows.size()));
    for (const std::string& row : rows) {
        codes << rowText(row);
    }
    const int old = list.count();
    const int n = static_cast<int>(codes.size());
    int head = 0;
    // Counts the rows that agree from the top. The texts compared are the shortened ones, as the
    // list holds them.
    while (head < old && head < n && list.item(head)->text() == codes[head]) {
        ++head;
    }
    int tail = 0;
    // Counts from the bottom, but never into rows the head has claimed. Going from A, A to A, A, A
    // the head takes 2, the tail then stays 0, and one row is inserted at the end.
    while (tail < old - head && tail < n - head &&
           list.item(old - 1 - tail)->text() == codes[n - 1 - tail]) {
        ++tail;
    }
    // Rows in the middle that exist on both sides only get a new text. From A, B, C to A, X, B, C:
    // head 1, tail 2, kept 3 - 1 - 2 = 0, so X is inserted at row 1. From A, B, C to A, X, C: head
    // 1, tail 1, kept 1, and row 1 is renamed.
    const int kept = std::min(old, n) - head - tail;
    for (int i = head; i < head + kept; ++i) {
        list.item(i)->setText(codes[i]);
    }
    // Runs downwards so that removing a row does not shift those still to go. takeItem hands over
    // ownership, so the item must be deleted here.
    for (int i = old - tail - 1; i >= head + kept; --i) {
        delete list.takeItem(i);
    }
    for (int i = head + kept; i < n - tail; ++i) {
        list.insertItem(i, codes[i]);
    }
}

// The rows a change of the track's codes replaced, and no others.
void spliceRows(QListWidget& list, const Document& document, int track, const TrackChange& c) {
    // The list must still show the track as it was before the change, while the document already
    // holds the new codes. With at 4, removed 3 and inserted 1, row 4 gets a new text and rows 6
    // and 5 are deleted. With removed 1 and inserted 3, row 4 is renamed and rows 5 and 6 are
    // inserted.
    const int kept = std::min(c.removed, c.inserted);
    for (int i = c.at; i < c.at + kept; ++i) {
        list.item(i)->setText(rowText(document.code(track, i)));
    }
    for (int i = c.at + c.removed - 1; i >= c.at + kept; --i) {
        delete list.takeItem(i);
    }
    for (int i = c.at + kept; i < c.at + c.inserted; ++i) {
        list.insertItem(i, rowText(document.code(track, i)));
    }
}

} // namespace

// The order matters throughout: widgets and menus exist before anything is connected, the
// connections stand before the project starts, and the recent list waits for the settings path.
// state_ refers to the project's own state, so the project has to be created before it and outlive
// it.
MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), project_(std::make_unique<Project>()),
      state_(project_->state()) {
    setObjectName(QStringLiteral("frmPellorin"));
    // The project's catalogue is built in: the piece buttons take their codes from it.
    form_ = new MainForm(state_.catalogue, this);
    form_->setFont(formFont());
    // Frames with their caption on the top line, the controls inside.
    useGroupFrames(*form_);
    controls_ = form_->controls;
    setCentralWidget(form_);
    // The plan widget calls back here whenever it draws; nothing is drawn at this point.
    form_->plan->setDrawing([this](RasterSurface& s) { return drawPlan(s); });
    menus_ = std::make_unique<MainMenus>(menuBar(), state_.catalogue);
    status_ = new StatusLabel(this);
    status_->setObjectName(QStringLiteral("lblClosure"));
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(true);
    connectControls();
    connectMenus();
    // Connected before initialise, so that changes signalled during the start already reach the
    // widgets.
    connect(project_.get(), &Project::changed, this, &MainWindow::refresh);
    initialise();
    // Only after initialise, because the path is derived from the settings path in the session.
    recent_ = std::make_unique<RecentCircuits>(
        RecentCircuits::pathBeside(state_.session.paths.settingsPath));
    // A recent file too large to read is left alone by the paper as well.
    const bool recentRead = recent_->refusal().empty();
    // connectMenus has created paper_ by now. An empty path stands for a recent file that was
    // refused, so that its contents are not touched from here.
    paper_->setPaperMemory(std::make_unique<PaperMemory>(recentRead ? recent_->path() : QString()));
    if (!recentRead) {
        // Has to come after initialise, which assigns the whole message list and would overwrite
        // an earlier entry.
        startupMessages_.push_back(recent_->refusal());
    }
    connect(new RecentMenu(menus_->mnuRecent, *recent_), &RecentMenu::chosen, this,
            [this](const QString& path) { openCircuit(path.toStdString()); });
    // After the drop has ended, so that the questions do not hold up the
    // program the file came from.
    connect(
        new FileDrop(this), &FileDrop::dropped, this,
        [this](const QString& path) { openCircuit(path.toStdString()); }, Qt::QueuedConnection);
    placeWindow();
}

// Uses the geometry stored at the last quit if there is one and Qt accepts it. Otherwise the
// window gets a first size suited to the screen and stands in its centre. Needs recent_, so the
// constructor calls it last.
void MainWindow::placeWindow() {
    const QByteArray last = recent_->windowGeometry();
    if (!last.isEmpty() && restoreGeometry(last)) {
        return;
    }
    const QScreen* shown = screen();
    const QSize hint = sizeHint();
    // Without a screen the size hint is used as it is, and the window is not moved.
    const QSize size = shown != nullptr ? firstWindowSize(shown->availableGeometry().size(), hint,
                                                          MainForm::planSide(form_->sizeHint()))
                                        : hint;
    resize(size);
    if (shown != nullptr) {
        QRect frame(QPoint(), size);
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
}

MainWindow::~MainWindow() {
    // The panels go first: hidden as the window goes, they would tell it
    // to draw its plan again.
    delete closePanel_.data();
    delete suggestPanel_.data();
}

RasterSurface& MainWindow::surface() {
    return form_->plan->surface();
}

void MainWindow::initialise() {
    // The settings come first, then everything that shows them. A message box
    // here would run events while the window is half built, the splash's
    // among them: its warnings wait until the window is shown.
    startupMessages_ = project_->start({SettingsSource::Kind::UserFile, {}}).messages;
}

void MainWindow::showStartupMessages() {
    // The list is emptied before the first box opens. A box runs events, and a show event arriving
    // meanwhile would otherwise queue the same messages again.
    for (const std::string& message : std::exchange(startupMessages_, {})) {
        warn(QString::fromStdString(message));
    }
}

// Two show events before the queued call runs do no harm: the second call finds the list empty.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!startupMessages_.empty()) {
        // Once the window is on the screen, as the box's parent.
        QMetaObject::invokeMethod(this, &MainWindow::showStartupMessages, Qt::QueuedConnection);
    }
}

// Most buttons go straight to the project, whose changed signal then brings the result back
// through refresh. Handlers of this window stand in between where a click needs a lookup, a
// conversion or a message.
void MainWindow::connectControls() {
    ControlPanel* c = controls_;
    Project* p = project_.get();
    connect(c->pieces, &PieceButtonPanel::mouseDown, this, &MainWindow::cmdElement_MouseDown);
    connect(c->pieces, &PieceButtonPanel::mouseUp, this, &MainWindow::cmdElement_MouseUp);
    connect(c->cmdDelete, &QPushButton::clicked, p, &Project::deleteElement);
    connect(c->cmdInsert, &QPushButton::clicked, p, &Project::toggleInsert);
    connect(c->lstTrack, &QListWidget::currentRowChanged, this, &MainWindow::lstTrack_Click);
    for (std::size_t t = 0; t < c->optTrack.size(); ++t) {
        // A radio button also signals when it loses its check. Only the one switched on may
        // select, or one click would give two commands.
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
    for (std::size_t m = 0; m < c->move.size(); ++m) {
        // The position in the array is the Move value, so the buttons must be stored in the order
        // of that enumeration.
        connect(c->move[m], &QPushButton::clicked, this,
                [p, m] { p->moveTrack(static_cast<Move>(m)); });
    }
    connect(c->cmdRotLeft, &QPushButton::clicked, p, &Project::rotateLeft);
    connect(c->cmdRotRight, &QPushButton::clicked, p, &Project::rotateRight);
    connect(c->cmdZoomIn, &QPushButton::clicked, p, &Project::zoomIn);
    connect(c->cmdZoomOut, &QPushButton::clicked, p, &Project::zoomOut);
    // Bypasses the project: nothing has changed there, so the window refreshes itself with every
    // flag set and the document taken as wholly new.
    connect(c->cmdRefresh, &QPushButton::clicked, this,
            [this] { refresh(Change::All, DocumentChange::wholly()); });
    connect(c->chkNumbers, &QCheckBox::toggled, p, &Project::setNumbersShown);
    // The bars report only moves made by the user, since refreshScrollBars blocks their signals
    // while it sets them.
    connect(form_->hMov, &QScrollBar::valueChanged, p, &Project::scrollHorizontally);
    connect(form_->vMov, &QScrollBar::valueChanged, p, &Project::scrollVertically);
    connect(form_->plan, &PlanWidget::pressed, this, &MainWindow::picCircuit_MouseDown);
    connect(form_->plan, &PlanWidget::wheelTurned, this, &MainWindow::picCircuit_Wheel);
    // Goes through the buttons because click does nothing on a disabled one, which keeps the key
    // within the same zoom limits.
    connect(form_->plan, &PlanWidget::zoomKey, this, [this](int direction) {
        (direction > 0 ? controls_->cmdZoomIn : controls_->cmdZoomOut)->click();
    });
    // Pressed and released rather than clicked: the counts stand on the piece buttons only while
    // this one is held down.
    connect(form_->cmdSeeRemaining, &QPushButton::pressed, this,
            &MainWindow::cmdSeeRemaining_MouseDown);
    connect(form_->cmdSeeRemaining, &QPushButton::released, this,
            &MainWindow::cmdSeeRemaining_MouseUp);
}

// The command objects for documents, paper and exports are children of the window and go with it.
// All three report through showWritten.
void MainWindow::connectMenus() {
    MainMenus& m = *menus_;
    Project* p = project_.get();
    connect(m.mnuCircuitLoad, &QAction::triggered, this, &MainWindow::mnuCircuitLoad_Click);
    connect(m.mnuCircuitSave, &QAction::triggered, this, &MainWindow::mnuCircuitSave_Click);
    connect(m.mnuCircuitSaveAs, &QAction::triggered, this, &MainWindow::mnuCircuitSaveAs_Click);
    connect(m.mnuImport, &QAction::triggered, this, &MainWindow::mnuImport_Click);
    connect(m.mnuCircuitReinit, &QAction::triggered, this, &MainWindow::mnuCircuitReinit_Click);
    auto* documents = new DocumentCommands(*p, *form_->plan, dialogs_, this);
    connect(m.mnuReport, &QAction::triggered, documents, &DocumentCommands::mnuReport_Click);
    connect(m.mnuWMF, &QAction::triggered, documents, &DocumentCommands::mnuWMF_Click);
    connect(documents, &DocumentCommands::fileWritten, this, &MainWindow::showWritten);
    auto* paper = new PaperCommands(*p, dialogs_, this);
    // Kept because the constructor gives it the paper memory later, once the recent list is open.
    paper_ = paper;
    connect(paper, &PaperCommands::fileWritten, this, &MainWindow::showWritten);
    connect(m.mnuPrint, &QAction::triggered, paper, &PaperCommands::mnuPrint_Click);
    auto* exports = new ExportCommands(*p, *form_->plan, dialogs_, this);
    // The key must be the name of the first format in its export group, for that is what exportTo
    // looks up.
    exports->setQuestions("pdf", paper->pdfQuestions());
    connect(exports, &ExportCommands::fileWritten, this, &MainWindow::showWritten);
    for (const MainMenus::ExportEntry& entry : m.exportEntries) {
        // The formats are copied into the lambda, so the command does not depend on the menu's
        // list staying in place.
        connect(entry.action, &QAction::triggered, exports,
                [exports, formats = entry.formats] { exports->exportTo(formats); });
    }
    connect(m.mnuQuit, &QAction::triggered, this, &MainWindow::mnuQuit_Click);
    connect(m.mnuUndo, &QAction::triggered, p, &Project::undo);
    connect(m.mnuRedo, &QAction::triggered, p, &Project::redo);
    connect(m.mnuScalextricNinco, &QAction::triggered, p, &Project::toggleTrackSystem);
    for (QAction* a : m.systemEntries) {
        // Connected to triggered, not toggled: showSystem ticks these entries by program, which
        // must not switch the system again.
        connect(a, &QAction::triggered, p,
                [p, a] { p->showSystem(static_cast<SystemId>(a->data().toInt())); });
    }
    connect(m.mnuTrackSystems, &QAction::triggered, this, &MainWindow::mnuTrackSystems_Click);
    connect(m.mnuZoomToFit, &QAction::triggered, this, &MainWindow::mnuZoomToFit_Click);
    connect(m.mnuMirror, &QAction::triggered, p, &Project::mirrorTrack);
    connect(m.mnuInvert, &QAction::triggered, p, &Project::invertTrack);
    connect(m.mnuHeight, &QAction::triggered, this, &MainWindow::mnuHeight_Click);
    for (const MainMenus::ModifyAction& entry : m.modify) {
        const int target = entry.target;
        connect(entry.action, &QAction::triggered, this, [p, target] { p->modifyTrack(target); });
    }
    connect(m.mnuBackgroundSelect, &QAction::triggered, this,
            &MainWindow::mnuBackgroundSelect_Click);
    // A null image stands for no background; refreshSession then disables the entry that fits it
    // to the plan.
    connect(m.mnuBackgroundClear, &QAction::triggered, this,
            [p] { p->setBackgroundPicture(QImage()); });
    connect(m.mnuDrawArea, &QAction::triggered, this, &MainWindow::mnuDrawArea_Click);
    connect(m.mnuDriving, &QAction::triggered, this, &MainWindow::mnuDriving_Click);
    connect(m.mnuColors, &QAction::triggered, this, &MainWindow::mnuColors_Click);
    connect(m.mnuBackgroundFit, &QAction::triggered, this, &MainWindow::mnuBackgroundFit_Click);
    connect(m.mnuManual, &QAction::triggered, this, &MainWindow::mnuManual_Click);
    connect(m.mnuAbout, &QAction::triggered, this, &MainWindow::mnuAbout_Click);
    connect(m.mnuCloseTrack, &QAction::triggered, this, &MainWindow::mnuCloseTrack_Click);
    connect(m.mnuStats, &QAction::triggered, this, &MainWindow::mnuStats_Click);
    connect(m.mnuElevation, &QAction::triggered, this, &MainWindow::mnuElevation_Click);
    connect(m.mnuSuggest, &QAction::triggered, this, &MainWindow::mnuSuggest_Click);
    connect(m.mnuTrackStock, &QAction::triggered, this, &MainWindow::mnuTrackStock_Click);
}

// History alone refreshes the undo entries and the title's marker.
void MainWindow::refresh(Changes what, const DocumentChange& document) {
    const Changes editing = Change::Document | Change::Selection;
    // Worked out once, before tooltipUnitMode_ is brought up to date further down. Two later steps
    // need the answer, and asking again after the update would give false.
    const bool newUnits = (what & Change::View) && tooltipUnitMode_ != state_.session.view.unitMode;
    // A change of the selection alone, for example, renews the list, the editing state and the
    // plan, but leaves the title, the scroll bars and the tool tips as they are.
    if (what & editing) {
        refreshElementList(what, document);
    }
    if ((what & editing) || newUnits) {
        // The status names lengths in the view's units.
        refreshEditing();
    }
    if (what & Change::Session) {
        refreshSession();
    }
    if (what & Change::View) {
        refreshScrollBars();
        refreshViewControls();
    }
    if (what & (Change::Document | Change::Stock | Change::Settings)) {
        // New palettes repaint every piece button: only when a face changes.
        if (const auto withStock = pieceButtonsWithStock(state_.catalogue, state_.stock);
            withStock != stockFaces_) {
            stockFaces_ = withStock;
            controls_->pieces->setStockColours(withStock);
        }
    }
    if (newUnits || (what & Change::Catalogue)) {
        tooltipUnitMode_ = state_.session.view.unitMode;
        controls_->pieces->updateToolTips(state_.catalogue, state_.session.view);
    }
    if (what & (Change::History | Change::Session)) {
        // Runs after refreshSession, which puts the "[*]" into the title; Qt needs that
        // placeholder to show the marker.
        setWindowModified(project_->dataChanged());
        menus_->showHistory(project_->undoText(), project_->canUndo(), project_->redoText(),
                            project_->canRedo());
    }
    // The plan does not depend on the history, so a change of history alone causes no redraw. Any
    // other flag does.
    if (what & ~Changes(Change::History)) {
        redraw_Track();
    }
}

// Brings the list up to date by the cheapest way that is right: a full comparison when another
// track is shown or the whole document is new, a splice when only some codes changed, and
// otherwise just the current row and the two labels.
void MainWindow::refreshElementList(Changes what, const DocumentChange& document) {
    const Selection& s = state_.session.selection;
    QListWidget* list = controls_->lstTrack;
    // Removing rows and setting the current one would signal currentRowChanged, and lstTrack_Click
    // would send that to the project as a choice by the user.
    const QSignalBlocker block(list);
    // While "All" is chosen the list goes on showing the track chosen last.
    const int track = s.hasActiveTrack() ? s.activeTrack : std::max(listTrack_, 0);
    const bool changed = (what & Change::Document) && document.track(track);
    // A negative listTrack_ counts as track 0 above and differs from it here, so the first refresh
    // fills the list.
    if (track != listTrack_ || (changed && document.whole)) {
        listTrack_ = track;
        updateRows(*list, elementListRows(state_.document, track));
    } else if (changed) {
        // A splice is only right if the list shows this very track in its state before the change,
        // which the test above has made sure of for the track.
        spliceRows(*list, state_.document, track, *document.track(track));
    }
    const int row = s.cursor(track);
    // Set after the rows, since the cursor may point at a row that was only just inserted. A
    // cursor of -1 leaves no row current.
    list->setCurrentRow(row);
    QListWidgetItem* item = row >= 0 ? list->item(row) : nullptr;
    // Rows count from 0, so the number is 0 both for the first element and for none; the empty
    // type label tells the two apart.
    controls_->lblselected->setText(QString::fromStdString(numberText(item ? row : 0)));
    controls_->lblElType->setText(item ? item->text() : QString());
}

// Decides what can be edited from the selection and the active track. Document, selection and unit
// changes all lead here, because the status text at the end depends on each of them.
void MainWindow::refreshEditing() {
    const Selection& s = state_.session.selection;
    const bool editable = s.editable();
    // Comes first: it enables Delete along with the rest, and the line for an empty track below
    // must have the last word.
    interface_Setup(editable);
    if (editable) {
        // An empty track has last element -1, and there is nothing to delete.
        controls_->cmdDelete->setEnabled(state_.document.last(s.activeTrack) != -1);
        const int k = s.cursor(s.activeTrack);
        // While "All" is chosen the Modify Track entries keep their state.
        menus_->setModifyEnabled(k >= 0 ? std::string_view(state_.document.code(s.activeTrack, k))
                                        : std::string_view());
    }
    // Under "All" there is no one track for these to change.
    menus_->mnuMirror->setEnabled(editable);
    menus_->mnuInvert->setEnabled(editable);
    menus_->mnuHeight->setEnabled(editable && state_.document.last(s.activeTrack) >= 0);
    menus_->mnuModTrack->menuAction()->setEnabled(editable);
    // With "All" off, the active track is clamped into the valid range before it is used as an
    // index.
    QRadioButton* chosen = s.allTracks ? controls_->optAll
                                       : controls_->optTrack[static_cast<std::size_t>(
                                             std::clamp<int>(s.activeTrack, 0, trackCount - 1))];
    if (!chosen->isChecked()) {
        // Without the block, checking the button would signal toggled and select the track a
        // second time. A button losing its check may still signal, but its handler ignores that.
        const QSignalBlocker block(chosen);
        chosen->setChecked(true);
    }
    controls_->cmdInsert->setText(QString::fromStdString(insertButtonCaption(s)));
    const WalkOf walkOf = [this](int track) -> const LaidTrack& { return project_->walk(track); };
    status_->setText(QString::fromStdString(planStatusText(state_, project_->overlaps(), walkOf)));
    // The tests run from left to right: walk is asked only when there is one active track and it
    // holds an element. A track that closes already leaves the entry disabled.
    menus_->mnuCloseTrack->setEnabled(editable && state_.document.last(s.activeTrack) >= 0 &&
                                      !project_->walk(s.activeTrack).closure.closes());
}

// Updates everything that hangs on the session: background, numbers, shown system and title. It
// does not touch the list or the scroll bars.
void MainWindow::refreshSession() {
    const Session& session = state_.session;
    // The surface is not handed the picture here. drawPlan sees the mark at the next drawing,
    // passes on picture and placement, and clears it.
    backgroundChanged_ = true;
    menus_->mnuBackgroundFit->setEnabled(!project_->backgroundPicture().isNull());
    if (controls_->chkNumbers->isChecked() != session.numbersShown) {
        // Checking the box by program would otherwise call setNumbersShown as if the user had
        // clicked.
        const QSignalBlocker block(controls_->chkNumbers);
        controls_->chkNumbers->setChecked(session.numbersShown);
    }
    controls_->pieces->showSystem(session.shownSystem);
    menus_->showSystem(state_.catalogue, session.shownSystem, project_->toggledSystem());
    // The marker shows while changes are unsaved.
    setWindowTitle(QString::fromStdString(session.caption()) + QStringLiteral("[*]"));
}

void MainWindow::refreshViewControls() {
    controls_->cmdZoomIn->setEnabled(canZoomIn(state_.session.view));
    controls_->cmdZoomOut->setEnabled(canZoomOut(state_.session.view));
}

// Copies both scroll models into the bars. Blocked signals keep a programmed value from returning
// to the project as a scroll.
void MainWindow::refreshScrollBars() {
    const ViewState& v = state_.session.view;
    for (auto [bar, model] : {std::pair{form_->hMov, &v.hMov}, std::pair{form_->vMov, &v.vMov}}) {
        const QSignalBlocker block(bar);
        // The range goes before the value, since a bar cuts its value to the range in force.
        // Moving from 0..10 to 0..20 with value 15, setting the value first would leave it at 10.
        bar->setRange(model->minimum, model->maximum);
        bar->setSingleStep(model->smallChange);
        bar->setPageStep(model->largeChange);
        bar->setValue(model->value);
    }
}

void MainWindow::redraw_Track() {
    form_->plan->redrawLater();
}

// Called by the plan widget with its surface; returns the rectangle that the redraw reports as
// changed. A new background is handed over first, so that the same drawing already shows it.
QRect MainWindow::drawPlan(RasterSurface& surface) {
    if (backgroundChanged_) {
        surface.setBackgroundPicture(project_->backgroundPicture());
        surface.setBackgroundPlacement(project_->backgroundPlacement());
        backgroundChanged_ = false;
    }
    const bool preview =
        (closePanel_ && closePanel_->isVisible()) || (suggestPanel_ && suggestPanel_->isVisible());
    // The callback draws the overlap marks first and the panels' previews after them. The last
    // argument is true only while neither panel is visible; a panel asks for its own redraws
    // through previewChanged.
    return planRedraw_
        .draw(
            state_, project_->revision(), surface,
            [this](Surface& s) {
                drawOverlapMarks(project_->overlapOutlines(), s, overlapMarkColor(state_.colors));
                if (closePanel_) {
                    closePanel_->drawPreview(s);
                }
                if (suggestPanel_) {
                    suggestPanel_->drawPreview(s);
                }
            },
            !preview)
        .changed;
}

// Sets the controls that act on one active track. refreshEditing then switches Delete off again if
// that track is empty.
void MainWindow::interface_Setup(bool enabled) {
    controls_->cmdDelete->setEnabled(enabled);
    controls_->cmdInsert->setEnabled(enabled);
    controls_->pieces->setButtonsEnabled(enabled);
}

// While the button is held its caption gives way to the number of free pieces; cmdElement_MouseUp
// puts the caption back. The index is the piece's catalogue row, and the tag carries the code used
// for counting and adding.
void MainWindow::cmdElement_MouseDown(int index) {
    PieceButton* b = controls_->pieces->button(index);
    // The same count as the see-remaining button: below zero when more are placed than owned.
    b->setText(QString::fromStdString(numberText(
        freeForButton(state_.catalogue, project_->availability(), b->tag().toStdString()))));
}

// The caption is restored in either case, and before anything else, so that a message box about a
// full track does not leave the number standing on the button. add tells whether the release
// should also place the piece.
void MainWindow::cmdElement_MouseUp(int index, bool add) {
    PieceButton* b = controls_->pieces->button(index);
    b->setText(QString::fromStdString(state_.catalogue.entry(index).captions.button));
    if (!add) {
        return;
    }
    // Only a full track is reported; any other result passes without a message.
    const AddResult result = project_->addPiece(b->tag().toStdString());
    if (result == AddResult::TrackFull) {
        warn(QStringLiteral("Track is full: %1 pieces.").arg(maxElements));
    }
}

// Runs when the current row changes by mouse or keyboard. refreshElementList blocks the list's
// signals, so a row set there does not come back to this method.
void MainWindow::lstTrack_Click(int row) {
    const Selection& s = state_.session.selection;
    if (!s.editable()) {
        // With "All" chosen a click selects nothing: the list keeps showing
        // its track's current element.
        refreshElementList({}, {});
        return;
    }
    project_->selectElement(row);
}

// The click is turned from pixels into a plan point with the picture's present size and view,
// since picking works in plan coordinates. A click that hits nothing leaves the selection as it
// is.
void MainWindow::picCircuit_MouseDown(QPointF pixel) {
    const QSize size = form_->plan->pictureSize();
    const Session& session = state_.session;
    const PlanPoint p =
        planPointAt(session.view, pixel.x(), pixel.y(), size.width(), size.height());
    const PickResult r =
        pickElement(state_.catalogue, state_.document, session.selection, p.x, p.y);
    if (r.picked) {
        project_->pickElement(r.element);
    }
}

void MainWindow::picCircuit_Wheel(int notches, QPointF pixel) {
    // The plan point under the pointer stays under it.
    const QSize size = form_->plan->pictureSize();
    const PlanPoint p =
        planPointAt(state_.session.view, pixel.x(), pixel.y(), size.width(), size.height());
    // Each step reads the view again, because the zoom before has changed it. With 3 notches and
    // one step left, the view zooms once and the rest is dropped; what remains is positive, so the
    // second loop does not run.
    for (; notches > 0 && canZoomIn(state_.session.view); --notches) {
        project_->zoomInAt(p.x, p.y);
    }
    for (; notches < 0 && canZoomOut(state_.session.view); ++notches) {
        project_->zoomOutAt(p.x, p.y);
    }
}

// Returns true only when a file was written. quitProgram relies on this to keep the window open
// after a cancelled or failed save. A circuit that already has a file is written there without the
// overwrite question.
bool MainWindow::mnuCircuitSave_Click() {
    if (state_.session.filePath.empty()) {
        return mnuCircuitSaveAs_Click();
    }
    return writeCircuitFile(state_.session.filePath);
}

// Cancelling the file dialog ends without a message, while refusing to overwrite is followed by a
// notice that nothing was saved. Both return false.
bool MainWindow::mnuCircuitSaveAs_Click() {
    const FileRequest request{FileDialogKind::Save, saveFilter(state_.document),
                              state_.session.paths.workingDir, state_.session.fileTitle(),
                              saveCircuitTitle};
    const std::optional<std::string> path = dialogs_.chooseFile(request);
    if (!path || path->empty()) {
        return false;
    }
    if (QFileInfo::exists(QString::fromStdString(*path)) &&
        dialogs_.message(programName, overwriteQuestion, MessageIcon::Question,
                         MessageButtons::YesNo) != Answer::Yes) {
        dialogs_.message(programName, notSavedMessage, MessageIcon::Information,
                         MessageButtons::Ok);
        return false;
    }
    return writeCircuitFile(*path);
}

// The last step of both Save and Save As. The question arises only if the circuit holds something
// the chosen kind of file would lose; otherwise the path is used as given.
bool MainWindow::writeCircuitFile(const std::string& path) {
    std::string target = path;
    if (const std::string loses = trackFileLosesText(state_.document);
        !loses.empty() && !isCircuitFilePath(path)) {
        // A track file would lose part of the circuit: say what, and offer
        // the circuit file beside it.
        const QFileInfo file(QString::fromStdString(path));
        // Only the last extension is replaced: "club.v2.xyz" becomes "club.v2." followed by the
        // circuit suffix, in the same folder.
        const std::string instead = (file.dir().filePath(file.completeBaseName()) +
                                     QLatin1Char('.') + QLatin1String(circuitFileSuffix.data()))
                                        .toStdString();
        const std::string name = file.fileName().toStdString();
        const std::string question =
            name + ": " + loses + ". Save the circuit as " + fileNameOf(instead) +
            " instead, Pellorin's own circuit file, which keeps them? No saves " + name +
            " without them.";
        switch (dialogs_.message(programName, question, MessageIcon::Exclamation,
                                 MessageButtons::YesNoCancel)) {
        case Answer::Yes:
            // The replacement is a different file from the one the user chose, so an existing file
            // of that name needs a question of its own.
            if (QFileInfo::exists(QString::fromStdString(instead)) &&
                dialogs_.message(programName, overwriteQuestion, MessageIcon::Question,
                                 MessageButtons::YesNo) != Answer::Yes) {
                dialogs_.message(programName, notSavedMessage, MessageIcon::Information,
                                 MessageButtons::Ok);
                return false;
            }
            target = instead;
            break;
        case Answer::No:
            break;
        // Cancel and any answer other than Yes or No end here with nothing written.
        default:
            dialogs_.message(programName, notSavedMessage, MessageIcon::Information,
                             MessageButtons::Ok);
            return false;
        }
    }
    if (const FileResult saved = project_->save(target); !saved.ok()) {
        warn(QString::fromStdString(saved.message));
        return false;
    }
    recordWorkingDir();
    // Takes the path from the session after the save, not from the argument, as the target may
    // have been changed above.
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
    const FileRequest request{FileDialogKind::Open, loadFilter, state_.session.paths.workingDir, "",
                              loadCircuitTitle};
    const std::optional<std::string> path = dialogs_.chooseFile(request);
    if (!path || path->empty()) {
        return;
    }
    loadCircuitFile(*path);
}

// Follows the same order as loading: first leave to replace the layout, then the file. An import
// does not enter the recent list, and its notes about what was left out are shown in a single box.
void MainWindow::mnuImport_Click() {
    if (!loadMayReplace()) {
        return;
    }
    const FileRequest request{FileDialogKind::Open, importFilter,
                              state_.session.paths.workingDir, "", importTitle};
    const std::optional<std::string> path = dialogs_.chooseFile(request);
    if (!path || path->empty()) {
        return;
    }
    std::vector<std::string> notes;
    if (const FileResult imported = project_->importLayout(*path, notes); !imported.ok()) {
        warn(QString::fromStdString(imported.message));
        return;
    }
    recordWorkingDir();
    const QString name = QFileInfo(QString::fromStdString(*path)).fileName();
    showWritten(QStringLiteral("Imported %1").arg(name));
    if (notes.empty()) {
        return;
    }
    QStringList shown;
    // Caps the list so that a file with many problems does not fill the screen. With 3 notes
    // beyond the limit, the last line reads "... and 3 more."
    for (std::size_t k = 0; k < notes.size() && k < static_cast<std::size_t>(importNotesShown);
         ++k) {
        shown << QString::fromStdString(notes[k]);
    }
    if (notes.size() > static_cast<std::size_t>(importNotesShown)) {
        shown << QStringLiteral("... and %1 more.").arg(notes.size() - importNotesShown);
    }
    warn(QStringLiteral("Not all of %1 was imported:\n").arg(name) + shown.join('\n'));
}

// The way in for recent files and dropped files, which bring a path and need no file dialog. False
// means that the user declined or that the file was refused.
bool MainWindow::openCircuit(const std::string& path) {
    return loadMayReplace() && loadCircuitFile(path);
}

// True without a box when nothing would be lost. Otherwise only Ok allows the load; Cancel or a
// closed box counts as no.
bool MainWindow::loadMayReplace() {
    return !loadNeedsQuestion(state_.document, project_->dataChanged()) ||
           dialogs_.message(programName, loadQuestion, MessageIcon::Question,
                            MessageButtons::OkCancel) == Answer::Ok;
}

// Asks nothing itself, so callers must go through loadMayReplace first. A file that was read
// counts as loaded even if warnings about its codes or passes follow.
bool MainWindow::loadCircuitFile(const std::string& path) {
    if (const FileResult loaded = project_->load(path); !loaded.ok()) {
        warn(QString::fromStdString(loaded.message));
        return false;
    }
    recordWorkingDir();
    recent_->add(state_.session.filePath);
    // The file keeps codes this program cannot draw; say why the track looks open.
    const std::string fileName = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    if (const std::string m =
            unknownCodesMessage(fileName, unknownCodes(state_.catalogue, state_.document));
        !m.empty()) {
        warn(QString::fromStdString(m));
    }
    if (const std::string m =
            strayPassesMessage(fileName, passProblems(state_.catalogue, state_.document));
        !m.empty()) {
        warn(QString::fromStdString(m));
    }
    return true;
}

// Works on a copy of the view and hands it over whole, so that the view is changed by the project
// alone.
void MainWindow::mnuZoomToFit_Click() {
    ViewState view = state_.session.view;
    fitView(view, layoutBounds(state_.catalogue, state_.document));
    project_->setView(view);
}

// The settings file remembers the folder of the last track file.
void MainWindow::recordWorkingDir() {
    if (const FileResult stored = storeWorkingDir(state_.session.paths);
        !stored.ok() && !workingDirUnsaved_) {
        // One warning is enough: once set, the mark stays, and later failures to store the folder
        // pass in silence.
        workingDirUnsaved_ = true;
        warn(QString::fromStdString(stored.message));
    }
}

// Returns true when the program may end. It is reached from the Quit entry and from closing the
// window, and passes through three stages: all questions, then the saves, then the closing of what
// is open.
bool MainWindow::quitProgram() {
    if (ending_) {
        // Quit runs this method and then calls close, whose event leads here a second time. The
        // questions must not be asked twice.
        return true;
    }
    // Every question comes before anything is saved or closed, so that a
    // Cancel in any of them leaves everything open as it was.
    const Answer looseTrack = stock_ ? stock_->askAboutEdits() : Answer::Discard;
    if (looseTrack == Answer::Cancel) {
        return false;
    }
    // Yes means the changes may be discarded, which is also the start value when no question is
    // needed; No means save first.
    Answer tracks = Answer::Yes;
    if (quitNeedsQuestion(state_.document, project_->dataChanged())) {
        tracks = dialogs_.message(programName, discardQuestion, MessageIcon::Question,
                                  MessageButtons::YesNoCancel);
        if (tracks == Answer::Cancel) {
            return false;
        }
    }
    // Only a save that was written ends the program: a refused, cancelled or
    // failed one keeps the work open rather than losing it.
    if ((looseTrack == Answer::Save && !stock_->cmdSaveTrackStock_Click()) ||
        (tracks == Answer::No && !mnuCircuitSave_Click())) {
        // The loose track is saved before the circuit, and if its save fails the circuit's is not
        // tried. ending_ is still false here, so the next attempt asks again.
        return false;
    }
    // Nothing else is written at the end but the window's place beside the
    // recent list.
    ending_ = true;
    if (stock_) {
        stock_->done(QDialog::Rejected); // its question has been answered
    }
    // The geometry is taken while the window is still open, and placeWindow restores it at the
    // next start.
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

// Ignoring the event keeps the window open, so a Cancel has the same effect here as in the Quit
// entry.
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
    // A cancelled dialog or an unreadable picture leaves the present background in place.
    if (const auto path = dialogs_.chooseFile(request); path && !path->empty()) {
        const QString file = QString::fromStdString(*path);
        if (const PictureRead read = readPicture(file); read.picture) {
            project_->setBackgroundPicture(*read.picture);
        } else {
            warn(read.message);
        }
    }
}

// Both settings dialogs are modal and change the state through the project.
void MainWindow::mnuDrawArea_Click() {
    DrawAreaDialog dialog(*project_, dialogs_, this);
    dialog.exec();
}

void MainWindow::mnuColors_Click() {
    ColorDialog dialog(*project_, dialogs_, this);
    dialog.exec();
}

void MainWindow::mnuDriving_Click() {
    DrivingDialog dialog(*project_, dialogs_, this);
    dialog.exec();
}

void MainWindow::mnuTrackSystems_Click() {
    TrackSystemsWindow dialog(*project_, dialogs_, this);
    dialog.exec();
}

// The same view serves for proposing the values and for reading them back, so that the numbers
// typed are taken in the units shown. Input that cannot be read gives a message and changes
// nothing.
void MainWindow::mnuBackgroundFit_Click() {
    const ViewState& view = state_.session.view;
    const auto texts = dialogs_.askValues(fitToPlanRequest(project_->backgroundPlacement(), view));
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

// Checks again what refreshEditing uses to enable the entry, because the code below needs an
// active track with at least one element.
void MainWindow::mnuHeight_Click() {
    const Selection& s = state_.session.selection;
    if (!s.editable() || state_.document.last(s.activeTrack) < 0) {
        return;
    }
    const int t = s.activeTrack;
    // Without a current element the request starts from the last one of the track.
    const int k = s.cursor(t) >= 0 ? s.cursor(t) : state_.document.last(t);
    const ViewState& view = state_.session.view;
    const auto texts = dialogs_.askValues(heightRequest(state_.document, t, k, view));
    if (!texts) {
        return;
    }
    const HeightInput input = readHeightValues(*texts, state_.document, t, view);
    if (!input.error.empty()) {
        warn(QString::fromStdString(input.error));
        return;
    }
    project_->setHeights(input.first, input.last, input.from, input.to);
}

// The manual is looked for in several places derived from the working folder and the program's
// folder. Whether it could be opened is known only later, so the lambda keeps a copy of the path
// for its message.
void MainWindow::mnuManual_Click() {
    const QString workingDir = QString::fromStdString(state_.session.paths.workingDir);
    const QString manual =
        findManual(manualPlaces(workingDir, QCoreApplication::applicationDirPath()));
    if (manual.isEmpty()) {
        warn(manualMissingMessage(workingDir));
    } else {
        openManual(manual, [this, manual](bool opened) {
            if (!opened) {
                warn(QStringLiteral("No program could open the manual %1.").arg(manual));
            }
        });
    }
}

// The panel is created at the first call and then used again. The pointer is set before docking,
// since dockBesidePlan compares against it to tell the two panels apart.
void MainWindow::mnuCloseTrack_Click() {
    if (!closePanel_) {
        closePanel_ = new ClosePanel(*project_, this);
        connect(closePanel_, &ClosePanel::previewChanged, this, &MainWindow::redraw_Track);
        dockBesidePlan(closePanel_);
    }
    showPanel(closePanel_);
}

void MainWindow::mnuSuggest_Click() {
    if (!suggestPanel_) {
        suggestPanel_ = new SuggestPanel(*project_, dialogs_, this);
        connect(suggestPanel_, &SuggestPanel::previewChanged, this, &MainWindow::redraw_Track);
        dockBesidePlan(suggestPanel_);
    }
    showPanel(suggestPanel_);
}

void MainWindow::dockBesidePlan(SidePanel* panel) {
    // The plan stands on the left of the form, so the panels stand beside it
    // there; two of them share the place as tabs.
    SidePanel* other = panel == closePanel_ ? static_cast<SidePanel*>(suggestPanel_.data())
                                            : static_cast<SidePanel*>(closePanel_.data());
    // Tabs are used only if the other panel stands docked on the left. If it floats or was moved
    // to another side, this one gets the left area to itself.
    if (other != nullptr && !other->isFloating() &&
        dockWidgetArea(other) == Qt::LeftDockWidgetArea) {
        tabifyDockWidget(other, panel);
    } else {
        addDockWidget(Qt::LeftDockWidgetArea, panel);
    }
    // Once the show or the hide has settled: a tab changing hides one panel
    // before it shows the other.
    for (auto changed : {&QDockWidget::visibilityChanged, &QDockWidget::topLevelChanged}) {
        connect(panel, changed, this, [this] {
            QMetaObject::invokeMethod(this, &MainWindow::fitPanels, Qt::QueuedConnection);
        });
    }
}

// Raising brings the panel to the front if it is a tab behind the other; a floating one is a
// window of its own and is activated as well.
void MainWindow::showPanel(SidePanel* panel) {
    panel->show();
    panel->raise();
    if (panel->isFloating()) {
        panel->activateWindow();
    }
    fitPanels();
}

void MainWindow::fitPanels() {
    // The form keeps its size, so a docked panel widens the window rather
    // than narrowing the plan, and the window narrows again once none is.
    int wanted = 0;
    for (SidePanel* panel : {static_cast<SidePanel*>(closePanel_.data()),
                             static_cast<SidePanel*>(suggestPanel_.data())}) {
        if (panel != nullptr && panel->isVisible() && !panel->isFloating()) {
            // The larger width counts rather than the sum, since panels sharing the place as tabs
            // need it only once.
            wanted = std::max(wanted, panel->openingWidth());
        }
    }
    // Such a window cannot be widened, and its width is not to be reduced later either, so the
    // amount added before is forgotten.
    if (isMaximized() || isFullScreen()) {
        panelsWidened_ = 0;
        return;
    }
    // panelsWidened_ holds the pixels added, and 0 means none. A window 900 wide with a panel of
    // 300 grows to 1200; a second panel finds the value set and adds nothing, and when both are
    // gone the window returns to 900. Repeated calls therefore do not add up.
    if (wanted > 0 && panelsWidened_ == 0) {
        panelsWidened_ = wanted;
        resize(width() + wanted, height());
        for (SidePanel* panel : {static_cast<SidePanel*>(closePanel_.data()),
                                 static_cast<SidePanel*>(suggestPanel_.data())}) {
            if (panel != nullptr && !panel->isFloating()) {
                resizeDocks({panel}, {wanted}, Qt::Horizontal);
            }
        }
        if (const QScreen* shown = screen()) {
            const QRect area = shown->availableGeometry();
            const int over = frameGeometry().right() - area.right();
            // If the widened window reaches 50 pixels past the right of the screen, it moves 50 to
            // the left, but not beyond the screen's left edge.
            if (over > 0) {
                move(std::max(area.left(), x() - over), y());
            }
        }
    } else if (wanted == 0 && panelsWidened_ > 0) {
        // Takes off exactly what was added, so a resize made by the user in between is kept.
        resize(width() - std::exchange(panelsWidened_, 0), height());
    }
}

void MainWindow::openManual(const QString& file, std::function<void(bool opened)> outcome) {
    openInBrowser(file, this, std::move(outcome));
}

// At most one About window stands open: a second call brings the present one to the front.
void MainWindow::mnuAbout_Click() {
    project_->setAboutFromMenu();
    if (!about_) {
        about_ = new AboutWindow(true, this);
        // The window deletes itself when closed, so about_ has to become null by then for the next
        // call to create a new one.
        about_->setAttribute(Qt::WA_DeleteOnClose);
        QRect frame = about_->frameGeometry();
        frame.moveCenter(frameGeometry().center());
        about_->move(frame.topLeft());
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MainWindow::mnuElevation_Click() {
    ElevationWindow window(state_, this);
    window.exec();
}

void MainWindow::mnuStats_Click() {
    StatsWindow stats(state_, dialogs_, this);
    // Connected before the window is shown, because files are written while showModal is still
    // running.
    connect(&stats, &StatsWindow::fileWritten, this, &MainWindow::showWritten);
    stats.showModal();
}

// Unlike the settings dialogs it stays open beside the main window. Edits may therefore be pending
// at the end, which is why quitProgram asks this window first.
void MainWindow::mnuTrackStock_Click() {
    if (!stock_) {
        stock_ = new StockWindow(*project_, dialogs_, this);
        stock_->setAttribute(Qt::WA_DeleteOnClose);
    }
    stock_->show();
    stock_->raise();
    stock_->activateWindow();
}

// The availability is fetched once, so all buttons show counts from the same state.
void MainWindow::cmdSeeRemaining_MouseDown() {
    const Availability shown = project_->availability();
    for (PieceButton* b : controls_->pieces->buttons()) {
        b->setText(QString::fromStdString(
            numberText(freeForButton(state_.catalogue, shown, b->tag().toStdString()))));
    }
}

// Takes the captions from the catalogue by each button's index, so the count shown before need not
// be remembered.
void MainWindow::cmdSeeRemaining_MouseUp() {
    for (PieceButton* b : controls_->pieces->buttons()) {
        b->setText(QString::fromStdString(state_.catalogue.entry(b->index()).captions.button));
    }
}

void MainWindow::showWritten(const QString& message) {
    // A temporary message: the closure status comes back when it goes.
    statusBar()->showMessage(message, writtenMessageMs);
}

void MainWindow::warn(const QString& text) {
    dialogs_.message(programName, text.toStdString(), MessageIcon::Exclamation, MessageButtons::Ok);
}

} // namespace pellorin::ui
