// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/CliRunner.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <numbers>

namespace pellorin::test {
namespace {

// Runs the systems, catalogue, geometry, trace, resave and render subcommands and compares their
// status, output and files with known values. JSON answers are parsed and checked by key, position
// and number, while saved layouts are compared byte for byte and pictures are decoded and
// measured. Small helpers such as keysOf, trace and countColour carry the shared steps, and the
// CliGeometry fixture runs its command anew before each of its tests. The constants here hold
// expected colours packed as red + 256 * green + 65536 * blue, so 16777215 is white.
constexpr int builtInBackground = 16777215;
// 150 in each channel, a mid grey: 150 * (1 + 256 + 65536) = 9868950.
constexpr int builtInInactive = 9868950;
constexpr int builtInNonOwned = 220;
// 255 + 256 * 128 = 33023: full red, half green and no blue, an orange.
constexpr int builtInActive = 33023;
// The same colour as qRgb(200, 230, 240) in the render test, in this other byte order.
constexpr int coloursIniBackground = 200 + 256 * 230 + 65536 * 240;

// Numbers in plain decimal notation: no exponents.
void expectPlainNumbers(const QByteArray& json) {
    // Looks for a digit or point, an e, an optional sign and a digit, as in 1.5e-7. The whole text
    // is searched, so a string holding something like 4E2 would match as well.
    static const QRegularExpression exponent(QStringLiteral("[0-9.][eE][-+]?[0-9]"));
    EXPECT_FALSE(QString::fromUtf8(json).contains(exponent));
}

double distance(const QJsonObject& a, const QJsonObject& b) {
    return std::hypot(a["x"].toDouble() - b["x"].toDouble(), a["y"].toDouble() - b["y"].toDouble());
}

QSet<QString> keysOf(const QJsonObject& o) {
    const QStringList keys = o.keys();
    return {keys.begin(), keys.end()};
}

// The files found, where each comes from, which are used and what is wrong
// with one: a user's file replaces the installed one of its name, a damaged
// one is left out for the installed one; the settings choose the geometry.
TEST(CliSystems, ListsEveryFileFoundWithItsOriginUseAndProblems) {
    // Points the user's data directory at an empty one, so the first listing has no user files and
    // the later ones have just those written here.
    QTemporaryDir data;
    QProcessEnvironment env = cliEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    const auto systems = [&](const QStringList& extra = {}) {
        const CliRun run = runCli(QStringList{"systems"} + extra, env);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        // The file name alone is not unique: ninco.toml appears both as installed and as built in.
        std::map<std::pair<QString, QString>, QJsonObject> byFile; // file name, origin
        for (const QJsonValue& v : parseJson(run.out).object()["systems"].toArray()) {
            const QJsonObject o = v.toObject();
            // The suffix is cut off so that a built-in entry has the same name as its file on
            // disk.
            byFile[{QFileInfo(o["file"].toString()).fileName().remove(" (built in)"),
                    o["origin"].toString()}] = o;
        }
        return byFile;
    };
    auto found = systems();
    // Takes found by reference, so it reads the newest listing after found is assigned again. For
    // an absent pair operator[] inserts an empty object, whose fields read as false or empty.
    const auto entry = [&](const char* file, const char* origin) {
        return found[{QString::fromLatin1(file), QString::fromLatin1(origin)}];
    };
    const QJsonObject ninco = entry("ninco.toml", "installed");
    EXPECT_EQ(keysOf(ninco), (QSet<QString>{"name", "maker", "scale", "file", "origin", "used",
                                            "variantOf", "active", "trackWidth", "lanes",
                                            "pieces", "problems"}));
    EXPECT_EQ(ninco["name"].toString(), "Ninco");
    // used says that the file itself was taken, active that its geometry is the one chosen. The
    // measured variant below is not active until the settings name it.
    EXPECT_TRUE(ninco["used"].toBool());
    EXPECT_TRUE(ninco["active"].toBool());
    EXPECT_EQ(ninco["pieces"].toInt(), 13);
    EXPECT_EQ(ninco["trackWidth"].toDouble(), 17.5);
    EXPECT_FALSE(entry("ninco.toml", "built-in")["used"].toBool());
    const QJsonObject measured = entry("ninco-measured.toml", "installed");
    EXPECT_EQ(measured["variantOf"].toString(), "Ninco");
    EXPECT_FALSE(measured["active"].toBool());
    EXPECT_EQ(measured["trackWidth"].toDouble(), 18.0);
    // Also catches an entry asked for above but not listed: it was inserted empty and so has 0
    // lanes, not 2.
    for (const auto& [file, o] : found) {
        EXPECT_EQ(o["problems"].toArray().size(), 0) << file.first.toStdString();
        EXPECT_EQ(o["lanes"].toArray().size(), 2) << file.first.toStdString();
    }

    // The user's own files.
    const QString mine = data.path() + QStringLiteral("/pellorin/systems/");
    ASSERT_TRUE(QDir().mkpath(mine));
    // An unchanged copy of the installed file: the user's one takes over on its name alone.
    ASSERT_TRUE(writeBytes(mine + "scaleauto.toml",
                           fileBytes(entry("scaleauto.toml", "installed")["file"].toString())));
    // The negative track_width stands on the fourth line, which the message checked below must
    // name.
    ASSERT_TRUE(
        writeBytes(mine + "policar.toml", "format = 1\n[system]\nname = \"P\"\ntrack_width = -3\n"));
    found = systems();
    EXPECT_TRUE(entry("scaleauto.toml", "user")["used"].toBool());
    EXPECT_FALSE(entry("scaleauto.toml", "installed")["used"].toBool());
    const QJsonObject broken = entry("policar.toml", "user");
    EXPECT_FALSE(broken["used"].toBool());
    // isNull is true for a JSON null, not for an absent key, so name must be present.
    EXPECT_TRUE(broken["name"].isNull());
    const QJsonArray problems = broken["problems"].toArray();
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_TRUE(problems[0].toString().startsWith(mine + "policar.toml, line 4: "))
        << problems[0].toString().toStdString();
    EXPECT_TRUE(entry("policar.toml", "installed")["used"].toBool());
    // Any other subcommand names the damaged file and goes on.
    const CliRun catalogue = runCli({"catalogue", "--system", "Policar"}, env);
    EXPECT_EQ(catalogue.status, 0);
    EXPECT_TRUE(catalogue.errLines().first().endsWith("(the file is left out)"))
        << catalogue.err.toStdString();

    // The geometry the settings choose.
    const QString settings = data.path() + QStringLiteral("/measured.ini");
    ASSERT_TRUE(writeBytes(settings, fileBytes(cliData("stock.ini")) +
                                         "[Track Systems]\r\nNinco=Ninco (measured)\r\n"));
    found = systems({"--settings", settings});
    EXPECT_TRUE(entry("ninco-measured.toml", "installed")["active"].toBool());
    EXPECT_FALSE(entry("ninco.toml", "installed")["active"].toBool());
}

TEST(CliCatalogue, ListsEveryLoadedSystemTheCoreEntriesFirstInIndexOrder) {
    const CliRun run = runCli({"catalogue"});
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.isEmpty());
    expectPlainNumbers(run.out);
    const QJsonArray entries = parseJson(run.out).array();
    // The first 39 entries, 0 to 38, are fixed; further systems may add any number after them.
    ASSERT_GE(entries.size(), 39);
    const QSet<QString> fields{"index",       "code",       "system",     "shortName",
                               "description", "sizeClass",  "stockGroup", "laneLength1",
                               "laneLength2", "changeOver", "systemName", "partNumber"};
    QSet<QString> codes;
    QStringList changeOver;
    for (int i = 0; i < entries.size(); ++i) {
        const QJsonObject e = entries[i].toObject();
        EXPECT_EQ(keysOf(e), fields) << i;
        EXPECT_EQ(e["index"].toInt(-1), i);
        if (i < 39) {
            EXPECT_EQ(e["system"].toInt(), e["code"].toString().startsWith('N') ? 2 : 1) << i;
            EXPECT_EQ(e["systemName"].toString(),
                      e["code"].toString().startsWith('N') ? "Ninco" : "Scalextric")
                << i;
            if (e["changeOver"].toBool()) {
                changeOver << e["code"].toString();
            }
        } else {
            EXPECT_GT(e["system"].toInt(), 2) << i;
        }
        codes.insert(e["code"].toString());
    }
    EXPECT_EQ(codes.size(), entries.size()); // no two systems share a code
    EXPECT_EQ(changeOver, (QStringList{"C8006", "N10111"}));
    EXPECT_EQ(entries[20].toObject()["partNumber"].toString(), "10105");

