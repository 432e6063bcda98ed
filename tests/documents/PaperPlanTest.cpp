// SPDX-License-Identifier: GPL-3.0-or-later
// Plans on paper, checked by measuring the output: the SVG read back with
// QXmlStreamReader, the PDF through poppler's pdfinfo, pdftotext and pdftoppm.
#include "documents/PaperLayout.h"
#include "documents/PaperPlanDrawing.h"
#include "documents/PlanFiles.h"
#include "documents/PlanSheet.h"
#include "documents/TileContents.h"
#include "drawing/RecordingSurface.h"
#include "drawing/vector/PainterSurface.h"
#include "drawing/vector/PaperSurface.h"
#include "redraw/OverlapMarks.h"
#include "redraw/Redraw.h"
#include "support/GuiApplication.h"
#include "support/TestState.h"

#include <QByteArray>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace pellorin {
namespace {

using test::addPieces;
using test::ensureGuiApplication;
using test::makeState;

// ---- Tiling arithmetic ----

struct TilingCase {
    const char* name;
    Paper paper;
    // The plan's size, followed by the page counts expected for it.
    double widthCm, heightCm;
    int columns, rows;
};

class Tiles : public ::testing::TestWithParam<TilingCase> {};

// n pages cover n (area - overlap) + overlap; the count is the least n that
// covers the plan.
TEST_P(Tiles, CountAndOverlapFollowTheArithmetic) {
    // A4 upright worked through: a tile is 19.0 cm wide and steps 18.0 cm, so 16 columns reach 289
    // cm and 17 reach 307 cm. Down the page the step is 26.7 cm: 11 rows reach 294.7 cm and 12
    // reach 321.4 cm. Hence 17 by 12 for 3 m.
    const TilingCase& c = GetParam();
    const PlanBox box{0.0, 0.0, c.widthCm, c.heightCm};
    const PageArea area = printableArea(c.paper);
    const Tiling t = tilePlan(box, 1, area, tileOverlapMm);
    EXPECT_EQ(t.columns, c.columns);
    EXPECT_EQ(t.rows, c.rows);
    // The page area is in millimetres and the plan in centimetres; at scale 1 only the unit
    // differs.
    EXPECT_DOUBLE_EQ(t.tileWidth, area.widthMm / 10.0);
    // Neighbours share exactly the overlap, and the tiles cover the plan.
    const PlanBox a = t.tile(0, 0);
    // tile takes the row first, then the column. Row 1 lies below row 0 and y grows upwards, so
    // the shared strip runs from a.bottom up to below.top.
    const PlanBox right = t.tile(0, 1);
    const PlanBox below = t.tile(1, 0);
    EXPECT_NEAR(a.right - right.left, 1.0, 1e-9);
    EXPECT_NEAR(below.top - a.bottom, 1.0, 1e-9);
    // The first and the last tile are enough to test the outer edges, since neighbours in between
    // overlap.
    const PlanBox last = t.tile(t.rows - 1, t.columns - 1);
    EXPECT_LE(a.left, box.left);
    EXPECT_GE(a.top, box.top);
    EXPECT_GE(last.right, box.right);
    EXPECT_LE(last.bottom, box.bottom);
}

// A4 prints 190 x 277 mm, Letter 195.9 x 259.4 mm; steps 10 mm less.
INSTANTIATE_TEST_SUITE_P(
    Papers, Tiles,
    ::testing::Values(TilingCase{"A4_3m", {PaperSize::A4, false}, 300.0, 300.0, 17, 12},
                      TilingCase{"A4Landscape_3m", {PaperSize::A4, true}, 300.0, 300.0, 12, 17},
                      TilingCase{"Letter_3m", {PaperSize::Letter, false}, 300.0, 300.0, 17, 12},
                      TilingCase{"A3_3m", {PaperSize::A3, false}, 300.0, 300.0, 12, 8},
                      // 19 cm: exactly one page wide, so one column.
                      TilingCase{"A4_OnePageWide", {PaperSize::A4, false}, 19.0, 50.0, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Both sides have to fit, and an exact fit counts: 38 cm at 1:2 is 190 mm, the full printable
// width. 476 cm at 1:25 would be 190.4 mm, so the next ratio, 1:50, is taken.
TEST(FitToPage, PicksTheLargestStandardRatioThatFits) {
    const PageArea a4 = printableArea({});
    const std::vector<std::pair<PlanBox, int>> cases{
        {{0, 0, 19.0, 27.0}, 1},     // fits at full size
        {{0, 0, 38.0, 20.0}, 2},     //
        {{0, 0, 300.0, 200.0}, 20},  // 150 mm at 1:20, too wide at 1:10
        {{0, 0, 475.0, 10.0}, 25},   // 190 mm exactly
        {{0, 0, 476.0, 10.0}, 50},   //
        {{0, 0, 1e9, 1e9}, 100000}}; // the smallest ratio when nothing fits
    for (const auto& [box, scale] : cases) {
        EXPECT_EQ(fitScale(box, a4), scale) << box.width() << " x " << box.height();
    }
}

// A straight up from the origin (x -7.75 to 7.75, y 0 to 35) and, with the
// room, a wall along y = 80: the pages printed are exactly those within
// reach of the straight's surface or crossed by the wall, counted from the
// top row down.
TEST(TilesShowing, ArePagesWithinReachOfAPieceOrCrossedByAWall) {
    auto state = makeState();
    addPieces(*state, {"C160"});
    state->document.room.roomPointCount = 2;
    state->document.room.roomPoints[1] = {-100, 80, 0};
    state->document.room.roomPoints[2] = {100, 80, 1};
    const Tiling t = tilePlan({-100.0, -100.0, 100.0, 100.0}, 1, printableArea({}), tileOverlapMm);
    for (const bool room : {false, true}) {
        std::vector<long long> expected;
        for (int r = 0; r < t.rows; ++r) {
            for (int c = 0; c < t.columns; ++c) {
                const PlanBox b = t.tile(r, c);
                const bool piece = b.left < 7.75 + tileReachCm && b.right > -7.75 - tileReachCm &&
                                   b.bottom < 35.0 + tileReachCm && b.top > -tileReachCm;
                const bool wall = room && b.bottom <= 80.0 && b.top >= 80.0;
                if (piece || wall) {
                    expected.push_back(static_cast<long long>(r) * t.columns + c);
                }
            }
        }
        EXPECT_EQ(tilesShowing(*state, t, room), expected) << room;
    }
}

// ---- SVG ----

struct SvgShape {
    // The size on paper, as the svg element declares it; the viewBox holds the same extent in plan
    // centimetres.
    double widthCm = 0.0, heightCm = 0.0;
    QList<double> viewBox;
    std::map<QString, int> groupElements; // id -> elements drawn in it
    QList<double> lengths;                // of every straight path in track groups
    QStringList texts;
    int drawn = 0; // lines, circles, ellipses, arcs and texts outside the background
};

// Another unit is reported but does not stop the test; the last two characters are cut off either
// way.
double centimetres(const QString& text) {
    EXPECT_TRUE(text.endsWith(QLatin1String("cm"))) << text.toStdString();
    return text.chopped(2).toDouble();
}

// Reads the file in one pass, remembering the id of the group it is in. Elements outside such a
// group add to drawn but not to groupElements, so comparing the two shows whether anything was
// drawn outside the tracks.
SvgShape readSvg(const std::string& svg) {
    SvgShape shape;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    QString group;
    // Matches one move followed by one line in absolute coordinates. Arcs and paths with more
    // segments do not match, so they count as drawn but leave no length.
    static const QRegularExpression straight(QStringLiteral("^M(\\S+) (\\S+)L(\\S+) (\\S+)$"));
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        // Any closing g clears the id, which relies on groups not being nested: after an inner
        // group's end, the rest of the outer one would count as outside.
        if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            group.clear();
        }
        if (!xml.isStartElement()) {
            continue;
        }
        const auto a = xml.attributes();
        const auto name = xml.name();
        if (name == QLatin1String("svg")) {
            shape.widthCm = centimetres(a.value("width").toString());
            shape.heightCm = centimetres(a.value("height").toString());
            for (const QString& v : a.value("viewBox").toString().split(' ')) {
                shape.viewBox << v.toDouble();
            }
        } else if (name == QLatin1String("g") && a.hasAttribute("id")) {
            group = a.value("id").toString();
            // Adding 0 creates the entry, so a group with nothing in it is listed too.
            shape.groupElements[group] += 0;
        } else if (name != QLatin1String("g") && name != QLatin1String("rect")) {
            ++shape.drawn;
            if (!group.isEmpty()) {
                ++shape.groupElements[group];
                const auto m = straight.match(a.value("d").toString());
                if (m.hasMatch()) {
                    // The distance between the two ends in viewBox units, which are plan
                    // centimetres whatever the scale.
                    shape.lengths << std::hypot(m.captured(3).toDouble() - m.captured(1).toDouble(),
                                                m.captured(4).toDouble() -
                                                    m.captured(2).toDouble());
                }
            }
            if (name == QLatin1String("text")) {
                // This moves the reader on to the closing tag, so it comes last, after name and
                // the attributes have been used.
                shape.texts << xml.readElementText();
            }
        }
    }
    // A malformed file ends the loop early, with the shape only partly filled; this tells that
    // apart from a normal end.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return shape;
}

class SvgScale : public ::testing::TestWithParam<int> {};

// A standard straight is 35 cm long; on paper at 1:N it must measure 35 / N
// cm, within 0.1 mm.
TEST_P(SvgScale, AStandardStraightMeasuresItsLengthAtTheScale) {
    const int n = GetParam();
    auto state = makeState();
    addPieces(*state, {"C160"});
    const SvgShape svg = readSvg(planSvg(*state, {}, n));
    ASSERT_EQ(svg.viewBox.size(), 4);
    // The viewBox is the plan in centimetres, the size that plan on paper.
    EXPECT_NEAR(svg.widthCm, svg.viewBox[2] / n, 1e-3);
    EXPECT_NEAR(svg.heightCm, svg.viewBox[3] / n, 1e-3);
    // Taken from the file's own size and viewBox rather than from n, so the lengths below are
    // those the file really declares.
    const double paperPerUnit = svg.widthCm / svg.viewBox[2];
    // Strokes are picked by their plan length, within 1 cm of 35, which leaves out the shorter end
    // lines. The paper length is then held to 0.01 cm: at 1:20 a stroke has to measure 1.75 cm.
    int long_ = 0;
    for (const double l : svg.lengths) {
        if (std::abs(l - 35.0) < 1.0) {
            ++long_;
            EXPECT_NEAR(l * paperPerUnit, 35.0 / n, 0.01);
        }
    }
    EXPECT_EQ(long_, 4); // two sides, two lane slots
}

INSTANTIATE_TEST_SUITE_P(Ratios, SvgScale, ::testing::Values(1, 5, 20, 25, 50));

TEST(Svg, HasOneGroupPerTrackWithTheTraceOfItsPieces) {
    ensureGuiApplication();
    auto state = makeState();
    addPieces(*state, {"C160", "C151R", "C151R", "C8007", "C8007", "C248", "N10110", "N10105R"});
    // Index 1 is the group "track-2". The third track gets no pieces, yet its group is expected
    // with a count of 0.
    selectTrack(state->session.selection, 1);
    addPieces(*state, {"C159", "C153L"});
    state->session.numbersShown = true;
    // With the grid and the room off, nothing should be drawn outside the track groups, which the
    // check of svg.drawn below depends on.
    state->session.view.gridType = 0;
    state->document.room.roomPointCount = 0;

    // What the redraw draws of the pieces: its operations less those of an
    // empty layout (the area caption).
    const auto drawnOps = [](const State& s) {
        RecordingSurface trace;
        redraw_Track(s, trace);
        int n = 0;
        for (const SurfaceOp& op : trace.ops()) {
            n += op.kind == SurfaceOp::Kind::Line || op.kind == SurfaceOp::Kind::Circle ||
                 op.kind == SurfaceOp::Kind::Text || op.kind == SurfaceOp::Kind::Point;
        }
        return n;
    };
    // Shares the session and the room with the full layout, so both traces hold the same
    // operations apart from the pieces, and the subtraction leaves only those.
    auto empty = makeState();
    empty->session = state->session;
    empty->document.room = state->document.room;
    const SvgShape svg = readSvg(planSvg(*state, {}, 1));
    ASSERT_EQ(svg.groupElements.size(), 3U);
    EXPECT_EQ(svg.groupElements.at("track-3"), 0);
    // One SVG element is expected for each counted operation; a stroke lost, doubled or merged on
    // the way to the file breaks the equality.
    EXPECT_EQ(svg.groupElements.at("track-1") + svg.groupElements.at("track-2"),
              drawnOps(*state) - drawnOps(*empty));
    EXPECT_EQ(svg.drawn, svg.groupElements.at("track-1") + svg.groupElements.at("track-2"));
    // Texts are compared whole, so the leading space is part of what has to be drawn.
    EXPECT_TRUE(svg.texts.contains(QStringLiteral(" 7")));
    EXPECT_TRUE(svg.texts.contains(QStringLiteral(" 1")));
}

// Ink on white by default, the settings' colours with screenColours; the
// grid goes light grey on paper; a placed background picture lies to scale.
TEST(Svg, ColoursGridAndPictureFollowTheLook) {
    auto state = makeState();
    addPieces(*state, {"C160", "C160"});
    // The cursor is on one of the two pieces, so the colour of the current piece turns up in the
    // sets below.
    state->session.selection.trackCursor[0] = 1;
    state->session.view.gridType = 1;
    state->session.view.gridStep = 50;
    // Gathers the distinct stroke values of the whole file, "none" included. Being a set, it says
    // nothing of how often or in what order a colour is used.
    const auto strokes = [](const std::string& svg) {
        QSet<QString> colours;
        QXmlStreamReader xml(QByteArray::fromStdString(svg));
        while (!xml.atEnd()) {
            // readNextStartElement also returns false at a closing tag, so false must not end the
            // loop; only atEnd does.
            if (xml.readNextStartElement() && xml.attributes().hasAttribute("stroke")) {
                colours << xml.attributes().value("stroke").toString();
            }
        }
        return colours;
    };
    EXPECT_EQ(strokes(planSvg(*state, {}, 1)),
              (QSet<QString>{"none", "#202020", "#005ac8", "#bebebe"}));
    PaperLook screen;
    screen.screenColours = true;
    // Owned (none is), current, rails, and the grid's own dark grey.
    EXPECT_EQ(strokes(planSvg(*state, screen, 1)),
              (QSet<QString>{"none", "#ff0000", "#ff8000", "#0000ff", "#404040"}));

    PaperLook pictured;
    pictured.picture = QImage(40, 20, QImage::Format_RGB32);
    pictured.picture.fill(Qt::green);
    pictured.placement = PictureOnPlan{-100.0F, 50.0F, 80.0F};
    const std::string svg = planSvg(*state, pictured, 1);
    // The placement gives the left edge, the top edge and the width. The height follows from the
    // picture's shape, 80 * 20 / 40 = 40, and y changes sign because SVG counts downwards.
    EXPECT_NE(svg.find("<image x=\"-100\" y=\"-50\" width=\"80\" height=\"40\""),
              std::string::npos);
    EXPECT_EQ(planSvg(*state, {}, 1).find("<image"), std::string::npos);
}

// ---- Paper surfaces ----

// What reaches a paint engine, counted.
class CountingEngine : public QPaintEngine {
public:
    CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawLines(const QLineF*, int count) override { shapes += count; }
    void drawPath(const QPainterPath&) override { ++shapes; }
    void drawEllipse(const QRectF&) override { ++shapes; }
    void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
    // The background.
    void drawRects(const QRectF*, int) override {}
    Type type() const override { return QPaintEngine::User; }
    struct Counts {
        int shapes = 0, texts = 0;
    };
    int shapes = 0, texts = 0;
};

class CountingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable CountingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1200;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }
};

