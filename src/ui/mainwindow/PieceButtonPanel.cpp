/*
 * Lays out the piece buttons from constant tables and keeps their look in step with the stock and
 * the units. The constructor makes the frames first, then the labels and buttons as children of
 * their frames, so the tables' positions count from the frame's corner. Both systems' frames take
 * up the same area, and the constructor hides neither set, so showNinco has to be called to pick
 * one. A piece's index ties everything together: it is the entry in the PieceTable, the slot in
 * buttons_ and the number sent with the mouse signals.
 */
#include "ui/mainwindow/PieceButtonPanel.h"

#include "numbers/NumberText.h"
#include "ui/widgets/PieceButton.h"
#include "ui/widgets/Twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <cmath>

namespace pellorin::ui {
namespace {

// Positions are twips from the panel's left edge, which stands 5520 twips
// into the window.
enum Frame { Straights, Banked, RightCurves, LeftCurves, NincoStraights, NincoRight, NincoLeft };

// One group box. Its geometry is in the panel's coordinates, given in twips and converted by
// twipRect.
struct FrameSpec {
    const char* name;
    const char* caption;
    QRect geometry;
};

// The order must follow the Frame enumerators, because the constructor looks frames up by
// enumerator value. Right edges line up at 4935 twips: 3240 + 1695 for the banked curves and 2520
// + 2415 for the curve frames below. Moving or widening one frame means checking its neighbours.
constexpr std::array<FrameSpec, 7> frameSpecs{{
    {"fraStraights", "Scalextric Straights", twipRect(0, 0, 3135, 975)},
    {"fraBankedCurves", "Banked Curves", twipRect(3240, 0, 1695, 975)},
    {"fraRightCurves", "Scalextric Rightward Curves", twipRect(0, 1080, 2415, 1335)},
    {"fraLeftCurves", "Scalextric Leftward Curves", twipRect(2520, 1080, 2415, 1335)},
    {"fraNincoStraights", "Ninco Straights", twipRect(0, 0, 4935, 975)},
    {"fraNincoRightCurves", "Ninco Rightward Curves", twipRect(0, 1080, 2415, 1335)},
    {"fraNincoLeftCurves", "Ninco Leftward Curves", twipRect(2520, 1080, 2415, 1335)},
}};

// Where one piece's button goes: left and top are twips inside the frame, and the size is chosen
// in the constructor.
struct ButtonSpec {
    int index;
    Frame frame;
    int left;
    int top;
};

// Each index from 0 to 27 must appear exactly once. A missing one would leave a null pointer in
// buttons_, which the loops over all buttons dereference; a repeated one would put two buttons on
// the panel with just the later one reachable. Columns stand 720 twips apart and rows 360, so
// neighbouring buttons of 735 by 375 overlap by 15 twips.
constexpr std::array<ButtonSpec, pieceButtonCount> buttonSpecs{{
    {10, Straights, 120, 480},       {11, Straights, 840, 480},
    {12, Straights, 1560, 480},      {13, Straights, 2280, 480},
    {15, Banked, 120, 480},          {14, Banked, 840, 480},
    {5, RightCurves, 120, 480},      {1, RightCurves, 840, 480},
    {7, RightCurves, 840, 840},      {9, RightCurves, 1560, 480},
    {3, RightCurves, 1560, 840},     {8, LeftCurves, 120, 480},
    {2, LeftCurves, 120, 840},       {0, LeftCurves, 840, 480},
    {6, LeftCurves, 840, 840},       {4, LeftCurves, 1560, 480},
    {18, NincoStraights, 840, 480},  {17, NincoStraights, 1560, 480},
    {16, NincoStraights, 2280, 480}, {27, NincoStraights, 3600, 480},
    {26, NincoRight, 120, 480},      {24, NincoRight, 120, 840},
    {20, NincoRight, 840, 480},      {22, NincoRight, 1560, 480},
    {21, NincoLeft, 120, 480},       {19, NincoLeft, 840, 480},
    {25, NincoLeft, 1560, 480},      {23, NincoLeft, 1560, 840},
}};

// A column heading, placed in twips inside its frame like the buttons under it.
struct LabelSpec {
    Frame frame;
    const char* text;
    QRect geometry;
};

// Column names, above the buttons in every frame. The curve frames run from
// the outside of the turn to the inside, both Ninco outer curves (10108 and
// 10107) in the outer column.
constexpr std::array<LabelSpec, 22> labelSpecs{{
    {Straights, "short", twipRect(120, 240, 735, 240)},
    {Straights, "quarter", twipRect(840, 240, 735, 240)},
    {Straights, "half", twipRect(1560, 240, 735, 240)},
    {Straights, "std", twipRect(2280, 240, 735, 240)},
    {Banked, "right", twipRect(120, 240, 735, 240)},
    {Banked, "left", twipRect(840, 240, 735, 240)},
    {RightCurves, "outer", twipRect(120, 240, 735, 240)},
    {RightCurves, "std", twipRect(840, 240, 735, 240)},
    {RightCurves, "inner", twipRect(1560, 240, 735, 240)},
    {LeftCurves, "inner", twipRect(120, 240, 735, 240)},
    {LeftCurves, "std", twipRect(840, 240, 735, 240)},
    {LeftCurves, "outer", twipRect(1560, 240, 735, 240)},
    {NincoStraights, "quarter", twipRect(840, 240, 735, 240)},
    {NincoStraights, "half", twipRect(1560, 240, 735, 240)},
    {NincoStraights, "std", twipRect(2280, 240, 735, 240)},
    {NincoStraights, "Ninco-Scalextric Conv", twipRect(3120, 240, 1755, 240)},
    {NincoRight, "outer", twipRect(120, 240, 615, 240)},
    {NincoRight, "std", twipRect(840, 240, 615, 240)},
    {NincoRight, "inner", twipRect(1560, 240, 615, 240)},
    {NincoLeft, "inner", twipRect(120, 240, 615, 240)},
    {NincoLeft, "std", twipRect(840, 240, 615, 240)},
    {NincoLeft, "outer", twipRect(1560, 240, 615, 240)},
}};

bool isNincoCurveFrame(Frame f) {
    return f == NincoRight || f == NincoLeft;
}

// The caption of a disabled button: still plainly readable on its face,
// only softer than an enabled one.
QColor disabledCaption(const QColor& face, const QColor& text) {
    // Each channel moves 30 percent of the way from the text to the face. Black text on a face of
    // 192 gives 0 + 192 * 0.3 = 57.6, rounded to 58. It works in both directions, so light text on
    // a dark face is darkened in the same way.
    constexpr double soften = 0.3;
    auto mix = [](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * soften)); };
    return QColor(mix(text.red(), face.red()), mix(text.green(), face.green()),
                  mix(text.blue(), face.blue()));
}

