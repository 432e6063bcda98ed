// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/RasterSurface.h"
#include "project/RecentCircuits.h"
#include "storage/SettingsFile.h"
#include "storage/SettingsStartup.h"
#include "ui/Application.h"
#include "ui/ScriptedDialogs.h"
#include "ui/WindowSupport.h"
#include "ui/desktop/ManualLocation.h"
#include "ui/mainwindow/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// The built-in settings with some lines replaced.
std::string settingsWith(const std::string& workingDir,
                         const std::vector<std::pair<std::string, std::string>>& replacements) {
    // Replacements are applied in order, each to the first match in the text as changed so far. A
    // key that may occur in several sections therefore has to bring its section header along, as
    // "[Grid]\r\nType=1" does.
    std::string text = builtInSettingsText(workingDir);
    for (const auto& [from, to] : replacements) {
        const auto at = text.find(from);
        if (at == std::string::npos) {
            // Stops the run, since a replacement that matched nothing would leave the test
            // checking unchanged settings.
            qFatal("no line %s in the built-in settings", from.c_str());
        }
        text.replace(at, from.size(), to);
    }
    return text;
}

QColor qtColor(Rgb c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// Searches the application's top-level widgets, so SlowReader can ask without knowing the
// Application or its window.
bool aMainWindowIsShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* w) {
        return qobject_cast<const ui::MainWindow*>(w) && w->isVisible();
    });
}

// A user who takes a while to read each message box, as a real one does:
// the events of that time (the splash's timer among them) run meanwhile.
class SlowReader : public ScriptedDialogs {
public:
    std::vector<bool> overShownWindow; // per message
    ui::Answer message(const std::string& title, const std::string& text, ui::MessageIcon icon,
                       ui::MessageButtons buttons) override {
        // Noted before the wait: during it the splash may give way to the window, and a box that
        // came too early would look as if it had come in time.
        overShownWindow.push_back(aMainWindowIsShown());
        // Longer than the 50 the damaged-file test gives Application, so the change from splash to
        // window falls due while the box is still unanswered.
        QTest::qWait(300);
        // The base class records the message after the wait, so a test that sees messages grow
        // knows the reading time is over.
        return ScriptedDialogs::message(title, text, icon, buttons);
    }
};

// How the user's settings file is damaged: written into place, or another
// kind of file made there.
enum class Damage { Text, Fifo, Folder, TooLarge };

} // namespace

