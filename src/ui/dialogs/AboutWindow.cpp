// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/AboutWindow.h"

#include "ui/widgets/Twips.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

namespace pellorin::ui {
namespace {

// Shows one window in two roles, chosen by the constructor's fromMenu flag: a dialog with an OK
// button, or a frameless splash with a timer. Both share the labels and the painted background.
// The splash does not close itself; it reports its first painting and the end of its delay by
// signals, and whoever listens decides what follows.
constexpr QSize clientSize{px(2895), px(2415)};

QLabel* centredLabel(QWidget* parent, const char* name, const QString& text, int top,
                     const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    // The labels share one left edge and width, so centring the text in them centres it in the
    // same column.
    label->setGeometry(px(120), px(top), px(2655), px(360));
    return label;
}

// The weight counts only when bold is true; otherwise the font is Normal.
QFont labelFont(double points, bool bold, bool italic, QFont::Weight weight = QFont::Bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setWeight(bold ? weight : QFont::Normal);
    f.setItalic(italic);
    return f;
}

} // namespace

AboutWindow::AboutWindow(bool fromMenu, QWidget* parent, int splashDelay)
    : QWidget(parent, fromMenu ? Qt::Dialog : Qt::SplashScreen | Qt::FramelessWindowHint),
      cmdOK_(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Pellorin"));
    setFixedSize(clientSize);

    centredLabel(this, "Label1", QStringLiteral("Scalextric and Ninco"), 120,
                 labelFont(9.75, true, false, QFont::Black));
    centredLabel(this, "Label2", QStringLiteral("PELLORIN"), 360, labelFont(12, true, true));
    centredLabel(this, "Label3", QStringLiteral("for Linux"), 720, labelFont(8.25, false, false));
    centredLabel(this, "Label5", versionText(), 1080, labelFont(8.25, true, false));
    QLabel* licence =
        centredLabel(this, "lblLicence", licenceText(), 1260, labelFont(7, false, false));
    licence->setWordWrap(true);
    // Replaces the geometry centredLabel gave: the wrapped text ends at 1260 + 330 = 1590, above
    // the button's top at 1920.
    licence->setGeometry(px(120), px(1260), px(2655), px(330));

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(twipRect(2040, 1920, 735, 375));
    connect(cmdOK_, &QPushButton::clicked, this, &QWidget::close);

    if (fromMenu) {
        cmdOK_->setDefault(true);
    } else {
        // The button exists in both roles, so the splash has to hide it. The timer is made only
        // here, and timTimer_ stays null in the About box.
        cmdOK_->hide();
        timTimer_ = new QTimer(this);
        timTimer_->setObjectName(QStringLiteral("timTimer"));
        timTimer_->setSingleShot(true);
        // The coarse default may fire several per cent late.
        timTimer_->setTimerType(Qt::PreciseTimer);
        timTimer_->setInterval(splashDelay);
        connect(timTimer_, &QTimer::timeout, this, &AboutWindow::splashElapsed);
        // The delay runs from construction, not from the moment the window is shown.
        timTimer_->start();
    }
}

QString AboutWindow::licenceText() {
    return QStringLiteral("Free software under the GNU General Public License, version 3 or later");
}

QString AboutWindow::versionText() {
    return QStringLiteral("version " PELLORIN_VERSION);
}

void AboutWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0.0, QColor(20, 60, 40));
    sky.setColorAt(1.0, QColor(5, 25, 15));
    p.fillRect(rect(), sky);

    // A figure-of-eight circuit with its two lanes below the texts, leaving
    // the bottom-right corner to the OK button.
    QPainterPath circuit;
    // The left ellipse ends at x = 16 + 44 = 60, where the right one begins, so they touch there
    // and form the eight.
    const QRectF left(16, 114, 44, 34);
    const QRectF right(60, 114, 44, 34);
    circuit.addEllipse(left);
    circuit.addEllipse(right);
    p.setPen(QPen(QColor(70, 70, 70), 12));
    p.drawPath(circuit);
    p.setPen(QPen(QColor(230, 200, 60), 1.2));
    for (const QRectF& r : {left, right}) {
        // The lanes lie 3 pixels outside and inside the centre line: 44 x 34 becomes 50 x 40 and
        // 38 x 28. The road's pen of 12 reaches 6 to each side, so both stay on it.
        p.drawEllipse(r.adjusted(-3, -3, 3, 3));
        p.drawEllipse(r.adjusted(3, 3, -3, -3));
    }

    // Smoothing would blur the straight border lines. They stop 15 units short of the client size,
    // which keeps the right and bottom ones inside the window.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::white);
    p.drawLine(0, 0, px(2880), 0);
    p.drawLine(px(2880), 0, px(2880), px(2400));
    p.drawLine(0, px(2400), px(2880), px(2400));
    p.drawLine(0, 0, 0, px(2400));
    // Paint events recur, so the flag limits the signal to the first. A directly connected slot
    // runs while the painter is still active on this window.
    if (!painted_) {
        painted_ = true;
        emit firstPainted();
    }
}

} // namespace pellorin::ui
