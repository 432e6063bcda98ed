// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/DocumentCommands.h"

#include "drawing/raster/RasterSurface.h"
#include "ui/ModalDriver.h"
#include "ui/dialogs/StatsWindow.h"
#include "ui/WindowSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Loops over the size of a alone, so b must be at least as large. Colours are compared through
// pixel(), which gives an RGB value whatever the image format. Identical pictures give 0.
int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

// A window with a layout, its own working folder and a browser that only
// records what it was asked to open.
struct DocumentWindow : OpenWindow<> {
    // Removed with its contents when the window object goes, so each test starts with an empty
    // folder and a file found in it was written by that test.
    QTemporaryDir folder;
    QStringList opened;
    // Read when the browser is called, not when it is installed, so a test may still change it
    // after construction.
    bool browserStarts = true;

    // Leaves a small layout with the piece numbers on and the view zoomed in. A command that drew
    // a fresh picture with default settings would therefore give something other than shown().
    DocumentWindow() {
        setWorkingDir(dir());
        addByButtons({"C160", "C151R", "C151R", "N10110", "N10102"});
        click("chkNumbers");
        click("cmdZoomIn");
        window->findChild<ui::DocumentCommands*>()->setBrowser(
            [this](const QString& file, QObject*, const std::function<void(bool)>& outcome) {
                opened << file;
                outcome(browserStarts);
            });
    }
    // Ends in a slash because the tests join file names and subfolders straight onto it, as in
    // dir() + "guide.html". The expected message texts rely on the same form.
    std::string dir() const { return folder.path().toStdString() + "/"; }
    QString file(const char* name) const { return folder.filePath(QLatin1String(name)); }
    // Converted to the same pixel format as shown(), so that QCOMPARE on the two compares colours
    // rather than storage. A file that cannot be read gives a null image, which equals no picture
    // of the window.
    QImage read(const char* name) const {
        return QImageReader(file(name)).read().convertToFormat(QImage::Format_RGB32);
    }
    // Takes a fresh copy on each call, so a copy kept before a command can be compared with the
    // window after it.
    QImage shown() const { return window->surface().image().convertToFormat(QImage::Format_RGB32); }
};

class DocumentCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void guideShowsThePlanAsShownAndOffersToViewIt() {
        DocumentWindow w;
        QImage background(500, 500, QImage::Format_RGB32);
        // A plain dark green that can be recognised both in the plan and behind the separate piece
        // pictures. Without a picture set, the corner checks further down could not tell whether
        // it had been drawn.
        background.fill(qRgb(0, 90, 0));
        w.window->project().setBackgroundPicture(background);
        // A full copy taken before the command runs; the end of the test compares it with the live
        // state to show that making the pictures left no trace in colours, view or document.
        const State before = *w.state;
        const QImage plan = w.shown();

