#pragma once

#include "layout/LayoutChange.h"
#include "layout/Selection.h"

#include <QUndoCommand>

namespace pellorin {

class Project;

// One undo step: a change of the document with the selection before and
// after it.
class LayoutCommand : public QUndoCommand {
public:
    LayoutCommand(Project& project, const QString& name, LayoutChange change, Selection before,
                  Selection after);

    void redo() override;
    void undo() override;

private:
    Project& project_;
    LayoutChange change_;
    Selection before_;
    Selection after_;
};

} // namespace pellorin
