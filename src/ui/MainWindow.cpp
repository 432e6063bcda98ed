#include "ui/MainWindow.h"

#include "drawing/NullSurface.h"
#include "drawing/raster/RasterSurface.h"
#include "drawing/redraw/Redraw.h"
#include "layout/Availability.h"
#include "layout/TrackEditing.h"
#include "storage/SettingsStartup.h"
#include "storage/TrackFile.h"
#include "ui/AboutWindow.h"
#include "ui/BackgroundPicture.h"
#include "ui/BrowserLauncher.h"
#include "ui/ClosureStatus.h"
#include "ui/ControlPanel.h"
#include "ui/MainForm.h"
#include "ui/PieceButton.h"
#include "ui/PieceButtonPanel.h"
#include "ui/PlanWidget.h"
#include "ui/ProjectQuestions.h"
#include "ui/TrackFileQuestions.h"
#include "view/Picking.h"
#include "view/ViewControl.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>

namespace pellorin::ui {

// Collects the redraws asked for while it lives into one at its end.
class MainWindow::RedrawHold {
public:
    explicit RedrawHold(MainWindow& w) : w_(w) { ++w_.redrawHolds_; }
    ~RedrawHold() {
        if (--w_.redrawHolds_ == 0 && w_.redrawPending_) {
            w_.redraw_Track();
        }
    }
    RedrawHold(const RedrawHold&) = delete;
    RedrawHold& operator=(const RedrawHold&) = delete;

private:
    MainWindow& w_;
};

namespace {

// The zoom stops at a window this wide.
constexpr float smallestZoomInWidth = 20.0F;

QFont formFont() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    return f;
}

} // namespace

MainWindow::MainWindow(State& state, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), state_(state), dialogs_(dialogs) {
    setObjectName(QStringLiteral("frmPellorin"));
    // The catalogue comes first: the piece buttons take their codes from it.
    buildPieceTable(state_.catalogue);
    form_ = new MainForm(state_.catalogue, this);
    form_->setFont(formFont());
    // Frames with their caption on the top line, the controls inside.
    form_->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
    controls_ = form_->controls;
    setCentralWidget(form_);
    menus_ = std::make_unique<MainMenus>(menuBar());
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblClosure"));
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(true);
    connectControls();
    connectMenus();
    initialise();
    resize(sizeHint());
}

MainWindow::~MainWindow() = default;

RasterSurface& MainWindow::surface() {
    return form_->plan->surface();
}

void MainWindow::initialise() {
    RedrawHold hold(*this);
    // The geometry constants are fixed at compile time and the catalogue is
    // built; the settings come next, then everything that uses them.
    for (const std::string& message : startupSettings(state_)) {
        warn(QString::fromStdString(message));
    }
    surface().setBackgroundColor(state_.colors.colorBackground);
    for (int i = 0; i < state_.catalogue.pieceCount; ++i) {
        state_.catalogue.entry(i).usedCount = 0;
    }
    state_.window.nincoButtonsShown = false;
    showTrackSystem();
    controls_->pieces->setStockColours(pieceButtonsWithStock(state_.catalogue));
    menus_->setModifyEnabled({});
    setupScrollBars(state_.view);
    syncScrollBars();
    initialiseTracks(state_);
    controls_->optTrack[0]->setChecked(true); // runs the selection of Track 1
    state_.layout.dataChanged = false;
}

