// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellorin::cli {

// Builds JSON text value by value. Numbers are written in plain decimal
// notation: a float in the fewest digits that read back as the same float.
// JSON has no NaN or infinity; such a value is written as 0 and noted, so that
// the caller can refuse the output.
class JsonWriter {
public:
    // The members and items of the outermost `expandedLevels` containers go on
    // lines of their own, indented; deeper containers stay on one line. 0
    // writes everything on one line.
    explicit JsonWriter(int expandedLevels = 0) : expandedLevels_(expandedLevels) {}

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);

    JsonWriter& value(float number);
    JsonWriter& value(int number);
    JsonWriter& value(bool flag);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& null();

    template <typename T> JsonWriter& member(std::string_view name, T v) {
        key(name);
        return value(v);
    }

    const std::string& text() const { return text_; }
    bool allFinite() const { return allFinite_; }

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void newLine();
    bool expanded() const { return static_cast<int>(empty_.size()) <= expandedLevels_; }

    std::string text_;
    std::vector<bool> empty_; // per open container: nothing written in it yet
    bool afterKey_ = false;
    int expandedLevels_ = 0;
    bool allFinite_ = true;
};

// text as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);

} // namespace pellorin::cli
