// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bom/TrackStatistics.h"
#include "layout/State.h"
#include "ui/dialogs/Dialogs.h"

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace pellorin::ui {

// frmStats, "Track Statistics": lengths, prices and element counts of each
// track and the whole circuit, the detail list of one of them, and the
// shopping list. It only shows what the statistics compute from the state.
class StatsWindow : public QDialog {
    Q_OBJECT
public:
    StatsWindow(const State& state, Dialogs& dialogs, QWidget* parent = nullptr);

    // The design warnings, one message each, then the window, modal.
    int showModal();

    // The detail list of track index (0..2), or of the complete circuit (3).
    void cmdDetail_Click(int index);
    void cmdShop_Click();

signals:
    // The shopping list was written: the message names its file.
    void fileWritten(const QString& message);

private:
    void printIt(const DetailList& detail);

    const State& state_;
    Dialogs& dialogs_;
    TrackStatistics statistics_;
    DetailList shown_;                          // what the detail list shows now
    int shownIndex_ = statisticsFrameCount - 1; // and of which frame
    std::vector<QLabel*> lblEnum_;
    std::vector<QLabel*> lblSupport_; // the supports' counts, under the pieces
    QLabel* lblTotPrice_;
    QCheckBox* chkInclude_;
};

} // namespace pellorin::ui
