/*
 * Turns the TOML text of a track system into a SystemDefinition and a list of problems that say
 * where in the text they lie. readSystemFile checks the size, parses the text and hands the tree
 * to a Reader, which walks it table by table and checks types, lengths and ranges as it copies the
 * values. The system table has to be read before families and pieces, because its default status
 * and source and its being a variant or not decide how those are read. Names that point from one
 * entry to another are checked last, once all entries are in. The definition is handed over only
 * when no fatal problem was recorded.
 */
#include "catalogue/SystemFile.h"

#include "numbers/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <toml++/toml.h>
#include <utility>

namespace pellorin {
namespace {

// These limits count bytes, not letters: a letter outside ASCII takes two or more bytes in UTF-8.
constexpr std::size_t maxText = 200;
constexpr std::size_t maxCode = 40;
constexpr double maxLength = 1000.0; // cm: no piece is ten metres long
constexpr double maxOrder = 1000000.0;

// The names a file may give as "figure"; a crossing has none here, so a file cannot ask for one.
// The count must match the rows: a spare slot would have an empty name and so match an empty text.
constexpr std::array<std::pair<std::string_view, PieceFigure>, 11> figureNames{{
    {"plain", PieceFigure::Plain},
    {"rough_terrain", PieceFigure::RoughTerrain},
    {"hump_back_bridge", PieceFigure::HumpBackBridge},
    {"skid_chicane", PieceFigure::SkidChicane},
    {"change_over", PieceFigure::ChangeOver},
    {"chicane", PieceFigure::Chicane},
    {"chicane_extension", PieceFigure::ChicaneExtension},
    {"lap_counter", PieceFigure::LapCounter},
    {"rev_start", PieceFigure::RevStart},
    {"conversion", PieceFigure::Conversion},
    {"lane_changer", PieceFigure::LaneChanger},
}};

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

int lineOf(const toml::node& node) {
    return static_cast<int>(node.source().begin.line);
}

// Tab and line break count as control characters too, so a text written over several lines is
// refused. Bytes from 0x80 up pass, which lets UTF-8 letters through.
bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Reads one file; every method records what it finds wrong and goes on, so
// that one reading names every problem it can.
class Reader {
public:
    // Keeps a reference to the result, which must therefore outlive the reader; problems are
    // written into it as they are found.
    Reader(std::string file, SystemFileResult& out) : file_(std::move(file)), out_(out) {}

    void run(const toml::table& root) {
        SystemDefinition d;
        d.file = file_;
        d.info.file = file_;
        known(root, {"format", "system", "panel", "loose_track", "families", "piece"});
        const toml::node* format = root.get("format");
        if (format == nullptr) {
            // An optional without a value is unequal to 1, so a format written as a text ends up
            // here just like a wrong number.
            fail(0, "no \"format = 1\" line");
        } else if (format->value<std::int64_t>() != 1) {
            fail(lineOf(*format), "\"format\" must be 1, the only format this program reads");
        }
        // Comes before families and pieces: both take d.defaults as the starting note of their
        // figures and ask d.variantOf how much an entry may leave out.
        if (const toml::table* system = tableAt(root, "system")) {
            readSystem(*system, d);
        } else {
            fail(0, "no [system] table");
        }
        if (const toml::table* panel = tableAt(root, "panel")) {
            readPanel(*panel, d.info.panel);
        }
        if (const toml::array* boxes = arrayAt(root, "loose_track")) {
            for (const toml::node& n : *boxes) {
                if (const toml::table* t = tableIn(n, "[[loose_track]]")) {
                    readBox(*t, d.info);
                }
            }
        }
        if (const toml::table* families = tableAt(root, "families")) {
            readFamilies(*families, d);
        }
        if (const toml::array* pieces = arrayAt(root, "piece")) {
            // Asked before any piece is read, as checkLinks compares each piece with all earlier
            // ones and its work grows with the square of their number.
            if (pieces->size() > systemFileMaxPieces) {
                fail(lineOf(*pieces),
                     "more than " + std::to_string(systemFileMaxPieces) + " pieces in one file");
            } else {
                for (const toml::node& n : *pieces) {
                    if (const toml::table* t = tableIn(n, "[[piece]]")) {
                        d.pieces.push_back(readPiece(*t, d));
                    }
                }
            }
        }
        // A variant may do without pieces of its own; a base file may not.
        if (d.pieces.empty() && d.variantOf.empty()) {
            fail(0, "no [[piece]]");
        }
        // Has to wait until all pieces are in, since a piece may name another one that stands
        // further down in the file.
        checkLinks(d);
        // Warnings do not hold the definition back. After a fatal problem out_.system is left
        // untouched, so a half-read system does not get out.
        if (!fatal_) {
            out_.system = std::move(d);
        }
    }