// Divides centimetres by the unit factor and keeps one decimal: 35 cm with a factor of 2.54 gives
// "13.8". A factor of zero or less counts as 1, which avoids a division by zero and leaves the
// figure in centimetres.
QString lengthText(float cm, const ViewState& view) {
    const float factor = view.unitFactor > 0.0F ? view.unitFactor : 1.0F;
    return QString::fromStdString(fixedDecimals(static_cast<double>(cm / factor), 1));
}

} // namespace

PieceButtonPanel::PieceButtonPanel(const PieceTable& table, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pieceButtons"));
    std::array<QGroupBox*, 7> frames{};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        auto* box = new QGroupBox(QLatin1String(frameSpecs[f].caption), this);
        box->setObjectName(QLatin1String(frameSpecs[f].name));
        box->setGeometry(frameSpecs[f].geometry);
        frames[f] = box;
    }
    // The frames are sorted by system here so that showNinco can switch each set as a whole.
    scalextricFrames_ = {frames[Straights], frames[Banked], frames[RightCurves],
                         frames[LeftCurves]};
    nincoFrames_ = {frames[NincoStraights], frames[NincoRight], frames[NincoLeft]};

    for (const LabelSpec& l : labelSpecs) {
        auto* label = new QLabel(QLatin1String(l.text), frames[static_cast<std::size_t>(l.frame)]);
        label->setGeometry(l.geometry);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    for (const ButtonSpec& b : buttonSpecs) {
        const PieceRecord& row = table.entry(b.index);
        auto* button = new PieceButton(b.index, QString::fromStdString(row.code),
                                       frames[static_cast<std::size_t>(b.frame)]);
        button->setText(QString::fromStdString(row.captions.button));
        // In the Ninco curve frames the narrower button leaves 105 twips between columns that
        // stand 720 apart.
        const int width = isNincoCurveFrame(b.frame) ? 615 : 735;
        button->setGeometry(twipRect(b.left, b.top, width, 375));
        // Signal to signal: the panel passes on each button's presses and releases, so a listener
        // connects once to the panel.
        connect(button, &PieceButton::mouseDown, this, &PieceButtonPanel::mouseDown);
        connect(button, &PieceButton::mouseUp, this, &PieceButtonPanel::mouseUp);
        buttons_[static_cast<std::size_t>(b.index)] = button;
    }
}

void PieceButtonPanel::showNinco(bool ninco) {
    for (QGroupBox* f : scalextricFrames_) {
        f->setVisible(!ninco);
    }
    for (QGroupBox* f : nincoFrames_) {
        f->setVisible(ninco);
    }
}

void PieceButtonPanel::setButtonsEnabled(bool enabled) {
    for (PieceButton* b : buttons_) {
        b->setEnabled(enabled);
    }
}

// Colours are taken from the application palette, not from the button's present one, so repeated
// calls do not build on each other. The button's own palette is still the starting point, which
// keeps its other roles. The disabled caption is mixed with the face just chosen and so has to be
// worked out per button.
void PieceButtonPanel::setStockColours(const std::array<bool, pieceButtonCount>& withStock) {
    const QPalette system = QApplication::palette();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        QPalette p = buttons_[i]->palette();
        const QColor face = system.color(withStock[i] ? QPalette::Button : QPalette::Dark);
        p.setColor(QPalette::Button, face);
        p.setColor(QPalette::Disabled, QPalette::ButtonText,
                   disabledCaption(face, system.color(QPalette::Active, QPalette::ButtonText)));
        buttons_[i]->setPalette(p);
    }
}

// The texts are fixed when this runs, so it must be called again after the units change. All the
// arguments go into one arg() call, which replaces them in a single pass; a percent sign in a
// description is therefore not taken for a placeholder.
void PieceButtonPanel::updateToolTips(const PieceTable& table, const ViewState& view) {
    const QString unit = view.unitMode != 0 ? QStringLiteral(" in") : QStringLiteral(" cm");
    for (PieceButton* b : buttons_) {
        const PieceRecord& r = table.entry(b->index());
        b->setToolTip(QStringLiteral("%1: %2\nLanes %3 and %4%5")
                          .arg(QString::fromStdString(r.captions.button),
                               QString::fromStdString(r.description),
                               lengthText(r.laneLength1, view), lengthText(r.laneLength2, view),
                               unit));
    }
}

} // namespace pellorin::ui
