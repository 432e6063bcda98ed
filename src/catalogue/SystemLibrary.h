// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "catalogue/SystemFile.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// Where a system file was found. Of the files of one name the user's takes
// the place of an installed one, and an installed one that of the built-in.
enum class SystemOrigin : std::int8_t { BuiltIn, Installed, User };

// One file as the library holds it.
struct SystemFileEntry {
    std::string fileName; // "scalextric.toml": files of one name stand for one another
    std::string label;    // where it was read from, for messages and the windows
    SystemOrigin origin = SystemOrigin::BuiltIn;
    std::optional<SystemDefinition> definition; // nothing when the file is left out
    std::vector<SystemProblem> problems;
    // In use: not left out, and not replaced by a file of the same name
    // from a place nearer the user.
    bool used = false;
};

// For each system, by its name, the variant that draws the plan; a system
// not named draws with its own geometry.
using VariantChoices = std::map<std::string, std::string, std::less<>>;

// Every track-system file found, and the catalogue they make.
class SystemLibrary {
public:
    // Reads one file's text. Files are taken in the order they are added
    // within each origin; call finish() after the last.
    void add(std::string fileName, std::string label, SystemOrigin origin, std::string_view text);
    // A file that could not be read at all.
    void addUnreadable(std::string fileName, std::string label, SystemOrigin origin,
                       std::string why);
    // Settles which files are used and checks them against one another: two
    // systems of one name, a code two systems use, a variant of a system
    // not loaded or with codes of its own. A file that fails is left out
    // and a problem names it.
    void finish();

    const std::vector<SystemFileEntry>& files() const { return files_; }
    // Every problem of every file, in file order.
    std::vector<SystemProblem> problems() const;

    // The used base systems' names, and the names of each one's variants.
    std::vector<std::string> systemNames() const;
    std::vector<std::string> variantsOf(std::string_view system) const;
    // The used file that defines a system (a variant by its own name).
    const SystemFileEntry* fileOf(std::string_view name) const;

    // The catalogue of the used systems, each in the geometry `choices`
    // names for it (its own where the choice names no loaded variant).
    PieceTable build(const VariantChoices& choices) const;

private:
    std::vector<SystemFileEntry> files_;
};

// The definition of a variant applied over its system's: the system's
// pieces, captions and layout with the figures the variant gives.
SystemDefinition withVariant(const SystemDefinition& system, const SystemDefinition& variant);

// The catalogue of these systems, as they are (variants applied already).
// Problems found only once the systems meet (a converter to a system not
// loaded) are added to `problems`.
PieceTable buildCatalogue(const std::vector<const SystemDefinition*>& systems,
                          std::vector<SystemProblem>* problems = nullptr);

// Every figure a definition gives, with its status and source: the system's,
// its families', then each piece's.
std::vector<NotedFigure> notedFigures(const SystemDefinition& system);

} // namespace pellorin