    void fail(int line, std::string what) { problem(line, std::move(what), true); }
    void warn(int line, std::string what) { problem(line, std::move(what), false); }

private:
    // Both fail and warn end here. fatal_ only ever goes from false to true, so a warning after an
    // error does not clear it.
    void problem(int line, std::string what, bool fatal) {
        // One line each, whatever the parser's own words hold.
        for (char& c : what) {
            if (isControl(static_cast<unsigned char>(c))) {
                c = ' ';
            }
        }
        out_.problems.push_back({file_, line, std::move(what), fatal});
        fatal_ = fatal_ || fatal;
    }

    // Reports each key outside the list, so that a misspelt one is not silently passed over:
    // "color" in [panel] gives an unknown key, as only "colour" is read.
    void known(const toml::table& t, std::initializer_list<std::string_view> keys) {
        for (auto&& [key, value] : t) {
            if (std::find(keys.begin(), keys.end(), key.str()) == keys.end()) {
                fail(lineOf(value), "unknown key " + quoted(key.str()));
            }
        }
    }

    // Null stands for both a missing key and one of the wrong type, but only the second records a
    // problem. Callers can skip the part on null; a table that must be there needs its own
    // message, as run gives for [system].
    const toml::table* tableAt(const toml::table& t, std::string_view key) {
        const toml::node* n = t.get(key);
        if (n == nullptr) {
            return nullptr;
        }
        if (!n->is_table()) {
            fail(lineOf(*n), quoted(key) + " must be a table");
            return nullptr;
        }
        return n->as_table();
    }

    // Looks at the array alone; whether each element is a table is left to tableIn, so one bad
    // element does not stop the others from being read.
    const toml::array* arrayAt(const toml::table& t, std::string_view key) {
        const toml::node* n = t.get(key);
        if (n == nullptr) {
            return nullptr;
        }
        if (!n->is_array()) {
            fail(lineOf(*n), quoted(key) + " must be written as [[" + std::string(key) + "]]");
            return nullptr;
        }
        return n->as_array();
    }

    const toml::table* tableIn(const toml::node& n, const char* what) {
        if (!n.is_table()) {
            fail(lineOf(n), std::string(what) + " must be a table");
            return nullptr;
        }
        return n.as_table();
    }

    // A text of at most maxText bytes without control characters.
    std::string text(const toml::table& t, std::string_view key, bool required = false,
                     std::size_t longest = maxText) {
        const toml::node* n = t.get(key);
        if (n == nullptr) {
            // An empty result can mean a missing key, an empty text or a refused one. Callers that
            // must tell these apart look at t.get(key) and fatal_ as well.
            if (required) {
                fail(lineOf(t), "no " + quoted(key) + " given");
            }
            return {};
        }
        return textOf(*n, key, longest);
    }

    std::string textOf(const toml::node& n, std::string_view key, std::size_t longest = maxText) {
        const auto s = n.value<std::string>();
        if (!s) {
            fail(lineOf(n), quoted(key) + " must be a text in double quotes");
            return {};
        }
        if (s->size() > longest) {
            fail(lineOf(n), quoted(key) + " is longer than " + std::to_string(longest) + " bytes");
            return {};
        }
        if (std::any_of(s->begin(), s->end(), [](char c) { return isControl(c); })) {
            fail(lineOf(n), quoted(key) + " holds a control character");
            return {};
        }
        return *s;
    }

    bool flag(const toml::table& t, std::string_view key) {
        const toml::node* n = t.get(key);
        if (n == nullptr) {
            return false;
        }
        // value_exact converts nothing, so 1 or "true" is refused rather than taken as a flag.
        const auto b = n->value_exact<bool>();
        if (!b) {
            fail(lineOf(*n), quoted(key) + " must be true or false");
            return false;
        }
        return *b;
    }