    // One system alone keeps the entries' numbers.
    const CliRun ninco = runCli({"catalogue", "--system", "Ninco"});
    ASSERT_EQ(ninco.status, 0);
    const QJsonArray only = parseJson(ninco.out).array();
    ASSERT_EQ(only.size(), 13);
    // The filter does not renumber. Ninco's 13 entries span 16 to 38, which is 23 places, so 10
    // entries of the other core system lie between them.
    EXPECT_EQ(only[0].toObject()["index"].toInt(), 16);
    EXPECT_EQ(only[12].toObject()["index"].toInt(), 38);
    // The title of its buttons names a system too, in any case.
    const CliRun sport = runCli({"catalogue", "--system=sport"});
    ASSERT_EQ(sport.status, 0) << sport.err.toStdString();
    EXPECT_EQ(parseJson(sport.out).array()[0].toObject()["systemName"].toString(),
              "Scalextric Sport / Digital");
    const CliRun none = runCli({"catalogue", "--system", "Nope"});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.err.contains("--system takes the name of a loaded track system"))
        << none.err.toStdString();

    const QJsonObject c151r = entries[1].toObject();
    EXPECT_EQ(c151r["code"].toString(), "C151R");
    EXPECT_EQ(c151r["shortName"].toString(), "std rght crv");
    EXPECT_EQ(c151r["description"].toString(), QString::fromUtf8("standard curve 45°"));
    EXPECT_EQ(c151r["stockGroup"].toInt(), 0); // shares the count of C151L
    // Both are 45° arcs, length = radius * π/4: 33.5 gives 26.3108 and 25.6 gives 20.1062. Lane 1
    // is the outer one on this right-hand curve.
    EXPECT_NEAR(c151r["laneLength1"].toDouble(), 26.3108, 1e-4);
    EXPECT_NEAR(c151r["laneLength2"].toDouble(), 20.1062, 1e-4);
}

