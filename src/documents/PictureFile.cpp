// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PictureFile.h"

#include "documents/GifWriter.h"
#include "documents/ImageEncoders.h"
#include "documents/PictureMemory.h"
#include "storage/FileAccess.h"

#include <algorithm>
#include <cctype>
#include <new>

namespace pellorin {

// Finds the picture format that a file name stands for and writes images in a chosen format.
// Writing has two steps, encoding in memory and then an atomic write of the bytes, so a picture
// that cannot be encoded never touches the file at the path. Failures of both steps come back as a
// FileResult.
std::optional<PictureFormat> pictureFormatOf(const std::string& path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    std::string extension;
    // A dot counts only after the last slash: "plans.v2/oval" has its dot in the folder name, so
    // the extension stays empty and no format is found.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        extension = path.substr(dot + 1);
    }
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "bmp") {
        return PictureFormat::Bmp;
    }
    if (extension == "png") {
        return PictureFormat::Png;
    }
    if (extension == "gif") {
        return PictureFormat::Gif;
    }
    return std::nullopt;
}

FileResult writePicture(const std::string& path, const QImage& image, PictureFormat format,
                        int pngCompression) {
    EncodedImage encoded;
    try {
        switch (format) {
        case PictureFormat::Bmp:
            encoded = encodeBmp(image);
            break;
        case PictureFormat::Png:
            encoded = encodePng(image, pngCompression);
            break;
        case PictureFormat::Gif:
            encoded = encodeGif(image);
            break;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory takes the same way out as an encoder's own error.
        encoded = {{}, notEnoughMemoryFor(image.size())};
    }
    if (!encoded.ok()) {
        return FileResult::failure(couldNotSave(path, encoded.error));
    }
    // The length is passed along because picture data may contain zero bytes, at which a plain C
    // string would end.
    return writeFileAtomically(path,
                               std::string_view(encoded.bytes.constData(),
                                                static_cast<std::size_t>(encoded.bytes.size())));
}

} // namespace pellorin
