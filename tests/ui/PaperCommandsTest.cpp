// Print..., Export PDF... and Export SVG... driven through the window, with
// printing sent to a PDF file as the offscreen platform allows.
#include "ui/mainwindow/PaperCommands.h"

#include "documents/PaperLayout.h"
#include "documents/PlanPages.h"
#include "ui/ModalDriver.h"
#include "ui/WindowSupport.h"
#include "ui/dialogs/PrintScaleDialog.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Returns standard output alone, after waiting up to 60 seconds. The exit code is not looked at: a
// program that cannot be started yields an empty string, and the caller's check on the text then
// fails.
QString tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A line such as "Pages:  7" gives 7. Without a match the result is -1, which no expected count
// equals, so a PDF that was never written fails the comparison.
int pdfPages(const QString& pdf) {
    const auto m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(tool("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// The temporary folder is shared by the tests, so each output file needs a name of its own; the
// Window is new in each test.
class PaperCommandsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    struct Window : OpenWindow<> {
        ui::PaperCommands* paper() const { return get<ui::PaperCommands>("paperCommands"); }
        // Printing goes to the PDF file; the preview, when replaced, prints at once.
        int previews = 0;
        // The callbacks run after this call has returned, so pdf and choice are captured by value.
        // The preview captures this in order to count, so the Window must outlive any printing. A
        // second call changes the file and the choice, while previews goes on counting.
        void printTo(const QString& pdf, std::optional<ui::PaperChoice> choice, bool preview) {
            paper()->setPrinterSetup([pdf](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
            });
            paper()->setChoiceAsker([choice](const QString&) { return choice; });
            if (preview) {
                paper()->setPreview([this](QPrinter&, const std::function<void()>& paint) {
                    ++previews;
                    paint();
                    return true;
                });
            }
        }
    };

    // Two C160 pieces, each followed by four 45° curves: 4 x 45° turns the track by 180°, and the
    // second four complete 360°. The export test relies on there being eight curves.
    static void addOval(Window& w) {
        w.addByButtons({"C160", "C151R", "C151R", "C151R", "C151R", "C160", "C151R", "C151R",
                        "C151R", "C151R"});
    }

private slots:
    void init() { QVERIFY(dir.isValid()); }

    void printFitsThePlanOnOnePageOrTilesItAtFullSize() {
        Window w;
        addOval(w);
        const QString fit = dir.filePath("fit.pdf");
        w.printTo(fit, ui::PaperChoice{false, false}, true);
        QTest::keyClick(w.window.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(w.previews, 1);
        QCOMPARE(pdfPages(fit), 1);
        QVERIFY(tool("pdftotext", {fit, "-"}).contains(QStringLiteral("Scale 1:")));

        const QString full = dir.filePath("full.pdf");
        w.printTo(full, ui::PaperChoice{true, false}, true);
        w.action("mnuPrint")->trigger();
        // The expected count is worked out from the plan's bounds: one page comes before the
        // tiles, so 3 columns by 2 rows would make 1 + 6 = 7 pages. This is also why the first
        // tile is looked for on page 2.
        const Tiling tiles = tilePlan(paperPlanBox(layoutBounds(w.state->catalogue, w.state->document)), 1,
                                      printableArea({}), tileOverlapMm);
        QCOMPARE(pdfPages(full), 1 + tiles.columns * tiles.rows);
        QVERIFY(tool("pdftotext", {"-f", "2", "-l", "2", full, "-"})
                    .contains(QStringLiteral("Row 1, column 1")));
    }

    void theRealDialogsChooseAndThePreviewPaints() {
        Window w;
        addOval(w);
        const QString pdf = dir.filePath("preview.pdf");
        w.paper()->setPrinterSetup([pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        });
        // Both drivers must exist before the trigger, which blocks while a dialog is open; their
        // timers fire from the dialog's event loop. Each skips windows of the other type but
        // counts them as idle polls, so 500 polls of 10 ms leave about 5 seconds in all.
        WhenModal<ui::PrintScaleDialog> choose([](ui::PrintScaleDialog& d) {
            d.findChild<QRadioButton*>(QStringLiteral("optFullSize"))->setChecked(true);
            d.accept();
        });
        bool previewed = false;
        WhenModal<QPrintPreviewDialog> preview([&previewed](QPrintPreviewDialog& d) {
            previewed = true;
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
        Room room = w.state->document.room;
        room.roomPointCount = 2;
        room.roomPoints[1] = {0, 0, 1};
        room.roomPoints[2] = {1500, 800, 1};
        w.window->project().setRoom(room);
        // One answer is enough: the first print asks and gets No, the second has to be refused
        // before any question.
        w.dialogs.answers = {ui::Answer::No};
        w.printTo(dir.filePath("huge.pdf"), ui::PaperChoice{true, false}, true);
        w.action("mnuPrint")->trigger();
        QCOMPARE(w.previews, 0);
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QVERIFY(
            QRegularExpression(QStringLiteral("^The plan needs \\d+ pages\\. Print them all\\?$"))
                .match(QString::fromStdString(w.dialogs.messages[0].text))
                .hasMatch());
        QVERIFY(!QFile::exists(dir.filePath("huge.pdf")));

        // Far beyond: refused without the question.
        room.roomPoints[2] = {30000, 10000, 1};
        w.window->project().setRoom(room);
        w.action("mnuPrint")->trigger();
        QCOMPARE(w.previews, 0);
        QCOMPARE(w.dialogs.messages.size(), std::size_t{2});
        QCOMPARE(w.dialogs.messages[1].icon, ui::MessageIcon::Exclamation);
        QVERIFY(
            QString::fromStdString(w.dialogs.messages[1].text).contains(" pages; more than 400"));
    }

    void exportWritesTheSheetAndTheSvgWhereTheUserChose() {
        Window w;
        addOval(w);
        const QString pdf = dir.filePath("sheet.pdf");
        const QString svg = dir.filePath("plan.svg");
        w.paper()->setChoiceAsker([](const QString&) { return ui::PaperChoice{}; });
        // Answers in the order of the three exports: the PDF path, the SVG path, then nothing for
        // the cancelled dialog. The three recorded requests show that the cancelled export did
        // ask.
        w.dialogs.files = {pdf.toStdString(), svg.toStdString(), std::nullopt};
        w.action("mnuExportPdf")->trigger();
        w.action("mnuExportSvg")->trigger();
        w.action("mnuExportSvg")->trigger(); // cancelled: nothing happens
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(w.dialogs.fileRequests.size(), std::size_t{3});
        QCOMPARE(w.dialogs.fileRequests[0].kind, ui::FileDialogKind::Save);

        QCOMPARE(pdfPages(pdf), 1);
        // The extracted text has line breaks; simplified turns each run of white space into one
        // space, so a phrase is found even where it wraps.
        const QString text = tool("pdftotext", {pdf, "-"}).simplified();
        QVERIFY2(text.contains(QStringLiteral("new project")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Track 1: left lane")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("8 x C151 - standard curve 45°")), qPrintable(text));

        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList groups;
        // readNextStartElement also returns false at an end tag, so only atEnd may stop the loop.
        // It turns true on malformed XML as well.
        while (!xml.atEnd()) {
            if (xml.readNextStartElement() && xml.name() == QLatin1String("g") &&
                xml.attributes().hasAttribute("id")) {
                groups << xml.attributes().value("id").toString();
            }
        }
        // The order matters because SVG paints later elements over earlier ones: track-1 comes
        // last and so lies on top.
        QCOMPARE(groups, (QStringList{"track-2", "track-3", "track-1"}));
    }
};

QTEST_MAIN(PaperCommandsTest)
#include "PaperCommandsTest.moc"