// Some tests start a whole ui::Application with its splash, others build the main window directly.
// Both need a PrivateUser in place first, because settings and data folders are found through the
// environment it sets.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test. Without it the application name would default
    // to that of the test's executable.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void splashThenTheMainWindow() {
        // Declared first and so destroyed last: the real environment comes back after the
        // application has gone.
        PrivateUser user;
        ScriptedDialogs dialogs;
        ui::Application app(dialogs, 50);
        app.start();
        // A QPointer turns null when its widget is destroyed. The wait for !splash below relies on
        // that; a plain pointer would dangle.
        QPointer<ui::AboutWindow> splash = app.splash();
        QVERIFY(splash && splash->isVisible());
        QVERIFY(!splash->findChild<QPushButton*>(QStringLiteral("cmdOK"))->isVisible());
        // start() returns before the main window exists; it is built later from the event loop,
        // which the QTRY macros keep running.
        QVERIFY(!app.mainWindow());

        QTRY_VERIFY(app.mainWindow() && app.mainWindow()->isVisible());
        QTRY_VERIFY(!splash);
        QCOMPARE(shownTitle(*app.mainWindow()), QStringLiteral("Pellorin - new project"));
        const State& state = app.mainWindow()->project().state();
        QCOMPARE(state.catalogue.find("N10111"), 38);
        QVERIFY(state.catalogue.systems.size() > 2); // the shipped files are read
        QVERIFY(!state.session.aboutFromMenu);
    }

    void theSplashsOwnFacesAreLetGoWhenItHasGone() {
        // The splash's title is the only bold italic text on the screen.
        const auto titleFaceLoaded = [] {
            // On Linux this lists the files mapped into the process, a loaded font file among
            // them. If it cannot be opened the answer is false, which leads to the skip below.
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) &&
                   maps.readAll().contains("LiberationSans-BoldItalic");
        };
        PrivateUser user;
        ScriptedDialogs dialogs;
        ui::Application app(dialogs, 50);
        app.start();
        QTRY_VERIFY(app.mainWindow()); // built once the splash has been painted
        // Checked while the face should be in use. Without this step the last check would pass on
        // a machine that never loaded the font.
        if (!titleFaceLoaded()) {
            QSKIP("Liberation Sans Bold Italic is not installed");
        }
        QTRY_VERIFY(app.mainWindow()->isVisible() && !app.splash());
        // Waits again, since the face may be released some time after the splash itself is
        // destroyed.
        QTRY_VERIFY(!titleFaceLoaded());
    }

    void mainWindowIsBuiltBehindTheSplash() {
        PrivateUser user;
        ScriptedDialogs dialogs;
        // A splash time far beyond the five seconds QTRY_VERIFY waits by default, so a window
        // found here was built while the splash was still up.
        ui::Application app(dialogs, 60000);
        app.start();
        QTRY_VERIFY(app.mainWindow());
        QVERIFY(!app.mainWindow()->isVisible());
        QVERIFY(app.splash() && app.splash()->isVisible());
    }

    void aNewUserGetsTheBuiltInSettingsFile() {
        OpenWindow w;
        const QString file = w.user.settingsFile();
        QCOMPARE(QString::fromStdString(w.state->session.paths.settingsPath), file);
        QVERIFY(QFileInfo(file).isFile());
        // Inside the folder the test run was given, never the real user's.
        QVERIFY(file.startsWith(PrivateUser::runConfigFolder() + '/'));
        QVERIFY(w.dialogs.messages.empty());
        // No Documents folder: the track files go to the home folder.
        QCOMPARE(QString::fromStdString(w.state->session.paths.workingDir), w.user.home() + '/');
        // The Zoom=320 line of the built-in text.
        QCOMPARE(w.state->session.view.width(), 320.0F);
    }

    void theSettingsComeBeforeThePictureTheButtonsAndTheBars() {
        const QTemporaryDir files;
        const std::string dir = files.path().toStdString() + "/";
        OpenWindow w(settingsWith(dir, {{"MidX=0", "MidX=30"},
                                        {"MidY=0", "MidY=-20"},
                                        {"Zoom=320", "Zoom=200"},
                                        {"MWid=1000", "MWid=600"},
                                        {"[Grid]\r\nType=1", "[Grid]\r\nType=0"},
                                        {"C160=0", "C160=2"},
                                        {"Background=16777215", "Background=12640511"}}));
        const State& s = *w.state;
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(s.session.paths.workingDir, dir);

        // The file holds red in the lowest byte: 12640511 = 192 * 65536 + 224 * 256 + 255, which
        // gives red 255, green 224, blue 192.
        QCOMPARE(s.colors.colorBackground, rgb(255, 224, 192));
        QCOMPARE(w.window->surface().image().pixelColor(5, 5), qtColor(s.colors.colorBackground));
        // Compared with the application's own palette, so the result does not depend on the
        // desktop's colours.
        QCOMPARE(w.piece(13)->palette().color(QPalette::Button),
                 QApplication::palette().color(QPalette::Button));
        QCOMPARE(w.piece(0)->palette().color(QPalette::Button),
                 QApplication::palette().color(QPalette::Dark));
        auto* h = w.get<QScrollBar>("hMov");
        auto* v = w.get<QScrollBar>("vMov");
        // Half of MWid=600 to either side of zero.
        QCOMPARE(h->minimum(), -300);
        QCOMPARE(h->maximum(), 300);
        QCOMPARE(h->value(), 30);
        QCOMPARE(v->value(), 20); // the vertical bar holds the negated centre
        QCOMPARE(h->pageStep(), 200);
        // Half the zoom left of the centre: 30 - 200 / 2 = -70. The top is -20 + 200 / 2 = 80, as
        // y grows upwards.
        QCOMPARE(s.session.view.viewLeft, -70.0F);
        QCOMPARE(s.session.view.viewTop, 80.0F);

        // The manual is looked for below the working directory of the settings first.
        QCOMPARE(ui::manualPlaces(QString::fromStdString(s.session.paths.workingDir), {}).first(),
                 QString::fromStdString(dir + "manual/help.html"));
    }

    void anIncompleteSectionIsReportedOnce() {
        // Four loose-track lines, then an empty one.
        OpenWindow w(settingsWith("/tmp/", {{"C157=0\r\n", "\r\n"}}));
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        const ScriptedDialogs::Message& m = w.dialogs.messages[0];
        QCOMPARE(m.title, "Pellorin");
        // The expected text comes from the program's own function, so this checks which file and
        // section are named, not the wording.
        QCOMPARE(m.text, settingsIncompleteMessage(w.user.settingsFile().toStdString(),
                                                   {{"[My Loose Track]", false}}));
        QCOMPARE(m.icon, ui::MessageIcon::Exclamation);
        QCOMPARE(m.buttons, ui::MessageButtons::Ok);
        QVERIFY(w.window->isVisible());
        // The rest of the file still counts: the working directory is the one it gave.
        QCOMPARE(w.state->session.paths.workingDir, "/tmp/");
    }

    void anUnreadableSettingsFileGivesTheBuiltInValues() {
        PrivateUser user;
        QVERIFY(QDir().mkpath(user.settingsFile())); // a folder in the file's place
        ScriptedDialogs dialogs;
        // Built without Application and its splash, so that building and showing the window can be
        // checked apart.
        ui::MainWindow window(dialogs);
        const State& state = window.project().state();
        QVERIFY(dialogs.messages.empty()); // not while the window is built
        window.show();
        QTRY_COMPARE(dialogs.messages.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(dialogs.messages[0].text).contains(user.settingsFile()));
        QCOMPARE(dialogs.messages[0].icon, ui::MessageIcon::Exclamation);
        QCOMPARE(state.session.view.width(), 320.0F);
        QCOMPARE(state.session.view.gridStep, 10);
        QCOMPARE(QString::fromStdString(state.session.paths.workingDir), user.home() + '/');
    }

    void aDamagedSettingsFileIsReportedOnceOverTheShownWindow_data() {
        // An int column spares the enum a metatype registration; the test casts it back.
        QTest::addColumn<int>("damage");
        QTest::addColumn<QByteArray>("text");
        const std::string builtIn = builtInSettingsText("/tmp/");
        const auto text = [](const std::string& t) { return QByteArray::fromStdString(t); };
        const auto row = [](const char* name, Damage d, const QByteArray& t = {}) {
            QTest::newRow(name) << static_cast<int>(d) << t;
        };
        row("a grid step that is no number", Damage::Text,
            text(settingsWith("/tmp/", {{"Step=10", "Step=abc"}})));
        row("cut short", Damage::Text, text(builtIn.substr(0, builtIn.size() / 2)));
        // The length is passed because such bytes may include zeros, at which a plain C string
        // would end.
        row("random bytes", Damage::Text, QByteArray("\x8f\x13\xfe\x01\x99[\x07\xc3", 8));
        row("UTF-16", Damage::Text, QByteArray("\xFF\xFE[\0G\0r\0i\0d\0]\0", 14));
        // The rows without text start from an empty file, which the test then enlarges or
        // replaces.
        row("too large", Damage::TooLarge);
        row("a FIFO", Damage::Fifo);
        row("a folder", Damage::Folder);
    }

    // The box says the program starts with its built-in settings: it does,
    // with its one main window shown and working once the box is answered.
    void aDamagedSettingsFileIsReportedOnceOverTheShownWindow() {
        QFETCH(int, damage);
        QFETCH(QByteArray, text);
        PrivateUser user;
        const QString file = user.settingsFile();
        // Done for the other kinds of damage too: it creates the pellorin folder, without which
        // mkfifo and mkdir below would fail.
        user.writeSettings(text.toStdString());
        switch (static_cast<Damage>(damage)) {
        case Damage::Text:
            break;
        case Damage::TooLarge:
            // 17 * 1024 * 1024 = 17825792 bytes, reached by extending the file rather than writing
            // that much.
            QVERIFY(QFile::resize(file, qint64{17} * 1024 * 1024));
            break;
        case Damage::Fifo:
            QVERIFY(QFile::remove(file));
            // Opening a FIFO for reading normally blocks until a writer comes, so a program that
            // just opened its settings file would hang here.
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
            break;
        case Damage::Folder:
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkdir(file));
            break;
        }
        // Watches from before the start. A box closed while no other window is shown can count as
        // the last window closing, and by default Qt then quits the application.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        SlowReader dialogs;
        ui::Application app(dialogs, 50);
        app.start();
        QTRY_COMPARE(dialogs.messages.size(), std::size_t{1});
        QTRY_VERIFY(app.mainWindow() && app.mainWindow()->isVisible() && !app.splash());
        QTest::qWait(100); // a second box would have come by now
        QCOMPARE(dialogs.messages.size(), std::size_t{1});
        // A single entry: one message, asked when the main window was already on the screen.
        QCOMPARE(dialogs.overShownWindow, std::vector<bool>{true});
        QVERIFY(QString::fromStdString(dialogs.messages[0].text).contains(file));
        QCOMPARE(lastClosed.count(), 0);

        ui::MainWindow& window = *app.mainWindow();
        const State& state = window.project().state();
        QCOMPARE(state.session.view.gridStep, 10);
        auto* button = window.findChild<QPushButton*>(QStringLiteral("cmdElement0"));
        QTest::mouseClick(button, Qt::LeftButton);
        // last gives the index of the last piece, so 0 means that the click laid one piece.
        QCOMPARE(state.document.last(0), 0);
    }

    void aRecentListTooLargeIsSaidOnceTheWindowIsUp() {
        PrivateUser user;
        // Opening a file for writing does not create its folder, and no settings are written here
        // that would.
        QVERIFY(QDir().mkpath(user.config() + QStringLiteral("/pellorin")));
        QFile recent(user.config() + QStringLiteral("/pellorin/recent.ini"));
        QVERIFY(recent.open(QIODevice::WriteOnly) && recent.resize(200 * 1024 * 1024));
        recent.close();
        ScriptedDialogs dialogs;
        ui::MainWindow window(dialogs);
        window.show();
        QTRY_COMPARE(dialogs.messages.size(), std::size_t{1});
        // The wording is left to RecentCircuits; the test asks that the box shows its refusal and
        // that no entries were taken over.
        QCOMPARE(dialogs.messages[0].text, window.recentCircuits().refusal());
        QVERIFY(window.recentCircuits().files().empty());
    }

    void aFileThatIsNotSettingsIsReportedOnceAndLeftAlone() {
        // Given its length, as the text holds zero bytes; the constructor without one would stop
        // at the first.
        const std::string utf16("\xFF\xFE[\0G\0r\0i\0d\0]\0", 14);
        OpenWindow w(utf16);
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(w.dialogs.messages[0].text,
                 w.user.settingsFile().toStdString() +
                     " could not be read as a settings file. Pellorin starts with its built-in "
                     "settings.");
        QCOMPARE(w.dialogs.messages[0].icon, ui::MessageIcon::Exclamation);
        QVERIFY(w.state->colors.colorBackground != w.state->colors.colorRail);
        QFile file(w.user.settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte: starting with the built-in settings must not write them over a
        // file that may be something else.
        QCOMPARE(file.readAll().toStdString(), utf16);
    }
};

// Creates the QApplication and runs the private slots in the order they are declared.
QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
