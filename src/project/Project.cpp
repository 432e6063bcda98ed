// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/Project.h"

#include "exchange/XtcImport.h"
#include "layout/Availability.h"
#include "layout/Crossings.h"
#include "layout/Heights.h"
#include "layout/LayoutChange.h"
#include "project/CircuitFiles.h"
#include "project/LayoutCommand.h"
#include "storage/FileAccess.h"
#include "storage/SettingsFile.h"
#include "storage/SystemFiles.h"
#include "view/ViewControl.h"
#include "view/ZoomToFit.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <span>

namespace pellorin {

// Holds the program's state and turns edits into undo steps. edit() runs a change on a copy of the
// document and pushes the difference as a command; the push calls redo, which comes back through
// applyChange to alter the real document, selection and revision and to emit changed. Settings,
// view and session changes go straight into the state without an undo step. Loading and resetting
// replace the document outright, so started() then clears the history and renumbers. Walks and
// overlaps are kept by revision, so a changed document must come with new numbers.
Project::Project(QObject* parent) : QObject(parent) {
    useSystems(state_, loadSystemLibrary(systemFolders()));
    watchHistory();
}

namespace {

// One message for every system file left out, so that a damaged file of the
// user's own is not passed over in silence.
std::string leftOutFilesMessage(const SystemLibrary& systems) {
    std::string lines;
    for (const SystemProblem& p : systems.problems()) {
        // Problems that are not fatal are passed over; without a fatal one the message is empty
        // and start() adds nothing.
        if (p.fatal) {
            lines += "\n" + p.text();
        }
    }
    if (lines.empty()) {
        return {};
    }
    return "Track-system files were left out:" + lines +
           "\nSettings > Track Systems... lists the files found.";
}

// The first two core systems: the classic menu entry switches between them.
std::vector<SystemId> coreSystems(const PieceTable& catalogue) {
    // Lists every core system in the catalogue's order; toggledSystem uses the first two.
    std::vector<SystemId> core;
    for (const SystemInfo& s : catalogue.systems) {
        if (s.core) {
            core.push_back(s.id);
        }
    }
    return core;
}

} // namespace

Project::Project(State state, QObject* parent) : QObject(parent), state_(std::move(state)) {
    watchHistory();
}

// A push right after a save changes both the index and the clean flag, so listeners may hear of
// History twice for one step.
void Project::watchHistory() {
    connect(&undo_, &QUndoStack::cleanChanged, this, [this] { notify(Change::History); });
    connect(&undo_, &QUndoStack::indexChanged, this, [this] { notify(Change::History); });
}

void Project::notify(Changes what, DocumentChange document) {
    // Stamped at the moment of sending, so revision_ must be up to date before the call, as it is
    // in applyChange and started.
    document.revision = revision_;
    emit changed(what, document);
}

// Gives a fresh number to each part the change touches and leaves the other numbers alone: with
// lastRevision_ at 7, a change of one track and the room gives them 8 and 9. The counter never
// goes back on undo, so an edit made after an undo cannot take the number of the step it replaces,
// and kept results are not mixed up.
DocumentRevision Project::revisionAfter(const LayoutChange& change) {
    DocumentRevision after = revision_;
    const DocumentChange touched = change.touched(true);
    for (int t = 0; t < trackCount; ++t) {
        if (touched.track(t)) {
            after.tracks[static_cast<std::size_t>(t)] = ++lastRevision_;
        }
    }
    if (touched.room) {
        after.room = ++lastRevision_;
    }
    return after;
}

// For a document replaced without a command: every part gets a new number, so nothing kept for the
// former one is found again.
void Project::renumber() {
    for (std::uint64_t& track : revision_.tracks) {
        track = ++lastRevision_;
    }
    revision_.room = ++lastRevision_;
}

void Project::undo() {
    undo_.undo();
}

void Project::redo() {
    undo_.redo();
}

// The stack undoes or redoes each step on the way to index, so applyChange runs and notifies once
// per step.
void Project::setHistoryIndex(int index) {
    undo_.setIndex(index);
}

void Project::markSaved() {
    undo_.setClean();
}

StartupResult Project::start(const SettingsSource& source) {
    StartupResult result = startProgram(state_, source);
    if (state_.systems) {
        if (std::string notice = leftOutFilesMessage(*state_.systems); !notice.empty()) {
            result.messages.push_back(std::move(notice));
        }
    }
    started();
    return result;
}

// undo_ is destroyed after this body has run, so the connections have to be cut here; otherwise
// the lambdas of watchHistory would run on a half-destroyed project.
Project::~Project() {
    // The stack tells of its end; nobody is to hear it from here.
    disconnect(&undo_, nullptr, this, nullptr);
}

// Runs `edit` on a copy of the document and the selection; when it changes
// the document, the difference becomes one command on the stack. A change of
// the selection alone is no undo step.
template <typename Edit>
bool Project::edit(const QString& name, Edit edit, std::optional<RepeatedClick> click) {
    Document after = state_.document;
    Selection selection = state_.session.selection;
    // A false from the edit throws both copies away, so an edit may fail halfway and still leave
    // the state as it was. addPieces relies on this.
    if (!edit(after, selection)) {
        return false;
    }
    LayoutChange change = LayoutChange::between(state_.document, after);
    // No difference in the document still counts as success: at most the selection is taken over
    // and told, and no revision number is used up.
    if (change.empty()) {
        if (!(selection == state_.session.selection)) {
            state_.session.selection = selection;
            notify(Change::Selection);
        }
        return true;
    }
    const DocumentRevision revision = revisionAfter(change);
    // The push calls redo at once, and only that brings the change into state_. Until then state_
    // and revision_ still hold the side before, which is why they can be passed as such here. The
    // stack owns the command from now on.
    undo_.push(new LayoutCommand(*this, name, std::move(change),
                                 {state_.session.selection, revision_}, {selection, revision},
                                 click));
    return true;
}

// Serves the first run, undo and redo alike. Document, selection and revision are all set before
// the notice goes out, because listeners may ask for walks or overlaps at once and these are
// looked up by revision_.
void Project::applyChange(const LayoutChange& change, bool forward, const Selection& selection,
                          const DocumentRevision& revision) {
    if (forward) {
        change.apply(state_.document);
    } else {
        change.revert(state_.document);
    }
    state_.session.selection = selection;
    revision_ = revision;
    notify(Change::Document | Change::Selection, change.touched(forward));
}

// Uses the same key as overlapOutlines, so whichever of the two is asked second finds the result
// kept. The reference should not be held across a change of the document, as a later call replaces
// what it points into.
const OverlapReport& Project::overlaps() const {
    return overlaps_
        .of(
            state_.catalogue, state_.document, revision_,
            [this](int track) { return reach(track); },
            [this](int track) -> const LaidTrack& { return walk(track); })
        .report;
}

const std::vector<PieceOutline>& Project::overlapOutlines() const {
    return overlaps_
        .of(
            state_.catalogue, state_.document, revision_,
            [this](int track) { return reach(track); },
            [this](int track) -> const LaidTrack& { return walk(track); })
        .outlines;
}

// Lays the track only when neither the catalogue nor the revisions it follows from are among those
// kept. walked_ holds one result per track, so references to different tracks can be used side by
// side; the next walk of the same track may replace its own.
const LaidTrack& Project::walk(int track) const {
    const auto k = static_cast<std::size_t>(track);
    walked_[k] = walks_[k].get(WalkKey{state_.catalogue.generation, reach(track)},
                               [&] { return layTrack(state_.catalogue, state_.document, track); });
    return *walked_[k];
}

DocumentRevision Project::reach(int track) const {
    const Document& d = state_.document;
    const auto& links = d.trackLink[static_cast<std::size_t>(track)];
    // last is the index of the last element, so one is added to end the range; an empty track has
    // last at -1 and so an empty range.
    if (std::any_of(links.begin(), links.begin() + (d.last(track) + 1),
                    [](std::int16_t l) { return l != 0; })) {
        // A linked track depends on the other tracks too, so any edit of a track gives it a new
        // key. The room is left at 0, since turning or resizing it does not alter the track's
        // path.
        return {revision_.tracks, 0};
    }
    DocumentRevision own;
    // With revisions 5, 8 and 6 on three tracks, an unlinked second track is keyed by the 8 alone,
    // so edits of the others leave its walk and outlines kept.
    own.tracks[static_cast<std::size_t>(track)] = revision_.track(track);
    return own;
}

Availability Project::availability() const {
    return pellorin::availability(state_.catalogue, state_.stock, state_.document, state_.colors);
}

void Project::showSystem(SystemId system) {
    // noSystem is turned away here, so toggleTrackSystem does nothing when toggledSystem has no
    // system to offer.
    if (system == noSystem || state_.catalogue.system(system) == nullptr ||
        system == state_.session.shownSystem) {
        return;
    }
    state_.session.shownSystem = system;
    notify(Change::Session);
}

void Project::followSystemAfter(int track, int element) {
    // An element of -1, which followLastPiece passes for an empty track, leaves the shown system
    // as it is.
    if (track < 0 || track >= trackCount || element < 0 || element > state_.document.last(track)) {
        return;
    }
    const PieceTable& c = state_.catalogue;
    if (const PieceRecord* row = c.row(state_.document.code(track, element))) {
        // Null for the first element, which has no piece before it, and likewise when the
        // catalogue does not know the code before.
        const PieceRecord* before =
            element > 0 ? c.row(state_.document.code(track, element - 1)) : nullptr;
        showSystem(systemAfter(*row, before));
    }
}

void Project::followLastPiece() {
    const Selection& s = state_.session.selection;
    if (s.hasActiveTrack()) {
        followSystemAfter(s.activeTrack, state_.document.last(s.activeTrack));
    }
}

// Part of what makes two clicks the same: a move of one track followed by a move of another, or of
// all, has a different target and begins a new step.
int Project::clickTarget() const {
    const Selection& s = state_.session.selection;
    return s.allTracks ? -1 : s.activeTrack;
}

QString Project::trackName() const {
    const Selection& s = state_.session.selection;
    // Tracks are stored from 0 and named from 1, so track 0 reads "Track 1".
    return s.allTracks ? QStringLiteral("All Tracks")
                       : QStringLiteral("Track %1").arg(s.activeTrack + 1);
}

AddResult Project::addPiece(std::string_view code) {
    const QString name = QStringLiteral("%1 %2").arg(
        state_.session.selection.insertMode ? QStringLiteral("Insert") : QStringLiteral("Add"),
        QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())));
    // Stands only until the edit has run; the lambda writes the real outcome, which the code after
    // edit() reads.
    AddResult result = AddResult::NoActiveTrack;
    edit(name, [&](Document& d, Selection& s) {
        result = pellorin::addPiece(d, s, code);
        if (result == AddResult::Added) {
            // A crossing laid where the track enters one laid before runs
            // over it again.
            const int a = s.activeTrack;
            // When inserting, the cursor stands one past the new piece, otherwise on it: with the
            // cursor at 5 the new piece is element 4 after an insert and 5 after an add.
            const int at = s.insertMode ? s.cursor(a) - 1 : s.cursor(a);
            linkCrossingPasses(state_.catalogue, d, a, at);
        }
        return result == AddResult::Added;
    });
    if (result == AddResult::Added) {
        // The buttons follow the track: a converter leading back shows the
        // system it leads to.
        const Selection& s = state_.session.selection;
        const int a = s.activeTrack;
        followSystemAfter(a, s.insertMode ? s.cursor(a) - 1 : s.cursor(a));
    }
    return result;
}