// A tile of a large plan is one window of many onto the same drawing: it
// carries what reaches it and nothing else.
TEST(PainterSurface, DrawsOnlyWhatReachesItsTarget) {
    ensureGuiApplication();
    auto state = makeState();
    addPieces(*state, {"C160", "C160", "C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160",
                       "C160", "C160", "C160", "C151R", "C151R", "C151R", "C151R"});
    state->session.numbersShown = true;
    const PlanBox whole = paperPlanBox(layoutBounds(state->catalogue, state->document));
    const PaperPlanDrawing drawing(*state, {});
    const auto counted = [&](const PlanBox& window) {
        CountingDevice device;
        QPainter painter(&device);
        {
            const double unitsPerMm = 1200.0 / 25.4;
            PainterSurface surface(painter, QRectF(0.0, 0.0, 3000.0, 3000.0), unitsPerMm,
                                   mmPerCm(1));
            drawing.draw(surface, window);
        }
        painter.end();
        return CountingEngine::Counts{device.engine.shapes, device.engine.texts};
    };
    const CountingEngine::Counts all = counted(whole);
    ASSERT_GT(all.shapes, 100);
    ASSERT_EQ(all.texts, 16);
    // One corner of the oval: a part of its lines and numbers.
    const CountingEngine::Counts corner =
        counted({whole.left, whole.top - 40.0, whole.left + 40.0, whole.top});
    EXPECT_GT(corner.shapes, 0);
    EXPECT_LT(corner.shapes, all.shapes / 3);
    EXPECT_GT(corner.texts, 0);
    EXPECT_LT(corner.texts, all.texts);
    // Well away from the pieces: nothing at all.
    const CountingEngine::Counts away =
        counted({whole.right + 100.0, whole.top, whole.right + 160.0, whole.top - 60.0});
    EXPECT_EQ(away.shapes, 0);
    EXPECT_EQ(away.texts, 0);
}

