// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/ControlPanel.h"

#include "ui/mainwindow/PieceButtonPanel.h"
#include "ui/widgets/ButtonIcons.h"
#include "ui/widgets/ButtonKeys.h"
#include "ui/widgets/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace pellorin::ui {
namespace {

// Window positions in twips, made relative to the panel.
QRect windowRect(int left, int top, int width, int height) {
    // Only the left edge is shifted: a control whose left equals leftTwips stands at the panel's
    // left edge, while top, width and height pass through unchanged.
    return twipRect(left - ControlPanel::leftTwips, top, width, height);
}

// Returns the widget in its own type, so that creating, naming and placing it fit in one
// expression. The geometry is relative to the widget's parent.
template <typename W> W* named(W* widget, const char* name, const QRect& geometry) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
    return named(new QGroupBox(QString::fromUtf8(caption), parent), name, geometry);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QRect& geometry, const QString& toolTip = {}) {
    QPushButton* b = named(new QPushButton(caption, parent), name, geometry);
    b->setToolTip(toolTip);
    return b;
}

// A button that shows a picture: its tool tip names it for screen readers too.
QPushButton* button(QWidget* parent, const char* name, const QIcon& icon, const QRect& geometry,
                    const QString& toolTip) {
    // The empty QString selects the overload with a caption; passing the icon here would call this
    // function again.
    QPushButton* b = button(parent, name, QString(), geometry, toolTip);
    b->setIcon(icon);
    b->setAccessibleName(toolTip);
    return b;
}

// One arrow button of the "Move Track" frame. left and top are twips inside that frame, not window
// positions, so they go to twipRect directly.
struct MoveSpec {
    Move move;
    const char* name;
    double degrees; // the arrow's turn from pointing up, clockwise
    const char* toolTip;
    int left;
    int top;
};

// A three-by-three grid without its centre.
constexpr std::array<MoveSpec, 8> moveSpecs{{
    {Move::Left, "cmdMvLeft", 270, "Move left", 120, 480},
    {Move::Right, "cmdMvRight", 90, "Move right", 840, 480},
    {Move::Up, "cmdMvUp", 0, "Move up", 480, 240},
    {Move::Down, "cmdMvDn", 180, "Move down", 480, 720},
    {Move::UpLeft, "cmdMvUpLeft", 315, "Move up and left", 120, 240},
    {Move::UpRight, "cmdMvUpRight", 45, "Move up and right", 840, 240},
    {Move::DownLeft, "cmdMvDnLeft", 225, "Move down and left", 120, 720},
    {Move::DownRight, "cmdMvDnRight", 135, "Move down and right", 840, 720},
}};

} // namespace

