// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/CircuitFile.h"

#include "numbers/NumberText.h"
#include "storage/FileAccess.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace pellorin {
namespace {

// A float as the fewest digits that read back as it, and so written again.
QJsonValue floatValue(float v) {
    // Widened straight to a double, 0.1F would be written as 0.10000000149011612. By way of its
    // decimal text it becomes the double nearest to 0.1 and is written as 0.1.
    return QJsonValue(numberValue(plainDecimal(v)));
}

// The three names must stay those readBar() accepts, since Reader::object() refuses a member it
// does not know.
QJsonObject barObject(const ScrollBarState& bar) {
    return {{"minimum", bar.minimum}, {"maximum", bar.maximum}, {"value", bar.value}};
}

// Walks the JSON tree, naming where a problem lies: the first one found
// ends the read.
class Reader {
public:
    // Only a view of the name is held, so the text behind it must outlive the reader.
    explicit Reader(std::string_view fileName) : fileName_(fileName) {}

    // The error stays once set, and from then on the reading methods return nothing. Callers can
    // therefore read several members in a row, ask failed() once, and only then take the values
    // out of their optionals.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    void fail(const std::string& where, const std::string& problem) {
        // Later problems are dropped, so a caller may report one without asking whether the read
        // has failed already.
        if (!error_.empty()) {
            return;
        }
        // An empty `where` leaves out the middle part: "plan: room point 2: ..." for a point, but
        // "plan: ..." for a problem of the file as a whole.
        error_ = std::string(fileName_) + ": " + (where.empty() ? "" : where + ": ") + problem;
        // One line, whatever names the file holds.
        std::replace_if(
            error_.begin(), error_.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
    }

    // The object at `where`, with members of no other name than `names`.
    std::optional<QJsonObject> object(const QJsonValue& v, const std::string& where,
                                      std::initializer_list<const char*> names) {
        if (failed()) {
            return std::nullopt;
        }
        // A member missing from its parent arrives here as an undefined value, so it is reported
        // as "not an object" too and callers need no test of their own for it.
        if (!v.isObject()) {
            fail(where, "not an object");
            return std::nullopt;
        }
        const QJsonObject o = v.toObject();
        // A name that is not listed ends the read instead of being skipped, so a misspelt optional
        // member cannot quietly turn into its default. Listed names that are absent are not
        // noticed here; the method that reads the member decides on that.
        for (const QString& key : o.keys()) {
            if (std::none_of(names.begin(), names.end(),
                             [&](const char* n) { return key == QLatin1String(n); })) {
                fail(where, "no member \"" + key.toStdString() + "\" in this version");
                return std::nullopt;
            }
        }
        return o;
    }

    std::optional<QJsonArray> array(const QJsonObject& o, const char* key, const std::string& where,
                                    std::size_t most) {
        if (failed()) {
            return std::nullopt;
        }
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isArray()) {
            fail(where, std::string("\"") + key + "\" is missing or not a list");
            return std::nullopt;
        }
        const QJsonArray a = v.toArray();
        // The limit is checked before any entry is read. readRoom() relies on it, as it uses the
        // entry's position as an index into the room's table.
        if (static_cast<std::size_t>(a.size()) > most) {
            fail(where,
                 std::string("\"") + key + "\" has more than " + std::to_string(most) + " entries");
            return std::nullopt;
        }
        return a;
    }

    std::optional<QJsonValue> member(const QJsonObject& o, const char* key,
                                     const std::string& where, bool required) {
        // Nothing comes back in two cases: the read has failed, or an optional member is absent.
        // Callers that have a default tell the two apart with failed().
        if (failed()) {
            return std::nullopt;
        }
        auto it = o.constFind(QLatin1String(key));
        if (it == o.constEnd()) {
            if (required) {
                fail(where, std::string("\"") + key + "\" is missing");
            }
            return std::nullopt;
        }
        return it.value();
    }

    std::optional<double> number(const QJsonObject& o, const char* key, const std::string& where,
                                 std::optional<double> otherwise = std::nullopt) {
        // A member is required exactly when no default is given.
        const std::optional<QJsonValue> v = member(o, key, where, !otherwise);
        if (!v) {
            // Without the failed() test, an error met earlier would come back as the default and
            // look like a value read.
            return failed() ? std::nullopt : otherwise;
        }
        // The parser has read the number already: a double is taken as it is.
        const double value = v->isDouble() ? qvariant_cast<double>(v->toVariant()) : 0.0;
        // A member that is present but of another type, null included, is an error and does not
        // take the default. The 0.0 put in for it above is not returned.
        if (!v->isDouble() || !std::isfinite(value)) {
            fail(where, std::string("\"") + key + "\" is not a number");
            return std::nullopt;
        }
        return value;
    }

