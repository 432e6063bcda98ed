// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Placement.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace pellorin::ui {

class PieceButtonPanel;

// Everything right of the plan: the piece buttons, the move, rotate and zoom
// buttons, Refresh, the element list with Delete and Insert, the choice of the
// active track, "Display Numbers" and the current element. The window
// connects the commands.
class ControlPanel : public QWidget {
    Q_OBJECT
public:
    // The panel's left edge stands this far into the window at its default size.
    static constexpr int leftTwips = 5520;
    static constexpr int widthTwips = 10515 - leftTwips;
    static constexpr int heightTwips = 5490;

    ControlPanel(const PieceTable& table, QWidget* parent);

    PieceButtonPanel* pieces;
    std::array<QPushButton*, 8> move{}; // indexed by Move
    QPushButton* cmdRotLeft;
    QPushButton* cmdRotRight;
    QPushButton* cmdZoomIn;
    QPushButton* cmdZoomOut;
    QPushButton* cmdRefresh;
    QListWidget* lstTrack;
    QCheckBox* chkNumbers;
    QPushButton* cmdDelete;
    QPushButton* cmdInsert;
    std::array<QRadioButton*, 3> optTrack{};
    QRadioButton* optAll;
    QLabel* lblselected;
    QLabel* lblElType;
};

} // namespace pellorin::ui
