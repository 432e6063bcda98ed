// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/ColorDialog.h"

#include "storage/SettingsFile.h"
#include "storage/SettingsStartup.h"
#include "ui/CaptionFit.h"
#include "ui/ModalDriver.h"
#include "ui/WindowSupport.h"
#include "ui/dialogs/ColorSelectionDialog.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/PlanWidget.h"
#include "view/ColorPalette.h"

#include <QApplication>
#include <QFile>
#include <QLabel>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Tests choosing colours at three levels: the palette alone, the dialog whose swatches hold a set
// of colours, and that dialog opened from the main window's menu. A colour goes from a chooser
// into a swatch, and the tests expect it in the window's state after Apply or Save but not after
// Cancel or a failed save. Without a chooser set, a swatch opens the real palette modally, so a
// WhenModal driver must be in place before the click; elsewhere a canned chooser answers at once.
// Results are checked both as stored colours and as shares of painted pixels.
constexpr Rgb red = rgb(255, 0, 0);

// The name must belong to a child of the widget: findChild returns null otherwise, and callers use
// the result directly.
ui::ColorSwatch* swatch(QWidget& d, const char* name) {
    return d.findChild<ui::ColorSwatch*>(QLatin1String(name));
}
// Looks for the button base class, so the same helper serves push buttons and colour swatches.
void click(QWidget& d, const char* name) {
    d.findChild<QAbstractButton*>(QLatin1String(name))->click();
}
// A chooser that answers like the palette with a colour picked, or closed.
ui::ColorDialog::Chooser picks(std::optional<Rgb> colour) {
    // The colour is captured by value because the chooser is called after this function has
    // returned.
    return [colour](Rgb, QWidget*) { return colour; };
}

// The share of a picture's pixels in exactly that colour.
double shareOf(const QImage& image, Rgb colour) {
    // qRgb sets alpha to 255, so only fully opaque pixels of exactly this colour count; blended
    // edge pixels do not.
    const QRgb wanted = qRgb(redOf(colour), greenOf(colour), blueOf(colour));
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == wanted ? 1 : 0;
        }
    }
    return static_cast<double>(count) / (image.width() * image.height());
}

// Compares these six fields by name, so a colour added to Colors goes unnoticed by the tests until
// it is added here too.
bool sameColors(const Colors& a, const Colors& b) {
    return a.colorBackground == b.colorBackground && a.colorInactive == b.colorInactive &&
           a.colorRail == b.colorRail && a.colorOwned == b.colorOwned &&
           a.colorNonOwned == b.colorNonOwned && a.colorActive == b.colorActive;
}

} // namespace

class ColorDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void paletteRunsDownItsColumnsAndPicksOnClick() {
        ui::ColorSelectionDialog palette(rgb(1, 2, 3));
        palette.show();
        QCOMPARE(palette.windowTitle(), QStringLiteral("Select New Color"));
        const auto at = [&](int i) {
            return palette.findChild<ui::ColorSwatch*>(QStringLiteral("cmdCol%1").arg(i));
        };
        for (int i = 0; i < 48; ++i) {
            QCOMPARE(at(i)->color(), paletteColors[static_cast<std::size_t>(i)]);
        }
        // Numbers run down a column of six before moving right: 1 lies below 0, and 6 starts the
        // next column level with 0. Number 8 is therefore the third swatch of the second column.
        QCOMPARE(at(1)->x(), at(0)->x());
        QVERIFY(at(1)->y() > at(0)->y());
        QCOMPARE(at(6)->y(), at(0)->y());
        QVERIFY(at(6)->x() > at(0)->x());
        QVERIFY(at(47)->geometry().intersects(at(46)->geometry())); // neighbours overlap
        QVERIFY(palette.rect().contains(at(47)->geometry()));
        click(palette, "cmdCol8");
        QCOMPARE(palette.result(), int(QDialog::Accepted));
        QCOMPARE(palette.pickedColor(), std::optional<Rgb>(red));
    }

    void paletteClosedOrOtherCancelledPicksNothing() {
        ui::ColorSelectionDialog closed(rgb(1, 2, 3));
        closed.show();
        closed.close();
        QCOMPARE(closed.pickedColor(), std::nullopt);

        ui::ColorSelectionDialog other(rgb(1, 2, 3));
        // The chooser captures both variables by reference, so one installed chooser reports what
        // it was offered and can answer differently on each click.
        Rgb offered = 0;
        std::optional<Rgb> answer;
        other.setOtherChooser([&](Rgb current, QWidget*) {
            offered = current;
            return answer;
        });
        other.show();
        click(other, "cmdOther");
        QCOMPARE(offered, rgb(1, 2, 3));
        // An empty answer leaves the palette open for another try; the second click, answered with
        // a colour, closes it with that colour as the pick.
        QVERIFY(other.isVisible());
        QCOMPARE(other.pickedColor(), std::nullopt);
        answer = rgb(10, 20, 30);
        click(other, "cmdOther");
        QVERIFY(!other.isVisible());
        QCOMPARE(other.pickedColor(), answer);
    }

    void swatchesTakeThePalettesColourAndTheCloseBoxKeepsIt() {
        OpenWindow w;
        const Colors before = w.state->colors;
        ui::ColorDialog d(w.window->project(), w.dialogs);
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Color Customization"));
        QCOMPARE(swatch(d, "cmdRail")->color(), before.colorRail);
        QCOMPARE(swatch(d, "cmdBackground")->color(), before.colorBackground);
        {
            // The click on the swatch does not return while the palette is open, so the driver
            // that closes it has to exist first. Its block ends before the next driver is made,
            // and ran() proves that a palette really appeared.
            WhenModal<ui::ColorSelectionDialog> closeBox(
                [](ui::ColorSelectionDialog& p) { p.close(); });
            click(d, "cmdRail");
            QVERIFY(closeBox.ran());
        }
        QCOMPARE(swatch(d, "cmdRail")->color(), before.colorRail);
        {
            WhenModal<ui::ColorSelectionDialog> pick(
                [](ui::ColorSelectionDialog& p) { click(p, "cmdCol8"); });
            click(d, "cmdBackground");
            QVERIFY(pick.ran());
        }
        QCOMPARE(swatch(d, "cmdBackground")->color(), red);
        const QImage preview =
            d.findChild<ui::PlanWidget*>(QStringLiteral("picExample"))->surface().image();
        // The example is painted from the swatches, not from the window's state, which still has
        // the old colours here. The rest of the share is left for the track drawn on the
        // background.
        QVERIFY(shareOf(preview, red) > 0.8);
        click(d, "cmdCancel");
        QVERIFY(sameColors(w.state->colors, before));
    }

    void applyFromTheMenuRepaintsTheMainPicture() {
        OpenWindow w;
        // This driver works through the whole dialog inside trigger(), which returns once Apply
        // has closed it. The chooser is replaced between the clicks so that the two swatches get
        // different colours.
        WhenModal<ui::ColorDialog> driver([](ui::ColorDialog& d) {
            d.setChooser(picks(red));
            click(d, "cmdBackground");
            d.setChooser(picks(rgb(0, 0, 255)));
            click(d, "cmdActive");
            click(d, "cmdApply");
        });
        w.action("mnuColors")->trigger();
        QVERIFY(driver.ran());
        QCOMPARE(w.state->colors.colorBackground, red);
        QCOMPARE(w.state->colors.colorActive, rgb(0, 0, 255));
        QVERIFY(shareOf(w.plan()->surface().image(), red) > 0.5);
        // Colours are settings and not part of the circuit, so applying them must not mark the
        // project as changed.
        QVERIFY(!w.window->project().dataChanged());
    }

    void saveStoresTheColoursAndReadsTheSettingsAgain() {
        // No "[Colors]" in the file: the save adds it.
        std::string settings = builtInSettingsText("/tmp/");
        const auto colors = settings.find("[Colors]");
        QVERIFY(colors != std::string::npos);
        // Erases from the header to the end of the text, so the section's keys go with it.
        settings.erase(colors);
        OpenWindow w(settings);
        // Until then the plan has the built-in colours, not black on black.
        QCOMPARE(w.dialogs.messages.size(), 1U);
        QCOMPARE(
            w.dialogs.messages[0].text,
            settingsIncompleteMessage(w.state->session.paths.settingsPath, {{"[Colors]", true}}));
        QCOMPARE(w.state->colors.colorBackground, rgb(255, 255, 255));
        QCOMPARE(w.plan()->surface().image().pixelColor(5, 5), QColor(Qt::white));
        // Drops the start-up warning so that the count of one below covers the save alone.
        w.dialogs.messages.clear();
        // Moves the view off its stored values, the width from 320 to 340, so that finding the
        // centre at 0 and the width at 320 after the save shows that the settings were read again.
        w.window->project().zoomOut();
        w.window->project().scrollHorizontally(100);
        ui::ColorDialog d(w.window->project(), w.dialogs);
        d.show();
        d.setChooser(picks(red));
        click(d, "cmdRail");
        // Copied before the save, to compare with both the window's state and the file.
        const Colors chosen = d.swatchColors();
        click(d, "cmdSave");
        QCOMPARE(w.dialogs.messages.size(), 1U);
        QCOMPARE(w.dialogs.messages[0].text, std::string("Settings saved."));
        QCOMPARE(w.dialogs.messages[0].icon, ui::MessageIcon::Information);
        QVERIFY(!d.isVisible());
        QVERIFY(sameColors(w.state->colors, chosen));
        QCOMPARE(w.state->colors.colorRail, red);
        // The view is back at the stored centre and width.
        QCOMPARE(w.state->session.view.viewCentreX, 0.0F);
        QCOMPARE(w.state->session.view.width(), 320.0F);

        // A fresh state that shares only the path takes its colours from the file, so this checks
        // what was written and not what the window remembers.
        State reread;
        reread.session.paths.settingsPath = w.state->session.paths.settingsPath;
        readSettings(reread);
        QVERIFY(sameColors(reread.colors, chosen));
    }

    void anUnwritableSettingsFileKeepsTheDialogOpen() {
        OpenWindow w;
        const Colors before = w.state->colors;
        // The file lies in a folder that the test does not create, which makes the save fail.
        const std::string missing = w.user.files() + "gone/pellorin.ini";
        w.setSettingsPath(missing);
        ui::ColorDialog d(w.window->project(), w.dialogs);
        d.show();
        d.setChooser(picks(red));
        click(d, "cmdBackground");
        click(d, "cmdSave");
        QVERIFY(d.isVisible());
        QCOMPARE(w.dialogs.messages.size(), 1U);
        QVERIFY(w.dialogs.messages[0].text.starts_with("Could not save " + missing + ": "));
        // The swatch is red by now, but a failed save must leave the colours in use as they were.
        QVERIFY(sameColors(w.state->colors, before));
    }

    void captionsFitTheirControls() {
        OpenWindow w;
        ui::ColorDialog d(w.window->project(), w.dialogs);
        d.show();
        for (const QWidget* c : d.findChildren<QWidget*>()) {
            // A swatch is a button too, so it has to be skipped before the test for buttons below.
            if (qobject_cast<const ui::ColorSwatch*>(c)) {
                continue; // no caption
            }
            if (qobject_cast<const QLabel*>(c) || qobject_cast<const QAbstractButton*>(c)) {
                QVERIFY2(captionFits(*c), qPrintable(c->objectName()));
                // A child's position is relative to its own parent, so it is mapped to the dialog
                // first; otherwise a control inside a group would be checked at the wrong place.
                QVERIFY(d.rect().contains(QRect(c->mapTo(&d, QPoint()), c->size())));
            }
        }
    }
};

QTEST_MAIN(ColorDialogTest)
#include "ColorDialogTest.moc"