// Places everything at fixed positions in twips, without layouts, and connects no clicks. Changing
// the size of one control moves none of the others; their numbers must be changed with it.
ControlPanel::ControlPanel(const PieceTable& table, QWidget* parent)
    : QWidget(parent), pieces(new PieceButtonPanel(table, this)) {
    setObjectName(QStringLiteral("controls"));
    // The piece buttons take the full width down to 2415 twips; the highest controls below them
    // start at 2520, which leaves a gap of 105.
    pieces->setGeometry(twipRect(0, 0, widthTwips, 2415));

    QGroupBox* fraMove = frame(this, "fraMove", "Move Track", windowRect(5520, 2520, 1335, 1095));
    for (const MoveSpec& m : moveSpecs) {
        // Stored under the value of the Move, not the position in moveSpecs, so the table may be
        // reordered without mixing up the buttons.
        move[static_cast<std::size_t>(m.move)] =
            button(fraMove, m.name, buttonIcon(QStringLiteral("move"), m.degrees),
                   twipRect(m.left, m.top, 375, 255), QLatin1String(m.toolTip));
    }

    // fraMove ends at 2520 + 1095 = 3615 and this frame starts at 3600, so their edges overlap by
    // 15 twips. The zoom frame follows in the same way, at 4200 against 4215.
    QGroupBox* fraRotate =
        frame(this, "fraRotate", "Rotate Track", windowRect(5520, 3600, 1335, 615));
    cmdRotLeft = button(fraRotate, "cmdRotLeft", buttonIcon(QStringLiteral("rotate-left")),
                        twipRect(120, 240, 495, 255), QStringLiteral("Turn to the left"));
    // Both directions share one picture; the last argument, true, sets this button apart from the
    // left turn.
    cmdRotRight =
        button(fraRotate, "cmdRotRight", buttonIcon(QStringLiteral("rotate-left"), 0.0, true),
               twipRect(720, 240, 495, 255), QStringLiteral("Turn to the right"));

    QGroupBox* fraZoom = frame(this, "fraZoom", "Zoom", windowRect(5520, 4200, 1335, 615));
    cmdZoomIn = button(fraZoom, "cmdZoomIn", buttonIcon(QStringLiteral("zoom-in")),
                       twipRect(120, 240, 495, 255), QStringLiteral("Zoom in"));
    // Uses the zoom-in picture again, turned by 180 degrees.
    cmdZoomOut = button(fraZoom, "cmdZoomOut", buttonIcon(QStringLiteral("zoom-in"), 180.0),
                        twipRect(720, 240, 495, 255), QStringLiteral("Zoom out"));

    // Controls that stand directly on the panel take window positions through windowRect; those
    // inside a frame take twipRect, relative to the frame.
    cmdRefresh =
        button(this, "cmdRefresh", QStringLiteral("Refresh"), windowRect(5520, 4920, 1335, 375));
    lstTrack = named(new QListWidget(this), "lstTrack", windowRect(7080, 2520, 1695, 2400));
    // One line of text a row: the list lays out 501 rows without measuring each.
    lstTrack->setUniformItemSizes(true);
    chkNumbers = named(new QCheckBox(QStringLiteral("Display Numbers"), this), "chkNumbers",
                       windowRect(7080, 5040, 1575, 375));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("Delete"),
                       windowRect(8880, 2520, 1575, 375));
    cmdInsert =
        button(this, "cmdInsert", QStringLiteral("Insert"), windowRect(8880, 2880, 1575, 375));

    QGroupBox* frame1 = frame(this, "Frame1", "Active Track", windowRect(8880, 3360, 1575, 1455));
    // The loop below runs over optTrack and indexes this array too, so it needs a name for each of
    // those buttons.
    const std::array<const char*, 3> trackNames{"optTrack0", "optTrack1", "optTrack2"};
    for (std::size_t t = 0; t < optTrack.size(); ++t) {
        // The captions count from 1 and the object names from 0. The tops are 240, 480 and 720.
        optTrack[t] =
            named(new QRadioButton(QStringLiteral("Track %1").arg(t + 1), frame1), trackNames[t],
                  twipRect(240, 240 + 240 * static_cast<int>(t), 1215, 255));
    }
    // A child of the same frame as the track buttons, which makes Qt keep only one of the four
    // checked. Its top is 1080 instead of the next step, 960, which sets it a little apart.
    optAll = named(new QRadioButton(QStringLiteral("All"), frame1), "optAll",
                   twipRect(240, 1080, 1215, 255));

    // Narrow number and colon columns leave the code room for a seven-letter
    // Ninco code such as N10105R; the number still takes "500".
    QGroupBox* frame2 = frame(this, "Frame2", "Current", windowRect(8880, 4800, 1575, 615));
    // The four labels stand side by side without overlapping: 120 to 360, 360 to 690, 690 to 750
    // and 765 to 1530, within a frame 1575 wide. Widening one means shifting those to its right.
    named(new QLabel(QStringLiteral("N°"), frame2), "lblNumber", twipRect(120, 240, 240, 255));
    lblselected =
        named(new QLabel(QStringLiteral("0"), frame2), "lblselected", twipRect(360, 240, 330, 255));
    named(new QLabel(QStringLiteral(":"), frame2), "lblColon", twipRect(690, 240, 60, 255));
    lblElType = named(new QLabel(frame2), "lblElType", twipRect(765, 240, 765, 255));

    // The keys of a modern editor; "+" and "-" alone zoom while the plan has the focus.
    giveKey(cmdZoomIn, QStringLiteral("Zoom in"), QKeySequence::ZoomIn);
    giveKey(cmdZoomOut, QStringLiteral("Zoom out"), QKeySequence::ZoomOut);
    // F5 and Insert are fixed keys, while zooming and deleting use the standard sequences that Qt
    // sets for each platform.
    giveKey(cmdRefresh, QStringLiteral("Redraw the plan"), QKeySequence(Qt::Key_F5));
    giveKey(cmdDelete, QStringLiteral("Delete"), QKeySequence::Delete);
    giveKey(cmdInsert, QStringLiteral("Insert in front of the current element, or build on"),
            QKeySequence(Qt::Key_Insert));
}

} // namespace pellorin::ui
