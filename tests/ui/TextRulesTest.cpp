// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/BrowserLauncher.h"
#include "ui/desktop/ManualLocation.h"
#include "ui/dialogs/BackgroundPicture.h"
#include "ui/dialogs/FileFilter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pellorin::ui;

// Feeds fixed strings to the rules for browser commands, the manual's location, picture placement
// and file filters, and compares what comes back, without opening a window. The test runner calls
// the slots one by one; each builds its own data, so they share no state and need no order. The
// manual lookup writes to disk, inside a temporary folder that goes away with the slot. A failed
// comparison leaves its slot at once, so the later rows of a table are then not tried.
class TextRulesTest : public QObject {
    Q_OBJECT
private slots:
    void browserCommandLines() {
        struct Case {
            const char* commandLine;
            const char* command; // browserCommand
            const char* program; // without options
        };
        // Quotes turn into spaces and the ends are trimmed. In the first row the closing quote and
        // the space after it leave two spaces before -osint. In the second the text is cut at %1,
        // and the quote left after -url is trimmed away.
        const Case cases[] = {
            {R"("C:\Program Files\Browser\browser.exe" -osint)",
             R"(C:\Program Files\Browser\browser.exe  -osint)",
             R"(C:\Program Files\Browser\browser.exe)"},
            {R"("C:\Program Files\Browser\browser.exe" -osint -url "%1")",
             R"(C:\Program Files\Browser\browser.exe  -osint -url)",
             R"(C:\Program Files\Browser\browser.exe)"},
            {"firefox-esr %u", "firefox-esr", "firefox-esr"},
            {"/usr/bin/chromium --new-window %U", "/usr/bin/chromium --new-window",
             "/usr/bin/chromium"},
            {"browser %1 --extra args", "browser", "browser"}, // everything from the last %
            {"  \"  spaced  \"  ", "spaced", "spaced"},
            {"%1", "", ""},
            {"", "", ""},
        };
        for (const Case& c : cases) {
            QCOMPARE(QString::fromStdString(browserCommand(c.commandLine)),
                     QString::fromUtf8(c.command));
            // The program is taken from the result of browserCommand, not from the raw line. A cut
            // at the first space would give C:\Program here, so a space inside the path must not
            // end it.
            QCOMPARE(QString::fromStdString(browserProgram(browserCommand(c.commandLine))),
                     QString::fromUtf8(c.program));
        }
    }

    void theBrowserIsGivenAnAbsoluteFileUrl() {
        // A working folder recorded as "-x/" must not reach the browser as an option.
        const QUrl url = browserUrl(QStringLiteral("-x/manual/help.html"));
        // A relative path is resolved against the current folder, so the leading dash ends up in
        // the middle of the URL.
        QCOMPARE(url.toString(),
                 QUrl::fromLocalFile(QDir::currentPath() + "/-x/manual/help.html").toString());
        QVERIFY(url.toString().startsWith(QStringLiteral("file:///")));
        // toString() shows the blank as it is; the encoded form of the URL would have %20.
        QCOMPARE(browserUrl(QStringLiteral("/a b/help.html")).toString(),
                 QStringLiteral("file:///a b/help.html"));
    }

    void desktopEntryExecLine() {
        // The Exec line that counts is the one in the [Desktop Entry] group. TryExec comes first
        // to show that a key merely ending in Exec does not match, and the action's Exec comes
        // last to show that it does not replace the first.
        const char* entry = "[Desktop Entry]\n"
                            "Name=Browser\n"
                            "TryExec=other\n"
                            "Exec=/usr/bin/browser --private %U\n"
                            "\n"
                            "[Desktop Action new-window]\n"
                            "Exec=/usr/bin/browser --new-window\n";
        QCOMPARE(QString::fromStdString(desktopEntryCommandLine(entry)),
                 QStringLiteral("/usr/bin/browser --private"));
        // An Exec line in another group alone yields an empty command.
        QCOMPARE(QString::fromStdString(desktopEntryCommandLine("[Desktop Action x]\nExec=y\n")),
                 QString());
        // Blanks around the equals sign are allowed, and all the field codes go. A cut at the last
        // % alone would leave "web %f %F".
        QCOMPARE(QString::fromStdString(
                     desktopEntryCommandLine("[Desktop Entry]\nExec = web %f %F %u\n")),
                 QStringLiteral("web"));
    }