    std::optional<float> floatNumber(const QJsonObject& o, const char* key,
                                     const std::string& where,
                                     std::optional<double> otherwise = std::nullopt) {
        const auto v = number(o, key, where, otherwise);
        // Checked while still a double, because converting one beyond the float range, such as
        // 1e39, is undefined. Very small values pass and may round to zero.
        if (v && std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max())) {
            fail(where, std::string("\"") + key + "\" is out of range");
            return std::nullopt;
        }
        return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
    }

    std::optional<std::int16_t> whole(const QJsonObject& o, const char* key,
                                      const std::string& where, double lowest, double highest,
                                      std::optional<double> otherwise = std::nullopt) {
        const auto v = number(o, key, where, otherwise);
        if (!v) {
            return std::nullopt;
        }
        // The form does not matter, only the value: 3 and 3.0 are both taken as 3, while 2.5
        // differs from its floor and is refused. The bounds are compared as doubles, before the
        // cast below, so they must themselves lie within int16.
        if (std::floor(*v) != *v || *v < lowest || *v > highest) {
            fail(where, std::string("\"") + key + "\" is not a whole number from " +
                            plainNumber(lowest) + " to " + plainNumber(highest));
            return std::nullopt;
        }
        return static_cast<std::int16_t>(*v);
    }

    std::optional<float> height(const QJsonObject& o, const std::string& where) {
        // The height is optional and 0 when absent, so an element or a start without one lies on
        // the table.
        const auto v = number(o, "height", where, 0.0);
        if (v && !(*v >= lowestHeight && *v <= highestHeight)) {
            fail(where, plainNumber(*v) + " is not a height from 0 to 1000 cm");
            return std::nullopt;
        }
        // Adding 0.0F turns a negative zero, which compares equal to zero and so passes a lower
        // bound of 0, into plain zero. Other values are unchanged.
        return v ? std::optional<float>(static_cast<float>(*v) + 0.0F) : std::nullopt;
    }

    std::optional<bool> flag(const QJsonObject& o, const char* key, const std::string& where) {
        const std::optional<QJsonValue> v = member(o, key, where, true);
        if (!v) {
            return std::nullopt;
        }
        // Numbers are not converted: 0 or 1 in place of false or true is an error.
        if (!v->isBool()) {
            fail(where, std::string("\"") + key + "\" is not true or false");
            return std::nullopt;
        }
        return v->toBool();
    }

    std::optional<std::string> text(const QJsonObject& o, const char* key,
                                    const std::string& where) {
        const std::optional<QJsonValue> v = member(o, key, where, true);
        if (!v) {
            return std::nullopt;
        }
        if (!v->isString()) {
            fail(where, std::string("\"") + key + "\" is not a text");
            return std::nullopt;
        }
        const std::string s = v->toString().toStdString();
        // The check runs over UTF-8 bytes. The cast matters: where char is signed, the bytes of a
        // letter such as "é" are negative, would count as below 0x20 and be refused.
        if (std::any_of(s.begin(), s.end(), [](char c) {
                const auto u = static_cast<unsigned char>(c);
                return u < 0x20 || u == 0x7F;
            })) {
            fail(where, std::string("\"") + key + "\" holds a control character");
            return std::nullopt;
        }
        return s;
    }

private:
    std::string_view fileName_;
    std::string error_;
};

constexpr double int16Low = std::numeric_limits<std::int16_t>::min();
constexpr double int16High = std::numeric_limits<std::int16_t>::max();

bool readBar(Reader& in, const QJsonObject& view, const char* key, ScrollBarState& bar) {
    const std::string where = std::string("view, ") + key;
    // value() gives an undefined value for a missing bar, which object() reports under the name in
    // `where`.
    const auto o =
        in.object(view.value(QLatin1String(key)), where, {"minimum", "maximum", "value"});
    if (!o) {
        return false;
    }
    const auto low = in.whole(*o, "minimum", where, int16Low, int16High);
    const auto high = in.whole(*o, "maximum", where, int16Low, int16High);
    const auto value = in.whole(*o, "value", where, int16Low, int16High);
    // One test covers the three reads above; past it each optional holds a value. The bar is
    // changed only then, all three fields together.
    if (in.failed()) {
        return false;
    }
    bar.minimum = *low;
    bar.maximum = *high;
    bar.value = *value;
    return true;
}

