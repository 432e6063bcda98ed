// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/DxfDrawing.h"

#include "drawing/RecordingSurface.h"
#include "exchange/PieceLines.h"
#include "layout/TrackLaying.h"
#include "numbers/NumberText.h"
#include "view/GridAndRoom.h"

#include <cmath>
#include <dxflib/dl_dxf.h>
#include <numbers>

namespace pellorin {
namespace {

// Turns a plan into the text of a DXF drawing, held in memory until it is returned. dxfDrawing
// writes header, tables and entities strictly in that order, since entities refer by name to the
// layers, line type and text style the tables define. dxflib composes the records and TextWriter
// catches the group codes and values it emits. Plan coordinates are in centimetres and are scaled
// to millimetres only at the point where an entity is written.
constexpr double mmPerCm = 10.0;
constexpr double degrees = 180.0 / std::numbers::pi;
// AutoCAD's colour numbers.
constexpr int white = 7;
constexpr int red = 1;
constexpr int blue = 5;
// As an entity's colour this means the colour of its layer, so recolouring the layer in a CAD
// program recolours the entity too.
constexpr int byLayer = 256;
constexpr double labelHeight = 30.0; // mm
// The track layers' colours: green, cyan and magenta.
constexpr std::array<int, trackCount> trackColours{3, 4, 6};

// dxflib's ASCII writer, writing into memory: the file is then replaced as
// a whole, like every file the program writes. The numbers are written in
// the program's own form, whatever the locale.
class TextWriter : public DL_WriterA {
public:
    explicit TextWriter(DL_Codes::version version) : DL_WriterA("", version) {}

    // Tiny values become a plain 0, so that rounding residue such as -1e-12 from a rotation leaves
    // neither a long decimal nor a minus sign.
    void dxfReal(int gc, double value) const override {
        code(gc);
        text_ += plainDecimal(std::abs(value) < 1e-9 ? 0.0 : value);
        text_ += '\n';
    }
    void dxfInt(int gc, int value) const override {
        code(gc);
        text_ += std::to_string(value);
        text_ += '\n';
    }
    void dxfHex(int gc, int value) const override {
        static const char digits[] = "0123456789ABCDEF";
        std::string hex;
        auto v = static_cast<unsigned int>(value);
        // Digits are found lowest first and put in front: 26 gives A, then 1, so "1A". The loop
        // runs at least once, so 0 is written as "0" and not as an empty value.
        do {
            hex.insert(hex.begin(), digits[v % 16]);
            v /= 16;
        } while (v != 0);
        dxfString(gc, hex);
    }
    void dxfString(int gc, const char* value) const override {
        code(gc);
        text_ += value;
        text_ += '\n';
    }
    void dxfString(int gc, const std::string& value) const override {
        dxfString(gc, value.c_str());
    }

    // Moves the text out, so it is to be called once, after the last record.
    std::string take() { return std::move(text_); }

private:
    // Group codes stand right-aligned in three columns, as AutoCAD writes them.
    void code(int gc) const {
        // Code 9 becomes "  9" and 70 becomes " 70". The size test keeps the unsigned subtraction
        // from wrapping for codes of four digits.
        const std::string digits = std::to_string(gc);
        text_ += std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits + '\n';
    }

    // Mutable because the library's writing functions are const, yet here they append.
    mutable std::string text_;
};

// Keeps the library object and the writer together, both set to the same version: dxflib looks at
// it to decide which fields a record gets, so the two must agree.
struct Sheet {
    DL_Dxf dxf;
    TextWriter writer{DL_Codes::AC1009};

    Sheet() {
        // The library learns the version to write only from out(), which also
        // opens a file: given no name, it opens none.
        delete dxf.out("", DL_Codes::AC1009);
    }