AddResult Project::addPieces(const std::vector<std::string>& codes) {
    QStringList names;
    for (const std::string& code : codes) {
        names << QString::fromStdString(code);
    }
    // An empty list counts as added, though the edit below returns false for it and so makes no
    // step.
    AddResult result = codes.empty() ? AddResult::Added : AddResult::NoActiveTrack;
    edit(QStringLiteral("Add ") + names.join(QStringLiteral(", ")), [&](Document& d, Selection& s) {
        const bool insertMode = s.insertMode;
        // The pieces go to the end of the track even when insert mode is on, as the reckoning of
        // first below needs. The mode is put back afterwards, so that it does not change with the
        // step.
        s.insertMode = false;
        for (const std::string& code : codes) {
            result = pellorin::addPiece(d, s, code);
            // One refused piece drops those laid before it as well, since the edit then returns
            // false: either the whole list is added as one step or nothing is.
            if (result != AddResult::Added) {
                break;
            }
        }
        s.insertMode = insertMode;
        if (result != AddResult::Added || codes.empty()) {
            return false;
        }
        // Pieces that close a track climb evenly back to the height it
        // starts at, so that the last joint meets the first.
        const int a = s.activeTrack;
        // With three pieces added and the last element now 9, first is 9 + 1 - 3 = 7, the first of
        // the new ones.
        const int first = d.last(a) + 1 - static_cast<int>(codes.size());
        linkCrossingPasses(state_.catalogue, d, a, first);
        const float from = d.height(a, first - 1);
        const float to = d.height(a, -1);
        // Laid anew from the copy d; walk() would lay state_.document, which does not have the new
        // pieces yet. A track that stays open keeps its heights.
        if (from != to && layTrack(state_.catalogue, d, a).closure.closes()) {
            rampHeights(state_.catalogue, d, a, first, d.last(a), from, to);
        }
        return true;
    });
    return result;
}