    // A whole number from least to most, or fallback when not given.
    int whole(const toml::table& t, std::string_view key, int fallback, double least, double most) {
        const toml::node* n = t.get(key);
        if (n == nullptr) {
            // The fallback is not checked against the range. Callers use that to mark a number
            // left out: "left" of a button may be 0 to 100000, so its fallback of -1 cannot be
            // mistaken for a given value.
            return fallback;
        }
        const auto v = n->value_exact<std::int64_t>();
        // The range is compared before the number is narrowed to int. Callers pass limits of a
        // million at most, so the cast loses nothing. A value such as 5.0 is refused, being no
        // whole number in TOML.
        if (!v || static_cast<double>(*v) < least || static_cast<double>(*v) > most) {
            fail(lineOf(*n), quoted(key) + " must be a whole number from " + plainNumber(least) +
                                 " to " + plainNumber(most));
            return fallback;
        }
        return static_cast<int>(*v);
    }

    // A figure: a number, or { value = ..., status = ..., source = ... }. It
    // must lie above `least` (at it when `orZero`) and not above `most`.
    FileFigure figure(const toml::table& t, std::string_view key, const FigureNote& defaults,
                      double least, double most, bool orZero = false) {
        // f.given stays false on each early return and is set only after all checks have passed,
        // so callers need to test nothing else before using the value.
        FileFigure f;
        const toml::node* n = t.get(key);
        if (n == nullptr) {
            return f;
        }
        f.line = lineOf(*n);
        // Notes are inherited in steps: the system's defaults, then the piece's own status and
        // source, then those in the figure's table. In a system marked nominal, a plain length in
        // a piece marked measured comes out as measured.
        f.note = defaults;
        const toml::node* number = n;
        if (const toml::table* noted = n->as_table()) {
            known(*noted, {"value", "status", "source"});
            number = noted->get("value");
            if (number == nullptr) {
                fail(f.line, quoted(key) + " has no \"value\"");
                return f;
            }
            readNote(*noted, f.note);
        }
        const auto v = number->is_number() ? number->value<double>() : std::nullopt;
        // TOML can write inf and nan. A nan would slip through the range test below, because each
        // comparison with it is false.
        if (!v || !std::isfinite(*v)) {
            fail(f.line, quoted(key) + " must be a number");
            return f;
        }
        // A sweep has to lie above 0 and may reach 179, so 0 is refused and 179 is taken. An inner
        // radius is read with orZero, so there 0 passes as well.
        const bool low = orZero ? *v < least : *v <= least;
        if (low || *v > most) {
            fail(f.line, quoted(key) + " must be a number " + (orZero ? "from " : "above ") +
                             plainNumber(least) + (orZero ? " to " : " up to ") +
                             plainNumber(most) + ", not " + plainNumber(*v));
            return f;
        }
        f.value = *v;
        f.given = true;
        return f;
    }

    // Changes only what the table gives: an entry with just a status keeps the source it
    // inherited. A source may be up to 1000 bytes long, more than other texts.
    void readNote(const toml::table& t, FigureNote& note) {
        if (const toml::node* s = t.get("status")) {
            const std::string name = textOf(*s, "status");
            if (!name.empty() && !figureStatusNamed(name, note.status)) {
                fail(lineOf(*s), "unknown status " + quoted(name) +
                                     ": published, measured, nominal or unknown");
            }
        }
        if (t.get("source") != nullptr) {
            note.source = text(t, "source", false, 1000);
        }
    }

    void readSystem(const toml::table& t, SystemDefinition& d) {
        known(t, {"name", "maker", "scale", "order", "core", "variant_of", "track_width", "lanes",
                  "chicane_lane_inset", "status", "source", "notes"});
        SystemInfo& info = d.info;
        info.name = text(t, "name", true);
        // textOf returns an empty text for a refused name too and has then reported it. Asking
        // fatal_ keeps one mistake from being listed twice.
        if (t.get("name") != nullptr && info.name.empty() && !fatal_) {
            fail(lineOf(*t.get("name")), "the system's \"name\" is empty");
        }
        // A hit means the name is not empty, so the key exists and t.get("name") can be
        // dereferenced.
        if (info.name.find_first_of("[]=") != std::string::npos) {
            fail(lineOf(*t.get("name")), "the system's \"name\" may not hold [, ] or =");
        }
        info.variantName = info.name;
        info.maker = text(t, "maker");
        info.scale = text(t, "scale");
        info.order = whole(t, "order", 1000, -maxOrder, maxOrder);
        info.core = flag(t, "core");
        d.variantOf = text(t, "variant_of");
        // Set before readNote, so figures count as nominal in a file that gives no status of its
        // own.
        d.defaults.status = FigureStatus::Nominal;
        readNote(t, d.defaults);
        (void)text(t, "notes", false, 4000);
        d.trackWidth = figure(t, "track_width", d.defaults, 0.0, 100.0);
        // A width that was given but refused is also not "given"; looking the key up again limits
        // this message to a width that is really absent. A variant may leave it out.
        if (!d.trackWidth.given && d.variantOf.empty() && t.get("track_width") == nullptr) {
            fail(lineOf(t), "no \"track_width\" given");
        }
        if (const toml::node* lanes = t.get("lanes")) {
            readLanes(*lanes, d);
        } else if (d.variantOf.empty()) {
            fail(lineOf(t), "no \"lanes\" given");
        }
        d.chicaneLaneInset = figure(t, "chicane_lane_inset", d.defaults, 0.0, 50.0);
        // The comparison needs all three numbers. When one is absent or refused its value means
        // nothing, so the check is skipped.
        if (d.trackWidth.given && d.laneLeft.given && d.laneRight.given) {
            if (const std::string wrong = lanesProblem(d); !wrong.empty()) {
                fail(d.laneLeft.line, wrong);
            }
        }
    }

