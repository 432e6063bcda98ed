// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonWriter.h"

#include <QJsonDocument>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace pellorin::cli {
namespace {

// Pins down the JSON text the writer puts out: how strings are escaped, what becomes of numbers
// that JSON cannot hold, and how far the text is spread over lines.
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
    // NaN and infinity have no JSON form, so both are written as 0 and allFinite() is what tells
    // that a value was lost.
    EXPECT_FALSE(json.allFinite());
    EXPECT_EQ(json.text(), "{\"a\":1.5,\"b\":0,\"c\":0}");
}

TEST(JsonWriter, ExpandsOnlyTheOuterLevels) {
    // At depth 1 the array breaks its lines, while the objects and the array inside it stay
    // compact.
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