bool Project::setHeights(int first, int last, float from, float to) {
    const Selection& sel = state_.session.selection;
    // Tested before the name is made, as the name speaks of the active track.
    if (!sel.editable()) {
        return false;
    }
    // Elements are named by their stored numbers, while trackName counts from one.
    const QString name =
        first == last
            ? QStringLiteral("Height of %1 Element %2").arg(trackName()).arg(first)
            : QStringLiteral("Ramp %1 Elements %2-%3").arg(trackName()).arg(first).arg(last);
    return edit(name, [&](Document& d, Selection& s) {
        return rampHeights(state_.catalogue, d, s.activeTrack, first, last, from, to);
    });
}

bool Project::replaceTrack(const std::vector<std::string>& codes, const Pose& start) {
    // Refused before anything is copied, so a list that is too long changes nothing.
    if (codes.size() > static_cast<std::size_t>(maxElements)) {
        return false;
    }
    return edit(QStringLiteral("Use Suggested Circuit"), [&](Document& d, Selection& s) {
        if (!s.editable()) {
            return false;
        }
        const int a = s.activeTrack;
        const auto t = static_cast<std::size_t>(a);
        // A new circuit lies flat on the table.
        std::vector<Element> laid;
        laid.reserve(codes.size());
        for (const std::string& code : codes) {
            laid.push_back({code, 0.0F, 0});
        }
        // Takes out all last + 1 elements and puts the new ones in their place, in a single step
        // that one undo reverses.
        d.splice(a, 0, d.last(a) + 1, laid);
        d.startX[t] = start.x;
        d.startY[t] = start.y;
        d.startAngle[t] = start.angle;
        d.startHeight[t] = 0.0F;
        linkCrossingPasses(state_.catalogue, d, a);
        // The cursor moves to the last new element; the former one could lie beyond the end of a
        // shorter track.
        s.trackCursor[t] = d.trackLast[t];
        return true;
    });
}