// ---- PDF ----

struct Tool {
    // Stays -1 when the program could not be started, crashed or ran out of time, so comparing it
    // with 0 covers those cases as well as an exit code that reports an error.
    int status = -1;
    QByteArray out;
};

// Waits up to a minute. On failure out stays empty, and a program that is still running is killed
// when p is destroyed.
Tool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    Tool t;
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit) {
        t.status = p.exitCode();
        t.out = p.readAllStandardOutput();
    }
    return t;
}

// Returns -1 when no page count is found. The expectation does not stop the test, so the caller's
// comparison fails as well and shows the number.
int pdfPages(const QString& pdf) {
    const Tool info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_EQ(info.status, 0) << "pdfinfo (poppler-utils) is needed";
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Every test has a temporary directory of its own, removed with its files when the fixture is
// destroyed. If it cannot be made, the assertion in SetUp keeps the test body from running.
class PdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(PdfTest, TheSheetSaysWhatStatisticsSays) {
    auto state = makeState();
    addPieces(*state, {"C160", "C151R", "C151R", "C151R", "C151R", "C160", "C151R", "C151R",
                       "C151R", "C151R"});
    test::setPrice(*state, "C151R", 2.5F);
    test::setPrice(*state, "C160", 4.0F);
    state->session.view.currencyText = "EUR";
    PaperRequest request;
    request.sheet = true;
    request.title = "Kitchen oval";
    request.date = "2026-12-19";
    const QString pdf = path("sheet.pdf");
    ASSERT_TRUE(writePlanPdf(pdf.toStdString(), *state, request, {}).ok());
    EXPECT_EQ(pdfPages(pdf), 1);
    const QString text =
        QString::fromUtf8(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out)
            .simplified();
    // Lane lengths to the tenth, as their difference is (280.5 - 230.8 = 49.7);
    // prices to the cent, apart from the currency.
    for (const QString& wanted :
         {QStringLiteral("Kitchen oval"), QStringLiteral("2026-12-19"),
          QStringLiteral("Track 1: left lane 280.5 cm, right lane 230.8 cm, 10 elements, price "
                         "28.00 EUR Lanes differ by 49.7 cm. Replace elements 0 and 5"),
          QStringLiteral("8 x C151 - standard curve 45° at 2.50 EUR"),
          QStringLiteral("2 x C160 - standard straight at 4.00 EUR"),
          QStringLiteral("Circuit: 10 elements, price 28.00 EUR")}) {
        EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << "\n" << text.toStdString();
    }

    auto single = makeState();
    addPieces(*single, {"C160"});
    single->session.view.currencyText = "";
    const std::vector<std::string> lines = planSheet(*single, "", "", 1).lines();
    EXPECT_EQ(lines.front(),
              "Track 1: left lane 35.0 cm, right lane 35.0 cm, 1 element, price 0.00");
    EXPECT_EQ(lines.back(), "Circuit: 1 element, price 0.00");
}

// An oval with one straight too many laid over its first: the sheet names
// the pair under the parts lists and fills both pieces with the warning's
// tint, which nothing else on the sheet is drawn in.
TEST_F(PdfTest, TheSheetMarksAndListsOverlappingPieces) {
    auto state = makeState();
    addPieces(*state, {"C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160", "C160", "C151R",
                       "C151R", "C151R", "C151R", "C160"});
    PaperRequest request;
    request.sheet = true;
    const QString pdf = path("overlaps.pdf");
    ASSERT_TRUE(writePlanPdf(pdf.toStdString(), *state, request, {}).ok());
    const QString text =
        QString::fromUtf8(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out);
    EXPECT_TRUE(text.contains(QStringLiteral("These pieces overlap, so the track cannot be built "
                                             "as planned:\nTrack 1: element 0 overlaps track 1 "
                                             "element 12")))
        << text.toStdString();
    const Tool png = run(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf});
    ASSERT_EQ(png.status, 0);
    const QImage page = QImage::fromData(png.out, "PNG");
    ASSERT_FALSE(page.isNull());
    const Rgb mark = overlapMarkColor(paperColors());
    // Pixels between white and the mark's colour, well away from both:
    // white under one or two coats of the translucent fill.
    const std::array<double, 3> full{double(redOf(mark)), double(greenOf(mark)),
                                     double(blueOf(mark))};
    int tinted = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            const std::array<double, 3> seen{double(c.red()), double(c.green()), double(c.blue())};
            double along = 0.0;
            double length = 0.0;
            for (std::size_t k = 0; k < 3; ++k) {
                along += (255.0 - seen[k]) * (255.0 - full[k]);
                length += (255.0 - full[k]) * (255.0 - full[k]);
            }
            const double t = along / length;
            double off = 0.0;
            for (std::size_t k = 0; k < 3; ++k) {
                const double expected = 255.0 - t * (255.0 - full[k]);
                off += (seen[k] - expected) * (seen[k] - expected);
            }
            tinted += t > 0.2 && t < 0.8 && off < 20.0 * 20.0 ? 1 : 0;
        }
    }
    // The straight laid twice covers some 2000 pixels at the sheet's 1:10 and 50 dpi.
    EXPECT_GT(tinted, 300) << tinted;
}