void MainWindow::connectControls() {
    ControlPanel* c = controls_;
    connect(c->pieces, &PieceButtonPanel::mouseDown, this, &MainWindow::cmdElement_MouseDown);
    connect(c->pieces, &PieceButtonPanel::mouseUp, this, &MainWindow::cmdElement_MouseUp);
    connect(c->cmdDelete, &QPushButton::clicked, this, &MainWindow::cmdDelete_Click);
    c->cmdDelete->setShortcut(QKeySequence::Delete);
    connect(c->cmdInsert, &QPushButton::clicked, this, &MainWindow::cmdInsert_Click);
    connect(c->lstTrack, &QListWidget::currentRowChanged, this, &MainWindow::lstTrack_Click);
    for (std::size_t t = 0; t < c->optTrack.size(); ++t) {
        connect(c->optTrack[t], &QRadioButton::toggled, this, [this, t](bool on) {
            if (on) {
                optTrack_Click(static_cast<int>(t));
            }
        });
    }
    connect(c->optAll, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            optAll_Click();
        }
    });
    for (std::size_t m = 0; m < c->move.size(); ++m) {
        connect(c->move[m], &QPushButton::clicked, this,
                [this, m] { moveClicked(static_cast<Move>(m)); });
    }
    connect(c->cmdRotLeft, &QPushButton::clicked, this, &MainWindow::cmdRotLeft_Click);
    connect(c->cmdRotRight, &QPushButton::clicked, this, &MainWindow::cmdRotRight_Click);
    connect(c->cmdZoomIn, &QPushButton::clicked, this, &MainWindow::cmdZoomIn_Click);
    connect(c->cmdZoomOut, &QPushButton::clicked, this, &MainWindow::cmdZoomOut_Click);
    connect(c->cmdRefresh, &QPushButton::clicked, this, &MainWindow::redraw_Track);
    connect(c->chkNumbers, &QCheckBox::toggled, this, &MainWindow::chkNumbers_Click);
    connect(form_->hMov, &QScrollBar::valueChanged, this, &MainWindow::hMov_Change);
    connect(form_->vMov, &QScrollBar::valueChanged, this, &MainWindow::vMov_Change);
    connect(form_->plan, &PlanWidget::pressed, this, &MainWindow::picCircuit_MouseDown);
    connect(form_->plan, &PlanWidget::wheelTurned, this, &MainWindow::picCircuit_Wheel);
    connect(form_->plan, &PlanWidget::surfaceResized, this, &MainWindow::redraw_Track);
    // Showing the free stock on every button comes with the loose track.
    form_->cmdSeeRemaining->setEnabled(false);
}

void MainWindow::connectMenus() {
    MainMenus& m = *menus_;
    connect(m.mnuCircuitLoad, &QAction::triggered, this, &MainWindow::mnuCircuitLoad_Click);
    connect(m.mnuCircuitSave, &QAction::triggered, this, &MainWindow::mnuCircuitSave_Click);
    connect(m.mnuCircuitReinit, &QAction::triggered, this, &MainWindow::mnuCircuitReinit_Click);
    connect(m.mnuQuit, &QAction::triggered, this, &MainWindow::mnuQuit_Click);
    connect(m.mnuScalextricNinco, &QAction::triggered, this, &MainWindow::mnuScalextricNinco_Click);
    connect(m.mnuMirror, &QAction::triggered, this, &MainWindow::mnuMirror_Click);
    connect(m.mnuInvert, &QAction::triggered, this, &MainWindow::mnuInvert_Click);
    for (const ModifyEntryInfo& info : modifyEntries()) {
        const ModifyEntry e = info.entry;
        connect(m.modify[static_cast<std::size_t>(e)], &QAction::triggered, this,
                [this, e] { mnuModify_Click(e); });
    }
    connect(m.mnuBackgroundSelect, &QAction::triggered, this,
            &MainWindow::mnuBackgroundSelect_Click);
    connect(m.mnuBackgroundClear, &QAction::triggered, this, &MainWindow::mnuBackgroundClear_Click);
    connect(m.mnuManual, &QAction::triggered, this, &MainWindow::mnuManual_Click);
    connect(m.mnuAbout, &QAction::triggered, this, &MainWindow::mnuAbout_Click);
}

void MainWindow::redraw_Track() {
    if (redrawHolds_ > 0) {
        redrawPending_ = true;
        return;
    }
    redrawPending_ = false;
    const RedrawResult r = pellorin::redraw_Track(state_, surface());
    if (r.controlsUpdated) {
        if (r.modifyTrackEnabled) {
            menus_->setModifyEnabled(*r.modifyTrackEnabled);
        }
        selectListRow(r.selectedRow);
        controls_->pieces->setStockColours(r.pieceButtonsWithStock);
        controls_->cmdDelete->setEnabled(r.deleteEnabled);
    }
    if (tooltipUnitMode_ != state_.view.unitMode) {
        tooltipUnitMode_ = state_.view.unitMode;
        controls_->pieces->updateToolTips(state_.catalogue, state_.view);
    }
    setWindowTitle(QString::fromStdString(state_.window.caption));
    updateStatus();
    form_->plan->update();
}

void MainWindow::interface_Setup(bool enabled) {
    controls_->cmdDelete->setEnabled(enabled);
    controls_->cmdInsert->setEnabled(enabled);
    controls_->pieces->setButtonsEnabled(enabled);
}

void MainWindow::refillElementList() {
    QListWidget* list = controls_->lstTrack;
    const QSignalBlocker block(list);
    list->clear();
    listTrack_ = state_.layout.hasActiveTrack() ? state_.layout.activeTrack : listTrack_;
    for (const std::string& code : elementListRows(state_, listTrack_)) {
        list->addItem(QString::fromStdString(code));
    }
}

