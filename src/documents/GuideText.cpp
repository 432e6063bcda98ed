// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/GuideText.h"

#include <cstring>

namespace pellorin {

// Turns a document into the HTML text of a guide page. guideProjectName cuts captionPrefix off the
// session's caption, or keeps a caption without it whole; guideLines builds the page around such a
// name, and guideText joins the lines. guideLines does the escaping through escapeHtml, so its
// caller passes the raw name: one escaped beforehand would show its character references as text.
std::string guideProjectName(const Session& session) {
    const std::string caption = session.caption();
    const std::size_t prefix = std::strlen(captionPrefix);
    return caption.compare(0, prefix, captionPrefix) == 0 ? caption.substr(prefix) : caption;
}

std::vector<std::string> guideLines(const std::string& projectName, const Document& document,
                                    const PieceTable& catalogue) {
    std::vector<std::string> lines{
        "<html>",
        "<head>",
        "<title>Track Design Guide</title>",
        "</head>",
        "<hr>",
        "<center><h1>" + escapeHtml(projectName) + "</h1></center>",
        "<center><b><i><font size=+1>created with Pellorin</font></i></b></center>",
        "<br><hr>",
        "<h2>PICTURE</h2>",
        "<center><p><img SRC=\"track.gif\" ></center>",
        "<p><h2>TRACK DESCRIPTION</h2>",
        "<br>",
    };
    for (int t = 0; t < trackCount; ++t) {
        // An empty track is skipped but keeps its number: if only the second track has elements,
        // its heading is still "Track 2".
        if (document.last(t) < 0) {
            continue;
        }
        lines.push_back("<h3>Track " + std::to_string(t + 1) + "</h3>");
        // last() is an index, not a count, so the bound is inclusive: 2 means three elements.
        for (int e = 0; e <= document.last(t); ++e) {
            const std::string& code = document.code(t, e);
            const int entry = catalogue.find(code);
            // An entry at or beyond pieceCount is found in the table but still shown as text.
            const bool pictured = entry >= 0 && entry < catalogue.pieceCount;
            lines.push_back((pictured ? "<img SRC=\"" + code + ".gif\" >" : escapeHtml(code)) +
                            "&nbsp;->&nbsp;");
        }
        lines.emplace_back("<br>");
    }
    lines.emplace_back("</font><br><hr></body></html>");
    return lines;
}

std::string guideText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string escapeHtml(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the input, so the & of an inserted reference is not escaped again.
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace pellorin