TEST_F(PdfTest, FullSizeTilesComeAfterTheSheetAndAMapPage) {
    auto state = makeState();
    // A 3 m square room, and a track inside it.
    state->document.room.roomPointCount = 4;
    state->document.room.roomPoints[1] = {-145, -145, 1};
    state->document.room.roomPoints[2] = {145, -145, 1};
    state->document.room.roomPoints[3] = {145, 145, 1};
    state->document.room.roomPoints[4] = {-145, 145, 1};
    addPieces(*state, {"C160", "C151R", "C151R", "C151R", "C151R"});
    for (const Paper paper : {Paper{PaperSize::A4, false}, Paper{PaperSize::Letter, true}}) {
        PaperRequest request;
        request.fullSize = true;
        request.tileRoom = true;
        request.sheet = true;
        const PagePlan pages = planPages(*state, request, printableArea(paper));
        const Tiling tiles = tilePlan(paperPlanBox(layoutBounds(state->catalogue, state->document)),
                                      1, printableArea(paper), tileOverlapMm);
        ASSERT_TRUE(pages.tiling);
        EXPECT_EQ(pages.tiling->tilePages(), tiles.tilePages());
        // The walls' pages and the track's; not those of the empty floor.
        ASSERT_FALSE(pages.printedTiles.empty());
        EXPECT_LT(pages.printedTiles.size(), static_cast<std::size_t>(tiles.tilePages()));
        const QString pdf = path("tiles.pdf");
        ASSERT_TRUE(writePlanPdf(pdf.toStdString(), *state, request, paper).ok());
        EXPECT_EQ(pdfPages(pdf), 1 + 1 + static_cast<int>(pages.printedTiles.size()));
        const QString last = QString::fromUtf8(
            run(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QString::number(pdfPages(pdf)), pdf, QStringLiteral("-")})
                .out);
        const long long lastTile = pages.printedTiles.back();
        EXPECT_TRUE(last.contains(QStringLiteral("Row %1, column %2")
                                      .arg(lastTile / tiles.columns + 1)
                                      .arg(lastTile % tiles.columns + 1)))
            << last.toStdString();
    }
}

