#include "cli/OutputFile.h"

#include "cli/Command.h"
#include "storage/FileAccess.h"

namespace pellorin::cli {

void writeOutputFile(const std::string& path, std::string_view bytes) {
    const FileResult written = writeFileAtomically(path, bytes);
    if (!written.ok()) {
        throw InputError(written.message);
    }
}

} // namespace pellorin::cli
