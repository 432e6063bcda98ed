// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/StockEntry.h"
#include "bom/TrackStatistics.h"
#include "storage/FileAccess.h"
#include "support/TestState.h"
#include "ui/CaptionFit.h"
#include "ui/WindowSupport.h"
#include "ui/dialogs/ElevationWindow.h"
#include "ui/dialogs/StatsWindow.h"
#include "ui/dialogs/StockWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <optional>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// The built-in settings with 2 C151, 1 C160 and 1 C164 owned, and prices
// for C151 (2.5), C159 (1.25) and C160 (4).
std::string stockSettings() {
    return readFileBytes(PELLORIN_TEST_DATA "/cli/stock.ini", maxTextFileBytes).bytes;
}

// Reads the settings file back from disk rather than asking the state, so a test sees what a save
// really wrote. The bytes come unconverted, which the searches for \r\n rely on.
std::string settingsNow(const OpenWindow<>& w) {
    return readFileBytes(w.user.settingsFile().toStdString(), maxTextFileBytes).bytes;
}

// Widens the 16-bit count to int for comparison with plain int values. For a string literal this
// overload wins over test::ownedOf, which needs a conversion to string_view, so the unqualified
// calls below are not ambiguous.
int ownedOf(const State& s, const char* code) {
    return test::ownedOf(s, code);
}

// Finds a descendant by type and object name, and gives null when there is none. The names are
// therefore part of what these tests fix: renaming a widget in a dialog means renaming it here
// too.
template <typename T> T* child(const QWidget* w, const QString& name) {
    return w->findChild<T*>(name);
}

QString text(const QWidget* w, const QString& name) {
    return child<QLabel>(w, name)->text();
}

// Goes through the menu action as a user would, then looks the dialog up among the main window's
// children. This works because the dialog does not block: trigger() returns while it is still
// open. The result belongs to the window and must not be used once the dialog has closed.
ui::StockWindow* openStock(const OpenWindow<>& w) {
    w.action("mnuTrackStock")->trigger();
    return w.window->findChild<ui::StockWindow*>(QStringLiteral("frmStock"));
}

// Row 3 is C160; its boxes are txtDsp3 and txtPrc3.
void typeC160(ui::StockWindow* stock, const QString& owned, const QString& price) {
    child<QLineEdit>(stock, QStringLiteral("txtDsp3"))->setText(owned);
    child<QLineEdit>(stock, QStringLiteral("txtPrc3"))->setText(price);
}

} // namespace

// Each private slot is run by Qt Test as a test of its own. The class has no fields: every slot
// builds its windows and state as locals, so the order of the slots does not matter. Message boxes
// are recorded in w.dialogs.messages, and questions take their replies from w.dialogs.answers,
// which must be filled before the click that raises them.
class BillOfMaterialsTest : public QObject {
    Q_OBJECT
private slots:
    void statisticsWindowShowsFramesAndDetail() {
        OpenWindow w(stockSettings());
        // Two C160 at 4 and three C151 at 2.5 make the 15.5 expected below; left and right C151
        // share one price. Only track 1 has pieces, so frames 0 and 3 show the same count.
        w.addByButtons({"C160", "C160", "C151L", "C151R", "C151L"});
        ui::StatsWindow stats(*w.state, w.dialogs);
        QCOMPARE(stats.windowTitle(), QStringLiteral("Track Statistics"));
        QCOMPARE(text(&stats, "lblElNum0"), QStringLiteral("5"));
        QCOMPARE(text(&stats, "lblPrice0"), QStringLiteral("15.5"));
        QCOMPARE(text(&stats, "lblElNum3"), QStringLiteral("5"));
        QCOMPARE(text(&stats, "lblUnit0"), QStringLiteral("cm"));
        QCOMPARE(text(&stats, "lblCurrency4"), QStringLiteral("£"));
        QVERIFY(text(&stats, "lblLanes0").startsWith(QStringLiteral("Lanes differ by ")));
        // Opens on the complete circuit, owned pieces taken off: 1 C160, 1 C151.
        QCOMPARE(text(&stats, "lblEnum3"), QStringLiteral("1"));
        QCOMPARE(child<QLabel>(&stats, "lblEnum3")->property("tag").toString(),
                 QStringLiteral("C160"));
        // Of three C151 placed two are owned, leaving 1, and of two C160 one is owned, leaving 1:
        // 2.5 + 4 = 6.5.
        QCOMPARE(text(&stats, "lblEnum12"), QStringLiteral("1"));
        QCOMPARE(text(&stats, "lblTotPrice"), QStringLiteral("6.5"));

        // The check box refreshes the list shown and its price at once.
        auto* include = child<QCheckBox>(&stats, "chkInclude");
        QVERIFY(!include->isChecked());
        QTest::mouseClick(include, Qt::LeftButton);
        QVERIFY(include->isChecked());
        QCOMPARE(text(&stats, "lblEnum3"), QStringLiteral("2"));
        QCOMPARE(text(&stats, "lblEnum12"), QStringLiteral("3"));
        QCOMPARE(text(&stats, "lblTotPrice"), QStringLiteral("15.5"));
        QTest::mouseClick(child<QPushButton>(&stats, "cmdDetail1"), Qt::LeftButton);
        QCOMPARE(text(&stats, "lblEnum3"), QStringLiteral("0")); // track 2 is empty
        QTest::mouseClick(child<QPushButton>(&stats, "cmdDetail0"), Qt::LeftButton);
        QCOMPARE(text(&stats, "lblEnum3"), QStringLiteral("2"));
        // Unticked, the list of track 1 drops what is owned.
        include->setChecked(false);
        QCOMPARE(text(&stats, "lblEnum3"), QStringLiteral("1"));
        QCOMPARE(text(&stats, "lblTotPrice"), QStringLiteral("6.5"));
    }

