/*
 * Holds the catalogue of track pieces and fills and searches a PieceTable with it. rows() lists
 * the pieces through small chained builders; buildPieceTable copies them into the table, works out
 * what the builders left open, keeps the user's stock numbers and ends with keyCodes, which sorts
 * the index that find searches. appendRow adds a further piece and refreshes the same index. The
 * remaining functions give plain shapes, lane lengths, and the names and system derived from a
 * code.
 */
#include "catalogue/PieceTable.h"

#include "catalogue/Geometry.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace pellorin {
namespace {

constexpr double pi = geo.PI;
constexpr SystemSize scalextric{geo.trackWidth, geo.railInset};
constexpr SystemSize ninco{geo.nincoTrackWidth, geo.nincoRailInset};
constexpr auto L = Hand::Left;
constexpr auto R = Hand::Right;

// One catalogue row as it is written down below.
struct Row {
    PieceRecord r;

    Row& stock(int box, int order, const char* label, const char* text) {
        r.captions.stockBox = static_cast<std::int16_t>(box);
        r.captions.stockOrder = static_cast<std::int16_t>(order);
        r.captions.stockLabel = label;
        r.captions.stockText = text;
        return *this;
    }
    Row& modify(int order, const char* entry) {
        r.captions.modifyOrder = static_cast<std::int16_t>(order);
        r.captions.modifyEntry = entry;
        return *this;
    }
    Row& detail(int order, const char* text) {
        r.captions.detailOrder = static_cast<std::int16_t>(order);
        r.captions.detail = text;
        return *this;
    }
    Row& unusedSpecials(int order, const char* text) {
        r.captions.unusedSpecialsOrder = static_cast<std::int16_t>(order);
        r.captions.unusedSpecials = text;
        return *this;
    }
    Row& figure(PieceFigure f) {
        r.shape.figure = f;
        return *this;
    }
    Row& leavesNarrowed() {
        r.leavesLanesNarrowed = true;
        return *this;
    }
    // Lanes at the chicane distance from the edges over the whole piece.
    Row& narrowed() {
        // The lanes move from 3.8 to 6.5 cm off each edge, which brings them from 7.9 to 2.5 cm
        // apart on the 15.5 cm track. On a curve this must be set before setLaneLengths runs,
        // since that reads laneInset: C8010L gets 22.2 and 24.2 cm.
        r.shape.laneInset = chicaneLaneInset;
        r.shape.startLaneInset = chicaneLaneInset;
        return leavesNarrowed();
    }
    Row& changeOver() {
        r.changeOver = true;
        return figure(PieceFigure::ChangeOver);
    }
    // Sold by its maker at one angle, drawn at another.
    Row& drawnSweep(double sweep) {
        // catalogueSweep stays as curve set it, so the lane lengths still follow the maker's
        // angle. C187L turns the pen by pi/3.2, or 56.25°, while its lanes are 26.1 and 34.3 cm
        // long, worked out from 60°.
        r.shape.sweep = sweep;
        return *this;
    }
};

// sizeClass and stockGroup are positions in the finished list, so they must agree with where the
// rows stand. System 2 takes the Ninco width and inset, any other number the Scalextric ones.
Row piece(int system, const char* code, const char* shortName, const char* description,
          int sizeClass, int stockGroup) {
    Row row;
    PieceRecord& r = row.r;
    r.system = static_cast<std::int16_t>(system);
    r.code = code;
    r.shortName = shortName;
    r.description = description;
    r.sizeClass = static_cast<std::int16_t>(sizeClass);
    r.stockGroup = static_cast<std::int16_t>(stockGroup);
    const SystemSize size = system == 2 ? ninco : scalextric;
    r.shape.trackWidth = size.width;
    r.shape.laneInset = size.inset;
    r.shape.startWidth = size.width;
    r.shape.startLaneInset = size.inset;
    return row;
}

// Both lanes as long as `lanes`, which the chicanes and change-overs make
// longer than the piece.
Row straight(int system, const char* code, const char* shortName, const char* description,
             int sizeClass, int stockGroup, float length, double lanes) {
    Row row = piece(system, code, shortName, description, sizeClass, stockGroup);
    row.r.shape.length = length;
    row.r.laneLength1 = static_cast<float>(lanes);
    row.r.laneLength2 = static_cast<float>(lanes);
    return row;
}
Row straight(int system, const char* code, const char* shortName, const char* description,
             int sizeClass, int stockGroup, float length) {
    return straight(system, code, shortName, description, sizeClass, stockGroup, length, length);
}

Row curve(int system, const char* code, const char* shortName, const char* description,
          int sizeClass, int stockGroup, Hand hand, float inner, float outer, double sweep,
          double arcThreshold = pi / 2.0) {
    Row row = piece(system, code, shortName, description, sizeClass, stockGroup);
    // This replaces the whole shape piece() prepared, so shape changes such as figure or narrowed
    // have to follow curve. The lane lengths stay 0 until buildPieceTable calls setLaneLengths.
    row.r.shape = plainCurve(static_cast<TrackSystem>(system), hand, inner, outer, sweep);
    row.r.shape.arcThreshold = arcThreshold;
    return row;
}

// Joins a Scalextric track to a Ninco one, or back.
Row conversion(Row row) {
    row.r.converter = true;
    // Only the start edge takes the Scalextric size; trackWidth stays at Ninco's 17.5 cm.
    // poseAfter steps sideways by the difference and exchanges the two widths when reversed is
    // set.
    row.r.shape.startWidth = scalextric.width;
    row.r.shape.startLaneInset = scalextric.inset;
    return row.figure(PieceFigure::Conversion);
}

// The order of the rows is part of the data. stockGroup gives the position of the group's first
// row: C151L at 0 heads C151R at 1. sizeClass gives the plain piece that a special one replaces:
// C164, at 28 with group 28, has size class 13, the position of C160. A row inserted in the middle
// would shift those after it and leave references to them pointing at the wrong piece, so new rows
// go at the end.
std::vector<Row> rows() {
    const Geometry& g = geo;
    const float sRi = g.standardCurveInnerRadius, sRo = g.standardCurveOuterRadius;
    const float iRi = g.innerCurveInnerRadius, iRo = g.innerCurveOuterRadius;
    const float oRi = g.outerCurveInnerRadius, oRo = g.outerCurveOuterRadius;
    const float bRi = g.bankedCurveInnerRadius, bRo = g.bankedCurveOuterRadius;
    const float nsRi = g.nincoStandardCurveInnerRadius, nsRo = g.nincoStandardCurveOuterRadius;
    const float niRi = g.nincoInnerCurveInnerRadius, niRo = g.nincoInnerCurveOuterRadius;
    const float noRi = g.nincoOuterCurveInnerRadius, noRo = g.nincoOuterCurveOuterRadius;
    const float nxRi = g.nincoOutmostCurveInnerRadius, nxRo = g.nincoOutmostCurveOuterRadius;
    // In this function std on its own is the 35 cm length, so double{std} + 1.0 makes the skid
    // chicane's lanes 36 cm long.
    const float std = g.standardStraightLength;
    const float half = g.halfStraightLength;
    using F = PieceFigure;
    // The window texts sit on a group's first row, the left-hand one for curves; the right-hand
    // row keeps its orders at -1. The orders of a list run without gaps or repeats, stock and
    // detail from 0 to 27, modify from 0 to 13, so a new entry has to fit in.
    return {
        curve(1, "C151L", "std left crv", "standard curve 45°", 0, 0, L, sRi, sRo, pi / 4)
            .stock(1, 6, "C151", "standard curve 45°")
            .modify(10, "C151 - standard curve 45°")
            .detail(12, "C151 - standard curve 45°")
            .unusedSpecials(2, "You have not used all your standard curve sized special track"),
        curve(1, "C151R", "std rght crv", "standard curve 45°", 0, 0, R, sRi, sRo, pi / 4),
        curve(1, "C152L", "1/2 inner left crv", "inner curve 45°", 2, 2, L, iRi, iRo, pi / 4)
            .stock(1, 5, "C152", "inner curve 45°")
            .detail(11, "C152 - inner curve 45°"),
        curve(1, "C152R", "1/2 inner rght crv", "inner curve 45°", 2, 2, R, iRi, iRo, pi / 4),
        curve(1, "C153L", "outer left crv", "outer curve 22.5°", 4, 4, L, oRi, oRo, pi / 8)
            .stock(1, 8, "C153", "outer curve 22.5°")
            .detail(14, "C153 - outer curve 22.5°"),
        curve(1, "C153R", "outer rght crv", "outer curve 22.5°", 4, 4, R, oRi, oRo, pi / 8),
        curve(1, "C154L", "1/2 std left crv", "standard curve 22.5°", 6, 6, L, sRi, sRo, pi / 8)
            .stock(1, 7, "C154", "standard curve 22.5°")
            .detail(13, "C154 - standard curve 22.5°"),
        curve(1, "C154R", "1/2 std rght crv", "standard curve 22.5°", 6, 6, R, sRi, sRo, pi / 8),
        curve(1, "C156L", "inner left crv", "inner curve 90°", 8, 8, L, iRi, iRo, pi / 2, pi / 1.8)
            .stock(1, 4, "C156", "inner curve 90°")
            .detail(10, "C156 - inner curve 90°"),
        curve(1, "C156R", "inner rght crv", "inner curve 90°", 8, 8, R, iRi, iRo, pi / 2, pi / 1.8),
        straight(1, "C157", "short strght", "short straight", 10, 10, g.shortStraightLength)
            .stock(0, 0, "C157", "short straight")
            .detail(0, "C157 - short straight"),
        straight(1, "C158", "1/4 strght", "quarter straight", 11, 11, g.quarterStraightLength)
            .stock(0, 1, "C158", "quarter straight")
            .detail(1, "C158 - quarter straight"),
        straight(1, "C159", "1/2 strght", "half straight", 12, 12, half)
            .stock(0, 2, "C159", "half straight")
            .modify(7, "C159 - half straight")
            .detail(2, "C159 - half straight")
            .unusedSpecials(0, "You have not used all your half straight sized special track"),
        straight(1, "C160", "std strght", "standard straight", 13, 13, std)
            .stock(0, 3, "C160", "standard straight")
            .modify(0, "C160 - standard straight")
            .detail(3, "C160 - standard straight")
            .unusedSpecials(1, "You have not used all your standard straight sized special track"),
        // Sold as 60° (its description and lane lengths), drawn turning by PI/3.2 as plans
        // have always been, and called 30° in the Loose Track dialog.
        curve(1, "C187L", "banked left crv", "banked curve 60°", 14, 14, L, bRi, bRo, pi / 3)
            .drawnSweep(pi / 3.2)
            .stock(1, 9, "C187", "banked curve 30°")
            .detail(17, "C187 - banked curve 60°"),
        curve(1, "C187R", "banked rght crv", "banked curve 60°", 14, 14, R, bRi, bRo, pi / 3)
            .drawnSweep(pi / 3.2),
        straight(2, "N10102", "std strght", "Ninco std straight", 16, 16,
                 g.nincoStandardStraightLength)
            .stock(3, 21, "10102", "standard straight")
            .modify(12, "10102 - standard straight")
            .detail(19, "N10102 - standard straight")
            .unusedSpecials(3, "You have not used all your Ninco change-over sections"),
        straight(2, "N10103", "1/2 strght", "Ninco half straight", 17, 17,
                 g.nincoHalfStraightLength)
            .stock(3, 20, "10103", "half straight")
            .detail(20, "N10103 - half straight"),
        straight(2, "N10104", "1/4 strght", "Ninco quarter strt", 18, 18,
                 g.nincoQuarterStraightLength)
            .stock(3, 19, "10104", "quarter straight")
            .detail(21, "N10104 - quarter straight"),
        curve(2, "N10105L", "std left crv", "Ninco std curve", 19, 19, L, nsRi, nsRo, pi / 4)
            .stock(3, 23, "10105", "standard curve 45°")
            .detail(22, "N10105 - standard curve"),
        curve(2, "N10105R", "std rght crv", "Ninco std curve", 19, 19, R, nsRi, nsRo, pi / 4),
        curve(2, "N10106L", "inner left crv", "Ninco inner curve", 21, 21, L, niRi, niRo, pi / 4)
            .stock(3, 22, "10106", "inner curve 45°")
            .detail(23, "N10106 - inner curver"),
        curve(2, "N10106R", "inner rght crv", "Ninco inner curve", 21, 21, R, niRi, niRo, pi / 4),
        curve(2, "N10107L", "outer left crv", "Ninco outer curve", 23, 23, L, noRi, noRo, pi / 8)
            .stock(3, 24, "10107", "outer curve 22.5°")
            .detail(24, "N10107 - outer curve"),
        curve(2, "N10107R", "outer rght crv", "Ninco outer curve", 23, 23, R, noRi, noRo, pi / 8),
        curve(2, "N10108L", "outmost left crv", "Ninco outmost curve", 25, 25, L, nxRi, nxRo,
              pi / 8)
            .stock(3, 25, "10108", "outmost curve 22.5°")
            .detail(25, "N10108 - outmost curve"),
        curve(2, "N10108R", "outmost rght crv", "Ninco outmost curve", 25, 25, R, nxRi, nxRo,
              pi / 8),
        conversion(straight(2, "N10110", "conversion", "Pellorin/Ninco convert", 27, 27,
                            g.nincoHalfStraightLength))
            .stock(3, 26, "10110", "converter to Ninco")
            .detail(26, "N10110 - converter"),
        straight(1, "C164", "rough terrain", "rough terrain", 13, 28, std)
            .figure(F::RoughTerrain)
            .stock(2, 10, "C164", "rough terrain")
            .modify(1, "C164 - rough terrain")
            .detail(4, "C164 - rough terrain"),
        straight(1, "C248", "hump back bridge", "hump back bridge", 13, 29, std)
            .figure(F::HumpBackBridge)
            .stock(2, 11, "C248", "hump back bridge")
            .modify(2, "C248 - hump back bridge")
            .detail(5, "C248 - hump back bridge"),
        straight(1, "C8005", "skid chicane", "skid chicane", 13, 30, std, double{std} + 1.0)
            .figure(F::SkidChicane)
            .stock(2, 12, "C8005", "skid chicane")
            .modify(3, "C8005 - skid chicane")
            .detail(6, "C8005 - skid chicane"),
        straight(1, "C8006", "change over section", "change over track", 13, 31, std,
                 double{std} + 2.0)
            .changeOver()
            .stock(2, 13, "C8006", "change-over section")
            .modify(4, "C8006 - change over section")
            .detail(7, "C8006 - change-over section"),
        straight(1, "C8007", "std chicane", "standard chicane", 13, 32, std, double{std} + 0.5)
            .figure(F::Chicane)
            .leavesNarrowed()
            .stock(2, 14, "C8007", "standard chicane")
            .modify(5, "C8007 - standard chicane")
            .detail(8, "C8007 - standard chicane"),
        straight(1, "C8009", "std chicane ext", "chicane extension", 13, 33, std)
            .figure(F::ChicaneExtension)
            .narrowed()
            .stock(2, 15, "C8009", "straight chicane ext")
            .modify(6, "C8009 - straight chicane extension")
            .detail(9, "C8009 - straight chicane ext"),
        straight(1, "C277", "lap counter", "lap counter", 12, 34, half)
            .figure(F::LapCounter)
            .stock(2, 16, "C277", "lap counter")
            .modify(8, "C277 - lap counter")
            .detail(15, "C277 - lap counter"),
        straight(1, "C367", "rev start section", "rev start section", 12, 35, half)
            .figure(F::RevStart)
            .stock(2, 17, "C367", "rev start section")
            .modify(9, "C367 - rev start section")
            .detail(16, "C367 - rev start section"),
        curve(1, "C8010L", "chicane ext left crv", "curved chicane ext.", 0, 36, L, sRi, sRo,
              pi / 4)
            .figure(F::ChicaneExtension)
            .narrowed()
            .stock(2, 18, "C8010", "curved chicane ext")
            .modify(11, "C8010 - curved chicane extension")
            .detail(18, "C8010 - curved chicane ext"),
        curve(1, "C8010R", "chicane ext rght crv", "curved chicane ext.", 0, 36, R, sRi, sRo,
              pi / 4)
            .figure(F::ChicaneExtension)
            .narrowed(),
        straight(2, "N10111", "change over section", "Ninco change-over", 16, 38,
                 g.nincoStandardStraightLength, double{g.nincoStandardStraightLength} + 2.5)
            .changeOver()
            .stock(3, 27, "10111", "change-over section")
            .modify(13, "10111 - change-over section")
            .detail(27, "N10111 - change-over"),
    };
}

} // namespace

