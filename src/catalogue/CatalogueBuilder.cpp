// SPDX-License-Identifier: GPL-3.0-or-later
// From the systems' definitions to the rows of the catalogue.
#include "catalogue/SystemLibrary.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace pellorin {
namespace {

// Orders in different systems never meet: each system's lie above the
// orders of the systems before it.
constexpr int orderSpan = 1000001;

// A sweep given in degrees, as the plan turns by it: the half-turn divided
// by a number, so that 45°, 22.5° and 60° give exactly PI/4, PI/8 and PI/3.
double radians(double degrees) {
    // 22.5 degrees gives 180 / 22.5 = 8 and so PI/8. Zero degrees divides to infinity and comes
    // out as 0.
    return std::numbers::pi / (180.0 / degrees);
}

// An entry that names a piece it replaces is special; this decides its place in the table, its
// size class and whether it gets a button caption.
bool isSpecial(const PieceEntry& e) {
    return !e.replaces.empty();
}

// One entry's rows before they take their places.
struct Group {
    // Counts from 0, while the SystemId of the same system is one higher.
    std::size_t system = 0; // in sorted order
    // Both pointers lead into the caller's definitions, which must stay in place until the rows
    // are built.
    const SystemDefinition* definition = nullptr;
    const PieceEntry* entry = nullptr;
    int entryIndex = 0;
    std::vector<PieceRecord> rows;
};

// Builds one table and is used once, since run() moves the table out. The steps depend on their
// order: the systems are listed first, because groupOf() reads them by index and looks up
// converters by name; the groups are then made, and place() gives their rows the final indices
// that stock groups and size classes refer to.
class Builder {
public:
    Builder(const std::vector<const SystemDefinition*>& systems,
            std::vector<SystemProblem>* problems)
        : problems_(problems) {
        sorted_ = systems;
        // The sorted position decides each system's id and the range of its orders. Systems with
        // equal order go by name, and if the names are equal too they keep the order they were
        // passed in.
        std::stable_sort(sorted_.begin(), sorted_.end(), [](const auto* a, const auto* b) {
            if (a->info.order != b->info.order) {
                return a->info.order < b->info.order;
            }
            return a->info.name < b->info.name;
        });
    }

    PieceTable run() {
        // All systems are entered before any piece is built, because a converter may lead to a
        // system that sorts after its own.
        for (std::size_t k = 0; k < sorted_.size(); ++k) {
            table_.systems.push_back(infoOf(*sorted_[k], static_cast<SystemId>(k + 1)));
        }
        std::vector<Group> groups;
        for (std::size_t k = 0; k < sorted_.size(); ++k) {
            const SystemDefinition& d = *sorted_[k];
            for (std::size_t e = 0; e < d.pieces.size(); ++e) {
                groups.push_back(groupOf(k, d, static_cast<int>(e)));
            }
        }
        place(groups);
        // Called only once all rows have their final places.
        table_.keyCodes();
        // The table is a member, so without the explicit move it would be copied.
        return std::move(table_);
    }

private:
    // Starts from the info as read from the file and adds the id and the figures, narrowed to
    // float. Clearance and gradient limit fall back to the program's defaults when the file gives
    // none.
    static SystemInfo infoOf(const SystemDefinition& d, SystemId id) {
        SystemInfo info = d.info;
        info.id = id;
        info.trackWidth = static_cast<float>(d.trackWidth.value);
        info.laneInset = static_cast<float>(d.laneLeft.value);
        // The single inset is that of the left lane; code that needs the right lane as well has to
        // read info.lanes.
        info.lanes = {d.laneLeft.value, d.laneRight.value};
        info.chicaneLaneInset = static_cast<float>(d.chicaneLaneInset.value);
        info.clearance =
            d.clearance.given ? static_cast<float>(d.clearance.value) : defaultClearance;
        info.gradientLimit = d.gradientLimit.given ? static_cast<float>(d.gradientLimit.value)
                                                   : defaultGradientLimit;
        // When the file gives no number, the value already in the info stands. A fraction is cut
        // off by the cast.
        if (d.supportsPerJoint.given) {
            info.supports.perJoint = static_cast<int>(d.supportsPerJoint.value);
        }
        return info;
    }

