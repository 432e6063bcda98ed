// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/TrackStatistics.h"
#include "redraw/OverlapMarks.h"
#include "storage/SettingsFile.h"
#include "storage/SettingsStartup.h"
#include "ui/ModalDriver.h"
#include "ui/WindowSupport.h"
#include "ui/dialogs/DrivingDialog.h"
#include "ui/dialogs/StatsWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Two straights and four curves, laid twice. The eight equal curves make the full circle, 45
// degrees each, so the track closes. Its elements are numbered 0 to 11, and the next piece added
// becomes element 12.
const std::vector<std::string> oval = {"C160", "C160", "C151R", "C151R", "C151R", "C151R",
                                       "C160", "C160", "C151R", "C151R", "C151R", "C151R"};

// Puts the text in without key presses or focus, so the checks under test are those made by the
// buttons. The text is read as UTF-8.
void type(QWidget& d, const char* name, const char* text) {
    d.findChild<QLineEdit*>(QLatin1String(name))->setText(QString::fromUtf8(text));
}
void click(QWidget& d, const char* name) {
    d.findChild<QAbstractButton*>(QLatin1String(name))->click();
}

// Pixels of the warning colour, antialiased into the white or not.
int warningPixels(const QImage& image) {
    // Counts a pixel when red and blue are both more than 100 above green. A pale (255, 150, 255)
    // counts, but white, grey, pure red and pure blue do not.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() - c.green() > 100 && c.blue() - c.green() > 100 ? 1 : 0;
        }
    }
    return count;
}

// The built-in settings without their [Driving] section.
std::string settingsWithoutDriving() {
    // Cuts the text at the heading, so whatever follows [Driving] goes as well.
    std::string text = builtInSettingsText("/tmp/");
    return text.substr(0, text.find("[Driving]"));
}

} // namespace

class DrivingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void overlappingPiecesAreNamedAndMarkedOnThePlan() {
        OpenWindow w;
        QCOMPARE(w.window->project().addPieces(oval), AddResult::Added);
        QCOMPARE(w.get<QLabel>("lblClosure")->text(), QStringLiteral("Track 1: closed"));
        // The baseline: a clean closed track has no pixel of the warning colour, so those counted
        // later come from the overlap mark alone.
        QCOMPARE(warningPixels(w.plan()->surface().pixels()), 0);

        // One straight too many lies on the first.
        QCOMPARE(w.window->project().addPiece("C160"), AddResult::Added);
        // The overlap is appended after a separator to the closure text, so the end of the label
        // is compared. The thirteenth piece is element 12 and lies on element 0.
        QVERIFY(w.get<QLabel>("lblClosure")
                    ->text()
                    .endsWith(QStringLiteral(" \u00B7 Track 1: element 0 overlaps track 1 "
                                             "element 12")));
        const int marked = warningPixels(w.plan()->surface().pixels());
        QVERIFY2(marked > 50, qPrintable(QString::number(marked)));

