// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/ExportFormats.h"

#include <algorithm>
#include <cctype>

namespace pellorin {
namespace {

// Keeps one list of export formats and answers look-ups on it by name, path extension and accepted
// setting. The searches go through exportFormats() to the single Registry and scan it in menu
// order, so the first match wins. The pointers handed out belong to that registry and must not be
// deleted. Only the caller's text is lowered, so a format can be found only if its own name and
// extension are lower case.
std::string lowered(std::string_view text) {
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The registry: every format made once, in menu order.
struct Registry {
    std::vector<std::unique_ptr<ExportFormat>> owned;
    // Points at the objects held by owned, so both must live and die together.
    std::vector<const ExportFormat*> formats;

    Registry() {
        owned = makePictureExports();
        owned.push_back(makePdfExport());
        owned.push_back(makeSvgExport());
        owned.push_back(makeXtcExport());
        owned.push_back(makeDxfExport());
        for (const auto& f : owned) {
            formats.push_back(f.get());
        }
    }
};

const Registry& registry() {
    // Built on the first call, then shared by every later one.
    static const Registry r;
    return r;
}

std::string listed(const std::vector<const ExportFormat*>& formats, bool extensions) {
    std::string text;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (i > 0) {
            // Two names give "a or b", three give "a, b or c", and one stands alone.
            text += i + 1 == formats.size() ? " or " : ", ";
        }
        text += extensions ? formats[i]->extension() : formats[i]->name();
    }
    return text;
}

} // namespace

const std::vector<const ExportFormat*>& exportFormats() {
    return registry().formats;
}

const ExportFormat* exportFormatNamed(std::string_view name) {
    const std::string wanted = lowered(name);
    for (const ExportFormat* f : exportFormats()) {
        if (f->name() == wanted) {
            return f;
        }
    }
    return nullptr;
}

const ExportFormat* exportFormatOf(const std::string& path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory: in "plans.v2/track" the dot is at 5 and
    // the slash at 8, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return nullptr;
    }
    // The dot stays in the text, so "plan.GIF" is looked up as ".gif".
    const std::string extension = lowered(std::string_view(path).substr(dot));
    for (const ExportFormat* f : exportFormats()) {
        if (f->extension() == extension) {
            return f;
        }
    }
    return nullptr;
}

std::vector<const ExportFormat*> formatsTaking(ExportSetting setting) {
    std::vector<const ExportFormat*> taking;
    for (const ExportFormat* f : exportFormats()) {
        if (f->takes(setting)) {
            taking.push_back(f);
        }
    }
    return taking;
}

std::string formatNamesText(const std::vector<const ExportFormat*>& formats) {
    return listed(formats, false);
}

std::string extensionsText(const std::vector<const ExportFormat*>& formats) {
    return listed(formats, true);
}

} // namespace pellorin
