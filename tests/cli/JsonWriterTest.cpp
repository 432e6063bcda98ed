#include "cli/JsonWriter.h"

#include <QJsonDocument>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace pellorin::cli {
namespace {

TEST(PlainDecimal, ShortestDigitsWithoutExponent) {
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

TEST(JsonWriter, EscapesTextAndKeepsUtf8) {
    EXPECT_EQ(jsonString("a\"b\\c\td\x01\x7F\n"), "\"a\\\"b\\\\c\\td\\u0001\\u007f\\n\"");
    EXPECT_EQ(jsonString("45°"), "\"45°\"");
}

TEST(JsonWriter, NonFiniteNumbersAreNotedAndTheTextStaysJson) {
    JsonWriter json;
    json.beginObject()
        .member("a", 1.5F)
        .member("b", std::numeric_limits<float>::quiet_NaN())
        .member("c", -std::numeric_limits<float>::infinity())
        .endObject();
    EXPECT_FALSE(json.allFinite());
    EXPECT_EQ(json.text(), "{\"a\":1.5,\"b\":0,\"c\":0}");
}

TEST(JsonWriter, ExpandsOnlyTheOuterLevels) {
    JsonWriter json(1);
    json.beginArray();
    json.beginObject().member("x", 1).key("e").beginArray().endArray().endObject();
    json.beginObject().member("ok", true).member("s", "t").endObject();
    json.endArray();
    EXPECT_EQ(json.text(), "[\n  {\"x\":1,\"e\":[]},\n  {\"ok\":true,\"s\":\"t\"}\n]");
    EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(json.text())).isArray());
}

} // namespace
} // namespace pellorin::cli
