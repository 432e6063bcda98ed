// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/SystemLibrary.h"
#include "cli/Commands.h"
#include "cli/JsonWriter.h"
#include "cli/LayoutInput.h"

namespace pellorin::cli {
namespace {

// Lists the entries of the system library as JSON, one object per file. The started state supplies
// both sources: the library gives each file's definition, label and problems, and the catalogue
// tells which geometry draws the plan and how many pieces belong to it. Each object has the same
// keys whatever happened to its file, with null where a value could not be worked out, so a reader
// need not test for missing keys.
const char* originName(SystemOrigin origin) {
    switch (origin) {
    case SystemOrigin::BuiltIn:
        return "built-in";
    case SystemOrigin::Installed:
        return "installed";
    case SystemOrigin::User:
        return "user";
    }
    // Reached only by a value outside the three enumerators. The switch has no default, so a
    // compiler that checks enumerators can still point at one added later.
    return "built-in";
}

class SystemsCommand : public Command {
public:
    const CommandSyntax& syntax() const override { return syntax_; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        // Has to come before the warnings are cleared, since starting the state may add to them.
        auto state = startedState(args.value(settingsOptionName), output);
        // The left-out files are in the listing already.
        output.warnings.clear();
        const SystemLibrary& library = *state->systems;
        const PieceTable& catalogue = state->catalogue;
        JsonWriter json(3);
        json.beginObject().key("systems").beginArray();
        for (const SystemFileEntry& f : library.files()) {
            json.beginObject();
            // Null for a file without a definition. The pointer leads into the library's own
            // entry, so it is good only as long as the state lives.
            const SystemDefinition* d = f.definition ? &*f.definition : nullptr;
            if (d != nullptr) {
                json.member("name", d->info.name)
                    .member("maker", d->info.maker)
                    .member("scale", d->info.scale);
            } else {
                json.key("name").null().key("maker").null().key("scale").null();
            }
            json.member("file", f.label)
                .member("origin", originName(f.origin))
                .member("used", f.used);
            const bool variant = d != nullptr && !d->variantOf.empty();
            if (variant) {
                json.member("variantOf", d->variantOf);
            } else {
                json.key("variantOf").null();
            }
            // The catalogue is asked by the name of the system, which for a variant is the one it
            // varies. A variant "B" of "A" is looked up as "A" and then recognised by variantName
            // being "B".
            const std::string systemName = d == nullptr ? std::string()
                                           : variant    ? d->variantOf
                                                        : d->info.name;
            // A left-out file gets no lookup: another file may have taken its name, and the answer
            // would describe that one.
            const SystemInfo* drawn = f.used ? catalogue.systemNamed(systemName) : nullptr;
            const bool active =
                drawn != nullptr && d != nullptr && drawn->variantName == d->info.name;
            json.member("active", active);
            // A variant is merged over the definition of its system before its measures are
            // printed. If the library has no file for that system, base becomes null, and width
            // and lanes are written as null even though the variant itself was read.
            const SystemDefinition* base = d;
            if (variant) {
                const SystemFileEntry* own = library.fileOf(d->variantOf);
                base = own != nullptr ? &*own->definition : nullptr;
            }
            if (d != nullptr && base != nullptr) {
                // withVariant works out a separate definition, so the listing leaves the library's
                // entries unmerged.
                const SystemDefinition merged = variant ? withVariant(*base, *d) : *d;
                json.member("trackWidth", static_cast<float>(merged.trackWidth.value))
                    .key("lanes")
                    .beginArray()
                    .value(static_cast<float>(merged.laneLeft.value))
                    .value(static_cast<float>(merged.laneRight.value))
                    .endArray();
            } else {
                json.key("trackWidth").null().key("lanes").null();
            }
            int pieces = 0;
            if (drawn != nullptr) {
                for (const PieceRecord& r : catalogue.pieceTable) {
                    // Pieces name their system by id, so the count compares ids. An entry that is
                    // not used has no drawn system and keeps 0.
                    pieces += r.system == drawn->id ? 1 : 0;
                }
            }
            json.member("pieces", pieces).key("problems").beginArray();
            // Written for unreadable and left-out files too, as these are the ones a user needs
            // explained. Without problems the array is empty, not null.
            for (const SystemProblem& p : f.problems) {
                json.value(p.text());
            }
            json.endArray().endObject();
        }
        json.endArray().endObject();
        output.out = json.text() + "\n";
    }

private:
    CommandSyntax syntax_{
        "systems",
        "List the track-system files found, as JSON.",
        {},
        {settingsOption()},
        "Reads the track-system files as the window does at its start (the user's own in "
        "$XDG_DATA_HOME/pellorin/systems, the installed ones in share/pellorin/systems, the "
        "systems built into the program) and prints one JSON object {\"systems\": [...]}, one "
        "object per file:\n"
        "\n"
        "  name        the system (or variant) the file defines; null when it could not be read\n"
        "  maker, scale\n"
        "  file        where it was read from\n"
        "  origin      \"built-in\", \"installed\" or \"user\"\n"
        "  used        false when the file is left out, or another file of its name takes\n"
        "              its place\n"
        "  variantOf   the system whose geometry a variant is, null for a system's own file\n"
        "  active      whether this geometry draws the plan (the settings' [Track Systems]\n"
        "              choose, of --settings FILE or the built-in ones)\n"
        "  trackWidth  cm\n"
        "  lanes       each lane slot's distance from the left edge, cm\n"
        "  pieces      catalogue entries the system has in use (0 for a geometry not drawn)\n"
        "  problems    one line for each problem found, naming the file and the line\n"};
};

} // namespace

std::unique_ptr<Command> makeSystemsCommand() {
    return std::make_unique<SystemsCommand>();
}

} // namespace pellorin::cli