        // No answer has been queued, yet the guide ends up in opened, so the recording dialogs'
        // default reply counts as Yes here.
        w.action("mnuReport")->trigger();

        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        const auto& asked = w.dialogs.messages[0];
        QCOMPARE(asked.text, "Guide written to " + w.dir() + "guide.html!\nView now?");
        QCOMPARE(asked.icon, ui::MessageIcon::None);
        QCOMPARE(asked.buttons, ui::MessageButtons::YesNo);
        QCOMPARE(w.opened, QStringList{w.file("guide.html")});
        // The plan as the window shows it, zoomed, numbered and over its picture.
        QCOMPARE(w.read("track.gif").size(), w.window->surface().size());
        // Exact but for some of the antialiasing shades, more than a GIF holds.
        QVERIFY(differingPixels(w.read("track.gif"), plan) < plan.width() * plan.height() / 50);
        // A corner pixel must match exactly, even though up to one pixel in fifty may differ over
        // the whole plan. For a plan of 400 by 300 that limit is 2400 pixels.
        QCOMPARE(w.read("track.gif").pixel(0, 0), plan.pixel(0, 0));
        // Shows that the green picture really is in the window's plan at this corner. Otherwise
        // the comparison above would also pass with a plain background on both sides.
        QVERIFY(qGreen(plan.pixel(0, 0)) > qRed(plan.pixel(0, 0)) + 10);
        // The piece pictures have the picture behind them too.
        QCOMPARE(w.read("C160.gif").pixel(0, 0), qRgb(0, 90, 0));
        // track.bmp belongs to the bitmap command, and the guide must not leave one behind.
        QVERIFY(!QFileInfo::exists(w.file("track.bmp")));
        // Nothing of the user's drawing changed.
        QCOMPARE(w.shown(), plan);
        QCOMPARE(w.state->colors.colorBackground, before.colors.colorBackground);
        QCOMPARE(w.state->session.numbersShown, true);
        QVERIFY(w.get<QCheckBox>("chkNumbers")->isChecked());
        QCOMPARE(w.state->session.view.viewLeft, before.session.view.viewLeft);
        QCOMPARE(w.state->session.view.viewTop, before.session.view.viewTop);
        QVERIFY(w.state->document == before.document);
    }

    void answeringNoOpensNothing() {
        DocumentWindow w;
        // The question comes after the guide is written, so No merely skips the viewing and
        // guide.html is still expected on disk.
        w.dialogs.answers = {ui::Answer::No};
        w.action("mnuReport")->trigger();
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QVERIFY(w.opened.isEmpty());
        QVERIFY(QFileInfo::exists(w.file("guide.html")));
    }

    void aBrowserThatCannotStartIsReported() {
        DocumentWindow w;
        // Makes the recorded browser report false to its callback. The first message is then still
        // the question, and the second is the report of the failed start.
        w.browserStarts = false;
        w.action("mnuReport")->trigger();
        QCOMPARE(w.dialogs.messages.size(), std::size_t{2});
        QCOMPARE(w.dialogs.messages[1].text,
                 "No program could open the guide " + w.dir() + "guide.html.");
        QCOMPARE(w.dialogs.messages[1].icon, ui::MessageIcon::Exclamation);
    }

    void aFailedPictureIsReportedAndWritesNoGuide() {
        DocumentWindow w;
        // A folder that already has the picture's name keeps a file from being created there,
        // which forces a write error on one picture while the others can be written.
        QVERIFY(QDir(w.folder.path()).mkdir(QStringLiteral("N10102.gif")));
        const QImage plan = w.shown();
        w.action("mnuReport")->trigger();
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        const auto& warned = w.dialogs.messages[0];
        // rfind with position 0 is a test for a prefix. The text after the colon is the reason for
        // the failure and is left open.
        QVERIFY2(warned.text.rfind("Could not write " + w.dir() + "N10102.gif: ", 0) == 0,
                 warned.text.c_str());
        QCOMPARE(warned.icon, ui::MessageIcon::Exclamation);
        // Pictures written without trouble stay on disk after the failure, but the guide that
        // would refer to the missing one is not written.
        QVERIFY(QFileInfo::exists(w.file("C160.gif")));
        QVERIFY(!QFileInfo::exists(w.file("guide.html")));
        QVERIFY(w.opened.isEmpty());
        QCOMPARE(w.shown(), plan);
    }

    void aMissingWorkingFolderIsReportedForBothCommands() {
        DocumentWindow w;
        // A subfolder that is never created. The check has to come before any drawing is written,
        // with one message and no success text in the status bar.
        w.setWorkingDir(w.dir() + "gone/");
        const std::string expected =
            "The working folder " + w.dir() + "gone/ cannot be written: it does not exist.";
        for (const char* command : {"mnuReport", "mnuWMF"}) {
            // Cleared for each command so that the count of one below belongs to that command and
            // not to the pair.
            w.dialogs.messages.clear();
            w.action(command)->trigger();
            QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
            QCOMPARE(w.dialogs.messages[0].text, expected);
            QCOMPARE(w.window->statusBar()->currentMessage(), QString());
        }
    }

    void theStatusBarNamesEachWrittenFileForAWhile() {
        struct Case {
            const char* command;
            const char* message;
            const char* file;
        };
        const Case cases[] = {
            {"mnuReport", "Guide written to ", "guide.html"},
            {"mnuWMF", "Bitmap written to ", "track.bmp"},
            {"mnuStats", "Shopping list written to ", "shoppingList.txt"},
        };
        for (const Case& c : cases) {
            // A fresh window and folder for each case, so neither the file nor the status message
            // can be left over from the case before.
            DocumentWindow w;
            w.dialogs.answers = {ui::Answer::No}; // the guide is not viewed
            // Has to be in place before the action is triggered, because a modal window holds up
            // the trigger call until it closes. It matters for mnuStats, where the list is written
            // by a button inside the statistics window.
            const WhenModal<ui::StatsWindow> shop([](ui::StatsWindow& stats) {
                stats.findChild<QPushButton*>(QStringLiteral("cmdShop"))->click();
                stats.accept();
            });
            w.action(c.command)->trigger();
            QStatusBar* bar = w.window->statusBar();
            QCOMPARE(bar->currentMessage(), QLatin1String(c.message) + w.file(c.file));
            QVERIFY(QFileInfo::exists(w.file(c.file)));
            // A passing message: the closure status is back once it goes.
            auto* closure = w.get<QLabel>("lblClosure");
            // A status bar hides its ordinary widgets while a temporary message is up. Clearing
            // the message by hand has the same effect as waiting for it to expire, without the
            // delay.
            QVERIFY(closure->isHidden());
            bar->clearMessage();
            QVERIFY(!closure->isHidden());
            QVERIFY(closure->text().startsWith(QStringLiteral("Track 1")));
        }
    }

    void exportBitmapWritesTheDrawingAsShownSilently() {
        DocumentWindow w;
        w.action("mnuWMF")->trigger();
        QVERIFY(w.dialogs.messages.empty());
        // A bitmap loses no colours, so the match is exact here, unlike the tolerance needed for
        // the GIF in the guide.
        QCOMPARE(w.read("track.bmp"), w.shown());
        // A second export, after a change, replaces the file.
        w.click("cmdZoomIn");
        w.action("mnuWMF")->trigger();
        QCOMPARE(w.read("track.bmp"), w.shown());
        QVERIFY(!QFileInfo::exists(w.file("track.gif")));
    }

    // Export > Bitmap... writes what the window shows in the format the
    // chosen name ends in.
    void exportBitmapEntryWritesThePictureShownWhereTheUserChose() {
        DocumentWindow w;
        // One answer for each of the three rounds below: a supported ending in capitals, an ending
        // that is refused, and nullopt for a cancelled file dialog.
        w.dialogs.files = {w.file("plan.PNG").toStdString(), w.file("plan.jpg").toStdString(),
                           std::nullopt};
        for (int k = 0; k < 3; ++k) {
            w.action("mnuExportBmp")->trigger();
        }
        QCOMPARE(w.read("plan.PNG"), w.shown());
        QCOMPARE(QImageReader(w.file("plan.PNG")).format(), QByteArray("png"));
        // All three rounds asked for a file, yet there is one message and one picture: the
        // cancelled round is silent.
        QCOMPARE(w.dialogs.fileRequests.size(), std::size_t{3});
        const ui::FileRequest& asked = w.dialogs.fileRequests[0];
        QCOMPARE(asked.title, std::string("Export Bitmap"));
        QCOMPARE(asked.filter, std::string("BMP pictures (*.bmp)|*.bmp|PNG pictures (*.png)|*.png|"
                                           "GIF pictures (*.gif)|*.gif"));
        QCOMPARE(asked.folder, w.dir());
        QCOMPARE(asked.name, std::string("plan.bmp"));
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(w.dialogs.messages[0].text, "Choose a file name that ends in .bmp, .png or .gif: " +
                                                 w.file("plan.jpg").toStdString());
        QVERIFY(!QFileInfo::exists(w.file("plan.jpg")));
        // Still names the PNG from the first round, so neither the refused name nor the cancelled
        // dialog replaced the status message.
        QCOMPARE(w.window->statusBar()->currentMessage(),
                 QStringLiteral("Bitmap written to ") + w.file("plan.PNG"));
    }

    void aFailedExportIsReported() {
        DocumentWindow w;
        // The output name is taken by a folder, so opening the file for writing must fail.
        QVERIFY(QDir(w.folder.path()).mkdir(QStringLiteral("track.bmp")));
        w.action("mnuWMF")->trigger();
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QVERIFY(w.dialogs.messages[0].text.rfind("Could not write " + w.dir() + "track.bmp: ", 0) ==
                0);
        QCOMPARE(w.dialogs.messages[0].icon, ui::MessageIcon::Exclamation);
    }
};

} // namespace

QTEST_MAIN(DocumentCommandsTest)
#include "DocumentCommandsTest.moc"
