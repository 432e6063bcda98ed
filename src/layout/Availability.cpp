/*
 * Allocates owned stock to the placed pieces and answers how much of each size is owned, used or
 * free. availability passes one running count through dryRun for each track, colouring elements on
 * the way. storeUsedCounts then copies the counts into the table, and must run before
 * usedOfSizeClass or freeForButton can reflect them, since both read the table and not the
 * Availability.
 */
#include "layout/Availability.h"

#include <algorithm>

namespace pellorin {

void dryRun(const PieceTable& table, const Document& document, const Colors& colors, int track,
            Availability& a) {
    const auto t = static_cast<std::size_t>(track);
    // trackLast is the last index in use, so an empty track's -1 skips the loop.
    for (int e = 0; e <= document.trackLast[t]; ++e) {
        Rgb& color = a.trackColor[t][static_cast<std::size_t>(e)];
        const int i = table.find(document.trackCode[t][static_cast<std::size_t>(e)]);
        if (i < 0) {
            color = colors.colorNonOwned;
            continue;
        }
        const int head = table.entry(i).stockGroup;
        // Pieces of one stock group share this count, across tracks too, so the order of calls
        // decides which elements run short.
        std::int16_t& used = a.usedCount[static_cast<std::size_t>(head)];
        ++used;
        // The count already includes this element: with 2 owned, the third placed is the first to
        // get colorNonOwned.
        color = used > table.entry(head).ownedCount ? colors.colorNonOwned : colors.colorOwned;
    }
}

Availability availability(const PieceTable& table, const Document& document, const Colors& colors) {
    Availability a;
    for (int t = 0; t < trackCount; ++t) {
        dryRun(table, document, colors, t, a);
    }
    return a;
}

void storeUsedCounts(PieceTable& table, const Availability& a) {
    // Covers the whole table, so entries without a count are reset to 0 and no old value stays.
    for (int i = 0; i < pieceTableSize; ++i) {
        table.entry(i).usedCount = a.usedCount[static_cast<std::size_t>(i)];
    }
}

namespace {

template <typename Field> int sumOverSizeClass(const PieceTable& table, int sizeClass, Field f) {
    int total = 0;
    for (int h = 0; h < table.pieceCount; ++h) {
        // Counting heads alone takes each group's stock once, however many entries share it.
        if (table.isGroupHead(h) && table.entry(h).sizeClass == sizeClass) {
            total += f(table.entry(h));
        }
    }
    return total;
}

} // namespace

int ownedOfSizeClass(const PieceTable& table, int sizeClass) {
    return sumOverSizeClass(table, sizeClass, [](const PieceRecord& r) { return r.ownedCount; });
}

int usedOfSizeClass(const PieceTable& table, int sizeClass) {
    return sumOverSizeClass(table, sizeClass, [](const PieceRecord& r) { return r.usedCount; });
}

std::array<bool, pieceButtonCount> pieceButtonsWithStock(const PieceTable& table) {
    std::array<bool, pieceButtonCount> withStock{};
    for (int b = 0; b < pieceButtonCount; ++b) {
        // Looks at owned pieces, not free ones, so a button stays true when all are placed.
        withStock[static_cast<std::size_t>(b)] =
            ownedOfSizeClass(table, table.entry(b).sizeClass) > 0;
    }
    return withStock;
}

int freeForButton(const PieceTable& table, std::string_view code) {
    const int i = table.find(code);
    if (i < 0) {
        // An unknown code gives the same 0 as a size that is exactly used up.
        return 0;
    }
    const int s = table.entry(i).sizeClass;
    // Owning 4 with 6 placed gives -2.
    return ownedOfSizeClass(table, s) - usedOfSizeClass(table, s);
}

} // namespace pellorin
