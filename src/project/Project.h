// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "driving/OverlapCheck.h"
#include "layout/Availability.h"
#include "layout/PictureOnPlan.h"
#include "layout/Placement.h"
#include "layout/State.h"
#include "layout/TrackEditing.h"
#include "layout/TrackLaying.h"
#include "layout/Transforms.h"
#include "project/Changes.h"
#include "project/CircuitFiles.h"
#include "project/KeptOverlaps.h"
#include "project/LayoutCommand.h"
#include "project/RecentValues.h"
#include "project/Startup.h"
#include "storage/FileResult.h"

#include <QImage>
#include <QObject>
#include <QUndoStack>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

class LayoutChange;

// The open circuit: it owns the state and is the one place it changes.
// Every change of the document is a command on the undo stack; the
// selection, the view and the other session values change through plain
// setters. After each change, done or undone, `changed` tells what it
// touched, for the document down to the tracks and their elements, and the
// window and the dialogs refresh only that. Everyone else reads the state
// through state(). Unsaved changes are exactly a history that is not at the
// point of the last load or save.
class Project : public QObject {
    Q_OBJECT
public:
    // A state with the track systems found (systemFolders()) and nothing
    // else, until start().
    explicit Project(QObject* parent = nullptr);
    // A state made elsewhere, taken over as it is.
    explicit Project(State state, QObject* parent = nullptr);
    ~Project() override;

    const State& state() const { return state_; }
    // What the tracks and the room hold, by number: the same number, the
    // same content, for as long as the project lives.
    const DocumentRevision& revision() const { return revision_; }
    // The program's start: the track systems, the settings from source,
    // empty tracks, the first system's buttons; then a new history.
    StartupResult start(const SettingsSource& source);
    bool dataChanged() const { return !undo_.isClean(); }

    // The history of document commands: what undo and redo would do, and
    // doing it. Every change of it is told as Change::History.
    void undo();
    void redo();
    bool canUndo() const { return undo_.canUndo(); }
    bool canRedo() const { return undo_.canRedo(); }
    QString undoText() const { return undo_.undoText(); }
    QString redoText() const { return undo_.redoText(); }
    int historySize() const { return undo_.count(); }
    int historyIndex() const { return undo_.index(); }
    // Undoes or redoes every step up to `index` (0 for the start).
    void setHistoryIndex(int index);
    // The document as it is counts as saved, as after a save.
    void markSaved();
    // The picture under the plan, for this run only.
    const QImage& backgroundPicture() const { return background_; }
    // Where the picture lies on the plan when it is drawn to scale; nothing
    // while it is shown at its pixel size.
    const std::optional<PictureOnPlan>& backgroundPlacement() const { return placement_; }
    // The pieces that lie over one another in the document as it is, worked
    // out again only for the tracks that changed, and not for a document
    // seen a few steps ago.
    const OverlapReport& overlaps() const;
    // The outlines of the pieces that overlaps() names, for the plan's marks.
    const std::vector<PieceOutline>& overlapOutlines() const;
    // A track laid as it is, worked out again only when the track or the
    // catalogue has changed, and not for a track seen a few steps ago.
    const LaidTrack& walk(int track) const;
    // Which pieces the user's stock covers, and what is left of it.
    Availability availability() const;

    // Document commands, each one undo step. They return false, and push
    // nothing, where the layout operation refuses.
    AddResult addPiece(std::string_view code);
    // Appends the codes after the active track's last element, insert mode
    // or not, in one undo step; all or none of them.
    AddResult addPieces(const std::vector<std::string>& codes);
    // Puts codes in place of the active track's elements, laid from start,
    // in one undo step; false, with nothing done, without an editable track
    // or with more codes than a track holds.
    bool replaceTrack(const std::vector<std::string>& codes, const Pose& start);
    bool deleteElement();
    // Edit > Height: elements first to last of the active track climb evenly
    // along their length from `from` at the start of first to `to` at the end
    // of last (cm). False, with nothing done, for a run outside the track or
    // a height out of range.
    bool setHeights(int first, int last, float from, float to);
    bool mirrorTrack();
    bool invertTrack();
    // Puts the catalogue piece at `target` in place of the current element.
    bool modifyTrack(int target);
    // Repeated moves in one direction, or turns to one side, of the same
    // target extend the step on top of the history, as long as nothing else
    // was done to the document in between and it is not the saved one.
    void moveTrack(Move move);
    void rotateLeft();
    void rotateRight();
    void setRoom(const Room& room);