void MainWindow::resetProject() {
    RedrawHold hold(*this);
    const bool trackOneChosen = controls_->optTrack[0]->isChecked();
    pellorin::resetProject(state_);
    showReplacedLayout(trackOneChosen);
}

void MainWindow::showReplacedLayout(bool trackOneChosen) {
    RedrawHold hold(*this);
    menus_->setModifyEnabled({});
    controls_->pieces->setStockColours(pieceButtonsWithStock(state_.catalogue));
    listTrack_ = 0;
    refillElementList();
    showCurrentElement(-1);
    if (!trackOneChosen) {
        controls_->optTrack[0]->setChecked(true);
    }
    controls_->cmdInsert->setText(QString::fromStdString(insertButtonCaption(state_)));
    // The new window may be wider than the one the zoom stopped at.
    controls_->cmdZoomIn->setEnabled(state_.view.width() > smallestZoomInWidth);
    setWindowTitle(QString::fromStdString(state_.window.caption));
    syncScrollBars();
    redraw_Track();
}

void MainWindow::syncScrollBars() {
    RedrawHold hold(*this);
    auto apply = [this](QScrollBar* bar, const ScrollBarState& model,
                        void (MainWindow::*change)(int)) {
        const int before = bar->value();
        {
            const QSignalBlocker block(bar);
            bar->setRange(model.minimum, model.maximum);
            bar->setSingleStep(model.smallChange);
            bar->setPageStep(model.largeChange);
            bar->setValue(model.value);
        }
        if (bar->value() != before) {
            (this->*change)(bar->value());
        }
    };
    apply(form_->hMov, state_.view.hMov, &MainWindow::hMov_Change);
    apply(form_->vMov, state_.view.vMov, &MainWindow::vMov_Change);
}

void MainWindow::applyScrollSteps() {
    for (auto [bar, model] :
         {std::pair{form_->hMov, &state_.view.hMov}, std::pair{form_->vMov, &state_.view.vMov}}) {
        const QSignalBlocker block(bar);
        bar->setSingleStep(model->smallChange);
        bar->setPageStep(model->largeChange);
    }
}

void MainWindow::cmdElement_MouseDown(int index) {
    PieceButton* b = controls_->pieces->button(index);
    b->setText(QString::number(remainingForButton(state_.catalogue, b->tag().toStdString())));
}

void MainWindow::cmdElement_MouseUp(int index) {
    PieceButton* b = controls_->pieces->button(index);
    const std::string tag = b->tag().toStdString();
    const int a = state_.layout.activeTrack;
    const bool insert = state_.layout.insertMode;
    const AddResult result = addPiece(state_, tag);
    switch (result) {
    case AddResult::Added:
        if (insert) {
            refillElementList();
            controls_->lblselected->setText(QString::number(state_.layout.cursor(a)));
        } else {
            const QSignalBlocker block(controls_->lstTrack);
            controls_->lstTrack->addItem(b->tag());
        }
        redraw_Track();
        break;
    case AddResult::TrackFull:
        warn(QStringLiteral("Track is full: %1 pieces.").arg(maxElements));
        break;
    case AddResult::NoActiveTrack:
        break;
    }
    b->setText(QString::fromStdString(buttonCaption(tag)));

    // The conversion piece after a Ninco piece leads back to Scalextric.
    const LayoutState& l = state_.layout;
    if (result == AddResult::Added && tag == "N10110" && l.last(a) > 0 &&
        l.code(a, l.last(a) - 1).starts_with('N')) {
        mnuScalextricNinco_Click();
    }
}

void MainWindow::cmdDelete_Click() {
    const LayoutState& l = state_.layout;
    if (!l.hasActiveTrack()) {
        return;
    }
    const int k = l.cursor(l.activeTrack);
    if (!deleteElement(state_)) {
        return;
    }
    {
        const QSignalBlocker block(controls_->lstTrack);
        delete controls_->lstTrack->takeItem(k);
    }
    redraw_Track();
}

void MainWindow::cmdInsert_Click() {
    controls_->cmdInsert->setText(QString::fromStdString(toggleInsert(state_)));
}

