#include "documents/PlanSheet.h"

#include "bom/DesignChecks.h"
#include "bom/TrackStatistics.h"
#include "numbers/Money.h"
#include "numbers/NumberText.h"

#include <algorithm>
#include <sstream>

namespace pellorin {

std::string scaleText(int scale) {
    return "1:" + std::to_string(scale);
}

PlanSheet planSheet(const State& state, const std::string& title, const std::string& date,
                    int scale) {
    const TrackStatistics stats = trackStatistics(state, completeCircuit, true);
    PlanSheet sheet;
    sheet.title = title;
    sheet.date = date;
    sheet.scale = scaleText(scale);
    sheet.unit = stats.unit;
    sheet.currency = stats.currency;
    sheet.elements = stats.frames[completeCircuit].lblElNum;
    sheet.price = stats.frames[completeCircuit].lblPrice;
    const PieceTable& table = state.catalogue;
    for (int t = 0; t < trackCount; ++t) {
        if (state.document.last(t) < 0) {
            continue;
        }
        const StatisticsFrame& frame = stats.frames[static_cast<std::size_t>(t)];
        SheetTrack track{"Track " + std::to_string(t + 1),
                         frame.lblLL,
                         frame.lblRL,
                         laneBalanceText(stats.lanes[static_cast<std::size_t>(t)]),
                         frame.lblElNum,
                         frame.lblPrice,
                         {}};
        const DetailList detail = detailList(table, state.document, t, true);
        for (const DetailLine& line : detail.lines) {
            if (!(strictNumber(line.count).value_or(0.0) > 0.0)) {
                continue;
            }
            std::string price;
            for (int j = 0; j < table.pieceCount; ++j) {
                if (table.isGroupHead(j) && stockGroupName(table.entry(j).code) == line.tag) {
                    price = moneyText(priceCents(table.entry(j).price));
                    break;
                }
            }
            track.pieces.push_back({line.count, line.caption, price});
        }
        sheet.tracks.push_back(std::move(track));
    }
    if (const auto warning = overlapWarning(findOverlaps(table, state.document))) {
        std::istringstream lines(warning->text);
        for (std::string line; std::getline(lines, line);) {
            sheet.overlaps.push_back(line);
        }
    }
    return sheet;
}

std::vector<std::string> PlanSheet::lines() const {
    std::vector<std::string> out;
    for (const SheetTrack& track : tracks) {
        out.push_back(track.name + ": left lane " + track.leftLane + " " + unit + ", right lane " +
                      track.rightLane + " " + unit + ", " + track.elements + " elements, price " +
                      track.price + currency);
        out.push_back("    " + track.balance);
        for (const SheetPiece& piece : track.pieces) {
            out.push_back("    " + piece.count + " x " + piece.caption + " at " + piece.unitPrice +
                          currency);
        }
    }
    out.push_back("Circuit: " + elements + " elements, price " + price + currency);
    out.insert(out.end(), overlaps.begin(), overlaps.end());
    return out;
}

} // namespace pellorin
