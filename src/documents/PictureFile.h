// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/ImageEncoders.h"
#include "storage/FileResult.h"

#include <QImage>
#include <optional>
#include <string>

namespace pellorin {

enum class PictureFormat { Bmp, Png, Gif };

// The format a path names by its extension (.bmp, .png, .gif, in any case);
// nothing for any other name.
std::optional<PictureFormat> pictureFormatOf(const std::string& path);

// Writes the picture to path in the format, replacing an existing file
// atomically: on failure the old file is left whole, or no file appears.
// "Could not save <path>: <reason>" when it cannot be encoded or written.
// pngCompression is the zlib level of a PNG file (0 to 9).
FileResult writePicture(const std::string& path, const QImage& image, PictureFormat format,
                        int pngCompression = defaultPngCompression);

} // namespace pellorin