    // Compares the names exactly and returns the first match, or noSystem when no system in the
    // table has the name.
    SystemId idNamed(std::string_view name) const {
        for (const SystemInfo& s : table_.systems) {
            if (s.name == name) {
                return s.id;
            }
        }
        return noSystem;
    }

    // Turns an order within one system into an order among all. Entry 5 of the system at index 2,
    // with no order of its own, gets 2 * 1000001 + 5 = 2000007. The ranges stay apart only while a
    // file's own orders do not exceed 1000000.
    static int order(const OrderedText& o, std::size_t system, int entryIndex) {
        // -1 means the text is not shown and must pass through unchanged; shifted by the system's
        // span it would look like a real place.
        if (o.order == -1) {
            return -1;
        }
        // Any other negative order stands for the entry's position in the file.
        const int own = o.order < 0 ? entryIndex : o.order;
        return static_cast<int>(system) * orderSpan + own;
    }

    // Makes one row per hand of the entry. Two entries are in play: e gives codes, texts and
    // flags, and shapeOf gives the footprint; for a special piece without figures of its own,
    // shapeOf is the piece it replaces.
    Group groupOf(std::size_t k, const SystemDefinition& d, int entryIndex) {
        const PieceEntry& e = d.pieces[static_cast<std::size_t>(entryIndex)];
        const SystemInfo& info = table_.systems[k];
        // A special piece takes the footprint of the piece it replaces,
        // where it gives none of its own.
        const PieceEntry& shapeOf = isSpecial(e) && d.piece(e.replaces) != nullptr &&
                                            !e.length.given && e.family.empty() &&
                                            !e.innerRadius.given && !e.sweep.given
                                        ? *d.piece(e.replaces)
                                        : e;
        Group g{k, &d, &e, entryIndex, {}};
        // The entry's own hands go before those of the piece whose footprint it takes. A piece
        // that is not a curve always ends up with the single hand None, whatever the file lists.
        std::vector<Hand> hands = shapeOf.hands;
        if (!e.hands.empty()) {
            hands = e.hands;
        }
        if (!shapeOf.isCurve()) {
            hands = {Hand::None};
        }
        for (const Hand hand : hands) {
            PieceRecord r;
            r.system = info.id;
            r.code = handCode(e.code, hand);
            r.stockCode = e.code;
            r.partNumber = e.partNumber.empty() ? e.code : e.partNumber;
            r.shortName = e.shortName.of(hand);
            r.description = e.description.of(hand);
            r.shape = shapeFor(d, info, e, shapeOf, hand);
            // The second path is derived from the finished shape, so this must follow shapeFor().
            if (r.shape.crossing()) {
                r.passShape = crossingPath(r.shape);
            }
            // Sets the lengths for every piece first; a lane length given for a straight then
            // overwrites both lanes below. The entry's own figure goes before that of the piece it
            // replaces.
            setLaneLengths(r);
            if (r.shape.kind == ShapeKind::Straight) {
                const FileFigure& lanes = e.laneLength.given ? e.laneLength : shapeOf.laneLength;
                if (lanes.given) {
                    r.laneLength1 = r.laneLength2 = static_cast<float>(lanes.value);
                }
            }
            r.changeOver = e.changeOver;
            r.laneChanger = e.laneChanger;
            r.leavesLanesNarrowed = e.leavesLanesNarrowed;
            r.converter = !e.converterTo.empty();
            // If no loaded system has the name, converterTo is noSystem while the piece still
            // counts as a converter.
            r.converterTo = r.converter ? idNamed(e.converterTo) : noSystem;
            PieceCaptions& c = r.captions;
            if (!isSpecial(e)) {
                c.button = r.partNumber;
            }
            // Place 1 is for the right hand; the left hand and pieces without a hand use place 0.
            // Without a given place the frame stays -1 and the piece has no button.
            const ButtonPlace& b = e.button[hand == Hand::Right ? 1 : 0];
            if (b.given) {
                c.buttonFrame = static_cast<std::int16_t>(frameIndex(info.panel, b.frame));
                c.buttonColumn = static_cast<std::int16_t>(b.column);
                c.buttonRow = static_cast<std::int16_t>(b.row);
                c.buttonLeft = static_cast<std::int16_t>(b.left);
            }
            c.guideLabel = r.code;
            // Rows for a second hand keep the default order of -1, so a curve with two hands
            // appears once, not twice, in the stock, modify and detail lists.
            if (g.rows.empty()) {
                // The stock group's captions belong to its first row.
                if (e.stock.order != -1) {
                    c.stockBox = static_cast<std::int16_t>(boxIndex(info, e.stockBox));
                    c.stockOrder = order(e.stock, k, entryIndex);
                    c.stockLabel = r.partNumber;
                    c.stockText = e.stock.text;
                }
                c.modifyOrder = order(e.modify, k, entryIndex);
                c.modifyEntry = e.modify.text;
                c.detailOrder = order(e.detail, k, entryIndex);
                c.detail = e.detail.text;
                c.unusedSpecialsOrder = order(e.unusedSpecials, k, entryIndex);
                c.unusedSpecials = e.unusedSpecials.text;
            }
            g.rows.push_back(std::move(r));
        }
        return g;
    }

