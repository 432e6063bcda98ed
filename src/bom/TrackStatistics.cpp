// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/TrackStatistics.h"

#include "bom/ListedSystems.h"
#include "bom/Tally.h"
#include "numbers/Money.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace pellorin {
namespace {

// Int() of a length in display units: rounded towards minus infinity.
std::string wholeUnits(float length, float unitFactor) {
    // The division is done in float and only its result is widened, so 100 cm at a factor of 2.54
    // gives 39.37 and is shown as 39.
    const double units = std::floor(static_cast<double>(length / unitFactor));
    // This test has to come before the cast, because converting a double outside the 32-bit range
    // to an integer is undefined. A factor of zero gives an infinity or NaN and also ends here as
    // "0".
    if (!std::isfinite(units) || std::abs(units) > std::numeric_limits<std::int32_t>::max()) {
        return "0";
    }
    return std::to_string(static_cast<std::int32_t>(units));
}

// Reads the sums the tally holds at the moment of the call, so the caller clears and fills the
// tally first. An element count below 1 is shown as "0".
StatisticsFrame frameOf(const Tally& tally, float unitFactor, int elements) {
    return {wholeUnits(tally.leftLength(), unitFactor), wholeUnits(tally.rightLength(), unitFactor),
            moneyText(tally.priceSum()), std::to_string(elements < 1 ? 0 : elements)};
}

} // namespace

// Works on a Tally of its own, so taking off the owned pieces does not touch the sums the caller
// is collecting.
DetailList detailList(const PieceTable& table, const Stock& stock, const Document& document,
                      int which, bool includeOwned) {
    Tally tally(table, stock);
    // Every value of 3 or more means the whole circuit; smaller ones go to addTrack as they are.
    if (which < completeCircuit) {
        tally.addTrack(document, which);
    } else {
        for (int t = 0; t < trackCount; ++t) {
            tally.addTrack(document, t);
        }
    }
    if (!includeOwned) {
        // Comes after all tracks are added, so the stock is set against the combined counts once
        // and not once per track.
        tally.subtractOwned();
    }
    DetailList list;
    std::vector<DetailRowInfo> rows = detailRows(table, listedSystems(table, stock, document));
    list.lines.reserve(rows.size());
    for (DetailRowInfo& info : rows) {
        // The row is looked up before the tag is moved into the list below. A tag without a row
        // gives a negative index and the count 0.
        const int row = tally.rowNamed(info.tag);
        list.lines.push_back(
            {std::move(info.tag), std::move(info.caption),
             std::to_string(row < 0 ? 0 : tally.rows()[static_cast<std::size_t>(row)].count)});
    }
    list.lblTotPrice = moneyText(tally.totalPrice());
    const std::vector<SupportCount> shown = supportsOf(table, document, which);
    // If the circuit needs supports of two systems and this track of only one, the other system
    // still gets its line, with the count 0.
    for (const SupportCount& all : supportsOf(table, document, completeCircuit)) {
        const auto it = std::find_if(shown.begin(), shown.end(),
                                     [&](const SupportCount& c) { return c.system == all.system; });
        list.supports.push_back(
            {all.system, supportCaption(table, all.system), it == shown.end() ? 0 : it->count});
    }
    return list;
}

TrackStatistics trackStatistics(const State& state, int detail, bool includeOwned) {
    const PieceTable& table = state.catalogue;
    const Document& document = state.document;
    const ViewState& view = state.session.view;
    TrackStatistics s;
    s.unit = view.unitMode == 1 ? "in" : "cm";
    s.currency = view.currencyText;
    Tally tally(table, state.stock);
    int elementTotal = 0;
    for (int t = 0; t < trackCount; ++t) {
        // The tally is shared by all frames; without clearing, the second track's frame would also
        // hold the first track's lengths and price.
        tally.clearSums();
        tally.addTrack(document, t);
        s.frames[static_cast<std::size_t>(t)] =
            frameOf(tally, view.unitFactor, document.last(t) + 1);
        s.lanes[static_cast<std::size_t>(t)] = laneBalance(table, document, t);
        s.laps[static_cast<std::size_t>(t)] = trackLaps(table, document, t, state.session.car);
    }
    // The last index, 3, is completeCircuit, so the same loop fills the circuit's supports after
    // those of the tracks.
    for (int f = 0; f < statisticsFrameCount; ++f) {
        for (const SupportCount& c : supportsOf(table, document, f)) {
            s.supports[static_cast<std::size_t>(f)].push_back(
                {c.system, supportCaption(table, c.system), c.count});
        }
    }
    // The sums still hold the last track alone here, so they are cleared and every track is added
    // again for the circuit's frame.
    tally.clearSums();
    for (int t = 0; t < trackCount; ++t) {
        tally.addTrack(document, t);
        elementTotal += document.last(t) + 1;
    }
    s.frames[completeCircuit] = frameOf(tally, view.unitFactor, elementTotal);
    s.warnings = designWarnings(table, state.stock, document);
    s.detail = detailList(table, state.stock, document, detail, includeOwned);
    return s;
}

std::string laneBalanceText(const LaneBalance& balance, float unitFactor, const std::string& unit,
                            bool withLengths) {
    // Gives a whole number of tenths, so that the subtraction below agrees with the printed
    // lengths: 385.24 and 382.76 become 3852 and 3828 and differ by 2.4, where the raw difference
    // of 2.48 would print as 2.5.
    const auto tenths = [unitFactor](float cm) {
        const double t = std::round(static_cast<double>(cm) / unitFactor * 10.0);
        return std::isfinite(t) ? t : 0.0;
    };
    const auto shown = [&unit](double t) { return fixedDecimals(t / 10.0, 1) + " " + unit; };
    const double left = tenths(balance.left);
    const double right = tenths(balance.right);
    std::string text = "Lanes differ by " + shown(std::abs(left - right));
    if (withLengths) {
        text += " (left " + shown(left) + ", right " + shown(right) + ")";
    }
    text += ".";
    // A negative first index means there is no advice to add.
    if (balance.first >= 0) {
        text += " " + changeOverAdvice(balance.first, balance.second,
                                       shown(std::abs(tenths(balance.differenceAfter))));
    }
    return text;
}

} // namespace pellorin
