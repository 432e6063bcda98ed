// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/DocumentChange.h"
#include "layout/LayoutChange.h"
#include "layout/Selection.h"

#include <QUndoCommand>
#include <optional>

namespace pellorin {

class Project;

// A click that, repeated, extends the step it made instead of adding one:
// the same move, or the same turn, of the same target.
struct RepeatedClick {
    enum class Kind { Move = 1, Rotate = 2 };
    Kind kind = Kind::Move;
    int target = 0;    // the active track, or -1 for "All"
    int direction = 0; // the Move; for a turn 0 left, 1 right
    bool operator==(const RepeatedClick&) const = default;
};

// One undo step: a change of the document with the selection and the
// document's revision before and after it.
class LayoutCommand : public QUndoCommand {
public:
    struct Side {
        Selection selection;
        DocumentRevision revision;
    };
    LayoutCommand(Project& project, const QString& name, LayoutChange change, Side before,
                  Side after, std::optional<RepeatedClick> click = std::nullopt);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    Project& project_;
    LayoutChange change_;
    Side before_;
    Side after_;
    std::optional<RepeatedClick> click_;
};

} // namespace pellorin
