// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TrackFile.h"

#include "numbers/NumberText.h"
#include "storage/FileAccess.h"
#include "storage/RoomLines.h"
#include "storage/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellorin {
namespace {

// Turns the bytes of a track file into checked TrackFileData, and a document with its view back
// into such text. Reading goes strictly downwards through one LineReader, which the view, room and
// track readers share; it holds the position and the first error, and after a failure it yields no
// more lines. The format has no keys, so a value's meaning comes from its position alone, and the
// writer must emit lines in exactly the order the readers take them.
constexpr std::string_view trackHeaderStart = "[Track";

std::string trackName(int track) {
    return "Track " + std::to_string(track + 1);
}

// Takes an unsigned char because bytes from 0x80 up would be negative in a signed char and count
// as below 0x20, so accented text would be refused.
bool isControl(unsigned char c) {
    return (c < 0x20 && c != '\t') || c == 0x7F;
}

// Checked before narrowing: 1e39 is a finite double but exceeds the float maximum of about 3.4e38,
// and converting it would be undefined.
bool fitsFloat(double v) {
    return std::isfinite(v) &&
           std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Reads the lines of a track file in order; the first problem ends the parse.
class LineReader {
public:
    // The file name is held as a view, and the lines are views too, so the caller's buffers must
    // outlive the reader.
    LineReader(std::string_view bytes, std::string_view fileName)
        : lines_(splitRawLines(bytes)), fileName_(fileName) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool atEnd() const { return next_ >= lines_.size(); }
    std::size_t lineNumber() const { return next_; } // of the line read last

    // Keeps the first problem and ignores later ones, so callers may go on reading after a failure
    // and test once at the end.
    void fail(std::size_t line, const std::string& problem) {
        if (error_.empty()) {
            error_ = std::string(fileName_) + ", line " + std::to_string(line) + ": " + problem;
        }
    }

    // Refuses a file holding control characters other than tabs and line ends.
    void checkText() {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (std::any_of(lines_[i].begin(), lines_[i].end(),
                            [](char c) { return isControl(static_cast<unsigned char>(c)); })) {
                fail(i + 1, "not a text file");
                return;
            }
        }
    }

    std::optional<std::string_view> line(const std::string& what) {
        if (failed()) {
            return std::nullopt;
        }
        if (atEnd()) {
            fail(next_ + 1, "the file ends before the " + what);
            return std::nullopt;
        }
        // The increment makes next_ the 1-based number of the line just returned, which is what
        // the later checks pass to fail().
        return lines_[next_++];
    }

    // A number of at most double range.
    std::optional<double> number(const std::string& what) {
        const auto text = line(what);
        if (!text) {
            return std::nullopt;
        }
        return numberIn(*text, what);
    }

    std::optional<double> numberIn(std::string_view text, const std::string& what) {
        if (!startsWithNumber(text)) {
            fail(next_, what + " is not a number");
            return std::nullopt;
        }
        const double v = numberValue(text);
        if (!std::isfinite(v)) {
            fail(next_, what + " is out of range");
            return std::nullopt;
        }
        return v;
    }

    std::optional<float> floatNumber(const std::string& what) {
        const auto v = number(what);
        if (!v) {
            return std::nullopt;
        }
        if (!fitsFloat(*v)) {
            fail(next_, what + " is out of range");
            return std::nullopt;
        }
        return static_cast<float>(*v);
    }

    // Reports against the line read last, so call it before reading on.
    std::optional<std::int16_t> integer16(double v, const std::string& what) {
        const auto i = toInteger16(v);
        if (!i) {
            fail(next_, what + " lies outside -32768 to 32767");
        }
        return i;
    }

private:
    std::vector<std::string_view> lines_;
    std::string_view fileName_;
    std::size_t next_ = 0;
    std::string error_;
};

bool readRoom(LineReader& in, TrackFileData& data) {
    const auto count = in.floatNumber("room point count");
    if (!count) {
        return false;
    }
    if (*count > static_cast<float>(maxRoomPoints)) {
        in.fail(in.lineNumber(), "more than 20 room points");
        return false;
    }
    // 2.5 is refused because its floor is 2. The checks come before the cast to int, which
    // therefore only sees whole numbers within the limit.
    if (*count < 0.0F || std::floor(*count) != *count) {
        in.fail(in.lineNumber(), "the room point count is not a whole number from 0 to 20");
        return false;
    }
    Room& room = data.room;
    const int points = static_cast<int>(*count);
    room.roomPointCount = static_cast<float>(points);
    static constexpr std::array<const char*, roomPointColumns.size()> fieldNames{
        "x (columns 1-10)", "y (columns 11-20)", "Line flag (columns 21-25)"};
    // Points are stored from index 1; slot 0 is left as Room initialises it.
    for (int i = 1; i <= points; ++i) {
        const std::string point = "room point " + std::to_string(i);
        const auto text = in.line(point);
        if (!text) {
            return false;
        }
        for (std::size_t f = 0; f < roomPointColumns.size(); ++f) {
            const std::string what = std::string(fieldNames[f]) + " of " + point;
            const auto v = in.numberIn(roomPointField(*text, f), what);
            if (!v) {
                return false;
            }
            const auto value = in.integer16(*v, what);
            if (!value) {
                return false;
            }
            room.roomPoints[static_cast<std::size_t>(i)][f] = *value;
        }
    }
    const auto angle = in.floatNumber("room angle");
    if (!angle) {
        return false;
    }
    room.roomAngle = *angle;
    return true;
}

// Takes seven lines: a first line whose text is not compared, the defined centre, the window
// centre, the width and the displacement.
bool readView(LineReader& in, TrackFileData& data) {
    if (!in.line("first line")) {
        return false;
    }
    const auto mx = in.number("x of the defined centre");
    const auto my = in.number("y of the defined centre");
    const auto cx = in.floatNumber("x of the window centre");
    const auto hValue = cx ? in.integer16(*cx, "x of the window centre") : std::nullopt;
    const auto vy = in.floatNumber("y of the window centre");
    const auto vValue = vy ? in.integer16(*vy, "y of the window centre") : std::nullopt;
    const auto w = in.floatNumber("window width");
    if (w && !(*w > 0.0F)) {
        in.fail(in.lineNumber(), "the window width is not above zero");
    }
    const auto d = in.number("maximum displacement");
    // This one test covers all the reads above; past it every optional holds a value and may be
    // dereferenced.
    if (in.failed()) {
        return false;
    }
    const auto range = [&](double centre, int line, const char* bar, ScrollBarState& out) {
        const auto low = toInteger16(centre - *d);
        const auto high = toInteger16(centre + *d);
        if (!low || !high) {
            in.fail(static_cast<std::size_t>(line),
                    std::string("the ") + bar + " scroll range lies outside -32768 to 32767");
            return false;
        }
        out.minimum = *low;
        out.maximum = *high;
        return true;
    };
    if (!range(*mx, 2, "horizontal", data.hMov) || !range(*my, 3, "vertical", data.vMov)) {
        return false;
    }
    data.hMov.value = *hValue;
    data.vMov.value = *vValue;
    data.viewCentreX = *cx;
    // The vertical sign flips between bar and plan: 120 in the file gives a bar value of 120 and a
    // view centre of -120.
    data.viewCentreY = -*vy;
    data.windowWidth = *w;
    return true;
}

// Expects the track's header to be consumed already.
bool readTrack(LineReader& in, TrackFileTrack& track, int t) {
    const std::string name = trackName(t);
    const auto x = in.floatNumber("start x of " + name);
    const auto y = in.floatNumber("start y of " + name);
    const auto angle = in.floatNumber("start heading of " + name);
    if (in.failed()) {
        return false;
    }
    track.startX = *x;
    track.startY = *y;
    track.startAngle = *angle;
    while (!in.atEnd()) {
        const std::string_view code = *in.line("piece");
        // This consumes the next track's header, so the following call starts at its start x.
        // Testing it before the piece limit lets a full track be followed by another.
        if (code.starts_with(trackHeaderStart)) {
            break;
        }
        if (track.codes.size() == static_cast<std::size_t>(maxElements)) {
            in.fail(in.lineNumber(), "more than 501 pieces in " + name);
            return false;
        }
        track.codes.push_back(decodeLine(code));
    }
    return true;
}

} // namespace