class CliGeometry : public testing::Test {
protected:
    // A failed ASSERT in SetUp makes googletest skip the test body, so the tests may index tracks
    // 0 to 2 without checking again.
    void SetUp() override {
        const CliRun run = runCli({"geometry", cliData("layout.trk")});
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(run.err, layoutNotice());
        expectPlainNumbers(run.out);
        tracks = parseJson(run.out).object()["tracks"].toArray();
        ASSERT_EQ(tracks.size(), 3);
    }
    // Counts from 0, while the program's messages count from 1: track(1) is what they call Track
    // 2.
    QJsonObject track(int t) const { return tracks[t].toObject(); }
    QJsonArray elements(int t) const { return track(t)["elements"].toArray(); }
    // The pen is the position after element i: pen(0, 9) is the end of the ten-piece oval.
    QJsonObject pen(int t, int i) const { return elements(t)[i].toObject()["pen"].toObject(); }

    QJsonArray tracks;
};

TEST_F(CliGeometry, OvalClosesOnItsStart) {
    const QJsonObject oval = track(0);
    EXPECT_EQ(oval["start"].toObject(), (QJsonObject{{"x", 0}, {"y", -50}, {"angle", 0}}));
    ASSERT_EQ(elements(0).size(), 10);
    for (int i = 0; i < 10; ++i) {
        const QJsonObject e = elements(0)[i].toObject();
        EXPECT_EQ(e["index"].toInt(-1), i);
        // Two straights, at 0 and 5, and eight curves of 45° each: 8 * 45 = 360 brings the oval
        // round once.
        EXPECT_EQ(e["code"].toString(), i == 0 || i == 5 ? "C160" : "C151R");
        EXPECT_TRUE(e["drawn"].toBool());
        EXPECT_TRUE(e["label"].isObject());
    }
    // A straight moves the pen its length on.
    EXPECT_NEAR(distance(pen(0, 0), oval["start"].toObject()), 35.0, 1e-4);
    EXPECT_EQ(oval["end"].toObject(), pen(0, 9));
    const QJsonObject closure = oval["closure"].toObject();
    EXPECT_NEAR(closure["gap"].toDouble(), 0.0, 1e-3);
    EXPECT_NEAR(closure["angleError"].toDouble(), 0.0, 1e-5);
    // Works the gap out again from the two printed positions, so the reported value has to agree
    // with them.
    EXPECT_NEAR(closure["gap"].toDouble(),
                distance(oval["end"].toObject(), oval["start"].toObject()), 1e-5);
}