// A lone straight, rendered back at 600 dpi: the distance between the
// centres of its two end lines (dark rows across the lane slots' blue) is
// the straight at the scale.
TEST_F(PdfTest, AStandardStraightMeasuresItsLengthOnThePage) {
    auto state = makeState();
    addPieces(*state, {"C160"});
    for (const int n : {2, 5, 20}) {
        PaperRequest request;
        request.scale = n;
        const QString pdf = path("straight.pdf");
        ASSERT_TRUE(writePlanPdf(pdf.toStdString(), *state, request, {}).ok());
        // A pixel is 25.4 / 600 = 0.042 mm, so the tolerance of 0.1 mm below is a little over two
        // pixels.
        constexpr int dpi = 600;
        // Without an output name pdftoppm writes the image to its standard output, which run
        // collects.
        const Tool ppm =
            run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), pdf});
        ASSERT_EQ(ppm.status, 0);
        // P6 header: "P6\n<w> <h>\n255\n".
        const QList<QByteArray> head = ppm.out.left(40).split('\n');
        // Only the first 40 bytes were split, because pixel data may contain newline bytes too.
        // Pieces after the third belong to the pixels and are ignored.
        ASSERT_GE(head.size(), 3);
        const QList<QByteArray> size = head[1].split(' ');
        const int w = size[0].toInt();
        const int h = size[1].toInt();
        // The three header lines plus the newline that split removed from each.
        const qsizetype start = head[0].size() + head[1].size() + head[2].size() + 3;
        // Three bytes per pixel and nothing more, which also means a single page. The pointer
        // reads below depend on this size being right.
        ASSERT_EQ(ppm.out.size(), start + 3LL * w * h);
        const auto* px = reinterpret_cast<const unsigned char*>(ppm.out.constData() + start);
        // Points at the red, green and blue bytes of one pixel; it does no range check, so callers
        // stay within w and h.
        const auto at = [&](int x, int y) {
            return px + 3LL * (static_cast<qsizetype>(y) * w + x);
        };
        // The box starts inside out, so the first blue pixel sets all four edges. If there is
        // none, right stays -1 and the assertion after the loop fails.
        int left = w, right = -1, top = h, bottom = -1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = at(x, y);
                if (p[2] > 150 && p[0] < 120 && p[2] - p[0] > 100) { // the lane slots' blue
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        ASSERT_GT(right, left);
        // Rows where most of the span between the slots is dark: the end lines.
        const int margin = dpi / 25; // 1 mm
        // Index 0 is the upper end line and 1 the lower. Each collects rows weighted by their ink,
        // which puts the centre between whole pixels when the edges are smoothed.
        double sum[2] = {0.0, 0.0};
        double weight[2] = {0.0, 0.0};
        // Goes a little past the blue on both sides to take in the full thickness of the end
        // lines, but stays on the page.
        for (int y = std::max(0, top - margin); y <= std::min(h - 1, bottom + margin); ++y) {
            // Sums darkness from the red byte alone: black adds 1, white 0. The slots' blue has
            // little red, so it adds to the ink as well.
            double ink = 0.0;
            for (int x = left; x <= right; ++x) {
                ink += 1.0 - at(x, y)[0] / 255.0;
            }
            // A row counts once its ink passes a fifth of the span, so the paler edge rows of a
            // line can still pull on its centre.
            if (ink > 0.2 * (right - left + 1)) {
                // The middle of the blue area separates the two ends, which works because the
                // straight stands upright on the page.
                const int end = y < (top + bottom) / 2 ? 0 : 1;
                sum[end] += ink * y;
                weight[end] += ink;
            }
        }
        // Both ends must have been found, or the division below would be by zero.
        ASSERT_GT(weight[0], 0.0);
        ASSERT_GT(weight[1], 0.0);
        // The difference of the two weighted centres in pixels, turned into millimetres. At 1:5
        // the straight is 70 mm, about 1653.5 pixels.
        const double measuredMm = (sum[1] / weight[1] - sum[0] / weight[0]) * 25.4 / dpi;
        EXPECT_NEAR(measuredMm, 350.0 / n, 0.1) << "1:" << n;
    }
}

TEST_F(PdfTest, TooManyPagesAreRefusedNamingTheCount) {
    auto state = makeState();
    addPieces(*state, {"C160"});
    // A room of 50 x 20 m: some 700 pages along its walls.
    state->document.room.roomPointCount = 4;
    state->document.room.roomPoints[1] = {-2500, -1000, 1};
    state->document.room.roomPoints[2] = {2500, -1000, 1};
    state->document.room.roomPoints[3] = {2500, 1000, 1};
    state->document.room.roomPoints[4] = {-2500, 1000, 1};
    PaperRequest request;
    request.fullSize = true;
    request.tileRoom = true;
    const PagePlan pages = planPages(*state, request, printableArea({}));
    ASSERT_GT(pages.pageCount(), maxPaperPages);
    const QString pdf = path("huge.pdf");
    const FileResult written = writePlanPdf(pdf.toStdString(), *state, request, {});
    EXPECT_NE(written.message.find(std::to_string(pages.pageCount()) + " pages"), std::string::npos)
        << written.message;
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
} // namespace pellorin
