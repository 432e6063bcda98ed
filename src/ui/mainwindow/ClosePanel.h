// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "closure/TrackClosure.h"
#include "ui/mainwindow/SidePanel.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace pellorin {
class Project;
class Surface;
} // namespace pellorin

namespace pellorin::ui {

// frmCloseTrack: the pieces that would close the active track, docked beside
// the plan. It follows the project: after every change of the layout or of
// the chosen track it searches again. The chosen suggestion is shown dashed
// on the plan while the panel is in sight; Add lays it as one undo step.
class ClosePanel : public SidePanel {
    Q_OBJECT
public:
    ClosePanel(Project& project, QWidget* parent);

    // The chosen suggestion, dashed, where it would lie; nothing without one.
    void drawPreview(Surface& surface) const;
    const TrackClosure& closure() const { return closure_; }

signals:
    // The preview has changed: the plan must be drawn again.
    void previewChanged();

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void search();
    void chosen(int row);
    void cmdAdd_Click();
    const ClosingSuggestion* current() const;

    Project& project_;
    QLabel* summary_;
    QListWidget* list_;
    QCheckBox* longer_;
    QPushButton* add_;
    TrackClosure closure_;
    int track_ = -1; // the track searched, -1 for none
};

} // namespace pellorin::ui
