// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/ShoppingList.h"

#include "numbers/Money.h"
#include "numbers/NumberText.h"

#include <algorithm>

namespace pellorin {
namespace {

// Lays out the shopping list as fixed-width text. The small helpers cut and pad by UTF-8
// characters, telling them apart by their continuation bytes, and shoppingListLines joins their
// results into columns. It walks the group heads in catalogue order and looks up each count in the
// detail list, so the catalogue decides the order of the lines; supports and total follow.
bool isContinuationByte(char c) {
    // Continuation bytes have the top bits 10. The degree sign is C2 B0: B0 masked with C0 gives
    // 80 and is skipped, so the sign counts as one character.
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); }));
}

// The first n characters of text.
std::string firstCharacters(std::string_view text, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a byte that starts a character advances seen. With n = 2 the third such byte ends
        // the copy, so the second character keeps all its bytes.
        if (!isContinuationByte(text[i]) && seen++ == n) {
            return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}

// Filled with spaces to width characters and cut to width.
std::string leftAligned(std::string_view text, std::size_t width) {
    std::string s = firstCharacters(text, width);
    // The cut has left at most width characters, so this unsigned subtraction cannot wrap.
    s.append(width - characterCount(s), ' ');
    return s;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Four spaces in front, then the last five characters.
std::string rightAligned5(std::string_view text) {
    // The text needs at least one character other than a space: with the four in front that makes
    // the five that substr counts back from. "12" becomes six characters and loses the first,
    // leaving three spaces and "12".
    const std::string s = "    " + trimmed(text);
    return s.substr(s.size() - 5);
}

} // namespace

std::vector<std::string> shoppingListLines(const PieceTable& table, const Stock& stock,
                                           const DetailList& detail,
                                           const std::string& currencyText) {
    std::vector<std::string> lines{"SHOPPING LIST", "-------------", ""};
    for (int j = 0; j < table.pieceCount; ++j) {
        if (!table.isGroupHead(j)) {
            continue;
        }
        const PieceRecord& group = table.entry(j);
        const std::string& name = group.stockCode;
        const auto line = std::find_if(detail.lines.begin(), detail.lines.end(),
                                       [&](const DetailLine& l) { return l.tag == name; });
        // A count that does not read as a number is treated as 0, so its group gets no line, just
        // like a group the detail list lacks.
        if (line == detail.lines.end() || !(strictNumber(line->count).value_or(0.0) > 0.0)) {
            continue;
        }
        lines.push_back(rightAligned5(line->count) + " x " + leftAligned(name, 6) +
                        leftAligned("(" + group.description + ")", 22) + " at " +
                        moneyText(priceCents(stock.price(name))));
    }
    // The supports have no price of their own and count for no total.
    for (const SupportLine& support : detail.supports) {
        const SystemInfo* system = table.system(support.system);
        // The system pointer is used for the part number and description below, so a support of an
        // unknown system is dropped here.
        if (support.count <= 0 || system == nullptr) {
            continue;
        }
        lines.push_back(rightAligned5(std::to_string(support.count)) + " x " +
                        leftAligned(system->supports.partNumber, 6) +
                        leftAligned("(" + system->supports.description + ")", 22));
    }
    // "Total" and its 34 spaces also fill 39 columns, so the total starts under the first dash.
    // Change both widths together.
    lines.emplace_back(std::string(39, ' ') + "-----");
    lines.push_back("Total" + std::string(34, ' ') + detail.lblTotPrice + currencyText);
    return lines;
}

std::string shoppingListWrittenMessage(const std::string& path) {
    return "The shopping list has been written to " + path;
}

} // namespace pellorin
