// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/XtcImport.h"

#include "catalogue/AngleMath.h"
#include "exchange/PieceLines.h"
#include "exchange/XtcLayout.h"
#include "layout/Crossings.h"
#include "layout/Heights.h"
#include "layout/TrackLaying.h"
#include "numbers/NumberText.h"
#include "storage/FileAccess.h"
#include "storage/TextCodec.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace pellorin {
namespace {

constexpr double cmPerInch = 2.54;
constexpr double radiansPerDegree = std::numbers::pi / 180.0;
// Further out than any room, in inches: about 2.5 km.
constexpr double farthest = 1e5;
// XTrackCAD's kinds of elevation, in the low bits of an end's options: only
// one set by hand carries a height.
constexpr long long elevationKind = 7;
constexpr long long definedElevation = 1;
// How far a piece's ends may turn and lie otherwise than the piece of its
// part number does and still be taken for it: XTrackCAD's own slot-car
// pieces differ from the makers' figures by a few millimetres.
constexpr double turnTolerance = 2.0;   // degrees
constexpr double lengthTolerance = 2.0; // cm

struct Problem {
    int line;
    std::string text;
};

// One end of a track object: where it lies, the bearing out of the object,
// the object it is joined to (0 for none) and its elevation where one is set.
struct End {
    double x = 0.0;
    double y = 0.0;
    double bearing = 0.0;
    int joined = 0;
    int line = 0;
    std::optional<double> elevation; // inches
};

struct TrackObject {
    std::string kind; // TURNOUT, CURVE ...
    int index = 0;
    int line = 0;
    std::string title; // UTF-8
    std::vector<End> ends;
    bool ended = false;
};

std::string lowered(std::string_view text) {
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
            ++i;
        }
        if (i > start) {
            out.emplace_back(text.substr(start, i - start));
        }
    }
    return out;
}

// Text for a note: one line, no control characters.
std::string shown(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        out += u < 0x20 || u == 0x7f ? ' ' : c;
    }
    return trimmed(out);
}

// A quoted field: between the first quote and the last, doubled quotes one.
std::string quoted(std::string_view line) {
    const auto first = line.find('"');
    const auto last = line.rfind('"');
    if (first == std::string_view::npos || last == first) {
        return {};
    }
    std::string out;
    const std::string_view inside = line.substr(first + 1, last - first - 1);
    for (std::size_t i = 0; i < inside.size(); ++i) {
        out += inside[i];
        if (inside[i] == '"' && i + 1 < inside.size() && inside[i + 1] == '"') {
            ++i;
        }
    }
    return out;
}

std::vector<std::string> titleFields(const std::string& title) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const auto tab = title.find('\t', start);
        fields.push_back(trimmed(std::string_view(title).substr(start, tab - start)));
        if (tab == std::string::npos) {
            break;
        }
        start = tab + 1;
    }
    return fields;
}