    // lanes = [left, right]: each slot's distance from the left edge.
    void readLanes(const toml::node& n, SystemDefinition& d) {
        const toml::array* a = n.as_array();
        if (a == nullptr || a->size() != 2) {
            fail(lineOf(n), "\"lanes\" must be two numbers: each slot's distance from the left "
                            "edge, as in lanes = [3.9, 11.7]");
            return;
        }
        // The two array elements are put into a small table under names, so that figure can check
        // them like any other number, including a { value, status, source } form.
        toml::table pair;
        pair.insert("left", *a->get(0));
        pair.insert("right", *a->get(1));
        d.laneLeft = figure(pair, "left", d.defaults, 0.0, 100.0);
        d.laneRight = figure(pair, "right", d.defaults, 0.0, 100.0);
        // Nodes copied into the table made here do not keep their place in the file, so both
        // figures take the line of the "lanes" array.
        d.laneLeft.line = d.laneRight.line = lineOf(n);
        // Equal distances are refused too: the two slots may not coincide.
        if (d.laneLeft.given && d.laneRight.given && d.laneLeft.value >= d.laneRight.value) {
            fail(lineOf(n), "the left lane must lie left of the right one");
        }
    }

    void readPanel(const toml::table& t, PanelInfo& panel) {
        known(t, {"title", "colour", "frame"});
        panel.title = text(t, "title");
        panel.colour = text(t, "colour");
        // An empty colour counts as not given and passes.
        if (!panel.colour.empty() && !isColour(panel.colour)) {
            fail(lineOf(*t.get("colour")), "\"colour\" must be written as \"#rrggbb\"");
        }
        if (const toml::array* frames = arrayAt(t, "frame")) {
            for (const toml::node& n : *frames) {
                if (const toml::table* f = tableIn(n, "[[panel.frame]]")) {
                    panel.frames.push_back(readFrame(*f));
                }
            }
        }
    }

    static bool isColour(std::string_view s) {
        // The length is tested first, which makes s[0] and the range from s.begin() + 1 valid for
        // an empty text. "#1a2B3c" passes; "#fff" is too short.
        return s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) {
                   return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                          (c >= 'A' && c <= 'F');
               });
    }

    PanelFrame readFrame(const toml::table& t) {
        known(t, {"id", "name", "title", "row", "rows", "button_width", "button_height",
                  "column_step", "row_step", "width", "columns"});
        PanelFrame f;
        f.id = text(t, "id", true);
        f.name = text(t, "name");
        f.title = text(t, "title");
        f.row = whole(t, "row", 0, 0, 1);
        f.rows = whole(t, "rows", 1, 1, 20);
        f.buttonWidth = whole(t, "button_width", 735, 1, 10000);
        f.buttonHeight = whole(t, "button_height", 375, 1, 10000);
        f.columnStep = whole(t, "column_step", 720, 1, 10000);
        f.rowStep = whole(t, "row_step", 360, 1, 10000);
        // -1 lies below the allowed 1 and so marks a width that was left out; the columns' own
        // "left" and "width" use it the same way.
        f.width = whole(t, "width", -1, 1, 100000);
        const toml::node* columns = t.get("columns");
        const toml::array* a = columns != nullptr ? columns->as_array() : nullptr;
        if (columns != nullptr && a == nullptr) {
            fail(lineOf(*columns), "\"columns\" must be a list of labels");
        }
        if (a != nullptr) {
            for (const toml::node& c : *a) {
                PanelColumn column;
                // A column is either a bare label or a table with a label and places of its own. A
                // refused label still adds a column, so the ones after it keep their positions.
                if (const toml::table* ct = c.as_table()) {
                    known(*ct, {"label", "left", "width"});
                    column.label = text(*ct, "label");
                    column.left = whole(*ct, "left", -1, 0, 100000);
                    column.width = whole(*ct, "width", -1, 1, 100000);
                } else {
                    column.label = textOf(c, "columns");
                }
                f.columns.push_back(std::move(column));
            }
        }
        return f;
    }

