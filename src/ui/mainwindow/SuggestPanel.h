// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/DesignCards.h"
#include "design/DesignSearch.h"
#include "design/NoDesigns.h"
#include "project/Changes.h"
#include "ui/mainwindow/SidePanel.h"

#include <QPointer>
#include <atomic>
#include <memory>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;

namespace pellorin {
class Project;
class Surface;
} // namespace pellorin

namespace pellorin::ui {

class Dialogs;

// Circuit > Suggest Circuits...: closed circuits built from a box of pieces
// (the loose track at first), in the room outline or a rectangle and clear
// of the other tracks, docked beside the plan. It follows the project each
// time it is shown and while it is: the system the search picks, its pieces
// with the loose track's counts, whether there is a room, the units. The
// search runs on a thread of its own; designs come in as they are found,
// look-alikes on one card, best first. The chosen one is shown dashed on
// the plan, and Use lays it on the active track as one undo step. When
// nothing is found the summary says why.
class SuggestPanel : public SidePanel {
    Q_OBJECT
public:
    SuggestPanel(Project& project, Dialogs& dialogs, QWidget* parent);
    ~SuggestPanel() override;

    bool searching() const { return thread_ != nullptr; }
    const std::vector<DesignCards::Card>& cards() const { return cards_.cards(); }
    // The system whose pieces the panel offers.
    SystemId system() const { return system_; }

    void search();
    void cancel();
    // Lays the chosen design on the active track, asking first when the
    // track holds pieces; false when nothing was laid.
    bool use();
    // The chosen design, dashed, where Use would lay it; nothing without one.
    void drawPreview(Surface& surface) const;

signals:
    // The search has ended, run out or been cancelled.
    void searchEnded();
    // The preview has changed: the plan must be drawn again.
    void previewChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // What the project's change means for the panel; everything when shown.
    void follow(Changes what, bool shown);
    void fillPieces();
    void takeLooseTrack();
    void followRoom(bool shown);
    void followUnits(bool shown);
    // Stops the search and forgets its designs: they are of pieces no
    // longer offered.
    void dropResults();
    QString unitName() const;
    DesignRequest request() const;
    void found(const Design& design);
    void ended(const DesignResult& result, const NoDesigns& why);
    // A card's picture and lines from its designs, and its arrangements
    // when it is open.
    void showCard(int card);
    void fillArrangements(QTreeWidgetItem* item);
    const Design* chosen() const;
    void choose(const std::vector<std::string>& codes);

    Project& project_;
    Dialogs& dialogs_;
    SystemId system_ = noSystem;
    std::vector<std::pair<int, QSpinBox*>> counts_; // stock group head, its count
    QGroupBox* pieces_;
    QFormLayout* pieceForm_;
    QCheckBox* useRoom_;
    QDoubleSpinBox* width_;
    QDoubleSpinBox* depth_;
    QCheckBox* changeOvers_;
    QSpinBox* maxPieces_;
    QSpinBox* timeLimit_;
    QProgressBar* progress_;
    QLabel* summary_;
    QTreeWidget* list_;
    QPushButton* search_;
    QPushButton* cancel_;
    QPushButton* use_;
    QSplitter* split_;
    bool splitSet_ = false;
    bool room_ = false;     // as last followed
    double unitFactor_ = 0; // cm per unit of the width and depth boxes
    DesignCards cards_;     // as listed
    std::size_t foundSoFar_ = 0;
    // Which search the designs coming in belong to: one dropped keeps
    // sending until its thread has seen the stop.
    int searchNumber_ = 0;
    QThread* thread_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stop_;
    std::shared_ptr<DesignResult> result_;
};

} // namespace pellorin::ui
