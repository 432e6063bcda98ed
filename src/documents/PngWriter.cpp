// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PngWriter.h"

#include <QtEndian>
#include <algorithm>
#include <csetjmp>
#include <new>
#include <png.h>

namespace pellorin {

namespace {

// Encodes a picture as PNG in memory with libpng. encodePng brings the pixels to 32-bit rows,
// creates the libpng structures and calls writeRows, during which libpng hands its output piece by
// piece to append, which adds it to the array Output points to. An error comes back as a long jump
// into writeRows, which returns false. Output lives in encodePng's frame, outside the jump, so
// outOfMemory can still select the message afterwards.
struct Output {
    QByteArray* bytes;
    bool outOfMemory = false;
};

void append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Output*>(png_get_io_ptr(png));
    // An exception must not unwind through libpng's C frames, so a failed allocation becomes a
    // flag here.
    try {
        out->bytes->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    } catch (const std::bad_alloc&) {
        out->outOfMemory = true;
    }
    // png_error jumps away and does not return, so it is called only after the catch block has
    // ended and released its exception.
    if (out->outOfMemory) {
        png_error(png, "out of memory");
    }
}

// The bytes are already in memory, so there is nothing to flush. With a null pointer instead,
// libpng would install its default flush, which treats the io pointer as a FILE.
void flush(png_structp) {}

// libpng's own handlers print to stderr; the caller says what went wrong,
// naming the file.
[[noreturn]] void fail(png_structp png, png_const_charp) {
    // libpng requires its error handler not to return; the 1 makes setjmp in writeRows yield
    // non-zero.
    png_longjmp(png, 1);
}

void ignore(png_structp, png_const_charp) {}

// libpng reports an error by jumping back to the setjmp below, so nothing
// with a destructor may live in this frame between the two.
bool writeRows(png_structp png, png_infop info, const QImage& image, int level, Output& out) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_write_fn(png, &out, append, flush);
    const bool alpha = image.format() == QImage::Format_ARGB32;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                     static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    }
    png_set_compression_level(png, level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // The rows are 32-bit 0xAARRGGBB words as they lie in memory.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        // On a little-endian machine the word lies as B, G, R, A, so libpng swaps blue and red,
        // and without alpha drops the fourth byte. The filler calls must follow png_write_info,
        // because they check the colour type that writing the header sets.
        png_set_bgr(png);
        if (!alpha) {
            png_set_filler(png, 0, PNG_FILLER_AFTER);
        }
    } else if (alpha) {
        // On a big-endian machine alpha comes first in memory, whereas PNG wants it last.
        png_set_swap_alpha(png);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < image.height(); ++y) {
        png_write_row(png, image.constScanLine(y));
    }
    png_write_end(png, info);
    return true;
}

} // namespace

EncodedImage encodePng(const QImage& image, int compression) {
    if (image.isNull()) {
        return {{}, "there is no picture to write"};
    }
    const QImage rows = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                      : QImage::Format_RGB32);
    EncodedImage result;
    Output out{&result.bytes};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool written =
        info != nullptr &&
        writeRows(png, info, rows,
                  std::clamp(compression, fastestPngCompression, smallestPngCompression), out);
    // Runs on success and failure alike and accepts null pointers, so a failed creation needs no
    // path of its own.
    png_destroy_write_struct(&png, &info);
    if (!written) {
        return {{}, out.outOfMemory ? "out of memory" : "the PNG encoder failed"};
    }
    return result;
}

} // namespace pellorin