    void readBox(const toml::table& t, SystemInfo& info) {
        known(t, {"id", "name", "title"});
        StockBoxInfo box;
        box.id = text(t, "id", true);
        box.name = text(t, "name");
        box.title = text(t, "title");
        info.stockBoxes.push_back(std::move(box));
    }

    // The keys of this table are the family names themselves, so known cannot check them; it
    // checks the keys inside each family instead.
    void readFamilies(const toml::table& t, SystemDefinition& d) {
        for (auto&& [key, value] : t) {
            const toml::table* f = value.as_table();
            if (f == nullptr) {
                fail(lineOf(value), "curve family " + quoted(key.str()) +
                                        " must be { inner_radius = ..., outer_radius = ... }");
                continue;
            }
            known(*f, {"inner_radius", "outer_radius"});
            CurveFamily family;
            family.name = std::string(key.str());
            family.innerRadius = figure(*f, "inner_radius", d.defaults, 0.0, maxLength, true);
            family.outerRadius = figure(*f, "outer_radius", d.defaults, 0.0, maxLength);
            // A variant's family may give just one of the radii; a base file's family needs both.
            checkRadii(lineOf(value), family.innerRadius, family.outerRadius, d.variantOf.empty());
            d.families.push_back(std::move(family));
        }
    }

    void checkRadii(int line, const FileFigure& inner, const FileFigure& outer, bool required) {
        // A radius that was refused is also not "given" and already has its message, so nothing is
        // added once the file has a fatal problem. The missing radius is then named only after the
        // earlier mistakes are gone.
        if (required && (!inner.given || !outer.given) && !fatal_) {
            fail(line, "a curve needs both \"inner_radius\" and \"outer_radius\"");
        }
        // Equal radii are refused as well, since the difference of the two is the width of the
        // track.
        if (inner.given && outer.given && inner.value >= outer.value) {
            fail(line, "the inner radius must be smaller than the outer one");
        }
    }

    HandTexts handTexts(const toml::table& t, std::string_view key) {
        HandTexts h;
        const toml::node* n = t.get(key);
        if (n == nullptr) {
            return h;
        }
        if (const toml::table* per = n->as_table()) {
            known(*per, {"L", "R"});
            // perHand tells the two forms apart: with it, left and right hold a text for each
            // hand; without it, left holds the one text given and right is not filled here.
            h.perHand = true;
            h.left = text(*per, "L");
            h.right = text(*per, "R");
            return h;
        }
        h.left = textOf(*n, key);
        return h;
    }

    ButtonPlace place(const toml::table& t) {
        known(t, {"frame", "column", "row", "left"});
        ButtonPlace p;
        // Set even when a part of the place is refused. Such a place cannot get out, because the
        // refusal is fatal for the file.
        p.given = true;
        p.frame = text(t, "frame", true);
        p.column = whole(t, "column", 0, 0, 50);
        p.row = whole(t, "row", 0, 0, 20);
        p.left = whole(t, "left", -1, 0, 100000);
        return p;
    }

    OrderedText ordered(const toml::table& t, std::string_view key, const char* textKey) {
        OrderedText o;
        const toml::node* n = t.get(key);
        if (n == nullptr) {
            return o;
        }
        const toml::table* ot = n->as_table();
        if (ot == nullptr) {
            fail(lineOf(*n), quoted(key) + " must be { order = ..., " + textKey + " = ... }");
            return o;
        }
        known(*ot, {"order", textKey});
        // -2 lies below the allowed range, so it marks an order left out of an entry that is
        // itself there. The text, by contrast, is required.
        o.order = whole(*ot, "order", -2, 0, maxOrder);
        o.text = text(*ot, textKey, true);
        return o;
    }

