// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/SystemLibrary.h"

#include <algorithm>
#include <set>
#include <utility>

namespace pellorin {
namespace {

// Gathers track-system files, decides which of them are in force and turns those into the piece
// catalogue. Files are added one by one; finish() then sorts files_ and settles the used flag of
// each entry, and the queries and build() go by that flag, so they find nothing until finish() has
// run. A variant stays an entry of its own: its figures are laid over its system's only in
// passing, in finish() to check the lanes and in build() to draw. A file that is refused keeps its
// entry, with a problem that says why.
std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Also false for an entry without a definition, so false alone does not mean a base system.
// Callers look at used as well, or get the entry from fileOf(), and a used entry has a definition.
bool isVariant(const SystemFileEntry& f) {
    return f.definition && !f.definition->variantOf.empty();
}

// The codes a base definition lays: each entry's code, per hand for curves
// and for special pieces on a curve's footprint.
std::vector<std::string> rowCodes(const SystemDefinition& d) {
    std::vector<std::string> codes;
    for (const PieceEntry& p : d.pieces) {
        // A piece that replaces another takes its footprint from that one: it counts as a curve if
        // either is, and borrows the other's hands where it lists none itself.
        const PieceEntry* shape = p.replaces.empty() ? &p : d.piece(p.replaces);
        const bool curve = p.isCurve() || (shape != nullptr && shape->isCurve());
        std::vector<Hand> hands = !p.hands.empty()   ? p.hands
                                  : shape != nullptr ? shape->hands
                                                     : std::vector<Hand>{};
        if (!curve) {
            codes.push_back(p.code);
            continue;
        }
        // A curve with no hands given, on itself or on the piece it replaces, counts as made in
        // both, so it puts two codes on the list.
        if (hands.empty()) {
            hands = {Hand::Left, Hand::Right};
        }
        for (const Hand h : hands) {
            codes.push_back(handCode(p.code, h));
        }
    }
    return codes;
}

// What a variant may not change: everything but the figures.
const char* captionGiven(const PieceEntry& p) {
    // The first match is returned, worded to fit the middle of finish()'s message; null means that
    // none of these was given.
    if (!p.partNumber.empty()) {
        return "part_number";
    }
    if (!p.shortName.left.empty() || !p.description.left.empty()) {
        return "a name or description";
    }
    if (p.button[0].given || p.button[1].given) {
        return "button";
    }
    // An order of -1 stands for a caption that was not given.
    if (p.stock.order != -1 || p.modify.order != -1 || p.detail.order != -1 ||
        p.unusedSpecials.order != -1) {
        return "a caption";
    }
    if (!p.replaces.empty() || p.figure != PieceFigure::Plain || p.changeOver || p.laneChanger ||
        p.leavesLanesNarrowed || !p.converterTo.empty() || !p.hands.empty()) {
        return "what the piece is";
    }
    return nullptr;
}

} // namespace

void SystemLibrary::add(std::string fileName, std::string label, SystemOrigin origin,
                        std::string_view text) {
    // The label is read here before it is moved into the entry below. Text that gives no system
    // still makes an entry, so that problems() can report it.
    SystemFileResult read = readSystemFile(text, label);
    SystemFileEntry f;
    f.fileName = std::move(fileName);
    f.label = std::move(label);
    f.origin = origin;
    f.definition = std::move(read.system);
    f.problems = std::move(read.problems);
    files_.push_back(std::move(f));
}

void SystemLibrary::addUnreadable(std::string fileName, std::string label, SystemOrigin origin,
                                  std::string why) {
    SystemFileEntry f;
    f.fileName = std::move(fileName);
    f.label = std::move(label);
    f.origin = origin;
    f.problems.push_back({f.label, 0, std::move(why), true});
    files_.push_back(std::move(f));
}

// The passes depend on their order: replacement by file name, system names, codes, variants,
// converters. Each works with what the earlier ones left in use, so a system refused for its codes
// is already gone when its variants look for it.
void SystemLibrary::finish() {
    // Nearest the user first; of one name the first readable file is used.
    std::stable_sort(files_.begin(), files_.end(), [](const auto& a, const auto& b) {
        if (a.origin != b.origin) {
            return a.origin > b.origin;
        }
        return a.fileName < b.fileName;
    });
    std::set<std::string> taken;
    for (SystemFileEntry& f : files_) {
        // A file without a definition does not claim its name: if the user's a.toml cannot be
        // read, an installed a.toml is used in its place.
        f.used = f.definition.has_value() && !taken.contains(f.fileName);
        if (f.used) {
            taken.insert(f.fileName);
        }
    }
    // Checked farthest from the user first, so that of two files that clash
    // the one nearer the user, or later by name, is left out.
    std::vector<SystemFileEntry*> order;
    // These pointers lead into files_, which must not grow or be sorted again while order is in
    // use.
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
        if (it->used) {
            order.push_back(&*it);
        }
    }
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        if (a->origin != b->origin) {
            return a->origin < b->origin;
        }
        return a->fileName < b->fileName;
    });
    // Takes effect at once: fileOf() and the later passes no longer see the file.
    auto leaveOut = [](SystemFileEntry& f, int line, std::string what) {
        f.problems.push_back({f.label, line, std::move(what), true});
        f.used = false;
    };
    // Names: every system and every variant has its own.
    std::vector<const SystemFileEntry*> named;
    // Variants and systems share one set of names here. Files reach this point only with different
    // file names, so a user's b.toml that defines the system of an installed a.toml is refused,
    // whereas a user's a.toml would have replaced it.
    for (SystemFileEntry* f : order) {
        const std::string& name = f->definition->info.name;
        const auto clash = std::find_if(named.begin(), named.end(), [&](const auto* other) {
            return other->definition->info.name == name;
        });
        if (clash != named.end()) {
            leaveOut(*f, 0,
                     "the system " + quoted(name) + " is defined already by " + (*clash)->label +
                         "; to take its place, give this file the same name (" +
                         (*clash)->fileName + ")");
            continue;
        }
        named.push_back(f);
    }
    // Codes: no two systems share one.
    struct Owner {
        std::string code;
        const SystemFileEntry* file;
    };
    std::vector<Owner> owners;
    for (SystemFileEntry* f : order) {
        if (!f->used || isVariant(*f)) {
            continue;
        }
        const std::vector<std::string> codes = rowCodes(*f->definition);
        const Owner* clash = nullptr;
        std::string code;
        for (const std::string& c : codes) {
            for (const Owner& o : owners) {
                if (o.code == c) {
                    // Points into owners, which is not added to until this file has passed, so the
                    // pointer still holds when the message is made.
                    clash = &o;
                    code = c;
                    break;
                }
            }
            if (clash != nullptr) {
                break;
            }
        }
        if (clash != nullptr) {
            leaveOut(*f, 0,
                     "the code " + quoted(code) + " is a code of " + clash->file->label +
                         " already: no two systems may share a code");
            continue;
        }
        // Claimed only once the whole file has passed: a file left out owns no codes and cannot
        // cause a later one to be refused.
        for (const std::string& c : codes) {
            owners.push_back({c, f});
        }
    }
    // Variants: of a loaded system, with its codes, figures only.
    for (SystemFileEntry* f : order) {
        if (!f->used || !isVariant(*f)) {
            continue;
        }
        const SystemDefinition& v = *f->definition;
        // Only used files are found, so a system left out above takes its variants with it. A
        // variant of a variant is refused too, which keeps the figures to one layer over a base.
        const SystemFileEntry* base = fileOf(v.variantOf);
        if (base == nullptr || isVariant(*base)) {
            leaveOut(*f, 0,
                     "a variant of " + quoted(v.variantOf) + ", which no loaded file defines");
            continue;
        }
        // The lanes are checked with the variant laid over its system, since that is the geometry
        // build() would draw.
        if (const std::string wrong = lanesProblem(withVariant(*base->definition, v));
            !wrong.empty()) {
            leaveOut(*f, v.laneLeft.line, wrong);
            continue;
        }
        // Stops at the first piece that fails, so a variant gets one problem from this loop.
        for (const PieceEntry& p : v.pieces) {
            if (base->definition->piece(p.code) == nullptr) {
                leaveOut(*f, p.line,
                         "the piece " + quoted(p.code) + " is not one of " + quoted(v.variantOf) +
                             " (" + base->label + "): a variant has the same codes");
                break;
            }
            if (const char* what = captionGiven(p)) {
                leaveOut(*f, p.line,
                         "a variant gives figures only; " + std::string(what) + " of " +
                             quoted(p.code) + " comes from " + base->label);
                break;
            }
        }
    }
    // Converters that lead to no loaded system.
    for (SystemFileEntry* f : order) {
        if (!f->used || isVariant(*f)) {
            continue;
        }
        // The problem carries false, unlike those of leaveOut, and the file stays in use. Variants
        // can be skipped because captionGiven() has already refused any that names a converter.
        for (const PieceEntry& p : f->definition->pieces) {
            if (!p.converterTo.empty() && fileOf(p.converterTo) == nullptr) {
                f->problems.push_back({f->label, p.line,
                                       "converter " + p.code + " leads to " +
                                           quoted(p.converterTo) +
                                           ", which no loaded file defines: it is drawn at its "
                                           "own width at both ends",
                                       false});
            }
        }
    }
}