    // Lengths, radii and sweep come from shapeOf; figure, crossing and converter come from e. A
    // special piece can thus share a footprint and still be drawn as its own kind. Reads
    // table_.systems, which must be complete.
    PieceShape shapeFor(const SystemDefinition& d, const SystemInfo& info, const PieceEntry& e,
                        const PieceEntry& shapeOf, Hand hand) {
        PieceShape s;
        if (shapeOf.isCurve()) {
            // A family's radii go before the piece's own; those are used when the piece names no
            // family that the system defines.
            const CurveFamily* family = d.family(shapeOf.family);
            const FileFigure& inner = family != nullptr ? family->innerRadius : shapeOf.innerRadius;
            const FileFigure& outer = family != nullptr ? family->outerRadius : shapeOf.outerRadius;
            s = plainCurve(info, hand, static_cast<float>(inner.value),
                           static_cast<float>(outer.value), radians(shapeOf.sweep.value));
            // Replaces only the sweep, after the curve has been built with the nominal one.
            if (shapeOf.drawnSweep.given) {
                s.sweep = radians(shapeOf.drawnSweep.value);
            }
        } else {
            s = plainStraight(info, static_cast<float>(shapeOf.length.value));
        }
        s.figure = e.figure;
        // Follows the assignment of e.figure, so a crossing angle makes the piece a crossing
        // whatever figure the file names. Without a crossing length the second path is as long as
        // the piece itself.
        if (e.crossingAngle.given) {
            s.figure = PieceFigure::Crossing;
            s.crossingAngle = radians(e.crossingAngle.value);
            s.crossingLength = static_cast<float>(e.crossingLength.given ? e.crossingLength.value
                                                                         : e.length.value);
        }
        // The lanes are narrowed at both ends of an extension, so the start inset is set along
        // with the general one.
        if (e.figure == PieceFigure::ChicaneExtension) {
            s.laneInset = info.chicaneLaneInset;
            s.startLaneInset = info.chicaneLaneInset;
        }
        // A conversion piece starts with the width and lane inset of the other system and ends
        // with its own. When that system is not loaded, the start is left as built and the caller
        // is told, if it passed a list for problems.
        if (e.figure == PieceFigure::Conversion && !e.converterTo.empty()) {
            if (const SystemInfo* from = table_.system(idNamed(e.converterTo))) {
                s.startWidth = from->trackWidth;
                s.startLaneInset = from->laneInset;
            } else if (problems_ != nullptr) {
                problems_->push_back({d.file, e.line,
                                      "converter " + e.code + " leads to \"" + e.converterTo +
                                          "\", which no loaded file defines: it is drawn at "
                                          "its own width at both ends",
                                      false});
            }
        }
        return s;
    }