    // The lane line gives the lengths beside their difference, all to the
    // tenth of the display unit, so the difference is that of the lengths
    // shown.
    // Under the pieces the list counts the supports of the track shown.
    void theSupportsOfARaisedTrackAreListed() {
        OpenWindow w;
        w.addByButtons({"C160", "C160", "C160"});
        // Raises the pieces with index 1 and 2 to a flat 4 and leaves the first one as it was.
        w.window->project().setHeights(1, 2, 4.0F, 4.0F);
        ui::StatsWindow stats(*w.state, w.dialogs);
        QCOMPARE(text(&stats, "lblSupport0"), QStringLiteral("track support"));
        QCOMPARE(text(&stats, "lblSupportCount0"), QStringLiteral("3"));
        // Track 2 has no pieces, so its count drops to 0, but the row stays. The flat layout below
        // gets no row at all: rows depend on the whole layout, counts on the track chosen.
        child<QPushButton>(&stats, "cmdDetail1")->click();
        QCOMPARE(text(&stats, "lblSupportCount0"), QStringLiteral("0"));
        OpenWindow flat;
        flat.addByButtons({"C160"});
        ui::StatsWindow none(*flat.state, flat.dialogs);
        QVERIFY(!stats.findChild<QLabel*>(QStringLiteral("lblSupport1")));
        QVERIFY(!none.findChild<QLabel*>(QStringLiteral("lblSupport0")));
    }