std::vector<SystemProblem> SystemLibrary::problems() const {
    std::vector<SystemProblem> all;
    for (const SystemFileEntry& f : files_) {
        all.insert(all.end(), f.problems.begin(), f.problems.end());
    }
    return all;
}

// The first match is enough, since finish() leaves each name to one used file. The pointer is into
// files_ and holds only until files are added or sorted again.
const SystemFileEntry* SystemLibrary::fileOf(std::string_view name) const {
    for (const SystemFileEntry& f : files_) {
        if (f.used && f.definition->info.name == name) {
            return &f;
        }
    }
    return nullptr;
}

std::vector<std::string> SystemLibrary::systemNames() const {
    std::vector<std::string> names;
    for (const SystemFileEntry& f : files_) {
        if (f.used && !isVariant(f)) {
            names.push_back(f.definition->info.name);
        }
    }
    return names;
}

std::vector<std::string> SystemLibrary::variantsOf(std::string_view system) const {
    std::vector<std::string> names;
    for (const SystemFileEntry& f : files_) {
        if (f.used && isVariant(f) && f.definition->variantOf == system) {
            names.push_back(f.definition->info.name);
        }
    }
    // Sorted by name, whereas systemNames() keeps the order of files_.
    std::sort(names.begin(), names.end());
    return names;
}

PieceTable SystemLibrary::build(const VariantChoices& choices) const {
    std::vector<SystemDefinition> drawn;
    for (const SystemFileEntry& f : files_) {
        if (!f.used || isVariant(f)) {
            continue;
        }
        const SystemDefinition& own = *f.definition;
        const auto choice = choices.find(own.info.name);
        const SystemFileEntry* variant = choice != choices.end() && choice->second != own.info.name
                                             ? fileOf(choice->second)
                                             : nullptr;
        // The system's own geometry is drawn when no choice is made, when the choice is its own
        // name, and when the name is not loaded or belongs to a variant of another system.
        if (variant != nullptr && isVariant(*variant) &&
            variant->definition->variantOf == own.info.name) {
            drawn.push_back(withVariant(own, *variant->definition));
        } else {
            drawn.push_back(own);
        }
    }
    // Pointers are taken only after drawn is complete, because a vector that grows may move its
    // elements.
    std::vector<const SystemDefinition*> systems;
    for (const SystemDefinition& d : drawn) {
        systems.push_back(&d);
    }
    return buildCatalogue(systems);
}

} // namespace pellorin
