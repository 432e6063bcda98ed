// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/DeferredIconStyle.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QToolButton>

using namespace pellorin;

namespace {

// Whether an image reader plugin has been loaded into this process.
bool imageReadersLoaded() {
    // This Linux file lists what is mapped into the process, and Qt keeps its image plugins in a
    // folder named imageformats. If the file cannot be opened the answer is true, so a check for
    // no readers fails instead of passing unexamined.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("/imageformats/");
}

} // namespace

// The style is installed once for the whole application, and Qt Test runs the slots in the order
// they are declared. That order matters here because the first test depends on what the process
// has loaded so far.
class DeferredIconStyleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The application takes ownership of the style, so nothing deletes it here.
        QApplication::setStyle(new ui::DeferredIconStyle(QApplication::style()));
    }

    // First: a test before it may have read an image.
    void aWideMenuBarReadsNoImage() {
        // Checked before the window exists as well, so a failure of the second check points to
        // showing the menu bar.
        QVERIFY(!imageReadersLoaded());
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&Circuit"));
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!imageReadersLoaded());
    }

    void aNarrowMenuBarShowsTheStylesOwnIcon() {
        QMainWindow window;
        // Twelve menus cannot fit in 160 pixels, which makes the menu bar show its extension
        // button.
        for (int i = 0; i < 12; ++i) {
            window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(i));
        }
        window.resize(160, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* more =
            window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(more != nullptr);
        QTRY_VERIFY(more->isVisible());

        const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
        QVERIFY(style != nullptr);
        // Taken from the base style beneath the proxy; asking the application's style would
        // compare the deferred icon with itself.
        const QIcon own =
            style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QVERIFY(!more->icon().isNull());
        QCOMPARE(more->icon().availableSizes(), own.availableSizes());
        for (const int side : {8, 16, 32}) {
            QCOMPARE(more->icon().actualSize(QSize(side, side)), own.actualSize(QSize(side, side)));
            QCOMPARE(more->icon().pixmap(side).toImage(), own.pixmap(side).toImage());
        }
        // Painted as the style's own icon would be.
        QImage shown(40, 40, QImage::Format_ARGB32_Premultiplied);
        QImage expected = shown;
        // The pairs hold pointers to the images, so the loop paints into the originals. Both are
        // filled first because a new QImage has undefined pixels.
        for (auto [image, icon] : {std::pair{&shown, more->icon()}, std::pair{&expected, own}}) {
            image->fill(Qt::transparent);
            QPainter painter(image);
            icon.paint(&painter, image->rect(), Qt::AlignCenter, QIcon::Disabled);
        }
        QCOMPARE(shown, expected);
    }
};

QTEST_MAIN(DeferredIconStyleTest)
#include "DeferredIconStyleTest.moc"
