// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OutputFile.h"

#include "cli/LayoutInput.h"
#include "storage/FileAccess.h"

#include <sys/stat.h>

namespace pellorin::cli {

// Guards and performs the writing of output files: a failed write becomes an InputError, and an
// output that is really one of the inputs becomes a UsageError. The second check has to run before
// anything is written.
void writeOutputFile(const std::string& path, std::string_view bytes) {
    const FileResult written = writeFileAtomically(path, bytes);
    if (!written.ok()) {
        throw InputError(written.message);
    }
}

void refuseOutputsOnInputs(const std::string& option, const std::string& value,
                           const std::vector<std::string>& outputs, const ParsedArgs& args) {
    std::vector<std::string> inputs = args.positionals;
    // An empty --settings value means the built-in settings, so there is no file to protect.
    if (const auto settings = args.value(settingsOptionName); settings && !settings->empty()) {
        inputs.push_back(*settings);
    }
    for (const std::string& input : inputs) {
        struct stat in {};
        if (::stat(input.c_str(), &in) != 0) {
            continue; // reading it reports that
        }
        for (const std::string& output : outputs) {
            struct stat out {};
            // An output that does not exist yet fails stat and so cannot be an input.
            if (::stat(output.c_str(), &out) == 0 && out.st_dev == in.st_dev &&
                out.st_ino == in.st_ino) {
                throw UsageError(option + " " + value + " would replace the input file " + input +
                                 (output == value ? std::string() : " (as " + output + ")"));
            }
        }
    }
}

} // namespace pellorin::cli
