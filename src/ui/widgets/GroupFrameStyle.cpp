// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/GroupFrameStyle.h"

#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <algorithm>

namespace pellorin::ui {
namespace {

// The frame's top line lies this far down, through the middle of the caption.
constexpr int frameTop = 6;
// Where the caption starts, and the room left on each side of its text.
constexpr int captionLeft = 6;
constexpr int captionPadding = 2;

// Draws group boxes as a thin frame whose top line is broken by the caption, and leaves other
// controls to the base style. The rectangles from subControlRect also place the frame and caption
// in drawComplexControl, so geometry and painting agree; change them there.
class GroupFrameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || box == nullptr) {
            return QProxyStyle::subControlRect(control, option, sub, widget);
        }
        const QRect r = option->rect;
        const QFontMetrics& fm = option->fontMetrics;
        switch (sub) {
        case SC_GroupBoxLabel:
            // A text 40 pixels wide gives a label of 44, starting 6 from the left edge.
            return QRect(r.left() + captionLeft, r.top(),
                         fm.horizontalAdvance(box->text) + 2 * captionPadding, fm.height());
        case SC_GroupBoxFrame:
            return r.adjusted(0, frameTop, 0, 0);
        case SC_GroupBoxContents:
            // Contents start one pixel below the caption or the frame line, whichever is lower: a
            // font 16 high gives a top inset of 17. The other sides leave one pixel for the frame.
            return r.adjusted(1, std::max(frameTop, fm.height()) + 1, -1, -1);
        default:
            return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || box == nullptr) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
        const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
        painter->save();
        if (!box->text.isEmpty()) {
            // The line stops on either side of the caption.
            painter->setClipRegion(QRegion(option->rect).subtracted(QRegion(label)));
        }
        painter->setPen(option->palette.mid().color());
        painter->setBrush(Qt::NoBrush);
        // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
        // height, so both are reduced to keep it inside.
        painter->drawRect(frame.adjusted(0, 0, -1, -1));
        // The clip leaves out the label's area, so the caption would not show while it is on.
        painter->setClipping(false);
        if (!box->text.isEmpty()) {
            drawItemText(painter, label.adjusted(captionPadding, 0, -captionPadding, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->palette,
                         (box->state & State_Enabled) != 0, box->text, QPalette::WindowText);
        }
        painter->restore();
    }
};

} // namespace

// Reaches the group boxes below root at any depth that exist at the time of the call; root itself
// and boxes added later keep their style, so call it once the widgets are built.
void useGroupFrames(QWidget& root) {
    // The base style is the application's; the proxy lives as long as root.
    auto* style = new GroupFrameStyle();
    // QWidget::setStyle does not take ownership, so root is made the owner.
    style->setParent(&root);
    for (QGroupBox* box : root.findChildren<QGroupBox*>()) {
        box->setStyle(style);
    }
}

} // namespace pellorin::ui
