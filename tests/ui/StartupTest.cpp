#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace pellorin;

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void splashThenTheMainWindow() {
        test::ScriptedDialogs dialogs;
        ui::Application app(dialogs, 50);
        app.start();
        QPointer<ui::AboutWindow> splash = app.splash();
        QVERIFY(splash && splash->isVisible());
        QVERIFY(!splash->findChild<QPushButton*>(QStringLiteral("cmdOK"))->isVisible());
        QVERIFY(!app.mainWindow());

        QTRY_VERIFY(app.mainWindow() && app.mainWindow()->isVisible());
        QTRY_VERIFY(!splash);
        QCOMPARE(app.mainWindow()->windowTitle(), QStringLiteral("Pellorin - new project"));
        QCOMPARE(app.state().catalogue.pieceCount, 39);
        QVERIFY(!app.state().window.aboutFromMenu);
    }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
