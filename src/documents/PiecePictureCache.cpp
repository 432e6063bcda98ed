// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PiecePictureCache.h"

#include "documents/GifWriter.h"
#include "documents/PiecePictures.h"

namespace pellorin {

// Returns the encoded piece pictures, drawing them again only when an input differs from the last
// call. The inputs are gathered into one key and compared with the stored key. The result refers
// to the cache's own vector, so a later call that redraws replaces its contents.
const std::vector<EncodedImage>& PiecePictureCache::pictures(const PieceTable& catalogue,
                                                             const std::vector<int>& rows,
                                                             float centreX, float centreY,
                                                             const QImage& background) {
    // A null background gets key 0, so having none compares equal from call to call.
    Inputs inputs{{},
                  catalogue.generation,
                  centreX,
                  centreY,
                  background.isNull() ? 0 : background.cacheKey()};
    for (const int j : rows) {
        inputs.codes.push_back(catalogue.entry(j).code);
    }
    if (filled_ && inputs == inputs_) {
        return pictures_;
    }
    // Unset before the old pictures go, so that an exception halfway leaves the cache marked as
    // not filled.
    filled_ = false;
    pictures_.clear();
    PiecePictures pieces(catalogue, centreX, centreY, background);
    bool encoded = true;
    for (const std::string& code : inputs.codes) {
        pictures_.push_back(encodeGif(pieces.draw(code)));
        encoded = encoded && pictures_.back().ok();
    }
    // A picture that failed (out of memory) is tried again next time.
    inputs_ = std::move(inputs);
    filled_ = encoded;
    return pictures_;
}

} // namespace pellorin