bool readView(Reader& in, const QJsonObject& root, TrackFileData& data) {
    const auto view =
        in.object(root.value("view"), "view", {"horizontalBar", "verticalBar", "centre", "width"});
    // The bars are read in this order and the second only if the first was good. A failure further
    // on leaves `data` partly filled, which does no harm as parseCircuitFile() then returns the
    // error without it.
    if (!view || !readBar(in, *view, "horizontalBar", data.hMov) ||
        !readBar(in, *view, "verticalBar", data.vMov)) {
        return false;
    }
    const auto centre = in.object(view->value("centre"), "view, centre", {"x", "y"});
    if (!centre) {
        return false;
    }
    const auto x = in.floatNumber(*centre, "x", "view, centre");
    const auto y = in.floatNumber(*centre, "y", "view, centre");
    const auto w = in.floatNumber(*view, "width", "view");
    // An absent or unreadable width has been reported by floatNumber() already; only one that was
    // read is tested here.
    if (w && !(*w > 0.0F)) {
        in.fail("view", "the width is not above zero");
    }
    if (in.failed()) {
        return false;
    }
    data.viewCentreX = *x;
    data.viewCentreY = *y;
    data.windowWidth = *w;
    return true;
}

bool readRoom(Reader& in, const QJsonObject& root, TrackFileData& data) {
    const auto room = in.object(root.value("room"), "room", {"points", "angle"});
    if (!room) {
        return false;
    }
    const auto points = in.array(*room, "points", "room", maxRoomPoints);
    const auto angle = in.floatNumber(*room, "angle", "room");
    if (in.failed()) {
        return false;
    }
    // Three counts meet here: the list starts at 0, while the messages and the rows of roomPoints
    // start at 1. The list's first point is "room point 1" and goes into row 1, and a full list
    // reaches row maxRoomPoints. Row 0 is left as it is.
    for (qsizetype i = 0; i < points->size(); ++i) {
        const std::string where = "room point " + std::to_string(i + 1);
        const auto p = in.object(points->at(i), where, {"x", "y", "line"});
        if (!p) {
            return false;
        }
        const auto x = in.whole(*p, "x", where, int16Low, int16High);
        const auto y = in.whole(*p, "y", where, int16Low, int16High);
        const auto line = in.flag(*p, "line", where);
        if (in.failed()) {
            return false;
        }
        auto& row = data.room.roomPoints[static_cast<std::size_t>(i + 1)];
        row = {*x, *y, static_cast<std::int16_t>(*line ? 1 : 0)};
    }
    // The count is kept as a float in the room; circuitFileText() turns it back into an int.
    data.room.roomPointCount = static_cast<float>(points->size());
    data.room.roomAngle = *angle;
    return true;
}

// A crossing's mark, and the pass that names it.
struct Marks {
    // One Marks serves all the tracks of a file, so a crossing's number is unique over the whole
    // layout and not just within its track.
    std::set<int> crossings;
    std::set<int> passes;
};

bool readTrack(Reader& in, const QJsonValue& value, int t, TrackFileTrack& track, Marks& marks) {
    // Tracks are named from 1 in messages, their elements from 0.
    const std::string name = "Track " + std::to_string(t + 1);
    const auto o = in.object(value, name, {"start", "elements"});
    if (!o) {
        return false;
    }
    const std::string startName = name + ", start";
    const auto start = in.object(o->value("start"), startName, {"x", "y", "angle", "height"});
    if (!start) {
        return false;
    }
    const auto x = in.floatNumber(*start, "x", startName);
    const auto y = in.floatNumber(*start, "y", startName);
    const auto angle = in.floatNumber(*start, "angle", startName);
    const auto height = in.height(*start, startName);
    const auto elements = in.array(*o, "elements", name, maxElements);
    if (in.failed()) {
        return false;
    }
    track.startX = *x;
    track.startY = *y;
    track.startAngle = *angle;
    track.startHeight = *height;
    for (qsizetype i = 0; i < elements->size(); ++i) {
        const std::string where = name + ", element " + std::to_string(i);
        const auto e = in.object(elements->at(i), where, {"code", "height", "crossing", "passes"});
        if (!e) {
            return false;
        }
        // Any text without control characters will do as a code; the catalogue is not asked here.
        const auto code = in.text(*e, "code", where);
        const auto h = in.height(*e, where);
        // For both members 0 means none, whether it is written out or the member is absent. Zeros
        // are kept out of the marks below, or the second plain element would count as a duplicate.
        const auto crossing = in.whole(*e, "crossing", where, 0, int16High, 0.0);
        const auto passes = in.whole(*e, "passes", where, 0, int16High, 0.0);
        if (in.failed()) {
            return false;
        }
        // Both would have to share the element's single link number, whose sign tells which of the
        // two it is.
        if (*crossing != 0 && *passes != 0) {
            in.fail(where, "an element is a crossing or passes over one, not both");
            return false;
        }
        // insert() gives false in `second` when the number is in the set already, so testing and
        // marking are one step.
        if (*crossing != 0 && !marks.crossings.insert(*crossing).second) {
            in.fail(where, "crossing " + std::to_string(*crossing) + " is laid twice");
            return false;
        }
        if (*passes != 0 && !marks.passes.insert(*passes).second) {
            in.fail(where, "crossing " + std::to_string(*passes) + " is passed over twice");
            return false;
        }
        // The three lists grow together, and the same index in each is the same element. Any check
        // that can fail must come before the first push.
        track.codes.push_back(*code);
        track.heights.push_back(*h);
        // A crossing 3 is stored as 3, a pass over crossing 3 as -3, and an element with neither
        // as 0. Passes end at 32767, so the negated number fits into int16. circuitFileText()
        // undoes this by the sign.
        track.links.push_back(static_cast<std::int16_t>(*crossing != 0 ? *crossing : -*passes));
    }
    return true;
}

