// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SettingsFile.h"

#include "numbers/Money.h"
#include "numbers/NumberText.h"
#include "storage/FileAccess.h"
#include "storage/RoomLines.h"
#include "storage/SettingsStartup.h"
#include "storage/TextCodec.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

namespace pellorin {
namespace {

// Reads the sections of a settings file into State and writes changed sections back, copying the
// other lines through. SettingsReader decodes the bytes into lines and walks them with one cursor;
// each known header hands over to a method that takes the value lines below it. For saving, line
// builders make SectionText values, rewriteSection reads the file afresh and rewriteSettings swaps
// old value lines for new ones. Both directions share the tests for where a section ends, so
// reader, line builders and oldValueLines have to change together. Problems come back as messages,
// and a refused value leaves the state as it was.
constexpr std::string_view workingDirHeader = "[Working Directory]";
constexpr std::string_view settingsHeader = "[Settings]";
constexpr std::string_view unitsHeader = "[Units]";
constexpr std::string_view gridHeader = "[Grid]";
constexpr std::string_view looseTrackHeader = "[My Loose Track]";
constexpr std::string_view pricesHeader = "[Best Prices]";
constexpr std::string_view colorsHeader = "[Colors]";
constexpr std::string_view drivingHeader = "[Driving]";

// The whole line has to match: a header with a trailing blank or in other letter case is an
// ordinary line.
bool isHeader(std::string_view line) {
    return std::find(settingsHeaders.begin(), settingsHeaders.end(), line) != settingsHeaders.end();
}

// The sections of the systems that keep their stock apart, and the choice
// of geometry per system: read and written by key, ended by the next line
// that starts with "[", so that the classic reader, which only knows its own
// headers, passes over them.
constexpr std::string_view systemStockPrefix = "[Loose Track: ";
constexpr std::string_view systemPricesPrefix = "[Prices: ";
constexpr std::string_view trackSystemsHeader = "[Track Systems]";

bool isKeyedSection(std::string_view header) {
    return header == trackSystemsHeader ||
           ((header.starts_with(systemStockPrefix) || header.starts_with(systemPricesPrefix)) &&
            header.ends_with(']'));
}

bool isAnyHeader(std::string_view line) {
    return line.starts_with('[');
}

// Where a section of the program's own ends: at its next header, or at the
// header of a keyed section, which no value line of them looks like.
bool endsSection(std::string_view line) {
    return isHeader(line) || isKeyedSection(line);
}

// The line without its first count characters (UTF-8 code points).
std::string_view after(std::string_view line, std::size_t count) {
    // Values are found by the length of the key, not its text: after("MidX=12.5", 5) is "12.5".
    // Continuation bytes (10xxxxxx) are stepped over together with their lead byte, so a two-byte
    // letter in a key counts once. A line shorter than count gives an empty view.
    std::size_t i = 0;
    for (std::size_t seen = 0; i < line.size() && seen < count; ++seen) {
        ++i;
        while (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return line.substr(i);
}

// The range is tested before the cast, because converting a double beyond the float range is
// undefined. 1E+39 is finite as a double and still gives nothing here.
std::optional<float> toFloat(double v) {
    if (!std::isfinite(v) ||
        std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(v);
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // Some character other than a blank exists at this point, so find_last_not_of cannot fail.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Keys compare as in INI files elsewhere: without regard to case.
bool sameKey(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Whether a [Room] count line gives a count the model can hold.
std::optional<int> roomCount(std::string_view line) {
    const double v = numberValue(line);
    // Written as a negated range so that a value that is not a number fails too. "2.5" fails the
    // floor test; a blank line passes as 0, since numberValue gives 0 for it.
    if (!(v >= 0.0 && v <= maxRoomPoints) || std::floor(v) != v) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

// A row whose system the table does not know counts as not core, so it stays out of the shared
// stock sections.
bool isCoreRow(const PieceTable& table, int row) {
    const SystemInfo* s = table.system(table.entry(row).system);
    return s != nullptr && s->core;
}

// Whether a group head's line goes into the section of `system`: noSystem
// for the shared sections of the core systems.
bool inSection(const PieceTable& table, int row, SystemId system) {
    return system == noSystem ? isCoreRow(table, row) : table.entry(row).system == system;
}

// The number of value lines readStock expects. It counts by the same test inSection applies for
// noSystem, which keeps it equal to the number of lines written for the shared sections.
int coreStockGroupCount(const PieceTable& table) {
    int groups = 0;
    for (int k = 0; k < table.pieceCount; ++k) {
        groups += table.isGroupHead(k) && isCoreRow(table, k) ? 1 : 0;
    }
    return groups;
}

// These two sections are reported as defaulting to zero rather than to built-in values, and a
// blank line ends their old lines in oldValueLines.
bool isStockSection(std::string_view header) {
    return header == looseTrackHeader || header == pricesHeader;
}

// Call it only for a line isHeader accepts; for any other the result is one past the last index of
// gaps_.
std::size_t headerIndex(std::string_view header) {
    return static_cast<std::size_t>(
        std::find(settingsHeaders.begin(), settingsHeaders.end(), header) -
        settingsHeaders.begin());
}

// WholeFile also reports sections that never appear. A Fragment may hold just a few, so there only
// the ones cut short are reported.
enum class Reading { Fragment, WholeFile };

// Good for one run: the cursor is not reset and run() moves the messages out. The read methods
// stop in front of the next header and leave it for run() to dispatch.
class SettingsReader {
public:
    // The label is kept as a reference, so the string passed in has to outlive the reader.
    SettingsReader(State& state, std::string_view bytes, const std::string& label, Reading reading)
        : state_(state), lines_(decodeLines(bytes)), label_(label), reading_(reading) {}

    std::vector<std::string> run() {
        while (next_ < lines_.size()) {
            // Once the cursor has moved on, next_ equals the line's number counted from 1, which
            // is what the messages print.
            const std::string& line = lines_[next_++];
            if (isHeader(line)) {
                section_ = headerIndex(line);
                // Only Missing turns into None. When a header appears twice, a first section that
                // was cut short stays reported even if the second is whole.
                if (gaps_[section_] == Gap::Missing) {
                    gaps_[section_] = Gap::None;
                }
            }
            // A line that matches none of these is passed over without a message; that covers
            // unknown sections as well as value lines left behind by a method that gave up early.
            if (line == workingDirHeader) {
                readWorkingDir();
            } else if (line == settingsHeader) {
                readView();
            } else if (line == unitsHeader) {
                readUnits();
            } else if (line == gridHeader) {
                readGrid();
            } else if (line == roomHeader) {
                readRoom();
            } else if (line == looseTrackHeader) {
                readStock(false);
            } else if (line == pricesHeader) {
                readStock(true);
            } else if (line == colorsHeader) {
                readColors();
            } else if (line == drivingHeader) {
                readDriving();
            } else if (line == trackSystemsHeader) {
                readTrackSystems();
            } else if (isKeyedSection(line)) {
                const bool prices = line.starts_with(systemPricesPrefix);
                const std::string_view prefix = prices ? systemPricesPrefix : systemStockPrefix;
                // Takes off the prefix and the closing bracket: "[Prices: Foo]" has 13 characters,
                // the prefix 9, so 3 remain, "Foo". The substring is a temporary that lives until
                // the call returns, so readSystemStock must not keep the view.
                readSystemStock(line.substr(prefix.size(), line.size() - prefix.size() - 1),
                                prices);
            }
        }
        std::vector<SectionGap> gaps;
        // The message lists sections in the order of settingsHeaders, whatever their order in the
        // file.
        for (std::size_t k = 0; k < settingsHeaders.size(); ++k) {
            // A file from before the lap times has no [Driving] section: its
            // car is the built-in one without a word.
            const bool optional = settingsHeaders[k] == drivingHeader;
            if (gaps_[k] == Gap::CutShort ||
                (gaps_[k] == Gap::Missing && reading_ == Reading::WholeFile && !optional)) {
                gaps.push_back({settingsHeaders[k], gaps_[k] == Gap::Missing});
            }
        }
        if (!gaps.empty()) {
            messages_.push_back(settingsIncompleteMessage(label_, gaps));
        }
        return std::move(messages_);
    }

private:
    // Missing: the header was not met. CutShort: it was met, but the section ended before its
    // values did.
    enum class Gap { Missing, None, CutShort };

    // Marks the section of the last header found in settingsHeaders. The keyed sections have no
    // fixed length and do not use it.
    void incomplete() { gaps_[section_] = Gap::CutShort; }

    void lineMessage(const std::string& what) {
        // The cursor already stands behind the line in question, so next_ needs no + 1. Call this
        // before taking another line, or the number is wrong.
        messages_.push_back(label_ + ", line " + std::to_string(next_) + ": " + what);
    }

    void skipped() { lineMessage("the value is out of range and was not read"); }

    // "nan", a word or nothing after the key: not read, as a value out of range is not.
    bool isNumber(std::string_view text) {
        if (startsWithNumber(text)) {
            return true;
        }
        lineMessage("the value is not a number and was not read");
        return false;
    }

    bool isPlainText(std::string_view text) {
        if (!holdsControlCharacter(text)) {
            return true;
        }
        lineMessage("the text holds control characters and was not read");
        return false;
    }

    // The next value line of the current section, or nothing when the
    // section ends there (end of file or a section header, left unread).
    std::optional<std::string_view> valueLine() {
        // A blank line is a value line here and is used up like any other. The view returned
        // points into lines_, which does not change after construction.
        if (next_ >= lines_.size() || endsSection(lines_[next_])) {
            incomplete();
            return std::nullopt;
        }
        return std::string_view(lines_[next_++]);
    }

    // On a refusal the target keeps its value, and one message is added: either for text that is
    // no number or for one out of range.
    void setFloat(float& target, std::string_view text) {
        if (!isNumber(text)) {
            return;
        }
        if (const auto v = toFloat(numberValue(text))) {
            target = *v;
        } else {
            skipped();
        }
    }

    // Within what the prices count with (priceCents), rather than held there
    // without a word.
    void setPrice(float& target, std::string_view text) {
        if (!isNumber(text)) {
            return;
        }
        const double v = numberValue(text);
        // The comparison also turns away an infinite value, which numberValue returns for too
        // large an exponent.
        if (v >= 0.0 && v <= static_cast<double>(highestPriceCents) / 100.0) {
            target = static_cast<float>(v);
        } else {
            skipped();
        }
    }

    // Room point columns may be blank, as in the track file: those read as 0.
    void setInt16(std::int16_t& target, std::string_view text, bool blankIsZero = false) {
        // A blank column skips the number test when blankIsZero is set, and numberValue then
        // supplies the 0. Without the flag, blank text is reported as not a number.
        if (!(blankIsZero && text.find_first_not_of(" \t") == std::string_view::npos) &&
            !isNumber(text)) {
            return;
        }
        // toInteger16 rounds halves to even, so "2.5" is stored as 2; "40000" does not fit 16 bits
        // and is skipped.
        if (const auto v = toInteger16(numberValue(text))) {
            target = *v;
        } else {
            skipped();
        }
    }

    void readWorkingDir() {
        const auto line = valueLine();
        if (!line) {
            return;
        }
        if (!isPlainText(*line)) {
            return;
        }
        std::string dir(*line);
        // A closing backslash counts as a separator too, so such a path is not given a second one.
        // An empty line stays empty instead of turning into the root folder.
        if (!dir.empty() && !dir.ends_with('/') && !dir.ends_with('\\')) {
            dir += '/';
        }
        state_.session.paths.workingDir = std::move(dir);
    }

    void readView() {
        ViewState& v = state_.session.view;
        // The width is not stored by itself but derived from the window's edges. Starting from the
        // present one keeps it when the file's value is refused or the section ends early.
        float width = v.viewRight - v.viewLeft;
        // Values go by position, in the order saveDrawArea writes them: MidX, MidY, Zoom, MWid.
        // All four keys are five characters long with the "=", hence after(line, 5).
        float* const targets[] = {&v.viewCentreX, &v.viewCentreY, &width, &v.viewMaxWidth};
        for (float* target : targets) {
            const auto line = valueLine();
            if (!line) {
                break;
            }
            if (target == &width) {
                // A window of no width, or a negative one, shows nothing.
                if (!isNumber(after(*line, 5))) {
                    continue;
                }
                const auto w = toFloat(numberValue(after(*line, 5)));
                if (w && *w > 0.0F) {
                    width = *w;
                } else {
                    skipped();
                }
                continue;
            }
            setFloat(*target, after(*line, 5));
        }
        // Runs after an early end as well, so that centre values already read take effect together
        // with the width.
        v.setWindowFromCentre(v.viewCentreX, v.viewCentreY, width);
    }

    void readUnits() {
        ViewState& v = state_.session.view;
        const auto mode = valueLine();
        if (!mode) {
            return;
        }
        // A refused mode does not end the section: its line is used up, and the currency line is
        // still read below.
        if (!isNumber(after(*mode, 5))) {
            // the mode stays as it was
        } else if (const auto m = toInteger16(numberValue(after(*mode, 5)))) {
            v.unitMode = *m;
            // The factor is not in the file and has to follow the mode wherever that is set: 0
            // gives 1, every other mode the imperial factor.
            v.unitFactor = v.unitMode == 0 ? 1.0F : imperialUnitFactor;
        } else {
            skipped();
        }
        if (const auto currency = valueLine(); currency && isPlainText(after(*currency, 5))) {
            v.currencyText = std::string(after(*currency, 5));
        }
    }

    void readGrid() {
        ViewState& v = state_.session.view;
        std::int16_t* const targets[] = {&v.gridType, &v.gridStep};
        for (std::int16_t* target : targets) {
            const auto line = valueLine();
            if (!line) {
                return;
            }
            // Type comes before Step, as saveDrawArea writes them; a refused Type does not stop
            // Step from being read.
            setInt16(*target, after(*line, 5));
        }
    }

    void readRoom() {
        Room& room = state_.document.room;
        const auto countLine = valueLine();
        if (!countLine) {
            return;
        }
        const auto count = roomCount(*countLine);
        // The point lines are left unread here. They are no headers, so run() passes over them
        // until the next section.
        if (!count) {
            messages_.push_back(label_ + ", line " + std::to_string(next_) +
                                ": the room point count is not a whole number from 0 to 20, "
                                "the room was not read");
            return;
        }
        int read = 0;
        for (int i = 1; i <= *count; ++i) {
            const auto line = valueLine();
            if (!line) {
                break;
            }
            // Slots start at 1, as roomLines writes them. A refused field keeps what the slot held
            // before.
            auto& point = room.roomPoints[static_cast<std::size_t>(i)];
            for (std::size_t f = 0; f < roomPointColumns.size(); ++f) {
                setInt16(point[f], roomPointField(*line, f), true);
            }
            read = i;
        }
        // The count follows the lines really there: with a count of 4 and two point lines before
        // the next header, the room gets 2 points.
        room.roomPointCount = static_cast<float>(read);
        // The angle stands behind the last point, so it is looked for only when all points were
        // there. With a count of 0 it is the very next line.
        if (read == *count) {
            if (const auto angle = valueLine()) {
                setFloat(room.roomAngle, *angle);
            }
        }
    }

    // The core systems' groups, one line each in catalogue order; a key
    // names the first group whose code, padded with blanks, begins with it.
    void readStock(bool prices) {
        const PieceTable& table = state_.catalogue;
        const int groups = coreStockGroupCount(table);
        for (int n = 0; n < groups; ++n) {
            const auto line = valueLine();
            if (!line) {
                return;
            }
            // A blank line ends the list early and marks the section as cut short; it is not taken
            // as a group without a value.
            if (line->empty()) {
                incomplete();
                return;
            }
            // Without a "=", find returns npos and p becomes the line length: the whole line is
            // the key, and the empty value is then reported as not a number.
            const std::size_t p = std::min(line->find('='), line->size());
            const std::string_view key = line->substr(0, p);
            const std::string_view value = p < line->size() ? line->substr(p + 1) : "";
            for (int k = 0; k < table.pieceCount; ++k) {
                const std::string padded = table.entry(k).code + std::string(20, ' ');
                // For the key "AB", p is 2 and the first core group head whose code begins with
                // "AB" is taken. The key is compared with code, but the stock is stored under
                // stockCode. A key that fits no group is passed over, yet its line counts towards
                // groups.
                if (padded.substr(0, p) == key && table.isGroupHead(k) && isCoreRow(table, k)) {
                    setStock(table.entry(k).stockCode, value, prices);
                    break;
                }
            }
        }
    }

    void setStock(const std::string& group, std::string_view value, bool prices) {
        Stock& stock = state_.stock;
        if (prices) {
            // Loading the present value first means that a refused text stores the same price
            // again instead of a zero. The owned count below works the same way.
            float price = stock.price(group);
            setPrice(price, value);
            stock.setPrice(group, price);
        } else {
            std::int16_t owned = stock.owned(group);
            setInt16(owned, value);
            stock.setOwned(group, owned);
        }
    }

    // The lines of a keyed section, up to the next section header.
    template <typename Read> void readKeyed(Read read) {
        // Stops at any line starting with "[", known or not, whereas valueLine stops only at
        // headers endsSection recognises.
        while (next_ < lines_.size() && !isAnyHeader(lines_[next_])) {
            const std::string_view line = lines_[next_++];
            // Splits at the first "=", so a value may hold further ones: "A=b=c" gives the key "A"
            // and the value "b=c". Lines without a key are passed over in silence.
            const std::size_t p = line.find('=');
            if (p == std::string_view::npos || p == 0) {
                continue;
            }
            read(line.substr(0, p), line.substr(p + 1));
        }
    }

    // A system's stock by the codes of its groups; codes of no group of the
    // system are passed over, as a piece its file no longer has.
    void readSystemStock(std::string_view system, bool prices) {
        const PieceTable& table = state_.catalogue;
        // Null when the catalogue has no such system. The lines are still walked through, with no
        // effect, and the section stays in the file.
        const SystemInfo* info = table.systemNamed(system);
        readKeyed([&](std::string_view key, std::string_view value) {
            if (info == nullptr) {
                return;
            }
            for (int k = 0; k < table.pieceCount; ++k) {
                const PieceRecord& r = table.entry(k);
                // Unlike readStock, the key has to equal stockCode in full, which is what
                // looseTrackLines writes.
                if (r.system == info->id && table.isGroupHead(k) && r.stockCode == key) {
                    setStock(r.stockCode, value, prices);
                    return;
                }
            }
        });
    }

    void readTrackSystems() {
        readKeyed([&](std::string_view system, std::string_view variant) {
            if (!holdsControlCharacter(variant)) {
                // Choices are kept without a look at the catalogue. Of two lines for one system
                // the later wins, and systems the section does not name keep their entry.
                state_.variants[std::string(system)] = std::string(variant);
            }
        });
    }

    void readColors() {
        Colors& c = state_.colors;
        // The number is the length of the key with its "=": "Background=" is 11, "Rail=" 5. Order
        // and lengths have to match colorLines, since the key text itself is not compared.
        const std::pair<Rgb*, std::size_t> targets[] = {
            {&c.colorBackground, 11}, {&c.colorInactive, 9}, {&c.colorRail, 5},
            {&c.colorNonOwned, 9},    {&c.colorOwned, 6},    {&c.colorActive, 7},
        };
        for (const auto& [target, keyLength] : targets) {
            const auto line = valueLine();
            if (!line) {
                return;
            }
            if (!isNumber(after(*line, keyLength))) {
                continue;
            }
            if (const auto v = toInteger32(numberValue(after(*line, keyLength)))) {
                *target = *v;
            } else {
                skipped();
            }
        }
    }

    // Our own section, so its values are found by their keys, in any order;
    // one that does not parse or lies outside its range is named, and the
    // car keeps what it had.
    void readDriving() {
        // Paired by index with carValueRanges: the range found at position k is applied to the
        // value at position k, so both have to keep the same order.
        const std::array<float*, 4> targets = carValues(state_.session.car);
        std::array<bool, 4> seen{};
        while (next_ < lines_.size() && !endsSection(lines_[next_])) {
            const std::string_view line = trimmed(lines_[next_++]);
            if (line.empty()) {
                continue;
            }
            const std::size_t p = std::min(line.find('='), line.size());
            const std::string_view key = trimmed(line.substr(0, p));
            const auto k = std::find_if(carValueRanges.begin(), carValueRanges.end(),
                                        [&](const CarValueRange& r) { return sameKey(key, r.key); });
            // An unknown key is named and does not count as seen, so a misspelt key also leaves
            // the section reported as cut short.
            if (k == carValueRanges.end()) {
                lineMessage("the line is none of TopSpeed, Acceleration, Braking and Grip and "
                            "was not read");
                continue;
            }
            const auto index = static_cast<std::size_t>(k - carValueRanges.begin());
            const auto v = strictNumber(p < line.size() ? line.substr(p + 1) : "");
            if (!v) {
                lineMessage("the value is not a number and was not read");
            } else if (const auto f = static_cast<float>(*v); !k->holds(f)) {
                lineMessage(std::string(k->key) + " is from " + plainNumber(k->least) + " to " +
                            plainNumber(k->most) + " " + k->unit + "; the value was not read");
            } else {
                *targets[index] = f;
            }
            // Set for a refused value too: its line was there and has its own message. When a key
            // comes twice, the later accepted value stands.
            seen[index] = true;
        }
        if (std::find(seen.begin(), seen.end(), false) != seen.end()) {
            incomplete();
        }
    }

    State& state_;
    std::vector<std::string> lines_;
    const std::string& label_;
    Reading reading_;
    // Index of the next unread line, and so also the number, from 1, of the line just taken.
    std::size_t next_ = 0;
    // Index into settingsHeaders and gaps_ of the last such header met; a keyed section leaves it
    // unchanged.
    std::size_t section_ = 0;
    // One entry per settingsHeaders element, at the same index. All start as Missing, and run()
    // changes an entry when it meets the header.
    std::array<Gap, settingsHeaders.size()> gaps_ = [] {
        std::array<Gap, settingsHeaders.size()> all{};
        all.fill(Gap::Missing);
        return all;
    }();
    std::vector<std::string> messages_;
};

// How many old value lines follow lines[start] in a section of the given
// header, stopping where the reader's section would end.
std::size_t oldValueLines(const std::vector<std::string>& lines, std::size_t start,
                          std::string_view header, std::size_t replaced) {
    std::size_t i = start;
    // Moves i over up to count lines and returns false if the section ends first. Lines passed
    // before that still count as old ones.
    const auto take = [&](std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) {
            if (i >= lines.size() || endsSection(lines[i]) ||
                (isStockSection(header) && lines[i].empty()) ||
                (isKeyedSection(header) && isAnyHeader(lines[i]))) {
                return false;
            }
            ++i;
        }
        return true;
    };
    if (isKeyedSection(header)) {
        // lines.size() serves as "no limit": the end of the text or the next "[" line always comes
        // first.
        take(lines.size());
    } else if (header == roomHeader) {
        // The old count decides, not the new one: a count line of " 4 " makes 1 + 4 + 1 = 6 old
        // lines, even if the new room has 8 points. With an unreadable count, just that line is
        // replaced.
        if (take(1)) {
            if (const auto count = roomCount(lines[i - 1])) {
                if (take(static_cast<std::size_t>(*count))) {
                    take(1);
                }
            }
        }
    } else if (header == drivingHeader) {
        // Read by key: all of the section is its values.
        while (take(1)) {
        }
    } else {
        // The other sections hold one line per value, so as many old lines go as new ones come.
        // Lines beyond that number stay in the file behind the new values.
        take(replaced);
    }
    return i - start;
}

// New lines end as the file's lines do where they all end alike; otherwise,
// and in a file without line ends, with CR LF, which never joins a CR before
// it or an LF after it into one line end.
std::string_view newLineEnd(const std::vector<RawLine>& raw) {
    std::string_view common;
    for (const RawLine& line : raw) {
        if (line.end.empty()) {
            continue;
        }
        if (!common.empty() && line.end != common) {
            return "\r\n";
        }
        common = line.end;
    }
    return common.empty() ? "\r\n" : common;
}

std::string keyValue(std::string_view key, const std::string& value) {
    return std::string(key) + value;
}

} // namespace

// Sorts the gaps into two lists, because the stock sections fall back to zero and the others to
// built-in values. For the label "Trial" with [Units] missing and [Best Prices] cut short it gives
// "Trial incomplete: [Units] missing; its values are the built-in ones. [Best Prices] cut short;
// missing values defaulted to zero!"
std::string settingsIncompleteMessage(const std::string& fileLabel,
                                      const std::vector<SectionGap>& gaps) {
    std::string builtIn;
    std::string zero;
    std::size_t builtInCount = 0;
    for (const SectionGap& gap : gaps) {
        std::string& list = isStockSection(gap.header) ? zero : builtIn;
        if (!list.empty()) {
            list += ", ";
        }
        list += std::string(gap.header) + (gap.missing ? " missing" : " cut short");
        builtInCount += isStockSection(gap.header) ? 0 : 1;
    }
    std::string message = fileLabel + " incomplete: ";
    if (!builtIn.empty()) {
        message += builtIn + (builtInCount == 1 ? "; its values are the built-in ones"
                                                : "; their values are the built-in ones");
    }
    if (!zero.empty()) {
        message += (builtIn.empty() ? "" : ". ") + zero + "; missing values defaulted to zero!";
    }
    return message;
}

std::string notSettingsMessage(const std::string& fileLabel) {
    return fileLabel + " could not be read as a settings file";
}

// One line equal to a header from settingsHeaders is enough. Text with a zero byte or a UTF-16
// byte order mark is turned down before its lines are looked at, since the rest works on
// single-byte line ends and UTF-8.
bool isSettingsText(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos || bytes.starts_with("\xFF\xFE") ||
        bytes.starts_with("\xFE\xFF")) {
        return false;
    }
    const std::vector<std::string_view> lines = splitRawLines(bytes);
    return std::any_of(lines.begin(), lines.end(),
                       [](std::string_view line) { return isHeader(line); });
}

// Lays the text over the present state: what it does not mention stays as it is, and absent
// sections are not reported.
std::vector<std::string> applySettingsText(State& state, std::string_view bytes,
                                           const std::string& fileLabel) {
    if (!isSettingsText(bytes)) {
        return {notSettingsMessage(fileLabel)};
    }
    return SettingsReader(state, bytes, fileLabel, Reading::Fragment).run();
}

std::vector<std::string> applySettingsFile(State& state, std::string_view bytes,
                                           const std::string& fileLabel) {
    if (!isSettingsText(bytes)) {
        return {notSettingsMessage(fileLabel)};
    }
    // Comes after the check, so refused bytes leave the state untouched, and before the reader,
    // which keeps the present value wherever the file has none or a bad one.
    applyBuiltInSettings(state);
    return SettingsReader(state, bytes, fileLabel, Reading::WholeFile).run();
}

std::vector<std::string> readSettings(State& state) {
    const std::string& path = state.session.paths.settingsPath;
    const FileBytes file = readFileBytes(path, maxTextFileBytes);
    if (!file.ok()) {
        // A file that could not be read leaves settingsRefused as it was; the flag speaks only
        // about content.
        return {"Could not read " + path + ": " + file.error};
    }
    // Tested here as well as in applySettingsFile, because only here is the refusal recorded for
    // storeWorkingDir.
    if (!isSettingsText(file.bytes)) {
        state.session.paths.settingsRefused = true;
        return {notSettingsMessage(path)};
    }
    state.session.paths.settingsRefused = false;
    return applySettingsFile(state, file.bytes, path);
}

// Works on text alone and touches no file. raw and lines run in parallel: the decoded line is
// compared, the raw one is copied out, so lines outside the replaced sections keep their bytes and
// their own line ends.
SettingsRewrite rewriteSettings(std::string_view bytes, const std::vector<SectionText>& sections,
                                MissingSection missing) {
    const std::vector<RawLine> raw = splitLinesWithEnds(bytes);
    std::vector<std::string> lines;
    lines.reserve(raw.size());
    for (const RawLine& line : raw) {
        std::string_view text = line.text;
        // True for the first line only. The mark is taken off just for the comparison, so a header
        // right behind it is found; the output still gets it from raw.
        if (lines.empty()) {
            text.remove_prefix(byteOrderMark(text).size());
        }
        lines.push_back(decodeLine(text));
    }
    const std::string_view lineEnd = newLineEnd(raw);
    std::string out;
    out.reserve(bytes.size() + 1024);
    const auto addLine = [&](std::string_view text) {
        out += text;
        out += lineEnd;
    };
    std::vector<bool> found(sections.size(), false);
    std::size_t i = 0;
    while (i < raw.size()) {
        out += raw[i].text;
        // A last line without an end gets one in case new values follow it; if it turns out to be
        // no replaced header, the end is taken off again below.
        out += raw[i].end.empty() ? lineEnd : raw[i].end;
        const std::string& line = lines[i++];
        const auto section = std::find_if(sections.begin(), sections.end(),
                                          [&](const SectionText& s) { return s.header == line; });
        if (section == sections.end()) {
            if (i == raw.size() && raw[i - 1].end.empty()) {
                out.resize(out.size() - lineEnd.size()); // the last line had no line end
            }
            continue;
        }
        found[static_cast<std::size_t>(section - sections.begin())] = true;
        // Jumps over the old values before the new ones go out. A header that appears twice is
        // handled each time, so both copies end up with the new values.
        i += oldValueLines(lines, i, section->header, section->lines.size());
        for (const std::string& value : section->lines) {
            addLine(value);
        }
    }
    SettingsRewrite result;
    for (std::size_t k = 0; k < sections.size(); ++k) {
        if (found[k]) {
            continue;
        }
        // Skip leaves the text without the section and hands its header to the caller, who decides
        // whether that is an error.
        if (missing == MissingSection::Skip) {
            result.missing.push_back(sections[k].header);
            continue;
        }
        // Without this, a file whose last line has no end would get the new header glued onto that
        // line, and the reader would not recognise it.
        if (!out.empty() && !out.ends_with('\n') && !out.ends_with('\r')) {
            out += lineEnd;
        }
        addLine(sections[k].header);
        for (const std::string& value : sections[k].lines) {
            addLine(value);
        }
    }
    result.text = std::move(out);
    return result;
}

// Drops the list of absent sections; a caller that has to know about them under Skip uses
// rewriteSettings.
std::string rewriteSettingsText(std::string_view bytes, const std::vector<SectionText>& sections,
                                MissingSection missing) {
    return rewriteSettings(bytes, sections, missing).text;
}

FileResult rewriteSection(const std::string& settingsPath, const std::vector<SectionText>& sections,
                          MissingSection missing) {
    // Checked before any reading: a break inside a value, such as the currency text, would make
    // one value into two lines, and the second could pass for a header or shift the values read by
    // position.
    for (const SectionText& s : sections) {
        for (const std::string& line : s.lines) {
            if (line.find_first_of("\r\n") != std::string::npos) {
                return FileResult::failure(
                    couldNotSave(settingsPath, "a value holds a line break"));
            }
        }
    }
    // Starts from the file as it is now, not from the state, so changes made to other sections
    // since the start are kept.
    const FileBytes file = readFileBytes(settingsPath, maxTextFileBytes);
    if (!file.ok()) {
        return FileResult::failure(couldNotSave(settingsPath, file.error));
    }
    if (!isSettingsText(file.bytes)) {
        return FileResult::failure(couldNotSave(
            settingsPath, "the file could not be read as settings and was left alone"));
    }
    const SettingsRewrite rewrite = rewriteSettings(file.bytes, sections, missing);
    // Filled only under MissingSection::Skip. One absent section stops the whole save, including
    // the sections that were found.
    if (!rewrite.missing.empty()) {
        return FileResult::failure(
            couldNotSave(settingsPath, "the file has no " + rewrite.missing.front() + " section"));
    }
    return writeTextFile(settingsPath, rewrite.text);
}

// readColors takes these by position and key length, so order and spelling are part of the format.
std::vector<std::string> colorLines(const Colors& c) {
    return {
        keyValue("Background=", numberText(c.colorBackground)),
        keyValue("Inactive=", numberText(c.colorInactive)),
        keyValue("Rail=", numberText(c.colorRail)),
        keyValue("NonOwned=", numberText(c.colorNonOwned)),
        keyValue("Owned=", numberText(c.colorOwned)),
        keyValue("Active=", numberText(c.colorActive)),
    };
}

// One line per group head in catalogue order. For the shared section their number has to agree
// with coreStockGroupCount, or readStock would stop early or report a section cut short.
std::vector<std::string> looseTrackLines(const PieceTable& table, const Stock& stock,
                                         SystemId system) {
    std::vector<std::string> lines;
    for (int k = 0; k < table.pieceCount; ++k) {
        if (table.isGroupHead(k) && inSection(table, k, system)) {
            const std::string& group = table.entry(k).stockCode;
            lines.push_back(group + "=" + numberText(stock.owned(group)));
        }
    }
    return lines;
}

// Uses the same rows in the same order as looseTrackLines; a price of 0.5 is written as ".5".
std::vector<std::string> priceLines(const PieceTable& table, const Stock& stock, SystemId system) {
    std::vector<std::string> lines;
    for (int k = 0; k < table.pieceCount; ++k) {
        if (table.isGroupHead(k) && inSection(table, k, system)) {
            const std::string& group = table.entry(k).stockCode;
            lines.push_back(group + "=" + numberText(stock.price(group)));
        }
    }
    return lines;
}

std::vector<SectionText> looseTrackSections(const PieceTable& table, const Stock& stock) {
    std::vector<SectionText> sections{
        {std::string(looseTrackHeader), looseTrackLines(table, stock)},
        {std::string(pricesHeader), priceLines(table, stock)}};
    // Core systems share the two sections above; each other system gets a pair of its own, named
    // by the system's name, which readSystemStock looks up again.
    for (const SystemInfo& s : table.systems) {
        if (!s.core) {
            sections.push_back({std::string(systemStockPrefix) + s.name + "]",
                                looseTrackLines(table, stock, s.id)});
            sections.push_back(
                {std::string(systemPricesPrefix) + s.name + "]", priceLines(table, stock, s.id)});
        }
    }
    return sections;
}

std::vector<std::string> trackSystemLines(const VariantChoices& variants) {
    std::vector<std::string> lines;
    for (const auto& [system, variant] : variants) {
        lines.push_back(system + "=" + variant);
    }
    return lines;
}

// The old section is replaced as a whole, so a system no longer in variants also disappears from
// the file.
FileResult saveTrackSystems(const std::string& settingsPath, const VariantChoices& variants) {
    return rewriteSection(settingsPath,
                          {{std::string(trackSystemsHeader), trackSystemLines(variants)}},
                          MissingSection::Append);
}

FileResult saveColors(const std::string& settingsPath, const Colors& colors) {
    return rewriteSection(settingsPath, {{std::string(colorsHeader), colorLines(colors)}},
                          MissingSection::Append);
}

FileResult saveDrawArea(const std::string& settingsPath, const DrawAreaFields& fields,
                        const ViewState& view, const Room& room) {
    // Four sections go into one rewrite, so the file is replaced once and cannot end up with the
    // new view beside the old room. Centre, window and maximum width come from fields, grid and
    // units from view.
    return rewriteSection(
        settingsPath,
        {
            {std::string(settingsHeader),
             {keyValue("MidX=", numberText(fields.centreX)),
              keyValue("MidY=", numberText(fields.centreY)),
              keyValue("Zoom=", numberText(fields.window)),
              keyValue("MWid=", numberText(fields.maxWidth))}},
            {std::string(gridHeader),
             {keyValue("Type=", numberText(view.gridType)),
              keyValue("Step=", numberText(view.gridStep))}},
            {std::string(unitsHeader),
             {keyValue("Type=", numberText(view.unitMode)), keyValue("Curr=", view.currencyText)}},
            {std::string(roomHeader), roomLines(room)},
        },
        MissingSection::Append);
}

// The keys have to stay those of carValueRanges, because readDriving finds the values by key;
// their order is free.
std::vector<std::string> drivingLines(const CarSettings& car) {
    return {keyValue("TopSpeed=", numberText(car.topSpeed)),
            keyValue("Acceleration=", numberText(car.acceleration)),
            keyValue("Braking=", numberText(car.braking)), keyValue("Grip=", numberText(car.grip))};
}

FileResult saveDriving(const std::string& settingsPath, const CarSettings& car) {
    return rewriteSection(settingsPath, {{std::string(drivingHeader), drivingLines(car)}},
                          MissingSection::Append);
}

FileResult saveLooseTrack(const std::string& settingsPath, const PieceTable& table,
                          const Stock& stock) {
    return rewriteSection(settingsPath, looseTrackSections(table, stock), MissingSection::Append);
}

FileResult storeWorkingDir(const Paths& paths) {
    // Reported as success, so the caller shows no second message for a file already refused by
    // readSettings.
    if (paths.settingsRefused) {
        return {}; // the start said so; the file is left alone
    }
    return rewriteSection(paths.settingsPath,
                          {{std::string(workingDirHeader), {paths.workingDir}}});
}

} // namespace pellorin
