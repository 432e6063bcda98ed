// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/ImageEncoders.h"

#include <QBuffer>
#include <QImageWriter>

namespace pellorin {
namespace {

// Encodes a picture into memory through Qt's image writer; encodeBmp only chooses the format, and
// a failed write gives the writer's error text and no bytes.
EncodedImage encodeWithQt(const QImage& image, const char* format) {
    EncodedImage out;
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        return {{}, writer.errorString().toStdString()};
    }
    return out;
}

} // namespace

EncodedImage encodeBmp(const QImage& image) {
    return encodeWithQt(image, "bmp");
}

} // namespace pellorin