    // Core systems' plain pieces, then their special pieces, then every
    // other system's pieces in file order.
    void place(std::vector<Group>& groups) {
        // Holds pointers into groups, and the index of a group is worked out from its address, so
        // the vector must not grow or be reordered in this method.
        std::vector<const Group*> order;
        // Runs over the core groups twice, plain pieces first and special ones second.
        for (const bool special : {false, true}) {
            for (const Group& g : groups) {
                if (g.definition->info.core && isSpecial(*g.entry) == special) {
                    order.push_back(&g);
                }
            }
        }
        for (const Group& g : groups) {
            if (!g.definition->info.core) {
                order.push_back(&g);
            }
        }
        // The index of each group's first row in the table, by the group's position in groups and
        // not by its place in the new order.
        std::vector<int> headOf(groups.size(), -1);
        for (const Group* g : order) {
            // The number of rows placed so far: groups of 2, 1 and 2 rows get the heads 0, 2 and
            // 3.
            const int head = static_cast<int>(table_.pieceTable.size());
            headOf[static_cast<std::size_t>(g - groups.data())] = head;
            for (const PieceRecord& r : g->rows) {
                table_.pieceTable.push_back(r);
                PieceRecord& placed = table_.pieceTable.back();
                // Row indices are kept in 16 bits, so the head of a group must not exceed 32767.
                placed.stockGroup = static_cast<std::int16_t>(head);
                // Equal to the stock group for now, which marks the row as not special; the loop
                // below changes it for special pieces.
                placed.sizeClass = static_cast<std::int16_t>(head);
            }
        }
        // A special piece's size class is the group of the piece it replaces.
        for (const Group& g : groups) {
            if (!isSpecial(*g.entry)) {
                continue;
            }
            // A separate pass over all groups is needed because outside the core systems a special
            // piece may stand before the piece it replaces, whose head would not be known yet.
            const int head = headOf[static_cast<std::size_t>(&g - groups.data())];
            for (const Group& plain : groups) {
                // The code has to match within the same system, since two systems may use the same
                // code. Without a match the size class stays the piece's own head.
                if (plain.definition == g.definition && plain.entry->code == g.entry->replaces) {
                    const int target = headOf[static_cast<std::size_t>(&plain - groups.data())];
                    // All rows of the special group point to the first row of the plain one: with
                    // heads 20 and 4, rows 20 and 21 both get size class 4.
                    for (std::size_t r = 0; r < g.rows.size(); ++r) {
                        table_.entry(head + static_cast<int>(r)).sizeClass =
                            static_cast<std::int16_t>(target);
                    }
                }
            }
        }
    }

    std::vector<const SystemDefinition*> sorted_;
    // May be null, in which case problems are not reported.
    std::vector<SystemProblem>* problems_;
    PieceTable table_;
};

// Takes over the whole figure with its note, so that value and source stay together; a figure the
// variant leaves out keeps the system's value.
void override(FileFigure& figure, const FileFigure& given) {
    if (given.given) {
        figure = given;
    }
}

void addFigure(std::vector<NotedFigure>& out, std::string piece, std::string name,
               const FileFigure& f) {
    if (f.given) {
        out.push_back({std::move(piece), std::move(name), f.value, f.note});
    }
}

} // namespace

PieceTable buildCatalogue(const std::vector<const SystemDefinition*>& systems,
                          std::vector<SystemProblem>* problems) {
    return Builder(systems, problems).run();
}