    PieceEntry readPiece(const toml::table& t, const SystemDefinition& d) {
        known(t, {"code",
                  "part_number",
                  "hands",
                  "length",
                  "family",
                  "inner_radius",
                  "outer_radius",
                  "sweep",
                  "drawn_sweep",
                  "lane_length",
                  "replaces",
                  "figure",
                  "change_over",
                  "lane_changer",
                  "leaves_lanes_narrowed",
                  "converter_to",
                  "short_name",
                  "description",
                  "button",
                  "loose_track",
                  "modify",
                  "detail",
                  "unused_specials",
                  "status",
                  "source",
                  "notes"});
        PieceEntry p;
        p.line = lineOf(t);
        p.code = text(t, "code", true, maxCode);
        // Only the plain space needs a test here: tabs and line breaks were refused by textOf as
        // control characters.
        if (t.get("code") != nullptr &&
            std::any_of(p.code.begin(), p.code.end(), [](char c) { return c == ' '; })) {
            fail(p.line, "the code " + quoted(p.code) + " holds a space");
        }
        if (t.get("code") != nullptr && p.code.empty() && !fatal_) {
            fail(p.line, "the code is empty");
        }
        p.partNumber = text(t, "part_number");
        // A copy, so that a piece's own status and source reach its figures but not those of the
        // next piece.
        FigureNote defaults = d.defaults;
        readNote(t, defaults);
        (void)text(t, "notes", false, 4000);
        readHands(t, p);
        p.length = figure(t, "length", defaults, 0.0, maxLength);
        p.family = text(t, "family");
        p.innerRadius = figure(t, "inner_radius", defaults, 0.0, maxLength, true);
        p.outerRadius = figure(t, "outer_radius", defaults, 0.0, maxLength);
        // Sweeps stay in degrees here, unlike the radians of PieceShape. With 179 as the most, a
        // curve falls short of a half turn.
        p.sweep = figure(t, "sweep", defaults, 0.0, 179.0);
        p.drawnSweep = figure(t, "drawn_sweep", defaults, 0.0, 179.0);
        p.laneLength = figure(t, "lane_length", defaults, 0.0, maxLength);
        p.replaces = text(t, "replaces", false, maxCode);
        if (const toml::node* f = t.get("figure")) {
            const std::string name = textOf(*f, "figure");
            const auto* it = std::find_if(figureNames.begin(), figureNames.end(),
                                          [&](const auto& e) { return e.first == name; });
            if (it == figureNames.end()) {
                fail(lineOf(*f), "unknown figure " + quoted(name));
            } else {
                // When the key is absent or its name unknown, p.figure keeps the value it was
                // created with; the unknown name is fatal.
                p.figure = it->second;
            }
        }
        p.changeOver = flag(t, "change_over");
        p.laneChanger = flag(t, "lane_changer");
        p.leavesLanesNarrowed = flag(t, "leaves_lanes_narrowed");
        p.converterTo = text(t, "converter_to");
        p.shortName = handTexts(t, "short_name");
        p.description = handTexts(t, "description");
        readButton(t, p);
        // Read here and not through ordered, because it also names a box. The order uses the same
        // -2 for a number left out.
        if (const toml::node* n = t.get("loose_track")) {
            if (const toml::table* lt = n->as_table()) {
                known(*lt, {"box", "order", "text"});
                p.stockBox = text(*lt, "box", true);
                p.stock.order = whole(*lt, "order", -2, 0, maxOrder);
                p.stock.text = text(*lt, "text", true);
            } else {
                fail(lineOf(*n), "\"loose_track\" must be { box = ..., order = ..., text = ... }");
            }
        }
        p.modify = ordered(t, "modify", "entry");
        p.detail = ordered(t, "detail", "text");
        p.unusedSpecials = ordered(t, "unused_specials", "text");
        // A variant's piece may give only some of its figures, so its shape cannot be judged from
        // this file alone.
        if (d.variantOf.empty()) {
            checkShape(p);
        }
        return p;
    }

    void readHands(const toml::table& t, PieceEntry& p) {
        const toml::node* n = t.get("hands");
        if (n == nullptr) {
            return;
        }
        const toml::array* a = n->as_array();
        if (a == nullptr || a->empty() || a->size() > 2) {
            fail(lineOf(*n), "\"hands\" must be [\"L\"], [\"R\"] or [\"L\", \"R\"]");
            return;
        }
        for (const toml::node& h : *a) {
            const auto s = h.value<std::string>();
            // An element that is not a text gives an empty optional, which equals neither "L" nor
            // "R" and so becomes Hand::None and is refused. The search in p.hands refuses a hand
            // listed twice.
            const Hand hand = s == "L" ? Hand::Left : s == "R" ? Hand::Right : Hand::None;
            if (hand == Hand::None ||
                std::find(p.hands.begin(), p.hands.end(), hand) != p.hands.end()) {
                fail(lineOf(h), "\"hands\" must be [\"L\"], [\"R\"] or [\"L\", \"R\"]");
                return;
            }
            p.hands.push_back(hand);
        }
        // Hand::Left comes before Hand::Right in the enum, so ["R", "L"] and ["L", "R"] give the
        // same list.
        std::sort(p.hands.begin(), p.hands.end());
    }