bool Project::deleteElement() {
    const Selection& s = state_.session.selection;
    QString name = QStringLiteral("Delete");
    // The name is read before the piece is gone. The cursor may be -1 or belong to no editable
    // track, and the name is then just "Delete".
    if (s.editable() && s.cursor(s.activeTrack) >= 0 &&
        s.cursor(s.activeTrack) <= state_.document.last(s.activeTrack)) {
        name += ' ' + QString::fromStdString(
                          state_.document.code(s.activeTrack, s.cursor(s.activeTrack)));
    }
    return edit(name, [](Document& d, Selection& sel) { return pellorin::deleteElement(d, sel); });
}

bool Project::mirrorTrack() {
    return edit(QStringLiteral("Mirror ") + trackName(),
                [](Document& d, Selection& s) { return pellorin::mirrorTrack(d, s); });
}

bool Project::invertTrack() {
    return edit(QStringLiteral("Invert ") + trackName(),
                [](Document& d, Selection& s) { return pellorin::invertTrack(d, s); });
}

bool Project::modifyTrack(int target) {
    const PieceTable& catalogue = state_.catalogue;
    // target is an index into the catalogue and is checked here because entry() is asked for it
    // before the edit begins.
    if (target < 0 || target >= catalogue.pieceCount) {
        return false;
    }
    const QString group = QString::fromStdString(catalogue.entry(target).stockCode);
    return edit(QStringLiteral("Modify to ") + group,
                [&catalogue, target](Document& d, Selection& s) {
                    if (!pellorin::modifyTrack(catalogue, d, s, target)) {
                        return false;
                    }
                    // A crossing put where the track comes back over one
                    // laid before is its second pass.
                    linkCrossingPasses(catalogue, d, s.activeTrack, s.cursor(s.activeTrack));
                    return true;
                });
}

