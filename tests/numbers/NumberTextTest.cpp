// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/NumberText.h"

#include "support/GermanLocale.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace pellorin;

// Pins down the text forms of numbers and the rules for reading them back. The compact writer
// drops the zero before the point and keeps seven digits for floats and fifteen for doubles, and
// its reader takes the longest numeric start of a text. Other helpers write for display or read
// strictly, where a text must be a number as a whole. None of them may depend on the user's
// locale, because text written under one locale must read the same under another.
TEST(NumberText, FloatForms) {
    struct Case {
        float value;
        const char* text;
    };
    // The exponent form starts where seven digits no longer hold the whole number: 1234567 stays
    // plain, 12345678 becomes 1.234568E+07. On the small side .0001 stays plain and a tenth of it
    // does not. Negative zero loses its sign.
    const Case cases[] = {
        {0.0F, "0"},
        {-0.0F, "0"},
        {0.5F, ".5"},
        {-0.25F, "-.25"},
        {15.5F, "15.5"},
        {-15.5F, "-15.5"},
        {320.0F, "320"},
        {6.2831855F, "6.283185"},
        {0.1F, ".1"},
        {1234567.0F, "1234567"},
        {12345678.0F, "1.234568E+07"},
        {1e7F, "1E+07"},
        {1.5e20F, "1.5E+20"},
        {0.0001F, ".0001"},
        {0.00001F, "1E-05"},
        {-0.00012345F, "-.00012345"},
        {2.5399957F, "2.539996"},
        {7.65625F, "7.65625"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
    }
}

TEST(NumberText, DoubleAndIntegerForms) {
    EXPECT_EQ(numberText(0.1), ".1");
    EXPECT_EQ(numberText(-160.0), "-160");
    EXPECT_EQ(numberText(1.0 / 3.0), ".333333333333333");
    // Fifteen digits still fit in plain form, while the sixteen digits of the next value force an
    // exponent and rounding.
    EXPECT_EQ(numberText(123456789012345.0), "123456789012345");
    EXPECT_EQ(numberText(1234567890123456.0), "1.23456789012346E+15");
    EXPECT_EQ(numberText(1e-300), "1E-300");
    EXPECT_EQ(numberText(std::int16_t{-32768}), "-32768");
    EXPECT_EQ(numberText(std::int16_t{7}), "7");
    EXPECT_EQ(numberText(std::int32_t{16777215}), "16777215");
}

TEST(NumberText, ValueReadsTheLongestNumericPrefix) {
    struct Case {
        const char* text;
        double value;
    };
    // Blanks and tabs are skipped even between digits, so "1 2 3" reads as 123. A second sign or
    // point ends the number, which makes "150       -20" read as 150, and an exponent mark without
    // digits is ignored. Text without a leading number gives 0.
    const Case cases[] = {
        {"12", 12.0},    {"  -7.5", -7.5},    {"1 2 3", 123.0},  {"\t.5x", 0.5},
        {"-.25", -0.25}, {"1.5E+20", 1.5e20}, {"1E-05", 1e-5},   {"2e3", 2000.0},
        {"1E", 1.0},     {"1E+", 1.0},        {"3.4.5", 3.4},    {"+4", 4.0},
        {"abc", 0.0},    {"", 0.0},           {"-", 0.0},        {".", 0.0},
        {"x12", 0.0},    {"C160", 0.0},       {"- 1 . 5", -1.5}, {"150       -20", 150.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(numberValue(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isinf(numberValue("1E999")));
    EXPECT_EQ(numberValue("1E-999"), 0.0);
    // Four hundred digits exceed the largest double, about 1.8E+308, without any exponent.
    EXPECT_TRUE(std::isinf(numberValue("-" + std::string(400, '9'))));
}

TEST(NumberText, TooSmallForADoubleReadsAsZeroHoweverItIsWritten) {
    const std::string zeros(400, '0');
    // The fifth text is 5E-402 times 1E+10, or 5E-392, still far below the smallest double.
    const std::string cases[] = {
        "1e-400",
        "-1E-400",
        "0." + zeros + "1",
        "-." + zeros + "1",
        "000.0" + zeros + "5E+10",
        "1E-99999999999999999999",
    };
    for (const std::string& text : cases) {
        const double v = numberValue(text);
        EXPECT_EQ(v, 0.0) << text.substr(0, 30);
        // Negative zero equals zero in the comparison above, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(v), text.front() == '-') << text.substr(0, 30);
    }
    // Large however written: more integer digits, or a smaller exponent.
    EXPECT_TRUE(std::isinf(numberValue("1" + zeros)));
    // The leading zeros make this 1E-401, but the exponent lifts it to 1E+599, so neither part may
    // be judged alone.
    EXPECT_TRUE(std::isinf(numberValue("0." + zeros + "1E+1000")));
    EXPECT_TRUE(startsWithNumber(" -3"));
    EXPECT_FALSE(startsWithNumber("[Room]"));
}

TEST(NumberText, TextRoundTripsThroughValue) {
    const float floats[] = {0.19634955F, 6.1850105F, -15.5F,   0.0000016F, 1e-30F,
                            3.4e38F,     0.5F,       123.456F, -0.001F};
    for (float f : floats) {
        const std::string once = numberText(f);
        const auto back = static_cast<float>(numberValue(once));
        // Seven written digits do not always identify a float exactly, hence a tolerance relative
        // to its size.
        EXPECT_NEAR(back, f, std::fabs(f) * 1e-6F) << once;
        EXPECT_EQ(numberText(back), once); // a second save writes the same text
    }
    const double doubles[] = {0.1, -1234.5678, 1e-20, 987654321.123};
    for (double d : doubles) {
        EXPECT_DOUBLE_EQ(numberValue(numberText(d)), d) << numberText(d);
    }
}

TEST(NumberText, IntegersRoundHalvesToEven) {
    struct Case {
        double value;
        int expected;
    };
    // A tie goes to the even neighbour, so 0.5 gives 0 and 1.5 gives 2, while 2.5001 is past the
    // tie and gives 3.
    const Case cases[] = {{0.5, 0},         {1.5, 2},           {2.5, 2},    {-0.5, 0},
                          {-1.5, -2},       {-2.5, -2},         {2.4999, 2}, {2.5001, 3},
                          {32767.4, 32767}, {-32768.5, -32768}, {-7.0, -7}};
    for (const Case& c : cases) {
        ASSERT_TRUE(toInteger16(c.value).has_value()) << c.value;
        EXPECT_EQ(*toInteger16(c.value), c.expected) << c.value;
    }
    // The range is checked after rounding: 32767.5 goes to the even 32768, one too many, whereas
    // -32768.5 goes to -32768 and still fits.
    EXPECT_FALSE(toInteger16(32767.5).has_value());
    EXPECT_FALSE(toInteger16(-32768.6).has_value());
    EXPECT_FALSE(toInteger16(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(toInteger16(std::numeric_limits<double>::quiet_NaN()).has_value());
    EXPECT_EQ(*toInteger32(16777215.5), 16777216);
    // Written as a difference because the literal 2147483648 does not fit a 32-bit int.
    EXPECT_EQ(*toInteger32(-2147483648.0), -2147483647 - 1);
    EXPECT_FALSE(toInteger32(2147483647.5).has_value());
}

TEST(PlainNumber, ShowsNumbersInTheirShortestFormWithALeadingZero) {
    // Seven digits hide the noise of float arithmetic, so 49.469997 shows as 49.47. Small values
    // stay plain one step longer than in the compact form: 0.00001 here, with the exponent
    // starting at 1E-06.
    const std::vector<std::pair<double, const char*>> cases{
        {12.5F, "12.5"},         {7.0F, "7"},     {0.3F, "0.3"},    {0.1F + 0.2F, "0.3"},
        {-2.25F, "-2.25"},       {1e7F, "1E+07"}, {0.0F, "0"},      {1234567.0F, "1234567"},
        {0.00001F, "0.00001"},   {1e-6, "1E-06"}, {49.47, "49.47"}, {49.469997F, "49.47"},
        {1.0 / 3.0, "0.3333333"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(plainNumber(value), text) << value;
    }
}

TEST(FixedDecimals, RoundsAsPrintfDoes) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // The double nearest to 12.45 lies just below it and so rounds down. 0.25 and 0.75 are stored
    // exactly, so they are true ties and go to the even digit. Infinity is written as 0.
    const Case cases[] = {
        {12.44, 1, "12.4"},
        {12.45, 1, "12.4"},
        {0.25, 1, "0.2"},
        {0.75, 1, "0.8"},
        {2.0, 1, "2.0"},
        {-0.04, 1, "-0.0"},
        {3.14159, 3, "3.142"},
        {1e20, 0, "100000000000000000000"},
        {std::numeric_limits<double>::infinity(), 1, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixedDecimals(c.value, c.decimals), c.text) << c.value;
    }
    // The largest double has 309 digits before the point; the sign adds one, the point and two
    // decimals three.
    EXPECT_EQ(fixedDecimals(-std::numeric_limits<double>::max(), 2).size(), 309U + 1 + 3);
}

TEST(GroupedCount, GroupsThousandsWithCommas) {
    // The smallest long long has no positive counterpart, so it cannot be grouped by negating it
    // first.
    for (const auto& [value, text] : std::initializer_list<std::pair<long long, const char*>>{
             {0, "0"},
             {999, "999"},
             {1000, "1,000"},
             {12345, "12,345"},
             {-1000000, "-1,000,000"},
             {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"}}) {
        EXPECT_EQ(groupedCount(value), text) << value;
    }
}

TEST(PlainDecimal, ShortestDigitsWithoutExponent) {
    // The digits are the fewest that read back as the same float, so no precision is lost even
    // though very large and very small values are written out in full.
    const std::vector<std::pair<float, std::string>> cases{
        {0.1F, "0.1"},
        {-45.0F, "-45"},
        {-0.0F, "0"},
        {1.5707963F, "1.5707963"},
        {1e-7F, "0.0000001"},
        {3e9F, "3000000000"},
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(plainDecimal(value), text);
        float back = 0.0F;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
    }
    // The smallest normal float still reads back as itself.
    const float tiny = std::numeric_limits<float>::min();
    const std::string text = plainDecimal(tiny);
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos);
    float back = 0.0F;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, tiny) << text;
}

TEST(StrictNumber, AcceptsWholeDecimalNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Blanks may surround a number but not split it. Values beyond the range of a double are
    // refused in both directions, where the lenient reader gives infinity or zero.
    const Case cases[] = {
        {"12", 12.0},
        {" -12.7 ", -12.7},
        {".5", 0.5},
        {"5.", 5.0},
        {"+3", 3.0},
        {"1E+3", 1e3},
        {"2e-1", 0.2},
        {"\t7\t", 7.0},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1e400", std::nullopt},
        {"1e-400", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"2,5", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strictNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, IgnoresTheLocale) {
    // Qt programs switch to the user's locale; a comma locale must not leak in.
    PELLORIN_UNDER_GERMAN_LOCALE(german);
    EXPECT_EQ(numberText(0.5F), ".5");
    EXPECT_EQ(numberText(-1234.5678), "-1234.5678");
    EXPECT_DOUBLE_EQ(numberValue("2.5"), 2.5);
    // The comma ends the number, so only the 2 is read; the strict reader below refuses the same
    // text.
    EXPECT_DOUBLE_EQ(numberValue("2,5"), 2.0);
    EXPECT_EQ(plainNumber(12.5), "12.5");
    EXPECT_EQ(fixedDecimals(12.44, 1), "12.4");
    EXPECT_EQ(strictNumber("2.5"), 2.5);
    EXPECT_EQ(strictNumber("2,5"), std::nullopt);
}
