// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace pellorin {

// What a file operation tells its caller: nothing on success, else the
// message to show the user.
struct FileResult {
    std::string message;

    bool ok() const { return message.empty(); }
    static FileResult failure(std::string text) { return FileResult{std::move(text)}; }
};

} // namespace pellorin
