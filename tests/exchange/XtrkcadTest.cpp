// SPDX-License-Identifier: GPL-3.0-or-later
// Layouts exported for XTrackCAD, opened in XTrackCAD itself under a virtual
// display: what its parts list counts, which ends it keeps joined and where
// the open ones lie, and that it opens them without a word.
#include "exchange/ShippedLayouts.h"
#include "exchange/XtcLayout.h"
#include "layout/Crossings.h"
#include "layout/Heights.h"
#include "layout/TrackLaying.h"
#include "numbers/NumberText.h"
#include "storage/TrackFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace pellorin {
namespace {

using test::layCodes;
using test::shippedState;
using test::standardOval;

// Any status but this one and 0 counts as a failed run.
constexpr int cannotRun = 77; // the script's status when XTrackCAD cannot run here
// Limit for one run of the script. A failed run is repeated once, so one layout can take up to
// twice this.
constexpr int scriptSeconds = 240;

// A file that cannot be opened reads as empty text, so a missing file and an empty one look the
// same here. Where absence itself matters, as for the audit, the test asks QFile::exists instead.
QString text(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Blank lines are dropped, so a missing file gives an empty list and the size of the list is the
// number of lines with something on them.
QStringList lines(const QString& path) {
    return text(path).split('\n', Qt::SkipEmptyParts);
}

// What the parts list should say: "Maker part description" and the count.
std::map<std::string, int> expectedParts(const State& s) {
    std::map<std::string, int> parts;
    for (int t = 0; t < trackCount; ++t) {
        for (const LaidElement& e : layTrack(s.catalogue, s.document, t).elements) {
            // A crossing run over again is one piece.
            if (e.laid() && !e.pass) {
                const PieceRecord& row = *e.row;
                // The key must match, character for character, the text that listedParts takes
                // from behind the bar, as the two maps are compared whole.
                ++parts[s.catalogue.system(row.system)->maker + ' ' + row.partNumber + ' ' +
                        row.description];
            }
        }
    }
    return parts;
}

std::map<std::string, int> listedParts(const QString& path) {
    std::map<std::string, int> parts;
    // A row is a count, a bar and a text: "  12 | Maker A1 Curve  " gives 12 and "Maker A1 Curve",
    // the trailing blanks left out. Lines of another shape, such as headings, do not match and are
    // passed over.
    const QRegularExpression row(QStringLiteral("^\\s*(\\d+) \\| (.*\\S)\\s*$"));
    for (const QString& line : lines(path)) {
        if (const auto m = row.match(line); m.hasMatch()) {
            // Adds rather than assigns, so a text listed in two rows counts with the sum of both.
            parts[m.captured(2).toStdString()] += m.captured(1).toInt();
        }
    }
    return parts;
}

// Joints by the closure rule, and the open ends of the tracks that stay open.
struct Ends {
    int joints = 0;
    std::vector<std::array<double, 2>> open; // plan cm, at the lane slots
};

// Works from the laid geometry alone and never looks at the export, so that the test can hold the
// re-saved file against it.
Ends expectedEnds(const State& s) {
    Ends ends;
    for (int t = 0; t < trackCount; ++t) {
        const LaidTrack track = layTrack(s.catalogue, s.document, t);
        std::vector<const LaidElement*> laid;
        for (const LaidElement& e : track.elements) {
            // Elements that are not laid have no place in the plan, so they count neither as a
            // piece nor as an end of the track.
            if (e.laid()) {
                laid.push_back(&e);
            }
        }
        if (laid.empty()) {
            continue;
        }
        // A row of n pieces has n - 1 joints between them. The cast comes before the subtraction,
        // and the empty track has already been passed over, so the result is never negative.
        ends.joints += static_cast<int>(laid.size()) - 1;
        // The joint that closes the loop is one more, and nothing stays open: 12 pieces in a loop
        // make 12 joints. A lone piece has no second piece to meet, so it falls through and gets
        // its open ends.
        if (track.closedLoop() && laid.size() >= 2) {
            ++ends.joints;
            continue;
        }
        // The lanes of a plain piece lie their inset in from either edge.
        for (const auto& [pose, row] : {std::pair{laid.front()->start, laid.front()->row},
                                        std::pair{laid.back()->end, laid.back()->row}}) {
            // The pose is a point on one edge and its angle points across the track. With a width
            // of 20, an inset of 5 and an angle of 0, the lanes lie at x + 5 and x + 15. Two lanes
            // at two ends make four open ends for each open track.
            const double w = row->shape.trackWidth;
            const double inset = row->shape.laneInset;
            for (const double across : {inset, w - inset}) {
                ends.open.push_back({pose.x + across * std::cos(pose.angle),
                                     pose.y + across * std::sin(pose.angle)});
            }
        }
    }
    return ends;
}

// What one run of the script left behind. The status stays -1 unless the script ended normally, so
// a crash or a timeout can pass neither for success nor for cannotRun.
struct Loaded {
    int status = -1;
    QString out;
    QString log;
};

Loaded runScript(const QString& layout, const QString& out) {
    QProcess run;
    run.setProgram(QStringLiteral(PELLORIN_TEST_SOURCE_DIR "/exchange/xtrkcad-load.sh"));
    run.setArguments({layout, out});
    // Errors go into the same stream as the output, so the log shows both in the order they came.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start();
    Loaded loaded;
    loaded.out = out;
    if (!run.waitForFinished(scriptSeconds * 1000)) {
        // The second wait lets the killed process end before the QProcess object goes out of
        // scope. The status is left at -1, which makes openInXtrkcad try again.
        run.kill();
        run.waitForFinished();
        loaded.log = QStringLiteral("XTrackCAD did not finish within %1 s").arg(scriptSeconds);
        return loaded;
    }
    // An exit code means something only after a normal exit, hence the check before it is read.
    loaded.status = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    loaded.log = QString::fromUtf8(run.readAll());
    return loaded;
}

// A run that fails half-way (a key press lost on a busy machine) is run
// once more, afresh.
Loaded openInXtrkcad(const QString& layout, const QString& out) {
    Loaded first = runScript(layout, out);
    // A machine that cannot run XTrackCAD would say the same a second time, so that status is
    // returned at once, like success.
    if (first.status == 0 || first.status == cannotRun) {
        return first;
    }
    // What the first run wrote must go, or a leftover file such as its audit would be taken for a
    // result of the second.
    QDir(out).removeRecursively();
    Loaded second = runScript(layout, out);
    second.log = first.log + "\n(once more:) " + second.log;
    return second;
}

// One case of the suite. An empty name asks caseName to make one up from the geometry. The layout
// is built by a function, on a fresh state whose catalogue was made with the chosen variants.
struct Layout {
    const char* name;
    std::function<void(State&)> make;
    VariantChoices variants;
};

class Xtrkcad : public testing::TestWithParam<Layout> {};

TEST_P(Xtrkcad, OpensTheExportWithItsPartsJointsAndOpenEnds) {
    auto state = shippedState(GetParam().variants);
    GetParam().make(*state);
    // The directory goes with its contents when the test ends, so all results are read within this
    // body.
    QTemporaryDir dir;
    const QString layout = dir.filePath(QStringLiteral("plan.xtc"));
    const std::string written = xtcLayout(*state);
    {
        // The file lives in a block of its own, so it is flushed and closed before XTrackCAD opens
        // it.
        QFile f(layout);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(written.data(), static_cast<qint64>(written.size()));
    }
    const Loaded x = openInXtrkcad(layout, dir.filePath(QStringLiteral("out")));
    // Comes before the check for 0, so a machine without a usable XTrackCAD skips the case rather
    // than failing it.
    if (x.status == cannotRun) {
        GTEST_SKIP() << "XTrackCAD cannot run here: " << x.log.toStdString();
    }
    ASSERT_EQ(x.status, 0) << x.log.toStdString();
    const QString out = x.out + '/';

    // No notice besides the main window and its map, and no audit.
    const QStringList loaded = lines(out + "loaded.windows");
    EXPECT_EQ(loaded.size(), 2) << loaded.join(" | ").toStdString();
    EXPECT_TRUE(loaded.contains(QStringLiteral("Map")));
    // By the end the parts list may be open too, and the main window carries the name of the
    // re-saved file.
    for (const QString& w : lines(out + "final.windows")) {
        EXPECT_TRUE(w == "Map" || w == "Parts List" || w.startsWith("resave.xtc"))
            << w.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out + "audit")) << text(out + "audit").toStdString();

    // Comparing whole maps catches a part that is missing, one too many, or one with the wrong
    // count.
    EXPECT_EQ(listedParts(out + "parts.txt"), expectedParts(*state))
        << text(out + "parts.txt").toStdString();

    // Each joint joins both lanes: two ends on either side.
    const Ends ends = expectedEnds(*state);
    const QStringList resaved = lines(out + "resave.xtc");
    // Lines are trimmed first because of their indentation. The blank at the end of the prefix
    // keeps longer keywords that begin alike from being counted.
    const auto count = [&](const char* start) {
        return static_cast<int>(
            std::count_if(resaved.begin(), resaved.end(), [&](const QString& l) {
                return l.trimmed().startsWith(QLatin1String(start));
            }));
    };
    // Four lines for each joint: a loop of 12 pieces has 12 joints and so 48 of these lines.
    EXPECT_EQ(count("T4 "), 4 * ends.joints);
    EXPECT_EQ(count("E4 "), static_cast<int>(ends.open.size()));
    // Every open end where the plan has it, in the layout's inches.
    const QRegularExpression origin(QStringLiteral("^") + xtcOriginComment + " (-?\\d+) (-?\\d+)");
    const auto o = origin.match(QString::fromStdString(written));
    // The offset comes from the export as written, not from the re-saved file. Without it no
    // position below could be worked out, so the test stops here.
    ASSERT_TRUE(o.hasMatch());
    for (const auto& [x, y] : ends.open) {
        // Centimetres become inches and are then shifted by the whole-inch origin: 25.4 cm with an
        // origin of 10 is looked for at 20.
        const double ex = x / 2.54 + o.captured(1).toInt();
        const double ey = y / 2.54 + o.captured(2).toInt();
        const bool found = std::any_of(resaved.begin(), resaved.end(), [&](const QString& l) {
            const QStringList f = l.trimmed().split(' ');
            // The number of fields is checked before the second and third are read. The small
            // tolerance allows for rounding in the written numbers.
            return f.size() >= 3 && f[0] == "E4" &&
                   std::abs(numberValue(f[1].toStdString()) - ex) < 1e-5 &&
                   std::abs(numberValue(f[2].toStdString()) - ey) < 1e-5;
        });
        EXPECT_TRUE(found) << "no open end at " << ex << ", " << ey;
    }
    // A plan with heights: every end keeps its height as its elevation.
    if (state->document.hasHeights()) {
        std::vector<double> heights;
        for (int t = 0; t < trackCount; ++t) {
            for (const LaidElement& e : layTrack(state->catalogue, state->document, t).elements) {
                if (e.laid()) {
                    // Two equal entries for each end of a piece, one for each lane, to match the
                    // lines of the file. Heights are in cm and elevations in inches.
                    heights.insert(heights.end(), 2, e.startHeight / 2.54);
                    heights.insert(heights.end(), 2, e.endHeight / 2.54);
                }
            }
        }
        std::vector<double> kept;
        for (const QString& l : resaved) {
            const QStringList f = l.trimmed().split(' ');
            // The elevation is field 8 on a joined end and field 7 on an open one, counted from 0.
            // A 0 here marks a line of another kind.
            const qsizetype at = f[0] == "T4" ? 8 : f[0] == "E4" ? 7 : 0;
            if (at > 0 && f.size() > at) {
                kept.push_back(numberValue(f[at].toStdString()));
            }
        }
        // The file need not list its ends in the order of the plan, so both lists are sorted and
        // compared value by value.
        std::sort(heights.begin(), heights.end());
        std::sort(kept.begin(), kept.end());
        // Stops on unequal sizes, as the loop below reads both lists with one index.
        ASSERT_EQ(kept.size(), heights.size());
        for (std::size_t k = 0; k < kept.size(); ++k) {
            EXPECT_NEAR(kept[k], heights[k], 1e-5);
        }
    }
}

// The system is looked up without a check, so its name must be one the catalogue of this state
// knows.
void ovalOf(State& s, const std::string& system) {
    layCodes(s, 0, standardOval(s.catalogue, s.catalogue.systemNamed(system)->id));
}

std::vector<Layout> layouts() {
    std::vector<Layout> all;
    const auto library = test::shippedSystems();
    for (const std::string& system : library->systemNames()) {
        // Each system gets an oval without a choice of variant, then one for each variant. The
        // lambda holds its own copy of the name because it runs long after the loop.
        all.push_back({"", [system](State& s) { ovalOf(s, system); }, {}});
        for (const std::string& variant : library->variantsOf(system)) {
            all.push_back({"", [system](State& s) { ovalOf(s, system); }, {{system, variant}}});
        }
    }
    all.push_back({"OpenChain",
                   [](State& s) {
                       // The start lies off the origin and at an angle, so the expected ends
                       // depend on both the sine and the cosine of the poses.
                       layCodes(s, 0,
                                {"C159", "C8007", "C8009", "C8007", "C277", "C367", "C164", "C8005",
                                 "C151L", "C8010L", "C151R", "N10110", "N10102", "N10105L",
                                 "N10105R", "N10111", "N10102"},
                                20.0F, -35.5F, 0.4F);
                   },
                   {}});
    all.push_back({"FigureOfEight",
                   [](State& s) {
                       layCodes(s, 0, test::figureOfEight(), 10.0F, -20.0F, 1.0F);
                       // Without the link, expectedParts would count the crossing once for each
                       // time the track runs over it.
                       linkCrossingPasses(s.catalogue, s.document, 0);
                       ASSERT_TRUE(s.document.hasPasses());
                   },
                   {}});
    all.push_back({"RaisedOval",
                   [](State& s) {
                       ovalOf(s, "Carrera Evolution / Digital 132 / 124");
                       // Climbs over the first half and comes down over the rest, so the height at
                       // the end is that of the start and the loop can close. With a last index of
                       // 11, pieces 0 to 5 climb and 6 to 11 descend.
                       const int half = s.document.last(0) / 2;
                       rampHeights(s.catalogue, s.document, 0, 0, half, 0.0F, 15.0F);
                       rampHeights(s.catalogue, s.document, 0, half + 1, s.document.last(0), 15.0F,
                                   0.0F);
                   },
                   {}});
    all.push_back(
        {"ThreeTracks",
         [](State& s) {
             const PieceTable& c = s.catalogue;
             layCodes(s, 0, standardOval(c, c.systemNamed("Scalextric")->id));
             layCodes(s, 1, standardOval(c, c.systemNamed("Carrera GO!!! / Digital 143")->id),
                      150.0F, 0.0F, 0.0F);
             std::vector<std::string> open = standardOval(c, c.systemNamed("Policar")->id);
             // Taking out one piece opens the third oval, so this plan has a track with open ends
             // beside the others.
             open.pop_back();
             layCodes(s, 2, open, -150.0F, 0.0F, 3.0F);
         },
         {}});
    all.push_back(
        {"FullLayout",
         [](State& s) {
             const TrackFileParse parse =
                 readTrackFile(PELLORIN_TEST_DATA "/cli/full-layout.trk", "full-layout.trk");
             ASSERT_TRUE(parse.data);
             for (int t = 0; t < trackCount; ++t) {
                 const TrackFileTrack& track = parse.data->tracks[static_cast<std::size_t>(t)];
                 // Makes sure the case really fills every element slot of every track.
                 ASSERT_EQ(track.codes.size(), std::size_t{maxElements});
                 layCodes(s, t, track.codes, track.startX, track.startY, track.startAngle);
             }
         },
         {}});
    return all;
}

// Google Test needs a different name for each case, made of letters, digits and underscores.
std::string caseName(const testing::TestParamInfo<Layout>& info) {
    if (*info.param.name != '\0') {
        return info.param.name;
    }
    // An oval, named after its geometry.
    auto state = shippedState(info.param.variants);
    // The layout has to be built here as well, since only its first piece tells which system, and
    // so which variant, it uses.
    info.param.make(*state);
    const PieceRecord* row = state->catalogue.row(state->document.code(0, 0));
    const SystemInfo* system = state->catalogue.system(row->system);
    std::string name = "Oval";
    for (const char c : system->variantName) {
        // A variant called "A 1/32" would become "OvalA132". The cast matters because std::isalnum
        // is undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, Xtrkcad, testing::ValuesIn(layouts()), caseName);

} // namespace
} // namespace pellorin