// Lays a variant's figures over a copy of the system. Codes, texts, hands and orders remain those
// of the system, and pieces are only changed, never added.
SystemDefinition withVariant(const SystemDefinition& system, const SystemDefinition& variant) {
    SystemDefinition d = system;
    d.file = variant.file;
    d.info.file = variant.file;
    // The system's own name is kept, so converters that lead to it by name still find it.
    d.info.variantName = variant.info.name;
    override(d.trackWidth, variant.trackWidth);
    override(d.laneLeft, variant.laneLeft);
    override(d.laneRight, variant.laneRight);
    override(d.chicaneLaneInset, variant.chicaneLaneInset);
    override(d.clearance, variant.clearance);
    override(d.gradientLimit, variant.gradientLimit);
    override(d.supportsPerJoint, variant.supportsPerJoint);
    for (const CurveFamily& f : variant.families) {
        // A family of a known name takes over just the radii the variant gives; a new name is
        // added as a whole, for the pieces to refer to.
        auto it = std::find_if(d.families.begin(), d.families.end(),
                               [&](const CurveFamily& own) { return own.name == f.name; });
        if (it == d.families.end()) {
            d.families.push_back(f);
        } else {
            override(it->innerRadius, f.innerRadius);
            override(it->outerRadius, f.outerRadius);
        }
    }
    for (const PieceEntry& p : variant.pieces) {
        auto it = std::find_if(d.pieces.begin(), d.pieces.end(),
                               [&](const PieceEntry& own) { return own.code == p.code; });
        if (it == d.pieces.end()) {
            continue; // the library refuses such variants
        }
        override(it->length, p.length);
        override(it->innerRadius, p.innerRadius);
        override(it->outerRadius, p.outerRadius);
        override(it->sweep, p.sweep);
        override(it->drawnSweep, p.drawnSweep);
        override(it->laneLength, p.laneLength);
        override(it->crossingAngle, p.crossingAngle);
        override(it->crossingLength, p.crossingLength);
        // A family's radii hide a piece's own in shapeFor(), so only one of the two may remain.
        // Naming a family clears the radii, even those just taken over above; giving a radius
        // without a family clears the family, or the new radius would have no effect.
        if (!p.family.empty()) {
            it->family = p.family;
            it->innerRadius = {};
            it->outerRadius = {};
        } else if (p.innerRadius.given || p.outerRadius.given) {
            it->family.clear();
        }
    }
    return d;
}

// Lists the figures the file gives, first the system's, then the families', then the pieces'.
// Names follow the file's keys, with the family's name in front of its radii.
std::vector<NotedFigure> notedFigures(const SystemDefinition& d) {
    std::vector<NotedFigure> out;
    addFigure(out, "", "track_width", d.trackWidth);
    addFigure(out, "", "lanes[0]", d.laneLeft);
    addFigure(out, "", "lanes[1]", d.laneRight);
    addFigure(out, "", "chicane_lane_inset", d.chicaneLaneInset);
    // The figures of heights are listed even where the file gives none, as
    // the program's own.
    const FigureNote ours{FigureStatus::Nominal, "the program's default: the file gives none"};
    const auto orDefault = [&](const FileFigure& f, float value) {
        return f.given ? f : FileFigure{value, ours, 0, true};
    };
    addFigure(out, "", "clearance", orDefault(d.clearance, defaultClearance));
    addFigure(out, "", "gradient_limit", orDefault(d.gradientLimit, defaultGradientLimit));
    addFigure(out, "", "supports.per_joint", orDefault(d.supportsPerJoint, 1.0F));
    for (const CurveFamily& f : d.families) {
        addFigure(out, "", f.name + ".inner_radius", f.innerRadius);
        addFigure(out, "", f.name + ".outer_radius", f.outerRadius);
    }
    for (const PieceEntry& p : d.pieces) {
        addFigure(out, p.code, "length", p.length);
        addFigure(out, p.code, "inner_radius", p.innerRadius);
        addFigure(out, p.code, "outer_radius", p.outerRadius);
        addFigure(out, p.code, "sweep", p.sweep);
        addFigure(out, p.code, "drawn_sweep", p.drawnSweep);
        addFigure(out, p.code, "lane_length", p.laneLength);
        addFigure(out, p.code, "crossing_angle", p.crossingAngle);
        addFigure(out, p.code, "crossing_length", p.crossingLength);
    }
    return out;
}

} // namespace pellorin
