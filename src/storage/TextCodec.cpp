// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TextCodec.h"

#include <array>
#include <cstdint>

namespace pellorin {
namespace {

// Turns the raw bytes of a file into UTF-8 lines and back, and makes text fit to show on a
// terminal. decodeLines drops leading byte order marks, cuts the bytes into views and decodes each
// line by itself, so one file may mix UTF-8 and Windows-1252 lines. The strict check in
// isValidUtf8 makes that choice, and escapedControls relies on it too. Code points are encoded
// here in at most three bytes, enough for the 16-bit values of the Windows-1252 table. No state is
// kept between calls.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // The euro sign, 0x20AC, becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Bytes 0x80..0x9F of Windows-1252; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> high1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        // 0xC0 and 0xC1 could only begin an overlong form of an ASCII character, and 0x80 to 0xBF
        // are continuation bytes, so none of them may start a sequence.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            c = b & 0x1F;
            minimum = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            c = b & 0x0F;
            minimum = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            c = b & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid; checking here keeps the loop below
        // inside bytes.
        if (n - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto cont = static_cast<unsigned char>(bytes[i + k]);
            if ((cont & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        // Rejects what has the right bit pattern but is no proper encoding: E0 80 AF decodes to
        // 0x2F, below the minimum of 0x800; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives
        // 0x110000, past the last code point.
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            appendUtf8(out, high1252[b - 0x80]);
        } else {
            // Outside the table a byte's value is its code point: 0xE9 becomes C3 A9.
            appendUtf8(out, b);
        }
    }
    return out;
}

std::string decodeLine(std::string_view bytes) {
    if (isValidUtf8(bytes)) {
        return std::string(bytes);
    }
    return windows1252ToUtf8(bytes);
}

std::string_view byteOrderMark(std::string_view bytes) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    std::size_t length = 0;
    // The loop takes repeated marks as well: two in a row give a view of six bytes.
    while (bytes.substr(length).starts_with(mark)) {
        length += mark.size();
    }
    return bytes.substr(0, length);
}

std::vector<RawLine> splitLinesWithEnds(std::string_view bytes) {
    std::vector<RawLine> lines;
    while (!bytes.empty()) {
        const auto end = bytes.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            lines.push_back({bytes, {}});
            break;
        }
        // CR LF counts as one line end, while LF CR is two, with an empty line between them.
        const std::size_t endLength = bytes.substr(end).starts_with("\r\n") ? 2 : 1;
        lines.push_back({bytes.substr(0, end), bytes.substr(end, endLength)});
        bytes.remove_prefix(end + endLength);
    }
    return lines;
}

// The views point into the caller's buffer, which must outlive them; decodeLines copies each line
// into a string of its own.
std::vector<std::string_view> splitRawLines(std::string_view bytes) {
    bytes.remove_prefix(byteOrderMark(bytes).size());
    std::vector<std::string_view> lines;
    for (const RawLine& line : splitLinesWithEnds(bytes)) {
        lines.push_back(line.text);
    }
    return lines;
}

std::vector<std::string> decodeLines(std::string_view bytes) {
    std::vector<std::string> lines;
    for (std::string_view raw : splitRawLines(bytes)) {
        lines.push_back(decodeLine(raw));
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool holdsControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // C1 controls are C2 80 to C2 9F in UTF-8, so 0xC2 is judged with the byte after it: C2 85
        // is a control, C2 A0, the no-break space, is not.
        if (c < 0x20 || c == 0x7F ||
            (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0 &&
             static_cast<unsigned char>(text[i + 1]) >= 0x80)) {
            return true;
        }
    }
    return false;
}

std::string escapedControls(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    const auto escape = [&out](unsigned char c) {
        out += "\\x";
        out += hex[c >> 4U];
        out += hex[c & 0xFU];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F) {
                escape(c);
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // The length the lead byte promises. A stray continuation byte gets 1 and is escaped; near
        // the end of the text substr gives a shorter piece, which then fails the UTF-8 check.
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        const std::string_view sequence = text.substr(i, length);
        const bool c1 = c == 0xC2 && sequence.size() == 2 &&
                        static_cast<unsigned char>(sequence[1]) < 0xA0;
        if (length == 1 || !isValidUtf8(sequence) || c1) {
            // A C1 control goes as both of its bytes, anything else byte by byte.
            const std::size_t escaped = c1 ? 2 : 1;
            for (std::size_t k = 0; k < escaped; ++k) {
                escape(static_cast<unsigned char>(text[i + k]));
            }
            // Moves past the escaped bytes only, not the promised length, so that text after a
            // broken lead byte survives: E2 41 42 becomes "\xe2AB".
            i += escaped;
            continue;
        }
        out += sequence;
        i += length;
    }
    return out;
}

} // namespace pellorin