void Project::moveTrack(Move move) {
    // The lambda returns true in any case; edit() compares the documents and makes no step when
    // nothing moved. Clicks in the same direction on the same target grow the step on top, while
    // another direction starts a new one.
    edit(
        QStringLiteral("Move ") + trackName(),
        [move](Document& d, Selection& s) {
            pellorin::moveTrack(d, s, move);
            return true;
        },
        RepeatedClick{RepeatedClick::Kind::Move, clickTarget(), static_cast<int>(move)});
}

void Project::rotateLeft() {
    rotate(true);
}

void Project::rotateRight() {
    rotate(false);
}

// With "All" chosen the room turns, not the tracks.
void Project::rotate(bool left) {
    const QString what = state_.session.selection.allTracks ? QStringLiteral("Room") : trackName();
    edit(
        QStringLiteral("Rotate ") + what,
        [left](Document& d, Selection& s) {
            left ? pellorin::rotateLeft(d, s) : pellorin::rotateRight(d, s);
            return true;
        },
        RepeatedClick{RepeatedClick::Kind::Rotate, clickTarget(), left ? 0 : 1});
}

void Project::setRoom(const Room& room) {
    // A room equal to the present one gives an empty difference and so no undo step.
    edit(QStringLiteral("Edit Room"), [&room](Document& d, Selection&) {
        d.room = room;
        return true;
    });
}

bool Project::selectElement(int row) {
    Selection& s = state_.session.selection;
    // Choosing the row the cursor is on already succeeds without a notice. Without an active track
    // -2 is compared instead, so that row -1, a possible cursor, is not taken for the present one.
    if (row == (s.hasActiveTrack() ? s.cursor(s.activeTrack) : -2)) {
        return true;
    }
    if (!pellorin::selectElement(state_.document, s, row)) {
        return false;
    }
    notify(Change::Selection);
    return true;
}

// Selects the row and also shows the system of its piece; selectElement alone leaves the shown
// system as it is.
bool Project::pickElement(int row) {
    if (!selectElement(row)) {
        return false;
    }
    const Selection& s = state_.session.selection;
    const PieceTable& c = state_.catalogue;
    if (const PieceRecord* picked = c.row(state_.document.code(s.activeTrack, row))) {
        const PieceRecord* before =
            row > 0 ? c.row(state_.document.code(s.activeTrack, row - 1)) : nullptr;
        showSystem(systemOfSelected(*picked, before));
    }
    return true;
}

