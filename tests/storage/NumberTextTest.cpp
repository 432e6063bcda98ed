/*
 * Fixes the text form of numbers in saved files, the way such text is read back, and the rounding
 * to integers. Most tests run through a table of inputs and expected results. The round trip test
 * joins the two directions: text read back and written again must come out the same.
 */
#include "storage/NumberText.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace pellorin;

TEST(NumberText, FloatForms) {
    struct Case {
        float value;
        const char* text;
    };
    // Floats get up to seven significant digits, without a leading or trailing zero and without a
    // sign on zero. 1234567 fits and stays plain, while 12345678 needs eight digits and becomes
    // 1.234568E+07. On the small side .0001 is still plain and 0.00001 becomes 1E-05.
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
    // Doubles get up to fifteen digits, so a whole number of sixteen digits is rounded and takes
    // an exponent.
    EXPECT_EQ(numberText(1.0 / 3.0), ".333333333333333");
    EXPECT_EQ(numberText(123456789012345.0), "123456789012345");
    EXPECT_EQ(numberText(1234567890123456.0), "1.23456789012346E+15");
    EXPECT_EQ(numberText(1e-300), "1E-300");
    // The braces pick the integer overload by type and reject a value that does not fit it.
    EXPECT_EQ(numberText(std::int16_t{-32768}), "-32768");
    EXPECT_EQ(numberText(std::int16_t{7}), "7");
    EXPECT_EQ(numberText(std::int32_t{16777215}), "16777215");
}

TEST(NumberText, ValueReadsTheLongestNumericPrefix) {
    struct Case {
        const char* text;
        double value;
    };
    // Blanks are skipped even inside a number, so "1 2 3" is 123, but a second sign or point ends
    // it: "150       -20" is 150. An exponent without digits is dropped, and text with no number
    // at its start gives 0.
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
    EXPECT_TRUE(std::isinf(numberValue("-" + std::string(400, '9'))));
}

TEST(NumberText, TooSmallForADoubleReadsAsZeroHoweverItIsWritten) {
    // Four hundred places is well beyond the smallest double, about 4.9e-324. In the case with
    // E+10 the value is 5e-392, so the exponent does not bring it back into range.
    const std::string zeros(400, '0');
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
        // Negative zero equals zero in a comparison, so the sign has to be checked on its own.
        EXPECT_EQ(std::signbit(v), text.front() == '-') << text.substr(0, 30);
    }
    // Large however written: more integer digits, or a smaller exponent.
    EXPECT_TRUE(std::isinf(numberValue("1" + zeros)));
    // The digits alone are 1e-401, but the exponent raises this to 1e599, above the largest
    // double. Digits and exponent must be weighed together before deciding.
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
        // Seven digits cannot hold each float exactly, so the value may be off by a millionth of
        // its size.
        EXPECT_NEAR(back, f, std::fabs(f) * 1e-6F) << once;
        EXPECT_EQ(numberText(back), once); // a second save writes the same text
    }
    const double doubles[] = {0.1, -1234.5678, 1e-20, 987654321.123};
    for (double d : doubles) {
        EXPECT_DOUBLE_EQ(numberValue(numberText(d)), d) << numberText(d);
    }
}

TEST(NumberText, IgnoresTheLocale) {
    // Qt programs switch to the user's locale; a comma locale must not leak in.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied to a string because the next setlocale call may overwrite the text the pointer leads
    // to.
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        // scripts/test.sh generates it.
        GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
    }
    // Under a comma locale printf would write "0,5" and strtod would stop at the point in "2.5".
    EXPECT_EQ(numberText(0.5F), ".5");
    EXPECT_DOUBLE_EQ(numberValue("2.5"), 2.5);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberText, IntegersRoundHalvesToEven) {
    struct Case {
        double value;
        int expected;
    };
    // A half goes to the even neighbour: 1.5 and 2.5 both give 2. The range is applied after
    // rounding, so -32768.5 still fits as -32768.
    const Case cases[] = {{0.5, 0},         {1.5, 2},           {2.5, 2},    {-0.5, 0},
                          {-1.5, -2},       {-2.5, -2},         {2.4999, 2}, {2.5001, 3},
                          {32767.4, 32767}, {-32768.5, -32768}, {-7.0, -7}};
    for (const Case& c : cases) {
        ASSERT_TRUE(toInteger16(c.value).has_value()) << c.value;
        EXPECT_EQ(*toInteger16(c.value), c.expected) << c.value;
    }
    // Rounds to 32768, one above the largest 16-bit value, so there is no result.
    EXPECT_FALSE(toInteger16(32767.5).has_value());
    EXPECT_FALSE(toInteger16(-32768.6).has_value());
    EXPECT_FALSE(toInteger16(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(toInteger16(std::numeric_limits<double>::quiet_NaN()).has_value());
    EXPECT_EQ(*toInteger32(16777215.5), 16777216);
    // Written as a difference because 2147483648 does not fit an int, so its negation would not be
    // an int constant.
    EXPECT_EQ(*toInteger32(-2147483648.0), -2147483647 - 1);
    EXPECT_FALSE(toInteger32(2147483647.5).has_value());
}
