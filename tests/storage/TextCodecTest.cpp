// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TextCodec.h"

#include <gtest/gtest.h>

using namespace pellorin;
using Lines = std::vector<std::string>;

// Checks the handling of text bytes: telling UTF-8 from other input, escaping control characters,
// decoding Windows text and splitting lines. Most tests run a table of inputs through one
// function. Splitting comes in two forms, decodeLines for clean text and splitLinesWithEnds for
// pieces that add up to the original bytes.
TEST(TextCodec, TellsValidUtf8) {
    struct Case {
        const char* bytes;
        bool valid;
    };
    const Case cases[] = {
        {"plain", true},         {"\xC2\xA3", true},
        {"\xE2\x82\xAC", true},  {"\xF0\x9F\x9A\x97", true},
        {"\xA3", false},         {"\xC2", false},
        {"\xC0\xAF", false},     {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
        {"Jos\xE9", false},      {"\xE2\x82", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
    }
}

TEST(TextCodec, EscapesWhatATerminalWouldObey) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // Text that is valid UTF-8 keeps its printable characters; otherwise each byte above ASCII is
    // escaped. The 9B literal is split because a hex escape would swallow the 2 after it.
    const Case cases[] = {
        {"plain \xC2\xA3 \xE2\x82\xAC", "plain \xC2\xA3 \xE2\x82\xAC"}, // UTF-8 stays
        {"a\x1b[31mred", "a\\x1b[31mred"},
        {"tab\tline\nend\r\x7f", "tab\\x09line\\x0aend\\x0d\\x7f"},
        {"csi \xC2\x9B"
         "2J",
         "csi \\xc2\\x9b2J"},               // a C1 control
        {"Jos\xE9 \x9B", "Jos\\xe9 \\x9b"}, // not UTF-8
        {"\xE2\x82", "\\xe2\\x82"},         // cut short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapedControls(c.text), c.shown) << c.text;
    }
}

TEST(TextCodec, DecodesWindowsLinesAsCodePage1252) {
    EXPECT_EQ(decodeLine("Curr=\xA3"), "Curr=\u00a3");
    // 80 and 9C are where code page 1252 differs from Latin-1, which has control characters there.
    EXPECT_EQ(decodeLine("\x80 \x9C \xFF"), "\u20ac \u0153 \u00ff");
    EXPECT_EQ(decodeLine("\x81"), "\u0081");
    EXPECT_EQ(decodeLine("Curr=\u00a3"), "Curr=\u00a3"); // UTF-8 stays as it is
}

TEST(TextCodec, SplitsCrlfLfAndCrLines) {
    EXPECT_EQ(decodeLines("a\r\nb\nc"), (Lines{"a", "b", "c"}));
    // LF followed by CR is two line ends, not a pair, so an empty line follows c.
    EXPECT_EQ(decodeLines("a\rb\r\rc\n\r"), (Lines{"a", "b", "", "c", ""}));
    // An end closes its line and opens no further one: two ends give two lines.
    EXPECT_EQ(decodeLines("a\r\n\r\n"), (Lines{"a", ""}));
    EXPECT_EQ(decodeLines("\xEF\xBB\xBF[Grid]\r\n"), (Lines{"[Grid]"}));
    // All of them, or a rewrite would bring a header to light.
    EXPECT_EQ(decodeLines("\xEF\xBB\xBF\xEF\xBB\xBF[Grid]"), (Lines{"[Grid]"}));
    EXPECT_EQ(decodeLines("a\r"), (Lines{"a"}));
    EXPECT_EQ(decodeLines(""), Lines{});
    EXPECT_EQ(joinLines({"a", ""}), "a\r\n\r\n");
}

TEST(TextCodec, LinesWithTheirEndsGiveTheBytesBack) {
    // Byte order marks, mixed ends and bytes that are not UTF-8 must all survive, so nothing is
    // decoded here.
    const std::string cases[] = {
        "", "a", "\xEF\xBB\xBF[Grid]\r\nType=1", "a\rb\nc\r\n", "\r\r\n\n\n\r", "x\xA3\r\n"};
    for (const std::string& bytes : cases) {
        std::string joined;
        for (const RawLine& line : splitLinesWithEnds(bytes)) {
            EXPECT_EQ(line.text.find_first_of("\r\n"), std::string_view::npos);
            joined.append(line.text).append(line.end);
        }
        EXPECT_EQ(joined, bytes);
    }
    EXPECT_EQ(splitLinesWithEnds("a\r\nb").size(), 2U);
    EXPECT_EQ(splitLinesWithEnds("a\r\nb")[0].end, "\r\n");
}
