// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/SystemFileWriter.h"

#include "numbers/NumberText.h"

#include <array>

namespace pellorin {
namespace {

// Indexed by the numeric value of PieceFigure, so the names must stand in the order of its
// enumerators, and a new enumerator needs its name at the same position. The first entry is only a
// place holder: writePiece leaves the key out for Plain.
constexpr std::array<const char*, 11> figureNames{
    "plain",       "rough_terrain", "hump_back_bridge",  "skid_chicane",
    "change_over", "chicane",       "chicane_extension", "lap_counter",
    "rev_start",   "conversion",    "lane_changer"};

// A TOML basic string.
std::string quoted(const std::string& s) {
    // Quotes and backslashes get a backslash in front, as either would otherwise end the string or
    // start an escape: a"b\c comes out as "a\"b\\c".
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::string number(double v) {
    return plainDecimal(v);
}

// Turns one definition into TOML text by appending lines to a single buffer, table after table.
// The write functions each open their own header and then add its keys; the small helpers decide
// whether a key appears at all and in which form. File name and line numbers in the definition are
// not written.
class Writer {
public:
    explicit Writer(const SystemDefinition& d) : d_(d) {}

    std::string run() {
        // Has to come before the first header, because in TOML a key belongs to the last header
        // above it.
        line("format = 1");
        line("");
        writeSystem();
        writeSupports();
        writePanel();
        for (const StockBoxInfo& b : d_.info.stockBoxes) {
            line("");
            line("[[loose_track]]");
            line("id = " + quoted(b.id));
            optional("name", b.name);
            optional("title", b.title);
        }
        if (!d_.families.empty()) {
            line("");
            line("[families]");
            for (const CurveFamily& f : d_.families) {
                // The name is quoted because it is the key here: a dot or a space in it would
                // otherwise split or break the key.
                std::string t = quoted(f.name) + " = { ";
                // Stays empty unless an inner radius was written, so a family with only an outer
                // radius gets no leading comma.
                std::string sep;
                if (f.innerRadius.given) {
                    t += "inner_radius = " + figure(f.innerRadius);
                    sep = ", ";
                }
                if (f.outerRadius.given) {
                    t += sep + "outer_radius = " + figure(f.outerRadius);
                }
                line(t + " }");
            }
        }
        for (const PieceEntry& p : d_.pieces) {
            writePiece(p);
        }
        return out_;
    }

private:
    void line(const std::string& s) { out_ += s + "\n"; }
    // An empty text leaves the key out. Keys that must appear even when empty, such as an id, go
    // through line() instead.
    void optional(const char* key, const std::string& value) {
        if (!value.empty()) {
            line(std::string(key) + " = " + quoted(value));
        }
    }
    // The given flag decides, not the value, so a figure given as 0 is still written.
    void figureLine(const char* key, const FileFigure& f) {
        if (f.given) {
            line(std::string(key) + " = " + figure(f));
        }
    }

    std::string figure(const FileFigure& f) const {
        // A bare number stands for the status and source that writeSystem puts in [system]. If
        // either one differs, both are spelled out with the value.
        if (f.note == d_.defaults) {
            return number(f.value);
        }
        return "{ value = " + number(f.value) +
               ", status = " + quoted(std::string(figureStatusName(f.note.status))) +
               ", source = " + quoted(f.note.source) + " }";
    }

    void writeSystem() {
        const SystemInfo& s = d_.info;
        line("[system]");
        line("name = " + quoted(s.name));
        optional("maker", s.maker);
        optional("scale", s.scale);
        line("order = " + std::to_string(s.order));
        if (s.core) {
            line("core = true");
        }
        optional("variant_of", d_.variantOf);
        figureLine("track_width", d_.trackWidth);
        // Both lanes share one array, left first, so it is written only when both are given.
        if (d_.laneLeft.given && d_.laneRight.given) {
            line("lanes = [" + number(d_.laneLeft.value) + ", " + number(d_.laneRight.value) + "]");
        }
        figureLine("chicane_lane_inset", d_.chicaneLaneInset);
        figureLine("clearance", d_.clearance);
        figureLine("gradient_limit", d_.gradientLimit);
        // Written in every file, since the bare numbers from figure() lean on it.
        line("status = " + quoted(std::string(figureStatusName(d_.defaults.status))));
        optional("source", d_.defaults.source);
    }

    void writeSupports() {
        // The flag decides, not the texts: a table that was given with empty texts keeps its
        // header and its description.
        if (!d_.supportsGiven) {
            return;
        }
        const SupportInfo& s = d_.info.supports;
        line("");
        line("[supports]");
        figureLine("per_joint", d_.supportsPerJoint);
        optional("part_number", s.partNumber);
        line("description = " + quoted(s.description));
    }

    void writePanel() {
        const PanelInfo& p = d_.info.panel;
        if (p.title.empty() && p.colour.empty() && p.frames.empty()) {
            return;
        }
        line("");
        line("[panel]");
        optional("title", p.title);
        optional("colour", p.colour);
        // The frames come after title and colour, because the first [[panel.frame]] header ends
        // the [panel] table.
        for (const PanelFrame& f : p.frames) {
            line("");
            line("[[panel.frame]]");
            line("id = " + quoted(f.id));
            optional("name", f.name);
            optional("title", f.title);
            line("row = " + std::to_string(f.row));
            line("rows = " + std::to_string(f.rows));
            line("button_width = " + std::to_string(f.buttonWidth));
            line("button_height = " + std::to_string(f.buttonHeight));
            line("column_step = " + std::to_string(f.columnStep));
            line("row_step = " + std::to_string(f.rowStep));
            // A negative width means none was set; 0 counts as set and is written.
            if (f.width >= 0) {
                line("width = " + std::to_string(f.width));
            }
            std::string columns = "columns = [";
            for (std::size_t i = 0; i < f.columns.size(); ++i) {
                const PanelColumn& c = f.columns[i];
                columns += i == 0 ? "" : ", ";
                // A column with neither place nor width shrinks to its label. With left -1 and
                // width 900 it becomes { label = "A", width = 900 }.
                if (c.left < 0 && c.width < 0) {
                    columns += quoted(c.label);
                } else {
                    columns += "{ label = " + quoted(c.label) +
                               (c.left >= 0 ? ", left = " + std::to_string(c.left) : "") +
                               (c.width >= 0 ? ", width = " + std::to_string(c.width) : "") + " }";
                }
            }
            line(columns + "]");
        }
    }

    static std::string handTexts(const HandTexts& h) {
        // Without perHand the right text is ignored, as in HandTexts::of.
        if (!h.perHand) {
            return quoted(h.left);
        }
        return "{ L = " + quoted(h.left) + ", R = " + quoted(h.right) + " }";
    }

    static std::string place(const ButtonPlace& b) {
        std::string t = "{ frame = " + quoted(b.frame) + ", column = " + std::to_string(b.column) +
                        ", row = " + std::to_string(b.row);
        if (b.left >= 0) {
            t += ", left = " + std::to_string(b.left);
        }
        return t + " }";
    }

    void ordered(const char* key, const char* textKey, const OrderedText& o) {
        // Only -1 means not listed. Another negative order still writes the entry, but without its
        // order: 3 gives { order = 3, text = "..." }, -2 gives { text = "..." }.
        if (o.order == -1) {
            return;
        }
        line(std::string(key) + " = { " +
             (o.order >= 0 ? "order = " + std::to_string(o.order) + ", " : "") + textKey + " = " +
             quoted(o.text) + " }");
    }

    void writePiece(const PieceEntry& p) {
        line("");
        line("[[piece]]");
        line("code = " + quoted(p.code));
        optional("part_number", p.partNumber);
        if (!p.hands.empty()) {
            std::string hands = "hands = [";
            for (std::size_t i = 0; i < p.hands.size(); ++i) {
                hands += std::string(i == 0 ? "" : ", ") +
                         (p.hands[i] == Hand::Left ? "\"L\"" : "\"R\"");
            }
            line(hands + "]");
        }
        figureLine("length", p.length);
        optional("family", p.family);
        figureLine("inner_radius", p.innerRadius);
        figureLine("outer_radius", p.outerRadius);
        figureLine("sweep", p.sweep);
        figureLine("drawn_sweep", p.drawnSweep);
        figureLine("lane_length", p.laneLength);
        figureLine("crossing_angle", p.crossingAngle);
        figureLine("crossing_length", p.crossingLength);
        optional("replaces", p.replaces);
        // Plain is the default of PieceEntry, so it is expressed by leaving the key out. The flags
        // below likewise appear only when true.
        if (p.figure != PieceFigure::Plain) {
            line(std::string("figure = \"") + figureNames[static_cast<std::size_t>(p.figure)] +
                 "\"");
        }
        if (p.changeOver) {
            line("change_over = true");
        }
        if (p.laneChanger) {
            line("lane_changer = true");
        }
        if (p.leavesLanesNarrowed) {
            line("leaves_lanes_narrowed = true");
        }
        optional("converter_to", p.converterTo);
        // An empty left text alone is not enough to skip the key: with perHand set, the right hand
        // may still have one.
        if (!p.shortName.left.empty() || p.shortName.perHand) {
            line("short_name = " + handTexts(p.shortName));
        }
        if (!p.description.left.empty() || p.description.perHand) {
            line("description = " + handTexts(p.description));
        }
        // The short form without a hand letter is for a piece with no hands and only the first
        // place. A curve with just a left button still gets { L = ... }, so its hand is not lost.
        if (p.button[0].given && !p.button[1].given && p.hands.empty()) {
            line("button = " + place(p.button[0]));
        } else if (p.button[0].given || p.button[1].given) {
            std::string b = "button = { ";
            if (p.button[0].given) {
                b += "L = " + place(p.button[0]);
            }
            if (p.button[1].given) {
                b += std::string(p.button[0].given ? ", " : "") + "R = " + place(p.button[1]);
            }
            line(b + " }");
        }
        // Follows the same order rule as ordered(), but is written out here because it also
        // carries the box id.
        if (p.stock.order != -1) {
            line("loose_track = { box = " + quoted(p.stockBox) +
                 (p.stock.order >= 0 ? ", order = " + std::to_string(p.stock.order) : "") +
                 ", text = " + quoted(p.stock.text) + " }");
        }
        ordered("modify", "entry", p.modify);
        ordered("detail", "text", p.detail);
        ordered("unused_specials", "text", p.unusedSpecials);
    }

    // Held by reference, so the definition must outlive the Writer.
    const SystemDefinition& d_;
    // run() never clears this, so a Writer is good for one call.
    std::string out_;
};

} // namespace

std::string systemFileText(const SystemDefinition& system) {
    return Writer(system).run();
}

} // namespace pellorin