std::size_t lineOfOffset(std::string_view bytes, int offset) {
    const auto end = static_cast<std::size_t>(std::clamp<qsizetype>(offset, 0, bytes.size()));
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + end, '\n')) + 1;
}

} // namespace

bool isCircuitFilePath(std::string_view path) {
    // The suffix and its dot. A path no longer than that has no name before the dot and is
    // refused.
    const std::size_t n = circuitFileSuffix.size() + 1;
    if (path.size() <= n || path[path.size() - n] != '.') {
        return false;
    }
    // Compares the last n - 1 bytes, what follows the dot, in upper or lower case alike.
    // QLatin1String reads the constant up to its terminating null, so circuitFileSuffix has to
    // view a whole literal; the same goes for circuitFileFormat.
    return QString::fromUtf8(path.data() + path.size() - n + 1, static_cast<qsizetype>(n - 1))
               .compare(QLatin1String(circuitFileSuffix.data()), Qt::CaseInsensitive) == 0;
}

bool isCircuitFileText(std::string_view bytes) {
    // Only the first byte that is not blank is looked at; whether the rest is sound JSON is left
    // to parseCircuitFile(). An empty or blank text gives false.
    const auto first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '{';
}

TrackFileParse parseCircuitFile(std::string_view bytes, std::string_view fileName) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError) {
        return {std::nullopt, std::string(fileName) + ", line " +
                                  std::to_string(lineOfOffset(bytes, error.offset)) + ": " +
                                  error.errorString().toStdString()};
    }
    const std::string notCircuit = std::string(fileName) + ": not a Pellorin circuit file";
    // Comes before the Reader so that JSON of some other kind gets this one message and not a
    // complaint about its first unknown member. A missing "format" is undefined, differs from the
    // text and ends here too.
    if (!json.isObject() ||
        json.object().value("format") != QJsonValue(QLatin1String(circuitFileFormat.data()))) {
        return {std::nullopt, notCircuit};
    }
    Reader in(fileName);
    const QJsonObject whole = json.object();
    // The version first: a later one may have members this one does not know.
    const auto version = in.number(whole, "version", "");
    if (version && *version != circuitFileVersion) {
        in.fail("", *version > circuitFileVersion
                        ? "written by a later Pellorin (version " + plainNumber(*version) +
                              "); this one reads version " + std::to_string(circuitFileVersion)
                        : "version " + plainNumber(*version) + " is not a version of the format");
    }
    // After a wrong version object() returns nothing at once, so the version stays the error
    // reported and no member is looked at.
    const auto root =
        in.object(QJsonValue(whole), "", {"format", "version", "view", "room", "tracks"});
    TrackFileData data;
    if (root && readView(in, *root, data) && readRoom(in, *root, data)) {
        const auto tracks = in.array(*root, "tracks", "", trackCount);
        // array() has refused more than trackCount entries; this refuses fewer, so that the loop
        // below can take at(t) for each track.
        if (tracks && tracks->size() != trackCount) {
            in.fail("", "\"tracks\" does not hold three tracks");
        }
        Marks marks;
        // failed() must stay first in the condition: `tracks` is empty only after a failure, and
        // the loop then ends before using it. It also stands in for readTrack()'s result, which is
        // not looked at.
        for (int t = 0; !in.failed() && t < trackCount; ++t) {
            readTrack(in, tracks->at(t), t, data.tracks[static_cast<std::size_t>(t)], marks);
        }
    }
    if (in.failed()) {
        return {std::nullopt, in.error()};
    }
    return {std::move(data), {}};
}

