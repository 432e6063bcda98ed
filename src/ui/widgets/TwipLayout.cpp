// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/TwipLayout.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace pellorin::ui {

namespace {

constexpr double twipsPerPixel = 15.0;
constexpr int pushButtonMargin = 12; // frame and padding either side of a caption

// The room a control's caption needs, or an empty size when it has none.
QSize captionNeed(const QWidget* w) {
    const QFontMetrics fm(w->font());
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        // The title sits on the frame's top line, with a little room either side.
        return {fm.horizontalAdvance(box->title()) + 16, 0};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        // A push button's size hint asks for more than its caption needs.
        if (button->text().isEmpty()) {
            return {};
        }
        return {fm.horizontalAdvance(button->text()) + pushButtonMargin, fm.height()};
    }
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        text = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        text = button->text();
    }
    if (text.isEmpty()) {
        return {};
    }
    return {w->sizeHint().width(), fm.height()};
}

int scaled(int twips, double factor) {
    return static_cast<int>(std::lround(twips * factor / twipsPerPixel));
}

} // namespace

QFont formFont() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    return f;
}

QString frameStyleSheet() {
    // Frames with their caption on the top line, the controls inside.
    return QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }");
}

void TwipLayout::place(QWidget* widget, int left, int top, int width, int height) {
    items_.push_back({widget, QRect(left, top, width, height)});
}

double TwipLayout::factor() const {
    double f = 1.0;
    for (const Item& item : items_) {
        const QSize need = captionNeed(item.widget);
        const double width = item.twips.width() / twipsPerPixel;
        const double height = item.twips.height() / twipsPerPixel;
        if (need.width() > 0 && width > 0) {
            f = std::max(f, need.width() / width);
        }
        if (need.height() > 0 && height > 0) {
            f = std::max(f, need.height() / height);
        }
    }
    return f;
}

void TwipLayout::apply(QWidget* form, int clientWidth, int clientHeight) const {
    // The captions' sizes depend on the font and style the form passes on.
    form->ensurePolished();
    const double f = factor();
    for (const Item& item : items_) {
        const QRect& t = item.twips;
        item.widget->setGeometry(scaled(t.left(), f), scaled(t.top(), f), scaled(t.width(), f),
                                 scaled(t.height(), f));
    }
    form->setFixedSize(scaled(clientWidth, f), scaled(clientHeight, f));
}

} // namespace pellorin::ui
