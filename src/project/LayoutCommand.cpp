#include "project/LayoutCommand.h"

#include "project/Project.h"

namespace pellorin {

LayoutCommand::LayoutCommand(Project& project, const QString& name, LayoutChange change,
                             Selection before, Selection after)
    : QUndoCommand(name), project_(project), change_(std::move(change)), before_(before),
      after_(after) {}

void LayoutCommand::redo() {
    project_.applyChange(change_, true, after_);
}

void LayoutCommand::undo() {
    project_.applyChange(change_, false, before_);
}

} // namespace pellorin