// Packs a code into one number that compares fast: the length in the lowest byte, then up to seven
// characters in the bytes above, the first one lowest. "C160" gives 0x3036314304. The resulting
// order is not alphabetical, but a binary search needs only a consistent one. The built-in codes
// have at most seven characters, so different ones get different keys; longer codes of equal
// length that agree in the first seven share a key, and the full text has to be compared.
std::uint64_t pieceCodeKey(std::string_view code) {
    std::uint64_t key = code.size() & 0xffU;
    const std::size_t n = std::min<std::size_t>(code.size(), 7);
    for (std::size_t k = 0; k < n; ++k) {
        key |= std::uint64_t{static_cast<unsigned char>(code[k])} << (8 * (k + 1));
    }
    return key;
}

// Rebuilds the sorted index and has to run after a code or pieceCount changes. Positions are
// sorted while the table itself stays put, since stockGroup and sizeClass refer to places in it.
// Afterwards sortedKeys[k] is the key of entry keyedEntries[k].
void PieceTable::keyCodes() {
    std::array<std::int16_t, pieceTableSize> order{};
    for (int i = 0; i < pieceCount; ++i) {
        order[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    }
    std::array<std::uint64_t, pieceTableSize> keys{};
    for (int i = 0; i < pieceCount; ++i) {
        keys[static_cast<std::size_t>(i)] = pieceCodeKey(entry(i).code);
    }
    // Equal keys stay in table order, so the first entry of equal codes is met first.
    std::stable_sort(
        order.begin(), order.begin() + pieceCount, [&](std::int16_t a, std::int16_t b) {
            return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
        });
    for (int k = 0; k < pieceCount; ++k) {
        const std::int16_t i = order[static_cast<std::size_t>(k)];
        keyedEntries[static_cast<std::size_t>(k)] = i;
        sortedKeys[static_cast<std::size_t>(k)] = keys[static_cast<std::size_t>(i)];
    }
    keyedCount = pieceCount;
}

// Returns an entry with exactly this code, the first one while the index is current, or -1. A
// plain scan follows when the index has no answer, so entries changed after the last keyCodes are
// still found. An unknown code therefore pays for both searches.
int PieceTable::find(std::string_view code) const {
    if (code.empty()) {
        return -1;
    }
    const std::uint64_t key = pieceCodeKey(code);
    const auto begin = sortedKeys.begin();
    const auto end = begin + std::min<int>(keyedCount, pieceCount);
    for (auto it = std::lower_bound(begin, end, key); it != end && *it == key; ++it) {
        const int i = keyedEntries[static_cast<std::size_t>(it - begin)];
        // Equal keys do not prove equal codes beyond seven characters, and an index made earlier
        // may name an entry that is gone or renamed.
        if (i < pieceCount && entry(i).code == code) {
            return i;
        }
    }
    for (int i = 0; i < pieceCount; ++i) {
        // Most codes differ in their length or their last character (the
        // hand of a curve): both are cheaper to compare than the whole code.
        const std::string& c = entry(i).code;
        if (c.size() == code.size() && c.back() == code.back() && c == code) {
            return i;
        }
    }
    return -1;
}

// Finds the first piece of a stock group that turns the given way. Pieces without a hand match
// whatever is asked: group 0 with Hand::Right gives 1 (C151R), group 13 gives 13 (C160) for either
// hand. Asking a curve group for Hand::None gives -1, as does a group with no rows.
int PieceTable::ofGroupWithHand(int group, Hand hand) const {
    for (int i = 0; i < pieceCount; ++i) {
        const PieceRecord& r = entry(i);
        if (r.stockGroup == group && (r.shape.hand == hand || r.shape.hand == Hand::None)) {
            return i;
        }
    }
    return -1;
}

// Can run again on a table in use. Stock numbers stay with the position, not the code, one more
// reason to keep the order of rows(). Entries added by appendRow drop out, because pieceCount goes
// back to the built-in number, and have to be appended again. rows() must fit into pieceTableSize
// entries.
void buildPieceTable(PieceTable& table) {
    const std::vector<Row> all = rows();
    for (std::size_t i = 0; i < all.size(); ++i) {
        PieceRecord& r = table.pieceTable[i];
        // The stock fields belong to the user, not to the catalogue.
        const std::int16_t used = r.usedCount;
        const std::int16_t owned = r.ownedCount;
        const float price = r.price;
        r = all[i].r;
        // Curves get their lengths here, once the builders have settled inset and sweep. Straights
        // keep what straight() gave them; setLaneLengths would put the piece's own length back and
        // cut C8006 from 37 to 35 cm.
        if (r.shape.kind == ShapeKind::Curve) {
            setLaneLengths(r);
        }
        // Both hands of a curve get the same caption: C151L and C151R read "C151". Special pieces
        // are left with an empty one.
        if (!r.special()) {
            r.captions.button = buttonCaption(r.code);
        }
        r.captions.guideLabel = r.code;
        r.usedCount = used;
        r.ownedCount = owned;
        r.price = price;
    }
    table.pieceCount = static_cast<std::int16_t>(all.size());
    std::int16_t heads = 0;
    for (int i = 0; i < table.pieceCount; ++i) {
        heads = static_cast<std::int16_t>(heads + (table.isGroupHead(i) ? 1 : 0));
    }
    table.stockGroupCount = heads;
    table.keyCodes();
}

// Adds one piece at the end, or returns -1 and leaves a full table as it was. A record that is to
// head its own group must carry the coming index, the pieceCount before the call, as its
// stockGroup; otherwise stockGroupCount stays. Lane lengths and captions are taken as given, so
// the caller fills them in first.
int appendRow(PieceTable& table, PieceRecord record) {
    if (table.pieceCount >= pieceTableSize) {
        return -1;
    }
    const int index = table.pieceCount;
    table.entry(index) = std::move(record);
    table.pieceCount = static_cast<std::int16_t>(index + 1);
    if (table.isGroupHead(index)) {
        table.stockGroupCount = static_cast<std::int16_t>(table.stockGroupCount + 1);
    }
    table.keyCodes();
    return index;
}

SystemSize systemSize(TrackSystem system) {
    return system == TrackSystem::Ninco ? ninco : scalextric;
}

// The start edge gets the same size as the rest, which conversion later changes for its piece.
// kind, figure and hand keep their defaults: Straight, Plain and None.
PieceShape plainStraight(TrackSystem system, float length) {
    const SystemSize size = systemSize(system);
    PieceShape s;
    s.length = length;
    s.trackWidth = size.width;
    s.laneInset = size.inset;
    s.startWidth = size.width;
    s.startLaneInset = size.inset;
    return s;
}

PieceShape plainCurve(TrackSystem system, Hand hand, float innerRadius, float outerRadius,
                      double sweep) {
    PieceShape s = plainStraight(system, 0.0F);
    s.kind = ShapeKind::Curve;
    s.hand = hand;
    s.innerRadius = innerRadius;
    s.outerRadius = outerRadius;
    s.sweep = sweep;
    s.catalogueSweep = sweep;
    s.arcThreshold = pi / 2.0;
    return s;
}

// Lane 1 is the left one, so it is the inner lane on a left-hand curve and the outer lane on a
// right-hand one. A length is the lane's radius times the angle: C151L has 21.8 + 3.8 = 25.6 cm
// inside and 37.3 - 3.8 = 33.5 cm outside, which at pi/4 makes 20.1 and 26.3 cm; C151R has the two
// exchanged.
void setLaneLengths(PieceRecord& row) {
    const PieceShape& s = row.shape;
    if (s.kind == ShapeKind::Straight) {
        row.laneLength1 = s.length;
        row.laneLength2 = s.length;
        return;
    }
    const auto inner = static_cast<float>((double{s.innerRadius} + s.laneInset) * s.catalogueSweep);
    const auto outer = static_cast<float>((double{s.outerRadius} - s.laneInset) * s.catalogueSweep);
    row.laneLength1 = s.hand == Hand::Left ? inner : outer;
    row.laneLength2 = s.hand == Hand::Left ? outer : inner;
}

TrackSystem systemOfCode(const PieceTable& table, std::string_view code) {
    return systemOfCode(table.row(code), code);
}

// A catalogue row decides when there is one; otherwise the first letter does, so an unlisted
// "C999" still counts as Scalextric. An empty code or another first letter gives None.
TrackSystem systemOfCode(const PieceRecord* row, std::string_view code) {
    if (row != nullptr) {
        return row->trackSystem();
    }
    if (code.starts_with('C')) {
        return TrackSystem::Scalextric;
    }
    if (code.starts_with('N')) {
        return TrackSystem::Ninco;
    }
    return TrackSystem::None;
}

// Takes off at most one hand letter: "C151L" becomes "C151", "C160" stays. Tally names its rows
// this way, so the tags rowNamed is asked for must have the same form.
std::string stockGroupName(std::string_view code) {
    if (!code.empty() && (code.back() == 'L' || code.back() == 'R')) {
        code.remove_suffix(1);
    }
    return std::string(code);
}

// "N10105L" becomes "10105", while a leading C stays: "C151L" becomes "C151".
std::string buttonCaption(std::string_view code) {
    std::string caption = stockGroupName(code);
    if (!caption.empty() && caption.front() == 'N') {
        caption.erase(0, 1);
    }
    return caption;
}

} // namespace pellorin
