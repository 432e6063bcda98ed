// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <string>

namespace pellorin {

// A picture encoded as a file's bytes, or why it could not be.
struct EncodedImage {
    QByteArray bytes;
    std::string error; // empty on success
    bool ok() const { return error.empty(); }
};

} // namespace pellorin