TEST_F(CliGeometry, UnknownCodeIsPassedOverWithoutLabel) {
    ASSERT_EQ(elements(1).size(), 3);
    const QJsonObject unknown = elements(1)[1].toObject();
    EXPECT_EQ(unknown["code"].toString(), "X999");
    EXPECT_FALSE(unknown["drawn"].toBool(true));
    EXPECT_FALSE(unknown.contains("label"));
    // The unknown piece keeps its place in the list but leaves the pen where it was, so the next
    // piece joins on to the one before it.
    EXPECT_EQ(pen(1, 1), pen(1, 0));
    EXPECT_NEAR(distance(pen(1, 2), pen(1, 1)), 17.5, 1e-4); // C159, a half straight
    // A quarter turn short of closing: the closure angle is wrapped.
    const QJsonObject closure = track(1)["closure"].toObject();
    EXPECT_NEAR(closure["angleError"].toDouble(), 0.0, 1e-6);
    EXPECT_NEAR(closure["gap"].toDouble(), 35.0 + 17.5, 1e-3);
}

TEST_F(CliGeometry, EmptyTrackEndsWhereItStarts) {
    const QJsonObject empty = track(2);
    EXPECT_TRUE(elements(2).isEmpty());
    EXPECT_EQ(empty["end"].toObject(), empty["start"].toObject());
    EXPECT_EQ(empty["closure"].toObject(), (QJsonObject{{"gap", 0}, {"angleError", 0}}));
}