    // Session changes; none is an undo step.
    bool selectElement(int row);
    // The same for a click on the plan: the buttons then show the system
    // the picked piece belongs with.
    bool pickElement(int row);
    void selectTrack(int track);
    void selectAll();
    void toggleInsert();
    void setNumbersShown(bool shown);
    // The piece buttons of a system; the classic menu entry's switch
    // between the first two core systems, and the system it leads to.
    void showSystem(SystemId system);
    void toggleTrackSystem();
    SystemId toggledSystem() const;
    // The buttons follow the system the active track continues in.
    void followLastPiece();
    void zoomIn();
    void zoomOut();
    // One zoom step about a plan point, which stays where it is in the picture.
    void zoomInAt(float x, float y);
    void zoomOutAt(float x, float y);
    void scrollHorizontally(int value);
    void scrollVertically(int value);
    // A new picture, or none, is shown at its pixel size again.
    void setBackgroundPicture(const QImage& picture);
    void setBackgroundPlacement(const std::optional<PictureOnPlan>& placement);
    void setAboutFromMenu();
    // The working folder and the settings file.
    void setPaths(const Paths& paths);
    // A new view: the window, the bars, units and grid (the dialogs' Apply).
    void setView(const ViewState& view);

    // Settings changes; none is an undo step either.
    void setColors(const Colors& colors);
    // The user's stock and prices.
    void setStock(const Stock& stock);
    // Which geometry draws each system: the catalogue is built anew.
    void setVariants(const VariantChoices& variants);
    // The car the lap times are worked out for.
    void setCar(const CarSettings& car);
    // Reads the settings file again (after a dialog saved it): colours,
    // stock and prices, working folder, the car, and the view with its bars. The
    // document stays as it is, its room included. Returns the messages for
    // the user; when the file cannot be read nothing changes.
    std::vector<std::string> rereadSettings();

    // A new project, or the circuit of a file: a new history either way.
    // On a failed load nothing changes; a failed save leaves the history as
    // it was. Neither writes the settings file.
    void reset();
    FileResult load(const std::string& path);
    // Circuit > Import... once the file is chosen: the tracks of an XTrackCAD
    // layout become a new project without a file of its own (Save asks for
    // one), the layout's folder the working folder and the window fitted to
    // the tracks. The import is the one step of the new history, so that it
    // counts as unsaved and Undo leaves an empty project. notes gets a line
    // for each thing of the layout left out. On failure nothing changes.
    // The messages name the file as a load names it.
    FileResult importLayout(const std::string& path, std::vector<std::string>& notes,
                            LoadMessages names = LoadMessages::Window);
    FileResult save(const std::string& path);
    // The start-up state is in place: it becomes the start of the history.
    void started();

signals:
    // With Change::Document, `document` says which tracks changed and how;
    // its revision is the document's after the change, whatever changed.
    void changed(pellorin::Changes what, const pellorin::DocumentChange& document);

private:
    // Only the undo commands change the document this way.
    friend class LayoutCommand;
    void applyChange(const LayoutChange& change, bool forward, const Selection& selection,
                     const DocumentRevision& revision);
    void notify(Changes what, DocumentChange document = {});
    // New numbers for what `change` touches, or for all of the document.
    DocumentRevision revisionAfter(const LayoutChange& change);
    void renumber();

    void watchHistory();
    template <typename Edit>
    bool edit(const QString& name, Edit edit, std::optional<RepeatedClick> click = std::nullopt);
    int clickTarget() const;
    void rotate(bool left);
    void followSystemAfter(int track, int element);
    QString trackName() const;
    // The revisions a track is laid and checked from: its own, and every
    // track's where it has crossings or passes, whose paths depend on the
    // marks on the others.
    DocumentRevision reach(int track) const;

    State state_;
    DocumentRevision revision_;
    std::uint64_t lastRevision_ = 0;
    QUndoStack undo_;
    QImage background_;
    std::optional<PictureOnPlan> placement_;
    mutable KeptOverlaps overlaps_;
    struct WalkKey {
        std::uint64_t catalogue = 0;
        DocumentRevision reach;
        bool operator==(const WalkKey&) const = default;
    };
    mutable std::array<RecentValues<WalkKey, LaidTrack, 4>, trackCount> walks_;
    // What walk() gave last for each track, kept while its caller holds it.
    mutable std::array<RecentValues<WalkKey, LaidTrack, 4>::Kept, trackCount> walked_;
};

} // namespace pellorin
