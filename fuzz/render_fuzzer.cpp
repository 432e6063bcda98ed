// SPDX-License-Identifier: GPL-3.0-or-later
// Any settings and track file drawn into pixels as render and guide draw
// them, then written in each picture format: nothing fails, each file reads
// back at the picture's size, BMP and PNG with the very pixels, GIF within
// its palette; the guide's pictures of the track's pieces are drawn too.
// The first two bytes give the picture's width and height (1 to 256).
#include "FuzzGui.h"
#include "FuzzState.h"
#include "documents/GifWriter.h"
#include "documents/ImageEncoders.h"
#include "documents/PiecePictures.h"
#include "documents/PngWriter.h"
#include "drawing/raster/RasterSurface.h"
#include "redraw/Redraw.h"

#include <QImage>
#include <cstdint>
#include <set>

using namespace pellorin;

namespace {

void requireSame(const EncodedImage& encoded, const QImage& picture, const char* format,
                 bool samePixels) {
    fuzz::require(encoded.ok(), "render", format);
    QImage back;
    fuzz::require(back.loadFromData(encoded.bytes, format), "render", "a picture does not read");
    fuzz::require(back.size() == picture.size(), "render", "a picture changed its size");
    if (samePixels) {
        fuzz::require(back.convertToFormat(QImage::Format_RGB32) ==
                          picture.convertToFormat(QImage::Format_RGB32),
                      "render", "a picture changed its pixels");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const QSize pixels(1 + data[0], 1 + data[1]);
    const auto state = fuzz::startedState({reinterpret_cast<const char*>(data) + 2, size - 2});
    RasterSurface surface(pixels);
    redraw_Track(*state, surface);
    const QImage picture = surface.image();
    fuzz::require(picture.size() == pixels, "render", "the plan is not the size asked for");
    requireSame(encodeBmp(picture), picture, "BMP", true);
    requireSame(encodePng(picture), picture, "PNG", true);
    requireSame(encodeGif(picture), picture, "GIF", false);
    const IndexedPicture indexed = indexedPicture(picture);
    fuzz::require(indexed.palette.size() <= 256, "render", "more than 256 colours");
    for (const std::uint8_t index : indexed.indices) {
        fuzz::require(index < indexed.palette.size(), "render", "an index outside the palette");
    }

    // The guide's piece pictures, once per code of the first track.
    PiecePictures pieces(state->catalogue, state->session.view.viewCentreX,
                         state->session.view.viewCentreY, {});
    std::set<std::string> drawn;
    for (int e = 0; e <= state->document.last(0) && drawn.size() < 3; ++e) {
        const std::string& code = state->document.code(0, e);
        if (state->catalogue.find(code) >= 0 && drawn.insert(code).second) {
            const QImage piece = pieces.draw(code);
            fuzz::require(piece.size() == PiecePictures::cut().size(), "render",
                          "a piece picture is not of the cut's size");
        }
    }
    return 0;
}
