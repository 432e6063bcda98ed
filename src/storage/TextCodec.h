// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// The program's text files: read as lines ended by LF, CRLF or CR alone, each line taken
// as UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise (files written
// by the Windows version); written as UTF-8 with CRLF line ends.

bool isValidUtf8(std::string_view bytes);

// Windows-1252 to UTF-8. The five bytes that code page leaves undefined map to
// the C1 controls of the same value.
std::string windows1252ToUtf8(std::string_view bytes);

// The line as UTF-8: unchanged when it is valid UTF-8, else read as Windows-1252.
std::string decodeLine(std::string_view bytes);

// The UTF-8 byte order marks at the start of bytes (usually none or one).
std::string_view byteOrderMark(std::string_view bytes);

// One line of a file as it is stored: its text and its line end ("\r\n",
// "\n", "\r", or nothing for a last line without one).
struct RawLine {
    std::string_view text;
    std::string_view end;
};

// The lines of bytes with their line ends; a byte order mark stays in the
// first line. Joining text and end of every line gives bytes again.
std::vector<RawLine> splitLinesWithEnds(std::string_view bytes);

// The raw lines of a file: split at CR LF, LF or CR, a leading UTF-8 byte
// order mark dropped. A file ending in a line end has no empty last line; an
// empty file has no lines.
std::vector<std::string_view> splitRawLines(std::string_view bytes);

// splitRawLines, each line decoded.
std::vector<std::string> decodeLines(std::string_view bytes);

// The lines joined, each followed by CRLF.
std::string joinLines(const std::vector<std::string>& lines);

// Whether UTF-8 text holds a control character (C0, DEL or C1), which a text
// setting must not: it would go raw into the files and the windows.
bool holdsControlCharacter(std::string_view text);

// Text for a line on a terminal: control characters (C0 with tab and line
// ends, DEL, C1) and bytes that are not UTF-8 become \xNN, byte by byte, so
// that a file name quoted in a message can neither move the cursor nor
// recolour the terminal.
std::string escapedControls(std::string_view text);

} // namespace pellorin
