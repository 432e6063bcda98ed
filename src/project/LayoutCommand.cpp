// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/LayoutCommand.h"

#include "project/Project.h"

namespace pellorin {

// Carries one change of the document both ways: redo and undo hand the same change to the project
// with the direction, the selection and the revision of the side being reached.
LayoutCommand::LayoutCommand(Project& project, const QString& name, LayoutChange change,
                             Side before, Side after, std::optional<RepeatedClick> click)
    : QUndoCommand(name), project_(project), change_(std::move(change)), before_(before),
      after_(after), click_(click) {}

void LayoutCommand::redo() {
    project_.applyChange(change_, true, after_.selection, after_.revision);
}

void LayoutCommand::undo() {
    project_.applyChange(change_, false, before_.selection, before_.revision);
}

// Qt offers a step for merging only when its id is not -1 and equals that of the step on top.
int LayoutCommand::id() const {
    return click_ ? static_cast<int>(click_->kind) : -1;
}

// The stack asks only with the step on top and never across the saved point.
bool LayoutCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const LayoutCommand*>(other);
    if (next == nullptr || !click_ || next->click_ != click_ || !change_.absorb(next->change_)) {
        return false;
    }
    // before_ stays, so one undo goes back past all the merged clicks.
    after_ = next->after_;
    return true;
}

} // namespace pellorin