    void line(double x1, double y1, double x2, double y2, const std::string& layer, int colour) {
        dxf.writeLine(writer,
                      DL_LineData(x1 * mmPerCm, y1 * mmPerCm, 0.0, x2 * mmPerCm, y2 * mmPerCm, 0.0),
                      DL_Attributes(layer, colour, -1, "BYLAYER", 1.0));
    }
};

// A segment of a piece, placed on the plan: DXF arcs run counter-clockwise.
void drawSegment(Sheet& sheet, const PieceFrame& f, const PieceSegment& s,
                 const std::string& layer, int colour) {
    if (!s.arc) {
        double x1 = 0.0;
        double y1 = 0.0;
        double x2 = 0.0;
        double y2 = 0.0;
        f.place(s.x1, s.y1, x1, y1);
        f.place(s.x2, s.y2, x2, y2);
        sheet.line(x1, y1, x2, y2, layer, colour);
        return;
    }
    double cx = 0.0;
    double cy = 0.0;
    f.place(s.cx, s.cy, cx, cy);
    const DL_Attributes a(layer, colour, -1, "BYLAYER", 1.0);
    // A full turn needs its own entity: as an arc its start and end would reduce to the same
    // angle.
    if (std::abs(s.sweep) >= 2.0 * std::numbers::pi - 1e-9) {
        sheet.dxf.writeCircle(sheet.writer,
                              DL_CircleData(cx * mmPerCm, cy * mmPerCm, 0.0, s.r * mmPerCm), a);
        return;
    }
    // The piece's rotation on the plan, added to the segment's own angles. The radius is not
    // passed through the frame.
    const double turn = std::atan2(f.sine, f.cosine);
    // A clockwise segment is written from its far end. From 90 degrees with a sweep of -30 it
    // becomes 60 to 90, the same curve run counter-clockwise.
    const double from = s.sweep >= 0.0 ? s.from : s.from + s.sweep;
    const double start = (from + turn) * degrees;
    const double end = start + std::abs(s.sweep) * degrees;
    // Brings an angle into 0 to 360. fmod keeps the sign, hence the correction: -30 becomes 330,
    // and 390 becomes 30.
    const auto normal = [](double d) {
        d = std::fmod(d, 360.0);
        return d < 0.0 ? d + 360.0 : d;
    };
    sheet.dxf.writeArc(sheet.writer,
                       DL_ArcData(cx * mmPerCm, cy * mmPerCm, 0.0, s.r * mmPerCm, normal(start),
                                  normal(end)),
                       a);
}

} // namespace

// Used for the layer table and for the entities alike, which keeps the names matching. Tracks
// count from 0 inside the program and from 1 in the file, so track 0 is TRACK_1.
std::string dxfTrackLayer(int track) {
    return "TRACK_" + std::to_string(track + 1);
}

std::string dxfDrawing(const State& state) {
    Sheet sheet;
    DL_Dxf& dxf = sheet.dxf;
    TextWriter& w = sheet.writer;

    dxf.writeHeader(w);
    // Millimetres, for the programs that read the unit from the file.
    w.dxfString(9, "$INSUNITS");
    // writeHeader leaves its section open, so these variables still belong to the header until
    // sectionEnd closes it.
    w.dxfInt(70, 4);
    w.dxfString(9, "$MEASUREMENT");
    w.dxfInt(70, 1);
    w.sectionEnd();

    w.sectionTables();
    dxf.writeVPort(w);
    w.tableLinetypes(1);
    dxf.writeLinetype(w, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    w.tableEnd();
    // The tracks' layers plus three more: "0", the room and the labels. A layer added below must
    // be counted here.
    w.tableLayers(trackCount + 3);
    dxf.writeLayer(w, DL_LayerData("0", 0), DL_Attributes("", white, -1, "CONTINUOUS", 1.0));
    for (int t = 0; t < trackCount; ++t) {
        dxf.writeLayer(w, DL_LayerData(dxfTrackLayer(t), 0),
                       DL_Attributes("", trackColours[static_cast<std::size_t>(t)], -1,
                                     "CONTINUOUS", 1.0));
    }
    dxf.writeLayer(w, DL_LayerData(dxfRoomLayer, 0),
                   DL_Attributes("", red, -1, "CONTINUOUS", 1.0));
    dxf.writeLayer(w, DL_LayerData(dxfLabelLayer, 0),
                   DL_Attributes("", white, -1, "CONTINUOUS", 1.0));
    w.tableEnd();
    w.tableStyle(1);
    dxf.writeStyle(w, DL_StyleData("STANDARD", 0, 0.0, 1.0, 0.0, 0, labelHeight, "txt", ""));
    w.tableEnd();
    dxf.writeView(w);
    dxf.writeUcs(w);
    w.tableAppid(1);
    dxf.writeAppid(w, "ACAD");
    w.tableEnd();
    w.sectionEnd();

    w.sectionEntities();
    for (int t = 0; t < trackCount; ++t) {
        const std::string layer = dxfTrackLayer(t);
        for (const LaidElement& e : layTrack(state.catalogue, state.document, t).elements) {
            // Elements that could not be laid have no place on the plan and are left out, but the
            // others keep their own index as label.
            if (!e.laid()) {
                continue;
            }
            const PieceFrame f = frameOf(e);
            const PieceLines lines = pieceLines(e);
            for (const PieceSegment& s : lines.marks) {
                drawSegment(sheet, f, s, layer, byLayer);
            }
            for (const auto& lane : lines.lanes) {
                for (const PieceSegment& s : lane) {
                    // Lanes share the track's layer but carry a fixed colour, so they stand out
                    // from the marks and do not follow the layer's colour.
                    drawSegment(sheet, f, s, layer, blue);
                }
            }
            // The number at its anchor, its top-left corner there as on the plan.
            const double x = e.labelX * mmPerCm;
            const double y = e.labelY * mmPerCm;
            // The point is given twice because DXF places text that is not aligned left on the
            // baseline by its second, alignment point. Here 0 and 3 mean left and top.
            dxf.writeText(w,
                          DL_TextData(x, y, 0.0, x, y, 0.0, labelHeight, 1.0, 0, 0, 3,
                                      std::to_string(e.index), "STANDARD", 0.0),
                          DL_Attributes(dxfLabelLayer, byLayer, -1, "BYLAYER", 1.0));
        }
    }
    // The room is drawn by the plan's own routine into a recorder and its lines are replayed as
    // entities, so both show the same lines. Other recorded operations are passed over.
    RecordingSurface room;
    draw_Room(state.document.room, room);
    for (const SurfaceOp& op : room.ops()) {
        if (op.kind == SurfaceOp::Kind::Line) {
            sheet.line(op.x1, op.y1, op.x2, op.y2, dxfRoomLayer, byLayer);
        }
    }
    w.sectionEnd();
    // The end mark must be the last record, and the text is taken only after it.
    w.dxfEOF();
    return w.take();
}

} // namespace pellorin