void MainWindow::lstTrack_Click(int row) {
    const LayoutState& l = state_.layout;
    if (!l.hasActiveTrack() || l.allTracks) {
        // With "All" chosen a click selects nothing: the list keeps showing
        // its track's current element.
        const QSignalBlocker block(controls_->lstTrack);
        controls_->lstTrack->setCurrentRow(l.cursor(listTrack_));
        return;
    }
    if (row == l.cursor(l.activeTrack)) {
        // The redraw selected the current element's row: nothing to redraw.
        showCurrentElement(row);
        return;
    }
    if (selectElement(state_, row)) {
        showCurrentElement(row);
        redraw_Track();
    }
}

void MainWindow::selectListRow(int row) {
    if (controls_->lstTrack->currentRow() != row) {
        controls_->lstTrack->setCurrentRow(row); // runs the list's click handling
    }
}

void MainWindow::showCurrentElement(int row) {
    QListWidgetItem* item = row >= 0 ? controls_->lstTrack->item(row) : nullptr;
    controls_->lblselected->setText(QString::number(item ? row : 0));
    controls_->lblElType->setText(item ? item->text() : QString());
}

void MainWindow::optTrack_Click(int track) {
    interface_Setup(true);
    selectTrack(state_, track);
    controls_->cmdInsert->setText(QString::fromStdString(insertButtonCaption(state_)));
    refillElementList();
    redraw_Track();
}

void MainWindow::optAll_Click() {
    interface_Setup(false);
    selectAll(state_);
    updateStatus();
}

void MainWindow::moveClicked(Move move) {
    moveTrack(state_, move);
    redraw_Track();
}

void MainWindow::cmdRotLeft_Click() {
    rotateLeft(state_);
    redraw_Track();
}

void MainWindow::cmdRotRight_Click() {
    rotateRight(state_);
    redraw_Track();
}

void MainWindow::cmdZoomIn_Click() {
    const ZoomButton z = zoomIn(state_.view);
    applyScrollSteps();
    if (z == ZoomButton::Disable) {
        controls_->cmdZoomIn->setEnabled(false);
    }
    redraw_Track();
}

void MainWindow::cmdZoomOut_Click() {
    const ZoomButton z = zoomOut(state_.view);
    applyScrollSteps();
    redraw_Track();
    if (z == ZoomButton::Enable) {
        controls_->cmdZoomIn->setEnabled(true);
    }
}

void MainWindow::hMov_Change(int value) {
    horizontalScrolled(state_.view, static_cast<std::int16_t>(value));
    redraw_Track();
}

void MainWindow::vMov_Change(int value) {
    verticalScrolled(state_.view, static_cast<std::int16_t>(value));
    redraw_Track();
}

void MainWindow::picCircuit_MouseDown(QPointF pixel) {
    const QSize size = surface().size();
    const PlanPoint p = planPointAt(state_.view, pixel.x(), pixel.y(), size.width(), size.height());
    // The pen walk's black outlines would be painted over by the redraw below.
    NullSurface walk;
    const PickResult r = pickElement(state_, walk, p.x, p.y);
    if (!r.picked) {
        return;
    }
    selectListRow(r.element);
    showCurrentElement(r.element);
    if (r.toggleSystem) {
        mnuScalextricNinco_Click();
    }
    redraw_Track();
}

void MainWindow::picCircuit_Wheel(int notches) {
    RedrawHold hold(*this);
    for (; notches > 0 && controls_->cmdZoomIn->isEnabled(); --notches) {
        cmdZoomIn_Click();
    }
    for (; notches < 0; ++notches) {
        cmdZoomOut_Click();
    }
}

void MainWindow::chkNumbers_Click(bool ticked) {
    state_.window.numbersShown = ticked;
    redraw_Track();
}

void MainWindow::mnuCircuitSave_Click() {
    const FileRequest request{FileDialogKind::Save, trackFilter, state_.paths.workingDir,
                              proposedTrackFileName(state_), saveCircuitTitle};
    const std::optional<std::string> path = dialogs_.chooseFile(request);
    if (!path || path->empty()) {
        redraw_Track();
        return;
    }
    if (QFileInfo::exists(QString::fromStdString(*path)) &&
        dialogs_.message(programName, overwriteQuestion, MessageIcon::Question,
                         MessageButtons::YesNo) != Answer::Yes) {
        dialogs_.message(programName, notSavedMessage, MessageIcon::Information,
                         MessageButtons::Ok);
        return;
    }
    const TrackFileOutcome outcome = saveTrackFile(state_, *path);
    if (!outcome.message.empty()) {
        warn(QString::fromStdString(outcome.message));
    }
    if (outcome.done) {
        redraw_Track();
    }
}

