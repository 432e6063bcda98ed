// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonWriter.h"

#include "numbers/NumberText.h"

#include <cmath>

namespace pellorin::cli {

// Builds JSON text call by call in one string. Values and keys pass through beforeValue, which
// sets commas and line breaks from a stack with one flag per open container, true while that
// container is empty. open pushes a flag and close pops it, so the caller must pair begin and end
// calls and follow each key with one value. This function escapes both names and text values.
std::string jsonString(std::string_view text) {
    static constexpr std::string_view hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        // char may be signed, and then a byte from 0x80 up would be negative and pass for a
        // control character below. As unsigned it is copied unchanged, which keeps UTF-8 text
        // whole.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20 || u == 0x7F) {
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::newLine() {
    text_ += '\n';
    // Two spaces go in for each container open at this moment, so callers must push or pop before
    // they ask for the line.
    text_.append(2 * empty_.size(), ' ');
}

void JsonWriter::beforeValue() {
    // The key has already placed the comma and the line break, so its value follows directly. The
    // flag is used up here, and the next call separates again.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A value outside any container has nothing to be separated from, and back() needs a stack
    // that is not empty.
    if (!empty_.empty()) {
        if (!empty_.back()) {
            text_ += ',';
        }
        empty_.back() = false;
        if (expanded()) {
            newLine();
        }
    }
}

void JsonWriter::open(char bracket) {
    beforeValue();
    text_ += bracket;
    // The push comes after beforeValue, so the comma is decided by the enclosing container and not
    // by the new one.
    empty_.push_back(true);
}

void JsonWriter::close(char bracket) {
    const bool wasEmpty = empty_.back();
    // This is read before the pop, while the stack still describes the container being closed. The
    // line break comes after the pop, which puts the bracket at the parent's indent; an empty
    // container closes on the spot as "[]" or "{}".
    const bool wasExpanded = expanded();
    empty_.pop_back();
    if (!wasEmpty && wasExpanded) {
        newLine();
    }
    text_ += bracket;
}

JsonWriter& JsonWriter::beginObject() {
    open('{');
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    open('[');
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    text_ += jsonString(name);
    text_ += expanded() ? ": " : ":";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(float number) {
    beforeValue();
    if (std::isfinite(number)) {
        text_ += plainDecimal(number);
    } else {
        // JSON has no NaN or infinity, so 0 keeps the text well formed. The flag is not set back
        // by later numbers, so one check at the end covers the whole text.
        allFinite_ = false;
        text_ += '0';
    }
    return *this;
}

JsonWriter& JsonWriter::value(int number) {
    beforeValue();
    text_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    text_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    text_ += "null";
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    text_ += jsonString(text);
    return *this;
}

} // namespace pellorin::cli