    // Circuit > Elevation shows a profile per track with pieces, painted at
    // the window's size.
    void theElevationWindowShowsEachTracksProfile() {
        OpenWindow w;
        w.addByButtons({"C160", "C160", "C151L"});
        w.window->project().setHeights(0, 1, 0.0F, 5.0F);
        ui::ElevationWindow elevation(*w.state);
        QCOMPARE(elevation.windowTitle(), QStringLiteral("Elevation"));
        QCOMPARE(elevation.profiles().size(), std::size_t{1});
        // Two pieces climb to 5 cm, the curve after them comes down again.
        QCOMPARE(elevation.profiles()[0].ramps.size(), std::size_t{3});
        elevation.show();
        const QImage shown =
            elevation.findChild<QWidget*>(QStringLiteral("picElevation"))->grab().toImage();
        // Counts the pixels that are not plain white. The threshold only has to tell a drawn
        // profile from an empty picture, so it does not depend on exact fonts or line positions.
        int ink = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                ink += shown.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
            }
        }
        QVERIFY(ink > 500);
        QVERIFY(w.action("mnuElevation")->isEnabled());
    }

    // Rounding the raw difference by itself could disagree with the lengths beside it: 100.04 and
    // 90.06 show as 100.0 and 90.1, which differ by 9.9, while the raw difference 9.98 would show
    // as 10.0. The test runs once in centimetres and once in inches.
    void laneLengthsAndTheirDifferenceShareTheirRounding() {
        // Group 1 is the difference, 2 the unit, 3 the left and 4 the right length. The
        // back-references \2 make the match fail if the lengths are given in another unit than the
        // difference.
        static const QRegularExpression line(QStringLiteral(
            R"(^Lanes differ by (\d+\.\d) (cm|in) \(left (\d+\.\d) \2, right (\d+\.\d) \2\)\.)"));
        for (const int unitMode : {0, 1}) {
            OpenWindow w;
            ViewState view = w.state->session.view;
            view.unitMode = static_cast<std::int16_t>(unitMode);
            // The factor is centimetres per display unit: lengths are divided by it before they
            // are shown, as the last two checks do.
            view.unitFactor = unitMode == 1 ? 2.5399957F : 1.0F;
            w.window->project().setView(view);
            w.addByButtons({"C160", "C151L", "C151L", "C151L", "C151L", "C159", "C151L", "C151L"});
            ui::StatsWindow stats(*w.state, w.dialogs);
            const QRegularExpressionMatch m = line.match(text(&stats, "lblLanes0"));
            QVERIFY2(m.hasMatch(), qPrintable(text(&stats, "lblLanes0")));
            QCOMPARE(m.captured(2), QLatin1String(unitMode == 1 ? "in" : "cm"));
            // Turns a shown figure into whole tenths, so that the subtraction is exact; doubles
            // such as 100.0 - 90.1 would not compare equal to 9.9.
            const auto tenths = [&m](int k) {
                return std::lround(m.captured(k).toDouble() * 10.0);
            };
            QCOMPARE(tenths(1), std::abs(tenths(3) - tenths(4)));
            const LaneBalance b = trackStatistics(*w.state).lanes[0];
            // Half a tenth is the most that rounding to one decimal can move a value, so a larger
            // gap means the wrong length is shown, not just a rounded one.
            QVERIFY(std::abs(m.captured(3).toDouble() - b.left / view.unitFactor) <= 0.05);
            QVERIFY(std::abs(m.captured(4).toDouble() - b.right / view.unitFactor) <= 0.05);
        }
    }

    // On the screen at hand (the offscreen one, or 1366 x 768 with Liberation
    // fonts alone in the variant of this test) the window fits, in two columns
    // when one is too tall, its detail list scrolling when it must, and every
    // text shows whole inside it.
    void statisticsFitsTheScreenAndItsTextsShowWhole() {
        OpenWindow w(stockSettings());
        w.addByButtons({"C160", "C151L"});
        // The main window is given as parent here, unlike in the tests above, and the dialog is
        // really shown: sizes and positions are only final once it has been laid out and exposed.
        ui::StatsWindow stats(*w.state, w.dialogs, w.window.get());
        stats.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stats));
        const QRect screen = stats.screen()->availableGeometry();
        QVERIFY2(stats.frameGeometry().height() <= screen.height() &&
                     stats.frameGeometry().width() <= screen.width(),
                 qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                .arg(stats.frameGeometry().width())
                                .arg(stats.frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
        const auto* list = child<QScrollArea>(&stats, QStringLiteral("scrDetail"));
        QVERIFY(stats.rect().contains(list->geometry()));
        // Set when the long change-over caption is met in the loop. Without it the test would pass
        // even if the detail list had no such row to measure.
        bool changeOverShown = false;
        for (const QWidget* c : stats.findChildren<QWidget*>()) {
            // Only labels and buttons are measured. Labels that wrap are left to the height check
            // at the end, since a single-line fit says nothing about them.
            const auto* l = qobject_cast<const QLabel*>(c);
            if ((l == nullptr && !qobject_cast<const QAbstractButton*>(c)) ||
                (l != nullptr && l->wordWrap())) {
                continue;
            }
            QVERIFY2(captionFits(*c), qPrintable(c->objectName()));
            // The detail list's rows may lie below its end, to be scrolled to.
            const QWidget* inside = list->widget()->isAncestorOf(c) ? list->widget() : &stats;
            QVERIFY2(inside->rect().contains(QRect(c->mapTo(inside, QPoint()), c->size())),
                     qPrintable(c->objectName()));
            changeOverShown |=
                l != nullptr && l->text() == QLatin1String("C8006 - change-over section");
        }
        QVERIFY(changeOverShown);
        // The lines that wrap have room for all their lines.
        for (int f = 0; f < trackCount; ++f) {
            for (const char* name : {"lblLanes", "lblLaps"}) {
                const auto* l = child<QLabel>(&stats, QLatin1String(name) + QString::number(f));
                // A wrapping label needs more height the narrower it is, so the height is asked
                // for at the width it actually got.
                QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(l->text()));
            }
        }
    }

    void pricesShowToTheCent() {
        std::string settings = stockSettings();
        // The lengths 8 and 6 are those of the texts searched for. Both must occur in the
        // settings, because replace() throws when find() gives npos. "C160=4" can only hit the
        // price, as the count of C160 is 1.
        settings.replace(settings.find("C151=2.5"), 8, "C151=5.99");
        settings.replace(settings.find("C160=4"), 6, "C160=4.5");
        OpenWindow w(settings);
        // Seven C160 and three C151: 7 x 4.50 + 3 x 5.99 = 31.50 + 17.97 = 49.47. Prices with odd
        // cents show up any loss of precision in the sum.
        w.addByButtons(
            {"C151L", "C160", "C160", "C160", "C160", "C160", "C160", "C151L", "C151R", "C160"});
        ui::StatsWindow stats(*w.state, w.dialogs);
        QCOMPARE(text(&stats, "lblPrice0"), QStringLiteral("49.47"));
        QCOMPARE(text(&stats, "lblPrice3"), QStringLiteral("49.47"));
        // 2 C151 and 1 C160 owned: 6 x 4.50 + 1 x 5.99.
        QCOMPARE(text(&stats, "lblTotPrice"), QStringLiteral("32.99"));
        // With owned pieces included, the detail list must add up to the price shown in the frame.
        child<QCheckBox>(&stats, "chkInclude")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(&stats, "cmdDetail3"), Qt::LeftButton);
        QCOMPARE(text(&stats, "lblTotPrice"), QStringLiteral("49.47"));
    }

    void shoppingListWritesWhatTheListShows() {
        OpenWindow w(stockSettings());
        // One of the two C160 is owned, so the list should ask for one, at a price and a total of
        // 4.
        w.addByButtons({"C160", "C160"});
        w.setWorkingDir(w.user.files());
        ui::StatsWindow stats(*w.state, w.dialogs);
        QTest::mouseClick(child<QPushButton>(&stats, "cmdShop"), Qt::LeftButton);
        const std::string path = w.user.files() + "shoppingList.txt";
        QCOMPARE(w.dialogs.messages.back().text, "The shopping list has been written to " + path);
        QCOMPARE(w.dialogs.messages.back().icon, ui::MessageIcon::Information);
        const std::string list = readFileBytes(path, maxTextFileBytes).bytes;
        // The line is compared with its spacing and its \r\n, so a change to the columns or line
        // ends of the list breaks this test.
        QVERIFY(list.find("    1 x C160  (standard straight)    at 4\r\n") != std::string::npos);
        QVERIFY(list.ends_with("Total" + std::string(34, ' ') + "4£\r\n"));

        // A folder that cannot take the file: the message names it.
        w.setWorkingDir(w.user.files() + "missing/");
        QTest::mouseClick(child<QPushButton>(&stats, "cmdShop"), Qt::LeftButton);
        QVERIFY(w.dialogs.messages.back().text.starts_with("Could not save " + w.user.files() +
                                                           "missing/shoppingList.txt: "));

        // A link of that name, as an unpacked archive brings, is not written through.
        w.setWorkingDir(w.user.files());
        const std::string notes = w.user.files() + "notes.txt";
        QVERIFY(writeFileAtomically(notes, "notes").ok());
        // The list written above has to go first, since a link cannot be created over an existing
        // file. The target is relative and is resolved from the folder of the link, where
        // notes.txt lies.
        QVERIFY(QFile::remove(QString::fromStdString(path)));
        QVERIFY(QFile::link(QStringLiteral("notes.txt"), QString::fromStdString(path)));
        QTest::mouseClick(child<QPushButton>(&stats, "cmdShop"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages.back().text,
                 "Could not save " + path +
                     ": it is a symbolic link to notes.txt, which Pellorin does not follow");
        // The message alone would not prove the refusal; the target must also still hold its old
        // text.
        QCOMPARE(readFileBytes(notes, maxTextFileBytes).bytes, std::string("notes"));
    }

    void statisticsMenuWarnsBeforeTheWindowAndRedrawsAfter() {
        OpenWindow w;
        w.window->project().addPiece("C8006");
        bool shownAfterWarning = false;
        // The statistics window is modal, so trigger() below does not return until it closes. The
        // timer is set beforehand and fires inside the dialog's own event loop, where it inspects
        // the window and closes it.
        QTimer::singleShot(0, w.window.get(), [&] {
            auto* stats = qobject_cast<ui::StatsWindow*>(QApplication::activeModalWidget());
            QVERIFY(stats);
            // A failing QVERIFY in here leaves only the lambda, so the finding is carried out in a
            // flag that starts as false. Two messages already recorded at this point mean that
            // both warnings came before the window.
            shownAfterWarning = w.dialogs.messages.size() == 2;
            QTest::mouseClick(child<QPushButton>(stats, "cmdClose"), Qt::LeftButton);
        });
        w.action("mnuStats")->trigger();
        QVERIFY(shownAfterWarning);
        QCOMPARE(
            w.dialogs.messages.front().text,
            std::string("You have used an uneven number of change-over sections for track1 !"));
        QCOMPARE(w.dialogs.messages.front().icon, ui::MessageIcon::Exclamation);
        // A single piece does not close: the window says so too.
        QVERIFY2(w.dialogs.messages.back().text.starts_with("Track 1 does not close: its end is "),
                 w.dialogs.messages.back().text.c_str());
        QCOMPARE(w.dialogs.messages.back().icon, ui::MessageIcon::Exclamation);
        // The window must be gone when trigger() returns, not merely hidden under the main window.
        QVERIFY(!w.window->findChild<ui::StatsWindow*>());
    }

    void looseTrackOpensFilledAndWithoutBlocking() {
        OpenWindow w(stockSettings());
        ui::StockWindow* stock = openStock(w);
        QVERIFY(stock && stock->isVisible());
        QVERIFY(!stock->isModal());
        QCOMPARE(stock->windowTitle(), QStringLiteral("Loose Track"));
        // Row 6 is C151, a left/right pair with one count and one price.
        QCOMPARE(child<QLineEdit>(stock, "txtDsp6")->text(), QStringLiteral("2"));
        QCOMPARE(child<QLineEdit>(stock, "txtPrc6")->text(), QStringLiteral("2.5"));
        QCOMPARE(child<QLineEdit>(stock, "txtPrc6")->property("tag").toString(),
                 QStringLiteral("C151"));
        QCOMPARE(child<QLineEdit>(stock, "txtDsp19")->property("tag").toString(),
                 QStringLiteral("N10104"));
        // The layout can be edited meanwhile.
        w.addByButtons({"C160"});
        // The last index is 0 after one piece, so the piece reached the track while the dialog was
        // open.
        QCOMPARE(w.state->document.last(0), 0);
        // Asking again gives the same pointer: the menu brings back the open dialog with its edits
        // instead of making a second one.
        QCOMPARE(openStock(w), stock); // one dialog at a time
    }

    void saveStoresTheBoxesAndReadsThemBack() {
        OpenWindow w(stockSettings());
        ui::StockWindow* stock = openStock(w);
        // Typed with leading and trailing zeros on purpose: the file must get the values 7 and
        // 5.5, not the text of the boxes.
        typeC160(stock, QStringLiteral("007"), QStringLiteral("5.50"));
        QTest::mouseClick(child<QPushButton>(stock, "cmdSaveTrackStock"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages.back().text, std::string("Settings saved."));
        QCOMPARE(w.dialogs.messages.back().icon, ui::MessageIcon::Information);
        const std::string saved = settingsNow(w);
        // The same key stands for the count in one section and for the price in another. The \r\n
        // on both sides pins a whole line, so that C160=7 cannot match inside C160=75.
        QVERIFY(saved.find("\r\nC160=7\r\n") != std::string::npos);
        QVERIFY(saved.find("\r\nC160=5.5\r\n") != std::string::npos);
        QCOMPARE(ownedOf(*w.state, "C160"), 7);
        QCOMPARE(test::priceOf(*w.state, "C160"), 5.5F);
        // Polls with the event loop running, as the dialog may be destroyed only after the click
        // has returned.
        QTRY_VERIFY(!w.window->findChild<ui::StockWindow*>());
    }

    void saveAddsAMissingSection() {
        std::string settings = stockSettings();
        // Cuts from the heading of the prices up to the heading of the colours, so the colours
        // section has to follow the prices in the settings used.
        settings.erase(settings.find("[Best Prices]"),
                       settings.find("[Colors]") - settings.find("[Best Prices]"));
        OpenWindow w(settings);
        ui::StockWindow* stock = openStock(w);
        typeC160(stock, QStringLiteral("3"), QStringLiteral("1.75"));
        QTest::mouseClick(child<QPushButton>(stock, "cmdSaveTrackStock"), Qt::LeftButton);
        const std::string saved = settingsNow(w);
        const auto prices = saved.find("[Best Prices]\r\n");
        QVERIFY(prices != std::string::npos);
        // The search starts at the new heading, so the price must come after it; a line further up
        // would not count.
        QVERIFY(saved.find("\r\nC160=1.75\r\n", prices) != std::string::npos);
        QCOMPARE(ownedOf(*w.state, "C160"), 3);
        QCOMPARE(test::priceOf(*w.state, "C160"), 1.75F);
    }

    void refusedSaveKeepsTheDialogAndTheFile() {
        OpenWindow w(stockSettings());
        const std::string before = settingsNow(w);
        ui::StockWindow* stock = openStock(w);
        // 2.5 would do as a price but not as a count, so the refusal is for the first box alone.
        // Neither value may be stored, although the price by itself is valid.
        typeC160(stock, QStringLiteral("2.5"), QStringLiteral("1"));
        QTest::mouseClick(child<QPushButton>(stock, "cmdSaveTrackStock"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages.back().text,
                 std::string("C160: the number owned must be a whole number from 0 to 32767."));
        QCOMPARE(w.dialogs.messages.back().icon, ui::MessageIcon::Exclamation);
        QVERIFY(stock->isVisible());
        QCOMPARE(child<QLineEdit>(stock, "txtDsp3")->text(), QStringLiteral("2.5"));
        QCOMPARE(settingsNow(w), before);

        // A settings file that cannot be written.
        typeC160(stock, QStringLiteral("2"), QStringLiteral("1"));
        // The folder does not exist, so this time the values are accepted and the writing fails.
        w.setSettingsPath(w.user.files() + "missing/pellorin.ini");
        QTest::mouseClick(child<QPushButton>(stock, "cmdSaveTrackStock"), Qt::LeftButton);
        QVERIFY(w.dialogs.messages.back().text.starts_with("Could not save " + w.user.files() +
                                                           "missing/pellorin.ini: "));
        QVERIFY(stock->isVisible());
        // Still 1 and not the 2 in the box: the state takes the new values only if the file was
        // written, so the program and the file cannot drift apart.
        QCOMPARE(ownedOf(*w.state, "C160"), 1);
    }

    void pricesOutsideTheRangeOrFinerThanACentAreRefused() {
        OpenWindow w(stockSettings());
        const std::string before = settingsNow(w);
        ui::StockWindow* stock = openStock(w);
        const std::string refusal =
            "C160: the price must be a number from 0 to 100000 with at most two decimals.";
        // In turn: too many decimals, just over the top, negative, a decimal comma, an exponent
        // and an empty box. 1e3 would be 1000 and in range, but only plain decimal notation is
        // taken.
        for (const char* price : {"4.999", "100000.01", "-1", "2,50", "1e3", ""}) {
            typeC160(stock, QStringLiteral("1"), QString::fromLatin1(price));
            QTest::mouseClick(child<QPushButton>(stock, "cmdSaveTrackStock"), Qt::LeftButton);
            QVERIFY2(w.dialogs.messages.back().text == refusal, price);
            QCOMPARE(w.dialogs.messages.back().icon, ui::MessageIcon::Exclamation);
            QVERIFY(stock->isVisible());
            QCOMPARE(settingsNow(w), before);
        }
        // None of the six attempts may have reached the state, which still has the price from the
        // settings.
        QCOMPARE(test::priceOf(*w.state, "C160"), 4.0F);
        // The upper end is part of the range, and it must be written out in full rather than as
        // 1e+05.
        typeC160(stock, QStringLiteral("1"), QStringLiteral("100000"));
        QTest::mouseClick(child<QPushButton>(stock, "cmdSaveTrackStock"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages.back().text, std::string("Settings saved."));
        QVERIFY(settingsNow(w).find("\r\nC160=100000\r\n") != std::string::npos);
    }

    void okStoresNothingAndAsksFirstWhenBoxesWereEdited() {
        struct Case {
            const char* name;
            bool edit;
            std::optional<ui::Answer> answer; // nothing: no question expected
            bool closes;
            int owned;
        };
        // Owned starts at 1, so 9 after the click means the edit was stored, which happens for
        // Save alone. Cancel is the one answer that keeps the dialog.
        const Case cases[] = {
            {"Unedited", false, std::nullopt, true, 1},
            {"Discard", true, ui::Answer::Discard, true, 1},
            {"Cancel", true, ui::Answer::Cancel, false, 1},
            {"Save", true, ui::Answer::Save, true, 9},
        };
        for (const Case& c : cases) {
            OpenWindow w(stockSettings());
            const std::string before = settingsNow(w);
            ui::StockWindow* stock = openStock(w);
            if (c.edit) {
                typeC160(stock, QStringLiteral("9"), QStringLiteral("9"));
            }
            // Queued before the click, because the question is asked and answered while the click
            // is being handled.
            if (c.answer) {
                w.dialogs.answers.push_back(*c.answer);
            }
            QTest::mouseClick(child<QPushButton>(stock, "cmdOK"), Qt::LeftButton);
            if (c.answer) {
                QVERIFY2(!w.dialogs.messages.empty(), c.name);
                QCOMPARE(w.dialogs.messages[0].text, std::string(ui::StockWindow::unsavedQuestion));
                QCOMPARE(w.dialogs.messages[0].buttons, ui::MessageButtons::SaveDiscardCancel);
            } else {
                QVERIFY2(w.dialogs.messages.empty(), c.name);
            }
            if (c.closes) {
                // From here on the stock pointer may dangle, so it is used only in the branch
                // where the dialog stays.
                QTRY_VERIFY2(!w.window->findChild<ui::StockWindow*>(), c.name);
            } else {
                QVERIFY2(stock->isVisible(), c.name);
                QCOMPARE(child<QLineEdit>(stock, "txtDsp3")->text(), QStringLiteral("9"));
            }
            QCOMPARE(ownedOf(*w.state, "C160"), c.owned);
            // The file may change exactly when the count does: for the three cases that leave 1
            // owned it must be the same byte for byte.
            QCOMPARE(settingsNow(w) == before, c.owned == 1);
        }
    }

    // Quit asks the Loose Track question before anything closes; a Cancel in
    // it or in the tracks' question after it, or a refused save, leaves the
    // program, the dialog and its edits open.
    void quitAsksAboutLooseTrackEditsBeforeAnythingCloses() {
        struct Case {
            const char* name;
            const char* owned; // typed into C160's box
            bool unsavedTrack;
            std::vector<ui::Answer> answers;
            bool ends;
            int savedOwned;
            bool byCloseBox = false;
        };
        // The expected count is 9 only after a successful Save, even when the tracks are then
        // discarded. "Save refused" types 2.5 as a count, so the save fails and quitting stops
        // there.
        const Case cases[] = {
            {"Cancel", "9", false, {ui::Answer::Cancel}, false, 1},
            {"Cancel at the close box", "9", false, {ui::Answer::Cancel}, false, 1, true},
            {"Discard", "9", false, {ui::Answer::Discard}, true, 1},
            {"Save", "9", false, {ui::Answer::Save}, true, 9},
            {"Save refused", "2.5", false, {ui::Answer::Save}, false, 1},
            {"Discard, then Cancel for the tracks",
             "9",
             true,
             {ui::Answer::Discard, ui::Answer::Cancel},
             false,
             1},
            {"Save, then discard the tracks",
             "9",
             true,
             {ui::Answer::Save, ui::Answer::Yes},
             true,
             9},
        };
        for (const Case& c : cases) {
            OpenWindow w(stockSettings());
            // Placing a piece makes the layout unsaved, which brings up the second question when
            // the program quits.
            if (c.unsavedTrack) {
                w.addByButtons({"C160"});
            }
            ui::StockWindow* stock = openStock(w);
            typeC160(stock, QString::fromLatin1(c.owned), QStringLiteral("4"));
            // Answers are used in order: the first is for the Loose Track question, the second for
            // the one about the tracks.
            w.dialogs.answers.assign(c.answers.begin(), c.answers.end());
            // Has to be attached before the quit, as a spy records only signals sent after its
            // creation.
            QSignalSpy ended(w.window.get(), &ui::MainWindow::programEnded);
            if (c.byCloseBox) {
                w.window->close();
            } else {
                QTest::keyClick(w.window.get(), Qt::Key_Q, Qt::ControlModifier);
            }
            QVERIFY2(!w.dialogs.messages.empty(), c.name);
            // The order matters: were the tracks asked about first, the user could agree to
            // discard them and then still cancel.
            QCOMPARE(w.dialogs.messages[0].text, std::string(ui::StockWindow::unsavedQuestion));
            if (c.unsavedTrack) {
                QVERIFY2(w.dialogs.messages.size() >= 2, c.name);
                QCOMPARE(w.dialogs.messages[1].text, std::string("Discard unsaved data?"));
            }
            QVERIFY2(ended.count() == (c.ends ? 1 : 0), c.name);
            QVERIFY2(w.window->isVisible() == !c.ends, c.name);
            QCOMPARE(ownedOf(*w.state, "C160"), c.savedOwned);
            if (c.ends) {
                QTRY_VERIFY2(!w.window->findChild<ui::StockWindow*>(), c.name);
            } else {
                QVERIFY2(stock->isVisible(), c.name);
                // After "Discard, then Cancel for the tracks" the box still shows 9. Discard
                // therefore must not clear or close the dialog until every question has been
                // answered in favour of quitting.
                QCOMPARE(child<QLineEdit>(stock, "txtDsp3")->text(), QString::fromLatin1(c.owned));
                QCOMPARE(codesOf(*w.state, 0).size(), c.unsavedTrack ? 1U : 0U);
            }
        }
    }

    void saveKeepsTheZoomedView() {
        OpenWindow w(stockSettings());
        w.click("cmdZoomIn");
        const ViewState zoomed = w.state->session.view;
        // Makes sure that the zoom did narrow the view; otherwise the comparison after the save
        // would prove nothing.
        QVERIFY(zoomed.width() < 320.0F);
        ui::StockWindow* stock = openStock(w);
        typeC160(stock, QStringLiteral("5"), QStringLiteral("4"));
        QTest::mouseClick(child<QPushButton>(stock, "cmdSaveTrackStock"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages.back().text, std::string("Settings saved."));
        QCOMPARE(ownedOf(*w.state, "C160"), 5);
        // Saving updates the state from the settings, but the zoom belongs to the session and must
        // survive with its matching font size.
        QCOMPARE(w.state->session.view.width(), zoomed.width());
        QCOMPARE(w.state->session.view.fontSize, zoomed.fontSize);
    }

    void everyRowTagNamesItsOwnStockGroup() {
        auto s = makeState();
        QSet<int> groups;
        for (const ui::StockRowInfo& row : ui::stockRows(s->catalogue)) {
            // Looks the tag up as the dialog's rows are matched to stock. A negative result means
            // no such group and has to be ruled out before it is used as an index.
            const int j = stockGroupOfTag(s->catalogue, row.tag);
            QVERIFY2(j >= 0, row.tag.c_str());
            QCOMPARE(QString::fromStdString(stockGroupName(s->catalogue.entry(j).code)),
                     QString::fromStdString(row.tag));
            groups.insert(j);
        }
        // The set counts each group once, so equality with the total shows that no stock group is
        // left without a row.
        QCOMPARE(groups.size(), static_cast<qsizetype>(s->catalogue.stockGroupCount));
    }

    void seeRemainingShowsTheFreePiecesOfEachSize() {
        std::string settings = stockSettings();
        // Hits the count, as the price of C160 is 4. Four owned instead of one leaves some pieces
        // over, so that both a positive and a negative remainder can be seen.
        settings.replace(settings.find("C160=1"), 6, "C160=4");
        OpenWindow w(settings);
        w.addByButtons({"C160", "C160", "C160", "C151L", "C151R", "C151L"});
        auto* corner = w.get<QPushButton>("cmdSeeRemaining");
        // Press and release are sent separately because the numbers replace the captions only
        // while the button is held down.
        QTest::mousePress(corner, Qt::LeftButton);
        // 4 C160 and 1 C164 owned, 3 placed.
        QCOMPARE(w.piece(13)->text(), QStringLiteral("2"));
        // 2 C151 owned, 3 placed: both hands show the same, below zero.
        QCOMPARE(w.piece(0)->text(), QStringLiteral("-1"));
        QCOMPARE(w.piece(1)->text(), QStringLiteral("-1"));
        // Nothing of this piece is owned or placed, so it shows 0 rather than an empty caption.
        QCOMPARE(w.piece(20)->text(), QStringLiteral("0"));
        QTest::mouseRelease(corner, Qt::LeftButton);
        // On release the captions return, with C151 shown without its hand.
        QCOMPARE(w.piece(13)->text(), QStringLiteral("C160"));
        QCOMPARE(w.piece(1)->text(), QStringLiteral("C151"));
        QCOMPARE(w.piece(20)->text(), QStringLiteral("10105"));
    }
};

QTEST_MAIN(BillOfMaterialsTest)
#include "BillOfMaterialsTest.moc"
