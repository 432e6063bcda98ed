// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/XtcLayout.h"

#include "drawing/RecordingSurface.h"
#include "exchange/PieceLines.h"
#include "layout/TrackLaying.h"
#include "numbers/NumberText.h"
#include "view/GridAndRoom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

namespace pellorin {
namespace {

constexpr double cmPerInch = 2.54;
constexpr double degrees = 180.0 / std::numbers::pi;
constexpr int roomLayer = trackCount;
constexpr int roomColour = 0x800000; // XTrackCAD writes colours as 0xRRGGBB
// Sectional pieces shown, without sleepers; a bridge says so too.
constexpr int pieceBits = 6;
constexpr int bridgeBit = 8;
// An end's elevation as XTrackCAD keeps one set by hand, its label shown
// where the joint is raised.
constexpr int definedElevation = 1;
constexpr int shownElevation = 8;

// The scales XTrackCAD knows that a slot-car system may be sold in, by ratio.
struct KnownScale {
    const char* name;
    double ratio;
};
constexpr std::array<KnownScale, 8> knownScales{{{"1/32", 32.0},
                                                 {"G", 22.5},
                                                 {"O(Fine)", 43.5},
                                                 {"O", 48.0},
                                                 {"S", 64.0},
                                                 {"OO", 76.2},
                                                 {"HO", 87.1},
                                                 {"N", 160.0}}};

// Text as XTrackCAD's quoted fields take it: one line, tabs kept for the
// separators only, quotes doubled.
std::string quotable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '"') {
            out += "\"\"";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// A length or coordinate in inches, as XTrackCAD writes them.
std::string inches(double cm) {
    const double value = cm / cmPerInch;
    return fixedDecimals(std::abs(value) < 5e-7 ? 0.0 : value, 6);
}

std::string angleText(double bearing) {
    double b = std::fmod(bearing, 360.0);
    if (b < 0.0) {
        b += 360.0;
    }
    if (b >= 359.9999995) {
        b = 0.0;
    }
    return fixedDecimals(b, 6);
}

// The bearing (degrees clockwise from +y) of a direction at a math angle.
double bearingOf(double radians) {
    return 90.0 - radians * degrees;
}

struct Bounds {
    double left = std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double top = -std::numeric_limits<double>::infinity();

    void add(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    bool empty() const { return left > right; }
};

// One exported piece: where it lies and what it shows.
struct Placed {
    const LaidElement* element = nullptr;
    PieceFrame frame;
    PieceLines lines;
    int index = 0; // XTrackCAD's, from 1
    int layer = 0;
    // The neighbour at each of the four ends (start left, far left, start
    // right, far right), 0 for an open end.
    int before = 0;
    int after = 0;
    // The second passes over a crossing: in the block of the crossing, with
    // the crossing's number.
    std::vector<const Placed*> passes;
    bool merged = false; // a pass written in its crossing's block
};

// A second pass over a crossing: the lanes of the crossing's second path in
// the pass's own frame.
PieceLines passLines(const LaidElement& e) {
    const PieceShape& s = e.shape();
    const double half = s.trackWidth / 2.0;
    PieceLines lines;
    for (std::size_t lane = 0; lane < 2; ++lane) {
        const double across = lane == 0 ? s.laneInset : s.trackWidth - s.laneInset;
        PieceSegment slot;
        slot.x1 = 0.0;
        slot.x2 = s.length;
        slot.y1 = slot.y2 = half - across;
        lines.lanes[lane] = {slot};
        lines.startAcross[lane] = across;
        lines.endAcross[lane] = across;
    }
    return lines;
}

// A segment of one frame's drawing in another's.
PieceSegment moved(PieceSegment s, const PieceFrame& from, const PieceFrame& to) {
    const auto into = [&](double u, double v, double& x, double& y) {
        double px = 0.0;
        double py = 0.0;
        from.place(u, v, px, py);
        px -= to.x;
        py -= to.y;
        x = px * to.cosine + py * to.sine;
        y = -px * to.sine + py * to.cosine;
    };
    into(s.x1, s.y1, s.x1, s.y1);
    into(s.x2, s.y2, s.x2, s.y2);
    into(s.cx, s.cy, s.cx, s.cy);
    s.from += std::atan2(from.sine, from.cosine) - std::atan2(to.sine, to.cosine);
    return s;
}

void addBounds(const Placed& p, Bounds& b) {
    const auto add = [&](const PieceSegment& s) {
        double x = 0.0;
        double y = 0.0;
        if (s.arc) {
            // The box of the arc's circle: a little more than the arc.
            p.frame.place(s.cx, s.cy, x, y);
            b.add(x - s.r, y - s.r);
            b.add(x + s.r, y + s.r);
            return;
        }
        p.frame.place(s.x1, s.y1, x, y);
        b.add(x, y);
        p.frame.place(s.x2, s.y2, x, y);
        b.add(x, y);
    };
    for (const PieceSegment& s : p.lines.marks) {
        add(s);
    }
    for (const auto& lane : p.lines.lanes) {
        for (const PieceSegment& s : lane) {
            add(s);
        }
    }
}

class Writer {
public:
    explicit Writer(double originX, double originY) : originX_(originX), originY_(originY) {}

    void line(const std::string& text) {
        out_ += text;
        out_ += '\n';
    }
    // A plan point in layout inches.
    std::string point(double x, double y) const {
        return inches(x + originX_ * cmPerInch) + ' ' + inches(y + originY_ * cmPerInch);
    }
    std::string& text() { return out_; }

private:
    double originX_;
    double originY_;
    std::string out_;
};

// A segment in the piece's own frame: S and C for a lane, L and A for a mark.
std::string segmentLine(const PieceSegment& s, bool lane) {
    if (!s.arc) {
        return std::string(lane ? "\tS" : "\tL") + " 0 0.000000 " + inches(s.x1) + ' ' +
               inches(s.y1) + ' ' + inches(s.x2) + ' ' + inches(s.y2);
    }
    // XTrackCAD's arcs run clockwise from their first angle; a lane that
    // runs the other way has a negative radius.
    const double first = bearingOf(s.from);
    const double second = bearingOf(s.from + s.sweep);
    const bool clockwise = s.sweep < 0.0;
    const double start = clockwise ? first : second;
    const double swept = std::abs(s.sweep) * degrees;
    const double radius = lane && !clockwise ? -s.r : s.r;
    return std::string(lane ? "\tC" : "\tA") + " 0 0.000000 " + inches(radius) + ' ' +
           inches(s.cx) + ' ' + inches(s.cy) + ' ' + angleText(start) + ' ' +
           fixedDecimals(swept, 6);
}

std::string titleOf(const PieceTable& catalogue, const PieceRecord& row) {
    const SystemInfo* system = catalogue.system(row.system);
    const std::string maker = system != nullptr ? system->maker : std::string();
    const std::string part = row.partNumber.empty() ? row.code : row.partNumber;
    return quotable(maker) + '\t' + quotable(row.description) + '\t' + quotable(part);
}

std::string scaleOf(const PieceTable& catalogue, const PieceRecord& row) {
    const SystemInfo* system = catalogue.system(row.system);
    return xtcScaleName(system != nullptr ? system->scale : std::string());
}

// The elevation after an end's place and direction: none on a flat plan.
std::string elevation(bool heights, float height) {
    if (!heights) {
        return {};
    }
    const int option = definedElevation + (height > 0.0F ? shownElevation : 0);
    return ' ' + std::to_string(option) + " 0.000000 0.000000 " + inches(height);
}

void writePiece(Writer& w, const PieceTable& catalogue, const Placed& p, bool heights) {
    const LaidElement& e = *p.element;
    const PieceRecord& row = *e.row;
    const bool bridge = row.shape.figure == PieceFigure::HumpBackBridge;
    const double frameBearing = bearingOf(std::atan2(p.frame.sine, p.frame.cosine));
    // Turned clockwise by its angle, the frame's +x (bearing 90) points along
    // the travel.
    w.line("TURNOUT " + std::to_string(p.index) + ' ' + std::to_string(p.layer) + " 0 0 0 " +
           scaleOf(catalogue, row) + ' ' + std::to_string(pieceBits + (bridge ? bridgeBit : 0)) +
           ' ' + w.point(p.frame.x, p.frame.y) + " 0 " + angleText(frameBearing - 90.0) + " \"" +
           titleOf(catalogue, row) + '"');
    // The ends at the lane slots, where the poses of the walk put them: out
    // of the piece backwards at the start, along the travel at the far
    // edge; left before right on either edge. A crossing run over again has
    // the four ends of each pass after its own.
    std::vector<const Placed*> runs{&p};
    runs.insert(runs.end(), p.passes.begin(), p.passes.end());
    for (const Placed* run : runs) {
        const LaidElement& r = *run->element;
        const double startOut = bearingOf(r.start.angle + std::numbers::pi / 2.0) + 180.0;
        const double farOut = bearingOf(r.end.angle + std::numbers::pi / 2.0);
        std::array<double, 2> starts = run->lines.startAcross;
        std::array<double, 2> fars = run->lines.endAcross;
        std::sort(starts.begin(), starts.end());
        std::sort(fars.begin(), fars.end());
        const auto end = [&](const Pose& pose, double across, int neighbour, double out,
                             float height) {
            const double x = pose.x + across * std::cos(static_cast<double>(pose.angle));
            const double y = pose.y + across * std::sin(static_cast<double>(pose.angle));
            w.line(
                (neighbour > 0 ? "\tT " + std::to_string(neighbour) + ' ' : std::string("\tE ")) +
                w.point(x, y) + ' ' + angleText(out) + elevation(heights, height));
        };
        for (std::size_t lane = 0; lane < 2; ++lane) {
            end(r.start, starts[lane], run->before, startOut, r.startHeight);
            end(r.end, fars[lane], run->after, farOut, r.endHeight);
        }
    }
    w.line("\tD 0.000000 0.000000");
    // One path through both lanes, as XTrackCAD's own slot-car pieces have
    // it, and through those of each further pass.
    std::vector<std::vector<PieceSegment>> lanes;
    for (const Placed* run : runs) {
        for (const auto& lane : run->lines.lanes) {
            lanes.emplace_back();
            for (const PieceSegment& s : lane) {
                lanes.back().push_back(run == &p ? s : moved(s, run->frame, p.frame));
            }
        }
    }
    std::string path = "\tP \"Normal\"";
    int segment = 0;
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        if (lane > 0) {
            path += " 0";
        }
        for (std::size_t k = 0; k < lanes[lane].size(); ++k) {
            path += ' ' + std::to_string(++segment);
        }
    }
    w.line(path);
    for (const auto& lane : lanes) {
        for (const PieceSegment& s : lane) {
            w.line(segmentLine(s, true));
        }
    }
    for (const PieceSegment& s : p.lines.marks) {
        w.line(segmentLine(s, false));
    }
    w.line("\tEND");
}

} // namespace

std::string xtcScaleName(const std::string& scale) {
    const auto colon = scale.find(':');
    const std::optional<double> ratio =
        colon == std::string::npos
            ? std::nullopt
            : strictNumber(std::string_view(scale).substr(
                  colon + 1, scale.find(',') == std::string::npos ? std::string::npos
                                                                  : scale.find(',') - colon - 1));
    const double wanted = ratio.value_or(32.0);
    const KnownScale* best = &knownScales.front();
    for (const KnownScale& k : knownScales) {
        if (std::abs(std::log(k.ratio / wanted)) < std::abs(std::log(best->ratio / wanted))) {
            best = &k;
        }
    }
    return best->name;
}

std::string xtcLayout(const State& state) {
    const PieceTable& catalogue = state.catalogue;
    std::array<LaidTrack, trackCount> tracks;
    std::vector<Placed> pieces;
    std::array<std::size_t, trackCount + 1> firstOf{};
    // The crossings run over again, by their marks.
    std::map<int, std::size_t> crossings;
    int next = 1;
    for (int t = 0; t < trackCount; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        tracks[ti] = layTrack(catalogue, state.document, t);
        firstOf[ti] = pieces.size();
        for (const LaidElement& e : tracks[ti].elements) {
            if (!e.laid()) {
                continue;
            }
            Placed p;
            p.element = &e;
            p.frame = frameOf(e);
            p.lines = e.pass ? passLines(e) : pieceLines(e);
            p.index = e.pass ? 0 : next++;
            p.layer = t;
            if (const int mark = state.document.link(t, e.index); mark > 0 && !e.pass) {
                crossings[mark] = pieces.size();
            }
            pieces.push_back(std::move(p));
        }
    }
    firstOf[trackCount] = pieces.size();
    // A pass takes the number of the crossing it runs over.
    for (Placed& p : pieces) {
        if (p.element->pass) {
            const auto crossing = crossings.find(-state.document.link(p.layer, p.element->index));
            if (crossing == crossings.end()) {
                p.index = next++;
                continue;
            }
            p.index = pieces[crossing->second].index;
            p.merged = true;
            pieces[crossing->second].passes.push_back(&p);
        }
    }
    for (int t = 0; t < trackCount; ++t) {
        const std::size_t first = firstOf[static_cast<std::size_t>(t)];
        const std::size_t last = firstOf[static_cast<std::size_t>(t) + 1];
        // Joined where the closure rule says the ends meet: one piece to the
        // next, and the last to the first on a closed track.
        for (std::size_t k = first; k + 1 < last; ++k) {
            pieces[k + 1].before = pieces[k].index;
            pieces[k].after = pieces[k + 1].index;
        }
        if (last - first >= 2 && tracks[static_cast<std::size_t>(t)].closedLoop()) {
            pieces[first].before = pieces[last - 1].index;
            pieces[last - 1].after = pieces[first].index;
        }
    }

    RecordingSurface room;
    draw_Room(state.document.room, room);
    Bounds bounds;
    for (const Placed& p : pieces) {
        addBounds(p, bounds);
    }
    for (const SurfaceOp& op : room.ops()) {
        if (op.kind == SurfaceOp::Kind::Line) {
            bounds.add(op.x1, op.y1);
            bounds.add(op.x2, op.y2);
        }
    }
    if (bounds.empty()) {
        bounds.add(0.0, 0.0);
    }
    // The plan moved by whole inches so that it starts an inch inside the room.
    const double originX = 1.0 - std::floor(bounds.left / cmPerInch);
    const double originY = 1.0 - std::floor(bounds.bottom / cmPerInch);
    const double width = std::ceil(bounds.right / cmPerInch + originX) + 1.0;
    const double height = std::ceil(bounds.top / cmPerInch + originY) + 1.0;

    // The layout's scale: that of most pieces.
    std::map<std::string, int> scales;
    for (const Placed& p : pieces) {
        scales[scaleOf(catalogue, *p.element->row)] += p.merged ? 0 : 1;
    }
    std::string scale = "1/32";
    int most = 0;
    for (const auto& [name, count] : scales) {
        if (count > most) {
            scale = name;
            most = count;
        }
    }

    Writer w(originX, originY);
    w.line(std::string(xtcOriginComment) + ' ' + fixedDecimals(originX, 0) + ' ' +
           fixedDecimals(originY, 0));
    w.line("VERSION 10 3.0.0");
    w.line("TITLE1 " + quotable(state.session.fileTitle()));
    w.line("TITLE2 ");
    w.line("ROOMSIZE " + fixedDecimals(width, 6) + " x " + fixedDecimals(height, 6));
    w.line("SCALE " + scale);
    for (int t = 0; t < trackCount; ++t) {
        w.line("LAYERS " + std::to_string(t) + " 1 0 1 0 0 0 0 0 \"Track " + std::to_string(t + 1) +
               '"');
    }
    w.line("LAYERS " + std::to_string(roomLayer) + " 1 0 1 " + std::to_string(roomColour) +
           " 0 0 0 0 \"Room\"");
    w.line("LAYERS CURRENT 0");
    const bool heights = state.document.hasHeights();
    for (const Placed& p : pieces) {
        if (!p.merged) {
            writePiece(w, catalogue, p, heights);
        }
    }
    for (const SurfaceOp& op : room.ops()) {
        if (op.kind != SurfaceOp::Kind::Line) {
            continue;
        }
        w.line("DRAW " + std::to_string(next++) + ' ' + std::to_string(roomLayer) +
               " 0 0 0 0.000000 0.000000 0 0.000000");
        w.line("\tL " + std::to_string(roomColour) + " 0.000000 " + w.point(op.x1, op.y1) + ' ' +
               w.point(op.x2, op.y2));
        w.line("\tEND");
    }
    w.line("END");
    return std::move(w.text());
}

} // namespace pellorin