    void manualPlacesInOrderAndTheFirstThatExists() {
        QTemporaryDir dir;
        const QString work = dir.path() + QStringLiteral("/work/");
        const QString bin = dir.path() + QStringLiteral("/usr/bin");
        // The working folder ends in a slash and the program's folder does not. The second place
        // is reached from usr/bin by going up one level and down into share.
        const QStringList places = manualPlaces(work, bin);
        QCOMPARE(places,
                 (QStringList{work + "manual/help.html",
                              dir.path() + "/usr/share/pellorin/manual/help.html",
                              QStringLiteral(PELLORIN_SOURCE_DIR "/docs/manual/help.html")}));
        // The third place lies in the source tree, where a manual may well exist. Leaving it out
        // makes the results depend on the temporary folder alone.
        const QStringList ownPlaces = places.mid(0, 2);
        QCOMPARE(findManual(ownPlaces), QString());
        // A failed QVERIFY in here returns from the lambda, not from the test, which is why it has
        // to return nothing.
        auto make = [](const QString& file) {
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        QVERIFY(QDir().mkpath(places[0])); // a folder by that name is no manual
        QCOMPARE(findManual(ownPlaces), QString());
        // The folder still occupies the first place, so the search has to pass over it to reach
        // this file.
        make(places[1]);
        QCOMPARE(findManual(ownPlaces), places[1]);
        // The folder must go before a file can take its name. After that both files exist, and the
        // first place wins.
        QVERIFY(QDir().rmdir(places[0]));
        make(places[0]);
        QCOMPARE(findManual(ownPlaces), places[0]);
        QCOMPARE(manualMissingMessage(work),
                 QStringLiteral("The manual ") + work +
                     QStringLiteral("manual/help.html was not found, nor one shipped with the "
                                    "program."));
    }

    void fitToPlanReadsDisplayUnitsAndRefusesNonsense() {
        // A plan value is the displayed one times unitFactor. The window 100 wide around the
        // origin has its left edge at -50 and its top at 50, shown as -20, 20 and 40.
        pellorin::ViewState inches;
        inches.unitMode = 1;
        inches.unitFactor = 2.5F;
        inches.setWindowFromCentre(0.0F, 0.0F, 100.0F);
        const ValuesRequest r = fitToPlanRequest(std::nullopt, inches);
        QCOMPARE(r.labels[2], "Width on the plan (in)");
        QCOMPARE(r.values, (std::vector<std::string>{"-20", "20", "40"}));
        // Reading goes the other way: -4, 8 and 12.5 times 2.5 give -10, 20 and 31.25. Floats hold
        // these exactly, so the comparison needs no tolerance. Blanks around a number are
        // accepted.
        const FitToPlanInput read = readFitToPlan({" -4 ", "8", "12.5"}, inches);
        QVERIFY(read.placement);
        QCOMPARE(*read.placement, (pellorin::PictureOnPlan{-10.0F, 20.0F, 31.25F}));
        struct Bad {
            std::vector<std::string> texts;
            const char* error;
        };
        // Each row has one bad field, and the message names it. Zero is fine for an edge but not
        // for the width, a decimal comma is refused, and 1e9 gets the same answer as text that is
        // no number.
        for (const Bad& b : {Bad{{"", "0", "1"}, "The left edge must be a number."},
                             Bad{{"0", "1,5", "1"}, "The top edge must be a number."},
                             Bad{{"0", "0", "0"}, "The width must be a number greater than 0."},
                             Bad{{"0", "0", "-3"}, "The width must be a number greater than 0."},
                             Bad{{"0", "0", "inf"}, "The width must be a number greater than 0."},
                             Bad{{"1e9", "0", "1"}, "The left edge must be a number."}}) {
            const FitToPlanInput in = readFitToPlan(b.texts, inches);
            QVERIFY(!in.placement);
            QCOMPARE(in.error, b.error);
        }
    }

    void backgroundFilterAsQtNameFilters() {
        // The description keeps its own brackets, and the patterns follow in a second pair,
        // separated by spaces as Qt's file dialogs expect.
        QCOMPARE(qtNameFilters(backgroundFilter),
                 (QStringList{"Pictures (*.png *.jpg *.jpeg *.bmp *.gif) (*.png *.jpg *.jpeg *.bmp "
                              "*.gif)",
                              "All files (*.bmp,*.gif,*.jpg) (*.bmp *.gif *.jpg)",
                              "Windows Bitmap (*.bmp) (*.bmp)", "GIF (*.gif) (*.gif)",
                              "JPEG File Interchange Format (*.jpg) (*.jpg)"}));
        QCOMPARE(qtNameFilters("Track files (*.trk)|*.trk"),
                 QStringList{"Track files (*.trk) (*.trk)"});
        // The extension of the first pattern, where it is a plain one.
        const std::pair<const char*, const char*> suffixes[] = {
            {"Track files (*.trk)|*.trk", "trk"},
            {backgroundFilter, "png"},
            {"All files|*.*", ""},
            {"Backups|*.trk~", ""},
            {"no pattern", ""},
        };
        // A wildcard extension, one with a tilde and a filter without patterns all give no suffix;
        // of several patterns the first decides.
        for (const auto& [filter, suffix] : suffixes) {
            QCOMPARE(defaultSuffix(filter), QString::fromUtf8(suffix));
        }
    }
};

// The class is defined in a .cpp file, so the moc code for its slots has to be included below it.
QTEST_MAIN(TextRulesTest)
#include "TextRulesTest.moc"