double normalDegrees(double d) {
    d = std::fmod(d, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

// The difference b - a of two bearings, in (-180, 180].
double turnBetween(double a, double b) {
    double d = normalDegrees(b - a);
    return d > 180.0 ? d - 360.0 : d;
}

class Reader {
public:
    Reader(std::string_view fileName, const PieceTable& catalogue)
        : fileName_(fileName), catalogue_(catalogue) {}

    XtcImportResult read(std::string_view bytes);

private:
    bool parse(std::string_view bytes);
    bool number(const std::string& text, int line, double& value, double limit);
    bool endLine(const std::vector<std::string>& w, int line, TrackObject& object);
    // The problem, after the file's name and the line it is on (none for 0).
    XtcImportResult failed(int line, const std::string& problem) const {
        XtcImportResult r;
        r.error = std::string(fileName_) +
                  (line > 0 ? ", line " + std::to_string(line) + ": " : std::string(": ")) +
                  problem;
        return r;
    }
    void note(int line, const std::string& text) {
        notes_.push_back(std::string(fileName_) + ", line " + std::to_string(line) + ": " + text);
    }
    std::string named(const TrackObject& o) const {
        std::string name = o.kind + ' ' + std::to_string(o.index);
        if (!o.title.empty()) {
            std::string title;
            for (const std::string& f : titleFields(o.title)) {
                if (!f.empty()) {
                    title += (title.empty() ? "" : " ") + shown(f);
                }
            }
            name += " (" + title + ')';
        }
        return name;
    }

    std::string_view fileName_;
    const PieceTable& catalogue_;
    std::map<int, TrackObject> objects_;
    int others_ = 0; // drawings, texts, structures, cars
    std::optional<Problem> problem_;
    std::vector<std::string> notes_;
    double originX_ = 0.0;
    double originY_ = 0.0;
};

bool Reader::number(const std::string& text, int line, double& value, double limit) {
    const std::optional<double> v = strictNumber(text);
    if (!v) {
        problem_ = Problem{line, "\"" + shown(text) + "\" is not a number"};
        return false;
    }
    if (std::abs(*v) > limit) {
        problem_ = Problem{line, shown(text) + " is beyond any layout"};
        return false;
    }
    value = *v;
    return true;
}

// "T 12 x y angle ..." (joined to 12) or "E x y angle ...", with 4 after the
// letter in newer files; an elevation set by hand follows as
// "options dx dy height".
bool Reader::endLine(const std::vector<std::string>& w, int line, TrackObject& object) {
    const bool joined = w[0] == "T" || w[0] == "T4";
    const std::size_t first = joined ? 2 : 1;
    if (w.size() < first + 3) {
        problem_ = Problem{line, "an end without its place and direction"};
        return false;
    }
    End e;
    e.line = line;
    if (joined) {
        const std::optional<long long> to = strictInteger(w[1]);
        if (!to || *to < 1 || *to > maxXtcObjects * 10LL) {
            problem_ = Problem{line, "\"" + shown(w[1]) + "\" is not the number of a track"};
            return false;
        }
        e.joined = static_cast<int>(*to);
    }
    if (!number(w[first], line, e.x, farthest) || !number(w[first + 1], line, e.y, farthest) ||
        !number(w[first + 2], line, e.bearing, 1e6)) {
        return false;
    }
    const std::size_t options = first + 3;
    const std::optional<long long> kind =
        w.size() > options + 3 ? strictInteger(w[options]) : std::nullopt;
    if (kind && (*kind & elevationKind) == definedElevation) {
        double height = 0.0;
        if (!number(w[options + 3], line, height, farthest)) {
            return false;
        }
        e.elevation = height;
    }
    object.ends.push_back(e);
    return true;
}

bool Reader::parse(std::string_view bytes) {
    const std::vector<std::string_view> raw = splitRawLines(bytes);
    std::optional<int> latin;
    TrackObject* open = nullptr; // a track object whose END is still to come
    bool inNote = false;         // in a note's text, which may start lines
    bool ended = false;
    int objects = 0;
    int lineNo = 0;
    for (const std::string_view rawLine : raw) {
        ++lineNo;
        std::string text(rawLine);
        if (!isValidUtf8(text)) {
            latin = latin.value_or(lineNo);
            text = decodeLine(rawLine);
        }
        const std::string t = trimmed(text);
        if (inNote) {
            inNote = t != "END";
            continue;
        }
        if (t.empty()) {
            continue;
        }
        const bool indented = text[0] == ' ' || text[0] == '\t';
        const std::vector<std::string> w = words(t);
        if (indented) {
            if (w[0] == "END" || w[0] == "END$SEGS") {
                if (open != nullptr) {
                    open->ended = true;
                }
                open = nullptr;
            } else if (open != nullptr &&
                       (w[0] == "T" || w[0] == "T4" || w[0] == "E" || w[0] == "E4")) {
                if (!endLine(w, lineNo, *open)) {
                    return false;
                }
            }
            continue;
        }
        if (open != nullptr) {
            problem_ = Problem{lineNo, named(*open) + " of line " + std::to_string(open->line) +
                                           " has no END"};
            return false;
        }
        if (t[0] == '#') {
            if (t.rfind(xtcOriginComment, 0) == 0) {
                const std::vector<std::string> o =
                    words(t.substr(std::string(xtcOriginComment).size()));
                if (o.size() != 2) {
                    problem_ = Problem{lineNo, "the plan's origin is not two numbers"};
                    return false;
                }
                if (!number(o[0], lineNo, originX_, farthest) ||
                    !number(o[1], lineNo, originY_, farthest)) {
                    return false;
                }
            }
            continue;
        }
        if (w[0] == "END" || w[0] == "END$TRACKS") {
            ended = true;
            break;
        }
        static const std::set<std::string, std::less<>> trackKinds{
            "TURNOUT", "STRAIGHT", "CURVE", "JOINT", "TURNTABLE", "BZRTRK", "CORNU"};
        static const std::set<std::string, std::less<>> headers{
            "VERSION", "TITLE1", "TITLE2", "MAPSCALE", "ROOMSIZE", "SCALE", "LAYERS", "CURRENT"};
        if (headers.count(w[0]) != 0) {
            continue;
        }
        if (++objects > maxXtcObjects) {
            problem_ = Problem{lineNo, "more than " + std::to_string(maxXtcObjects) +
                                           " objects, more than any layout holds"};
            return false;
        }
        if (trackKinds.count(w[0]) == 0) {
            inNote = w[0] == "NOTE";
            ++others_;
            continue;
        }
        const std::optional<long long> index = w.size() > 1 ? strictInteger(w[1]) : std::nullopt;
        if (!index || *index < 1 || *index > maxXtcObjects * 10LL) {
            problem_ = Problem{lineNo, w[0] + " without the number of its track"};
            return false;
        }
        const int i = static_cast<int>(*index);
        if (objects_.count(i) != 0) {
            problem_ = Problem{lineNo, "a second track numbered " + std::to_string(i)};
            return false;
        }
        TrackObject& o = objects_[i];
        o.kind = w[0];
        o.index = i;
        o.line = lineNo;
        o.title = quoted(text);
        open = &o;
    }
    if (open != nullptr) {
        problem_ = Problem{lineNo,
                           named(*open) + " of line " + std::to_string(open->line) + " has no END"};
        return false;
    }
    if (!ended) {
        problem_ = Problem{lineNo, "the layout ends without its END"};
        return false;
    }
    for (const auto& [index, o] : objects_) {
        for (const End& e : o.ends) {
            if (e.joined != 0 && objects_.count(e.joined) == 0) {
                problem_ = Problem{e.line, "a joint to track " + std::to_string(e.joined) +
                                               ", which the layout does not have"};
                return false;
            }
        }
    }
    if (latin) {
        note(*latin, "text that is not UTF-8 is read as Windows-1252");
    }
    return true;
}

// A sectional piece taken for a catalogue row: its two sides (the middle
// of the track at each edge, the bearing out of the piece there, the piece
// it is joined to) and the rows of its part number.
struct Side {
    double x = 0.0;
    double y = 0.0;
    double bearing = 0.0;
    int neighbour = 0;
    std::optional<double> elevation; // inches
};

struct Piece {
    const TrackObject* object = nullptr;
    std::array<Side, 2> sides;
    std::vector<const PieceRecord*> rows;
    bool pass = false; // a crossing's second path
};

// A crossing run over again is one object with four ends for each pass:
// each pass is a piece of its own, numbered this much above the object.
constexpr int passNumbers = maxXtcObjects * 10 + 1;
constexpr std::size_t mostPasses = 4;

// The distance between the middles of a row's edges and the turn between
// them, as the walk lays it.
struct Reach {
    double length = 0.0;
    double turn = 0.0; // degrees, positive to the right
};

Reach reachOf(const PieceRecord& row, bool pass) {
    const LaidElement e = layNext(&row, 0, Pose{0.0F, 0.0F, 0.0F}, nullptr, pass);
    const double w0 = startWidthOf(e);
    const double w1 = row.shape.figure == PieceFigure::Conversion ? row.shape.trackWidth : w0;
    const double x0 = w0 / 2.0;
    const double y0 = 0.0;
    const double x1 = e.end.x + w1 / 2.0 * std::cos(e.end.angle);
    const double y1 = e.end.y + w1 / 2.0 * std::sin(e.end.angle);
    // The heading grows counter-clockwise; a bearing grows clockwise.
    return {std::hypot(x1 - x0, y1 - y0),
            -turnBetween(0.0, static_cast<double>(e.end.angle) / radiansPerDegree)};
}

// The rows of a part number that reach as far and turn as much as the
// piece does between two sides, the nearest first.
const PieceRecord* rowFor(const std::vector<const PieceRecord*>& rows, double length, double turn,
                          bool pass) {
    const PieceRecord* best = nullptr;
    double bestScore = 0.0;
    for (const PieceRecord* row : rows) {
        if (pass && !row->shape.crossing()) {
            continue;
        }
        const Reach r = reachOf(*row, pass);
        const double turnError = std::abs(turnBetween(r.turn, turn));
        const double lengthError = std::abs(r.length - length);
        if (turnError > turnTolerance || lengthError > lengthTolerance) {
            continue;
        }
        const double score = turnError + lengthError;
        if (best == nullptr || score < bestScore) {
            best = row;
            bestScore = score;
        }
    }
    return best;
}

// The sides of a piece from its ends: its first end and its second, or with
// an end for each lane the first and third and the second and fourth, as
// XTrackCAD's slot-car pieces have them; the ends of a crossing's further
// passes, the four from `from` on. Nothing for a piece with branches.
std::optional<std::array<Side, 2>> sidesOf(const TrackObject& o,
                                           std::optional<std::size_t> from = std::nullopt) {
    const std::size_t n = from ? 4 : o.ends.size();
    const std::size_t first = from.value_or(0);
    if ((n != 2 && n != 4) || first + n > o.ends.size()) {
        return std::nullopt;
    }
    std::array<Side, 2> sides;
    for (std::size_t k = 0; k < 2; ++k) {
        const End& a = o.ends[first + k];
        const End& b = o.ends[first + (n == 4 ? k + 2 : k)];
        if (std::abs(turnBetween(a.bearing, b.bearing)) > 1.0) {
            return std::nullopt;
        }
        Side& s = sides[k];
        s.x = (a.x + b.x) / 2.0;
        s.y = (a.y + b.y) / 2.0;
        s.bearing = normalDegrees(a.bearing);
        s.neighbour = a.joined != 0 ? a.joined : b.joined;
        s.elevation = a.elevation ? a.elevation : b.elevation;
    }
    return sides;
}

struct Step {
    int index = 0;
    int entry = 0; // the side the track comes in by
};

// A track followed along its joints from a piece, entered at a side, to
// an open end or round to where it started.
std::vector<Step> follow(const std::map<int, Piece>& pieces, std::set<int>& visited, int start,
                         int entry) {
    std::vector<Step> chain;
    int index = start;
    int side = entry;
    while (index != 0 && visited.insert(index).second) {
        chain.push_back({index, side});
        const int next = pieces.at(index).sides[static_cast<std::size_t>(1 - side)].neighbour;
        if (next == 0) {
            break;
        }
        side = pieces.at(next).sides[0].neighbour == index ? 0 : 1;
        index = next;
    }
    return chain;
}

int lowestIndex(const std::vector<Step>& chain) {
    int lowest = chain.front().index;
    for (const Step& s : chain) {
        lowest = std::min(lowest, s.index);
    }
    return lowest;
}

// Every track of joined pieces: those with an open end first, each from
// the end entered at its first end where there is one, then the loops from
// their first pieces; in the order of their first pieces in the layout.
std::vector<std::vector<Step>> tracksOf(const std::map<int, Piece>& pieces) {
    std::set<int> visited;
    std::vector<std::vector<Step>> chains;
    for (const auto& entry : pieces) {
        const Piece& p = entry.second;
        const bool open = p.sides[0].neighbour == 0 || p.sides[1].neighbour == 0;
        if (visited.count(entry.first) != 0 || !open) {
            continue;
        }
        std::vector<Step> chain =
            follow(pieces, visited, entry.first, p.sides[0].neighbour == 0 ? 0 : 1);
        if (chain.front().entry != 0 && chain.back().entry == 1) {
            std::reverse(chain.begin(), chain.end());
            for (Step& s : chain) {
                s.entry = 1 - s.entry;
            }
        }
        chains.push_back(std::move(chain));
    }
    for (const auto& entry : pieces) {
        if (visited.count(entry.first) == 0) {
            chains.push_back(follow(pieces, visited, entry.first, 0));
        }
    }
    std::sort(chains.begin(), chains.end(),
              [](const std::vector<Step>& a, const std::vector<Step>& b) {
                  return lowestIndex(a) < lowestIndex(b);
              });
    return chains;
}

// The heights a track's joints are given, in cm, from the elevations of its
// pieces' sides: joint -1 is the track's start, joint k the end of element
// k. A joint the layout gives no elevation climbs evenly between the nearest
// that it gives, or keeps the height of the nearest at either end of the
// track. The first joint out of a plan's heights, if any, is returned.
std::optional<int> setHeights(const PieceTable& catalogue, const std::map<int, Piece>& pieces,
                              const std::vector<Step>& chain, Document& d, int track) {
    const int count = d.last(track) + 1;
    std::vector<std::pair<int, float>> known;
    std::optional<int> outside;
    for (int joint = -1; joint < count; ++joint) {
        std::optional<double> inches;
        if (joint >= 0) {
            const Step& s = chain[static_cast<std::size_t>(joint)];
            inches = pieces.at(s.index).sides[static_cast<std::size_t>(1 - s.entry)].elevation;
        }
        if (!inches && joint + 1 < count) {
            const Step& s = chain[static_cast<std::size_t>(joint + 1)];
            inches = pieces.at(s.index).sides[static_cast<std::size_t>(s.entry)].elevation;
        }
        if (!inches) {
            continue;
        }
        const double cm = *inches * cmPerInch;
        if (!heightAllowed(cm) && !outside) {
            outside = joint;
        }
        known.emplace_back(joint, std::clamp(static_cast<float>(cm), lowestHeight, highestHeight));
    }
    if (known.empty()) {
        return outside;
    }
    for (int joint = -1; joint < known.front().first; ++joint) {
        d.setHeight(track, joint, known.front().second);
    }
    for (std::size_t k = 0; k + 1 < known.size(); ++k) {
        rampHeights(catalogue, d, track, known[k].first + 1, known[k + 1].first, known[k].second,
                    known[k + 1].second);
    }
    for (int joint = known.back().first; joint < count; ++joint) {
        d.setHeight(track, joint, known.back().second);
    }
    return outside;
}

XtcImportResult Reader::read(std::string_view bytes) {
    if (!parse(bytes)) {
        return failed(problem_->line, problem_->text);
    }
    // The pieces of a loaded system.
    std::map<int, Piece> pieces;
    for (const auto& [index, o] : objects_) {
        if (o.kind != "TURNOUT") {
            note(o.line, (o.kind == "STRAIGHT" || o.kind == "CURVE" || o.kind == "BZRTRK" ||
                                  o.kind == "CORNU"
                              ? "flexible track, " + named(o)
                              : named(o)) +
                             ", left out");
            continue;
        }
        const std::vector<std::string> fields = titleFields(o.title);
        std::vector<const PieceRecord*> rows;
        if (fields.size() >= 3) {
            const std::string maker = lowered(fields[0]);
            const std::string part = lowered(fields[2]);
            for (const PieceRecord& row : catalogue_.pieceTable) {
                const SystemInfo* system = catalogue_.system(row.system);
                if (system != nullptr && lowered(system->maker) == maker &&
                    lowered(row.partNumber) == part) {
                    rows.push_back(&row);
                }
            }
        }
        if (rows.empty()) {
            note(o.line, named(o) + " is a piece of no loaded track system, left out");
            continue;
        }
        // A crossing run over again: four ends for its own path, then four
        // for each pass.
        const bool crossing =
            o.ends.size() >= 8 && o.ends.size() % 4 == 0 && o.ends.size() / 4 <= mostPasses &&
            std::any_of(rows.begin(), rows.end(),
                        [](const PieceRecord* row) { return row->shape.crossing(); });
        std::vector<Piece> passes;
        bool misshapen = false;
        for (std::size_t from = 0; from < (crossing ? o.ends.size() : 1); from += 4) {
            const auto sides = crossing ? sidesOf(o, from) : sidesOf(o);
            if (!sides) {
                passes.clear();
                break;
            }
            const bool pass = from > 0;
            const double length =
                std::hypot((*sides)[1].x - (*sides)[0].x, (*sides)[1].y - (*sides)[0].y) *
                cmPerInch;
            const double turn = turnBetween((*sides)[0].bearing + 180.0, (*sides)[1].bearing);
            if (rowFor(rows, length, turn, pass) == nullptr &&
                rowFor(rows, length, -turn, pass) == nullptr) {
                note(o.line, named(o) + " has not the shape of its part number, left out");
                passes.clear();
                misshapen = true;
                break;
            }
            passes.push_back(Piece{&o, *sides, rows, pass});
        }
        if (passes.empty() && !misshapen) {
            note(o.line,
                 named(o) + " has " + std::to_string(o.ends.size()) + " ends, a branch, left out");
        }
        for (std::size_t k = 0; k < passes.size(); ++k) {
            pieces[index + static_cast<int>(k) * passNumbers] = std::move(passes[k]);
        }
    }
    // A side joined to a crossing run over again is joined to the pass that
    // is joined back to it where they meet.
    std::map<int, std::vector<int>> passesOf;
    for (const auto& [key, p] : pieces) {
        passesOf[p.object->index].push_back(key);
    }
    std::map<std::pair<int, std::size_t>, int> joinedTo;
    for (const auto& [key, p] : pieces) {
        for (std::size_t k = 0; k < 2; ++k) {
            const Side& s = p.sides[k];
            const auto other = passesOf.find(s.neighbour);
            if (other == passesOf.end() || other->second.size() < 2) {
                continue;
            }
            int nearest = 0;
            double gap = 0.0;
            for (const int candidate : other->second) {
                for (const Side& t : pieces.at(candidate).sides) {
                    const double d = std::hypot(t.x - s.x, t.y - s.y);
                    if (t.neighbour == p.object->index && (nearest == 0 || d < gap)) {
                        nearest = candidate;
                        gap = d;
                    }
                }
            }
            joinedTo[{key, k}] = nearest;
        }
    }
    for (const auto& [side, key] : joinedTo) {
        pieces.at(side.first).sides[side.second].neighbour = key;
    }
    // A side is joined only to a piece that is joined back.
    for (auto& entry : pieces) {
        const int index = entry.first;
        for (Side& s : entry.second.sides) {
            const auto other = pieces.find(s.neighbour);
            const bool back = other != pieces.end() && other->first != index &&
                              std::any_of(other->second.sides.begin(), other->second.sides.end(),
                                          [&](const Side& t) { return t.neighbour == index; });
            if (!back) {
                s.neighbour = 0;
            }
        }
    }
    const std::vector<std::vector<Step>> chains = tracksOf(pieces);
    if (chains.empty()) {
        return failed(0, "no piece of a loaded track system");
    }

    XtcImportResult out;
    XtcImport& result = out.layout.emplace();
    Document& d = result.document;
    for (std::size_t c = 0; c < chains.size(); ++c) {
        const std::vector<Step>& chain = chains[c];
        const TrackObject& first = *pieces.at(chain.front().index).object;
        if (c >= static_cast<std::size_t>(trackCount)) {
            note(first.line, "a track of " + std::to_string(chain.size()) + " pieces from " +
                                 named(first) + ", left out: a plan holds three");
            continue;
        }
        const auto t = static_cast<std::size_t>(c);
        std::size_t count = std::min(chain.size(), static_cast<std::size_t>(maxElements));
        if (chain.size() > count) {
            note(pieces.at(chain[count].index).object->line,
                 "Track " + std::to_string(c + 1) + ": " + std::to_string(chain.size() - count) +
                     " of its " + std::to_string(chain.size()) + " pieces left out from " +
                     named(*pieces.at(chain[count].index).object) + " on: a track holds " +
                     std::to_string(maxElements));
        }
        for (std::size_t k = 0; k < count; ++k) {
            const Piece& p = pieces.at(chain[k].index);
            const Side& in = p.sides[static_cast<std::size_t>(chain[k].entry)];
            const Side& out = p.sides[static_cast<std::size_t>(1 - chain[k].entry)];
            const double length = std::hypot(out.x - in.x, out.y - in.y) * cmPerInch;
            const double turn = turnBetween(in.bearing + 180.0, out.bearing);
            const PieceRecord* row = rowFor(p.rows, length, turn, p.pass);
            if (row == nullptr) {
                // Entered at its other end, a piece sold in one hand turns the
                // other way: the track ends before it.
                const std::size_t after = chain.size() - k - 1;
                note(p.object->line,
                     named(*p.object) + " turns the other way, left out" +
                         (after == 0 ? std::string()
                                     : " with the " + std::to_string(after) + " pieces after it"));
                count = k;
                break;
            }
            d.trackCode[t][k] = row->code;
            if (k == 0) {
                const LaidElement e = layNext(row, 0, Pose{}, nullptr);
                const double half = startWidthOf(e) / 2.0;
                const double a = -normalDegrees(in.bearing + 180.0) * radiansPerDegree;
                const double cx = (in.x - originX_) * cmPerInch;
                const double cy = (in.y - originY_) * cmPerInch;
                d.startX[t] = static_cast<float>(cx - half * std::cos(a));
                d.startY[t] = static_cast<float>(cy - half * std::sin(a));
                d.startAngle[t] = normalizeAngle(static_cast<float>(a));
            }
        }
        d.trackLast[t] = static_cast<std::int16_t>(static_cast<int>(count) - 1);
        if (const std::optional<int> outside =
                setHeights(catalogue_, pieces, chain, d, static_cast<int>(c))) {
            const Step& s = chain[static_cast<std::size_t>(std::max(*outside, 0))];
            note(pieces.at(s.index).object->line, "Track " + std::to_string(c + 1) +
                                                      ": elevations beyond the heights a plan "
                                                      "allows, " +
                                                      heightRangeText() + ", kept at the nearest");
        }
    }
    for (int t = 0; t < trackCount; ++t) {
        linkCrossingPasses(catalogue_, d, t);
    }
    if (others_ > 0) {
        notes_.push_back(std::string(fileName_) + ": " + std::to_string(others_) +
                         (others_ == 1 ? " drawing, text or other object"
                                       : " drawings, texts and other objects") +
                         " besides track left out");
    }
    result.notes = std::move(notes_);
    return out;
}

} // namespace

XtcImportResult importXtc(std::string_view bytes, std::string_view fileName,
                          const PieceTable& catalogue) {
    return Reader(fileName, catalogue).read(bytes);
}

XtcImportResult readXtcFile(const std::string& path, std::string_view fileName,
                            const PieceTable& catalogue) {
    const FileBytes file = readFileBytes(path, maxXtcBytes);
    if (!file.ok()) {
        XtcImportResult r;
        r.error = "Could not open " + path + ": " + file.error;
        return r;
    }
    return importXtc(file.bytes, fileName, catalogue);
}

} // namespace pellorin
