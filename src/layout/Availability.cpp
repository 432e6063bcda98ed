#include "layout/Availability.h"

#include <algorithm>

namespace pellorin {

void dryRun(State& state, int track) {
    PieceTable& table = state.catalogue;
    LayoutState& l = state.layout;
    const auto t = static_cast<std::size_t>(track);
    for (int e = 0; e <= l.trackLast[t]; ++e) {
        const int i = table.find(l.trackCode[t][static_cast<std::size_t>(e)]);
        if (i < 0) {
            continue;
        }
        PieceRecord& stock = table.stockOf(i);
        ++stock.usedCount;
        l.trackColor[t][static_cast<std::size_t>(e)] = stock.usedCount > stock.ownedCount
                                                           ? state.colors.colorNonOwned
                                                           : state.colors.colorOwned;
    }
}

void recountAvailability(State& state) {
    for (int i = 0; i < state.catalogue.pieceCount; ++i) {
        state.catalogue.entry(i).usedCount = 0;
    }
    for (int t = 0; t < trackCount; ++t) {
        dryRun(state, t);
    }
}

namespace {

template <typename Field> int sumOverSizeClass(const PieceTable& table, int sizeClass, Field f) {
    int total = 0;
    for (int h = 0; h < table.pieceCount; ++h) {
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
        withStock[static_cast<std::size_t>(b)] =
            ownedOfSizeClass(table, table.entry(b).sizeClass) > 0;
    }
    return withStock;
}

int freeForButton(const PieceTable& table, std::string_view code) {
    const int i = table.find(code);
    if (i < 0) {
        return 0;
    }
    const int s = table.entry(i).sizeClass;
    return ownedOfSizeClass(table, s) - usedOfSizeClass(table, s);
}

int remainingForButton(const PieceTable& table, std::string_view code) {
    return std::max(0, freeForButton(table, code));
}

} // namespace pellorin