TrackFileParse parseTrackFile(std::string_view bytes, std::string_view fileName) {
    LineReader in(bytes, fileName);
    in.checkText();
    TrackFileData data;
    // The order of the chain is the order of the file. If checkText failed, readView gets no line
    // and the chain stops at once.
    if (readView(in, data) && in.line("[Room] line") && readRoom(in, data) &&
        in.line("header of Track 1")) {
        for (int t = 0; t < trackCount; ++t) {
            if (!readTrack(in, data.tracks[static_cast<std::size_t>(t)], t)) {
                break;
            }
        }
    }
    if (in.failed()) {
        return {std::nullopt, in.error()};
    }
    return {std::move(data), {}};
}

TrackFileParse readTrackFile(const std::string& path, std::string_view fileName) {
    const FileBytes file = readFileBytes(path, maxTextFileBytes);
    if (!file.ok()) {
        return {std::nullopt, "Could not open " + path + ": " + file.error};
    }
    return parseTrackFile(file.bytes, fileName);
}

std::string trackFileText(const Document& document, const ViewState& v) {
    // Both bars have ranges of the same width; d is taken from the vertical one.
    const double d = (static_cast<double>(v.vMov.maximum) - v.vMov.minimum) / 2.0;
    // Where a bar was widened to take a value, the ranges differ; the
    // horizontal centre is kept where a range of the vertical width still
    // fits the 16-bit bar, so that the file loads again.
    const double mx =
        std::clamp(v.hMov.minimum + d, -32768.0 + std::fabs(d), 32767.0 - std::fabs(d));
    // Inverse of the reader's range: ends -500 and 1500 give d = 1000 and centre 500.
    const double my = v.vMov.minimum + d;
    const float width = static_cast<float>(static_cast<double>(v.viewRight) - v.viewLeft);
    std::vector<std::string> lines;
    lines.emplace_back("[Settings]");
    lines.push_back(numberText(mx));
    lines.push_back(numberText(my));
    lines.push_back(numberText(v.hMov.value));
    lines.push_back(numberText(v.vMov.value));
    lines.push_back(numberText(width));
    lines.push_back(numberText(d));
    lines.emplace_back(roomHeader);
    const std::vector<std::string> room = roomLines(document.room);
    lines.insert(lines.end(), room.begin(), room.end());
    for (int t = 0; t < trackCount; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        // Headers count from 0 while messages count from 1; the reader compares only the "[Track"
        // start.
        lines.push_back("[Track " + std::to_string(t) + "]");
        lines.push_back(numberText(document.startX[ti]));
        lines.push_back(numberText(document.startY[ti]));
        lines.push_back(numberText(document.startAngle[ti]));
        // trackLast is an index, so 4 writes five pieces and -1 none. The cap keeps the track
        // within the limit readTrack accepts.
        const int last = std::min<int>(document.trackLast[ti], maxElements - 1);
        for (int i = 0; i <= last; ++i) {
            lines.push_back(document.code(t, i));
        }
    }
    return joinLines(lines);
}

// The complete text is built before the file is touched, and the result of the write is passed on
// unchanged.
FileResult writeTrackFile(const std::string& path, const Document& document,
                          const ViewState& view) {
    return writeTextFile(path, trackFileText(document, view));
}

} // namespace pellorin
