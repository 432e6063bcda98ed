// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Availability.h"

#include <algorithm>

namespace pellorin {

// Sets the pieces a plan uses against the stock owned, and from that colours each element and
// answers how many of a size class are owned, used or free. Counting starts from zero use. Each
// track then adds to the same counts, so elements claim stock in track order and, within a track,
// in element order. The totals for the buttons are sums over those counts, so they reflect just
// the tracks already run.
Availability noneCounted(const PieceTable& table, const Stock& stock) {
    Availability a;
    a.usedCount.assign(static_cast<std::size_t>(table.pieceCount), 0);
    a.ownedCount = ownedByRow(table, stock);
    return a;
}

// Expects counts sized by noneCounted and leaves its additions in them for the next track. A last
// index below zero colours and counts nothing.
void dryRun(const PieceTable& table, const Document& document, const Colors& colors, int track,
            Availability& a) {
    const auto t = static_cast<std::size_t>(track);
    for (int e = 0; e <= document.trackLast[t]; ++e) {
        Rgb& color = a.trackColor[t][static_cast<std::size_t>(e)];
        const int i = table.find(document.trackCode[t][static_cast<std::size_t>(e)]);
        if (i < 0) {
            color = colors.colorNonOwned;
            continue;
        }
        if (document.link(track, e) < 0) {
            // A second pass takes no piece: it shows as its crossing does.
            color = colors.colorNonOwned;
            continue;
        }
        // Rows of one stock group draw on one count, kept at the group's head. The count rises
        // before the comparison: with 2 owned, the first two uses get the owned colour and the
        // third, 3 > 2, does not.
        const auto head = static_cast<std::size_t>(table.entry(i).stockGroup);
        std::int16_t& used = a.usedCount[head];
        ++used;
        color = used > a.ownedCount[head] ? colors.colorNonOwned : colors.colorOwned;
    }
}

Availability availability(const PieceTable& table, const Stock& stock, const Document& document,
                          const Colors& colors) {
    Availability a = noneCounted(table, stock);
    for (int t = 0; t < trackCount; ++t) {
        dryRun(table, document, colors, t, a);
    }
    // Done after all tracks are coloured, since a pass may run over a crossing on a later track. A
    // link of -3 takes the colour of the element linked 3; with no such element the non-owned
    // colour stays.
    if (document.hasPasses()) {
        for (int t = 0; t < trackCount; ++t) {
            for (int e = 0; e <= document.last(t); ++e) {
                const std::int16_t link = document.link(t, e);
                for (int u = 0; u < trackCount && link < 0; ++u) {
                    for (int k = 0; k <= document.last(u); ++k) {
                        if (document.link(u, k) == -link) {
                            a.trackColor[static_cast<std::size_t>(t)][static_cast<std::size_t>(e)] =
                                a.trackColor[static_cast<std::size_t>(u)]
                                            [static_cast<std::size_t>(k)];
                        }
                    }
                }
            }
        }
    }
    return a;
}

namespace {

template <typename Count>
int sumOverSizeClass(const PieceTable& table, int sizeClass, Count count) {
    int total = 0;
    for (int h = 0; h < table.pieceCount; ++h) {
        // Use is counted at group heads, so the other rows of a group are passed over.
        if (table.isGroupHead(h) && table.entry(h).sizeClass == sizeClass) {
            total += count(h);
        }
    }
    return total;
}

} // namespace

int ownedOfSizeClass(const PieceTable& table, const Availability& a, int sizeClass) {
    return sumOverSizeClass(table, sizeClass, [&](int h) { return a.owned(h); });
}

int usedOfSizeClass(const PieceTable& table, const Availability& a, int sizeClass) {
    return sumOverSizeClass(table, sizeClass, [&](int h) { return a.used(h); });
}

std::vector<bool> pieceButtonsWithStock(const PieceTable& table, const Stock& stock) {
    const Availability a = noneCounted(table, stock);
    std::vector<bool> owned(static_cast<std::size_t>(table.pieceCount), false);
    for (int h = 0; h < table.pieceCount; ++h) {
        if (table.isGroupHead(h) && a.owned(h) > 0) {
            // Indexed by size class, not by row, so a size class must lie below pieceCount.
            owned[static_cast<std::size_t>(table.entry(h).sizeClass)] = true;
        }
    }
    std::vector<bool> withStock(static_cast<std::size_t>(table.pieceCount), false);
    for (int b = 0; b < table.pieceCount; ++b) {
        withStock[static_cast<std::size_t>(b)] =
            owned[static_cast<std::size_t>(table.entry(b).sizeClass)];
    }
    return withStock;
}

// An unknown code gives 0. The result goes negative when the plan uses more than is owned: 2 owned
// and 3 used give -1.
int freeForButton(const PieceTable& table, const Availability& a, std::string_view code) {
    const int i = table.find(code);
    if (i < 0) {
        return 0;
    }
    const int s = table.entry(i).sizeClass;
    return ownedOfSizeClass(table, a, s) - usedOfSizeClass(table, a, s);
}

} // namespace pellorin
