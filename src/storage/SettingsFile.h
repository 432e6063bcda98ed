// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/State.h"
#include "storage/FileResult.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// Centimetres per inch as the program has always used it (not the float
// nearest to 2.54).
inline constexpr float imperialUnitFactor = std::bit_cast<float>(std::uint32_t{0x40228F4A});

// A section a settings file lacks, or one that ends before its last value line.
struct SectionGap {
    std::string_view header;
    bool missing = false; // not there at all, else cut short
};

// "<fileLabel> incomplete: " and the sections, those of the loose track and
// prices last: "[Colors] missing; its values are the built-in ones. [Best
// Prices] cut short; missing values defaulted to zero!"
std::string settingsIncompleteMessage(const std::string& fileLabel,
                                      const std::vector<SectionGap>& gaps);

// "<fileLabel> could not be read as a settings file"
std::string notSettingsMessage(const std::string& fileLabel);

// Whether bytes can be read as settings: text without NUL bytes or a UTF-16
// byte order mark, holding at least one known section header. Other files
// (empty, binary, UTF-16) are refused rather than read as all zeros.
bool isSettingsText(std::string_view bytes);

// The section headers, in the order the reader compares them.
inline constexpr std::array<std::string_view, 9> settingsHeaders = {
    "[Working Directory]", "[Settings]",    "[Units]",  "[Grid]",    "[Room]",
    "[My Loose Track]",    "[Best Prices]", "[Colors]", "[Driving]",
};

// Reads settings text into the state (the session's view and paths, the
// document's room, the stock and prices, the choice of geometry per system, the colours, the
// car): values of the classic sections are found by their position in their section, keys are not
// compared, except in [Driving], where each value is found by its key and must lie in its
// carValueRanges entry, and in the sections of the other systems' stock and of the geometry
// chosen, which are read by key. Values the text does not provide keep what they
// held. A section that ends early (an empty line among the loose track or prices, a header or the
// end of the file before its last value line) is named in one settingsIncompleteMessage, the
// last message; a value that does not fit its field, is not a number, or a text holding control
// characters is skipped with a message naming fileLabel and the line. Returns the messages for
// the user, in order. Text that isSettingsText refuses changes nothing and gives
// notSettingsMessage.
std::vector<std::string> applySettingsText(State& state, std::string_view bytes,
                                           const std::string& fileLabel);

// A whole settings file: what it does not provide takes the built-in value (zero for the loose
// track and the prices), and the incomplete message names the missing sections as well.
std::vector<std::string> applySettingsFile(State& state, std::string_view bytes,
                                           const std::string& fileLabel);

// Reads the file at the session's settingsPath. When it cannot be read nothing changes and
// the one message says so; a file that is not settings text is marked refused in the paths.
std::vector<std::string> readSettings(State& state);

// The new value lines of one section.
struct SectionText {
    std::string header;
    std::vector<std::string> lines;
};

// What a rewrite does with a section the text lacks: leave it out, or add
// it at the end, header and lines, so that what is saved is there to read.
enum class MissingSection { Skip, Append };

// The settings text with the value lines of each given section replaced; every
// other line is copied byte for byte (byte order mark and line ends included),
// and new lines end as the file's lines do (CRLF where they differ or the
// file has none). A section the text lacks is handled as `missing` says, and with Skip
// named in `missing`. The old value lines dropped are as many as the new
// ones, for "[Room]" its count line, the points that count gives and the
// angle line; dropping stops early where the reader's section ends early.
struct SettingsRewrite {
    std::string text;
    std::vector<std::string> missing; // headers not found, with MissingSection::Skip
};
SettingsRewrite rewriteSettings(std::string_view bytes, const std::vector<SectionText>& sections,
                                MissingSection missing = MissingSection::Skip);
std::string rewriteSettingsText(std::string_view bytes, const std::vector<SectionText>& sections,
                                MissingSection missing = MissingSection::Skip);

// rewriteSettings applied to the file at settingsPath, which is replaced
// atomically. "Could not save <path>: <reason>" when it cannot be read or
// written, is not settings text, or lacks a section nothing adds; the old
// file is then left whole.
FileResult rewriteSection(const std::string& settingsPath, const std::vector<SectionText>& sections,
                          MissingSection missing = MissingSection::Skip);

// The writers of the dialogs, which add a missing section, and of the track
// commands.
FileResult saveColors(const std::string& settingsPath, const Colors& colors);

// The Draw Area dialog's normalised fields.
struct DrawAreaFields {
    float centreX = 0.0F;
    float centreY = 0.0F;
    float window = 0.0F;
    float maxWidth = 0.0F;
};
// "[Settings]" from the fields, "[Grid]" and "[Units]" from the view, "[Room]"
// from the room.
FileResult saveDrawArea(const std::string& settingsPath, const DrawAreaFields& fields,
                        const ViewState& view, const Room& room);

// The car of the lap times, "[Driving]".
FileResult saveDriving(const std::string& settingsPath, const CarSettings& car);

// The owned counts and prices of the catalogue's stock groups: the core
// systems' in [My Loose Track] and [Best Prices], one line per group by
// position, every other system's in "[Loose Track: NAME]" and "[Prices:
// NAME]" by code.
FileResult saveLooseTrack(const std::string& settingsPath, const PieceTable& table,
                          const Stock& stock);

// Which geometry draws each system, "[Track Systems]".
FileResult saveTrackSystems(const std::string& settingsPath, const VariantChoices& variants);

// Records the working directory in the settings file at settingsPath: what
// the window does after a load or a save. Nothing when the paths mark the file
// refused (the start has said so already).
FileResult storeWorkingDir(const Paths& paths);

// The lines the writers put under each header.
std::vector<std::string> colorLines(const Colors& colors);
// A section's lines: the core systems' (noSystem) or one other system's.
std::vector<std::string> looseTrackLines(const PieceTable& table, const Stock& stock,
                                         SystemId system = noSystem);
std::vector<std::string> priceLines(const PieceTable& table, const Stock& stock,
                                    SystemId system = noSystem);
std::vector<SectionText> looseTrackSections(const PieceTable& table, const Stock& stock);
std::vector<std::string> drivingLines(const CarSettings& car);

} // namespace pellorin