TEST(CliGeometryOverlaps, SayWhenThePairsStoppedAt1000) {
    // Three tracks of 400 straights laid one over the other.
    QByteArray text = "[Settings]\n0\n0\n0\n0\n320\n500\n[Room]\n 0 \n0\n";
    // The three tracks get the same header values and pieces, so they coincide. Each of the 3
    // pairs of tracks then has 400 exactly matching pieces, 1200 overlapping pairs, which is above
    // the limit of 1000.
    for (int t = 0; t < 3; ++t) {
        text += "[Track " + QByteArray::number(t) + "]\n0\n0\n0\n";
        for (int i = 0; i < 400; ++i) {
            text += "C160\n";
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("stacked.trk");
    ASSERT_TRUE(writeBytes(path, text));
    const CliRun run = runCli({"geometry", path});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject out = parseJson(run.out).object();
    EXPECT_EQ(out["overlaps"].toArray().size(), 1000);
    EXPECT_TRUE(out["overlapsTruncated"].toBool(false));
}

// Returns the operations in the order they were printed, which several tests rely on. This layout
// gives a notice on the error output though the exit status is 0.
std::vector<QJsonObject> trace(const QStringList& extra) {
    const CliRun run = runCli(QStringList{"trace", cliData("layout.trk")} + extra);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, layoutNotice());
    expectPlainNumbers(run.out);
    return traceOps(run.out);
}

// clear is left out because it paints the background, not a piece. The contains test matters as
// toInt gives 0 for an absent key.
int countColour(const std::vector<QJsonObject>& ops, int colour) {
    return static_cast<int>(std::count_if(ops.begin(), ops.end(), [&](const QJsonObject& o) {
        return o.contains("color") && o["op"] != "clear" && o["color"].toInt() == colour;
    }));
}

QStringList texts(const std::vector<QJsonObject>& ops) {
    QStringList out;
    for (const QJsonObject& o : ops) {
        if (o["op"] == "text") {
            out << o["text"].toString();
        }
    }
    return out;
}

TEST(CliTrace, PrintsTheSurfaceOperationsOfOneRedraw) {
    const std::vector<QJsonObject> ops = trace({});
    ASSERT_GT(ops.size(), 3U);
    EXPECT_EQ(ops[0], (QJsonObject{{"op", "fontSize"}, {"size", 8.25}}));
    EXPECT_EQ(ops[1], (QJsonObject{{"op", "clear"}, {"color", builtInBackground}}));
    // y1 is above y2, so y grows upwards. The range from -160 to 160 gives the 320 of the area
    // caption.
    EXPECT_EQ(ops[2],
              (QJsonObject{{"op", "scale"}, {"x1", -160}, {"y1", 160}, {"x2", 160}, {"y2", -160}}));
    const std::map<QString, QSet<QString>> fields{
        {"clear", {"op", "color"}},
        {"scale", {"op", "x1", "y1", "x2", "y2"}},
        {"fontSize", {"op", "size"}},
        {"line", {"op", "x1", "y1", "x2", "y2", "color"}},
        {"circle", {"op", "x", "y", "r", "color"}},
        {"point", {"op", "x", "y"}},
        {"text", {"op", "text"}},
    };
    std::map<QString, int> seen;
    for (const QJsonObject& o : ops) {
        const QString op = o["op"].toString();
        ++seen[op];
        // Has to stop the test here: fields.at below throws on an unknown operation.
        ASSERT_TRUE(fields.count(op)) << op.toStdString();
        QSet<QString> keys = keysOf(o);
        if (op == "circle") {
            // An arc has both angles; an ellipse its aspect.
            EXPECT_EQ(keys.contains("start"), keys.contains("end"));
            // The optional keys are taken out before the exact comparison, since a circle may lack
            // them.
            keys -= QSet<QString>{"start", "end", "aspect"};
        }
        EXPECT_EQ(keys, fields.at(op)) << op.toStdString();
    }
    EXPECT_EQ(seen["clear"], 1);
    EXPECT_EQ(seen["fontSize"], 1);
    EXPECT_GT(seen["line"], 0);
    EXPECT_GT(seen["circle"], 0); // the curves
    // Without numbers the only text is the area caption.
    EXPECT_EQ(texts(ops), QStringList{"Area: 320 x 320 cm"});
}

TEST(CliTrace, NumbersFollowTheDrawingOrder) {
    const std::vector<QJsonObject> ops = trace({"--numbers"});
    // Track 2 first (its X999 keeps number 1 unused), the empty Track 3, then
    // Track 1 on top.
    EXPECT_EQ(texts(ops), (QStringList{"Area: 320 x 320 cm", " 0", " 2", " 0", " 1", " 2", " 3",
                                       " 4", " 5", " 6", " 7", " 8", " 9"}));
    for (std::size_t i = 1; i < ops.size(); ++i) {
        if (ops[i]["op"] == "text" && ops[i]["text"] != "Area: 320 x 320 cm") {
            EXPECT_EQ(ops[i - 1]["op"], "point"); // the number's anchor
        }
    }
}

TEST(CliTrace, ActiveTrackAndCursorChooseTheColours) {
    // Nothing is owned with the built-in settings: the active track's pieces
    // are drawn as not available, the others as inactive.
    const std::vector<QJsonObject> one = trace({});
    const std::vector<QJsonObject> two = trace({"--active", "2"});
    const std::vector<QJsonObject> all = trace({"--active", "all"});
    const std::vector<QJsonObject> cursor = trace({"--active=1", "--cursor", "3"});
    EXPECT_EQ(countColour(one, builtInActive), 0);
    // Track 1 has ten drawn pieces and Track 2 just two, so making Track 2 active leaves fewer
    // pieces in the not available colour.
    EXPECT_GT(countColour(one, builtInNonOwned), countColour(two, builtInNonOwned));
    EXPECT_GT(countColour(two, builtInNonOwned), 0);
    // With all tracks active the pieces take the inactive colour instead, hence the higher count
    // below.
    EXPECT_EQ(countColour(all, builtInNonOwned), 0);
    EXPECT_GT(countColour(all, builtInInactive), countColour(one, builtInInactive));
    EXPECT_GT(countColour(cursor, builtInActive), 0);
    // The cursor just recolours: what the active colour gains, the not available one loses.
    // Comparing with the default run also shows that Track 1 is active by default.
    EXPECT_EQ(countColour(cursor, builtInActive) + countColour(cursor, builtInNonOwned),
              countColour(one, builtInNonOwned));
    // -1 stands for no cursor and must give the same operations, one for one.
    EXPECT_EQ(trace({"--cursor", "-1"}), one);
}

TEST(CliTrace, SettingsFileGivesTheColours) {
    const std::vector<QJsonObject> ops = trace({"--settings", cliData("colours.ini")});
    ASSERT_GT(ops.size(), 1U);
    EXPECT_EQ(ops[1], (QJsonObject{{"op", "clear"}, {"color", coloursIniBackground}}));
}

TEST(CliResave, WritesWhatSaveWrites) {
    QTemporaryDir dir;
    struct Case {
        QString input;
        QString expected;
    };
    // A file of our own comes back unchanged; one written elsewhere (LF line
    // ends, long number forms) comes back normalised.
    for (const Case& c :
         {Case{"layout.trk", "layout.trk"}, Case{"long-forms.trk", "long-forms-saved.trk"}}) {
        SCOPED_TRACE(c.input.toStdString());
        const QString out = dir.filePath(c.input);
        const CliRun run = runCli({"resave", cliData(c.input), "--out", out});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, c.input == "layout.trk" ? layoutNotice() : QByteArray());
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(fileBytes(out), fileBytes(cliData(c.expected)));
        // In place, the normalised file stays as it is.
        EXPECT_EQ(runCli({"resave", out, "--out", out}).status, 0);
        // Input and output were the same path, so the file has to be read in full before it is
        // overwritten, and saving it again changes nothing.
        EXPECT_EQ(fileBytes(out), fileBytes(cliData(c.expected)));
    }
}

