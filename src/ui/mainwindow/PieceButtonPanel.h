// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/ViewState.h"

#include <QWidget>
#include <map>
#include <vector>

class QGroupBox;

namespace pellorin::ui {

class PieceButton;

// The piece buttons of every track system, each system's in the frames its
// file lays out: the classic systems' straights, banked curves, rightward
// and leftward curves, and so on. Only one system's frames are shown at a
// time. The core systems' buttons are made at once; another system's when
// it is first shown, so that systems nobody plans with cost nothing.
class PieceButtonPanel : public QWidget {
    Q_OBJECT
public:
    PieceButtonPanel(const PieceTable& table, QWidget* parent);

    // The button of a catalogue row, or null for a row without one or of a
    // system not shown yet.
    PieceButton* button(int index) const;
    const std::vector<PieceButton*>& buttons() const { return all_; }

    void showSystem(SystemId system);
    void setButtonsEnabled(bool enabled);
    // Normal button face where the user owns pieces of the size, the
    // button-shadow colour where not (by catalogue row).
    void setStockColours(const std::vector<bool>& withStock);
    // Description and lane lengths in the display units.
    void updateToolTips(const PieceTable& table, const ViewState& view);

    // The frames' places in twips within the panel.
    static QRect frameTwips(const SystemInfo& system, std::size_t frame);

signals:
    void mouseDown(int index);
    void mouseUp(int index, bool add);

private:
    // What a button is made from, kept until its system is first shown.
    struct PlannedButton {
        int index = 0;
        QString code;
        QString caption;
        std::size_t frame = 0;
        QRect twips;
    };
    void build(SystemId system);
    void dressButton(PieceButton* button) const;

    std::vector<SystemInfo> systems_;
    std::map<SystemId, std::vector<PlannedButton>> planned_;
    std::map<int, PieceButton*> buttons_; // by catalogue row
    std::vector<PieceButton*> all_;
    std::map<SystemId, std::vector<QGroupBox*>> frames_;
    // What every button gets, made now or later.
    bool enabled_ = true;
    std::vector<bool> withStock_;
    std::map<int, QString> toolTips_;
};

} // namespace pellorin::ui
