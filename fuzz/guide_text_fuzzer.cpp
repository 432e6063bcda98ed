// SPDX-License-Identifier: GPL-3.0-or-later
// Any project name (the first line) and track file: the guide's text adds no
// markup of its own. Every tag is one the guide writes, quotes inside a tag
// pair up, and an escaped text holds no markup characters.
#include "FuzzState.h"
#include "documents/GuideText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using namespace pellorin;

namespace {

constexpr std::array<std::string_view, 17> tagNames = {
    "html", "head", "title", "body", "hr", "center", "h1", "h2",   "h3",
    "b",    "i",    "font",  "br",   "p",  "img",    "a",  "span",
};

// Takes what stands between the angle brackets. A closing tag loses its slash and attributes are
// cut at the first space, so "/b" is looked up as "b" and "font size=2" as "font". The match is
// exact, so capitals are refused.
bool knownTag(std::string_view tag) {
    if (tag.starts_with('/')) {
        tag.remove_prefix(1);
    }
    const std::string_view name = tag.substr(0, tag.find_first_of(" >"));
    return std::find(tagNames.begin(), tagNames.end(), name) != tagNames.end();
}

void checkMarkup(const std::string& text) {
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        const std::size_t end = text.find('>', at);
        fuzz::require(end != std::string::npos, "guide text", "a tag is not closed");
        // The tag without its brackets: in "<b>x" at is 0 and end is 2, which gives "b", and the
        // search goes on at 3.
        const std::string_view tag(text.data() + at + 1, end - at - 1);
        fuzz::require(tag.find('<') == std::string_view::npos, "guide text", "a '<' in a tag");
        fuzz::require(knownTag(tag), "guide text", "a tag the guide does not write");
        // A tag is taken to end at the first '>', so one inside a quoted value cuts it short, and
        // the odd quote left over fails here.
        fuzz::require(std::count(tag.begin(), tag.end(), '"') % 2 == 0, "guide text",
                      "an unpaired quote in a tag");
        at = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Without a line break find gives npos, and the minimum makes the whole input the name. The
    // minimum below then leaves an empty track file rather than stepping past the end: "ab\ncd"
    // gives "ab" and "cd", while "ab" gives "ab" and nothing.
    const std::size_t lineEnd = std::min(bytes.find('\n'), bytes.size());
    const std::string name(bytes.substr(0, lineEnd));
    bytes.remove_prefix(std::min(lineEnd + 1, bytes.size()));

    const std::string escaped = escapeHtml(name);
    fuzz::require(escaped.find_first_of("<>\"") == std::string::npos, "guide text",
                  "escaping left a markup character");
    // Each '&' has to begin one of the entities listed. The search moves on by one character, so
    // two in a row are both looked at.
    for (std::size_t amp = escaped.find('&'); amp != std::string::npos;
         amp = escaped.find('&', amp + 1)) {
        const std::string_view rest(escaped.data() + amp, escaped.size() - amp);
        fuzz::require(rest.starts_with("&amp;") || rest.starts_with("&lt;") ||
                          rest.starts_with("&gt;") || rest.starts_with("&quot;") ||
                          rest.starts_with("&#"),
                      "guide text", "a bare '&' after escaping");
    }

    const auto state = fuzz::startedState(bytes);
    // The raw name is passed, not the escaped one, so this tests that the guide does its own
    // escaping.
    const std::string text = guideText(guideLines(name, state->document, state->catalogue));
    checkMarkup(text);
    // Once more with the name the program itself derives from the session, which the fuzzed first
    // line does not set.
    checkMarkup(guideText(guideLines(guideProjectName(state->session), state->document, state->catalogue)));
    return 0;
}