        // Statistics lists the pair among its warnings, and shows no lap time
        // for the track that no longer closes.
        const std::vector<DesignWarning> warnings = trackStatistics(*w.state).warnings;
        // Checked first because back() on an empty list is undefined.
        QVERIFY(!warnings.empty());
        // The overlap is the last warning, and the sentence naming the pair is the last line of
        // its text.
        QVERIFY(warnings.back().text.ends_with("\nTrack 1: element 0 overlaps track 1 element 12"));
        // Built after the extra piece was added, so it reports on the open track. lblLaps0 is the
        // line for the first track.
        ui::StatsWindow stats(*w.state, w.dialogs);
        QCOMPARE(stats.findChild<QLabel*>(QStringLiteral("lblLaps0"))->text(),
                 QStringLiteral("No lap time: the track does not close."));
    }

    // The mark fills the overlapping pieces in a colour none of the drawing
    // colours is near, whatever the user chose, over a thick outline.
    void overlapMarksStandOutInEveryColourSetting() {
        struct Case {
            const char* name;
            Colors colors;
        };
        // Copied from a throwaway window that is gone after this statement; the other two settings
        // change single colours in copies of it.
        const Colors defaults = OpenWindow<>().state->colors;
        Colors magenta = defaults;
        // A background close to the usual warning colour, which a fixed mark colour would vanish
        // into.
        magenta.colorBackground = rgb(255, 0, 255);
        Colors dark = defaults;
        dark.colorBackground = 0;
        dark.colorNonOwned = rgb(255, 0, 255);
        dark.colorActive = rgb(0, 255, 255);
        const Case cases[] = {{"defaults", defaults},
                              {"magenta background", magenta},
                              {"dark, magenta and cyan pieces", dark}};
        for (const Case& c : cases) {
            OpenWindow w;
            // The colours are set before any piece is laid, so the plan examined below has been
            // drawn with them.
            w.window->project().setColors(c.colors);
            QCOMPARE(w.window->project().addPieces(oval), AddResult::Added);
            QCOMPARE(w.window->project().addPiece("C160"), AddResult::Added);
            const Rgb mark = overlapMarkColor(c.colors);
            // Straight-line distance between two colours in red, green and blue. Black to white is
            // about 442, so the 150 asked for below is roughly a third of the largest possible
            // distance.
            const auto distance = [](Rgb a, Rgb b) {
                return std::hypot(redOf(a) - redOf(b), greenOf(a) - greenOf(b),
                                  blueOf(a) - blueOf(b));
            };
            // Asks overlapMarkColor for a colour far from all six at once, since the mark may lie
            // over any of them.
            for (const Rgb drawn :
                 {c.colors.colorBackground, c.colors.colorInactive, c.colors.colorRail,
                  c.colors.colorOwned, c.colors.colorNonOwned, c.colors.colorActive}) {
                QVERIFY2(distance(mark, drawn) > 150.0, c.name);
            }
            // Between the lanes of the straight laid twice: background, tinted by the mark.
            const RasterSurface& plan = w.plan()->surface();
            // Turns a position on the plan into a pixel of the picture, so the place stays right
            // whatever the zoom.
            const QPoint middle = plan.toPixel(0.0F, 17.5F).toPoint();
            const QColor shown = plan.pixels().pixelColor(middle);
            const Rgb seen = rgb(shown.red(), shown.green(), shown.blue());
            // Two conditions together: the pixel has moved clearly away from the background, and
            // it has moved towards the mark. The first alone would also accept a line of some
            // other colour.
            QVERIFY2(distance(seen, c.colors.colorBackground) > 40.0, c.name);
            QVERIFY2(distance(seen, mark) < distance(c.colors.colorBackground, mark), c.name);
            // The outline is wider than the tracks' own lines.
            int across = 0;
            // Walks right from the middle to the edge of the picture and counts pixels within 60
            // of the mark colour. The tint falls short of that, so a solid outline at least two
            // pixels across is needed.
            for (int x = middle.x(); x < plan.size().width(); ++x) {
                const QColor p = plan.pixels().pixelColor(x, middle.y());
                if (distance(rgb(p.red(), p.green(), p.blue()), mark) < 60.0) {
                    ++across;
                }
            }
            QVERIFY2(across >= 2, c.name);
        }
    }

    void statisticsShowLapTimesForTheCarOfTheDialog() {
        OpenWindow w;
        QCOMPARE(w.window->project().addPieces(oval), AddResult::Added);
        // The window is a temporary, but the text is returned as a QString of its own and outlives
        // it.
        const QString before = ui::StatsWindow(*w.state, w.dialogs)
                                   .findChild<QLabel*>(QStringLiteral("lblLaps0"))
                                   ->text();
        QVERIFY2(before.startsWith(QStringLiteral("Laps: left lane ")), qPrintable(before));
        // Queued before the action, which does not return until the modal dialog is closed. Grip
        // is the one field changed, so a different lap time can be traced to it.
        WhenModal<ui::DrivingDialog> driver([](ui::DrivingDialog& d) {
            type(d, "txtGrip", "5");
            click(d, "cmdApply");
        });
        w.action("mnuDriving")->trigger();
        QVERIFY(driver.ran());
        QCOMPARE(w.state->session.car.grip, 5.0F);
        QCOMPARE(w.dialogs.messages.size(), 0U);
        // A new window is built because the first text was made with the old car. The layout is
        // the same in both.
        const QString after = ui::StatsWindow(*w.state, w.dialogs)
                                  .findChild<QLabel*>(QStringLiteral("lblLaps0"))
                                  ->text();
        // Without this the dialog could store the grip while the lap times went on using the
        // defaults.
        QVERIFY(after != before);
    }

    void refusedFieldsKeepTheDialogOpenAndChangeNothing() {
        struct Case {
            const char* field;
            const char* typed;
            const char* message;
        };
        // Covers text, an empty box, a negative number, values just above and far below the range,
        // and 1e400, which is too large for a double. Tiny positive numbers such as 1e-38 must
        // meet the lower limit of 0.5 too, not just a test for being above zero.
        const Case cases[] = {
            {"txtTopSpeed", "fast", "Top speed must be a number from 0.5 to 50 m/s."},
            {"txtTopSpeed", "1e-38", "Top speed must be a number from 0.5 to 50 m/s."},
            {"txtAcceleration", "1e-16",
             "Acceleration must be a number from 0.5 to 100 m/s\u00B2."},
            {"txtBraking", "-3", "Braking must be a number from 0.5 to 100 m/s\u00B2."},
            {"txtGrip", "1e400", "Grip must be a number from 0.5 to 100 m/s\u00B2."},
            {"txtGrip", "101", "Grip must be a number from 0.5 to 100 m/s\u00B2."},
            {"txtTopSpeed", "", "Top speed must be a number from 0.5 to 50 m/s."},
        };
        OpenWindow w;
        // The bytes from before all the attempts, compared once at the end, since Save is among
        // the buttons tried.
        const QByteArray settingsBefore = [&] {
            QFile f(w.user.settingsFile());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        for (const Case& c : cases) {
            w.dialogs.messages.clear();
            // Apply and Save must refuse in the same way. The messages of both pile up within a
            // case, so back() picks the newest.
            for (const char* button : {"cmdApply", "cmdSave"}) {
                ui::DrivingDialog d(w.window->project(), w.dialogs);
                d.show();
                // In the braking case the next line overwrites this value, so there the dialog
                // holds one bad field and no changed good one.
                type(d, "txtBraking", "9"); // a good field changes nothing either
                type(d, c.field, c.typed);
                click(d, button);
                QVERIFY2(d.isVisible(), c.typed);
                QCOMPARE(w.dialogs.messages.back().text, std::string(c.message));
                QCOMPARE(w.dialogs.messages.back().icon, ui::MessageIcon::Exclamation);
                // The window opens with the built-in car, so equality with a default CarSettings
                // means that not even the valid braking value was taken over.
                QVERIFY(w.state->session.car == CarSettings{});
            }
        }
        QFile f(w.user.settingsFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), settingsBefore);
    }

    void saveAppendsTheSectionWhenMissingAndAFailedSaveChangesNothing() {
        // The settings file has no driving section at the start, so Save cannot just replace an
        // existing line.
        OpenWindow w(settingsWithoutDriving());
        {
            ui::DrivingDialog d(w.window->project(), w.dialogs);
            d.show();
            type(d, "txtTopSpeed", "3.5");
            click(d, "cmdSave");
            QVERIFY(!d.isVisible());
        }
        QCOMPARE(w.dialogs.messages.back().text, std::string("Settings saved."));
        QCOMPARE(w.state->session.car.topSpeed, 3.5F);
        // A fresh state that knows nothing but the path; a matching car can then have come from
        // the file alone.
        State read;
        read.session.paths.settingsPath = w.state->session.paths.settingsPath;
        QVERIFY(readSettings(read).empty());
        QVERIFY(read.session.car == w.state->session.car);

        // Points to a folder that does not exist, so the second save fails after the first one has
        // succeeded.
        w.setSettingsPath(w.user.files() + "missing/pellorin.ini");
        ui::DrivingDialog d(w.window->project(), w.dialogs);
        d.show();
        type(d, "txtTopSpeed", "2");
        click(d, "cmdSave");
        QVERIFY(d.isVisible());
        QVERIFY(w.dialogs.messages.back().text.starts_with("Could not save "));
        // Still 3.5 from the first save, not the 2 just typed: a save that fails leaves the car in
        // the session alone.
        QCOMPARE(w.state->session.car.topSpeed, 3.5F);
    }
};

QTEST_MAIN(DrivingTest)
#include "DrivingTest.moc"