// The most frequent colour: the background of a plan.
QRgb mostFrequent(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Forces full alpha, so pixels that differ in transparency alone count as one colour
            // and match the opaque colour they are compared with.
            ++counts[image.pixel(x, y) | 0xFF000000U];
        }
    }
    // Needs at least one pixel: on an empty map max_element returns end, which must not be
    // dereferenced. The caller has checked the picture for null first.
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// One picture to render. name becomes part of the test's name, so it has to be unique and free of
// spaces; format is the lower-case name QImageReader reports; size is the expected side in pixels.
struct RenderCase {
    const char* name;
    const char* file;
    QByteArray format;
    QStringList extra;
    int size;
};

class CliRender : public testing::TestWithParam<RenderCase> {};

TEST_P(CliRender, WritesThePictureInTheFormatOfItsExtension) {
    const RenderCase& c = GetParam();
    QTemporaryDir dir;
    const QString out = dir.filePath(c.file);
    const CliRun run =
        runCli(QStringList{"render", cliData("layout.trk"), "--out", out, "--numbers"} + c.extra);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, layoutNotice());
    EXPECT_TRUE(run.out.isEmpty());
    QImageReader reader(out);
    // Makes the reader go by the bytes, not the extension, so the format reported is the one
    // really written.
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), c.format);
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(c.size, c.size));
    const bool ownColours = c.extra.contains("--settings");
    if (c.size < 10) {
        return; // a grid line may cover the whole picture
    }
    // Relies on the background covering more pixels than any other single colour, grid and pieces
    // included.
    EXPECT_EQ(mostFrequent(image),
              QColor(ownColours ? qRgb(200, 230, 240) : qRgb(255, 255, 255)).rgb());
    // The reader's format does not tell GIF versions apart, so the six signature bytes are
    // compared.
    if (c.format == "gif") {
        EXPECT_EQ(fileBytes(out).left(6), "GIF89a");
    }
}

// Cases without --size expect 337 pixels, the side used when none is given. The others cover
// extensions in capitals and mixed case and a size of 1. Two cases can both write plan.bmp, since
// each test has its own directory.
INSTANTIATE_TEST_SUITE_P(
    Formats, CliRender,
    testing::Values(RenderCase{"Bmp", "plan.bmp", "bmp", {}, 337},
                    RenderCase{"Png", "plan.png", "png", {}, 337},
                    RenderCase{"Gif", "plan.gif", "gif", {}, 337},
                    RenderCase{"UpperCaseGif", "PLAN.GIF", "gif", {"--size", "100"}, 100},
                    RenderCase{"MixedCasePngLarge", "plan.Png", "png", {"--size", "1000"}, 1000},
                    RenderCase{"SmallestBmp", "plan.bmp", "bmp", {"--size=1"}, 1},
                    RenderCase{"GifInOwnColours",
                               "plan.gif",
                               "gif",
                               {"--settings", cliData("colours.ini"), "--active", "all"},
                               337}),
    [](const testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace pellorin::test
