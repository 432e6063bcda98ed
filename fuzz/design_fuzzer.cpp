// SPDX-License-Identifier: GPL-3.0-or-later
// Any pieces, space and piece limit (and any settings and track file, whose
// room may be the space): the circuit search ends within its time limit,
// and every design it keeps closes, uses no more pieces than there are and
// change-over sections only in pairs, lies in the space and comes in order;
// a search that keeps none says why.
#include "FuzzState.h"
#include "design/DesignSearch.h"
#include "design/DesignSystem.h"
#include "design/NoDesigns.h"

#include <chrono>
#include <cmath>
#include <cstdint>

using namespace pellorin;

namespace {

// The picks, then the counts of the stock groups (repeated over as many
// groups as the catalogue has).
constexpr std::size_t countBytes = 64;
// Inputs shorter than these 68 bytes are dropped, so the fixed indexes into data below need no
// checks of their own.
constexpr std::size_t headerBytes = 4 + countBytes;

// Holds one design against the request it answers. It runs on designs reported during the search
// and again on those in the result.
void check(const PieceTable& table, const DesignRequest& request, const Design& d) {
    fuzz::require(!d.codes.empty() && static_cast<int>(d.codes.size()) <= request.maxPieces &&
                      d.piecesUsed == static_cast<int>(d.codes.size()),
                  "design", "the piece limit");
    std::vector<int> used(request.counts.size(), 0);
    int changeOvers = 0;
    for (const std::string& code : d.codes) {
        const int k = table.find(code);
        fuzz::require(k >= 0, "design", "a code outside the catalogue");
        const auto group = static_cast<std::size_t>(table.entry(k).stockGroup);
        // The bound is tested before the increment, so a group outside the counts fails here
        // instead of writing past the end of used. The increment comes before the comparison: with
        // a count of 2, the third piece of a group makes 3 <= 2 and fails.
        fuzz::require(group < used.size() && ++used[group] <= request.counts[group], "design",
                      "more pieces than given");
        changeOvers += table.entry(k).changeOver ? 1 : 0;
    }
    fuzz::require(changeOvers % 2 == 0, "design", "an odd number of change-over sections");
    fuzz::require(std::isfinite(d.length) && d.length > 0.0 && std::isfinite(d.laneDifference) &&
                      d.laneDifference >= 0.0 && std::isfinite(d.seconds[0]) &&
                      std::isfinite(d.seconds[1]),
                  "design", "a figure that is not a number");
    // A space without bounds has no box to compare with, so the position of the design is then
    // left unchecked.
    if (request.space.bounded()) {
        const OutlineBox box = request.space.box();
        constexpr double slack = 0.01; // cm, rounding
        fuzz::require(d.bounds.left >= box.left - slack && d.bounds.right <= box.right + slack &&
                          d.bounds.bottom >= box.bottom - slack && d.bounds.top <= box.top + slack,
                      "design", "a design outside its space");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < headerBytes) {
        return 0;
    }
    const auto state =
        fuzz::startedState({reinterpret_cast<const char*>(data) + headerBytes, size - headerBytes});
    const PieceTable& table = state->catalogue;
    DesignRequest request;
    // The low six bits give 1 to 16 pieces and the next bit allows change-overs: 0x55 leaves 21,
    // 21 % 16 is 5, so 6 pieces, with change-overs on.
    request.maxPieces = 1 + (data[0] & 0x3FU) % 16;
    request.changeOvers = (data[0] & 0x40U) != 0;
    // An empty list of systems is caught first, since the remainder by its size would divide by
    // zero. The second byte is shared: 0x35 picks system 26 % size here, keeps 1 + 3 = 4 designs
    // and, its lowest bit being set, takes the room as the space.
    const SystemId chosen =
        table.systems.empty() ? noSystem : table.systems[(data[1] >> 1U) % table.systems.size()].id;
    request.system = designSystem(table, state->stock, state->document, 0, chosen);
    request.keep = 1 + (data[1] >> 4U);
    if ((data[1] & 1U) != 0) {
        request.space.outline = roomOutline(state->document.room);
    } else {
        request.space.width = 20.0 * data[2];
        request.space.depth = 20.0 * data[3];
    }
    // One count for each catalogue entry, indexed by the group's head. Entries that aren't heads
    // stay at 0.
    request.counts.assign(static_cast<std::size_t>(table.pieceCount), 0);
    for (int k = 0; k < table.pieceCount; ++k) {
        if (table.isGroupHead(k)) {
            // Gives 0 to 7 pieces. The index wraps after 64 bytes, so a head at entry 70 reads the
            // same byte as entry 6.
            request.counts[static_cast<std::size_t>(k)] =
                data[4 + static_cast<std::size_t>(k) % countBytes] % 8;
        }
    }
    request.car = state->session.car;
    request.timeLimit = 0.05;
    // The lambda refers to this request, not to a copy, so request must outlive the search and its
    // counts and space must not change while it runs.
    request.found = [&](const Design& d) { check(table, request, d); };
    const auto started = std::chrono::steady_clock::now();
    const DesignResult result = searchDesigns(table, request);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Far above the 0.05 s asked for, so that a slow or busy machine doesn't fail the check, while
    // a search that ignores its limit still does.
    fuzz::require(seconds < 2.0, "design", "the search overran its time limit");
    fuzz::require(result.designs.size() <= request.keep && result.found >= result.designs.size(),
                  "design", "more designs than kept or found");
    for (std::size_t i = 0; i < result.designs.size(); ++i) {
        check(table, request, result.designs[i]);
        // Neighbours are compared, and only a later design that is strictly better fails; equal
        // ones may stand in either order.
        fuzz::require(i == 0 || !betterDesign(result.designs[i], result.designs[i - 1]), "design",
                      "designs out of order");
    }
    const NoDesigns why = whyNoDesigns(table, request, result);
    const bool none = result.designs.empty();
    // Both halves must agree with the result: without designs there has to be a reason and a text,
    // and with designs there has to be neither.
    fuzz::require((why.reason == NoDesignReason::None) != none && why.text.empty() != none,
                  "design", "a reason with designs, or none without");
    return 0;
}