// A change of the selection by itself goes straight into the state and is no undo step; the next
// command records whatever selection it finds as its side before.
void Project::selectTrack(int track) {
    pellorin::selectTrack(state_.session.selection, track);
    notify(Change::Selection);
}

void Project::selectAll() {
    pellorin::selectAll(state_.session.selection);
    notify(Change::Selection);
}

void Project::toggleInsert() {
    pellorin::toggleInsert(state_.session.selection);
    notify(Change::Selection);
}

void Project::setNumbersShown(bool shown) {
    if (state_.session.numbersShown != shown) {
        state_.session.numbersShown = shown;
        notify(Change::Session);
    }
}

SystemId Project::toggledSystem() const {
    const std::vector<SystemId> core = coreSystems(state_.catalogue);
    if (core.size() < 2) {
        return noSystem;
    }
    // From the second core system, or from one that is not core, the way leads to the first; only
    // from the first does it lead to the second.
    return state_.session.shownSystem == core[0] ? core[1] : core[0];
}

void Project::toggleTrackSystem() {
    showSystem(toggledSystem());
}

void Project::zoomIn() {
    pellorin::zoomIn(state_.session.view);
    notify(Change::View);
}

void Project::zoomOut() {
    pellorin::zoomOut(state_.session.view);
    notify(Change::View);
}

void Project::zoomInAt(float x, float y) {
    pellorin::zoomInAbout(state_.session.view, x, y);
    notify(Change::View);
}

void Project::zoomOutAt(float x, float y) {
    pellorin::zoomOutAbout(state_.session.view, x, y);
    notify(Change::View);
}

void Project::scrollHorizontally(int value) {
    // The value is narrowed to 16 bits, so it has to lie between -32768 and 32767 to arrive
    // unchanged.
    horizontalScrolled(state_.session.view, static_cast<std::int16_t>(value));
    notify(Change::View);
}

void Project::scrollVertically(int value) {
    verticalScrolled(state_.session.view, static_cast<std::int16_t>(value));
    notify(Change::View);
}

void Project::setBackgroundPicture(const QImage& picture) {
    background_ = picture;
    // The old placement belonged to the former picture, so a new one has to be set after the
    // picture, not before it.
    placement_.reset();
    notify(Change::Session);
}

void Project::setBackgroundPlacement(const std::optional<PictureOnPlan>& placement) {
    placement_ = placement;
    notify(Change::Session);
}

void Project::setAboutFromMenu() {
    // Set without a notice, so listeners do not learn of it through changed.
    state_.session.aboutFromMenu = true;
}

void Project::setPaths(const Paths& paths) {
    state_.session.paths = paths;
    notify(Change::Session);
}

void Project::setView(const ViewState& view) {
    state_.session.view = view;
    notify(Change::View);
}

void Project::setColors(const Colors& colors) {
    state_.colors = colors;
    notify(Change::Settings);
}

void Project::setCar(const CarSettings& car) {
    state_.session.car = car;
    notify(Change::Settings);
}

void Project::setStock(const Stock& stock) {
    state_.stock = stock;
    notify(Change::Stock);
}

void Project::setVariants(const VariantChoices& variants) {
    state_.variants = variants;
    // Without a system library the catalogue stays as it is.
    state_.catalogue = state_.systems ? state_.systems->build(variants) : state_.catalogue;
    // The document is told as wholly changed because the same codes may now stand for other
    // pieces. revision_ stays, as walks and overlaps are also keyed by the catalogue's generation.
    notify(Change::Catalogue | Change::Document, DocumentChange::wholly());
}

