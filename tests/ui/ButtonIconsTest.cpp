// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/PieceTable.h"
#include "ui/mainwindow/ControlPanel.h"

#include <QPushButton>
#include <QTest>
#include <cstdlib>

using namespace pellorin;

namespace {

QImage drawn(const QPushButton* b) {
    return b->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

int inked(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        }
    }
    return count;
}

// Antialiasing need not be symmetric to the last shade: alike within a few
// levels of coverage.
bool alike(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 24) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The move, rotate and zoom buttons show pictures of their own, not
// characters that a machine without the right font draws as empty boxes.
class ButtonIconsTest : public QObject {
    Q_OBJECT
private slots:
    void theControlButtonsShowPicturesNotGlyphs() {
        PieceTable table;
        buildPieceTable(table);
        ui::ControlPanel panel(table, nullptr);
        const QList<QPushButton*> buttons = {panel.move[0],     panel.move[1],   panel.move[2],
                                             panel.move[3],     panel.move[4],   panel.move[5],
                                             panel.move[6],     panel.move[7],   panel.cmdRotLeft,
                                             panel.cmdRotRight, panel.cmdZoomIn, panel.cmdZoomOut};
        for (const QPushButton* b : buttons) {
            QVERIFY2(b->text().isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(inked(drawn(b)) > 20, qPrintable(b->objectName()));
        }
    }

    void oppositeButtonsShowTurnedOrMirroredPictures() {
        PieceTable table;
        buildPieceTable(table);
        ui::ControlPanel panel(table, nullptr);
        const auto at = [&](Move m) { return drawn(panel.move[static_cast<std::size_t>(m)]); };
        // Half a turn apart: each is the other turned about its centre.
        QVERIFY(alike(at(Move::Left), at(Move::Right).mirrored(true, true)));
        QVERIFY(alike(at(Move::Up), at(Move::Down).mirrored(true, true)));
        QVERIFY(alike(at(Move::UpLeft), at(Move::DownRight).mirrored(true, true)));
        QVERIFY(alike(drawn(panel.cmdRotLeft), drawn(panel.cmdRotRight).mirrored(true, false)));
        QVERIFY(alike(drawn(panel.cmdZoomIn), drawn(panel.cmdZoomOut).mirrored(true, true)));
        QVERIFY(!alike(at(Move::Left), at(Move::Up)));
    }
};

QTEST_MAIN(ButtonIconsTest)
#include "ButtonIconsTest.moc"