void MainWindow::mnuCircuitLoad_Click() {
    // The warning only lets the load go ahead: the layout is replaced once a
    // file has been read whole, so a cancelled dialog or a refused file
    // loses nothing, and leaves unsaved changes marked as such.
    if (loadNeedsQuestion(state_.layout) &&
        dialogs_.message(programName, loadQuestion, MessageIcon::Question,
                         MessageButtons::OkCancel) != Answer::Ok) {
        return;
    }
    const FileRequest request{FileDialogKind::Open, trackFilter, state_.paths.workingDir, "",
                              loadCircuitTitle};
    const std::optional<std::string> path = dialogs_.chooseFile(request);
    if (!path || path->empty()) {
        redraw_Track();
        return;
    }
    const bool trackOneChosen = controls_->optTrack[0]->isChecked();
    const TrackFileOutcome outcome = loadTrackFile(state_, *path);
    if (outcome.done) {
        showReplacedLayout(trackOneChosen);
    }
    if (!outcome.message.empty()) {
        warn(QString::fromStdString(outcome.message));
    }
}

void MainWindow::quitProgram() {
    if (ending_) {
        return;
    }
    if (quitNeedsQuestion(state_.layout) &&
        dialogs_.message(programName, discardQuestion, MessageIcon::Question,
                         MessageButtons::YesNo) == Answer::No) {
        mnuCircuitSave_Click();
    }
    // The program ends whatever the save did; nothing else is written.
    ending_ = true;
    if (about_) {
        about_->close();
    }
    emit programEnded();
}

void MainWindow::mnuQuit_Click() {
    quitProgram();
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    quitProgram();
    event->accept();
}

void MainWindow::mnuCircuitReinit_Click() {
    if (reinitNeedsQuestion(state_.layout) &&
        dialogs_.message(programName, reinitQuestion, MessageIcon::Question,
                         MessageButtons::OkCancel) != Answer::Ok) {
        return;
    }
    resetProject();
}

void MainWindow::showTrackSystem() {
    controls_->pieces->showNinco(state_.window.nincoButtonsShown);
    menus_->mnuScalextricNinco->setText(QString::fromStdString(trackSystemMenuCaption(state_)));
}

void MainWindow::mnuScalextricNinco_Click() {
    toggleTrackSystem(state_);
    showTrackSystem();
}

void MainWindow::mnuMirror_Click() {
    if (mirrorTrack(state_)) {
        refillElementList();
        redraw_Track();
    }
}

void MainWindow::mnuInvert_Click() {
    if (invertTrack(state_)) {
        refillElementList();
        redraw_Track();
    }
}

void MainWindow::mnuModify_Click(ModifyEntry entry) {
    if (!modifyTrack(state_, entry)) {
        return;
    }
    const LayoutState& l = state_.layout;
    const int k = l.cursor(l.activeTrack);
    if (QListWidgetItem* item = controls_->lstTrack->item(k)) {
        item->setText(QString::fromStdString(l.code(l.activeTrack, k)));
    }
    redraw_Track();
}

void MainWindow::mnuBackgroundSelect_Click() {
    const FileRequest request{FileDialogKind::Open, backgroundFilter, state_.paths.workingDir, "",
                              backgroundTitle};
    if (const auto path = dialogs_.chooseFile(request); path && !path->empty()) {
        const QString file = QString::fromStdString(*path);
        if (const auto picture = readPicture(file)) {
            surface().setBackgroundPicture(*picture);
        } else {
            warn(unreadablePictureMessage(file));
        }
    }
    redraw_Track();
}

void MainWindow::mnuBackgroundClear_Click() {
    surface().setBackgroundPicture(QImage());
    redraw_Track();
}

void MainWindow::mnuManual_Click() {
    const QString manual =
        QString::fromStdString(state_.paths.workingDir) + QStringLiteral("manual/help.html");
    if (!QFileInfo::exists(manual)) {
        warn(QStringLiteral("The manual %1 was not found.").arg(manual));
    } else if (!openInBrowser(manual)) {
        warn(QStringLiteral("No program could open the manual %1.").arg(manual));
    }
}

void MainWindow::mnuAbout_Click() {
    state_.window.aboutFromMenu = true;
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

void MainWindow::updateStatus() {
    status_->setText(QString::fromStdString(closureStatusText(state_)));
}

void MainWindow::warn(const QString& text) {
    dialogs_.message(programName, text.toStdString(), MessageIcon::Exclamation, MessageButtons::Ok);
}

} // namespace pellorin::ui