std::vector<std::string> Project::rereadSettings() {
    // The settings are read into a copy and taken over one by one, so the document, the selection
    // and the undo history stay as they are.
    State read = state_;
    std::vector<std::string> messages = readSettings(read);
    state_.colors = read.colors;
    state_.stock = read.stock;
    Changes what = Change::Settings | Change::Stock | Change::View | Change::Session;
    // The catalogue is built again only when the choice of variants differs; otherwise the pieces
    // and everything kept for them remain in use.
    if (read.variants != state_.variants && state_.systems) {
        state_.variants = read.variants;
        state_.catalogue = state_.systems->build(state_.variants);
        what |= Change::Catalogue | Change::Document;
    }
    state_.session.paths = read.session.paths;
    state_.session.view = read.session.view;
    state_.session.car = read.session.car;
    setupScrollBars(state_.session.view);
    // Without a new catalogue an empty DocumentChange goes out, so listeners need not lay the
    // tracks again.
    notify(what, (what & Change::Catalogue) ? DocumentChange::wholly() : DocumentChange{});
    return messages;
}

void Project::reset() {
    pellorin::resetProject(state_);
    started();
}

FileResult Project::load(const std::string& path) {
    FileResult r = loadCircuit(state_, path, LoadMessages::Window);
    // A failed load leaves the state alone, so the history must stay too. started() comes before
    // followLastPiece, so the change of system is told only after the new project has been
    // announced.
    if (r.ok()) {
        started();
        followLastPiece();
    }
    return r;
}

FileResult Project::importLayout(const std::string& path, std::vector<std::string>& notes,
                                 LoadMessages names) {
    // Made absolute because its folder becomes the working directory; the messages on the command
    // line still use the path as given.
    const std::string full =
        QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    const bool window = names == LoadMessages::Window;
    XtcImportResult read =
        readXtcFile(window ? full : path, window ? fileNameOf(full) : path, state_.catalogue);
    // Returns before reset(), so a file that cannot be read leaves the present project and its
    // history whole.
    if (!read.layout) {
        return FileResult::failure(read.error);
    }
    // The history is cleared here and the import then becomes its first step, so undoing it leads
    // to the new project and not back to the layout before the import.
    reset();
    state_.session.paths.workingDir = splitPath(full).folder;
    const Document& imported = read.layout->document;
    edit(QStringLiteral("Import %1").arg(QString::fromStdString(fileNameOf(full))),
         [&](Document& d, Selection& s) {
             // Taken over field by field: the room and the other fields of the document stay those
             // of the new project.
             for (std::size_t t = 0; t < static_cast<std::size_t>(trackCount); ++t) {
                 d.trackCode[t] = imported.trackCode[t];
                 d.trackHeight[t] = imported.trackHeight[t];
                 d.trackLast[t] = imported.trackLast[t];
                 d.startX[t] = imported.startX[t];
                 d.startY[t] = imported.startY[t];
                 d.startAngle[t] = imported.startAngle[t];
                 d.startHeight[t] = imported.startHeight[t];
                 s.trackCursor[t] = -1;
             }
             return true;
         });
    // Fitted only after the edit, as the bounds come from state_.document. Working on a copy gives
    // listeners one notice with the finished view.
    ViewState view = state_.session.view;
    fitView(view, layoutBounds(state_.catalogue, state_.document));
    setView(view);
    followLastPiece();
    notes = std::move(read.layout->notes);
    return {};
}

FileResult Project::save(const std::string& path) {
    FileResult r = saveCircuit(state_, path);
    if (r.ok()) {
        // Marked only once the file is written, so after a failed save the project still counts as
        // changed.
        undo_.setClean();
        notify(Change::Session); // the caption names the file
    }
    return r;
}

void Project::started() {
    // The old commands hold differences from a document that is gone and must not be applied to
    // the new one. Renumbering comes before the notice, which carries the new revision to the
    // listeners.
    undo_.clear();
    renumber();
    notify(Change::All, DocumentChange::wholly());
}

} // namespace pellorin
