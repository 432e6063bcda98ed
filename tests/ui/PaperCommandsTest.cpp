// SPDX-License-Identifier: GPL-3.0-or-later
// Print..., Export PDF... and Export SVG... driven through the window, with
// printing sent to a PDF file as the offscreen platform allows.
#include "ui/mainwindow/PaperCommands.h"

#include "documents/PaperLayout.h"
#include "documents/PlanPages.h"
#include "ui/ModalDriver.h"
#include "ui/WindowSupport.h"
#include "ui/dialogs/PrintScaleDialog.h"
#include "ui/widgets/TileMap.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Runs a command line tool to its end and returns what it wrote to standard output. A tool that
// cannot start yields an empty string, so its absence shows up as a failed check in the caller and
// not as an error here.
QString tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the page count from the "Pages:" line of pdfinfo. Without such a line, as when the PDF was
// not written, the result is -1, which equals no count a test expects.
int pdfPages(const QString& pdf) {
    const auto m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(tool("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// The tests share one temporary folder, so each test uses file names of its own; a leftover PDF
// could otherwise satisfy the check of another test.
class PaperCommandsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // An open window whose print command can run without real dialogs. The preview callback set by
    // printTo captures this, so a Window has to stay where it is for as long as its commands may
    // run.
    struct Window : OpenWindow<> {
        ui::PaperCommands* paper() const { return get<ui::PaperCommands>("paperCommands"); }
        // Printing goes to the PDF file; the preview, when replaced, prints at
        // once, after `pick` has had the map of the tiles.
        int previews = 0;
        // Looked up when the preview runs, not when printTo is called, so a test may set it before
        // or after printTo, as long as the command has not been triggered yet.
        std::function<void(ui::TileMap&)> pick;
        // Sets up the next print command but does not start it; the test triggers the action
        // itself. The path and the choice are captured by value because the callbacks run after
        // this call has returned. With preview false, the preview callback stays as it was.
        void printTo(const QString& pdf, std::optional<ui::PaperChoice> choice, bool preview) {
            paper()->setPrinterSetup([pdf](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
            });
            paper()->setChoiceAsker(
                [choice](const QString&, const ui::PaperChoice&) { return choice; });
            if (preview) {
                paper()->setPreview(
                    [this](QPrinter&, const std::function<void()>& paint, ui::TileMap* map) {
                        ++previews;
                        // Both need the check: the map comes as a pointer that may be null, and
                        // calling an empty std::function would throw.
                        if (map != nullptr && pick) {
                            // No dialog lays the map out here, so it is given its preferred size
                            // by hand before a test clicks on its tiles.
                            map->resize(map->sizeHint());
                            pick(*map);
                        }
                        // Painting has to come after pick, so that tiles switched on or off on the
                        // map count for the pages that are written.
                        paint();
                        return true;
                    });
            }
        }
    };

    // Two straights and eight curves of 45°: each run of four curves turns 4 x 45 = 180°, so the
    // ten pieces close into a loop. The parts list checked in the export test counts these same
    // eight curves.
    static void addOval(Window& w) {
        w.addByButtons({"C160", "C151R", "C151R", "C151R", "C151R", "C160", "C151R", "C151R",
                        "C151R", "C151R"});
    }

private slots:
    // Qt Test calls this before each test function, and a failure here skips that function, so the
    // tests can use the folder without checking it again.
    void init() { QVERIFY(dir.isValid()); }

    void printFitsThePlanOnOnePageOrTilesItAtFullSize() {
        Window w;
        addOval(w);
        const QString fit = dir.filePath("fit.pdf");
        w.printTo(fit, ui::PaperChoice{false, false}, true);
        // Printing is started by its shortcut here and by its menu action further down, so that
        // both ways in are covered.
        QTest::keyClick(w.window.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(w.previews, 1);
        QCOMPARE(pdfPages(fit), 1);
        // The "-" makes pdftotext write to standard output, which is what tool() returns.
        QVERIFY(tool("pdftotext", {fit, "-"}).contains(QStringLiteral("Scale 1:")));

        const QString full = dir.filePath("full.pdf");
        // Starts at 0, so the check for printed > 0 also fails when the preview never handed over
        // a map.
        int printed = 0;
        w.pick = [&printed](ui::TileMap& map) { printed = static_cast<int>(map.printed().size()); };
        w.printTo(full, ui::PaperChoice{true, false}, true);
        w.action("mnuPrint")->trigger();
        QVERIFY(printed > 0);
        // One page comes ahead of the tiles, so with 6 tiles printed the file has 7 pages, and the
        // first tile is on page 2.
        QCOMPARE(pdfPages(full), 1 + printed);
        // Only page 2 is read. The column is left open, since the first tile printed in row 1 need
        // not be the one in column 1.
        QVERIFY(tool("pdftotext", {"-f", "2", "-l", "2", full, "-"})
                    .contains(QStringLiteral("Row 1, column ")));
    }

    // Full size tiles the pieces, not the room, and prints only the pages
    // with something on them; each page names the printed pages that join it.
    void fullSizeTilesThePiecesAndLeavesOutEmptyPages() {
        // One plan and the tiling expected for it. The whole room makes 34 x 23 = 782 tiles,
        // against 5 x 5 = 25 for the oval's pieces alone.
        struct Case {
            const char* name;
            bool oval; // else a single straight
            bool tileRoom;
            int columns, rows;
            bool someLeftOut;
        };
        // A 6 x 6 m room around each.
        const Case cases[] = {
            {"a single straight", false, false, 1, 2, false},
            {"an oval", true, false, 5, 5, true},
            {"an oval with the whole room", true, true, 34, 23, true},
        };
        for (const Case& c : cases) {
            Window w;
            Room room = w.state->document.room;
            // The corners are counted from 1, so entry 0 is left alone. Coordinates are in
            // centimetres: from -300 to 300 is 600 cm, the 6 m of the room.
            room.roomPointCount = 4;
            room.roomPoints[1] = {-300, -300, 1};
            room.roomPoints[2] = {300, -300, 1};
            room.roomPoints[3] = {300, 300, 1};
            room.roomPoints[4] = {-300, 300, 1};
            w.window->project().setRoom(room);
            if (c.oval) {
                addOval(w);
            } else {
                w.addByButtons({"C160"});
            }
            // Copies taken out of the map inside pick, for use once the command is over. The
            // tiling stays empty if no preview opened, which the first check after the command
            // catches.
            std::optional<Tiling> tiling;
            std::vector<long long> printed;
            w.pick = [&](ui::TileMap& map) {
                tiling = map.tiling();
                printed = map.printed();
            };
            // The cases write to the same name one after the other. The whole-room case leaves the
            // loop before the PDF is read, so it cannot be judged by the pages of the oval before
            // it.
            const QString pdf = dir.filePath("tiles.pdf");
            w.printTo(pdf, ui::PaperChoice{true, false, c.tileRoom}, true);
            if (c.tileRoom) {
                w.dialogs.answers = {ui::Answer::No}; // too many pages to print here
            }
            w.action("mnuPrint")->trigger();
            QVERIFY2(tiling, c.name);
            QCOMPARE(tiling->columns, c.columns);
            QCOMPARE(tiling->rows, c.rows);
            // Compares two truth values, so it fails both when pages are missing that should be
            // printed and when empty ones are kept. The single straight needs both of its 1 x 2
            // tiles; the oval must leave some of its 25 out.
            QVERIFY2((printed.size() < static_cast<std::size_t>(tiling->tilePages())) ==
                         c.someLeftOut,
                     c.name);
            if (c.tileRoom) {
                // The walls' pages and the oval's, no more.
                QVERIFY2(printed.size() < 200U, c.name);
                continue;
            }
            QCOMPARE(pdfPages(pdf), 1 + static_cast<int>(printed.size()));
            if (c.someLeftOut) {
                // pdftotext may break the sentence over lines; simplified() turns each run of
                // white space into one space so that the phrase can be found.
                QVERIFY(tool("pdftotext", {"-f", "1", "-l", "1", pdf, "-"})
                            .simplified()
                            .contains(QStringLiteral("%1 of %2 pages at 1:1")
                                          .arg(printed.size())
                                          .arg(tiling->tilePages())));
            } else {
                // The straight's tiles are 1-1 on page 2 and 2-1 on page 3, named row first. The
                // upper one must point down to 2-1, and the lower one up to 1-1.
                QVERIFY(tool("pdftotext", {"-f", "2", "-l", "2", pdf, "-"})
                            .contains(QStringLiteral("\u2193 2-1")));
                QVERIFY(tool("pdftotext", {"-f", "3", "-l", "3", pdf, "-"})
                            .contains(QStringLiteral("\u2191 1-1")));
            }
        }
    }

    void pagesPickedOnTheMapAreLeftOutOrPrinted() {
        Window w;
        addOval(w);
        std::size_t proposed = 0;
        w.pick = [&proposed](ui::TileMap& map) {
            proposed = map.printed().size();
            const Tiling& t = *map.tiling();
            // The first printed page left out, and every page the oval leaves empty printed.
            QTest::mouseClick(&map, Qt::LeftButton, {},
                              map.tileRect(static_cast<int>(map.printed()[0] / t.columns),
                                           static_cast<int>(map.printed()[0] % t.columns))
                                  .center()
                                  .toPoint());
            // A failed QCOMPARE returns from this lambda only. The failure is still recorded for
            // the test, but the command and the checks after it go on.
            QCOMPARE(map.printed().size(), proposed - 1);
        };
        const QString pdf = dir.filePath("picked.pdf");
        w.printTo(pdf, ui::PaperChoice{true, false}, true);
        w.action("mnuPrint")->trigger();
        QVERIFY(proposed > 1);
        // The page ahead of the tiles, plus the proposed tiles less the one clicked away.
        QCOMPARE(pdfPages(pdf), 1 + static_cast<int>(proposed) - 1);
        QVERIFY(tool("pdftotext", {"-f", "1", "-l", "1", pdf, "-"})
                    .contains(QStringLiteral("those in grey are not printed")));
    }

    void theRealDialogsChooseAndThePreviewPaints() {
        Window w;
        addOval(w);
        const QString pdf = dir.filePath("preview.pdf");
        // Only the printer is replaced. The choice asker and the preview are left alone, so the
        // window opens its own dialogs.
        w.paper()->setPrinterSetup([pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        });
        // Both drivers must exist before the action is triggered: trigger() does not return while
        // a dialog is open, and their timers fire from the event loop that the dialog runs. The
        // second driver passes over the scale dialog because the cast to its own type fails.
        WhenModal<ui::PrintScaleDialog> choose([](ui::PrintScaleDialog& d) {
            d.findChild<QRadioButton*>(QStringLiteral("optFullSize"))->setChecked(true);
            d.accept();
        });
        // Set inside the driver and checked after the command, so it stays false if the preview
        // never opens.
        bool previewed = false;
        WhenModal<QPrintPreviewDialog> preview([&previewed](QPrintPreviewDialog& d) {
            // The map of the tiles beside the pages.
            const ui::TileMap* map = d.findChild<ui::TileMap*>();
            previewed = map != nullptr && map->isVisible() && !map->printed().empty();
            d.reject();
        });
        w.action("mnuPrint")->trigger();
        QVERIFY(choose.ran());
        QVERIFY(previewed);
        QVERIFY(w.dialogs.messages.empty());
    }

    void tooManyPagesAskFirst() {
        Window w;
        addOval(w);
        // Pages for a room of 40 x 20 m: about 600 along its walls.
        const auto setRoom = [&w](std::int16_t halfWidth, std::int16_t halfDepth) {
            Room room = w.state->document.room;
            room.roomPointCount = 4;
            // Negating an int16_t gives an int, and a braced list refuses to narrow it back, hence
            // the casts on the negative corners. The arguments are half extents in centimetres:
            // 2000 and 1000 make 40 x 20 m.
            room.roomPoints[1] = {static_cast<std::int16_t>(-halfWidth),
                                  static_cast<std::int16_t>(-halfDepth), 1};
            room.roomPoints[2] = {halfWidth, static_cast<std::int16_t>(-halfDepth), 1};
            room.roomPoints[3] = {halfWidth, halfDepth, 1};
            room.roomPoints[4] = {static_cast<std::int16_t>(-halfWidth), halfDepth, 1};
            w.window->project().setRoom(room);
        };
        setRoom(2000, 1000);
        w.dialogs.answers = {ui::Answer::No};
        w.printTo(dir.filePath("huge.pdf"), ui::PaperChoice{true, false, true}, true);
        w.action("mnuPrint")->trigger();
        // The question comes before the preview: answered with No, the preview callback is never
        // reached.
        QCOMPARE(w.previews, 0);
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QVERIFY(
            QRegularExpression(QStringLiteral("^The plan needs \\d+ pages\\. Print them all\\?$"))
                .match(QString::fromStdString(w.dialogs.messages[0].text))
                .hasMatch());
        QVERIFY(!QFile::exists(dir.filePath("huge.pdf")));
        // Export PDF asks in its own words.
        w.dialogs.answers = {ui::Answer::No};
        // A file name is supplied as well, so that the missing file checked below is due to the
        // answer No and not to a cancelled file dialog.
        w.dialogs.files = {dir.filePath("huge-export.pdf").toStdString()};
        w.action("mnuExportPdf")->trigger();
        QCOMPARE(w.dialogs.messages.size(), std::size_t{2});
        QVERIFY(
            QRegularExpression(QStringLiteral("^The plan needs \\d+ pages\\. Export them all\\?$"))
                .match(QString::fromStdString(w.dialogs.messages[1].text))
                .hasMatch());
        QVERIFY(!QFile::exists(dir.filePath("huge-export.pdf")));
        // Drops the export's question and keeps the print one, so the refusal that follows lands
        // at index 1 and brings the count back to 2.
        w.dialogs.messages.pop_back();

        // Far beyond, some 6000 along the walls of 320 x 320 m: refused without the question.
        setRoom(16000, 16000);
        // No answer is queued for this one, since the refusal is a plain message with an
        // exclamation icon and not a question.
        w.action("mnuPrint")->trigger();
        QCOMPARE(w.previews, 0);
        QCOMPARE(w.dialogs.messages.size(), std::size_t{2});
        QCOMPARE(w.dialogs.messages[1].icon, ui::MessageIcon::Exclamation);
        QVERIFY(
            QString::fromStdString(w.dialogs.messages[1].text).contains(" pages; more than 400"));
    }

    // Export PDF offers the paper it wrote on last, in this run and the next.
    void exportPdfTakesItsPaperAndRemembersIt() {
        Window w;
        addOval(w);
        std::vector<ui::PaperChoice> starts;
        // Notes the choice it was offered, then answers with A3 landscape whatever that was. The
        // entries in starts therefore show what the command proposed, not what was picked.
        const ui::PaperCommands::ChoiceAsker asker = [&starts](const QString&,
                                                               const ui::PaperChoice& start) {
            starts.push_back(start);
            ui::PaperChoice turned = start;
            turned.paper = Paper{PaperSize::A3, true};
            return std::optional(turned);
        };
        // A choice without paper is turned into Letter portrait, which none of the checks below
        // expects, so a missing paper fails the comparison instead of reading an empty optional.
        const auto paperOf = [&starts](std::size_t k) {
            return starts.at(k).paper ? std::pair(starts[k].paper->size, starts[k].paper->landscape)
                                      : std::pair(PaperSize::Letter, false);
        };
        w.paper()->setChoiceAsker(asker);
        const QString pdf = dir.filePath("a3.pdf");
        w.dialogs.files = {pdf.toStdString(), std::nullopt};
        w.action("mnuExportPdf")->trigger();
        QCOMPARE(paperOf(0), std::pair(PaperSize::A4, false));
        // A3 landscape is 420 x 297 mm. At 72 points to the inch that is 420 / 25.4 x 72 = 1191 by
        // 297 / 25.4 x 72 = 842 points, rounded.
        QVERIFY(tool("pdfinfo", {pdf}).contains(QStringLiteral("1191 x 842")));
        w.action("mnuExportPdf")->trigger(); // the file dialog cancelled
        QCOMPARE(paperOf(1), std::pair(PaperSize::A3, true));

        // A second main window stands in for the next run. The first one is still open, so the
        // paper has to be remembered by the export itself and not when the window closes.
        ui::MainWindow next(w.dialogs);
        auto* paper = next.findChild<ui::PaperCommands*>(QStringLiteral("paperCommands"));
        paper->setChoiceAsker(asker);
        w.dialogs.files = {std::nullopt};
        next.findChild<QAction*>(QStringLiteral("mnuExportPdf"))->trigger();
        QCOMPARE(paperOf(2), std::pair(PaperSize::A3, true));
    }

    // Print starts from the paper the page setup was left at, in this run and
    // the next, and proposes to print to a file in the working folder.
    void printRemembersItsPaperAndProposesTheWorkingFolder() {
        Window w;
        addOval(w);
        // The canonical path has symbolic links resolved. A temporary folder may be reached
        // through one, and the current folder compared with it below would then be spelled
        // differently.
        const QString folder = QDir(dir.path()).canonicalPath();
        w.setWorkingDir(folder.toStdString() + "/");
        const QString before = QDir::currentPath();
        std::vector<QPageLayout> seen;
        QString proposed;
        QString current;
        const ui::PaperCommands::Preview preview = [&](QPrinter& printer,
                                                       const std::function<void()>&, ui::TileMap*) {
            // Taken inside the first preview, because the current folder is the working folder
            // only while the command runs; the last checks expect the old one to be back
            // afterwards.
            if (seen.empty()) {
                proposed = printer.outputFileName();
                current = QDir::currentPath();
            }
            // Recorded before the page setup is changed below, so each entry holds the layout the
            // command started from.
            seen.push_back(printer.pageLayout());
            // As the page setup of the preview sets them.
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setPageOrientation(QPageLayout::Landscape);
            // Nothing is painted and the preview reports false, yet the paper set above must be
            // kept for the next print.
            return false;
        };
        w.paper()->setChoiceAsker(
            [](const QString&, const ui::PaperChoice&) { return ui::PaperChoice{}; });
        w.paper()->setPreview(preview);
        w.action("mnuPrint")->trigger();
        w.action("mnuPrint")->trigger();
        ui::MainWindow next(w.dialogs);
        auto* paper = next.findChild<ui::PaperCommands*>(QStringLiteral("paperCommands"));
        paper->setChoiceAsker(
            [](const QString&, const ui::PaperChoice&) { return ui::PaperChoice{}; });
        paper->setPreview(preview);
        paper->mnuPrint_Click();
        QCOMPARE(seen.size(), std::size_t{3});
        QCOMPARE(seen[0].pageSize().id(), QPageSize::A4);
        QCOMPARE(seen[0].orientation(), QPageLayout::Portrait);
        // Entry 0 is the default before any change, entry 1 the second print of the same window,
        // and entry 2 the first print of the new window. The last two must both start from Letter
        // landscape, with the margins unchanged on all four sides.
        for (std::size_t k : {1U, 2U}) {
            QCOMPARE(seen[k].pageSize().id(), QPageSize::Letter);
            QCOMPARE(seen[k].orientation(), QPageLayout::Landscape);
            QCOMPARE(seen[k].margins(QPageLayout::Millimeter),
                     QMarginsF(pageMarginMm, pageMarginMm, pageMarginMm, pageMarginMm));
        }
        QCOMPARE(current, folder);
        QCOMPARE(QDir::currentPath(), before);
        // The file name is compared only on a machine without printers; where one is installed,
        // the check is left out.
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            QCOMPARE(proposed, folder + QStringLiteral("/new project.pdf"));
        }
    }

    void exportWritesTheSheetAndTheSvgWhereTheUserChose() {
        Window w;
        addOval(w);
        const QString pdf = dir.filePath("sheet.pdf");
        const QString svg = dir.filePath("plan.svg");
        w.paper()->setChoiceAsker(
            [](const QString&, const ui::PaperChoice& start) { return start; });
        // Used up in the order the commands ask: the PDF, the SVG, then a cancel for the second
        // SVG export.
        w.dialogs.files = {pdf.toStdString(), svg.toStdString(), std::nullopt};
        QStringList written;
        QObject::connect(w.window->statusBar(), &QStatusBar::messageChanged,
                         [&written](const QString& m) {
                             // The status bar also sends this signal with an empty text when a
                             // message goes away, which is not a confirmation.
                             if (!m.isEmpty()) {
                                 written << m;
                             }
                         });
        w.action("mnuExportPdf")->trigger();
        w.action("mnuExportSvg")->trigger();
        w.action("mnuExportSvg")->trigger(); // cancelled: nothing happens
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(w.dialogs.fileRequests.size(), std::size_t{3});
        QCOMPARE(w.dialogs.fileRequests[0].kind, ui::FileDialogKind::Save);
        // Each confirmed in the status bar, as the other outputs are.
        QCOMPARE(written, (QStringList{"PDF written to " + pdf, "SVG written to " + svg}));

        QCOMPARE(pdfPages(pdf), 1);
        const QString text = tool("pdftotext", {pdf, "-"}).simplified();
        QVERIFY2(text.contains(QStringLiteral("new project")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Track 1: left lane")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("8 x C151 - standard curve 45°")), qPrintable(text));

        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList groups;
        // readNextStartElement() also returns false at each closing tag, so the loop has to run on
        // atEnd() and not stop at the first false.
        while (!xml.atEnd()) {
            if (xml.readNextStartElement() && xml.name() == QLatin1String("g") &&
                xml.attributes().hasAttribute("id")) {
                groups << xml.attributes().value("id").toString();
            }
        }
        // In document order. SVG paints later elements over earlier ones, so track 1, which holds
        // the oval, comes last. The other two have a group although nothing was laid on them.
        QCOMPARE(groups, (QStringList{"track-2", "track-3", "track-1"}));
    }
};

QTEST_MAIN(PaperCommandsTest)
#include "PaperCommandsTest.moc"