    void readButton(const toml::table& t, PieceEntry& p) {
        const toml::node* n = t.get("button");
        if (n == nullptr) {
            return;
        }
        const toml::table* b = n->as_table();
        if (b == nullptr) {
            fail(lineOf(*n), "\"button\" must be { frame = ..., column = ... }");
            return;
        }
        // One of the two keys is enough to choose the form with a place for each hand. From then
        // on "frame" or "column" beside them is an unknown key.
        if (b->get("L") != nullptr || b->get("R") != nullptr) {
            known(*b, {"L", "R"});
            for (int k = 0; k < 2; ++k) {
                // Slot 0 is the left hand and slot 1 the right; a hand without a table keeps its
                // slot not given. A place common to the piece goes into slot 0 alone.
                if (const toml::table* one = tableAt(*b, k == 0 ? "L" : "R")) {
                    p.button[k] = place(*one);
                }
            }
            return;
        }
        p.button[0] = place(*b);
    }

    // What a base file's piece must say about its own shape; a special
    // piece takes what it leaves out from the piece it replaces.
    void checkShape(PieceEntry& p) {
        const bool radii = p.innerRadius.given || p.outerRadius.given;
        // A family, a radius or a sweep each make the piece a curve. A length of 20 together with
        // a sweep of 45 is therefore refused, for special pieces too, as this comes before the
        // test of "replaces".
        const bool curve = !p.family.empty() || radii || p.sweep.given;
        if (p.length.given && curve) {
            fail(p.line,
                 "piece " + quoted(p.code) +
                     " gives both a length and a curve's figures: a piece is one or the other");
            return;
        }
        // The radii come either from the family or from the piece, so there is no question of
        // which would win.
        if (!p.family.empty() && radii) {
            fail(p.line, "piece " + quoted(p.code) + " names a family and radii of its own");
            return;
        }
        if (radii) {
            checkRadii(p.line, p.innerRadius, p.outerRadius, true);
        }
        if (!p.replaces.empty()) {
            return;
        }
        if (!p.length.given && !curve) {
            fail(p.line, "piece " + quoted(p.code) + " gives no \"length\" and no curve");
            return;
        }
        if (curve && !p.sweep.given) {
            fail(p.line, "curve " + quoted(p.code) + " gives no \"sweep\"");
        }
        // A curve that names no hands is taken to come in both, so a file needs "hands" only for a
        // curve made in one.
        if (curve && p.hands.empty()) {
            p.hands = {Hand::Left, Hand::Right};
        }
        if (!curve && !p.hands.empty()) {
            fail(p.line, "straight " + quoted(p.code) + " cannot have hands");
        }
        if (p.sweep.given) {
            const double pieces = 360.0 / p.sweep.value;
            // 360 / 22.5 is 16 and passes; 360 / 50 is 7.2 and gives a warning, which leaves the
            // file usable. The tolerance allows for rounding in the division.
            if (std::abs(pieces - std::round(pieces)) > 1e-9) {
                warn(p.sweep.line, "a sweep of " + plainNumber(p.sweep.value) +
                                       "° does not divide a full circle evenly");
            }
        }
    }

