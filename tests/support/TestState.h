// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/State.h"
#include "layout/TrackEditing.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin::test {

// A started program's state: catalogue built, tracks initialised, six distinct colours.
inline std::unique_ptr<State> makeState() {
    auto s = std::make_unique<State>();
    buildPieceTable(s->catalogue);
    s->colors.colorBackground = rgb(255, 255, 255);
    s->colors.colorInactive = rgb(160, 160, 160);
    s->colors.colorRail = rgb(0, 0, 255);
    s->colors.colorOwned = rgb(0, 160, 0);
    s->colors.colorNonOwned = rgb(255, 0, 0);
    s->colors.colorActive = rgb(255, 128, 0);
    s->session.view.unitFactor = 1.0F;
    s->session.view.resetWindow();
    initialiseTracks(s->document, s->session.selection);
    return s;
}

// Appends codes to the active track as the piece buttons do.
inline void addPieces(State& s, std::initializer_list<const char*> codes) {
    for (const char* c : codes) {
        addPiece(s.document, s.session.selection, c);
    }
}

// The stock group of a catalogue code ("C151" for "C151R").
inline std::string groupOf(const State& s, std::string_view code) {
    return s.catalogue.stockOf(s.catalogue.find(code)).stockCode;
}

// The user's stock of the group of a code, as the Loose Track dialog sets it.
inline void setOwned(State& s, std::string_view code, int count) {
    s.stock.setOwned(groupOf(s, code), static_cast<std::int16_t>(count));
}
inline void setPrice(State& s, std::string_view code, float price) {
    s.stock.setPrice(groupOf(s, code), price);
}
inline std::int16_t ownedOf(const State& s, std::string_view code) {
    return s.stock.owned(groupOf(s, code));
}
inline float priceOf(const State& s, std::string_view code) {
    return s.stock.price(groupOf(s, code));
}

// Whether the buttons shown are the Ninco ones.
inline bool nincoShown(const State& s) {
    return s.session.shownSystem == s.catalogue.systemNamed("Ninco")->id;
}

inline std::vector<std::string> codesOf(const State& s, int track) {
    return elementListRows(s.document, track);
}

} // namespace pellorin::test
