// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PictureMemory.h"

#include <algorithm>
#include <cstdlib>

namespace pellorin {

std::string notEnoughMemoryFor(QSize size) {
    return "not enough memory for a " + std::to_string(size.width()) + " x " +
           std::to_string(size.height()) + " picture";
}

std::string pictureMemoryProblem(QSize size, std::size_t limitBytes) {
    constexpr std::size_t bytesPerPixel = 4;
    // The picture itself, and as much again for the encoder's copy and the
    // file's bytes.
    constexpr std::size_t copies = 2;
    const auto width = static_cast<std::size_t>(std::max(size.width(), 1));
    const auto height = static_cast<std::size_t>(std::max(size.height(), 1));
    const std::size_t most = std::numeric_limits<std::size_t>::max() / bytesPerPixel / copies;
    if (width > most / height || width * height * bytesPerPixel * copies > limitBytes) {
        return notEnoughMemoryFor(size);
    }
    // Taken and given back at once: the pages are never touched, so this
    // costs no time, but fails where the picture would. Called through a
    // volatile pointer, which the compiler may not leave out as unused.
    void* (*volatile allocate)(std::size_t) = std::malloc;
    void* trial = allocate(width * height * bytesPerPixel * copies);
    if (trial == nullptr) {
        return notEnoughMemoryFor(size);
    }
    std::free(trial);
    return {};
}

} // namespace pellorin