    // Every name a file uses must be defined in it, every code once.
    void checkLinks(SystemDefinition& d) {
        for (std::size_t i = 0; i < d.pieces.size(); ++i) {
            const PieceEntry& p = d.pieces[i];
            // Looking only at earlier pieces reports each pair once, at the later piece. Empty
            // codes are left out, as a missing or empty code has its own message.
            for (std::size_t j = 0; j < i; ++j) {
                if (d.pieces[j].code == p.code && !p.code.empty()) {
                    fail(p.line, "code " + quoted(p.code) + " is given twice (lines " +
                                     std::to_string(d.pieces[j].line) + " and " +
                                     std::to_string(p.line) + ")");
                }
            }
            // A variant may name a family that its own file does not define. Frames and boxes
            // below are asked of a variant too, so it has to define those it names.
            if (!p.family.empty() && d.family(p.family) == nullptr && d.variantOf.empty()) {
                fail(p.line, "piece " + quoted(p.code) + " names the curve family " +
                                 quoted(p.family) + ", which [families] does not define");
            }
            for (const ButtonPlace& b : p.button) {
                if (b.given && !b.frame.empty() && frameIndex(d.info.panel, b.frame) < 0) {
                    fail(p.line, "piece " + quoted(p.code) + " puts its button into the frame " +
                                     quoted(b.frame) + ", which [[panel.frame]] does not define");
                }
            }
            if (!p.stockBox.empty() && boxIndex(d.info, p.stockBox) < 0) {
                fail(p.line, "piece " + quoted(p.code) + " stands in the loose-track box " +
                                 quoted(p.stockBox) + ", which [[loose_track]] does not define");
            }
            if (!p.replaces.empty() && d.variantOf.empty()) {
                const PieceEntry* plain = d.piece(p.replaces);
                // Replacing goes one step deep: the piece named must itself replace nothing. This
                // also refuses a piece that replaces itself and two that replace each other.
                if (plain == nullptr || !plain->replaces.empty()) {
                    fail(p.line, "piece " + quoted(p.code) + " replaces " + quoted(p.replaces) +
                                     ", which is no plain piece of this file");
                }
            }
        }
    }

    std::string file_;
    SystemFileResult& out_;
    bool fatal_ = false;
};

} // namespace

std::string lanesProblem(const SystemDefinition& d) {
    const double left = d.laneLeft.value;
    const double right = d.trackWidth.value - d.laneRight.value;
    // Tested first, since a right lane on or beyond the edge would make the distance compared
    // below zero or negative.
    if (d.laneRight.value >= d.trackWidth.value) {
        return "the right lane lies outside the track (" + plainNumber(d.laneRight.value) +
               " from the left edge of a track " + plainNumber(d.trackWidth.value) + " wide)";
    }
    if (std::abs(left - right) > 0.01) {
        return "the lane slots must lie as far from both edges, not " + plainNumber(left) +
               " from the left and " + plainNumber(right) + " from the right";
    }
    return {};
}

// The position of the first frame with that id, or -1; checkLinks uses the negative result as "not
// defined".
int frameIndex(const PanelInfo& panel, std::string_view id) {
    for (std::size_t i = 0; i < panel.frames.size(); ++i) {
        if (panel.frames[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int boxIndex(const SystemInfo& info, std::string_view id) {
    for (std::size_t i = 0; i < info.stockBoxes.size(); ++i) {
        if (info.stockBoxes[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string SystemProblem::text() const {
    return file + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " + what;
}

// The pointer leads into the families vector, so it holds only until that vector changes or the
// definition is moved or destroyed.
const CurveFamily* SystemDefinition::family(std::string_view name) const {
    for (const CurveFamily& f : families) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

// Compares the code as the file writes it, without the letter that handCode adds. With equal codes
// the first piece is returned.
const PieceEntry* SystemDefinition::piece(std::string_view code) const {
    for (const PieceEntry& p : pieces) {
        if (p.code == code) {
            return &p;
        }
    }
    return nullptr;
}

// "C8" becomes "C8L" or "C8R"; without a hand it stays "C8". stockGroupName takes the letter off
// again.
std::string handCode(std::string_view code, Hand hand) {
    std::string c(code);
    if (hand == Hand::Left) {
        c += 'L';
    } else if (hand == Hand::Right) {
        c += 'R';
    }
    return c;
}

SystemFileResult readSystemFile(std::string_view text, const std::string& file) {
    SystemFileResult result;
    Reader reader(file, result);
    // Tested before parsing, so an oversized text costs no parsing time and no memory for its
    // tree.
    if (text.size() > systemFileMaxBytes) {
        reader.fail(0, "larger than " + std::to_string(systemFileMaxBytes / 1024) +
                           " KB: no track system needs so much");
        return result;
    }
    toml::table root;
    try {
        root = toml::parse(text, file);
    } catch (const toml::parse_error& e) {
        // The description is only a view into the exception, so it is copied before being joined
        // to the message.
        std::string what(e.description());
        reader.fail(static_cast<int>(e.source().begin.line), "not readable as TOML: " + what);
        return result;
    }
    // Reached only with a complete tree. The reader copies the texts it keeps, so the result does
    // not depend on root, which ends with this function.
    reader.run(root);
    return result;
}

} // namespace pellorin
