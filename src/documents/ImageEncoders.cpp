#include "documents/ImageEncoders.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>

namespace pellorin {
namespace {

EncodedImage encodeWithQt(const QImage& image, const char* format, int quality = -1) {
    EncodedImage out;
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        return {{}, writer.errorString().toStdString()};
    }
    return out;
}

} // namespace

EncodedImage encodeBmp(const QImage& image) {
    return encodeWithQt(image, "bmp");
}

EncodedImage encodePng(const QImage& image, int compression) {
    // Qt's PNG writer takes the zlib level as a quality: it packs at level
    // (100 - quality) * 9 / 91, so this is the highest quality for a level.
    const int level = std::clamp(compression, fastestPngCompression, smallestPngCompression);
    const int quality = 100 - (level * 91 + 8) / 9;
    return encodeWithQt(image, "png", quality);
}

} // namespace pellorin