std::string circuitFileText(const Document& document, const ViewState& v) {
    QJsonArray points;
    // Keeps the loop within rows 1 to maxRoomPoints whatever the count says, and the list within
    // what readRoom() accepts.
    const int count = std::clamp(static_cast<int>(document.room.roomPointCount), 0, maxRoomPoints);
    for (int i = 1; i <= count; ++i) {
        const auto& p = document.room.roomPoints[static_cast<std::size_t>(i)];
        points.append(QJsonObject{{"x", p[0]}, {"y", p[1]}, {"line", p[2] != 0}});
    }
    QJsonArray tracks;
    for (int t = 0; t < trackCount; ++t) {
        const auto k = static_cast<std::size_t>(t);
        QJsonArray elements;
        // last() is the index of the last element, so the loop includes it; below zero it gives an
        // empty list. The cap at index maxElements - 1 keeps the list to the maxElements entries
        // that readTrack() accepts.
        for (int i = 0; i <= std::min<int>(document.last(t), maxElements - 1); ++i) {
            QJsonObject e{{"code", QString::fromStdString(document.code(t, i))},
                          {"height", floatValue(document.height(t, i))}};
            const std::int16_t link = document.link(t, i);
            // The reverse of readTrack(): 3 is written as "crossing": 3, and -3 as "passes": 3. A
            // link of 0 writes neither member, and reading takes the absent ones as 0.
            if (link > 0) {
                e.insert("crossing", link);
            } else if (link < 0) {
                e.insert("passes", -link);
            }
            elements.append(e);
        }
        tracks.append(
            QJsonObject{{"start", QJsonObject{{"x", floatValue(document.startX[k])},
                                              {"y", floatValue(document.startY[k])},
                                              {"angle", floatValue(document.startAngle[k])},
                                              {"height", floatValue(document.startHeight[k])}}},
                        {"elements", elements}});
    }
    // Taken from the window's edges: -100 to 300 gives 400. readView() refuses a width that is not
    // above zero, so the right edge must lie beyond the left one for the file to be read back.
    const float width = static_cast<float>(static_cast<double>(v.viewRight) - v.viewLeft);
    // A member added or renamed here must also be listed in the matching object() call of the
    // reader, or files written would be refused. QJsonObject sorts its members by name, so their
    // order in the file is not the order given here.
    const QJsonObject root{
        {"format", QLatin1String(circuitFileFormat.data())},
        {"version", circuitFileVersion},
        {"view", QJsonObject{{"horizontalBar", barObject(v.hMov)},
                             {"verticalBar", barObject(v.vMov)},
                             {"centre", QJsonObject{{"x", floatValue(v.viewCentreX)},
                                                    {"y", floatValue(v.viewCentreY)}}},
                             {"width", floatValue(width)}}},
        {"room", QJsonObject{{"points", points}, {"angle", floatValue(document.room.roomAngle)}}},
        {"tracks", tracks}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

FileResult writeCircuitFile(const std::string& path, const Document& document,
                            const ViewState& view) {
    // The text is complete before writeTextFile() is called.
    return writeTextFile(path, circuitFileText(document, view));
}

std::string trackFileLosesText(const Document& document) {
    const bool heights = document.hasHeights();
    const bool passes = document.hasPasses();
    if (heights && passes) {
        return "a track file keeps neither heights nor crossing passes";
    }
    if (heights) {
        return "a track file keeps no heights";
    }
    // An empty text means that the document has neither heights nor passes.
    return passes ? "a track file keeps no crossing passes" : "";
}

TrackFileParse readLayoutFile(const std::string& path, std::string_view fileName) {
    // Limited to maxTextFileBytes, before anything is known of the content. A failure here names
    // the full path, while the parsers' messages use `fileName`.
    const FileBytes file = readFileBytes(path, maxTextFileBytes);
    if (!file.ok()) {
        return {std::nullopt, "Could not open " + path + ": " + file.error};
    }
    // The content decides, not the path's ending, so a circuit file under another suffix is still
    // read as one. An empty or blank file goes to parseTrackFile().
    return isCircuitFileText(file.bytes) ? parseCircuitFile(file.bytes, fileName)
                                         : parseTrackFile(file.bytes, fileName);
}

} // namespace pellorin
