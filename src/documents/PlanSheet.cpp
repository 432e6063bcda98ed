// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PlanSheet.h"

#include "bom/DesignChecks.h"
#include "bom/Tally.h"
#include "bom/TrackStatistics.h"
#include "numbers/Money.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace pellorin {

// Gathers the figures printed with the plan and turns them into lines of text. planSheet takes the
// lane lengths, unit and currency from trackStatistics, the prices from Tally and the parts from
// detailList, and stores them as finished strings. PlanSheet::lines then only joins those strings,
// so it needs no State and shows the layout as it was when planSheet ran. Lengths are divided by
// the view's unitFactor but labelled with the statistics' unit, so the two must belong together.
std::string scaleText(int scale) {
    return "1:" + std::to_string(scale);
}

namespace {

// Lane lengths to the tenth of a display unit, as the difference beside them is.
std::string laneText(float centimetres, float unitFactor) {
    // Rounds in whole tenths: 385.24 cm at a factor of 1 gives 3852, then "385.2". A factor of
    // zero makes the quotient infinite or NaN, which is written as zero.
    const double tenths = std::round(static_cast<double>(centimetres) / unitFactor * 10.0);
    return fixedDecimals(std::isfinite(tenths) ? tenths / 10.0 : 0.0, 1);
}

std::string elementsText(int count) {
    return std::to_string(count) + (count == 1 ? " element" : " elements");
}

} // namespace

PlanSheet planSheet(const State& state, const std::string& title, const std::string& date,
                    int scale) {
    const TrackStatistics stats = trackStatistics(state, completeCircuit, true);
    const float unitFactor = state.session.view.unitFactor;
    PlanSheet sheet;
    sheet.title = title;
    sheet.date = date;
    sheet.scale = scaleText(scale);
    sheet.unit = stats.unit;
    sheet.currency = stats.currency;
    const PieceTable& table = state.catalogue;
    Tally all(table, state.stock);
    int allElements = 0;
    for (int t = 0; t < trackCount; ++t) {
        all.addTrack(state.document, t);
        // last() is the index of the last element and is negative for an empty track, hence the +
        // 1; a track ending at index 11 has 12 elements.
        allElements += state.document.last(t) + 1;
    }
    sheet.elements = elementsText(allElements);
    sheet.price = moneyWithCents(all.priceSum());
    for (int t = 0; t < trackCount; ++t) {
        if (state.document.last(t) < 0) {
            continue;
        }
        const LaneBalance& lanes = stats.lanes[static_cast<std::size_t>(t)];
        // A fresh tally for each track keeps the other tracks out of its price; `all` above runs
        // over the whole circuit.
        Tally one(table, state.stock);
        one.addTrack(state.document, t);
        SheetTrack track{"Track " + std::to_string(t + 1),
                         laneText(lanes.left, unitFactor),
                         laneText(lanes.right, unitFactor),
                         laneBalanceText(lanes, unitFactor, stats.unit, false),
                         elementsText(state.document.last(t) + 1),
                         moneyWithCents(one.priceSum()),
                         {}};
        const DetailList detail = detailList(table, state.stock, state.document, t, true);
        for (const DetailLine& line : detail.lines) {
            // The count is text, so it is parsed back; text that is not a number becomes 0 and its
            // line is left out, as is a NaN because of the negated test.
            if (!(strictNumber(line.count).value_or(0.0) > 0.0)) {
                continue;
            }
            track.pieces.push_back({line.count, line.caption,
                                    moneyWithCents(priceCents(state.stock.price(line.tag)))});
        }
        sheet.tracks.push_back(std::move(track));
    }
    if (const auto warning = overlapWarning(findOverlaps(table, state.document))) {
        std::istringstream lines(warning->text);
        // getline drops the line breaks, and a break at the very end of the warning adds no empty
        // line.
        for (std::string line; std::getline(lines, line);) {
            sheet.overlaps.push_back(line);
        }
    }
    return sheet;
}

std::vector<std::string> PlanSheet::lines() const {
    std::vector<std::string> out;
    // The space belongs to the currency, so without one the price ends the text with no trailing
    // blank.
    const std::string money = currency.empty() ? "" : " " + currency;
    for (const SheetTrack& track : tracks) {
        out.push_back(track.name + ": left lane " + track.leftLane + " " + unit + ", right lane " +
                      track.rightLane + " " + unit + ", " + track.elements + ", price " +
                      track.price + money);
        out.push_back("    " + track.balance);
        for (const SheetPiece& piece : track.pieces) {
            out.push_back("    " + piece.count + " x " + piece.caption + " at " + piece.unitPrice +
                          money);
        }
    }
    out.push_back("Circuit: " + elements + ", price " + price + money);
    out.insert(out.end(), overlaps.begin(), overlaps.end());
    return out;
}

} // namespace pellorin
