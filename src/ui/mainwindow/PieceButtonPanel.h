#pragma once

#include "catalogue/PieceTable.h"
#include "layout/ViewState.h"

#include <QWidget>
#include <array>

class QGroupBox;

namespace pellorin::ui {

class PieceButton;

// The 28 piece buttons in their seven frames: the Scalextric straights, banked
// curves, rightward and leftward curves, and the Ninco straights and curves.
// Only one system's frames are shown at a time.
class PieceButtonPanel : public QWidget {
    Q_OBJECT
public:
    PieceButtonPanel(const PieceTable& table, QWidget* parent);

    PieceButton* button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }

    void showNinco(bool ninco);
    void setButtonsEnabled(bool enabled);
    // Normal button face where the user owns pieces of the size, the
    // button-shadow colour where not.
    void setStockColours(const std::array<bool, pieceButtonCount>& withStock);
    // Description and lane lengths in the display units.
    void updateToolTips(const PieceTable& table, const ViewState& view);

signals:
    void mouseDown(int index);
    void mouseUp(int index);

private:
    std::array<PieceButton*, pieceButtonCount> buttons_{};
    std::array<QGroupBox*, 4> scalextricFrames_{};
    std::array<QGroupBox*, 3> nincoFrames_{};
};

} // namespace pellorin::ui
