// SPDX-License-Identifier: GPL-3.0-or-later
// pellorin-cli's output for fixed inputs, against files written by an
// earlier build: a change inside the program must not show in its output.
#include "tests/cli/CliRunner.h"

#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace pellorin::test;

namespace {

QString data(const QString& name) {
    return QStringLiteral(PELLORIN_TEST_DATA "/cli/") + name;
}

QByteArray golden(const QString& name) {
    QFile f(data(QStringLiteral("golden/") + name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Empty when both are the same, else the first line that differs in each.
std::string firstDifference(const QByteArray& actual, const QByteArray& expected) {
    if (actual == expected) {
        return {};
    }
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    qsizetype i = 0;
    while (i < a.size() && i < e.size() && a[i] == e[i]) {
        ++i;
    }
    const auto line = [i](const QList<QByteArray>& lines) {
        return i < lines.size() ? lines[i].toStdString() : std::string("(no line)");
    };
    return "line " + std::to_string(i + 1) + ":\n  actual:   " + line(a) +
           "\n  expected: " + line(e);
}

struct TextCase {
    const char* name;
    QStringList args;
    const char* golden;
};

class GoldenText : public ::testing::TestWithParam<TextCase> {};

} // namespace

TEST_P(GoldenText, StdoutIsByteForByteTheSame) {
    QStringList args = GetParam().args;
    for (QString& a : args) {
        if (a.endsWith(QLatin1String(".trk")) || a.endsWith(QLatin1String(".ini"))) {
            a = data(a);
        }
    }
    const CliRun r = runCli(args);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // layout.trk keeps an unknown code, which is said once on stderr.
    EXPECT_EQ(r.err, GetParam().args.contains("layout.trk") ? layoutNotice() : QByteArray());
    EXPECT_EQ(firstDifference(r.out, golden(QLatin1String(GetParam().golden))), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cli, GoldenText,
    ::testing::Values(
        TextCase{"CatalogueScalextric",
                 {"catalogue", "--system", "Scalextric"},
                 "catalogue-scalextric.json"},
        TextCase{"CatalogueNinco", {"catalogue", "--system", "Ninco"}, "catalogue-ninco.json"},
        TextCase{"Geometry", {"geometry", "layout.trk"}, "geometry.json"},
        TextCase{"TraceCursorNumbers",
                 {"trace", "layout.trk", "--cursor", "3", "--numbers"},
                 "trace-cursor-numbers.jsonl"},
        TextCase{"TraceAllWithColours",
                 {"trace", "layout.trk", "--active", "all", "--settings", "colours.ini"},
                 "trace-all-colours.jsonl"},
        TextCase{"TraceLongForms",
                 {"trace", "long-forms.trk", "--active", "2"},
                 "trace-long-forms.jsonl"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// Exported layouts, byte for byte.
TEST(Cli, ExportedLayoutsMatchTheGoldenOnes) {
    struct Case {
        const char* layout;
        const char* golden;
    };
    const Case cases[] = {
        // An oval with a bridge and a change-over, an open chain of every
        // special piece into Ninco track, an oval at 1:43, and a room.
        {"exchange.trk", "export-exchange.xtc"},
        {"exchange.trk", "export-exchange.dxf"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString out = dir.filePath(QLatin1String(c.golden));
        const CliRun r = runCli({"export", data(QLatin1String(c.layout)), "--out", out});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        QFile made(out);
        ASSERT_TRUE(made.open(QIODevice::ReadOnly));
        EXPECT_EQ(firstDifference(made.readAll(), golden(QLatin1String(c.golden))), "") << c.golden;
    }
}

// Pictures: the same size and format, and the same pixels up to the shades
// that antialiasing on another processor may give.
TEST(Cli, RenderedPicturesMatchTheGoldenOnes) {
    struct Case {
        const char* layout;
        QStringList args;
        const char* golden;
    };
    const Case cases[] = {
        {"layout.trk", {"--size", "64", "--numbers", "--cursor", "2"}, "render-64.bmp"},
        {"layout.trk",
         {"--size", "80", "--settings", data(QStringLiteral("colours.ini"))},
         "render-80.gif"},
        // Three tracks of 501 pieces, all in view, over a fine grid: the
        // picture as it was drawn one line at a time, before lines were drawn
        // together and the grid kept.
        {"full-layout.trk", {"--size", "800", "--active", "all"}, "render-full-800.png"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString out = dir.filePath(QLatin1String(c.golden));
        const CliRun r =
            runCli(QStringList{"render", data(QLatin1String(c.layout)), "--out", out} + c.args);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QImage made = QImage(out).convertToFormat(QImage::Format_RGB32);
        QImage expected;
        ASSERT_TRUE(expected.loadFromData(golden(QLatin1String(c.golden))));
        expected = expected.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(made.size(), expected.size()) << c.golden;
        int differing = 0;
        for (int y = 0; y < made.height(); ++y) {
            for (int x = 0; x < made.width(); ++x) {
                const QRgb a = made.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                        std::abs(qBlue(a) - qBlue(b)) >
                    24) {
                    ++differing;
                }
            }
        }
        EXPECT_LE(differing, made.width() * made.height() / 200) << c.golden;
    }
}
